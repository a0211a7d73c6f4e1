#pragma once
// The physics queries and settings: ray casts against layer masks, the layer collision matrix,
// ignored collider pairs, gravity. Layers are the scene's named layers (Scene::LayerFromName,
// Scene::SetLayerName); LayerMask builds masks from names.
//
// Every fixed step (after FixedUpdate) the world syncs changed transforms and shapes, steps the
// rigid bodies, writes their poses back, and then delivers trigger and collision enter/exit, in
// a deterministic order, to the components of both objects (and of the object holding an
// attached body). Queries sync changed transforms first, so they see the latest writes.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers decides (true unless changed)
  Ignore,
  Collide,
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class LayerMask {
 public:
  // The mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  static int32_t NameToLayer(std::string_view name);
  static std::string LayerToName(int32_t layer);
};

class Physics {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr int32_t AllLayers = -1;
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // The closest hit along the ray within maxDistance. Rays starting inside a shape do not hit it.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray hits (its entry point), sorted by distance.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The collision matrix: pairs of layers that neither collide nor trigger.
  static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
  // Ignores (or restores) collisions and triggers between two colliders. Ignoring drops their
  // current pair without an exit; restoring lets an overlap enter again at the next step.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  // Applies moved transforms and changed shapes now (queries and steps do this themselves).
  static void SyncTransforms();

  // Reads settings JSON: {"layers": {"8": "Ground", ...}, "ignoreLayerCollisions":
  // [["Ground", "Ground"], ...], "gravity": [0, -9.81, 0], "queriesHitTriggers": true}. A bad text
  // changes nothing and logs one error naming `nameForErrors`; returns whether it was applied.
  static bool LoadSettingsText(const std::string& text, const std::string& nameForErrors);

  // Number of colliders and bodies in the world, and trigger pairs currently overlapping.
  static size_t ColliderCount();
  static size_t TriggerPairCount();

  // Process-wide reset (the scene reset runs it): empty world, default matrix and gravity.
  static void Reset();
};

}  // namespace platform
