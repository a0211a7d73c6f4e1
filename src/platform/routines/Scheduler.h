#pragma once
// The routine scheduler. Starting a routine runs its first step inside the starting call; each
// later step runs when the wait it yielded has ended, in the loop's routine phase (or its
// end-of-frame phase). Routines due in one phase resume in start order; a routine is never
// resumed twice in one frame. A routine hosted by a component stops when the component's object
// is destroyed or deactivated; an exception escaping a routine is logged and ends that routine.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace platform {

class Component;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  bool Running() const;
  void Stop() const;
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  uint64_t id_ = 0;
};

class Scheduler {
 public:
  // Whether `elapsed` seconds complete a timed wait of `length` seconds. Lengths often come as
  // floats (0.2f is 0.2000000030 s): a slack well above float rounding and far below any frame
  // lets a wait end in the frame that reaches its nominal length. Code that times itself against
  // these waits compares with the same rule, so it never finds a finished wait a hair short.
  static bool Elapsed(double elapsed, double length) {
    return elapsed >= length - (1e-9 + (length < 0 ? -length : length) * 1e-6);
  }

  // Starts `routine`, hosted by `host` when given. Returns a handle that reads as not running
  // once the routine ended (also when it ended inside this call).
  static RoutineHandle Start(Routine routine, Component* host = nullptr);
  static void Stop(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);
  // Stops every routine hosted by `host`.
  static void StopAllOf(const Component* host);
  static size_t HostedCount(const Component* host);

  // Loop phases.
  static void RunRoutinePhase();
  static void RunEndOfFramePhase();

  static size_t Count();
  static void Reset();

 private:
  struct Task;
  static void Step(Task& task);
  static void Finish(Task& task);
  static void Compact();
  static bool Due(const Task& task);

  struct State;
  static State& S();
};

}  // namespace platform
