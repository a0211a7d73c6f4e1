#pragma once
// Small components of the base: the queen's respawn point (she is put there at every game
// start), the building signs that face the camera, and the object that follows the small
// first-level layout.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour;

class RespawnPosBehaviour : public platform::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Ref<QueenAntBehaviour> _queen;
  platform::Subscriptions _subscriptions;
};

class BuildingSignBehaviour : public platform::Component {
 public:
  platform::Ref<platform::GameObject> _content;  // editor-set

  void ToggleContent(bool toggle);
  void Awake() override;
  void Update() override;

 private:
  platform::Ref<platform::Transform> _camera;
  float _posX = 0;
};

class Level1SmallObjectBehaviour : public platform::Component {
 public:
  platform::Ref<platform::Transform> _defaultLevelTransform;  // editor-set
  platform::Ref<platform::Transform> _smallLevelTransform;    // editor-set

  void Start() override;
  void OnDestroy() override;

 private:
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
