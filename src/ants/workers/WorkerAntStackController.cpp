/*
 * Fills and empties the list of objects a worker carries. The two spawn methods append to it, and
 * SellGrassObjects pays for the load and then has SellRoutine remove the entries from the front.
 * The balance therefore changes at once, while StackCount falls step by step over the following
 * seconds. The pay comes from the piece count and health the caller passes in, not from the values
 * stored with the carried objects.
 */
#include "ants/workers/WorkerAntStackController.h"

#include <cmath>
#include <limits>

#include "framework/pool/TolvObjectPoolManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/InGameController.h"
#include "game/state/PlayerData.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "world/collectables/StackObjectBehaviour.h"
#include "world/grass/GrassController.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Lists the editor-set fields by name. Level is left out because the worker sets it at run time.
COLONY_COMPONENT(WorkerAntStackController, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_grassObjectSpawnTransform", &WorkerAntStackController::_grassObjectSpawnTransform);
  f.Field("_leafPrefab", &WorkerAntStackController::_leafPrefab);
  f.Field("_material", &WorkerAntStackController::_material);
  f.Field("_spawnBaseMoneyElement", &WorkerAntStackController::_spawnBaseMoneyElement);
  f.Field("_maxCarryAmountOneLine", &WorkerAntStackController::_maxCarryAmountOneLine);
  f.Field("_grassStackYInterval", &WorkerAntStackController::_grassStackYInterval);
});

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

// Without a GrassController there is no kind: a new leaf is then stored with value 0 and a
// delivery pays nothing.
std::optional<Models::GrassType> GrassTypeFor(float health) {
  auto* grass = Controllers::GrassController::Instance();
  return grass ? grass->GetGrassType(health) : std::nullopt;
}

}  // namespace

void WorkerAntStackController::Start() { _uIMoney = platform::Scene::Find("Money"); }

void WorkerAntStackController::SpawnGrassObject(platform::Vector3 pos, float health, platform::Color color) {
  LeafBehaviour* leaf = TolvObjectPoolManager::Spawn(_leafPrefab.Get(), &transform());
  if (!leaf) return;
  platform::Transform& t = leaf->transform();
  // The leaf is already a child of this transform, so it starts at the world position of the cut
  // grass and the local move to zero brings it to the ant, even if the ant walks on meanwhile.
  t.SetPosition(pos);
  platform::TweenLocalMove(t, platform::Vector3::zero(), kLeafMoveDuration).SetTarget(t);
  if (_material) {
    // The tint goes on a copy, so the shared _material keeps its colour for the next leaf.
    platform::MaterialPtr tinted = _material->Clone();
    tinted->SetColor(color);
    leaf->SetMaterialAndColor(std::move(tinted));
  }
  const auto kind = GrassTypeFor(health);
  _collectedObjects.emplace_back(platform::Ref<platform::GameObject>(&leaf->gameObject()), kind ? kind->Value : 0.0f);
}

// Takes over an existing object rather than a pooled one, and the caller supplies its value. Null
// adds nothing to the load. Without a spawn transform the object is placed at the ant's own
// position.
void WorkerAntStackController::SpawnObject(platform::GameObject* carryingObject, platform::Vector3 defaultScale,
                                           float value) {
  if (!carryingObject) return;
  platform::Transform& t = carryingObject->transform();
  t.SetParent(&transform());
  const platform::Transform* at = _grassObjectSpawnTransform.Get();
  t.SetPosition(at ? at->position() : transform().position());
  // Set after the parenting, so the scale is relative to this transform.
  t.SetLocalScale(defaultScale);
  carryingObject->SetActive(true);
  _collectedObjects.emplace_back(platform::Ref<platform::GameObject>(carryingObject), value);
}

// Integer division gives one more piece per ten upgrade points: 0 to 9 give 1, 10 gives 2, 25
// gives 3.
int32_t WorkerAntStackController::CalculateCapacity() { return PlayerData::WorkerCapacityUpgrade() / 10 + 1; }

// With a grass value of 2, a multiplier of 0.5, upgrade level 4 and 3 pieces, the income is (2 +
// 2) * 3 = 12. An ASMR level ignores the grass value and uses the configured multiplier in its
// place, times the level id.
float WorkerAntStackController::Income(const std::optional<Models::GrassType>& grass, bool asmrLevel,
                                       float incomeMultiplier, int32_t incomeLevel, int32_t levelId, int32_t pieces) {
  if (!grass) return 0;
  const float upgrade = incomeMultiplier * static_cast<float>(incomeLevel);
  const float n = static_cast<float>(pieces), l = static_cast<float>(levelId);
  if (asmrLevel) return (upgrade + static_cast<float>(GameConfig::Instance().ASMRGrassIncomeMultiplier)) * l * n;
  float income = (grass->Value + upgrade) * n;
  // Values from 5 up to but not including 6 are also multiplied by the level id. The finite test
  // keeps NaN and infinity out of the comparison.
  if (std::isfinite(grass->Value) && std::trunc(grass->Value) == 5.0f) income *= l;
  return income;
}

void WorkerAntStackController::AddIncome(float income) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t amount = 0;
  // NaN has to be caught first: it fails both range tests below and would reach the integer cast,
  // which is undefined for it. As a float, kMax rounds up to 2,147,483,648, so what passes the
  // range tests fits in 32 bits.
  if (std::isnan(income)) amount = 0;
  else if (income >= static_cast<float>(kMax)) amount = kMax;
  else if (income <= -static_cast<float>(kMax)) amount = -kMax;
  else amount = static_cast<int64_t>(income);  // toward zero
  const int64_t sum = static_cast<int64_t>(PlayerData::CurrencyAmount()) + amount;
  PlayerData::SetCurrencyAmount(static_cast<int32_t>(sum < 0 ? 0 : (sum > kMax ? kMax : sum)));
}

void WorkerAntStackController::SellGrassObjects(int32_t carriedObjectCount, float carriedObjMaxHealth) {
  const auto kind = GrassTypeFor(carriedObjMaxHealth);
  if (kind) {
    auto* level = Level.Get();
    // The level set by the worker wins; the game's current level is only the fallback. With
    // neither, the level id is 0 and the grid counts as not ASMR.
    if (!level)
      if (auto* game = ::Game::Scripts::Controllers::InGameController::Instance()) level = game->CurrentLevel.Get();
    auto* grid = level ? level->GridController.Get() : nullptr;
    GameConfig& config = GameConfig::Instance();
    AddIncome(Income(kind, grid && grid->IsAsmrLevel(), config.WorkerIncomeUpgradeMultiplier,
                     PlayerData::WorkerIncomeUpgrade(), level ? level->LevelId : 0, carriedObjectCount));
  }
  // The count is taken now, so pieces added during the sale do not lengthen this run. The routine
  // waits before it first touches the list, which leaves the loop below free to walk it.
  StartCoroutine(SellRoutine(StackCount()));
  // The load disappears from view at once, but the entries stay in the list until SellRoutine
  // removes them.
  for (const CollectedObject& o : _collectedObjects)
    if (platform::GameObject* object = o.CollectedGameObject.Get()) object->SetActive(false);
}

platform::NamedRoutine<"WorkerAntStackController::SellRoutine"> WorkerAntStackController::SellRoutine(int32_t count) {
  for (int32_t k = count; k > 0; --k) {
    co_yield platform::WaitForSeconds(kSellInterval);
    // The list may run out before the count does; the remaining steps then only wait and show
    // sprites.
    if (!_collectedObjects.empty()) {
      platform::GameObject* object = _collectedObjects.front().CollectedGameObject.Get();
      _collectedObjects.erase(_collectedObjects.begin());
      if (object) platform::Scene::Destroy(object);
    }
    // k is the number of steps left, so 25 pieces give sprites at k = 20 and k = 10, about 1.2 and
    // 3.2 seconds in. Fewer than 10 pieces give none.
    if (k % kMoneySpriteEvery == 0) SpawnMoneySprite();
  }
}

void WorkerAntStackController::SpawnMoneySprite() {
  platform::GameObject* sprite = TolvObjectPoolManager::Spawn(_spawnBaseMoneyElement.Get());
  if (!sprite) return;
  platform::Transform& t = sprite->transform();
  const platform::Vector3 at = transform().position();
  t.SetPosition(at);
  // The target height is absolute, taken from the ant's position at the spawn, so the sprite rises
  // straight up and does not follow the ant.
  platform::TweenMoveY(t, at.y + kMoneySpriteRise, kMoneySpriteDuration).SetTarget(t);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
