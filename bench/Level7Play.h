#pragma once
// The whole game on the largest level (level 7, 1,990 cells) as the program runs it: the main
// and world scenes, 40 bought working ants, the queen held cutting up the field and, every half
// minute of game time, walked through the market, where the helper sells her load. Shared by
// the headless and the window benchmarks; loop phases are timed by hooks around their own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Level7World.h"
#include "ants/input/InputController.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "ants/workers/LevelWorkerAntController.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/input/InputScript.h"
#include "platform/loop/Loop.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/TaskRunner.h"
#include "world/grid/GridController.h"

namespace bench_support {

using CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using Game::Scripts::Behaviours::LevelBehaviour;
using Game::Scripts::Controllers::InGameController;
using Game::Scripts::Models::PlayerData;

using Clock = std::chrono::steady_clock;

constexpr int kWorkers = 40;  // bought on top of the level's own
constexpr int kCycleFrames = 1500;    // 30 s of game time: cutting, then the walk through the market
constexpr int kToMarketFrame = 1350;  // the last 3 s of a cycle

// Wall time spent inside one loop phase, bracketed by hooks added before and after the phase's
// own: the opening hook goes in before anything else registers, the closing one once the world is up.
struct PhaseClock {
  platform::LoopPhase phase;
  Clock::time_point opened;
  double micros = 0;
  bool closed = false;

  explicit PhaseClock(platform::LoopPhase p) : phase(p) {
    platform::Loop::AddHook(p, [this] { opened = Clock::now(); });
  }
  void Close() {
    if (closed) return;
    closed = true;
    platform::Loop::AddHook(phase, [this] {
      micros += std::chrono::duration<double, std::micro>(Clock::now() - opened).count();
    });
  }
};

inline PhaseClock& Physics() {
  static PhaseClock clock(platform::LoopPhase::FixedPhysics);
  return clock;
}
inline PhaseClock& Navigation() {
  static PhaseClock clock(platform::LoopPhase::Tweens);
  return clock;
}
// Draw submission (in the window; headless, the phase finds no backend).
inline PhaseClock& Render() {
  static PhaseClock clock(platform::LoopPhase::Render);
  return clock;
}

struct World {
  std::string error;  // why the level did not come up
  LevelBehaviour* level = nullptr;
  QueenAntMovementBehaviour* queen = nullptr;
  int64_t frame = 0;
  int lane = 0;
};

// The queen's place at the start of a cycle (one of five lanes at the near edge of the field)
// and just short of the market's entrance, walking up through it.
inline void Cycle(World& w) {
  const int64_t at = w.frame++ % kCycleFrames;
  if (at == 0) {
    w.queen->transform().SetPosition({-6.0f + 3.0f * static_cast<float>(w.lane++ % 5), 0, 0.5f});
  } else if (at == kToMarketFrame) {
    w.queen->transform().SetPosition({4.0f, 0, -12.5f});
  }
  Runner().RunFrames(1);
}

// Level 7 up from the main scene with every cell switched on, 40 workers out on the field and
// the finger held up the screen; false, with the reason, when the level did not come up.
inline bool BringUp(World& w, std::string& error) {
  Physics();
  Navigation();
  Render();
  platform::RenderSystem::EnsureInstalled();
  platform::SerialQueue::Shared().WaitIdle();
  bench_support::PrepareLevel7World();
  platform::LoadHooks::RunBeforeFirstScene();
  for (const char* scene : {"/scenes/main.json", "/scenes/world.json"}) {
    auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + scene);
    if (!result.ok) {
      error = result.error;
      return false;
    }
  }
  platform::LoadHooks::RunAfterFirstScene();
  Runner().RunFrames(100);
  // From the level the game opened on to level 7, as a map card travels.
  auto* game = InGameController::Instance();
  if (game && game->CurrentLevel.Get()) {
    auto token = InGameController::GameStarted.Subscribe([](bool) {
      CpiTemplate::Game::Scripts::Controllers::MapController::ResetCurrentLevelData();
      PlayerData::SetPlayerLevel(7);
      PlayerData::SetCurrentMapId(7);
    });
    game->CurrentLevel->Complete(true, 7, 0);
    Runner().RunFrames(100);
    InGameController::GameStarted.Unsubscribe(token);
  }
  w.level = game ? game->CurrentLevel.Get() : nullptr;
  w.queen = platform::Scene::FindObjectOfType<QueenAntMovementBehaviour>();
  if (!w.level || w.level->LevelId != 7 || !w.queen) {
    error = "level 7 did not come up with the queen (level " + std::to_string(w.level ? w.level->LevelId : -1) + ")";
    return false;
  }
  for (const auto& ref : w.level->GridController->Cells())
    if (auto* cell = ref.Get()) cell->Initialize(true, false, cell->MaxHealth());
  for (int i = 0; i < kWorkers; ++i) w.level->WorkerAntController->InitializeWorkerAnt();
  platform::InputScript finger;
  finger.Press({360, 640}).MoveOver({360, 900}, 0.2);
  finger.Play();
  for (int i = 0; i < 400; ++i) Cycle(w);  // the workers out of the base and onto the field
  Physics().Close();
  Navigation().Close();
  Render().Close();
  return true;
}

inline World& Level7() {
  static World world;
  static const bool up = BringUp(world, world.error);
  if (!up) world.level = nullptr;
  return world;
}

// Frames of play as the benchmark's iterations (each followed by `afterFrame`), reported per
// frame: the whole, physics, navigation, draw submission and the rest, the game logic, and the
// whole and the logic per working ant; with the cells cut and coins earned meanwhile.
template <typename AfterFrame>
void MeasureFrames(benchmark::State& state, World& w, AfterFrame afterFrame) {
  const int64_t coinsBefore = PlayerData::CurrencyAmount();
  const int32_t cutBefore = w.level->GridController->HarvestedCellCount();
  const double physicsBefore = Physics().micros, navigationBefore = Navigation().micros, renderBefore = Render().micros;
  int64_t frames = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    Cycle(w);
    afterFrame();
    ++frames;
  }
  const double n = static_cast<double>(frames ? frames : 1);
  const double total = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
  const double physics = (Physics().micros - physicsBefore) / n;
  const double navigation = (Navigation().micros - navigationBefore) / n;
  const double render = (Render().micros - renderBefore) / n;
  const double logic = total - physics - navigation - render;
  const double ants = w.level->WorkerAntController->GetWorkerCount();
  state.counters["frame_us"] = total;
  state.counters["physics_us"] = physics;
  state.counters["navigation_us"] = navigation;
  state.counters["draw_submit_us"] = render;
  state.counters["logic_us"] = logic;
  state.counters["logic_us/ant"] = logic / ants;
  state.counters["frame_us/ant"] = total / ants;
  state.counters["workers"] = ants;
  state.counters["cells_cut"] = w.level->GridController->HarvestedCellCount() - cutBefore;
  state.counters["coins_earned"] = static_cast<double>(PlayerData::CurrencyAmount() - coinsBefore);
}

}  // namespace bench_support
