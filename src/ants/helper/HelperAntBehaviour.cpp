/*
 * Carries cut pieces behind the queen and turns them into currency. TakePiece counts each piece
 * and, once per SpawnerMode pieces, flies a stack object to the crate; on landing,
 * OnStackMoveEnded puts it into a container under _objectParent. Selling detaches whole
 * containers, takes their pieces off the count and pays each object through PayContainer, either
 * after a flight (SellRoutine) or at once (SellImmediate). _collectedObjects, _stackContainers and
 * _collectedObjectsCount describe the same load and must change together. FixedUpdate does the
 * following and is independent of the load.
 */
#include "ants/helper/HelperAntBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/device/ZorVibrationController.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "game/config/GameConfig.h"
#include "game/economy/AssetController.h"
#include "game/economy/EconomyController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "screens/elements/CapacityBarElement.h"
#include "screens/elements/MoneyElement.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"
#include "screens/popups/AwardPopup.h"
#include "world/buildings/BaseCheckerBehaviour.h"
#include "world/collectables/StackObjectBehaviour.h"
#include "world/grass/GrassController.h"
#include "world/grid/CellBehaviour.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

// Local angles of a stack object inside its container.
const Vector3 kStackObjectAngles{-90, 0, -90};

// Number of pieces that one visible stack object stands for. Callers must check for zero before
// dividing by it.
int32_t SpawnerMode() { return GameConfig::Instance().ObjectSpawnerModeValue; }

// The level being played, or null before the first level.
const ::Game::Scripts::Behaviours::LevelBehaviour* CurrentLevel() {
  auto* flow = ::Game::Scripts::Controllers::InGameController::Instance();
  return flow ? flow->CurrentLevel.Get() : nullptr;
}

Controllers::GridController* CurrentGrid() {
  // The level's own grid comes first; the scene-wide search is the fallback when there is no level
  // or it has no grid.
  if (const auto* level = CurrentLevel())
    if (auto* grid = level->GridController.Get()) return grid;
  return platform::Scene::FindObjectOfType<Controllers::GridController>();
}

bool InfiniteCapacityActive() {
  auto* controller = Controllers::InfiniteCapacityController::Instance();
  return controller && controller->IsInfiniteCapacityActive;
}

}  // namespace

COLONY_COMPONENT(HelperAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_objectParent", &HelperAntBehaviour::_objectParent);
  f.Field("_marketMoneyElementPrefab", &HelperAntBehaviour::_marketMoneyElementPrefab);
  f.Field("_crateTransform", &HelperAntBehaviour::_crateTransform);
  f.Field("_crateLayerMask", &HelperAntBehaviour::_crateLayerMask);
  f.Field("_maxObjectCount", &HelperAntBehaviour::_maxObjectCount);
  f.Field("_stackCount", &HelperAntBehaviour::_stackCount);
  f.Field("_spawnMoneyPerObject", &HelperAntBehaviour::_spawnMoneyPerObject);
  f.Field("_moveDistance", &HelperAntBehaviour::_moveDistance);
  f.Field("_stopDistance", &HelperAntBehaviour::_stopDistance);
  f.Field("_followTransform", &HelperAntBehaviour::_followTransform);
  f.Field("_animatorBehaviours", &HelperAntBehaviour::_animatorBehaviours);
  f.Field("_rotationSpeed", &HelperAntBehaviour::_rotationSpeed);
  f.Field("_movementSpeed", &HelperAntBehaviour::_movementSpeed);
  f.Field("_content", &HelperAntBehaviour::_content);
  f.Field("_gridPlacementTransforms", &HelperAntBehaviour::_gridPlacementTransforms);
  f.Field("CanMove", &HelperAntBehaviour::CanMove);
});

// ---- lifecycle ----

void HelperAntBehaviour::Start() {
  // The latest helper to start becomes the shared instance.
  instance_ = platform::Ref<HelperAntBehaviour>(this);
  // Without an object named "Stand" _stand stays null, and sales still pay but show no money
  // sprites.
  if (GameObject* stand = platform::Scene::Find("Stand")) _stand = &stand->transform();
  _queenAntBehaviour = platform::Scene::FindObjectOfType<QueenAntBehaviour>();
  if (QueenAntBehaviour* queen = _queenAntBehaviour.Get()) {
    // The flat distance to the queen in the starting layout becomes the resting gap that
    // FixedUpdate measures against. Height is left out here because it is left out there too.
    Vector3 d = queen->transform().position() - transform().position();
    d.y = 0;
    _defaultDistance = d.magnitude();
  }
  _materialPropertyBlock = std::make_shared<platform::MaterialPropertyBlock>();
  _shaderColorID = platform::Shader::PropertyToID("_Color");

  platform::Ref<HelperAntBehaviour> self(this);
  _startSubscriptions.Add(PlayerData::QueenCapacityChanged, [self] {
    if (auto* h = self.Get()) h->QueenCapacityChanged();
  });
  // Travelling to another map sells the landed load at once, without flights. The subscription
  // lasts until OnDestroy, so it also works while the component is disabled.
  _startSubscriptions.Add(Controllers::MapController::OnTravel, [self] {
    if (auto* h = self.Get()) h->SellImmediate(false);
  });
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (auto* h = self.Get()) h->CalculateCapacity();
  });
}

void HelperAntBehaviour::OnEnable() {
  platform::Ref<HelperAntBehaviour> self(this);
  auto sellQuality = [self](float value) {
    if (auto* h = self.Get()) h->SellQualityChanged(value);
  };
  _enabledSubscriptions.Add(Views::Popups::AwardPopup::SellQuality, sellQuality);
  _enabledSubscriptions.Add(Views::Elements::RewardedPowerUpButtonElement::SellQualityIncreased, sellQuality);
  _enabledSubscriptions.Add(BaseCheckerBehaviour::SellQualityIncreased, sellQuality);
  _enabledSubscriptions.Add(Views::Elements::CapacityBarElement::QueenCalculateCapacity, [self] {
    if (auto* h = self.Get()) h->QueenCapacityChanged();
  });
}

void HelperAntBehaviour::OnDisable() { _enabledSubscriptions.Clear(); }

void HelperAntBehaviour::OnDestroy() {
  _startSubscriptions.Clear();
  _enabledSubscriptions.Clear();
  // Only the current holder clears the instance, so destroying an older helper does not drop a
  // newer one.
  if (instance_.Get() == this) instance_.Reset();
}

// ---- capacity ----

void HelperAntBehaviour::CalculateCapacity() {
  // Upgrade 0 asks for capacity 1, upgrade 4 for 5. Without an economy controller the present
  // limit stays, and listeners are still told the count and limit.
  if (auto* economy = Controllers::EconomyController::Instance())
    _maxObjectCount = economy->GetHelperMaxCapacity(static_cast<int64_t>(PlayerData::QueenCapacityUpgrade()) + 1);
  CapacityChanged.Raise(_collectedObjectsCount, _maxObjectCount);
}

void HelperAntBehaviour::QueenCapacityChanged() {
  // Lets the helper take pieces again after the limit has changed; TakePiece sets the flag anew if
  // the load still reaches the limit.
  _isFull = false;
  CalculateCapacity();
}

// ---- taking pieces ----

void HelperAntBehaviour::SpawnObject(CellBehaviour& cell) {
  // The piece starts above or below the cell at the helper's own height. Its colour is that of the
  // cell's first grass index, or black when there is no grid or no index.
  const Vector3 at = cell.transform().position();
  platform::Color color = platform::Color::black();
  if (auto* grid = CurrentGrid(); grid && !cell.GrassIndexes().empty())
    color = grid->GetGrassColor(cell.GrassIndexes().front());
  TakePiece({at.x, transform().position().y, at.z}, cell.MaxHealth(), color, SpawnForm::Cell);
}

void HelperAntBehaviour::SpawnObject(Vector3 position, float health, platform::Color color) {
  TakePiece(position, health, color, SpawnForm::Position);
}

void HelperAntBehaviour::TakePiece(Vector3 start, float health, platform::Color color, SpawnForm form) {
  // A full helper drops the piece: nothing is counted, spawned or raised. This holds even if
  // infinite capacity is active, as long as _isFull is still set.
  if (_isFull) return;
  const int32_t mode = SpawnerMode();
  GameObject* stackObject = nullptr;
  // Tested before the count goes up, so the first piece of each group brings the object. With mode
  // 4, pieces 1, 5 and 9 spawn one and the pieces between are only counted.
  if (mode > 0 && _collectedObjectsCount % mode == 0) {
    auto* assets = Controllers::AssetController::Instance();
    GameObject* prefab = assets ? assets->GetStackObjectPrefab() : nullptr;
    stackObject = prefab ? TolvObjectPoolManager::Spawn(prefab, _objectParent.Get()) : nullptr;
    if (stackObject) {
      stackObject->transform().SetPosition(start);
      // The value stays 0 when no grass type matches the health; Income then pays from the upgrade
      // part alone on ordinary levels.
      float value = 0;
      if (auto* grass = Controllers::GrassController::Instance())
        if (auto kind = grass->GetGrassType(health)) value = kind->Value;
      if (auto* stack = stackObject->GetComponent<StackObjectBehaviour>())
        if (platform::MeshRenderer* renderer = stack->MeshRenderer.Get()) {
          _materialPropertyBlock->SetColor(_shaderColorID, color);
          // Every renderer keeps its own copy of the shared block's values, as drawn now.
          renderer->SetPropertyBlock(std::make_shared<platform::MaterialPropertyBlock>(*_materialPropertyBlock));
        }
      // The record must be added before CrateTargetPosition is called below, because that method
      // takes the last record's place as the target.
      _collectedObjects.emplace_back(platform::Ref<GameObject>(stackObject), value);
    }
  }
  // Counted even when no stack object was spawned, so capacity follows the pieces and not the
  // visible objects.
  ++_collectedObjectsCount;

  if (stackObject) {
    Transform& t = stackObject->transform();
    // The target is a world position but the tween is local, so the object is placed there briefly
    // to read its local position and then put back. A local tween lets the object travel along
    // with the moving basket.
    t.SetPosition(CrateTargetPosition());
    const Vector3 end = t.localPosition();
    t.SetPosition(start);
    t.SetLocalScale(Vector3::one() * kStackObjectScale);
    if (form == SpawnForm::Position) t.SetLocalEulerAngles(kStackObjectAngles);
    platform::Ref<HelperAntBehaviour> self(this);
    platform::Ref<GameObject> moved(stackObject);
    platform::TweenLocalMove(t, end, kSpawnMoveDuration).OnComplete([self, moved, form] {
      HelperAntBehaviour* h = self.Get();
      GameObject* o = moved.Get();
      if (h && o) h->OnStackMoveEnded(*o, form);
    });
  }

  // During infinite capacity the count still grows, but no change is raised and the helper never
  // becomes full here.
  if (!InfiniteCapacityActive()) {
    CapacityChanged.Raise(_collectedObjectsCount, _maxObjectCount);
    if (_collectedObjectsCount >= _maxObjectCount) _isFull = true;
  }
}

void HelperAntBehaviour::OnStackMoveEnded(GameObject& object, SpawnForm form) {
  Transform* parent = _objectParent.Get();
  if (!parent) return;
  Transform* current = _currentParentTransform.Get();
  // A container is opened when there is none or the present one holds _stackCount objects. With
  // _stackCount 10, the eleventh landed object opens the second container.
  if (!current || current->childCount() >= _stackCount) {
    GameObject& container = GameObject::Create("parent", parent);
    Transform& c = container.transform();
    const Vector3 at = object.transform().localPosition();
    // The cell form puts the container exactly where its first object landed. The position form
    // takes only the height from it and uses a fixed x and z.
    if (form == SpawnForm::Cell) {
      c.SetLocalPosition(at);
      c.SetLocalEulerAngles({0, 180, 0});
    } else {
      c.SetLocalPosition({-0.092799f, at.y, 0.0449996f});
      c.SetLocalEulerAngles({0, -180, 0});
    }
    _currentParentTransform = &c;
    _stackContainers.emplace_back(&c);
    current = &c;
  }
  // Reparenting keeps the world pose, so the object does not jump. The cell form therefore sets
  // its local angles afterwards, while the position form had them before the flight.
  object.transform().SetParent(current, true);
  if (form == SpawnForm::Cell) object.transform().SetLocalEulerAngles(kStackObjectAngles);
  if (CollectedObject* record = RecordOf(object)) {
    // The expected income is stored with the record so that PayContainer can later subtract
    // exactly this amount, even if upgrades have changed Income by then. The sum is made in 64
    // bits and capped at the largest int32_t.
    record->PausedIncome = Income(record->Value);
    const int64_t paused = static_cast<int64_t>(PlayerData::OnPauseCollectedMoney()) + record->PausedIncome;
    PlayerData::SetOnPauseCollectedMoney(
        static_cast<int32_t>(std::min<int64_t>(paused, std::numeric_limits<int32_t>::max())));
  }
}

// World position for the newest record, which is already in the list. With 4 slots, record 3 goes
// to slot index 2. From record 5 on, the position is based on an earlier object, moved along its
// forward axis by (count - 1) / 4 layers, which is 1 for records 5 to 8. An inactive helper, no
// slots, no records or a dead reference gives the zero vector.
Vector3 HelperAntBehaviour::CrateTargetPosition() const {
  if (!gameObject().activeInHierarchy()) return Vector3::zero();
  const int32_t count = static_cast<int32_t>(_collectedObjects.size());
  const int32_t k = static_cast<int32_t>(_gridPlacementTransforms.size());
  if (k == 0 || count == 0) return Vector3::zero();
  const float offset = static_cast<float>((count - 1) / k) * kLayerOffset;
  if (count - 1 < k) {
    const Transform* slot = _gridPlacementTransforms[static_cast<size_t>((count - 1) % k)].Get();
    return slot ? slot->position() + Vector3::up() * offset : Vector3::zero();
  }
  const GameObject* below = _collectedObjects[static_cast<size_t>((count - k) % k)].CollectedGameObject.Get();
  if (!below) return Vector3::zero();
  return below->transform().position() + below->transform().forward() * offset;
}

HelperAntBehaviour::CollectedObject* HelperAntBehaviour::RecordOf(const GameObject& object) {
  for (CollectedObject& record : _collectedObjects)
    if (record.CollectedGameObject.Get() == &object) return &record;
  return nullptr;
}

// ---- income ----

int32_t HelperAntBehaviour::Income(float value) const {
  // Income of one stack object, hence the factor perObject. With m 2, q 3, level 5, sell quality 1
  // and 4 pieces per object, a value of 3 pays (3 + 6) * 4 = 36. A value from 5 up to but not
  // including 6 is also multiplied by the level: (5 + 6) * 5 * 4 = 220. An ASMR level ignores the
  // value and uses the configured multiplier in its place. The result is cut to a whole number.
  const GameConfig& config = GameConfig::Instance();
  const float m = config.QueenAntIncomeUpgradeMultiplier;
  const float q = static_cast<float>(PlayerData::QueenIncomeUpgrade());
  const auto* level = CurrentLevel();
  const float l = static_cast<float>(level ? level->LevelId : 0);
  const float perObject = static_cast<float>(config.ObjectSpawnerModeValue);
  const auto* grid = CurrentGrid();
  float income;
  if (grid && grid->IsAsmrLevel()) {
    income = (m * q + static_cast<float>(config.ASMRGrassIncomeMultiplier)) * l * _sellQuality * perObject;
  } else {
    float base = value + m * q;
    if (std::trunc(value) == 5.0f) base = base * l;
    income = base * _sellQuality * perObject;
  }
  return platform::Mathf::TruncToInt(income);
}

void HelperAntBehaviour::AddCurrency(int64_t amount) {
  // Added in 64 bits and clamped, so a large sale stops at the int32_t limit and does not wrap
  // round.
  const int64_t sum = static_cast<int64_t>(PlayerData::CurrencyAmount()) + amount;
  PlayerData::SetCurrencyAmount(static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

void HelperAntBehaviour::MoneyChange(int32_t amount) {
  // Does nothing while there is no helper instance. Zero and negative amounts go to the balance
  // without the money element's animation.
  if (!Instance()) return;
  if (amount > 0)
    if (auto* money = Views::Elements::MoneyElement::Instance()) money->DoScaleTween();
  AddCurrency(amount);
}

// ---- selling ----

bool HelperAntBehaviour::IsStackContainer(const Transform& t) const {
  // Needed because _objectParent also holds children that are not containers, such as objects
  // still flying to the crate.
  for (const auto& c : _stackContainers)
    if (c.Get() == &t) return true;
  return false;
}

// Takes a container out of the books and returns the pieces left. It must run while the objects
// are still children, as their number gives the pieces. Forgetting the current parent makes the
// next landing open a new container. The last object may stand for an unfinished group: 10 pieces
// in mode 4 make 3 objects worth 12, so the result is held at 0.
int32_t HelperAntBehaviour::TakeContainer(Transform& container) {
  std::erase_if(_stackContainers, [&](const auto& c) { return c.Get() == &container || !c; });
  if (_currentParentTransform.Get() == &container) _currentParentTransform.Reset();
  const int64_t pieces = static_cast<int64_t>(container.childCount()) * SpawnerMode();
  _collectedObjectsCount = static_cast<int32_t>(std::max<int64_t>(0, _collectedObjectsCount - pieces));
  return _collectedObjectsCount;
}

void HelperAntBehaviour::PayContainer(Transform& container, int32_t* moneyCounter) {
  // Last first, so the list stays valid while the objects leave for the pool.
  const std::vector<Transform*> objects = container.children();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    GameObject& object = (*it)->gameObject();
    auto record = std::find_if(_collectedObjects.begin(), _collectedObjects.end(),
                               [&](const CollectedObject& r) { return r.CollectedGameObject.Get() == &object; });
    if (record == _collectedObjects.end()) continue;
    // Both amounts are read before the record is erased. The balance gets the income at today's
    // upgrades and sell quality, while the paused total loses the amount stored at landing.
    const int32_t paused = record->PausedIncome;
    const int32_t income = Income(record->Value);
    _collectedObjects.erase(record);
    if (auto* money = Views::Elements::MoneyElement::Instance()) money->DoScaleTween();
    AddCurrency(income);
    PlayerData::SetOnPauseCollectedMoney(std::max(0, PlayerData::OnPauseCollectedMoney() - paused));
    TolvObjectPoolManager::Recycle(&object);
    if (moneyCounter) {
      // With _spawnMoneyPerObject 0 only the first object paid in the sale shows a sprite; with 3,
      // objects 0, 3 and 6 do. The counter runs on across all containers of one sale.
      const bool sprite =
          _spawnMoneyPerObject == 0 ? *moneyCounter == 0 : *moneyCounter % _spawnMoneyPerObject == 0;
      if (sprite) SpawnMoneySprite();
      ++*moneyCounter;
    }
    _isFull = false;
  }
  platform::Scene::Destroy(&container.gameObject());
}

void HelperAntBehaviour::SpawnMoneySprite() {
  GameObject* prefab = _marketMoneyElementPrefab.Get();
  Transform* stand = _stand.Get();
  if (!prefab || !stand) return;
  GameObject* sprite = TolvObjectPoolManager::Spawn(prefab);
  if (!sprite) return;
  Transform& t = sprite->transform();
  // Scale and position are set on every spawn because a pooled sprite comes back as its last use
  // left it.
  t.SetLocalScale(Vector3::one() * kMoneySpriteScale);
  platform::Random& random = platform::Random::Shared();
  const float dx = random.Range(-0.1f, 0.1f);
  const float dz = random.Range(-0.3f, 0.3f);
  const Vector3 at = stand->position() + Vector3{dx, 0, dz};
  t.SetPosition(at);
  platform::Ref<GameObject> ref(sprite);
  platform::TweenMoveY(t, at.y + kMoneySpriteRise, kSellFlightDuration).OnComplete([ref] {
    if (GameObject* o = ref.Get()) TolvObjectPoolManager::Recycle(o);
  });
}

void HelperAntBehaviour::SellObjects(std::vector<Vector3> sellPath) {
  // An earlier sale is stopped first, so two routines never take containers from the same parent.
  StopSellTransaction();
  _sellRoutine = StartCoroutine(SellRoutine(std::move(sellPath)));
}

void HelperAntBehaviour::StopSellTransaction() {
  // Only the launching of further containers stops. Those already in flight belong to their tweens
  // and still pay on arrival.
  if (_sellRoutine) StopCoroutine(_sellRoutine);
  _sellRoutine = {};
}

platform::NamedRoutine<"HelperAntBehaviour::SellRoutine"> HelperAntBehaviour::SellRoutine(
    std::vector<Vector3> sellPath) {
  // Shared ownership, because the last flights land after the routine has ended. The path is taken
  // by value so that it lives on in the coroutine between steps.
  auto moneyCounter = std::make_shared<int32_t>(0);
  Transform* parent = _objectParent.Get();
  int32_t i = parent ? parent->childCount() - 1 : -1;
  // Goes from the last child down and leaves children 0 and 1 alone. The parent and the index are
  // checked again on each pass, since children may have gone during the wait.
  while (i > 1) {
    parent = _objectParent.Get();
    if (!parent) break;
    i = std::min(i, parent->childCount() - 1);
    if (i <= 1) break;
    Transform* container = parent->GetChild(i);
    --i;
    if (!container || !IsStackContainer(*container)) continue;

    // Detached so that the path runs in world space and the container no longer follows the
    // helper. The count drops at take-off, while the money and the clearing of _isFull come on
    // landing.
    container->SetParent(nullptr, true);
    const int32_t count = TakeContainer(*container);
    CapacityChanged.Raise(count, _maxObjectCount);

    platform::Ref<HelperAntBehaviour> self(this);
    platform::Ref<Transform> flying(container);
    platform::Sequence flight = platform::Tweens::NewSequence();
    flight.Append(platform::TweenPath(*container, sellPath, kSellFlightDuration).SetEase(platform::Ease::Linear))
        .Join(platform::TweenScale(*container, 0.0f, kSellFlightDuration))
        .SetTarget(*container)
        .OnComplete([self, flying, moneyCounter] {
          HelperAntBehaviour* h = self.Get();
          Transform* c = flying.Get();
          if (h && c) h->PayContainer(*c, moneyCounter.get());
        });
    // Each launched container brings its own series of _vibrateCount soft taps, kVibrationGap
    // seconds apart, the first with no delay.
    if (PlayerData::Vibration()) {
      for (int32_t v = 0; v < _vibrateCount; ++v)
        platform::Tweens::DelayedCall(
            kVibrationGap * static_cast<float>(v),
            [] { ZorbitVibration::ZorVibrationController::Vibrate(ZorbitVibration::Models::VibrationIntensity::Soft); }, false);
    }
    // One container leaves per fixed step; children that are not containers are passed over
    // without waiting.
    co_yield platform::WaitForFixedStep();
  }
  _sellRoutine = {};
}

void HelperAntBehaviour::SellImmediate(bool isApplicationPaused) {
  if (isApplicationPaused) return;
  if (Transform* parent = _objectParent.Get()) {
    // Counts down because detaching a container removes it from the child list, which would shift
    // the indexes still to come. Containers already flying from SellRoutine have left this parent,
    // so they are not paid twice.
    for (int32_t i = parent->childCount() - 1; i >= 2; --i) {
      Transform* container = parent->GetChild(i);
      if (!container || !IsStackContainer(*container)) continue;
      TakeContainer(*container);
      CapacityChanged.Raise(0, _maxObjectCount);
      // Out of the basket now; its object goes at the end of the frame.
      container->SetParent(nullptr, true);
      // No counter is passed, so no money sprites appear.
      PayContainer(*container, nullptr);
    }
  }
  _isFull = false;
}

// ---- following ----

void HelperAntBehaviour::ToggleMoveState(bool isMoving) {
  for (const auto& a : _animatorBehaviours)
    if (auto* animator = a.Get()) animator->ToggleMoveState(isMoving);
}

void HelperAntBehaviour::SetAnimatorSpeed(bool hasSlowed) {
  // While movement is off the slowdown is ignored, and the animators keep their last speed.
  if (!CanMove) return;
  for (const auto& a : _animatorBehaviours)
    if (auto* animator = a.Get()) animator->SetMoveSpeed(hasSlowed);
}

void HelperAntBehaviour::FixedUpdate() {
  if (!CanMove) return;
  QueenAntBehaviour* queen = _queenAntBehaviour.Get();
  Transform* follow = _followTransform.Get();
  if (!queen || !follow) return;
  Transform& t = transform();
  const Vector3 here = t.position();
  Vector3 queenAt = queen->transform().position();
  queenAt.y = here.y;
  const float d = Vector3::Distance(here, queenAt);
  // Separate limits for starting and stopping keep the walk from flickering at the edge. With a
  // default distance of 2, _moveDistance 1 and _stopDistance 0.5, the helper sets off at 3 and
  // goes on until it is nearer than 2.5.
  const float threshold = _defaultDistance + (_isMoving ? _stopDistance : _moveDistance);
  if (d >= threshold) {
    // The queen's distance decides whether to move, but the goal is the follow transform. Its
    // height is replaced by the helper's own, so the helper stays level.
    Vector3 target = follow->position();
    target.y = here.y;
    const Vector3 towards = target - here;
    // A target almost at the helper's position gives no direction to look in, so the rotation is
    // left as it is.
    if (towards.sqrMagnitude() > 1e-12f)
      t.SetRotation(platform::Quaternion::Lerp(t.rotation(), platform::Quaternion::LookRotation(towards),
                                               _rotationSpeed * platform::Time::fixedDeltaTime()));
    // The queen's result is used as the share of the remaining way covered in this step: 0.1
    // closes a tenth of the gap. Clamping to 0..1 prevents overshooting the target.
    const float f = queen->CalculateSpeedByCell(_movementSpeed);
    t.SetPosition(Vector3::Lerp(here, target, platform::Mathf::Clamp01(f)));
    ToggleMoveState(true);
    _isMoving = true;
  } else {
    ToggleMoveState(false);
    _isMoving = false;
  }
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
