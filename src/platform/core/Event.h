#pragma once
// Multicast event: duplicates allowed, Subscribe returns a token, Unsubscribe(token) removes that
// one subscription (an unknown token is a no-op). Raise calls the subscribers as they were at the
// call, in subscription order: a handler removed during the raise is still called this once, one
// added is not. Main thread only; no locking.
//
// The subscriber list is copy-on-write, so a raise costs one reference-count increment however
// many handlers there are, and subscribing or unsubscribing costs one copy of the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(EventToken, EventToken) = default;
};

namespace detail {
uint64_t NextEventTokenId();
}

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Copying an object never copies who listens to it.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  EventToken Subscribe(Handler handler) {
    if (!state_) state_ = std::make_shared<State>();
    auto next = std::make_shared<List>();
    if (state_->list) {
      next->reserve(state_->list->size() + 1);
      *next = *state_->list;
    }
    EventToken token{detail::NextEventTokenId()};
    next->push_back(Entry{token.id, std::make_shared<Handler>(std::move(handler))});
    state_->list = std::move(next);
    return token;
  }

  void Unsubscribe(EventToken token) { Remove(state_.get(), token); }

  void Raise(Args... args) const {
    if (!state_) return;
    std::shared_ptr<const List> snapshot = state_->list;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) (*entry.handler)(args...);
  }

  void Clear() {
    if (state_) state_->list.reset();
  }
  size_t SubscriberCount() const { return state_ && state_->list ? state_->list->size() : 0; }
  bool Empty() const { return SubscriberCount() == 0; }

 private:
  friend class Subscriptions;
  struct Entry {
    uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  using List = std::vector<Entry>;
  struct State {
    std::shared_ptr<const List> list;
  };

  static void Remove(State* state, EventToken token) {
    if (!state || !state->list || token.id == 0) return;
    const List& list = *state->list;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].id != token.id) continue;
      auto next = std::make_shared<List>();
      next->reserve(list.size() - 1);
      for (size_t j = 0; j < list.size(); ++j)
        if (j != i) next->push_back(list[j]);
      state->list = next->empty() ? nullptr : std::move(next);
      return;
    }
  }

  std::shared_ptr<State> state_;
};

// Holds subscriptions and removes them all when cleared or destroyed; a component keeps one and
// clears it in OnDisable or OnDestroy.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Clear(); }

  // Safe also when the event's owner is destroyed first: removal is then a no-op.
  template <class... Args, class F>
  void Add(Event<Args...>& event, F&& handler) {
    EventToken token = event.Subscribe(std::forward<F>(handler));
    std::weak_ptr<typename Event<Args...>::State> state = event.state_;
    undo_.push_back([state, token] {
      if (auto s = state.lock()) Event<Args...>::Remove(s.get(), token);
    });
  }

  void Clear() {
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto& u : undo) u();
  }
  bool Empty() const { return undo_.empty(); }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace platform
