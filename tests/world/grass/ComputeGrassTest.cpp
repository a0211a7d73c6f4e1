// The GPU grass components on the null renderer, which keeps buffer contents and journals every
// buffer write, dispatch, barrier and indirect draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"
#include "world/grass/ComputeGrassShaders.h"
#include "world/grass/GrassBehaviour.h"
#include "world/grass/GrassShader.h"
#include "world/grass/ToonGrass.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Behaviours::Grass;
using platform::GpuCallRecord;
using platform::RenderSystem;
using World::Grass::ComputeGrassShaders;
using Kind = GpuCallRecord::Kind;

// Checks the GPU grass components through what they hand to the renderer: buffer sizes, named
// shader values and the journal of GPU calls, since the null renderer computes no triangles. Make
// builds a cloud on an active object and leaves Initialize to the test, while MakeToon wakes a
// painted patch that sets itself up. Calls picks one kind out of the last frame's journal, so a
// test must run a frame after the action it wants to see there. Tests that loop over cases call
// ResetWorld first, so that buffers and journal entries of one case don't count in the next.
class ComputeGrassTest : public testing_support::SceneTest {
 protected:
  static platform::NullRenderBackend& Backend() {
    // A cast to a reference throws when another backend is active, so a wrong set-up fails here
    // and not in a later check.
    return dynamic_cast<platform::NullRenderBackend&>(RenderSystem::backend());
  }

  template <class T>
  static void Fill(T& cloud, int points) {
    for (int i = 0; i < points; ++i) {
      // Rows of ten on the plane y 0: point 37 lies at (7, 0, 3).
      cloud.positions.push_back({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
      cloud.normals.push_back({0, 1, 0});
      cloud.colors.push_back({0.2f, 0.7f, 0.3f, 1});
      cloud.length.push_back({1, 1});
      cloud.indicies.push_back(i);
    }
  }

  template <class T>
  T& Make(int points, int blades = 1, int segments = 1) {
    auto& object = platform::Scene::CreateObject("Grass");
    object.AddComponent<platform::MeshFilter>();
    auto* grass = object.AddComponent<T>();
    Fill(*grass, points);
    grass->m_AllowedBladesPerVertex = blades;
    grass->m_AllowedSegmentsPerBlade = segments;
    // One uv per point, so there is no count mismatch to report. The y of 1 is the full height
    // that later tests expect on points they did not touch.
    grass->SetUVs(std::vector<platform::Vector2>(static_cast<size_t>(points), {0, 1}));
    return *grass;
  }

  // A painted patch, woken as a scene load does: the painter's lists are in place first.
  static ToonGrassOperation& MakeToon(int points) {
    auto& object = platform::Scene::CreateObject("Toon");
    object.SetActive(false);
    object.AddComponent<platform::MeshFilter>();
    Fill(*object.AddComponent<ToonGrassPainter>(), points);
    auto& toon = *object.AddComponent<ToonGrassOperation>();
    object.SetActive(true);
    return toon;
  }

  static std::vector<GpuCallRecord> Calls(Kind kind) {
    std::vector<GpuCallRecord> out;
    for (const GpuCallRecord& c : RenderSystem::lastFrameGpuCalls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  // The uv of source record `i` (44 B records: uv at float 6).
  static platform::Vector2 SourceUv(const ComputeGrassBase& g, int i) {
    // 11 floats make up the 44 bytes of one record, so float 6 starts at byte 24.
    float record[11];
    EXPECT_TRUE(g.SourceBuffer()->GetData(record, i, 1));
    return {record[6], record[7]};
  }
};

TEST_F(ComputeGrassTest, DrawBufferCapacityFollowsBladesAndSegments) {
  struct Case {
    bool reverse;
    int blades, segments;
    int32_t perPoint;
  };
  constexpr int kPoints = 30;
  // Triangles per point are blades * (2 * segments - 1), doubled for the reversed grass. 6 blades
  // of 7 segments give 6 * 13 = 78. Values below 1 count as 1, so -3 blades of 2 segments give 3.
  for (const Case& c : {Case{false, 0, 0, 1}, Case{false, 1, 1, 1}, Case{false, 6, 7, 6 * 13}, Case{false, -3, 2, 3},
                        Case{true, 0, 0, 2}, Case{true, 6, 7, 2 * 6 * 13}}) {
    SCOPED_TRACE(testing::Message() << c.reverse << " " << c.blades << " " << c.segments);
    ResetWorld();
    ComputeGrassBase* grass = nullptr;
    if (c.reverse) {
      auto& g = Make<ReverseGrassBehaviour>(kPoints, c.blades, c.segments);
      g.Initialize();
      grass = &g;
    } else {
      auto& g = Make<GrassBehaviour>(kPoints, c.blades, c.segments);
      g.Initialize();
      grass = &g;
    }
    ASSERT_TRUE(grass->IsInitialized());
    EXPECT_EQ(grass->DrawBuffer()->count(), kPoints * c.perPoint);
    EXPECT_EQ(grass->DrawBuffer()->stride(), 108);
    EXPECT_EQ(grass->DrawBuffer()->type(), platform::ComputeBufferType::Append);
    // The reversed grass keeps its uvs in a buffer of their own, which makes its record 8 bytes,
    // two floats, shorter.
    EXPECT_EQ(grass->SourceBuffer()->stride(), c.reverse ? 36 : 44);
    EXPECT_EQ(grass->ArgsBuffer()->count(), 1);
    // One record of four 32-bit integers, the arguments of the indirect draw.
    EXPECT_EQ(grass->ArgsBuffer()->stride(), 16);
    EXPECT_EQ(grass->DispatchSize(), 1);  // 30 points, 64 a group
  }
}

TEST_F(ComputeGrassTest, DefaultsReachTheKernelAndTheMaterialUnderTheirNames) {
  auto& grass = Make<GrassBehaviour>(130);
  grass.bladeCurveAmount = -1;  // sent as 0
  grass.Initialize();
  auto& reverse = Make<ReverseGrassBehaviour>(4);
  reverse.Initialize();
  auto& toon = MakeToon(3);
  ASSERT_TRUE(toon.IsInitialized());
  // MakeToon sets neither limit, so these are the component's own defaults.
  EXPECT_EQ(toon.m_AllowedBladesPerVertex, 6);
  EXPECT_EQ(toon.m_AllowedSegmentsPerBlade, 7);
  // 130 points in groups of 64 need a third group for the last 2.
  EXPECT_EQ(grass.DispatchSize(), 3);

  struct Value {
    const char* name;
    float value;
  };
  const platform::ComputeShader& cs = *grass.InstantiatedComputeShader();
  // No frame has run since the components were made, so Initialize alone must have sent these
  // values.
  for (const Value& v : {Value{"_GrassHeight", 1}, {"_GrassWidth", 0.06f}, {"_GrassRandomHeight", 0.25f},
                         {"_BladeRadius", 0.6f}, {"_BladeForward", 0.38f}, {"_BladeCurve", 0}, {"_WindSpeed", 10},
                         {"_WindStrength", 0.05f}, {"_MinFadeDist", 40}, {"_MaxFadeDist", 60}}) {
    SCOPED_TRACE(v.name);
    ASSERT_NE(cs.Find(v.name), nullptr);
    EXPECT_FLOAT_EQ(cs.Find(v.name)->f, v.value);
  }
  EXPECT_EQ(cs.Find("_NumSourceVertices")->i, 130);
  EXPECT_EQ(cs.Find("_MaxBladesPerVertex")->i, 1);
  EXPECT_EQ(cs.Find("_MaxSegmentsPerBlade")->i, 1);
  EXPECT_NE(cs.Find("_LocalToWorld"), nullptr);
  // A value that was never set is not found at all. The plain grass sends neither the random width
  // of the reversed grass nor the interactor values of the painted one.
  EXPECT_EQ(cs.Find("_GrassRandomWidth"), nullptr);
  EXPECT_EQ(cs.Find("_InteractorRadius"), nullptr);
  EXPECT_FLOAT_EQ(reverse.InstantiatedComputeShader()->Find("_GrassRandomWidth")->f, 0.25f);
  EXPECT_FLOAT_EQ(toon.InstantiatedComputeShader()->Find("_InteractorRadius")->f, 0.3f);
  EXPECT_FLOAT_EQ(toon.InstantiatedComputeShader()->Find("_InteractorStrength")->f, 5);
  std::vector<std::string> bound;
  for (const auto& b : reverse.InstantiatedComputeShader()->buffers()) bound.push_back(b.name);
  EXPECT_EQ(bound, (std::vector<std::string>{"_SourceVertices", "_SourceUVs", "_DrawTriangles", "_IndirectArgsBuffer"}));

  const platform::Material& m = *grass.InstantiatedMaterial();
  EXPECT_EQ(m.GetColor("_TopTint"), platform::Color(1, 1, 1, 1));
  EXPECT_EQ(m.GetColor("_BottomTint"), platform::Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_AmbientStrength"), 0.1f);
  // The material reads the very buffer the kernel appends to, so the triangles go from kernel to
  // draw without passing through the CPU.
  ASSERT_EQ(m.buffers().size(), 1u);
  EXPECT_EQ(m.buffers()[0].first, "_DrawTriangles");
  EXPECT_EQ(m.buffers()[0].second, grass.DrawBuffer());
  // The copies are the component's own, not the shared originals.
  EXPECT_NE(grass.InstantiatedMaterial(), grass.material);
  EXPECT_NE(grass.InstantiatedComputeShader(), grass.computeShader);
}

TEST_F(ComputeGrassTest, EachFrameResetsDispatchesThenDrawsBehindABarrier) {
  auto& camObject = platform::Scene::CreateObject("Camera");
  camObject.AddComponent<platform::Camera>();
  // Three different coordinates, so a z of 3 in the shader can't come from a swapped axis.
  camObject.transform().SetPosition({1, 2, 3});
  auto& grass = Make<GrassBehaviour>(100);
  grass.Initialize();
  RunFrames(2);
  const uint64_t draw = grass.DrawBuffer()->id(), args = grass.ArgsBuffer()->id();
  std::vector<std::pair<Kind, uint64_t>> order;
  for (const GpuCallRecord& c : RenderSystem::lastFrameGpuCalls()) order.emplace_back(c.kind, c.buffer);
  // The order matters. Without the counter reset, triangles would pile up on those of the frame
  // before, and the arguments must be back at zero before the kernel counts into them. The barrier
  // makes the kernel's writes visible to the draw that follows.
  EXPECT_EQ(order, (std::vector<std::pair<Kind, uint64_t>>{
                       {Kind::SetCounter, draw}, {Kind::SetData, args}, {Kind::Dispatch, 0}, {Kind::Barrier, 0},
                       {Kind::DrawIndirect, args}}));
  EXPECT_EQ(Calls(Kind::Dispatch)[0].name, ComputeGrassShaders::kProgram);
  // For a dispatch this field holds the number of groups: 100 points at 64 a group make 2.
  EXPECT_EQ(Calls(Kind::Dispatch)[0].first, 2);
  EXPECT_EQ(Calls(Kind::SetCounter)[0].count, 0);
  // Filled with a value that is not expected, so a read that writes nothing shows up.
  int32_t a[4] = {7, 7, 7, 7};
  ASSERT_TRUE(grass.ArgsBuffer()->GetData(a, 0, 1));
  // No vertices yet and one instance: this is the reset state, which the null renderer leaves as
  // it is because it runs no kernel.
  EXPECT_EQ(std::vector<int32_t>(a, a + 4), (std::vector<int32_t>{0, 1, 0, 0}));
  const platform::ComputeValue* camera = grass.InstantiatedComputeShader()->Find("_CameraPositionWS");
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->v.z, 3);
}

TEST_F(ComputeGrassTest, NothingIsDrawnBeforeInitialize) {
  Make<GrassBehaviour>(10);
  Make<ReverseGrassBehaviour>(10);
  RunFrames(2);
  EXPECT_TRUE(RenderSystem::lastFrameGpuCalls().empty());
  // Buffers too are made only in Initialize, so an unused component holds no GPU memory.
  EXPECT_EQ(Backend().bufferCount(), 0u);
}

// A fight hides the field: from the queen's entry into the battle arena until she loses (or
// escapes) the grass computes and draws nothing, while the reversed grass goes on.
TEST_F(ComputeGrassTest, GrassRestsWhileTheQueenIsInTheBattleArena) {
  using CpiTemplate::Game::Scripts::Behaviours::EnemyBattleBehaviour;
  using CpiTemplate::Game::Scripts::Behaviours::PlayerBattleBehaviour;
  using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;
  using Game::Scripts::Models::PlayerData;
  // Prefs and player data are static and outlive a test, so they are cleared here and again at the
  // end.
  platform::Prefs::Reset();
  PlayerData::ResetForTests();
  Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());  // the queen's fighting stats
  auto* arena = platform::Scene::CreateObject("Arena").AddComponent<BattleArenaController>();
  auto* player = platform::Scene::CreateObject("QueenAnt").AddComponent<PlayerBattleBehaviour>();
  auto* enemy = platform::Scene::CreateObject("Enemy").AddComponent<EnemyBattleBehaviour>();
  Make<GrassBehaviour>(10).Initialize();
  Make<ReverseGrassBehaviour>(10).Initialize();
  auto drawn = [] {
    std::vector<std::string> programs;
    for (const GpuCallRecord& c : Calls(Kind::Dispatch)) programs.push_back(c.name);
    // Sorted so that the order in which the two components run doesn't matter. The expected list
    // below has to be in sorted order as well.
    std::sort(programs.begin(), programs.end());
    EXPECT_EQ(Calls(Kind::DrawIndirect).size(), programs.size());
    return programs;
  };
  const std::vector<std::string> both = {ComputeGrassShaders::kReverseProgram, ComputeGrassShaders::kProgram};
  RunFrames(2);
  EXPECT_EQ(drawn(), both);
  arena->StartBattle(*player, *enemy);
  ASSERT_TRUE(BattleArenaController::PlayerIsInArena());
  // The first check comes right after the entry. The second lies more than 5 seconds in, when the
  // refresh of the plain grass has fallen due, and the grass must still rest.
  for (double t : {0.02, 5.0}) {
    RunFor(t);
    EXPECT_EQ(drawn(), std::vector<std::string>{ComputeGrassShaders::kReverseProgram}) << "in the arena";
  }
  arena->EndBattle(true);
  RunFrames(1);
  EXPECT_EQ(drawn(), both) << "after the loss";
  PlayerData::ResetForTests();
  platform::Prefs::Reset();
}

TEST_F(ComputeGrassTest, GrassBehaviourSetsUpAgainEveryRefreshInterval) {
  auto& grass = Make<GrassBehaviour>(10);
  grass.Initialize();
  const uint64_t first = grass.SourceBuffer()->id();
  // The two waits bracket the interval: nothing new at 4.9 seconds, a new source buffer by 5.1.
  RunFor(4.9);
  EXPECT_EQ(grass.SourceBuffer()->id(), first);
  RunFor(0.2);
  EXPECT_NE(grass.SourceBuffer()->id(), first);
  // The old buffers went: three alive, not six.
  EXPECT_EQ(Backend().bufferCount(), 3u);
  // Releasing also clears the initialized state, so the component doesn't go on drawing from
  // buffers that are gone.
  grass.ReleaseBuffers();
  EXPECT_FALSE(grass.IsInitialized());
  EXPECT_EQ(Backend().bufferCount(), 0u);
}

TEST_F(ComputeGrassTest, HeightUpdatesUploadOneRangeFromTheLowestToTheHighestIndex) {
  struct Case {
    std::vector<int32_t> indexes;
    int32_t first, records;
    size_t warnings;
  };
  // The upload runs from the lowest to the highest valid index, with the records between them: {8,
  // 2} sends 8 - 2 + 1 = 7 records from 2. Each index outside 0 to 9 is skipped with its own
  // warning, so {2, 10, -1} sends record 2 and warns twice. With no valid index nothing is sent,
  // marked here by a first of -1.
  for (const Case& c : {Case{{5, 3, 4}, 3, 3, 0}, Case{{7}, 7, 1, 0}, Case{{8, 2}, 2, 7, 0},
                        Case{{2, 10, -1}, 2, 1, 2}, Case{{10}, -1, 0, 1}, Case{{}, -1, 0, 0}}) {
    SCOPED_TRACE(c.indexes.size());
    ResetWorld();
    auto& grass = Make<GrassBehaviour>(10);
    grass.Initialize();
    // Moves the set-up's own writes out of the last frame's journal, so that the height upload is
    // the only write to the source buffer left to find.
    RunFrames(1);
    platform::LogCapture log;
    grass.UpdateGrassHeight(c.indexes, 0.25f);
    RunFrames(1);
    const auto uploads = Calls(Kind::SetData);
    // Each frame also resets the arguments; the rest are height uploads.
    std::vector<GpuCallRecord> heights;
    for (const auto& u : uploads)
      if (u.buffer == grass.SourceBuffer()->id()) heights.push_back(u);
    if (c.first < 0) {
      EXPECT_TRUE(heights.empty());
    } else {
      ASSERT_EQ(heights.size(), 1u);
      EXPECT_EQ(heights[0].first, c.first);
      EXPECT_EQ(heights[0].count, c.records);
    }
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), c.warnings);
    for (int32_t i : c.indexes)
      if (i >= 0 && i < 10) {
        // The new height has to reach both the buffer and the component's own list.
        EXPECT_FLOAT_EQ(SourceUv(grass, i).y, 0.25f);
        EXPECT_FLOAT_EQ(grass.length[static_cast<size_t>(i)].y, 0.25f);
      }
    // Point 0 is in none of the cases, so it must keep its 1. An upload written at the wrong
    // offset would show here.
    EXPECT_FLOAT_EQ(SourceUv(grass, 0).y, 1);
  }
}

TEST_F(ComputeGrassTest, ReverseHeightsGoToTheUvBufferAndSurviveNoRefresh) {
  auto& grass = Make<ReverseGrassBehaviour>(6);
  grass.Initialize();
  const uint64_t source = grass.SourceBuffer()->id();
  grass.UpdateGrassHeight({4, 5}, 0.5f);
  // The list on the CPU side changes at once, without a frame in between.
  EXPECT_FLOAT_EQ(grass.UVs()[4].y, 0.5f);
  EXPECT_FLOAT_EQ(grass.UVs()[3].y, 1);
  // Longer than the 5 seconds after which the plain grass sets up again.
  RunFor(6);
  EXPECT_EQ(grass.SourceBuffer()->id(), source);  // no refresh routine
  // A second Initialize releases the first set-up's buffers.
  grass.UpdateGrass();
  // One more than the plain grass holds: source, uvs, triangles and arguments.
  EXPECT_EQ(Backend().bufferCount(), 4u);
}

TEST_F(ComputeGrassTest, UvCountMismatchIsReportedAndOnlySharedIndexesAreCopied) {
  // One list shorter and one longer than the 6 points.
  for (size_t uvs : {size_t{3}, size_t{9}}) {
    SCOPED_TRACE(uvs);
    ResetWorld();
    auto& grass = Make<GrassBehaviour>(6);
    std::vector<platform::Vector2> list(uvs, {0, 0.5f});
    grass.length.assign(6, {0.8f, 1});
    grass.SetUVs(list);
    platform::LogCapture log;
    grass.Initialize();
    EXPECT_TRUE(log.Contains("UV data count not equals to SourceMesh's UV count!"));
    ASSERT_TRUE(grass.IsInitialized());
    for (int i = 0; i < 6; ++i) {
      const platform::Vector2 uv = SourceUv(grass, i);
      // The x comes from the length list and the y from the uvs, for indexes both have. With 3
      // uvs, records 0 to 2 read (0.8, 0.5) and records 3 to 5 stay zero; with 9, all six are
      // filled and the rest is ignored.
      const bool shared = static_cast<size_t>(i) < uvs;
      EXPECT_FLOAT_EQ(uv.x, shared ? 0.8f : 0) << i;
      EXPECT_FLOAT_EQ(uv.y, shared ? 0.5f : 0) << i;
    }

    auto& reverse = Make<ReverseGrassBehaviour>(6);
    reverse.length.assign(4, {0.7f, 1});  // fewer mesh uvs than UVs entries
    reverse.SetUVs(std::vector<platform::Vector2>(uvs, {0, 0.5f}));
    reverse.Initialize();
    // The reversed grass writes the x into its own list, which keeps its size. With 9 uvs and 4
    // lengths, entries 0 to 3 become 0.7 and the other five stay 0; with 3 uvs all are written.
    for (size_t i = 0; i < uvs; ++i) EXPECT_FLOAT_EQ(reverse.UVs()[i].x, i < std::min<size_t>(4, uvs) ? 0.7f : 0) << i;
  }
}

TEST_F(ComputeGrassTest, WithoutComputeThePointsAreInstancedBladesAfterOneLogLine) {
  // Has to come before Initialize, which decides between the kernel and the fallback.
  Backend().SetComputeSupported(false);
  platform::LogCapture log;
  auto& grass = Make<GrassBehaviour>(1200);
  grass.Initialize();
  RunFor(11);  // two refreshes
  EXPECT_TRUE(grass.IsFallback());
  // Each refresh sets the grass up again, so a line logged at every set-up would be counted three
  // times. Other warnings are left out of the count.
  size_t lines = 0;
  for (const std::string& t : log.Texts(platform::LogChannel::Warning))
    if (t.find("no compute") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  std::vector<int32_t> instances;
  for (const auto& d : RenderSystem::lastFrameDraws())
    if (d.instanced && d.shader == World::Grass::GrassShader::Kind()) instances.push_back(d.instances);
  // An instanced call takes at most 512 blades, so 1200 points split into 512 + 512 + 176.
  EXPECT_EQ(instances, (std::vector<int32_t>{512, 512, 176}));
  EXPECT_TRUE(Calls(Kind::Dispatch).empty());
  EXPECT_EQ(Backend().bufferCount(), 0u);
}

TEST_F(ComputeGrassTest, ToonGrassSetsUpWhenEnabledAndReleasesWhenDisabled) {
  auto& toon = MakeToon(20);
  platform::GameObject& object = toon.gameObject();
  ASSERT_TRUE(toon.IsInitialized());
  // 6 blades of 2 * 7 - 1 = 13 triangles for each of the 20 points.
  EXPECT_EQ(toon.DrawBuffer()->count(), 20 * 6 * 13);
  RunFrames(1);
  EXPECT_EQ(Calls(Kind::DrawIndirect).size(), 1u);
  object.SetActive(false);
  EXPECT_FALSE(toon.IsInitialized());
  EXPECT_EQ(Backend().bufferCount(), 0u);

  // No painter (or an empty mesh): nothing is set up.
  auto& bare = platform::Scene::CreateObject("Bare");
  bare.AddComponent<platform::MeshFilter>();
  // The object is active, so the component tries its set-up as soon as it is added and must give
  // up without points.
  EXPECT_FALSE(bare.AddComponent<ToonGrassOperation>()->IsInitialized());
}

}  // namespace
