/*
 * Spawns a level's worker ants and can halt and resume them. Spawning takes a waiting worker from
 * the unused list before it instantiates the prefab, and each worker handed out joins the used
 * list. Halting stores the speeds in two lists that run parallel to the worker lists, and resuming
 * reads them back by position.
 */
#include "ants/workers/LevelWorkerAntController.h"

#include "ants/workers/WorkerAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/economy/EconomyController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "world/grid/GridController.h"

namespace Game::Scripts::Controllers {

COLONY_COMPONENT(LevelWorkerAntController, "Game.Scripts.Controllers",
                 [](auto& f) { f.Field("_workerAntPrefab", &LevelWorkerAntController::_workerAntPrefab); });

namespace {

using CpiTemplate::Game::Scripts::Controllers::EconomyController;
using Models::GameConfig;
using Models::PlayerData;

// A missing worker or agent still adds a 0, which keeps each speed at the same index as its
// worker.
template <class List, class Speeds>
void Record(const List& workers, Speeds& speeds) {
  for (const auto& w : workers) {
    auto* worker = w.Get();
    auto* agent = worker ? worker->Agent() : nullptr;
    speeds.push_back(agent ? agent->speed : 0.0f);
  }
}

// Pairs by index, so the worker lists must keep their order between recording and restoring.
// Workers added since then lie past the recorded speeds and are left alone.
template <class List, class Speeds>
void Restore(const List& workers, const Speeds& speeds) {
  for (size_t i = 0; i < workers.size() && i < speeds.size(); ++i)
    if (auto* worker = workers[i].Get())
      if (auto* agent = worker->Agent()) agent->speed = speeds[i];
}

}  // namespace

void LevelWorkerAntController::Awake() {
  _usedWorkerAnts = {};
  _unusedWorkerAnts = {};
}

int32_t LevelWorkerAntController::GetWorkerCount() const {
  return static_cast<int32_t>(_usedWorkerAnts.size() + _unusedWorkerAnts.size());
}

// Asks for the price of the next worker: with 3 present it looks up number 4. Without an economy
// controller the price is 0.
int32_t LevelWorkerAntController::GetWorkerRequiredPrice(int32_t count) const {
  auto* economy = EconomyController::Instance();
  return economy ? economy->GetSpawnWorkerPrice(static_cast<int64_t>(count) + 1) : 0;
}

// References that no longer resolve are dropped from the unused list until a live worker turns up.
// Level is set before Initialize so that it is already in place there. The deactivateCopy flag
// affects new copies only, not reused workers.
LevelWorkerAntController::WorkerAntBehaviour* LevelWorkerAntController::TakeWorker(bool deactivateCopy) {
  WorkerAntBehaviour* worker = nullptr;
  while (!worker && !_unusedWorkerAnts.empty()) {
    worker = _unusedWorkerAnts.front().Get();
    _unusedWorkerAnts.erase(_unusedWorkerAnts.begin());
  }
  if (!worker) {
    WorkerAntBehaviour* prefab = _workerAntPrefab.Get();
    if (!prefab) return nullptr;
    worker = platform::Scene::Instantiate(*prefab, &transform());
    if (!worker) return nullptr;
    if (deactivateCopy) worker->gameObject().SetActive(false);
  }
  worker->Level = gameObject().GetComponent<Behaviours::LevelBehaviour>();
  worker->Initialize();
  _usedWorkerAnts.emplace_back(worker);
  return worker;
}

// A reward skips the price and the free-cell check, but the worker cap still applies. The saved
// count rises only once a worker exists.
bool LevelWorkerAntController::CreateWorkerAnt(bool isRewarded) {
  if (GetWorkerCount() >= GameConfig::Instance().MaxWorkerCount) return false;
  const int32_t price = GetWorkerRequiredPrice(GetWorkerCount());
  if (!isRewarded) {
    auto* level = gameObject().GetComponent<Behaviours::LevelBehaviour>();
    auto* grid = level ? level->GridController.Get() : nullptr;
    if (PlayerData::CurrencyAmount() < price || !grid || !grid->GetClosestFreeCell()) return false;
    PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() - price);
  }
  if (!TakeWorker(false)) return false;
  PlayerData::SetWorkerCount(PlayerData::WorkerCount() + 1);
  return true;
}

// Adds a worker without touching the currency, the cap or the saved count.
void LevelWorkerAntController::InitializeWorkerAnt() { TakeWorker(true); }

void LevelWorkerAntController::GetWorkerSpeeds() {
  _usedWorkerSpeeds.clear();
  _unUsedWorkerSpeeds.clear();
  Record(_usedWorkerAnts, _usedWorkerSpeeds);
  Record(_unusedWorkerAnts, _unUsedWorkerSpeeds);
}

// Speeds are recorded before they are zeroed; the other order would store zeros for
// ContinueWorkerSpeeds to restore.
void LevelWorkerAntController::ResetWorkerSpeeds() {
  GetWorkerSpeeds();
  for (const auto* list : {&_usedWorkerAnts, &_unusedWorkerAnts})
    for (const auto& w : *list)
      if (auto* worker = w.Get())
        if (auto* agent = worker->Agent()) agent->speed = 0;
}

void LevelWorkerAntController::ContinueWorkerSpeeds() {
  Restore(_usedWorkerAnts, _usedWorkerSpeeds);
  Restore(_unusedWorkerAnts, _unUsedWorkerSpeeds);
}

}  // namespace Game::Scripts::Controllers
