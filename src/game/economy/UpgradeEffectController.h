#pragma once
// The upgrade screen's feedback to a pressed upgrade button: the upgraded model's scale is
// punched to 1.2 x its rest scale and back (0.25 s each way), and a copy of the spark burst
// plays at the worker model (Worker) or the queen model (every Queen type). Each burst copy
// destroys itself once it has stopped, so presses leave no objects behind.
//
// Rest scales are taken before the first frame: the queen's and the helper ants' own, the
// worker model's 1.75 x its own (it grows to that at its first punch).

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class UpgradeEffectController : public platform::Component {
 public:
  static constexpr float kWorkerRestFactor = 1.75f;
  static constexpr float kPunchFactor = 1.2f;

  // The handler of UpgradeController.UpgradeAnt.
  void PlayUpgradeEffect(UpgradeAntType ant, UpgradeType type);

  void Start() override;
  void OnDestroy() override;

  static void DescribeFields(platform::FieldList<UpgradeEffectController>& fields);

 private:
  platform::Ref<platform::Transform> _helperAntsModel;
  platform::Ref<platform::Transform> _workerModel;
  platform::Ref<platform::Transform> _queenModel;
  platform::Ref<platform::ParticleSystem> _upgradeParticle;  // the burst template

  platform::Vector3 _helperAntsRestScale = platform::Vector3::one();
  platform::Vector3 _workerRestScale = platform::Vector3::one();
  platform::Vector3 _queenRestScale = platform::Vector3::one();
  float _tweenDuration = 0.25f;
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
