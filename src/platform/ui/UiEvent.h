#pragma once
// The listeners of a UI control's event: listeners bound in the scene file (a component, a
// registered method name and a constant int argument) run first, then the ones added at run
// time (removed again by their token).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace platform::ui {

// Methods that scene files can bind to controls, by "TypeName.Method".
class UiMethods {
 public:
  using Method = std::function<void(Component&, int32_t)>;
  template <class T>
  static bool Register(const std::string& name, std::function<void(T&, int32_t)> fn) {
    Table()[name] = [fn = std::move(fn)](Component& c, int32_t arg) {
      if (auto* t = dynamic_cast<T*>(&c)) fn(*t, arg);
    };
    return true;
  }
  static const Method* Find(const std::string& name);

 private:
  static std::map<std::string, Method>& Table();
};

struct PersistentCall {
  Ref<Component> target;
  std::string method;  // "TypeName.Method"
  int32_t intArgument = 0;
  static void Fields(FieldList<PersistentCall>& f) {
    f.Field("target", &PersistentCall::target);
    f.Field("method", &PersistentCall::method);
    f.Field("intArgument", &PersistentCall::intArgument);
  }
};

template <class... Args>
class UiEvent {
 public:
  std::vector<PersistentCall> persistentCalls;

  EventToken AddListener(std::function<void(Args...)> fn) { return listeners_.Subscribe(std::move(fn)); }
  void RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t ListenerCount() const { return listeners_.SubscriberCount(); }

  void Invoke(Args... args) {
    for (const PersistentCall& call : std::vector<PersistentCall>(persistentCalls)) {
      Component* target = call.target.Get();
      const UiMethods::Method* m = UiMethods::Find(call.method);
      if (!target || !m) {
        if (!m) Log::Warning("UI event: no method \"" + call.method + "\" is registered; the call is skipped.");
        continue;
      }
      (*m)(*target, call.intArgument);
    }
    listeners_.Raise(args...);
  }

 private:
  Event<Args...> listeners_;
};

}  // namespace platform::ui

namespace platform {
// Scene files write a control's event as its list of persistent calls.
template <class... Args>
struct FieldTraits<ui::UiEvent<Args...>> {
  static std::string Read(ui::UiEvent<Args...>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    return FieldTraits<std::vector<ui::PersistentCall>>::Read(out.persistentCalls, j, ctx);
  }
  static void Remap(ui::UiEvent<Args...>& e, const RefRemap& r) {
    FieldTraits<std::vector<ui::PersistentCall>>::Remap(e.persistentCalls, r);
  }
};
}  // namespace platform
