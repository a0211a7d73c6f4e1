#pragma once
// The component registry: each component type registers its name and its editor-set fields with
// their in-code defaults (the values a default-constructed component holds). Scene files set the
// fields by name, and Instantiate copies them, pointing references inside the copied tree at the
// copy.
//
//   class CellBehaviour : public platform::Component { public: int32_t X = 0; ... };
//   COLONY_COMPONENT(CellBehaviour, "Game.Scripts.Grid", [](auto& f) {
//     f.Field("X", &CellBehaviour::X);
//     f.Field("Neighbours", &CellBehaviour::Neighbours);
//   });
//
// Supported field types: bool, integers, float, double, std::string, enums (as integers),
// Vector2/3/4, Quaternion (Euler degrees [x,y,z] or [x,y,z,w]), Color ([r,g,b(,a)] or "#RRGGBB(AA)"),
// Ref<GameObject>, Ref<Transform>, Ref<any registered component>, std::vector of any of these, and
// plain structs that describe their own fields with `static void Fields(platform::FieldList<S>&)`.
// References in files: {"ref": "objectId"} for an object or transform, {"ref": "objectId",
// "type": "TypeName"} for a component (the first of that type on the object, or the only one
// when "type" is omitted and the field's type decides), {"asset": "Prefabs/Rock"} for a template
// loaded through Resources, null for none.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Maps originals to their copies during Instantiate.
struct RefRemap {
  std::unordered_map<const Trackable*, Trackable*> map;
  template <class T>
  T* Find(const T* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
  }
};

// What a field reader needs: where to report errors and how to resolve references later.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Defers a reference until every object of the file exists. `resolve` receives the object (and
  // the component type name, possibly empty) and returns an error text, empty on success.
  virtual void DeferRef(const std::string& objectId, const std::string& typeName,
                        std::function<std::string(GameObject*, const std::string&)> resolve) = 0;
  // A template loaded through Resources; null when missing (the error is then reported).
  virtual GameObject* LoadAsset(const std::string& path) = 0;
};

// Reads one JSON value into a field; returns an error text, empty on success.
template <class V, class Enable = void>
struct FieldTraits;

template <class Owner>
class FieldList;

namespace detail {
template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields(std::declval<FieldList<T>&>()))>> : std::true_type {};
}  // namespace detail

// The fields of one type. A list may take the fields of another list (a base class's, or a
// component's own list seen through the Component base); those are looked up when the list is
// first read, not when it is described, so a type registered before its base (static
// initialisation across source files runs in no fixed order) still gets every field.
template <class Owner>
class FieldList {
 public:
  struct Info {
    std::string name;
    std::function<std::string(Owner&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(const Owner&, Owner&)> copy;
    std::function<void(Owner&, const RefRemap&)> remap;
  };

  template <class V>
  FieldList& Field(std::string name, V Owner::*member) {
    Info info;
    info.name = std::move(name);
    info.read = [member](Owner& o, const nlohmann::json& j, FieldReadContext& ctx) {
      return FieldTraits<V>::Read(o.*member, j, ctx);
    };
    info.copy = [member](const Owner& src, Owner& dst) { dst.*member = src.*member; };
    info.remap = [member](Owner& o, const RefRemap& r) { FieldTraits<V>::Remap(o.*member, r); };
    Step step;
    step.own = std::move(info);
    steps_.push_back(std::move(step));
    resolved_ = false;
    return *this;
  }

  // Takes over the fields of a registered base class, at this place in the list.
  template <class Base>
  FieldList& Inherit();

  // Takes over the fields of `source` as they will be once it is described; Owner and Source
  // are a class and its base, either way round.
  template <class Source>
  FieldList& Take(const FieldList<Source>& source) {
    static_assert(std::is_base_of_v<Source, Owner> || std::is_base_of_v<Owner, Source>);
    const FieldList<Source>* src = &source;
    Step step;
    step.ready = [src] { return src->described() && src->complete(); };
    step.append = [src](std::vector<Info>& out) {
      for (const auto& b : src->fields()) {
        Info info;
        info.name = b.name;
        info.read = [read = b.read](Owner& o, const nlohmann::json& j, FieldReadContext& ctx) {
          return read(static_cast<Source&>(o), j, ctx);
        };
        info.copy = [copy = b.copy](const Owner& s, Owner& d) {
          copy(static_cast<const Source&>(s), static_cast<Source&>(d));
        };
        info.remap = [remap = b.remap](Owner& o, const RefRemap& r) { remap(static_cast<Source&>(o), r); };
        out.push_back(std::move(info));
      }
    };
    steps_.push_back(std::move(step));
    resolved_ = false;
    return *this;
  }

  const std::vector<Info>& fields() const {
    if (!resolved_) {
      fields_.clear();
      for (const Step& s : steps_)
        if (s.append)
          s.append(fields_);
        else
          fields_.push_back(s.own);
      // Kept once every list taken from has been described; until then it is built anew.
      resolved_ = complete();
    }
    return fields_;
  }
  const Info* Find(const std::string& name) const {
    for (auto& f : fields())
      if (f.name == name) return &f;
    return nullptr;
  }

  // Whether every list this one takes fields from has been described.
  bool complete() const {
    for (const Step& s : steps_)
      if (s.ready && !s.ready()) return false;
    return true;
  }
  bool described() const { return described_; }
  void MarkDescribed() { described_ = true; }

 private:
  struct Step {
    Info own;
    std::function<void(std::vector<Info>&)> append;  // set for fields taken from another list
    std::function<bool()> ready;
  };
  std::vector<Step> steps_;
  bool described_ = false;
  mutable std::vector<Info> fields_;
  mutable bool resolved_ = false;
};

struct ComponentTypeInfo {
  std::string name;      // the name scene files use ("CellBehaviour")
  std::string fullName;  // namespace and name ("Game.Scripts.Grid.CellBehaviour")
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  FieldList<Component> fields;  // fields seen through the Component base
};

class ComponentRegistry {
 public:
  template <class T>
  static bool Register(std::string name, std::string ns, std::function<void(FieldList<T>&)> describe);

  static const ComponentTypeInfo* Find(const std::string& name);
  static const ComponentTypeInfo* Of(const Component& component);
  static const ComponentTypeInfo* Of(std::type_index type);
  template <class T>
  static const ComponentTypeInfo* Of() {
    return Of(std::type_index(typeid(T)));
  }
  // The registered full name of T, or its plain C++ name when T is not registered.
  template <class T>
  static std::string FullName() {
    auto* info = Of<T>();
    return info ? info->fullName : std::string(typeid(T).name());
  }
  static std::vector<const ComponentTypeInfo*> All();

  // Copies the registered fields of `src` into `dst` (same type) and remaps references.
  static void CopyFields(const Component& src, Component& dst);
  static void RemapFields(Component& dst, const RefRemap& remap);

 private:
  static void Add(std::unique_ptr<ComponentTypeInfo> info);
  // Where FieldList<T> descriptions are kept so derived types can inherit them.
  template <class T>
  static FieldList<T>& DescriptionOf() {
    static FieldList<T> list;
    return list;
  }
  template <class O>
  friend class FieldList;
};

template <class Owner>
template <class Base>
FieldList<Owner>& FieldList<Owner>::Inherit() {
  static_assert(std::is_base_of_v<Base, Owner>);
  return Take(ComponentRegistry::DescriptionOf<Base>());
}

template <class T>
bool ComponentRegistry::Register(std::string name, std::string ns, std::function<void(FieldList<T>&)> describe) {
  static_assert(std::is_base_of_v<Component, T>);
  FieldList<T>& typed = DescriptionOf<T>();
  if (describe) describe(typed);
  typed.MarkDescribed();
  auto info = std::make_unique<ComponentTypeInfo>();
  info->fullName = ns.empty() ? name : ns + "." + name;
  info->name = std::move(name);
  info->type = std::type_index(typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->create = [] {
      auto c = std::unique_ptr<Component>(new T());
      c->phases_ = Component::PhasesOf<T>();
      return c;
    };
  }
  info->fields.Take(typed);
  info->fields.MarkDescribed();
  Add(std::move(info));
  return true;
}

#define COLONY_COMPONENT_CONCAT2(a, b) a##b
#define COLONY_COMPONENT_CONCAT(a, b) COLONY_COMPONENT_CONCAT2(a, b)
// Registers component type T under its class name, in namespace text NS ("" for none).
#define COLONY_COMPONENT(T, NS, ...)                                                                          \
  static const bool COLONY_COMPONENT_CONCAT(colony_registered_, __LINE__) =                                   \
      ::platform::ComponentRegistry::Register<T>(#T, NS, std::function<void(::platform::FieldList<T>&)>(__VA_ARGS__))
// Registers a component type with no editor fields.
#define COLONY_COMPONENT_NOFIELDS(T, NS)                                                                      \
  static const bool COLONY_COMPONENT_CONCAT(colony_registered_, __LINE__) =                                   \
      ::platform::ComponentRegistry::Register<T>(#T, NS, nullptr)

// ---- field traits ----

std::string JsonTypeError(const char* expected, const nlohmann::json& got);

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_same_v<V, bool>>> {
  static std::string Read(V& out, const nlohmann::json& j, FieldReadContext&) {
    if (!j.is_boolean()) return JsonTypeError("a boolean", j);
    out = j.get<bool>();
    return {};
  }
  static void Remap(V&, const RefRemap&) {}
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static std::string Read(V& out, const nlohmann::json& j, FieldReadContext&) {
    if (!j.is_number_integer()) return JsonTypeError("a whole number", j);
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<V>::max())) return "number out of range";
      out = static_cast<V>(v);
    } else {
      auto v = j.get<int64_t>();
      if (v < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
          (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<V>::max())))
        return "number out of range";
      out = static_cast<V>(v);
    }
    return {};
  }
  static void Remap(V&, const RefRemap&) {}
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static std::string Read(V& out, const nlohmann::json& j, FieldReadContext&) {
    if (!j.is_number()) return JsonTypeError("a number", j);
    out = static_cast<V>(j.get<double>());
    return {};
  }
  static void Remap(V&, const RefRemap&) {}
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
  static std::string Read(V& out, const nlohmann::json& j, FieldReadContext&) {
    if (!j.is_number_integer()) return JsonTypeError("a whole number (enum value)", j);
    out = static_cast<V>(j.get<int64_t>());
    return {};
  }
  static void Remap(V&, const RefRemap&) {}
};

template <>
struct FieldTraits<std::string> {
  static std::string Read(std::string& out, const nlohmann::json& j, FieldReadContext&) {
    if (!j.is_string()) return JsonTypeError("a text", j);
    out = j.get<std::string>();
    return {};
  }
  static void Remap(std::string&, const RefRemap&) {}
};

std::string ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, size_t& count);

template <>
struct FieldTraits<Vector2> {
  static std::string Read(Vector2& out, const nlohmann::json& j, FieldReadContext&);
  static void Remap(Vector2&, const RefRemap&) {}
};
template <>
struct FieldTraits<Vector3> {
  static std::string Read(Vector3& out, const nlohmann::json& j, FieldReadContext&);
  static void Remap(Vector3&, const RefRemap&) {}
};
template <>
struct FieldTraits<Vector4> {
  static std::string Read(Vector4& out, const nlohmann::json& j, FieldReadContext&);
  static void Remap(Vector4&, const RefRemap&) {}
};
template <>
struct FieldTraits<Quaternion> {
  static std::string Read(Quaternion& out, const nlohmann::json& j, FieldReadContext&);
  static void Remap(Quaternion&, const RefRemap&) {}
};
template <>
struct FieldTraits<Color> {
  static std::string Read(Color& out, const nlohmann::json& j, FieldReadContext&);
  static void Remap(Color&, const RefRemap&) {}
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string Read(std::vector<V>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_array()) return JsonTypeError("a list", j);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>) {
        bool b = false;
        std::string e = FieldTraits<bool>::Read(b, j[i], ctx);
        if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
        out[i] = b;
      } else {
        std::string e = FieldTraits<V>::Read(out[i], j[i], ctx);
        if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
      }
    }
    return {};
  }
  static void Remap(std::vector<V>& v, const RefRemap& r) {
    if constexpr (!std::is_same_v<V, bool>)
      for (auto& item : v) FieldTraits<V>::Remap(item, r);
  }
};

// References to objects, transforms and components.
namespace detail {
std::string ReadRefTarget(const nlohmann::json& j, FieldReadContext& ctx, std::string& objectId, std::string& type,
                          GameObject*& asset, bool& isNull);
template <class T>
T* ResolveRefTarget(GameObject* object, const std::string& type, std::string& error) {
  if (!object) {
    error = "dangling reference";
    return nullptr;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    return object;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &object->transform();
  } else {
    for (auto& c : object->components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (!t) continue;
      if (!type.empty()) {
        auto* info = ComponentRegistry::Of(*c);
        if (!info || info->name != type) continue;
      }
      return t;
    }
    error = "object \"" + object->name() + "\" has no component " + (type.empty() ? std::string("of the field's type") : type);
    return nullptr;
  }
}
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Read(Ref<T>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    std::string objectId, type;
    GameObject* asset = nullptr;
    bool isNull = false;
    std::string e = detail::ReadRefTarget(j, ctx, objectId, type, asset, isNull);
    if (!e.empty()) return e;
    if (isNull) {
      out.Reset();
      return {};
    }
    if (asset) {
      std::string err;
      T* t = detail::ResolveRefTarget<T>(asset, type, err);
      if (!t) return err;
      out = Ref<T>(t);
      return {};
    }
    Ref<T>* target = &out;
    ctx.DeferRef(objectId, type, [target](GameObject* o, const std::string& ty) {
      std::string err;
      T* t = detail::ResolveRefTarget<T>(o, ty, err);
      if (!t) return err;
      *target = Ref<T>(t);
      return std::string();
    });
    return {};
  }
  static void Remap(Ref<T>& ref, const RefRemap& r) {
    T* t = ref.Get();
    if (!t) return;
    if (T* copy = r.Find<T>(t)) ref = Ref<T>(copy);
  }
};

// Plain structs that describe their own fields.
template <class S>
struct FieldTraits<S, std::enable_if_t<detail::HasFields<S>::value>> {
  static const FieldList<S>& List() {
    static FieldList<S> list = [] {
      FieldList<S> l;
      S::Fields(l);
      return l;
    }();
    return list;
  }
  static std::string Read(S& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object()) return JsonTypeError("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto* f = List().Find(it.key());
      if (!f) return "unknown field \"" + it.key() + "\"";
      std::string e = f->read(out, it.value(), ctx);
      if (!e.empty()) return it.key() + ": " + e;
    }
    return {};
  }
  static void Remap(S& s, const RefRemap& r) {
    for (const auto& f : List().fields()) f.remap(s, r);
  }
};

}  // namespace platform
