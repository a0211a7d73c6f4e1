/*
 * Builds grass fields of chosen sizes and checks how they are split into batches, drawn, and
 * changed blade by blade. The authored lists are filled in first, then Initialize turns them into
 * batches, property blocks and kept colours, which later height updates modify. Draw counts and
 * upload statistics describe the last frame, so a test runs a frame before reading them. The final
 * test stands apart and covers the grass type lookup of a controller.
 */
#include "world/grass/InstancedGrassBehaviour.h"

#include <gtest/gtest.h>

#include "world/grass/GrassShader.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"
#include "world/grass/GrassController.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::Grass::InstancedGrassBehaviour;
using platform::RenderSystem;

class InstancedGrassTest : public testing_support::SceneTest {
 protected:
  // Returns the behaviour uninitialized, so a test can still change seeds, random ranges or lists
  // before calling Initialize. Blades lie in rows of 40: blade 41 gets position (1, 1). The alpha
  // of 0.9 differs from the heights the tests send, which tells an untouched colour from an
  // updated one.
  InstancedGrassBehaviour& Make(int blades, platform::Vector3 at = {}) {
    auto& object = platform::Scene::CreateObject("Grass");
    object.transform().SetPosition(at);
    auto* grass = object.AddComponent<InstancedGrassBehaviour>();
    grass->_heights = {0, 0, 1, 1};
    for (int i = 0; i < blades; ++i) {
      grass->_positions.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40)});
      grass->_colors.push_back(platform::Color(0.2f, 0.6f, 0.2f, 0.9f));
    }
    return *grass;
  }
  static int GrassDraws() {
    int n = 0;
    for (const auto& d : RenderSystem::lastFrameDraws())
      if (d.shader == World::Grass::GrassShader::Kind() && d.instanced) ++n;
    return n;
  }
  // Transforms the unit up vector as a direction, so the blade's position drops out and a rotation
  // leaves the length unchanged; what remains is the vertical scale. Index 1023 reads batch 1,
  // slot 511.
  static float BladeHeight(const InstancedGrassBehaviour& g, int index) {
    const auto m = g.Batches()[static_cast<size_t>(index / 512)]->GetMatrix(index % 512);
    return m.MultiplyVector({0, 1, 0}).magnitude();
  }
};

// Batches of 512, one draw call each per frame, and (blades / 512 + 1) property-block slots.
TEST_F(InstancedGrassTest, BatchesSlotsAndDrawCalls) {
  struct Case {
    int blades, batches, slots, draws, lastCount;
  };
  // The sizes sit on either side of the 512 boundary. With 512 blades there is one full batch but
  // 512 / 512 + 1 = 2 slots; 1200 leaves 1200 - 1024 = 176 in the third batch. Zero blades still
  // make one batch, which is empty and not drawn.
  for (const Case& c : {Case{0, 1, 1, 0, 0}, Case{1, 1, 1, 1, 1}, Case{511, 1, 1, 1, 511}, Case{512, 1, 2, 1, 512},
                        Case{513, 2, 2, 2, 1}, Case{1024, 2, 3, 2, 512}, Case{1200, 3, 3, 3, 176}}) {
    SCOPED_TRACE(c.blades);
    // Clears the previous case's field, whose draws would otherwise be counted with this one's.
    ResetWorld();
    InstancedGrassBehaviour& grass = Make(c.blades);
    grass.Initialize();
    EXPECT_EQ(grass.BatchCount(), c.batches);
    EXPECT_EQ(static_cast<int>(grass.PropertyBlocks().size()), c.slots);
    EXPECT_EQ(grass.Batches().back()->count(), c.lastCount);
    // Every flushed batch has its block; a slot past them stays empty (1,024: the third).
    const int flushed = (c.blades + 511) / 512;
    for (int s = 0; s < c.slots; ++s) EXPECT_EQ(grass.PropertyBlocks()[static_cast<size_t>(s)] != nullptr, s < flushed) << s;
    // The condition also skips zero blades, where flushed - 1 would be -1 and index out of range.
    if (c.blades % 512)  // the last batch's "_Colors" holds exactly its blades
      EXPECT_EQ(static_cast<int>(grass.PropertyBlocks()[static_cast<size_t>(flushed - 1)]->GetVectorArray("_Colors").size()),
                c.blades % 512);
    RunFrames(1);
    EXPECT_EQ(GrassDraws(), c.draws);
    RunFrames(1);  // nothing changed: nothing is sent again
    EXPECT_EQ(GrassDraws(), c.draws);
    EXPECT_EQ(RenderSystem::lastFrameStats().uploadedInstances, 0);
  }
}

// Blade 1,023 is batch 1, slot 511; blade 1,024 batch 2, slot 0. An update re-sends only the
// changed slots, sets the kept colour's w and rebuilds the height from the blade's full height.
TEST_F(InstancedGrassTest, HeightUpdatesTouchOnlyTheirBlades) {
  InstancedGrassBehaviour& grass = Make(1200);
  // Gives blades differing full heights, so the checks below must compare against the blade's own
  // stored height.
  grass._randomHeight = 0.5f;
  grass._useCustomRandomSeed = true;
  grass.Initialize();
  RunFrames(1);
  const float full = grass.DefaultHeights()[1023];
  grass.UpdateGrassHeight({1023, 1024}, 0.5f);
  EXPECT_NEAR(BladeHeight(grass, 1023), full * 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(grass.KeptColors()[1].Colors[511].w, 0.5f);
  EXPECT_FLOAT_EQ(grass.KeptColors()[2].Colors[0].w, 0.5f);
  EXPECT_FLOAT_EQ(grass.PropertyBlocks()[1]->GetVectorArray("_Colors")[511].w, 0.5f);
  EXPECT_FLOAT_EQ(grass.KeptColors()[1].Colors[510].w, 0.9f);  // the authored alpha
  RunFrames(1);
  EXPECT_EQ(RenderSystem::lastFrameStats().uploadedInstances, 2);
  // A factor of 1 brings back the full height, which shows that factors do not compound: scaling
  // the current height would leave it at half.
  grass.UpdateGrassHeight({1023}, 1);
  EXPECT_NEAR(BladeHeight(grass, 1023), full, 1e-5);
}

// With 600 blades, index 600 maps to slot 88 of batch 1, one past its last blade, while 5000 maps
// to batch 9, which does not exist.
TEST_F(InstancedGrassTest, IgnoredUpdates) {
  InstancedGrassBehaviour& grass = Make(600);
  grass.UpdateGrassHeight({0}, 0);  // before Initialize
  grass.Initialize();
  // This frame takes the initial upload, so the zero expected below concerns the ignored update
  // alone.
  RunFrames(1);
  grass.UpdateGrassHeight({600, 5000, -1}, 0);  // past the blades
  RunFrames(1);
  EXPECT_EQ(RenderSystem::lastFrameStats().uploadedInstances, 0);
  grass.Release();
  grass.UpdateGrassHeight({0}, 0);
  EXPECT_FALSE(grass.IsInitialized());
  RunFrames(1);
  EXPECT_EQ(GrassDraws(), 0);
}

// Flattens every blade matrix into floats and compares them exactly, without a tolerance. The 700
// blades span two batches, so the random sequence is checked across the boundary too.
TEST_F(InstancedGrassTest, SeededBuildsAreIdentical) {
  auto build = [&](int32_t seed) {
    ResetWorld();
    InstancedGrassBehaviour& grass = Make(700);
    grass._randomWidth = 0.3f;
    grass._randomHeight = 0.4f;
    grass._randomRotation = 40;
    grass._useCustomRandomSeed = true;
    grass._customRandomSeed = seed;
    grass.Initialize();
    std::vector<float> out;
    for (const auto& batch : grass.Batches())
      for (int s = 0; s < batch->count(); ++s) {
        const auto m = batch->GetMatrix(s);
        for (int c = 0; c < 4; ++c)
          for (int r = 0; r < 4; ++r) out.push_back(m.m[c][r]);
      }
    return out;
  };
  const auto a = build(707);
  EXPECT_EQ(a, build(707));
  EXPECT_NE(a, build(708));
}

// The blade's y is twice the renderer's height; x and z take it once. "_Heights" is published.
TEST_F(InstancedGrassTest, BladePositionAndGlobals) {
  // The blade's pair is an x and z offset: x = 3 + 1 = 4, z = 5 + 4 = 9, and y = 2 * 2 = 4.
  InstancedGrassBehaviour& grass = Make(1, {3, 2, 5});
  grass._positions[0] = {1, 4};
  grass.Initialize();
  const auto p = grass.Batches()[0]->GetMatrix(0).MultiplyPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, 9);
  EXPECT_EQ(platform::Shader::GetGlobalFloatArray("_Heights"), (std::vector<float>{0, 0, 1, 1}));
  RunFrames(3);
  EXPECT_GT(platform::Shader::GetGlobalFloat("_CurrentTime"), 0);
}

TEST_F(InstancedGrassTest, EmptyHeightsDrawNothing) {
  InstancedGrassBehaviour& grass = Make(10);
  grass._heights.clear();
  // Must exist before Initialize runs, so that it catches the message logged there.
  platform::LogCapture log;
  grass.Initialize();
  EXPECT_FALSE(grass.IsInitialized());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0].text, "Height list cannot be empty!");
}

// The key is a float matched without rounding or falling back to the nearest entry: 8 finds its
// entry, 8.5 yields an empty optional.
TEST_F(InstancedGrassTest, GrassKindByExactKey) {
  auto& object = platform::Scene::CreateObject("GrassController");
  auto* kinds = object.AddComponent<CpiTemplate::Game::Scripts::Controllers::GrassController>();
  kinds->_grassTypes.Entries.push_back({8, {platform::Color::yellow(), 8}});
  ASSERT_TRUE(kinds->GetGrassType(8).has_value());
  EXPECT_FLOAT_EQ(kinds->GetGrassType(8)->Value, 8);
  EXPECT_FALSE(kinds->GetGrassType(8.5f).has_value());
}

}  // namespace
