#pragma once
// Background work. A SerialQueue runs its jobs one at a time on its own thread, in the order they
// were queued; each job's result is posted back to the main thread, so results also arrive in
// request order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/tasks/MainThread.h"

namespace platform {

class SerialQueue {
 public:
  SerialQueue();
  ~SerialQueue();  // finishes the running job, drops the queued ones, joins the thread
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  // Runs `job` on the queue's thread.
  void Run(std::function<void()> job);

  // Runs `work` on the queue's thread and then `done(result)` on the main thread.
  template <class R>
  void Run(std::function<R()> work, std::function<void(R)> done) {
    Run([work = std::move(work), done = std::move(done)]() mutable {
      auto result = std::make_shared<R>(work());
      MainThread::Post([done = std::move(done), result]() mutable { done(std::move(*result)); });
    });
  }

  // Blocks until every job queued so far has run (tests and shutdown).
  void WaitIdle();

  // The process-wide queue for the game's background builds.
  static SerialQueue& Shared();

 private:
  void Worker();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
