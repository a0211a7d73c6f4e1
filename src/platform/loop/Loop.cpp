#include "platform/loop/Loop.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/MainThread.h"

namespace platform {
namespace {

struct HookEntry {
  int id;
  LoopPhase phase;
  Loop::Hook hook;
};

std::vector<HookEntry>& Hooks() {
  static auto* hooks = new std::vector<HookEntry>();
  return *hooks;
}

int& NextHookId() {
  static int id = 0;
  return id;
}

void RunHooks(LoopPhase phase) {
  // A snapshot, so hooks may add or remove hooks.
  std::vector<Loop::Hook> run;
  for (auto& h : Hooks())
    if (h.phase == phase) run.push_back(h.hook);
  for (auto& h : run) {
    try {
      h();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

std::vector<std::function<void()>>& QuitHooks() {
  static auto* hooks = new std::vector<std::function<void()>>();
  return *hooks;
}

}  // namespace

int Loop::AddHook(LoopPhase phase, Hook hook) {
  int id = ++NextHookId();
  Hooks().push_back({id, phase, std::move(hook)});
  return id;
}

void Loop::RemoveHook(int id) {
  auto& hooks = Hooks();
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const HookEntry& h) { return h.id == id; }), hooks.end());
}

void Loop::RunFrame(double realDt) {
  // A paused application (minimised) runs no game time: a frame that starts paused advances
  // real time only, as at time scale 0. Focus loss freezes nothing.
  const bool frozen = Application::isPaused();
  Time::BeginFrame(realDt, frozen);
  RunHooks(LoopPhase::Input);
  MainThread::Drain();
  Scene::RunPendingStarts();

  float fixedDt = Time::fixedDeltaTime();
  if (!frozen && Time::timeScale() > 0) {
    accumulator_ += Time::deltaTime();
    int steps = 0;
    while (accumulator_ + 1e-7 >= fixedDt && steps < maxFixedSteps_) {
      accumulator_ -= fixedDt;
      ++steps;
      Time::SetInFixedStep(true);
      Time::AdvanceFixedTime();
      Scene::RunFixedUpdate();
      RunHooks(LoopPhase::FixedPhysics);
      Time::SetInFixedStep(false);
    }
    if (steps == maxFixedSteps_ && accumulator_ >= fixedDt) accumulator_ = 0;
  }

  Scene::RunPendingStarts();
  Scene::RunUpdate();
  RunHooks(LoopPhase::Tweens);
  Scheduler::RunRoutinePhase();
  Scene::RunLateUpdate();
  RunHooks(LoopPhase::CameraDirector);
  RunHooks(LoopPhase::Render);
  Scheduler::RunEndOfFramePhase();
  Scene::ProcessDestroyQueue();
  RunHooks(LoopPhase::EndOfFrame);
}

void Loop::Reset() {
  accumulator_ = 0;
  quitRequested_ = false;
  maxFixedSteps_ = 8;
}

void Application::SetPaused(bool paused) {
  paused_ = paused;
  Scene::BroadcastPause(paused);
}

void Application::SetFocused(bool focused) {
  focused_ = focused;
  Scene::BroadcastFocus(focused);
}

void Application::AddQuitHook(std::function<void()> hook) { QuitHooks().push_back(std::move(hook)); }

void Application::Quit() {
  if (quit_) return;
  quit_ = true;
  Scene::BroadcastQuit();
  for (auto& h : QuitHooks()) {
    try {
      h();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void Application::Reset() {
  paused_ = false;
  focused_ = true;
  playing_ = true;
  quit_ = false;
  QuitHooks().clear();
}

int64_t HeadlessRunner::RunFrames(int64_t n) {
  int64_t ran = 0;
  for (; ran < n && !Loop::QuitRequested(); ++ran) Loop::RunFrame(step_);
  return ran;
}

int64_t HeadlessRunner::RunFor(double seconds) {
  double end = Time::time() + seconds;
  int64_t ran = 0;
  int64_t guard = 0;
  while (Time::time() + 1e-9 < end && !Loop::QuitRequested()) {
    Loop::RunFrame(step_);
    ++ran;
    // With time scale 0 game time stands still; give up after a long real-time wait.
    if (Time::timeScale() == 0 && ++guard > 1000000) break;
  }
  return ran;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (Loop::QuitRequested()) return false;
    Loop::RunFrame(step_);
  }
  return done();
}

int64_t RealtimeRunner::Run(int64_t maxFrames, double maxGameSeconds, std::function<void()> beforeFrame) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int64_t frames = 0;
  double startGame = Time::time();
  const auto frameBudget = std::chrono::duration<double>(targetFps_ > 0 ? 1.0 / targetFps_ : 0.0);
  while (!Loop::QuitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (maxGameSeconds >= 0 && Time::time() - startGame >= maxGameSeconds) break;
    if (beforeFrame) beforeFrame();
    if (Loop::QuitRequested()) break;
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (dt <= 0) dt = 1e-6;
    Loop::RunFrame(dt);
    ++frames;
    auto spent = clock::now() - now;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  return frames;
}

}  // namespace platform
