#pragma once
// One dropped award object: spins, lets the queen touch it after its first second, opens the
// award popup when touched (or grants a never-collected kind at once when the free first claim
// is switched off), and removes itself when its life runs out.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "world/awards/AwardObjectType.h"

namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject {

class AwardObjectBehaviour : public AwardObjectType {
 public:
  // Editor-set.
  platform::Ref<platform::GameObject> _content;
  platform::Vector3 _rotateVector;  // degrees per second about each axis
  float _destroySecond = 20;        // life in seconds

  // The queen touched it.
  void Collected();
  // Closes the award popup.
  void Close();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Expire();

  platform::Ref<platform::Collider> _collider;
  float _age = 0;
  bool _expired = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject
