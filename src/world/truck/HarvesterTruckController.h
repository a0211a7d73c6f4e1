#pragma once
// The harvester-truck look of the queen's weapon: the truck carries the helper ant, and the four
// blade upgrades become visible spikes, spike height, drum speed and blade length.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class HelperAntBehaviour;

// One row of spikes on the truck, in order.
class HarvesterData : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> SpikesList;

  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
  // Shuffles the order in which spikes appear.
  void SetRandom();
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

class HarvesterTruckController : public platform::Component {
 public:
  // Upgrade levels run from 0 to this; every look follows the level linearly, unclamped.
  static constexpr float kMaxUpgradeLevel = 40;

  platform::Ref<platform::GameObject> _ant;
  std::vector<platform::Ref<platform::GameObject>> _truckBackObjects;
  platform::Ref<Behaviours::HelperAntBehaviour> _helperAntBehaviour;
  platform::Ref<platform::Transform> _helperAntsTransform;
  platform::Ref<platform::Transform> _helperAntDefaultParent;
  std::vector<platform::Ref<Behaviours::HarvesterData>> _harvesterDatas1;
  std::vector<platform::Ref<Behaviours::HarvesterData>> _harvesterDatas2;
  platform::Ref<platform::Transform> _rotateTransform;
  platform::Vector3 _rotateDirection;
  float _minRotationSpeed = 5;
  float _maxRotationSpeed = 100;
  platform::Ref<platform::Transform> _scaleTransform;
  float _minSize = 1.15f;
  float _maxSize = 1.8f;
  float _minSpikeSize = 1;
  float _maxSpikeSize = 1.7f;
  std::vector<platform::Ref<platform::GameObject>> _hiddenObjectsForTruck;
  platform::Ref<platform::ParticleSystem> _spikeParticle;
  platform::Ref<platform::ParticleSystem> _harvesterParticle;
  bool _particleShown = false;
  float _rotationSpeed = 5;

  void Show();
  void Hide();
  // Applies all four upgrades at once.
  void Initialize();
  void OnWiderKnivesRewardTaken(int32_t bladeEnlarge) { EnlargeBlade(bladeEnlarge); }
  void EnlargeBlade(int32_t bladeEnlarge);
  void IncreaseSpikeAmount();
  void IncreaseSpikeSize();
  void IncreaseRotationSpeed();

  // value = min + (max - min) * level / 40, through the percent helper.
  static float MapLevel(float level, float min, float max);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
