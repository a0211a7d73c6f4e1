/*
 * Static entry points that check their arguments and forward to the one PhysicsWorld. Calls that
 * read or change world state go through PhysicsWorld::Get(), which builds the world on first use,
 * while the counts, SyncTransforms and GetIgnoreCollision first ask Exists() so that they don't
 * create one just to report nothing. LoadSettingsText parses a whole JSON text into local lists
 * and then applies them through the same setters game code uses. Layer names live in Scene, not in
 * the world.
 */
#include "platform/physics/Physics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
// The hit holds a Ref, so the collider may be gone by the time this is asked; the result is then
// null, as it is for a hit that was never filled in.
Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  for (std::string_view name : names) {
    int layer = Scene::LayerFromName(name);
    // The shift is done on an unsigned 1 so that layer 31 can reach the top bit. Layers 8 and 9
    // give 256 | 512 = 768.
    if (layer >= 0) mask |= static_cast<int32_t>(1u << layer);
  }
  return mask;
}

int32_t LayerMask::NameToLayer(std::string_view name) { return Scene::LayerFromName(name); }

std::string LayerMask::LayerToName(int32_t layer) { return Scene::LayerToName(layer); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // Passing no list and a single hit makes the world keep just the nearest candidate. `hit` is
  // written only when the result is true.
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  // The other way round from Raycast: a list and no single hit, so every candidate is kept and
  // sorted. Without a hit the list stays empty.
  PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hits, nullptr);
  return hits;
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
  // The range is checked here because SetIgnoreLayers puts its numbers through Clamp and reports
  // nothing.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("IgnoreLayerCollision: layer numbers must be 0..31, got " + std::to_string(layer1) + " and " +
               std::to_string(layer2));
    return;
  }
  PhysicsWorld::Get().SetIgnoreLayers(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
  // Out-of-range layers count as not ignored, and unlike the setter this logs nothing.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // A null collider, or one paired with itself, is silently skipped, since the world's function
  // takes references.
  if (!a || !b || a == b) return;
  PhysicsWorld::Get().SetIgnorePair(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  // Ignored pairs are stored in the world, so without a world no pair can be ignored.
  if (!a || !b || !PhysicsWorld::Exists()) return false;
  return PhysicsWorld::Get().IsPairIgnored(*a, *b);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::SyncTransforms() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().SyncAll();
}

size_t Physics::ColliderCount() { return PhysicsWorld::Exists() ? PhysicsWorld::Get().colliderCount() : 0; }
size_t Physics::TriggerPairCount() { return PhysicsWorld::Exists() ? PhysicsWorld::Get().triggerPairCount() : 0; }

// The matrix, ignored pairs, gravity and trigger setting go with the world; the next Get() starts
// from the defaults.
void Physics::Reset() { PhysicsWorld::Destroy(); }

// Works in three stages: read and check each key, turn layer names into numbers, then apply. Every
// failure returns before the third stage.
bool Physics::LoadSettingsText(const std::string& text, const std::string& nameForErrors) {
  auto fail = [&](const std::string& what) {
    Log::Error("Physics settings " + nameForErrors + ": " + what + "; settings left unchanged");
    return false;
  };
  // With exceptions turned off, a syntax error comes back as a discarded value instead of being
  // thrown.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");

  // Read everything first, so a bad entry changes nothing.
  std::vector<std::pair<int, std::string>> names;
  std::vector<std::pair<std::string, std::string>> ignored;
  // The two flags tell an absent key from a given value, so a text without "gravity" keeps the
  // current one.
  bool hasGravity = false, hasTriggers = false, hitTriggers = true;
  Vector3 g;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "layers") {
      if (!v.is_object()) return fail("\"layers\" must map layer numbers to names");
      for (auto l = v.begin(); l != v.end(); ++l) {
        int number = -1;
        const std::string& k = l.key();
        // At most two digits reach stoi, so it can neither throw nor overflow. "31" gives 31;
        // "100" and "-1" leave number at -1, and "32" fails the range check below.
        if (!k.empty() && k.size() <= 2 && k.find_first_not_of("0123456789") == std::string::npos) number = std::stoi(k);
        if (number < 0 || number > 31) return fail("layer \"" + k + "\" is not a number 0..31");
        if (!l.value().is_string() || l.value().get<std::string>().empty())
          return fail("layer " + k + " needs a non-empty name");
        names.emplace_back(number, l.value().get<std::string>());
      }
    } else if (key == "ignoreLayerCollisions") {
      if (!v.is_array()) return fail("\"ignoreLayerCollisions\" must be a list of name pairs");
      for (auto& pair : v) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
          return fail("each ignored layer pair must be two layer names");
        ignored.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      }
    } else if (key == "gravity") {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        return fail("\"gravity\" must be three numbers");
      g = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      hasGravity = true;
    } else if (key == "queriesHitTriggers") {
      if (!v.is_boolean()) return fail("\"queriesHitTriggers\" must be true or false");
      hitTriggers = v.get<bool>();
      hasTriggers = true;
    } else {
      return fail("unknown key \"" + key + "\"");
    }
  }
  // Layer names given here count for the pairs below; other names must already be known.
  auto layerOf = [&](const std::string& name) {
    for (auto& [number, n] : names)
      if (n == name) return number;
    return Scene::LayerFromName(name);
  };
  std::vector<std::pair<int, int>> pairs;
  for (auto& [a, b] : ignored) {
    int la = layerOf(a), lb = layerOf(b);
    if (la < 0) return fail("unknown layer \"" + a + "\"");
    if (lb < 0) return fail("unknown layer \"" + b + "\"");
    pairs.emplace_back(la, lb);
  }

  for (auto& [number, name] : names) Scene::SetLayerName(number, name);
  // Pairs are only added: layer pairs ignored before this text stay ignored.
  for (auto& [a, b] : pairs) IgnoreLayerCollision(a, b, true);
  if (hasGravity) SetGravity(g);
  if (hasTriggers) SetQueriesHitTriggers(hitTriggers);
  return true;
}

}  // namespace platform
