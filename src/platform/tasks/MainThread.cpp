/*
 * Holds closures in one process-wide queue under a mutex; posting appends to it, and draining
 * takes the whole list and runs it in order on the calling thread.
 */
#include "platform/tasks/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(work));
}

size_t MainThread::Drain() {
  std::deque<std::function<void()>> batch;
  {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Taking the items out before running them leaves the mutex free, so work can call Post
    // without deadlocking.
    batch.swap(q.items);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  return batch.size();
}

size_t MainThread::Pending() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThread::Clear() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.clear();
}

}  // namespace platform
