#pragma once
// The helper ant's basket: a translucent box over the load that pulses green (one pulse per
// second) while the helper is full, sized to the load, and coin particles while the
// infinite-capacity power-up runs. It only reacts to events.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts::Behaviours {

class BasketBehaviour : public platform::Component {
 public:
  static constexpr float kPulseHalf = 0.5f;
  static constexpr float kBoxStep = 0.45f;
  static constexpr float kGroundRayLength = 5.0f;

  // Editor-set.
  int32_t _layerMask = 0;
  platform::Ref<platform::ParticleSystem> _coinParticle;
  platform::Ref<platform::GameObject> _basketFullBox;
  platform::Ref<platform::GameObject> _parentObject;
  float _minDistance = 0.3f;

  void CapacityBoxTrigger(bool full) { _isFull = full; }
  void CapacityBoxTriggerFalse() { _isFull = false; }
  void CoinParticleStart(bool on);
  // No pulse, the box fully transparent at once, and ready to pulse again.
  void HideBox();
  // Puts the basket _minDistance above the ground below it (5 units down, _layerMask).
  void FixBasketPos();

  bool IsFull() const { return _isFull; }
  bool IsPulsing() const { return !_fullGreen; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Pulse();

  bool _isFull = false;
  bool _fullGreen = true;
  platform::Color _green1;
  platform::Color _green2;
  platform::Ref<platform::MeshRenderer> _boxRenderer;
  platform::Ref<platform::Transform> _transform;
  platform::Subscriptions _startSubscriptions;
  platform::Subscriptions _enabledSubscriptions;
};

}  // namespace Game::Scripts::Behaviours
