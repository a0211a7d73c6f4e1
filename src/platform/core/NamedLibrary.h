#pragma once
// Shared things by name (meshes, materials, sound clips) for scene files and the game's start-up
// registrations. The built-in entries are made on first use.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

template <class T>
class NamedLibrary {
 public:
  using Ptr = std::shared_ptr<T>;

  // `kind` names what the library holds in its warnings ("mesh"); `builtIns` fills it on first use.
  NamedLibrary(const char* kind, std::function<void(NamedLibrary&)> builtIns)
      : kind_(kind), builtIns_(std::move(builtIns)) {}

  void Register(const std::string& name, Ptr item) { Items()[name] = std::move(item); }
  // Null (and a warning) for an unknown name.
  Ptr Get(const std::string& name) {
    auto& items = Items();
    auto it = items.find(name);
    if (it != items.end()) return it->second;
    Log::Warning(std::string("No ") + kind_ + " named \"" + name + "\".");
    return nullptr;
  }
  bool Has(const std::string& name) { return Items().count(name) > 0; }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [name, item] : Items()) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Ptr>& Items() {
    if (builtIns_) {
      auto fill = std::move(builtIns_);
      builtIns_ = nullptr;
      fill(*this);
    }
    return items_;
  }

  const char* kind_;
  std::function<void(NamedLibrary&)> builtIns_;
  std::map<std::string, Ptr> items_;
};

}  // namespace platform
