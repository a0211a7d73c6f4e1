/*
 * Checks when trigger callbacks come, who gets them and in what order. The first table changes one
 * thing about a cell or a queen and compares the log of the following step; the second does the
 * same for other shapes near a corner of the cell. The remaining tests build their own scenes for
 * bodies, layers, ignored pairs and handlers that remove things during delivery. Expected lists
 * are compared in full, so an extra callback or a swapped order fails too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::Physics;
using platform::Scene;
using platform::Vector3;
using Events = std::vector<std::string>;

// A static trigger cell at the origin and a transform-driven queen (solid box, no body) that
// starts 3 units away; each case acts, steps, and checks what both sides heard.
struct Scenario {
  // Both pointers belong to the scene and hold for one test; an action that destroys the object
  // leaves its pointer unusable.
  BoxCollider* cell;
  BoxCollider* queen;
};

struct TriggerCase {
  const char* name;
  std::function<void(Scenario&)> before;  // run, then one step (not checked)
  std::function<void(Scenario&)> act;     // run, then one step (checked)
  // Order counts. In these rows the side that was changed hears first: the queen when she moves,
  // the cell when it is enabled or resized.
  Events expected;
};

class TriggerTableTest : public PhysicsTest, public testing::WithParamInterface<TriggerCase> {};

// The cell ends at x = 0.5, and at 0.9 the queen begins at 0.4, so they overlap by 0.1. At 3 she
// begins at 2.5 and is clear of it.
void MoveIn(Scenario& s) { s.queen->transform().SetPosition({0.9f, 0, 0}); }
void MoveOut(Scenario& s) { s.queen->transform().SetPosition({3, 0, 0}); }
void Nothing(Scenario&) {}

TEST_P(TriggerTableTest, CallbacksReachBothObjects) {
  const TriggerCase& c = GetParam();
  Scenario s;
  s.cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  s.queen = Box("Queen", {3, 0, 0}, {1, 1, 1}, false, kAnt);
  // Lets both colliders enter the simulation while still apart, so the later steps show the effect
  // of the actions and not of the creation.
  Step();
  c.before(s);
  Step();
  c.act(s);
  EXPECT_EQ(Step(), c.expected);
  EXPECT_EQ(Step(), Events{}) << "each change is reported once";
}

// Leaving by movement or resizing reports an exit, while disabling, deactivating or destroying a
// side drops the pair silently. Shared faces are no overlap: at x = 1 the queen starts at 0.5,
// just where the cell ends. Turning her there by 45 degrees brings a corner to 1 - 0.71 = 0.29,
// which counts. A cell 6 wide reaches 3 and meets the queen at 2.5; one 0.1 wide ends at 0.05 and
// loses her at 0.4. Two solid boxes give no trigger callbacks at all.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerTableTest,
    testing::Values(
        TriggerCase{"MovedIn", Nothing, MoveIn, {"Queen>enter:Cell", "Cell>enter:Queen"}},
        TriggerCase{"MovedOut", MoveIn, MoveOut, {"Queen>exit:Cell", "Cell>exit:Queen"}},
        TriggerCase{"MovedWithinOverlap", MoveIn, [](Scenario& s) { s.queen->transform().SetPosition({0.2f, 0, 0}); }, {}},
        TriggerCase{"ParentMovedIn", Nothing,
                    [](Scenario& s) {
                      auto& parent = Scene::CreateObject("Parent");
                      s.queen->transform().SetParent(&parent.transform());
                      // Moves the parent alone: the queen keeps her offset of 3 and arrives at 3 -
                      // 2.6 = 0.4, so the child's collider has to follow without a write of its
                      // own.
                      parent.transform().SetPosition({-2.6f, 0, 0});
                    },
                    {"Queen>enter:Cell", "Cell>enter:Queen"}},
        TriggerCase{"CreatedInside", MoveIn,
                    [](Scenario&) {
                      platform::GameObject& o = Scene::CreateObject("Late");
                      o.AddComponent<ContactLog>();
                      // No position is set, so it appears at the origin, inside the cell and over
                      // the queen's edge at 0.4. It forms two pairs in one step and hears first in
                      // both.
                      o.AddComponent<BoxCollider>()->isTrigger = true;
                    },
                    {"Late>enter:Cell", "Cell>enter:Late", "Late>enter:Queen", "Queen>enter:Late"}},
        TriggerCase{"EnabledInside", [](Scenario& s) { s.cell->SetEnabled(false); MoveIn(s); },
                    [](Scenario& s) { s.cell->SetEnabled(true); }, {"Cell>enter:Queen", "Queen>enter:Cell"}},
        TriggerCase{"ActivatedInside", [](Scenario& s) { s.cell->gameObject().SetActive(false); MoveIn(s); },
                    [](Scenario& s) { s.cell->gameObject().SetActive(true); }, {"Cell>enter:Queen", "Queen>enter:Cell"}},
        TriggerCase{"ResizedIntoOverlap", Nothing, [](Scenario& s) { s.cell->size = {6, 1, 1}; },
                    {"Cell>enter:Queen", "Queen>enter:Cell"}},
        TriggerCase{"ResizedOutOfOverlap", MoveIn, [](Scenario& s) { s.cell->size = {0.1f, 1, 1}; },
                    {"Cell>exit:Queen", "Queen>exit:Cell"}},
        TriggerCase{"DisabledInsideNoExit", MoveIn, [](Scenario& s) { s.cell->SetEnabled(false); }, {}},
        TriggerCase{"DeactivatedInsideNoExit", MoveIn, [](Scenario& s) { s.queen->gameObject().SetActive(false); }, {}},
        TriggerCase{"DestroyedInsideNoExit", MoveIn, [](Scenario& s) { Scene::Destroy(&s.cell->gameObject()); }, {}},
        TriggerCase{"DisabledThenEnabledEntersAgain", MoveIn,
                    [](Scenario& s) {
                      // Off and on again before a step runs still ends the old pair. The overlap
                      // then counts as new, with an enter but no exit before it.
                      s.cell->SetEnabled(false);
                      s.cell->SetEnabled(true);
                    },
                    {"Cell>enter:Queen", "Queen>enter:Cell"}},
        TriggerCase{"TouchingEdgeIsNoOverlap", Nothing, [](Scenario& s) { s.queen->transform().SetPosition({1, 0, 0}); }, {}},
        TriggerCase{"SolidPairsNeverTrigger", [](Scenario& s) { s.cell->isTrigger = false; }, MoveIn, {}},
        TriggerCase{"RotatedIntoOverlap", [](Scenario& s) { s.queen->transform().SetPosition({1, 0, 0}); },
                    [](Scenario& s) { s.queen->transform().SetRotation(platform::Quaternion::Euler(0, 45, 0)); },
                    {"Queen>enter:Cell", "Cell>enter:Queen"}},
        TriggerCase{"RotatedBoxOutsideDespiteBounds", Nothing,
                    [](Scenario& s) {
                      // The bounds of the turned box begin at 1.2 - 0.707 = 0.493 and just cut
                      // into the cell. Along the diagonal, though, its face is at 1.697 - 0.5 =
                      // 1.197 and the cell's corner at 0.707, so the shapes stay apart.
                      s.queen->transform().SetPositionAndRotation({1.2f, 0, 1.2f}, platform::Quaternion::Euler(0, 45, 0));
                    },
                    {}}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// Each shape pair against a trigger cell at the origin: where its bounds overlap the cell but the
// shape does not, and a little further in, where it does.
struct ShapeCase {
  const char* name;
  // Adds the collider and may also turn the object; it runs after the object has been put at the
  // outside position.
  std::function<void(platform::GameObject&)> add;
  Vector3 outside, inside;
};

class ShapePairTest : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapePairTest, OverlapFollowsTheShapeNotItsBounds) {
  Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  platform::GameObject& other = Object("Other", GetParam().outside, kAnt);
  GetParam().add(other);
  // An overlap test on bounds alone would report an enter here, as the bounds already meet.
  EXPECT_EQ(Step(), Events{});
  other.transform().SetPosition(GetParam().inside);
  EXPECT_EQ(Step(), (Events{"Other>enter:Cell", "Cell>enter:Other"}));
}

// The sphere at (0.9, 0.9) is 0.4 * 1.414 = 0.57 from the cell's corner, more than its radius of
// 0.5; at 0.8 it is 0.42. The capsule's axis is 0.35 from the cell's edge, then 0.21, with a
// radius of 0.3. For the turned boxes the diagonal counts, where the corner lies at 0.707: the
// plain box's face goes from 1.197 to 0.631, the thin one's from 1.031 to 0.678.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapePairTest,
    testing::Values(
        ShapeCase{"Sphere", [](platform::GameObject& o) { o.AddComponent<platform::SphereCollider>()->radius = 0.5f; },
                  {0.9f, 0, 0.9f}, {0.8f, 0, 0.8f}},
        ShapeCase{"CapsuleAlongX",
                  [](platform::GameObject& o) {
                    auto* c = o.AddComponent<platform::CapsuleCollider>();
                    c->radius = 0.3f;
                    c->height = 3;
                    // Lies along X, so its straight side and not a cap passes the cell's edge.
                    c->direction = 0;
                  },
                  {0, 0.75f, 0.75f}, {0, 0.65f, 0.65f}},
        ShapeCase{"TurnedBox",
                  [](platform::GameObject& o) {
                    o.AddComponent<BoxCollider>();
                    o.transform().SetRotation(platform::Quaternion::Euler(0, 45, 0));
                  },
                  {1.2f, 0, 1.2f}, {0.8f, 0, 0.8f}},
        ShapeCase{"TiltedBox",
                  [](platform::GameObject& o) {
                    o.AddComponent<BoxCollider>()->size = {0.2f, 3, 0.2f};
                    o.transform().SetRotation(platform::Quaternion::Euler(0, 0, 45));
                  },
                  {0.8f, 0.8f, 0}, {0.55f, 0.55f, 0}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerWithAttachedBodyAlsoReachesTheBodysObject) {
  platform::GameObject& queen = Object("Queen", {3, 0, 0}, kAnt);
  // The queen has a body but no collider. What she hears comes from the blade, a child whose
  // collider belongs to her body.
  queen.AddComponent<platform::Rigidbody>()->isKinematic = true;
  platform::GameObject& blade = Object("Blade", {3, 0, 0}, kAnt, &queen.transform());
  blade.AddComponent<BoxCollider>()->isTrigger = true;
  Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  Step();
  // Moves the blade along with her. The cell is told of the blade, the object that holds the
  // collider, and not of the queen.
  queen.transform().SetPosition({0, 0, 0});
  // Trigger against trigger: both report; the queen's object hears through her body.
  EXPECT_EQ(Step(), (Events{"Blade>enter:Cell", "Queen>enter:Cell", "Cell>enter:Blade"}));
}

TEST_F(PhysicsTest, CollidersOfOneObjectOrOneBodyNeverPair) {
  platform::GameObject& queen = Object("Queen", {0, 0, 0}, kAnt);
  queen.AddComponent<BoxCollider>();
  // A trigger and a solid box in the same place would pair if they sat on separate objects.
  queen.AddComponent<BoxCollider>()->isTrigger = true;
  queen.AddComponent<platform::Rigidbody>()->isKinematic = true;
  platform::GameObject& child = Object("Child", {0, 0, 0}, kAnt, &queen.transform());
  child.AddComponent<BoxCollider>()->isTrigger = true;
  EXPECT_EQ(Step(), Events{});
  // Goes further than the empty log: such a pair must not even be tracked.
  EXPECT_EQ(Physics::TriggerPairCount(), 0u);
}

TEST_F(PhysicsTest, StaticCellsAgainstTransformDrivenQueenReportInOrder) {
  // A row of cells; the queen sweeps across them by transform writes only.
  for (int i = 0; i < 4; ++i) Box("Cell" + std::to_string(i), {i * 1.0f, 0, 0}, {1, 1, 1}, true, kCell);
  // Half a unit wide, so she can be in two cells at once where they meet.
  BoxCollider* queen = Box("Queen", {-2, 0, 0}, {0.5f, 0.5f, 0.5f}, false, kAnt);
  Step();
  Events all;
  // Steps of 0.2 carry her from -2 to 5.8, past the last cell's end at 3.5. She enters Cell1 at x
  // = 0.4 and leaves Cell0 at 0.8, which is why each enter comes before the exit from the previous
  // cell.
  for (int s = 0; s < 40; ++s) {
    queen->transform().SetPosition({-2 + s * 0.2f, 0, 0});
    // Keeps her own callbacks alone, by testing for the prefix at position 0; the cells' side
    // would double the list.
    for (auto& e : Step())
      if (e.rfind("Queen>", 0) == 0) all.push_back(e);
  }
  EXPECT_EQ(all, (Events{"Queen>enter:Cell0", "Queen>enter:Cell1", "Queen>exit:Cell0", "Queen>enter:Cell2",
                         "Queen>exit:Cell1", "Queen>enter:Cell3", "Queen>exit:Cell2", "Queen>exit:Cell3"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersPairsAndRestoringEntersAgain) {
  Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  BoxCollider* queen = Box("Queen", {0.5f, 0, 0}, {1, 1, 1}, false, kAnt);
  Physics::IgnoreLayerCollision(kAnt, kCell);
  // Asked with the layers swapped: the setting holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCell, kAnt));
  EXPECT_EQ(Step(), Events{});
  Physics::IgnoreLayerCollision(kAnt, kCell, false);
  // Nobody moved, so changing the matrix alone has to make the step look at the resting pair
  // again.
  EXPECT_EQ(Step(), (Events{"Cell>enter:Queen", "Queen>enter:Cell"}));
  // Ignoring an overlapping pair drops it without an exit; the layer of the other side counts.
  Physics::IgnoreLayerCollision(kAnt, kCell);
  EXPECT_EQ(Step(), Events{});
  // Takes her out of the ignored combination while she still stands in the cell, so the pair
  // starts anew with an enter.
  queen->gameObject().SetLayer(kGround);
  EXPECT_EQ(Step(), (Events{"Queen>enter:Cell", "Cell>enter:Queen"}));
}

TEST_F(PhysicsTest, IgnoredColliderPairDropsSilentlyAndRestoresWithEnter) {
  BoxCollider* cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  BoxCollider* queen = Box("Queen", {0.5f, 0, 0}, {1, 1, 1}, false, kAnt);
  BoxCollider* other = Box("Other", {-0.5f, 0, 0}, {1, 1, 1}, false, kAnt);
  Step();
  Physics::IgnoreCollision(cell, queen);
  EXPECT_TRUE(Physics::GetIgnoreCollision(queen, cell));
  // Both boxes move but stay within the cell, so both pairs are looked at again: the ignored one
  // must not return, and the other must not be reported twice.
  queen->transform().SetPosition({0.4f, 0, 0});
  other->transform().SetPosition({-0.4f, 0, 0});
  EXPECT_EQ(Step(), Events{});
  EXPECT_EQ(Physics::TriggerPairCount(), 1u);  // Cell and Other still overlap
  Physics::IgnoreCollision(cell, queen, false);
  // Other's pair was there all along and gets no second enter; the restored pair alone is
  // reported.
  EXPECT_EQ(Step(), (Events{"Cell>enter:Queen", "Queen>enter:Cell"}));
}

TEST_F(PhysicsTest, HandlerThatDestroysAtOnceEndsDeliveryToTheDestroyedSide) {
  class Eater : public platform::Component {
   public:
    // Removes the other object in the middle of delivery, before its own callback has come, so the
    // delivery must notice and leave that side out.
    void OnTriggerEnter(platform::Collider& other) override { Scene::DestroyImmediate(&other.gameObject()); }
  };
  platform::GameObject& queen = Object("Queen", {0.9f, 0, 0}, kAnt);
  queen.AddComponent<Eater>();
  queen.AddComponent<BoxCollider>();
  Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  // Begins at 1.3, while the queen reaches from 0.4 to 1.4, so both cells are entered in one step.
  // Losing the first must not keep her from hearing of the second.
  Box("Cell2", {1.8f, 0, 0}, {1, 1, 1}, true, kCell);
  EXPECT_EQ(Step(), (Events{"Queen>enter:Cell", "Queen>enter:Cell2"}));
  // The queen's own box is what remains.
  EXPECT_EQ(Physics::ColliderCount(), 1u);
}

TEST_F(PhysicsTest, HandlerThatDeactivatesTheOtherSideStopsItsCallback) {
  class Harvester : public platform::Component {
   public:
    // Here the object survives but is inactive. That is enough to stop its callback and to drop
    // the pair without an exit.
    void OnTriggerEnter(platform::Collider& other) override { other.gameObject().SetActive(false); }
  };
  platform::GameObject& queen = Object("Queen", {0.5f, 0, 0}, kAnt);
  queen.AddComponent<Harvester>();
  queen.AddComponent<BoxCollider>();
  Box("Cell", {0, 0, 0}, {1, 1, 1}, true, kCell);
  EXPECT_EQ(Step(), Events{"Queen>enter:Cell"});
  EXPECT_EQ(Physics::TriggerPairCount(), 0u);
}

}  // namespace
}  // namespace physics_test
