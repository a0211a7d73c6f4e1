/*
 * Drives coroutines as tasks: the starting call runs a routine's first step, and the two loop
 * phases run later steps once the yielded wait is due. A task keeps a stack of nested routines and
 * steps only the top one. Ending has two stages: Finish unlinks the task from the lookup maps and
 * destroys its coroutines, then Compact removes the Task at the end of a phase, so the phase loops
 * can go on by index.
 */
#include "platform/routines/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"

namespace platform {

struct Scheduler::Task {
  uint64_t id = 0;
  std::vector<std::shared_ptr<Routine>> stack;  // nested routines; the last one is stepped
  Wait wait;
  double waitStart = 0;
  int64_t yieldFrame = 0;
  uint64_t yieldStamp = 0;
  // Only a lookup key for byHost, never dereferenced: it still finds the entry after the host is
  // gone.
  const Component* hostKey = nullptr;
  Ref<Component> host;
  bool hosted = false;
  bool stopped = false;
  bool finished = false;
  // Depth of Step calls on this task. Finish refuses while it is above zero, because a coroutine
  // must not be destroyed while it executes; a routine that stops itself is finished by Step once
  // control returns.
  int running = 0;
};

struct Scheduler::State {
  // Owns the tasks in start order, which is also the resume order. The maps below hold plain
  // pointers to them, which Finish removes before Compact frees the task.
  std::vector<std::unique_ptr<Task>> tasks;
  std::unordered_map<uint64_t, Task*> byId;
  std::unordered_map<const Component*, std::vector<Task*>> byHost;
  uint64_t nextId = 1;
  uint64_t stamp = 0;  // advanced at the start of every phase
  bool needsCompact = false;
};

Scheduler::State& Scheduler::S() {
  static State s;
  return s;
}

bool RoutineHandle::Running() const { return Scheduler::IsRunning(*this); }
void RoutineHandle::Stop() const { Scheduler::Stop(*this); }

RoutineHandle Scheduler::Start(Routine routine, Component* host) {
  State& s = S();
  auto task = std::make_unique<Task>();
  Task& t = *task;
  t.id = s.nextId++;
  t.stack.push_back(std::make_shared<Routine>(std::move(routine)));
  if (host) {
    t.hosted = true;
    t.hostKey = host;
    t.host = Ref<Component>(host);
    s.byHost[host].push_back(&t);
  }
  // Registered before the first step, so code inside that step can already find the task and stop
  // it.
  s.byId[t.id] = &t;
  s.tasks.push_back(std::move(task));
  RoutineHandle handle(t.id);
  Step(t);
  return handle;
}

void Scheduler::Step(Task& t) {
  ++t.running;
  for (;;) {
    if (t.stopped || t.stack.empty()) break;
    std::shared_ptr<Routine> top = t.stack.back();
    bool yielded = false;
    try {
      yielded = top->MoveNext();
    } catch (const std::exception& e) {
      Log::Exception(e);
      t.stopped = true;
      break;
    } catch (...) {
      Log::Exception("unknown exception in a routine");
      t.stopped = true;
      break;
    }
    if (t.stopped) break;
    if (!yielded) {
      t.stack.pop_back();
      continue;  // a finished nested routine hands back to its parent at once
    }
    Wait& w = top->CurrentWait();
    if (w.kind == Wait::Kind::Nested) {
      if (w.nested && !w.nested->Done()) t.stack.push_back(std::move(w.nested));
      continue;  // the nested routine's first step runs now
    }
    if (w.kind == Wait::Kind::FixedStep) {
      // Fixes the length now: a later change of the fixed step does not alter a wait already
      // begun.
      w.kind = Wait::Kind::GameSeconds;
      w.seconds = Time::fixedDeltaTime();
    }
    t.wait = std::move(w);
    // Due subtracts this from the same clock. With frames of 0.02 s, a 0.05 s wait begun at 1.00
    // sees 0.02, 0.04, then 0.06 elapsed and resumes at 1.06.
    t.waitStart = t.wait.kind == Wait::Kind::RealSeconds ? Time::unscaledTime() : Time::time();
    t.yieldFrame = Time::frameCount();
    t.yieldStamp = S().stamp;
    --t.running;
    return;
  }
  --t.running;
  Finish(t);
}

void Scheduler::Finish(Task& t) {
  if (t.finished || t.running > 0) return;
  t.finished = true;
  State& s = S();
  s.byId.erase(t.id);
  if (t.hosted) {
    auto it = s.byHost.find(t.hostKey);
    if (it != s.byHost.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), &t), v.end());
      if (v.empty()) s.byHost.erase(it);
    }
  }
  // Destroying the coroutine frames may run destructors of their locals; keep them until now.
  auto frames = std::move(t.stack);
  t.stack.clear();
  t.wait = Wait{};
  frames.clear();
  s.needsCompact = true;
}

void Scheduler::Stop(RoutineHandle handle) {
  State& s = S();
  auto it = s.byId.find(handle.Id());
  if (it == s.byId.end()) return;
  Task& t = *it->second;
  t.stopped = true;
  if (t.running == 0) Finish(t);
}

bool Scheduler::IsRunning(RoutineHandle handle) {
  State& s = S();
  auto it = s.byId.find(handle.Id());
  return it != s.byId.end() && !it->second->stopped;
}

void Scheduler::StopAllOf(const Component* host) {
  State& s = S();
  auto it = s.byHost.find(host);
  if (it == s.byHost.end()) return;
  // A copy, because Finish removes entries from the host's list and erases the list when it is
  // empty.
  std::vector<Task*> tasks = it->second;
  for (Task* t : tasks) {
    t->stopped = true;
    if (t->running == 0) Finish(*t);
  }
}

size_t Scheduler::HostedCount(const Component* host) {
  State& s = S();
  auto it = s.byHost.find(host);
  return it == s.byHost.end() ? 0 : it->second.size();
}

bool Scheduler::Due(const Task& t) {
  if (t.yieldFrame >= Time::frameCount()) return false;
  switch (t.wait.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::GameSeconds:
    case Wait::Kind::FixedStep: return Elapsed(Time::time() - t.waitStart, t.wait.seconds);
    case Wait::Kind::RealSeconds: return Elapsed(Time::unscaledTime() - t.waitStart, t.wait.seconds);
    // A missing predicate or operation counts as fulfilled, so the wait cannot hang.
    case Wait::Kind::Predicate: return !t.wait.predicate || t.wait.predicate();
    case Wait::Kind::Async: return !t.wait.operation || t.wait.operation->done;
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Nested: return false;
  }
  return false;
}

void Scheduler::RunRoutinePhase() {
  State& s = S();
  ++s.stamp;
  // Routines started during the phase land past n; their first step has already run inside Start.
  size_t n = s.tasks.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *s.tasks[i];
    if (t.finished || t.stopped) continue;
    if (t.hosted && !t.host) {  // its host was destroyed
      t.stopped = true;
      Finish(t);
      continue;
    }
    if (t.wait.kind == Wait::Kind::EndOfFrame) continue;
    bool due = false;
    try {
      due = Due(t);
    } catch (const std::exception& e) {
      Log::Exception(e);
      t.stopped = true;
      Finish(t);
      continue;
    }
    if (due) Step(t);
  }
  Compact();
}

void Scheduler::RunEndOfFramePhase() {
  State& s = S();
  uint64_t stamp = ++s.stamp;
  size_t n = s.tasks.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *s.tasks[i];
    if (t.finished || t.stopped || t.wait.kind != Wait::Kind::EndOfFrame) continue;
    // A wait begun inside this phase carries its stamp and belongs to a later end of frame: at
    // stamp 8, a yield stamped 7 runs and one stamped 8 does not.
    if (t.yieldStamp >= stamp) continue;
    if (t.hosted && !t.host) {
      t.stopped = true;
      Finish(t);
      continue;
    }
    Step(t);
  }
  Compact();
}

void Scheduler::Compact() {
  State& s = S();
  if (!s.needsCompact) return;
  s.needsCompact = false;
  s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(), [](const std::unique_ptr<Task>& t) { return t->finished; }),
                s.tasks.end());
}

size_t Scheduler::Count() { return S().byId.size(); }

void Scheduler::Reset() {
  State& s = S();
  for (auto& t : s.tasks) t->stopped = true;
  // The maps are emptied before the coroutines are destroyed, so destructors that call Stop find
  // no task. nextId keeps counting, so an old handle does not match a routine started later.
  std::vector<std::unique_ptr<Task>> old = std::move(s.tasks);
  s.tasks.clear();
  s.byId.clear();
  s.byHost.clear();
  old.clear();
}

}  // namespace platform
