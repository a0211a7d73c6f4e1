/*
 * Gives the physics tests a common scene and a record of contacts that can be compared as text.
 * Object and Box attach a ContactLog to what they create, the log collects callbacks in delivery
 * order, and Step returns the entries of one step.
 */
#pragma once
// A scene with named layers and helpers to place colliders; ContactLog records every trigger
// and collision callback as "Self>enter:Other".

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace physics_test {

// One list for the whole program, since the static of an inline function is shared by the files
// that include it. It keeps its entries until somebody clears it, as SetUp and Step do.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class ContactLog : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override { Add("enter", other); }
  void OnTriggerExit(platform::Collider& other) override { Add("exit", other); }
  void OnCollisionEnter(platform::Collider& other) override { Add("hit", other); }
  void OnCollisionExit(platform::Collider& other) override { Add("unhit", other); }

 private:
  // The first name is the object that heard the callback, the second the object that holds the
  // other collider, even where that collider belongs to a body higher up.
  void Add(const char* what, platform::Collider& other) {
    Log().push_back(gameObject().name() + ">" + what + ":" + other.gameObject().name());
  }
};

class PhysicsTest : public testing_support::SceneTest {
 protected:
  // Masks are built by shifting: layer 10 is 1 << 10. Some tests write these numbers out, so
  // changing one here means changing them too.
  static constexpr int kAnt = 8, kGround = 9, kCell = 10;

  void SetUp() override {
    SceneTest::SetUp();
    platform::Scene::SetLayerName(kAnt, "Ant");
    platform::Scene::SetLayerName(kGround, "Ground");
    platform::Scene::SetLayerName(kCell, "Cell");
    Log().clear();
  }

  static platform::GameObject& Object(const std::string& name, platform::Vector3 position, int layer = 0,
                                      platform::Transform* parent = nullptr) {
    platform::GameObject& o = platform::Scene::CreateObject(name, parent);
    o.SetLayer(layer);
    // A world position, set after the parent is in place; a parent's own offset does not shift it.
    o.transform().SetPosition(position);
    o.AddComponent<ContactLog>();
    return o;
  }
  static platform::BoxCollider* Box(const std::string& name, platform::Vector3 position, platform::Vector3 size,
                                    bool trigger, int layer = 0) {
    platform::GameObject& o = Object(name, position, layer);
    auto* box = o.AddComponent<platform::BoxCollider>();
    // Full edge lengths, not half ones: the 1-unit high ground at y = -0.5 ends at 0.
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  // Runs one fixed step and returns what was logged.
  std::vector<std::string> Step() {
    // Drops what earlier frames logged outside Step, so the result belongs to this step alone.
    Log().clear();
    RunFrames(1);
    return std::exchange(Log(), {});
  }
};

}  // namespace physics_test
