// Physics and navigation hot paths on the largest level: one frame with one fixed step of the
// field's static trigger cells, a moving kinematic queen and walking workers; the queen's rays
// against that field, and one ray among the still cells with and without the queen moving
// before it; and building the navigation mesh of the level's ground.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace {

using namespace platform;

constexpr int kColumns = 60, kRows = 62;  // the largest level's grid
constexpr float kCell = 0.5f;
constexpr int kAnt = 8, kCellLayer = 10;

Vector3 CellCentre(int x, int z) { return {x * kCell, 0, z * kCell}; }

NavMeshBuildInput LevelGround() {
  NavMeshBuildInput in;
  in.settings.agentRadius = 0.25f;
  in.settings.agentHeight = 0.5f;
  in.settings.agentMaxClimb = 0.2f;
  for (int x = 0; x < kColumns; ++x)
    for (int z = 0; z < kRows; ++z) in.groundBoxes.push_back({CellCentre(x, z) - Vector3(0, 0.1f, 0), {kCell, 0.2f, kCell}, {}, 0});
  return in;
}

void ResetWorld() {
  Scene::ResetAll();
  Time::Reset();
  Loop::Reset();
}

// The field: `cells` static trigger boxes laid edge to edge, the queen (kinematic body with a
// solid box and a blade trigger) and `workers` agents with small trigger spheres.
struct Field {
  Transform* queen = nullptr;
  std::vector<NavMeshAgent*> workers;
  std::vector<Vector3> targets;

  Field(int cells, int workers_) {
    ResetWorld();
    Scene::SetLayerName(kAnt, "Ant");
    Scene::SetLayerName(kCellLayer, "Cell");
    Physics::IgnoreLayerCollision(kCellLayer, kCellLayer);
    GameObject& level = Scene::CreateObject("Level");
    for (int i = 0; i < cells; ++i) {
      GameObject& cell = Scene::CreateObject("Cell", &level.transform());
      cell.SetLayer(kCellLayer);
      cell.transform().SetLocalPosition(CellCentre(i % kColumns, i / kColumns));
      auto* box = cell.AddComponent<BoxCollider>();
      box->size = {kCell, 0.2f, kCell};
      box->center = {0, -0.1f, 0};
      box->isTrigger = true;
    }
    GameObject& q = Scene::CreateObject("QueenAnt");
    q.SetLayer(kAnt);
    q.AddComponent<Rigidbody>()->isKinematic = true;
    q.AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.9f};
    GameObject& blade = Scene::CreateObject("Blade", &q.transform());
    blade.SetLayer(kAnt);
    auto* bladeBox = blade.AddComponent<BoxCollider>();
    bladeBox->size = {1.2f, 0.2f, 0.4f};
    bladeBox->center = {0, 0, 0.6f};
    bladeBox->isTrigger = true;
    queen = &q.transform();

    NavMesh::Build(LevelGround());
    Random rng(7);
    for (int i = 0; i < workers_; ++i) {
      GameObject& w = Scene::CreateObject("Worker");
      w.SetLayer(kAnt);
      w.transform().SetPosition(RandomPoint(rng));
      auto* agent = w.AddComponent<NavMeshAgent>();
      agent->radius = 0.25f;
      agent->speed = 1.5f;
      w.AddComponent<SphereCollider>()->radius = 0.2f;
      w.GetComponent<SphereCollider>()->isTrigger = true;
      workers.push_back(agent);
      targets.push_back(RandomPoint(rng));
    }
    Loop::RunFrame(0.02);  // registers everything and finds the first pairs
  }
  ~Field() { ResetWorld(); }

  static Vector3 RandomPoint(Random& rng) {
    return {rng.Range(1.0f, (kColumns - 2) * kCell), 0, rng.Range(1.0f, (kRows - 2) * kCell)};
  }
};

void BM_FixedStepCellsQueenAndWorkers(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Random rng(11);
  double angle = 0;
  size_t pairs = 0;
  for (auto _ : state) {
    // The queen circles the field by transform writes, as her movement does.
    angle += 0.02;
    field.queen->SetPositionAndRotation({15 + 10 * static_cast<float>(std::cos(angle)), 0.1f,
                                         15 + 10 * static_cast<float>(std::sin(angle))},
                                        Quaternion::Euler(0, static_cast<float>(angle * 57.2958), 0));
    // Each worker re-plans every frame as the game's workers do: nearest mesh point of its
    // target, a path there, and the path set on the agent.
    for (size_t i = 0; i < field.workers.size(); ++i) {
      NavMeshAgent* w = field.workers[i];
      if (Vector3::Distance(w->transform().position(), field.targets[i]) < 0.2f) field.targets[i] = Field::RandomPoint(rng);
      NavMeshHit hit;
      NavMeshPath path;
      if (NavMesh::SamplePosition(field.targets[i], hit, 1, NavMesh::AllAreas) && w->CalculatePath(hit.position, path))
        w->SetPath(path);
    }
    Loop::RunFrame(0.02);  // one fixed step: sync, overlaps, callbacks; then the workers move
    pairs += Physics::TriggerPairCount();
  }
  state.counters["trigger_pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = static_cast<double>(Physics::ColliderCount());
}
BENCHMARK(BM_FixedStepCellsQueenAndWorkers)->Args({2000, 40})->Args({2000, 0})->Args({0, 40})->Unit(benchmark::kMicrosecond);

// The queen's three rays of one physics step (wall, cell with triggers, ground without) against
// the field of cells.
void BM_QueenRays(benchmark::State& state) {
  Field field(2000, 0);
  int32_t cells = 1 << kCellLayer;
  for (auto _ : state) {
    Vector3 o = field.queen->position() + Vector3(0, 0.1f, 0);
    Vector3 f = field.queen->forward();
    benchmark::DoNotOptimize(Physics::Raycast(o, f, 0.36f, 1 << 0));
    benchmark::DoNotOptimize(Physics::Raycast(o, f, 1.0f, cells));
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(field.queen->position() + Vector3(0, 0.5f, 0), {0, -1, 0}, hit, 5,
                                              cells, QueryTriggerInteraction::Ignore));
  }
}
BENCHMARK(BM_QueenRays)->Unit(benchmark::kMicrosecond);

// One ray onto the field of 2,000 still trigger cells between fixed steps: nothing moved since
// the last sync, so the ray costs its own search only. Compare with the fixed step above.
void BM_RayAmongStillCells(benchmark::State& state) {
  Field field(2000, 0);
  const int32_t cells = 1 << kCellLayer;
  float x = 1;
  for (auto _ : state) {
    x = x > 25 ? 1 : x + 0.37f;
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast({x, 1, 10}, {0, -1, 0}, hit, 5, cells));
  }
}
BENCHMARK(BM_RayAmongStillCells);

// The same ray after the queen moved (as she does every frame): the ray re-syncs her colliders
// only, not the 2,000 cells.
void BM_RayAfterQueenMoved(benchmark::State& state) {
  Field field(2000, 0);
  const int32_t cells = 1 << kCellLayer;
  float x = 1;
  for (auto _ : state) {
    x = x > 25 ? 1 : x + 0.37f;
    field.queen->SetPosition({x, 0.1f, 10});
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast({x, 1, 10}, {0, -1, 0}, hit, 5, cells));
  }
}
BENCHMARK(BM_RayAfterQueenMoved);

// A level's arrival as the game loads it: instantiating a level template of the largest grid's
// cells (each with its trigger box), which registers every collider, and the first step, which
// evaluates them all for overlaps.
void BM_InstantiateLevelCells(benchmark::State& state) {
  ResetWorld();
  GameObject& level = Scene::CreateTemplate("Level");
  for (int i = 0; i < kColumns * kRows; ++i) {
    GameObject& cell = Scene::CreateTemplate("Cell", &level.transform());
    cell.SetLayer(kCellLayer);
    cell.transform().SetLocalPosition(CellCentre(i % kColumns, i / kColumns));
    auto* box = cell.AddComponent<BoxCollider>();
    box->size = {kCell, 0.5f, kCell};
    box->center = {0, 0.25f, 0};
    box->isTrigger = true;
  }
  for (auto _ : state) {
    GameObject* copy = Scene::Instantiate(level);
    Loop::RunFrame(0.02);
    state.PauseTiming();
    Scene::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  ResetWorld();
}
BENCHMARK(BM_InstantiateLevelCells)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildLargestLevel(benchmark::State& state) {
  NavMeshBuildInput in = LevelGround();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(in));
  state.counters["polygons"] = NavMesh::PolygonCount();
  state.counters["ground_boxes"] = static_cast<double>(in.groundBoxes.size());
  NavMesh::Clear();
}
BENCHMARK(BM_NavMeshBuildLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
