#pragma once
// The award spawner on the queen: while she keeps harvesting outside her base, a countdown now
// and then drops an award object next to her; touching one opens the award popup. Kinds not yet
// collected when the run started are dropped first, each once; after that two drops in a row
// never share a kind. The head pulses on every sell-quality start and end, the basket on the
// infinite-capacity award.

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "world/awards/AwardObjectType.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class PlayerBattleBehaviour;
namespace AwardObject {
class AwardObjectBehaviour;
}
}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

class AwardObjectManager : public platform::Component {
 public:
  using AwardObjectBehaviour = Behaviours::AwardObject::AwardObjectBehaviour;
  using TypeObject = Behaviours::AwardObject::AwardObjectType::TypeObject;

  // The landing search gives up after this many attempts, or once the frame time added up once
  // per attempt reaches LandingSearchSeconds, and then lands below the manager.
  static constexpr int32_t MaxLandingAttempts = 90;
  static constexpr float LandingSearchSeconds = 1.5f;

  // Set by every award as it expires, by the award popup and by the battle; nothing reads it.
  static inline bool IsSpawnAbility = true;
  // Every award object alive.
  static inline std::set<platform::Ref<platform::GameObject>> SpawnedObjects;

  // The queen is outside her base: the base checkers set it; leaving the ground clears it.
  bool IsOutBase = false;

  // Editor-set.
  platform::Ref<AwardObjectBehaviour> _infiniteCapacity;
  platform::Ref<AwardObjectBehaviour> _wideKnives;
  platform::Ref<AwardObjectBehaviour> _sellQuality;
  int32_t _layerMask = 0;  // what the first landing ray hits
  platform::Ref<Behaviours::PlayerBattleBehaviour> _playerBattleBehaviour;
  float _defaultMiniTime = 1;  // length of the harvesting window
  platform::Ref<platform::GameObject> _head;
  int32_t _groundLayer = 0;  // what counts as ground below a landing point

  // Run state.
  float _awardSpawnTime = 0;
  float _timer = 0;
  platform::Ref<platform::GameObject> _basket;
  std::vector<platform::Ref<AwardObjectBehaviour>> _awardObjects;
  // The kinds not collected when the manager started, each dropped first once.
  std::vector<platform::Ref<AwardObjectBehaviour>> awardObjects;
  platform::Ref<AwardObjectBehaviour> _awardObject;
  platform::Ref<AwardObjectBehaviour> _objectType;
  platform::Ref<platform::GameObject> _destroyAward;
  bool _cellCount = false;
  float _miniTime = 0;
  TypeObject _typeOfPrev = TypeObject::InfiniteCapacity;

  // Drops one award now (not during a battle).
  void CreateAwardObject();
  // Removes the award touched last (its claim was pressed).
  void ExitAward();
  // Opens the harvesting window.
  void CellCounter();
  // Destroys every award alive.
  static void ClearAwards();

  // Where an award dropped now lands, and how many attempts the last search took.
  platform::Vector3 FindLandingPoint();
  int32_t LastLandingAttempts() const { return _lastLandingAttempts; }
  // Seeds the kind and offset draws (tests).
  void SeedRandom(uint64_t seed) { _random = platform::Random(seed); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  bool InBattle() const;
  void Countdown(float dt);
  platform::Ref<AwardObjectBehaviour> ChooseTemplate();
  // Pulses the object from its rest scale (taken at its first pulse) up by 30 % and back.
  void ScaleDo(platform::GameObject* object);

  platform::Random _random{0xa3a7d5};
  int32_t _lastLandingAttempts = 0;
  std::vector<std::pair<platform::Ref<platform::GameObject>, platform::Vector3>> _restScales;
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
