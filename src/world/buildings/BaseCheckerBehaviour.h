#pragma once
// The two base-edge checkers: the outer one (_isOutOfBase true) switches the queen to her field
// state as she leaves the base, the inner one back to her base state as she comes home. Better
// selling pauses into PlayerData.SellQualityRemainingDuration at home and resumes, on the
// cooldown of "QueenAnt", when she leaves. Every contact the layers allow also shows (outer) or
// hides (inner) the timed power-up buttons.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace Game::Scripts::Views::Panels {
class InGamePanel;
}

namespace CpiTemplate::Game::Scripts::Controllers {
class QueenAntCameraController;
}

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour;
using Controllers::QueenAntCameraController;

class BaseCheckerBehaviour : public platform::Component {
 public:
  // The sell multiplier when resumed better selling starts, 1 when it runs out.
  static inline platform::Event<float> SellQualityIncreased;

  bool _isOutOfBase = false;  // editor-set: true for the outer checker

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void QueenLeaves(QueenAntBehaviour& queen, QueenAntCameraController& camera);
  void QueenComesHome(QueenAntBehaviour& queen, QueenAntCameraController& camera);

  platform::Ref<::Game::Scripts::Views::Panels::InGamePanel> _inGamePanel;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
