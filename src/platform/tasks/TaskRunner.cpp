/*
 * Feeds jobs from callers to one worker thread through a deque; mutex_ guards the deque and both
 * flags, wake_ tells the worker about work or stopping, and idle_ tells WaitIdle that nothing is
 * left.
 */
#include "platform/tasks/TaskRunner.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

// thread_ is the last member declared, so the mutex, conditions and flags exist before Worker
// starts.
SerialQueue::SerialQueue() : thread_([this] { Worker(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SerialQueue::Run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SerialQueue::WaitIdle() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job already popped but still running, when jobs_ can be empty.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

SerialQueue& SerialQueue::Shared() {
  static SerialQueue queue;
  return queue;
}

void SerialQueue::Worker() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) {
        busy_ = false;
        idle_.notify_all();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    try {
      job();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }
}

}  // namespace platform
