#pragma once
// The base of the three screen managers (panels, popups, overlays). A manager has at most one
// open view; content types find their views through the "Default" definitions set in the
// scene. As the manager sees one screen: Opening(type), ActiveViewChanged(type), the view shown,
// later Opened(type); on closing Closing(type), the view hidden, then Closed(type).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ContentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace ZorbitNavigation {

using Definitions = std::map<std::string, platform::Ref<ContentBase>>;

class ContentManagerBase : public platform::Component {
 public:
  ContentManagerBase();

  // Variation name -> (content type -> view); only "Default" is read.
  std::map<std::string, Definitions> Variations;
  std::shared_ptr<ContentParams> ActiveParams;
  platform::Ref<ContentBase> ActiveView;

  platform::Event<std::string> Opening;
  platform::Event<std::string> Opened;
  platform::Event<std::string> Closing;
  platform::Event<std::string> Closed;
  platform::Event<std::string> ActiveViewChanged;

  // Before the first frame: fills the class map from the definitions.
  void Start() override;
  virtual ContentBase* Initialize(const std::shared_ptr<ContentParams>& params);
  virtual void Close();
  void UpdateContent(const std::string& contentType) { UpdateContent(std::make_shared<ContentParams>(contentType)); }
  virtual void UpdateContent(const std::shared_ptr<ContentParams>& params);
  virtual void ContentOpened();
  virtual void ContentClosed(bool isSuccess);

  // The "Default" definitions (empty, with a warning, when the scene gave none).
  const Definitions& GetDefinitions() const;
  // Closes the open view and runs `action` one fixed step (real time) after it reported closed;
  // with no view open, at once.
  void CloseAndDo(std::function<void()> action);
  bool CompareActiveContentType(const std::string& contentType) const;
  void AddDefinition(const std::string& contentType, ContentBase* view, const std::string& variation = "Default");
  template <class T>
  T* GetDefinition() const {
    auto it = classMap_.find(std::type_index(typeid(T)));
    return it == classMap_.end() ? nullptr : DefinedAs<T>(it->second);
  }
  // The view defined for a content type, as T (null when undefined or of another class).
  template <class T>
  T* DefinedAs(const std::string& contentType) const {
    auto d = GetDefinitions().find(contentType);
    return d == GetDefinitions().end() ? nullptr : dynamic_cast<T*>(d->second.Get());
  }
  // The content type of the open view ("" when none).
  std::string ActiveContentType() const;

 protected:
  ZorbitLog::ZorLog Log{"ContentManagerBase", ZorbitLog::DebugLevels::Info};
  void FillClassMap();

 private:
  std::map<std::type_index, std::string> classMap_;
  std::function<void()> pendingAfterClose_;
  platform::EventToken afterCloseToken_;
  struct ViewSubscription {
    platform::Ref<ContentBase> view;
    platform::EventToken token;
  };
  std::vector<ViewSubscription> openedSubs_, closedSubs_;
  void Unsubscribe(std::vector<ViewSubscription>& subs, bool opened, ContentBase* view, bool all);
};

// Scene-file fields of every manager.
template <class T>
void ContentManagerFields(platform::FieldList<T>& f) {
  f.template Field<std::map<std::string, Definitions>>("Variations", &T::Variations);
}

}  // namespace ZorbitNavigation

namespace platform {
// Maps with text keys read from JSON objects.
template <class V>
struct FieldTraits<std::map<std::string, V>> {
  static std::string Read(std::map<std::string, V>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object()) return JsonTypeError("an object", j);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string e = FieldTraits<V>::Read(out[it.key()], it.value(), ctx);
      if (!e.empty()) return it.key() + ": " + e;
    }
    return {};
  }
  static void Remap(std::map<std::string, V>& m, const RefRemap& r) {
    for (auto& [k, v] : m) FieldTraits<V>::Remap(v, r);
  }
};
}  // namespace platform
