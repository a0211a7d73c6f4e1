/*
 * Runs a level from its placement to its completion. Initialize listens for the grid, places the
 * level around the caller's callback and raises Started; the grid event then builds the navigation
 * mesh and starts the routine that adds workers one at a time. Worker requests are passed to the
 * pool, and without a pool they give 0 or false. Started, Completed and the grid event are static,
 * so they are not tied to one level instance.
 */
#include "game/flow/LevelBehaviour.h"

#include "ants/helper/BasketBehaviour.h"
#include "framework/timers/CoroutineController.h"
#include "game/state/PlayerData.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Light.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace Game::Scripts::Behaviours {

COLONY_COMPONENT(LevelBehaviour, "Game.Scripts.Behaviours", [](auto& f) {
  f.Field("Skybox", &LevelBehaviour::Skybox);
  f.Field("LevelParent", &LevelBehaviour::LevelParent);
  f.Field("StartPosition", &LevelBehaviour::StartPosition);
  f.Field("TargetPosition", &LevelBehaviour::TargetPosition);
  f.Field("FinishPosition", &LevelBehaviour::FinishPosition);
  f.Field("WorkerAntController", &LevelBehaviour::WorkerAntController);
  f.Field("GridController", &LevelBehaviour::GridController);
  f.Field("LevelId", &LevelBehaviour::LevelId);
  f.Field("EnemyWaypoints", &LevelBehaviour::EnemyWaypoints);
});

namespace {

using CpiTemplate::Game::Scripts::Controllers::GridController;
using Models::PlayerData;

const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] {
    LevelBehaviour::Started.Clear();
    LevelBehaviour::Completed.Clear();
  });
  return true;
}();

}  // namespace

void LevelBehaviour::Initialize(std::function<void()> onInitialized) {
  platform::Ref<LevelBehaviour> self(this);
  // Dropping the old token keeps a repeated Initialize down to one subscription. Subscribing comes
  // before the callback and Started, so a grid finished during either is not missed.
  GridController::OnGridInitialized.Unsubscribe(gridToken_);
  gridToken_ = GridController::OnGridInitialized.Subscribe([self] {
    if (auto* level = self.Get()) level->OnGridInitialized();
  });
  platform::Transform& parent = LevelParent ? *LevelParent.Get() : transform();
  parent.SetPosition(StartPosition);
  if (onInitialized) onInitialized();
  // The callback may have destroyed this level, and both `parent` and the members would then be
  // gone. The same holds for the Started listeners, hence the second check before the skybox.
  if (!self) return;
  parent.SetPosition(TargetPosition);
  if (auto* basket = platform::Scene::FindObjectOfType<BasketBehaviour>()) basket->HideBox();
  Started.Raise();
  if (self && Skybox) platform::RenderSettings::SetSkybox(*Skybox);
}

// The grass is released at once, not after the delay. The delayed action captures only values, so
// Completed is raised even if the level is destroyed meanwhile.
void LevelBehaviour::Complete(bool isSuccess, int32_t targetLevelId, float delaySeconds) {
  if (auto* grid = GridController.Get())
    if (auto* grass = grid->InstancedGrass()) grass->Release();
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(
      delaySeconds, [isSuccess, targetLevelId] { Completed.Raise(isSuccess, targetLevelId); });
}

int32_t LevelBehaviour::GetWorkerCount() const {
  auto* pool = WorkerAntController.Get();
  return pool ? pool->GetWorkerCount() : 0;
}

bool LevelBehaviour::CreateWorkerAnt(bool isRewarded) {
  auto* pool = WorkerAntController.Get();
  return pool && pool->CreateWorkerAnt(isRewarded);
}

// The pool is asked with the current count, so with 3 workers this is its price for a count of 3.
// A result of 0 can also mean that there is no pool.
int32_t LevelBehaviour::GetWorkerPrice() const {
  auto* pool = WorkerAntController.Get();
  return pool ? pool->GetWorkerRequiredPrice(pool->GetWorkerCount()) : 0;
}

void LevelBehaviour::StopWorkersOnEnteringBattle() {
  if (auto* pool = WorkerAntController.Get()) pool->ResetWorkerSpeeds();
  WorkersMustStop = true;
}

void LevelBehaviour::StartWorkersAfterBattle() {
  if (auto* pool = WorkerAntController.Get()) pool->ContinueWorkerSpeeds();
  WorkersMustStop = false;
}

void LevelBehaviour::Dispose(std::function<void()> action) {
  platform::Transform& parent = LevelParent ? *LevelParent.Get() : transform();
  platform::TweenMove(parent, FinishPosition, 1.0f).SetTarget(*this).OnComplete(std::move(action));
}

// Works once per Initialize: a later raise of the shared event would otherwise rebuild the mesh
// and spawn the stored workers again.
void LevelBehaviour::OnGridInitialized() {
  GridController::OnGridInitialized.Unsubscribe(gridToken_);
  gridToken_ = {};
  // The workers' mesh, built where the level now stands (the asset is loaded away from it).
  if (auto* surface = gameObject().GetComponent<platform::NavMeshSurface>()) surface->BuildNavMesh();
  StartCoroutine(SpawnWorkers());
}

// A stored count of 0 is raised to 1, so a level starts with at least one worker requested. A
// count of 3 asks the pool at about 0.1, 0.2 and 0.3 s. The count and the pool are read anew on
// each pass, so a count changed during the spawning moves the end of the loop.
platform::NamedRoutine<"LevelBehaviour::SpawnWorkers"> LevelBehaviour::SpawnWorkers() {
  co_yield platform::WaitForSeconds(0.1);
  if (PlayerData::WorkerCount() == 0) PlayerData::SetWorkerCount(1);
  for (int32_t i = 0; i < PlayerData::WorkerCount(); ++i) {
    if (auto* pool = WorkerAntController.Get()) pool->InitializeWorkerAnt();
    co_yield platform::WaitForSeconds(0.1);
  }
}

// Needed when the level goes before its grid is ready, as the static event would keep the
// subscription.
void LevelBehaviour::OnDestroy() { GridController::OnGridInitialized.Unsubscribe(gridToken_); }

}  // namespace Game::Scripts::Behaviours
