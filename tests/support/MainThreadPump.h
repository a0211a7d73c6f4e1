#pragma once
// Drains the main-thread queue until a condition holds or real time runs out: for tests that wait
// on answers from threads (HTTP, background builds) without running the game loop.

#include <chrono>
#include <functional>

namespace testsupport {

// True when `done` held before `timeout` passed.
bool PumpMainThreadUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

}  // namespace testsupport
