#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning platform::Routine
// that yields waits:
//
//   platform::Routine Blink() {
//     co_yield platform::WaitForSeconds(0.5f);        // game time
//     co_yield platform::WaitForSecondsRealtime(1);   // real time
//     co_yield platform::NextFrame();
//     co_yield platform::WaitForFixedStep();          // the fixed step's length, read when the wait begins
//     co_yield platform::WaitUntil([] { return ready; });
//     co_yield platform::WaitForEndOfFrame();
//     co_yield OtherRoutine();                        // runs it to its end, then goes on
//   }
//
// A routine carries the identity of the method that made it, given where it is defined by
// returning platform::NamedRoutine<"Class::Method"> instead of platform::Routine.
//
// A Routine object owns its coroutine; the scheduler drives it, and so can a wrapper routine that
// steps another one by hand (MoveNext / TakeWait).

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

class Routine;

// A completion flag for asynchronous operations that a routine can wait on.
struct AsyncOperation {
  bool done = false;
};

struct Wait {
  enum class Kind {
    NextFrame,     // resume in the next frame's routine phase
    GameSeconds,   // seconds of scaled game time
    RealSeconds,   // seconds of real time
    FixedStep,     // seconds of the fixed step's length (game time), read when the wait begins
    Predicate,     // first tested in the next frame's routine phase, then once per frame
    EndOfFrame,    // the end of the current frame
    Nested,        // another routine, run to its end
    Async,         // an asynchronous operation, tested once per frame
  };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<Routine> nested;
  std::shared_ptr<const AsyncOperation> operation;
};

inline Wait NextFrame() { return {}; }
inline Wait WaitForSeconds(double s) { return Wait{Wait::Kind::GameSeconds, s, {}, {}, {}}; }
inline Wait WaitForSecondsRealtime(double s) { return Wait{Wait::Kind::RealSeconds, s, {}, {}, {}}; }
inline Wait WaitForFixedStep() { return Wait{Wait::Kind::FixedStep, 0, {}, {}, {}}; }
inline Wait WaitUntil(std::function<bool()> p) { return Wait{Wait::Kind::Predicate, 0, std::move(p), {}, {}}; }
inline Wait WaitWhile(std::function<bool()> p) {
  return WaitUntil([p = std::move(p)] { return !p(); });
}
inline Wait WaitForEndOfFrame() { return Wait{Wait::Kind::EndOfFrame, 0, {}, {}, {}}; }
inline Wait WaitFor(std::shared_ptr<const AsyncOperation> op) {
  return Wait{Wait::Kind::Async, 0, {}, {}, std::move(op)};
}

namespace detail {

struct RoutinePromiseBase {
  Wait current;
  const char* identity = "";
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  std::suspend_always yield_value(Wait&& w) {
    current = std::move(w);
    return {};
  }
  std::suspend_always yield_value(const Wait& w) {
    current = w;
    return {};
  }
  std::suspend_always yield_value(std::nullptr_t) {
    current = Wait{};
    return {};
  }
  template <class R, class = std::enable_if_t<std::is_base_of_v<Routine, R>>>
  std::suspend_always yield_value(R&& nested);
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

template <size_t N>
struct FixedString {
  char value[N];
  constexpr FixedString(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) value[i] = s[i];
  }
};

}  // namespace detail

class Routine {
 public:
  struct promise_type : detail::RoutinePromiseBase {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this), this);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})), promise_(std::exchange(o.promise_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
      promise_ = std::exchange(o.promise_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // An empty routine (no coroutine) counts as already finished.
  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  std::string_view Identity() const { return promise_ ? promise_->identity : ""; }

  // Runs the next step. Returns true when the routine yielded a wait (read it with TakeWait),
  // false when it has ended. An exception escaping the step is rethrown here.
  bool MoveNext() {
    if (Done()) return false;
    handle_.resume();
    if (promise_->error) {
      auto e = std::exchange(promise_->error, nullptr);
      std::rethrow_exception(e);
    }
    return !handle_.done();
  }
  Wait TakeWait() { return promise_ ? std::move(promise_->current) : Wait{}; }
  // The wait the last step yielded, in place (for the scheduler and wrappers to move from).
  Wait& CurrentWait() { return promise_->current; }

 protected:
  Routine(std::coroutine_handle<> h, detail::RoutinePromiseBase* p) : handle_(h), promise_(p) {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
    promise_ = nullptr;
  }
  std::coroutine_handle<> handle_;
  detail::RoutinePromiseBase* promise_ = nullptr;
};

// A routine whose identity is the method that defines it ("PopupManager::Drain").
template <detail::FixedString Name>
class NamedRoutine : public Routine {
 public:
  static constexpr std::string_view MethodName{Name.value};
  struct promise_type : detail::RoutinePromiseBase {
    promise_type() { identity = Name.value; }
    NamedRoutine get_return_object() {
      return NamedRoutine(std::coroutine_handle<promise_type>::from_promise(*this), this);
    }
  };

 private:
  NamedRoutine(std::coroutine_handle<> h, detail::RoutinePromiseBase* p) : Routine(h, p) {}
};

// A routine type known, where it is written, to carry the identity of its method.
template <class R>
concept NamedRoutineType = std::is_base_of_v<Routine, R> && requires {
  { R::MethodName } -> std::convertible_to<std::string_view>;
};

template <class R, class>
std::suspend_always detail::RoutinePromiseBase::yield_value(R&& nested) {
  current = Wait{Wait::Kind::Nested, 0, {}, std::make_shared<Routine>(std::move(nested)), {}};
  return {};
}

}  // namespace platform
