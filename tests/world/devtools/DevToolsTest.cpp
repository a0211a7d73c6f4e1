// The developer tools for test scenes: the keyboard stand-in that bites cells, the instanced quad
// cloud, the switchable fake cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"
#include "world/devtools/DrawMeshInstancedDemo.h"
#include "world/devtools/FakeCursor.h"
#include "world/devtools/GridPlayerBehaviour.h"
#include "world/grid/CellBehaviour.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Behaviours;
using platform::Input;
using platform::KeyCode;
using platform::RenderSystem;

// Runs each developer tool in a scene and reads the result off public state: mesh lists, the last
// frame's draws, active flags, cell health. Keys are injected and stay down until injected again
// with false, so a test either uses Press for a tap or holds a key over a counted number of
// frames. Developer mode and the system cursor are static state shared with other tests, so the
// fixture switches the mode on before the base set-up's scene is used and puts both back before
// the base tear-down.
class DevToolsTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Input::SetDeveloperMode(true);
  }
  void TearDown() override {
    Input::SetDeveloperMode(false);
    platform::Cursor::SetVisible(true);
    SceneTest::TearDown();
  }
  // One frame with `key` pressed, then released.
  void Press(KeyCode key) {
    Input::InjectKey(key, true);
    RunFrames(1);
    // The second frame runs with the key up, so two Press calls in a row with the same key, as
    // with Space in the cursor steps, are two separate presses.
    Input::InjectKey(key, false);
    RunFrames(1);
  }
};

TEST_F(DevToolsTest, CreateQuadIsAUnitFacingMinusZ) {
  auto quad = DrawMeshInstancedDemo::CreateQuad(2, 3);
  EXPECT_EQ(quad->vertices(), (std::vector<platform::Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {2, 3, 0}}));
  // The winding agrees with the normals: for 0, 2, 1 the edges are (0,3,0) and (2,0,0), whose
  // cross product is (0,0,-6), towards minus z.
  EXPECT_EQ(quad->indices(), (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(quad->normals(), std::vector<platform::Vector3>(4, {0, 0, -1}));
  EXPECT_EQ(quad->uv(), (std::vector<platform::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(DevToolsTest, QuadCloudIsOneInstancedCallOfRedToBlueQuads) {
  struct Case {
    int32_t population, drawn;
    size_t warnings;
  };
  // 512 is the most one call draws: 512 passes without a warning, 600 is cut to 512 with one
  // warning, and 0 draws nothing and logs nothing.
  for (const Case& c : {Case{500, 500, 0}, Case{512, 512, 0}, Case{600, 512, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.population);
    ResetWorld();
    platform::LogCapture log;
    auto* demo = platform::Scene::CreateObject("Quads").AddComponent<DrawMeshInstancedDemo>();
    // The fields are set after AddComponent but before the first frame, so the tool has to read
    // them no earlier than that frame.
    demo->population = c.population;
    demo->range = 4;
    RunFrames(3);
    EXPECT_EQ(demo->population, c.drawn);
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), c.warnings);
    EXPECT_EQ(log.Count(platform::LogChannel::Error), 0u);
    std::vector<int32_t> calls;
    for (const auto& d : RenderSystem::lastFrameDraws())
      if (d.instanced) calls.push_back(d.instances);
    // Comparing whole lists also checks that there is exactly one instanced call, or none for an
    // empty cloud.
    EXPECT_EQ(calls, c.drawn ? std::vector<int32_t>{c.drawn} : std::vector<int32_t>{});
    const auto colors = demo->Block()->GetVectorArray("_Colors");
    ASSERT_EQ(colors.size(), static_cast<size_t>(c.drawn));
    for (const auto& col : colors) {
      EXPECT_FLOAT_EQ(col.y, 0);
      // Red and blue are the two ends of one blend, so their shares add up to 1 with no green, for
      // example (0.25, 0, 0.75).
      EXPECT_NEAR(col.x + col.z, 1, 1e-5);
    }
    for (const auto& m : demo->Matrices()) {
      // Transforming the origin gives the quad's position, which may be up to the range of 4 away
      // on each axis. The vector below ignores position, so its length of 1 shows that x is not
      // scaled.
      const platform::Vector3 p = m.MultiplyPoint({0, 0, 0});
      EXPECT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 4.0f);
      EXPECT_NEAR(m.MultiplyVector({1, 0, 0}).magnitude(), 1, 1e-4);
    }
  }
}

TEST_F(DevToolsTest, CursorKeysWrapAndSpaceSwapsWithTheSystemCursor) {
  auto& holder = platform::Scene::CreateObject("Cursor");
  // Kept inactive while the list is filled, so that the component first wakes with all three
  // cursors in place.
  holder.SetActive(false);
  auto* fake = holder.AddComponent<FakeCursor>();
  std::vector<platform::GameObject*> cursors;
  for (int i = 0; i < 3; ++i) {
    cursors.push_back(&platform::Scene::CreateObject("Cursor" + std::to_string(i)));
    fake->_cursors.emplace_back(cursors.back());
  }
  auto shown = [&] {
    std::string s;
    for (auto* c : cursors) s += c->activeSelf() ? "1" : "0";
    return s;
  };
  holder.SetActive(true);
  EXPECT_FALSE(platform::Cursor::visible());
  EXPECT_TRUE(fake->IsEnabled());
  EXPECT_EQ(shown(), "100");
  struct Step {
    KeyCode key;
    int32_t current;
    const char* shown;
    bool systemVisible;
  };
  // K steps back and L forward, wrapping over three entries: 0 to 2, then 2 to 0. Space leaves the
  // index alone, so the second Space brings back cursor 1.
  for (const Step& s : {Step{KeyCode::K, 2, "001", false}, Step{KeyCode::L, 0, "100", false},
                        Step{KeyCode::L, 1, "010", false}, Step{KeyCode::Space, 1, "000", true},
                        Step{KeyCode::Space, 1, "010", false}, Step{KeyCode::L, 2, "001", false},
                        Step{KeyCode::L, 0, "100", false}}) {
    Press(s.key);
    EXPECT_EQ(fake->currentCursor, s.current);
    EXPECT_EQ(shown(), std::string(s.shown));
    EXPECT_EQ(platform::Cursor::visible(), s.systemVisible);
  }
  holder.SetActive(false);
  EXPECT_TRUE(platform::Cursor::visible());

  // No cursor objects: nothing to show or switch.
  auto* empty = platform::Scene::CreateObject("Empty").AddComponent<FakeCursor>();
  // With an empty list there is no index to wrap to, so the current one stays 0. The first tool's
  // objects stay at 100 because its holder is inactive and no longer hears the keys.
  Press(KeyCode::K);
  Press(KeyCode::Space);
  EXPECT_EQ(empty->currentCursor, 0);
  EXPECT_EQ(shown(), "100");
}

TEST_F(DevToolsTest, StandInMovesByUnitsPerFrameAndBitesTheCellItTouches) {
  auto& cellObject = platform::Scene::CreateObject("Cell");
  cellObject.SetTag("Cell");
  cellObject.transform().SetPosition({3, 0, 0.5f});
  cellObject.AddComponent<platform::BoxCollider>();
  auto* cell = cellObject.AddComponent<CellBehaviour>();
  cell->SetMaxHealth(100);
  cell->Initialize(true, false, 100);

  auto& player = platform::Scene::CreateObject("Player");
  player.AddComponent<platform::BoxCollider>();
  // Without this the body would fall and the check that y stays 0 would fail.
  player.AddComponent<platform::Rigidbody>()->useGravity = false;
  auto* stand = player.AddComponent<GridPlayerBehaviour>();
  stand->_movementSpeed = 0.25f;
  stand->_eatPower = 1;
  stand->SetBiteDelay(0.1f);

  // Each axis gets the full step, with no shortening on the diagonal: 4 frames of 0.25 give 1 on x
  // and 1 on z.
  Input::InjectKey(KeyCode::W, true);
  Input::InjectKey(KeyCode::D, true);
  RunFrames(4);
  EXPECT_NEAR(player.transform().position().x, 1.0f, 1e-4);
  EXPECT_NEAR(player.transform().position().z, 1.0f, 1e-4);
  EXPECT_NEAR(player.transform().position().y, 0.0f, 1e-4);
  Input::InjectKey(KeyCode::S, true);  // W and S cancel out; only D moves it now
  RunFrames(4);
  EXPECT_NEAR(player.transform().position().z, 1.0f, 1e-4);
  EXPECT_NEAR(player.transform().position().x, 2.0f, 1e-4);
  Input::InjectKey(KeyCode::W, false);
  Input::InjectKey(KeyCode::S, false);
  EXPECT_FLOAT_EQ(cell->CurrentHealth(), 100);
  RunFrames(4);  // x reaches 3: the boxes overlap
  Input::InjectKey(KeyCode::D, false);
  RunFrames(10);
  const float bitten = cell->CurrentHealth();
  // Only a loss of health is checked, since the number of bites depends on how the delay falls on
  // the frames.
  EXPECT_LT(bitten, 100);

  // Away again: the bites stop.
  Input::InjectKey(KeyCode::A, true);
  RunFrames(20);
  Input::InjectKey(KeyCode::A, false);
  // Read only after 20 frames of 0.25, 5 units back, because bites may still land while the boxes
  // part.
  const float after = cell->CurrentHealth();
  RunFrames(20);
  EXPECT_FLOAT_EQ(cell->CurrentHealth(), after);
  EXPECT_LT(after, 100);
}

}  // namespace
