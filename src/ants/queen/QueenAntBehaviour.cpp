/*
 * Turns the queen's trigger contacts into eating, cut effects, walking pace and pieces for the
 * helper. Entering a cell or object piece subscribes to it, lists it as a contact and starts its
 * bites; the target's events then come back here for bursts, spawned pieces and removal. The two
 * contact lists are also what CalculateSpeedByCell reads to slow her down. Pieces go to the helper
 * or are dropped as pooled objects, and a helper that becomes full can bring up the market arrow.
 * One arrow serves all hints, so the latest one shown wins, and travel clears both contacts and
 * arrow.
 */
#include "ants/queen/QueenAntBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ants/battle/BattleArenaController.h"
#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/Navigation3DBehaviour.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/economy/AssetController.h"
#include "game/economy/CooldownController.h"
#include "game/economy/UpgradeController.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "screens/panels/InGamePanel.h"
#include "world/buildings/BaseBuildings.h"
#include "world/collectables/CapacityFullObject.h"
#include "world/grass/GrassController.h"
#include "world/grass/GrassParticleBehaviour.h"
#include "world/grid/CellBehaviour.h"
#include "world/grid/GridController.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

using platform::Color;
using platform::Vector3;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using Controllers::CooldownController;
using Controllers::EffectType;
using Controllers::GridController;
using Pool = GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

COLONY_COMPONENT(QueenAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](platform::FieldList<QueenAntBehaviour>& f) { QueenAntBehaviour::DescribeFields(f); });

void QueenAntBehaviour::DescribeFields(platform::FieldList<QueenAntBehaviour>& f) {
  f.Field("_helperAnt", &QueenAntBehaviour::_helperAnt);
  f.Field("_eatPower", &QueenAntBehaviour::_eatPower);
  f.Field("_basketTransform", &QueenAntBehaviour::_basketTransform);
  f.Field("_groundLayerMask", &QueenAntBehaviour::_groundLayerMask);
  f.Field("_biteDelay", &QueenAntBehaviour::_biteDelay);
  f.Field("_eatGrassParticlePrefab", &QueenAntBehaviour::_eatGrassParticlePrefab);
  f.Field("_eatObjectParticlePrefab", &QueenAntBehaviour::_eatObjectParticlePrefab);
  f.Field("_capacityPrefab", &QueenAntBehaviour::_capacityPrefab);
  f.Field("_navigation", &QueenAntBehaviour::_navigation);
  f.Field("_navigationMapTargetTransform", &QueenAntBehaviour::_navigationMapTargetTransform);
  f.Field("_upgradeNavigationTargetTransform", &QueenAntBehaviour::_upgradeNavigationTargetTransform);
  f.Field("_sellNavigationTargetTransform", &QueenAntBehaviour::_sellNavigationTargetTransform);
  f.Field("_asmrMovementDivider", &QueenAntBehaviour::_asmrMovementDivider);
  f.Field("_capacityFullLimit", &QueenAntBehaviour::_capacityFullLimit);
  f.Field("KnivesBehaviour", &QueenAntBehaviour::KnivesBehaviour);
}

namespace {

// The scene's controller of a once-per-scene type, or null without a warning when there is none.
template <class T>
T* Present() {
  return platform::Scene::FindObjectOfType<T>() ? T::Instance() : nullptr;
}

// Null in a scene without a grid, so every caller checks the result.
GridController* Grid() { return platform::Scene::FindObjectOfType<GridController>(); }

// One generator with a fixed seed serves all throws, so the sequence of offsets is the same in
// each run.
platform::Random& ThrowRandom() {
  static platform::Random random(0x9ee7);
  return random;
}

const bool kStaticsReset = [] {
  platform::Scene::RegisterReset([] { QueenAntBehaviour::CellCountForAward.Clear(); });
  return true;
}();

}  // namespace

// Levels 1 to 6 leave bladeEnlarge out. With v2 = 1, a = 1 and the other three blade stats summing
// to 6, level 6 gives 1.5 * 6 + 1 + 2 = 12.
float QueenAntBehaviour::EatPowerFor(int32_t level, float current, float v2, int32_t a, int32_t spikeAmount,
                                     int32_t spikeSize, int32_t bladeRotationSpeed, int32_t bladeEnlarge) {
  if (level <= 0) return 1.5f;
  // Sums in 64 bits: saved levels are bounded only by the stat's range.
  const auto l = static_cast<float>(level);
  if (level <= 6) {
    const int64_t blades = int64_t{spikeAmount} + spikeSize + bladeRotationSpeed;
    return (v2 + 0.5f) * l + static_cast<float>(a) + (static_cast<float>(blades) / 3.0f) * v2;
  }
  const int64_t blades = int64_t{bladeEnlarge} + bladeRotationSpeed + spikeAmount + spikeSize;
  // The formula changes at level 7 and can come out lower: the same stats with no enlargement give
  // 3 + 7 + 1 = 11. Taking the maximum with the current power keeps the 12, so an upgrade does not
  // weaken her.
  return std::max(current, 0.5f * static_cast<float>(blades) + v2 * l + static_cast<float>(a));
}

void QueenAntBehaviour::OnQueenStrengthChanged() {
  const GameConfig& config = GameConfig::Instance();
  _eatPower = EatPowerFor(PlayerData::QueenStrengthUpgrade(), _eatPower, config.QueenAntStrengthUpgradeMultiplierV2.Value,
                          config.QueenStrengthFirstUpgradeAddValue.Value, PlayerData::SpikeAmount(),
                          PlayerData::SpikeSize(), PlayerData::BladeRotationSpeed(), PlayerData::BladeEnlarge());
}

void QueenAntBehaviour::Awake() {
  // A mask of 0 would match no layer, so an unset field falls back to the ground layer that
  // ObjectTranslate looks for.
  if (_groundLayerMask == 0) _groundLayerMask = platform::LayerMask::GetMask({"Ground"});
  _shaderColorID = platform::Shader::PropertyToID("_Color");
}

void QueenAntBehaviour::Start() {
  // The handlers hold a Ref instead of a bare pointer, so one that is called after the queen is
  // gone does nothing.
  platform::Ref<QueenAntBehaviour> self(this);
  _subscriptions.Add(PlayerData::QueenStrengthChanged, [self] {
    if (auto* q = self.Get()) q->OnQueenStrengthChanged();
  });
  _subscriptions.Add(GridController::OnAllCellsHarvested, [self] {
    if (auto* q = self.Get()) q->OnMapHint();
  });
  // Reaching the pass percentage brings the map hint only on the level with id 1; harvesting all
  // cells brings it on any level.
  _subscriptions.Add(GridController::OnLevelPassPercentReached, [self] {
    auto* q = self.Get();
    auto* level = Present<::Game::Scripts::Controllers::InGameController>();
    if (q && level && level->CurrentLevel && level->CurrentLevel->LevelId == 1) q->OnMapHint();
  });
  _subscriptions.Add(MapBuilding::MapBuildingEnterTriggerBehaviour::QueenAntEnteredMap, [self](BuildingType type) {
    if (auto* q = self.Get()) q->CloseNavigation(type);
  });
  _subscriptions.Add(Controllers::MapController::OnTravel, [self] {
    if (auto* q = self.Get()) q->OnTravel();
  });
  // Subscribed only while the upgrade hint is still due at start. The subscription stays after the
  // hint has been shown, because OnCurrencyChanged also hides the arrow again when the money runs
  // short.
  if (!PlayerData::UpgradeTutorialShown()) {
    _currencySubscription.Add(PlayerData::CurrencyAmountChanged, [self] {
      if (auto* q = self.Get()) q->OnCurrencyChanged();
    });
  }
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (auto* q = self.Get()) q->_capacityNavigationDisplayCount = GameConfig::Instance().CapacityNavigationDisplayCount.Value;
  });
  // The event reports only later changes, so the saved upgrades are applied once here.
  OnQueenStrengthChanged();
  IsInterstitialAvailable = true;
  _movementBehaviour = GetComponent<QueenAntMovementBehaviour>();
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (auto* q = self.Get()) q->_newObjectControl = GameConfig::Instance().IsCollectedGrassNewStyle.Value;
  });
}

void QueenAntBehaviour::OnDestroy() {
  _subscriptions.Clear();
  _currencySubscription.Clear();
}

void QueenAntBehaviour::Update() {
  if (!NavigationShown()) return;
  platform::Transform* target = _navigationTargetTransform.Get();
  Navigation3DBehaviour* arrow = _navigation.Get();
  if (!target || !arrow) return;
  const Vector3 toward = target->position() - arrow->transform().position();
  // An arrow practically on its target, closer than 0.00001 units, has no usable direction and
  // keeps its old one.
  if (toward.sqrMagnitude() > 1e-10f) arrow->transform().SetForward(toward);
}

// --- contacts ---

template <class T>
QueenAntBehaviour::Contact<T>* QueenAntBehaviour::Find(std::vector<Contact<T>>& list, const T& target) {
  // Contacts are matched by address, so an entry whose target is gone matches nothing. The
  // returned pointer goes into the vector and holds only until the list changes.
  for (auto& c : list)
    if (c.target.Get() == &target) return &c;
  return nullptr;
}

// Ends the three subscriptions but leaves the contact in its list: a harvested cell on an ASMR
// level must stay listed without being heard. Cells report their end through OnHarvested and
// pieces through OnEaten, hence the compile-time branch.
template <class T>
void QueenAntBehaviour::Unsubscribe(Contact<T>& contact) {
  if (T* t = contact.target.Get()) {
    t->OnHealthChanged.Unsubscribe(contact.bitten);
    if constexpr (std::is_same_v<T, CellBehaviour>)
      t->OnHarvested.Unsubscribe(contact.done);
    else
      t->OnEaten.Unsubscribe(contact.done);
    t->OnObjectSpawn.Unsubscribe(contact.spawn);
  }
  contact.bitten = contact.done = contact.spawn = {};
}

// Erases the first match and returns at once, since the erase invalidates the iterator. The result
// tells OnTriggerExit whether the target was still a contact.
template <class T>
bool QueenAntBehaviour::Remove(std::vector<Contact<T>>& list, const T& target, bool unsubscribe) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->target.Get() != &target) continue;
    if (unsubscribe) Unsubscribe(*it);
    list.erase(it);
    return true;
  }
  return false;
}

template <class T>
void QueenAntBehaviour::Enter(T& target, std::vector<Contact<T>>& list) {
  platform::Ref<QueenAntBehaviour> self(this);
  Contact<T> contact{platform::Ref<T>(&target), {}, {}, {}};
  if constexpr (std::is_same_v<T, CellBehaviour>) {
    contact.bitten = target.OnHealthChanged.Subscribe([self](CellBehaviour& c) {
      if (auto* q = self.Get()) q->OnCellBitten(c);
    });
    contact.done = target.OnHarvested.Subscribe([self](CellBehaviour& c) {
      if (auto* q = self.Get()) q->OnCellHarvested(c);
    });
  } else {
    contact.bitten = target.OnHealthChanged.Subscribe([self](ObjectPieceBehaviour& p) {
      if (auto* q = self.Get()) q->OnPieceBitten(p);
    });
    contact.done = target.OnEaten.Subscribe([self](ObjectPieceBehaviour& p) {
      if (auto* q = self.Get()) q->OnObjectPieceEaten(p);
    });
  }
  contact.spawn = target.OnObjectSpawn.Subscribe([self](T& t) {
    if (auto* q = self.Get()) q->OnObjectSpawn(t);
  });
  // The contact must be subscribed and listed before eating starts. A first bite that finishes the
  // target raises its done event at once, and that handler has to find the contact here to remove
  // it.
  list.push_back(contact);
  // The first bite lands inside this call.
  target.EatStartedForQueen(_eatPower, _biteDelay);
}

void QueenAntBehaviour::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  bool entered = false;
  if (object.CompareTag(_cellTag)) {
    if (auto* cell = object.GetComponent<CellBehaviour>()) {
      // The flag is only read here, so each such cell she enters plays the hint again until the
      // flag is set elsewhere. Nothing plays while another kind of panel is active.
      if (cell->MaxHealth() == 8 && !PlayerData::FirstYellowGrassTutorial()) {
        auto* panels = ZorbitNavigation::Nav::Panel();
        if (auto* panel = panels ? dynamic_cast<::Game::Scripts::Views::Panels::InGamePanel*>(panels->ActivePanelView())
                                 : nullptr)
          panel->PlayStrUpgradeAnimation();
      }
      Enter(*cell, _cellBehaviours);
      entered = true;
    }
  } else if (object.CompareTag(_objectPieceTag)) {
    if (auto* piece = object.GetComponent<ObjectPieceBehaviour>()) {
      Enter(*piece, _objectPieceBehaviours);
      entered = true;
    }
  }
  // A tagged object that lacks the matching component is no contact and makes no cut sound.
  if (!entered) return;
  auto* game = Present<::Game::Scripts::Controllers::GameController>();
  if (auto* sound = game ? game->SoundController.Get() : nullptr) sound->PlayCutSound();
}

// Membership in the lists decides here, not the tag. A target already removed because it was
// harvested or eaten is not found, so it gets no EatEndedForQueen and raises no second award
// event.
void QueenAntBehaviour::OnTriggerExit(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  bool left = false;
  if (auto* cell = object.GetComponent<CellBehaviour>(); cell && Remove(_cellBehaviours, *cell, true)) {
    cell->EatEndedForQueen();
    left = true;
  } else if (auto* piece = object.GetComponent<ObjectPieceBehaviour>();
             piece && Remove(_objectPieceBehaviours, *piece, true)) {
    piece->EatEndedForQueen();
    left = true;
  }
  if (left) CellCountForAward.Raise();
}

// Entries can be null when a target is gone, and on an ASMR level a harvested cell is still
// included for a moment.
std::vector<CellBehaviour*> QueenAntBehaviour::CellContacts() const {
  std::vector<CellBehaviour*> out;
  for (const auto& c : _cellBehaviours) out.push_back(c.target.Get());
  return out;
}

std::vector<ObjectPieceBehaviour*> QueenAntBehaviour::PieceContacts() const {
  std::vector<ObjectPieceBehaviour*> out;
  for (const auto& c : _objectPieceBehaviours) out.push_back(c.target.Get());
  return out;
}

// --- cut effects ---

void QueenAntBehaviour::SpawnBurst(platform::GameObject* prefab, Vector3 position, Color color) {
  if (!prefab) return;
  platform::GameObject* burst = Pool::Spawn(prefab);
  if (!burst) return;
  burst->transform().SetPosition(position);
  // The burst faces the queen, which works only after it has been placed, as the direction is
  // taken from its position.
  burst->transform().LookAt(transform().position());
  if (auto* particle = burst->GetComponent<Grass::GrassParticleBehaviour>()) particle->Play(color);
}

void QueenAntBehaviour::OnCellBitten(CellBehaviour& cell) {
  platform::GameObject* prefab = _eatGrassParticlePrefab.Get();
  GridController* grid = prefab ? Grid() : nullptr;
  if (!grid) return;
  const auto& blades = cell.GrassIndexes();
  const float height = transform().position().y;
  // Half of the blades burst, rounded down: 7 blades give 3 bursts and a single blade gives none.
  // They appear at the queen's height instead of the blade's own.
  for (size_t i = 0; i < blades.size() / 2; ++i) {
    Vector3 at = grid->GetGrassPosition(blades[i]);
    at.y = height;
    SpawnBurst(prefab, at, grid->GetGrassColor(blades[i]));
  }
}

void QueenAntBehaviour::OnPieceBitten(ObjectPieceBehaviour& piece) {
  // The counter is shared by all pieces. With a limit of 3, two bites pass without a burst and the
  // third one shows it, whichever pieces were bitten.
  if (++_objectBiteCount < _spawnEatObjectParticlePerBite) return;
  _objectBiteCount = 0;
  const Vector3 p = piece.transform().position();
  auto* grass = Present<Controllers::GrassController>();
  const auto kind = grass ? grass->GetGrassType(1) : std::nullopt;
  SpawnBurst(_eatObjectParticlePrefab.Get(), {p.x, transform().position().y, p.z},
             kind ? kind->Color : Color::black());
}

void QueenAntBehaviour::OnObjectPieceEaten(ObjectPieceBehaviour& piece) {
  // The final bite counts towards the burst counter like the others, so it does not always show a
  // burst.
  OnPieceBitten(piece);
  Remove(_objectPieceBehaviours, piece, true);
}

void QueenAntBehaviour::OnCellHarvested(CellBehaviour& cell) {
  OnCellBitten(cell);
  // Unsubscribed at once even where the cell stays listed, so during the delay below it can only
  // affect the pace. Both later removals pass false because the subscriptions have already ended
  // here.
  if (Contact<CellBehaviour>* contact = Find(_cellBehaviours, cell)) Unsubscribe(*contact);
  CellCountForAward.Raise();
  GridController* grid = Grid();
  if (!grid || !grid->IsAsmrLevel()) {
    Remove(_cellBehaviours, cell, false);
    return;
  }
  // On an ASMR level the cell keeps the cutting pace for a moment.
  platform::Ref<QueenAntBehaviour> self(this);
  platform::Ref<CellBehaviour> target(&cell);
  // Queen or cell may be gone after 0.2 s, hence the two Refs. If she left the cell or travelled
  // in the meantime, Remove finds nothing and the call has no effect.
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(0.2f, [self, target] {
    QueenAntBehaviour* queen = self.Get();
    CellBehaviour* c = target.Get();
    if (queen && c) Remove(queen->_cellBehaviours, *c, false);
  });
}

// --- step distance ---

float QueenAntBehaviour::CalculateSpeedByCell(float movementSpeed) {
  const float dt = platform::Time::deltaTime();
  float h = 0;
  // The last live contact: pieces take precedence over cells.
  auto lastLive = [](const auto& list) -> decltype(list.back().target.Get()) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (auto* t = it->target.Get()) return t;
    return nullptr;
  };
  if (auto* piece = lastLive(_objectPieceBehaviours)) {
    h = piece->MaxHealth();
  } else if (auto* cell = lastLive(_cellBehaviours)) {
    GridController* grid = Grid();
    // The field multiplies: 0.5 halves the open-ground step. Neither the animators nor the
    // cooldown are touched on this path.
    if (grid && grid->IsAsmrLevel()) return _asmrMovementDivider * movementSpeed * dt;
    h = cell->MaxHealth();
  }
  auto* movement = _movementBehaviour.Get();
  auto* helper = _helperAnt.Get();
  if (h > 0) {
    // Written as a negated comparison so that a delay that is not a number is caught as well as
    // zero and negative ones. The warning is logged once, since this runs for every step.
    if (!(_biteDelay > 0)) {
      // No bite pace to slow down to: walk at the open-ground pace rather than an endless step.
      if (!_warnedBiteDelay) {
        platform::Log::Warning("QueenAntBehaviour: the bite delay is " + std::to_string(_biteDelay) +
                               "; the queen cuts at her open-ground speed.");
        _warnedBiteDelay = true;
      }
      return dt * movementSpeed;
    }
    if (movement) movement->SetAnimatorSpeed(true);
    if (helper) helper->SetAnimatorSpeed(true);
    // Renewed on each cutting step, so the cooldown starts to run down only when the last contact
    // is gone.
    CooldownController::SetCooldown(gameObject(), EffectType::Movement, 1.0f, {});
    // She covers 0.2 units in the time of h / _eatPower bite delays. With dt 0.02, power 6, delay
    // 0.1 and health 4 the step is 0.024 / 0.4 = 0.06; double the health halves it.
    _cooldownSpeed = dt * 0.2f * _eatPower / (_biteDelay * h);
    return _cooldownSpeed;
  }
  if (movement) movement->SetAnimatorSpeed(false);
  if (helper) helper->SetAnimatorSpeed(false);
  // For up to a second after the last contact she keeps the last cutting step, so small gaps
  // between cells do not make her jump to full pace and back.
  if (CooldownController::GetRemainingTime(gameObject(), EffectType::Movement) > 0) return _cooldownSpeed;
  return dt * movementSpeed;
}

// Completes the cooldown that CalculateSpeedByCell checks once no contact is left.
void QueenAntBehaviour::ResetCooldown() { CooldownController::SetComplete(gameObject(), EffectType::Movement, true); }

// --- hand-off ---

void QueenAntBehaviour::OnObjectSpawn(CellBehaviour& cell) {
  HelperAntBehaviour* helper = _helperAnt.Get();
  const Vector3 p = cell.transform().position();
  // The helper takes the piece only when it has room and the new collecting style is off. In every
  // other case, a queen without a helper included, the piece is dropped into the world.
  if (helper && !helper->IsFull() && !_newObjectControl) {
    helper->SpawnObject(cell);
    CapacityCheck();
    return;
  }
  GridController* grid = Grid();
  const auto& blades = cell.GrassIndexes();
  // The first blade stands for the whole cell; without a grid or blades the piece is white.
  const Color color = grid && !blades.empty() ? grid->GetGrassColor(blades.front()) : Color::white();
  DropCapacityObject({p.x, transform().position().y + 0.15f, p.z}, cell.MaxHealth(), color);
}

void QueenAntBehaviour::OnObjectSpawn(ObjectPieceBehaviour& piece) {
  HelperAntBehaviour* helper = _helperAnt.Get();
  const Vector3 p = piece.transform().position();
  auto* grass = Present<Controllers::GrassController>();
  const auto kind = grass ? grass->GetGrassType(1) : std::nullopt;
  const Color color = kind ? kind->Color : Color::black();
  const float height = transform().position().y;
  if (!helper || helper->IsFull() || _newObjectControl) {
    // Object pieces are passed on with a health of 1, whatever their own maximum, in the colour of
    // grass type 1 or black when that type is not found.
    DropCapacityObject({p.x, height + 0.15f, p.z}, 1, color);
    return;
  }
  helper->SpawnObject({p.x, height, p.z}, 1, color);
  CapacityCheck();
}

// Unlike the two overloads above, this one ignores a piece that finds no room instead of dropping
// it, and it does not look at the collecting style.
void QueenAntBehaviour::OnObjectSpawn(Vector3 position, float health, Color color) {
  HelperAntBehaviour* helper = _helperAnt.Get();
  if (!helper || helper->IsFull()) return;
  helper->SpawnObject({position.x, transform().position().y, position.z}, health, color);
  CapacityCheck();
}

void QueenAntBehaviour::DropCapacityObject(Vector3 position, float health, Color color) {
  auto* assets = Present<Controllers::AssetController>();
  platform::GameObject* prefab = assets ? assets->GetCapacityFullPrefab() : nullptr;
  platform::GameObject* object = prefab ? Pool::Spawn(prefab) : nullptr;
  if (!object) return;
  object->transform().SetPosition(position);
  // The throw must come after the placement, because the jump starts from where the object is.
  if (_newObjectControl) ObjectTranslate(*object);
  if (auto* renderer = object->GetComponentInChildren<platform::MeshRenderer>()) {
    // Each object gets a property block of its own, so its colour does not spread to others that
    // share the material.
    auto block = std::make_shared<platform::MaterialPropertyBlock>();
    block->SetColor(_shaderColorID, color);
    renderer->SetPropertyBlock(block);
  }
  if (auto* capacity = object->GetComponent<CapacityFullObject>()) capacity->Initialize(health, color, _newObjectControl);
}

void QueenAntBehaviour::ObjectTranslate(platform::GameObject& object) {
  platform::Transform* basket = _basketTransform.Get();
  if (!basket) return;
  const Vector3 b = basket->position();
  platform::Random& random = ThrowRandom();
  Vector3 target;
  // The landing point is shifted towards x = 0: a basket at x = 3 throws to between 2.6 and 2.8,
  // one at -3 to between -2.8 and -2.6.
  target.x = b.x + (b.x > 0 ? random.Range(-0.4f, -0.2f) : random.Range(0.2f, 0.4f));
  target.z = b.z + random.Range(0.1f, 0.5f);
  // This height serves only when the ray finds no ground. The ray starts 5 above the basket and is
  // 20 long, so it reaches 15 below it.
  target.y = b.y - 0.3f;
  platform::RaycastHit hit;
  if (platform::Physics::Raycast(b + Vector3::up() * 5.0f, Vector3::down(), hit, 20.0f, _groundLayerMask))
    target.y = hit.point.y;
  platform::TweenJump(object.transform(), target, 1.5f, 1, 1.0f);
}

// The hand-offs call this after each piece, and only when the helper had room before it. A full
// helper here therefore means that this piece filled it, and the hint is counted once per filling.
void QueenAntBehaviour::CapacityCheck() {
  HelperAntBehaviour* helper = _helperAnt.Get();
  if (!helper || !helper->IsFull()) return;
  if (_capacityNavigationDisplayCount < PlayerData::CapacityNavigationDisplayCount()) return;
  PlayerData::SetCapacityNavigationDisplayCount(PlayerData::CapacityNavigationDisplayCount() + 1);
  ShowNavigation(BuildingType::Market, _sellNavigationTargetTransform.Get());
}

void QueenAntBehaviour::RemoveCapacityFullObject(platform::GameObject* go) {
  // Entries whose object is already gone are swept out in the same pass.
  std::erase_if(_capacityFullObjects, [go](const platform::Ref<platform::GameObject>& r) { return !r || r.Get() == go; });
}

// --- buildings ---

void QueenAntBehaviour::SellObjectsToBase(const std::vector<Vector3>& sellObjectPath) {
  if (HelperAntBehaviour* helper = _helperAnt.Get()) helper->SellObjects(sellObjectPath);
  // The arrow is closed even when there is no helper to sell anything.
  CloseNavigation(BuildingType::Market);
}

void QueenAntBehaviour::StopSellTransaction() {
  if (HelperAntBehaviour* helper = _helperAnt.Get()) helper->StopSellTransaction();
}

bool QueenAntBehaviour::IsAllHelperAntsFull() const {
  const HelperAntBehaviour* helper = _helperAnt.Get();
  return helper && helper->IsFull();
}

// --- guidance arrow ---

bool QueenAntBehaviour::NavigationShown() const {
  const Navigation3DBehaviour* arrow = _navigation.Get();
  return arrow && arrow->gameObject().activeSelf();
}

// Replaces whatever the arrow pointed at before. With a null target the arrow still appears, but
// Update does not turn it.
void QueenAntBehaviour::ShowNavigation(BuildingType type, platform::Transform* target) {
  _currentBuildingType = type;
  _navigationTargetTransform = target;
  if (Navigation3DBehaviour* arrow = _navigation.Get()) arrow->gameObject().SetActive(true);
}

// Hides the arrow whatever it points at, but forgets the hint only when the building matches.
// Entering the market while the arrow points to the map hides it and keeps Map, so
// OpenCurrentNavigation can bring it back. With the arrow already hidden, nothing changes.
void QueenAntBehaviour::CloseNavigation(BuildingType buildingType) {
  if (!NavigationShown()) return;
  _navigation->gameObject().SetActive(false);
  if (buildingType == _currentBuildingType) _currentBuildingType = BuildingType::None;
}

// The target is looked up anew from the remembered building type, so hiding the arrow does not
// lose the hint.
void QueenAntBehaviour::OpenCurrentNavigation() {
  switch (_currentBuildingType) {
    case BuildingType::None: return;
    case BuildingType::Map: ShowNavigation(BuildingType::Map, _navigationMapTargetTransform.Get()); return;
    case BuildingType::Market: ShowNavigation(BuildingType::Market, _sellNavigationTargetTransform.Get()); return;
    case BuildingType::UpgradeBase:
      ShowNavigation(BuildingType::UpgradeBase, _upgradeNavigationTargetTransform.Get());
      return;
  }
}

void QueenAntBehaviour::OnCurrencyChanged() {
  auto* upgrades = Present<Controllers::UpgradeController>();
  if (!upgrades) return;
  const int32_t price = upgrades->GetMinPriceForUpgrade();
  const int32_t balance = PlayerData::CurrencyAmount();
  if (balance >= price && !PlayerData::UpgradeTutorialShown()) {
    // Leaves before the flag is set, so in the arena the hint is only postponed to a later change
    // of money.
    if (Controllers::BattleArenaController::PlayerIsInArena()) return;
    PlayerData::SetUpgradeTutorialShown(true);
    // With a price of 50, a balance of 50 is enough to show the arrow. If the balance then falls
    // to 49, the branch below hides it, provided it still stands for the upgrade base.
    ShowNavigation(BuildingType::UpgradeBase, _upgradeNavigationTargetTransform.Get());
  } else if (PlayerData::UpgradeTutorialShown() && balance < price && _currentBuildingType == BuildingType::UpgradeBase) {
    _currentBuildingType = BuildingType::None;
    if (Navigation3DBehaviour* arrow = _navigation.Get()) arrow->gameObject().SetActive(false);
  }
}

// Both map triggers share one flag, so whichever comes first shows the hint and the other does
// nothing.
void QueenAntBehaviour::OnMapHint() {
  if (PlayerData::MapTutorialShown()) return;
  PlayerData::SetMapTutorialShown(true);
  ShowNavigation(BuildingType::Map, _navigationMapTargetTransform.Get());
}

void QueenAntBehaviour::OnTravel() {
  // The targets' queen bite routines are not ended here: the level they belong to is leaving.
  for (auto& c : _cellBehaviours) Unsubscribe(c);
  // Subscriptions are ended before the lists are cleared, because the tokens needed for that are
  // kept in the contacts.
  for (auto& c : _objectPieceBehaviours) Unsubscribe(c);
  _cellBehaviours.clear();
  _objectPieceBehaviours.clear();
  if (Navigation3DBehaviour* arrow = _navigation.Get()) arrow->gameObject().SetActive(false);
  // Clearing the type as well keeps OpenCurrentNavigation from bringing back a hint from the level
  // she is leaving.
  _currentBuildingType = BuildingType::None;
  if (QueenAntKnivesBehaviour* knives = KnivesBehaviour.Get()) knives->InitializeCollidersOnTravel();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
