/*
 * Runs a frame as a fixed sequence of scene calls, routine phases and hooks, so the order of calls
 * in RunFrame is the contract other modules rely on. Hooks are kept in one list and picked out by
 * phase. Application holds the pause, focus and quit state, which the frame reads and the scene is
 * told about.
 */
#include "platform/loop/Loop.h"

#include <algorithm>
#include <map>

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
  // A hook removed by another during this pass still runs this once; one added waits for the
  // phase's next run.
  for (auto& h : Hooks())
    if (h.phase == phase) run.push_back(h.hook);
  for (auto& h : run) {
    // Caught per hook, so one that throws a standard exception does not stop those after it.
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
    // The small tolerance lets a sum that rounding left just short of a step still run it. With
    // steps of 0.02, a frame of 0.05 runs two and carries 0.01 over.
    while (accumulator_ + 1e-7 >= fixedDt && steps < maxFixedSteps_) {
      accumulator_ -= fixedDt;
      ++steps;
      Time::SetInFixedStep(true);
      Time::AdvanceFixedTime();
      Scene::RunFixedUpdate();
      RunHooks(LoopPhase::FixedPhysics);
      Time::SetInFixedStep(false);
    }
    // At the cap the backlog is dropped, so slow frames do not pile up more work: with 8 steps of
    // 0.02, a 0.5 second frame simulates 0.16 and discards the rest.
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

void Loop::RequestQuit(int exitStatus, std::string message) {
  // Status 0 means nothing is kept yet, so a failure can still replace an ordinary quit, but not
  // an earlier failure.
  if (exitStatus_ == 0) {
    exitStatus_ = exitStatus;
    quitMessage_ = std::move(message);
  }
  quitRequested_ = true;
}

// Phase hooks stay registered, whereas Application::Reset drops the quit hooks.
void Loop::Reset() {
  accumulator_ = 0;
  quitRequested_ = false;
  exitStatus_ = 0;
  quitMessage_.clear();
  maxFixedSteps_ = 8;
}

void Application::SetPaused(bool paused) {
  // Stored before the broadcast, so components that ask isPaused see the new state. Setting the
  // same value again broadcasts again.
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
  // Set before the callbacks run, so a callback that calls Quit returns at once.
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
  targetFrameRate_ = -1;
  vSyncCount_ = 1;
  QuitHooks().clear();
}

}  // namespace platform
