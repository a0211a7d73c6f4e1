#pragma once
// Weak handles to scene things. Every object and component is Trackable; a Ref<T> to it reads as
// empty once it has been destroyed. Refs compare and hash by identity, so they serve as map keys.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Trackable {
 public:
  Trackable() : life_(std::make_shared<detail::Life>()) {}
  Trackable(const Trackable&) : life_(std::make_shared<detail::Life>()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }

 protected:
  // Called when the thing is destroyed; every Ref to it reads empty from now on.
  void MarkDestroyed() { life_->alive = false; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<detail::Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit like a pointer
    if (target) {
      ptr_ = target;
      life_ = static_cast<const Trackable*>(target)->life_;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Empty() const { return Get() == nullptr; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Identity: the same thing, alive or not (a destroyed thing equals only Refs to itself).
  const void* Identity() const { return life_.get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.life_ == b.life_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator<(const Ref& a, const Ref& b) { return a.life_ < b.life_; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
  size_t operator()(const platform::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Identity()); }
};
