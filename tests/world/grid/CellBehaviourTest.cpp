#include "world/grid/CellBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
using platform::Scene;

// Stand-ins for the collider and the navigation source that a cell switches.
class TestCellCollider : public platform::Component {};
COLONY_COMPONENT_NOFIELDS(TestCellCollider, "Tests");
class TestCellNavigationSource : public platform::Component {};
COLONY_COMPONENT_NOFIELDS(TestCellNavigationSource, "Tests");

struct CellSpec {
  std::string id;
  float maxHealth;
  float currentHealth;
  bool activated = false;
  bool harvested = false;
  std::vector<std::string> neighbours = {};
};

class CellBehaviourTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    savedCollider_ = CellBehaviour::ColliderTypeName();
    savedSource_ = CellBehaviour::NavigationSourceTypeName();
    CellBehaviour::ColliderTypeName() = "TestCellCollider";
    CellBehaviour::NavigationSourceTypeName() = "TestCellNavigationSource";
    Advance(kStep);  // the clock has started, as in play
  }
  void TearDown() override {
    CellBehaviour::ColliderTypeName() = savedCollider_;
    CellBehaviour::NavigationSourceTypeName() = savedSource_;
    SceneTest::TearDown();
  }

  // Loads the cells as a level asset would hold them and records every event they raise.
  void Load(const std::vector<CellSpec>& specs) {
    std::string text = "{\"objects\":[";
    for (size_t i = 0; i < specs.size(); ++i) {
      const CellSpec& s = specs[i];
      if (i > 0) text += ",";
      text += "{\"id\":\"" + s.id + "\",\"name\":\"" + s.id + "\",\"tag\":\"Cell\",\"components\":[" +
              "{\"type\":\"CellBehaviour\",\"fields\":{\"X\":" + std::to_string(i) + ",\"Y\":0" +
              ",\"Activated\":" + (s.activated ? "true" : "false") + ",\"Harvested\":" + (s.harvested ? "true" : "false") +
              ",\"_maxHealth\":" + std::to_string(s.maxHealth) + ",\"_currentHealth\":" + std::to_string(s.currentHealth) +
              ",\"_grassIndexes\":[" + std::to_string(2 * i) + "," + std::to_string(2 * i + 1) + "],\"_neighbours\":[";
      for (size_t n = 0; n < s.neighbours.size(); ++n) text += (n ? ",{\"ref\":\"" : "{\"ref\":\"") + s.neighbours[n] + "\"}";
      text += "]}},{\"type\":\"TestCellCollider\"},{\"type\":\"TestCellNavigationSource\"}]}";
    }
    text += "]}";
    auto result = platform::SceneFile::LoadSceneText(text, "cells");
    ASSERT_TRUE(result.ok) << result.error;
    for (const CellSpec& s : specs) {
      CellBehaviour* cell = Scene::Find(s.id)->GetComponent<CellBehaviour>();
      ASSERT_NE(cell, nullptr);
      cells_[s.id] = cell;
      cell->OnObjectSpawn.Subscribe([this, id = s.id](CellBehaviour&) { log_.push_back(id + ":spawn"); });
      cell->OnHealthChanged.Subscribe(
          [this, id = s.id](CellBehaviour& c) { log_.push_back(id + ":health " + std::to_string(c.CurrentHealth()).substr(0, 3)); });
      cell->OnActivated.Subscribe([this, id = s.id](CellBehaviour&) { log_.push_back(id + ":activated"); });
      cell->OnHarvested.Subscribe([this, id = s.id](CellBehaviour&) { log_.push_back(id + ":harvested"); });
    }
  }
  CellBehaviour& Cell(const std::string& id) { return *cells_.at(id); }
  // Frames of a binary-exact length, so that waits end exactly where the test says.
  static constexpr double kStep = 0.125;
  void Advance(double seconds) { RunFor(seconds, kStep); }
  static bool Biteable(const CellBehaviour& c) { return c.Collider()->enabled() && c.NavigationSource()->enabled(); }
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  std::map<std::string, CellBehaviour*> cells_;
  std::vector<std::string> log_;
  std::string savedCollider_, savedSource_;
};

TEST_F(CellBehaviourTest, FieldsComeFromTheLevelAsset) {
  Load({{"a", 4, 3, true, false, {"b"}}, {"b", 2, 2, false, false, {"a"}}});
  CellBehaviour& a = Cell("a");
  EXPECT_EQ(a.MaxHealth(), 4.0f);
  EXPECT_EQ(a.CurrentHealth(), 3.0f);
  EXPECT_TRUE(a.Activated);
  EXPECT_EQ(a.GrassIndexes(), (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(a.Neighbours().size(), 1u);
  EXPECT_EQ(a.Neighbours()[0].Get(), &Cell("b"));
  EXPECT_EQ(a.ObjectPerCell(), 2);
  EXPECT_NE(a.Collider(), nullptr);
  EXPECT_NE(a.NavigationSource(), nullptr);
}

TEST_F(CellBehaviourTest, SpawnThresholdsFollowTheRestoredHealth) {
  struct Case {
    float maxHealth, restored;
    std::vector<float> thresholds;
  };
  const Case cases[] = {
      {4, 4, {2, 0}}, {4, 2, {2, 0}}, {4, 1.2f, {0}}, {2, 2, {1, 0}}, {8, 3.9f, {0}}, {1, 0.5f, {0.5f, 0}},
  };
  for (const Case& c : cases) {
    Load({{"a", c.maxHealth, c.maxHealth}});
    CellBehaviour& a = Cell("a");
    a.Initialize(true, false, c.restored);
    EXPECT_EQ(a.CreateObjectHealths(), c.thresholds) << c.maxHealth << " restored at " << c.restored;
    EXPECT_TRUE(Biteable(a));
    Scene::ResetAll();
  }
}

TEST_F(CellBehaviourTest, InitializeSetsTheBiteableStateTogether) {
  struct Case {
    bool activated, harvested;
    float health;
    bool biteable, harvestedAfter;
  };
  const Case cases[] = {
      {false, false, 2, false, false},
      {true, false, 2, true, false},
      {true, true, 0, false, true},
      {true, false, 0, false, true},  // a restored health of 0 harvests, whatever the flag said
  };
  for (const Case& c : cases) {
    Load({{"a", 2, 2}});
    CellBehaviour& a = Cell("a");
    a.Initialize(c.activated, c.harvested, c.health);
    EXPECT_EQ(Biteable(a), c.biteable) << c.activated << c.harvested << c.health;
    EXPECT_EQ(a.Harvested, c.harvestedAfter);
    EXPECT_EQ(a.CreateObjectHealths().empty(), !c.biteable);
    Scene::ResetAll();
  }
}

TEST_F(CellBehaviourTest, HarvestingBiteRaisesEverythingInOrder) {
  // a is bitten down; b is dormant, c already harvested, d already edible.
  Load({{"a", 2, 2, true, false, {"b", "c", "d"}},
        {"b", 2, 2, false, false, {"a"}},
        {"c", 2, 0, true, true, {"a"}},
        {"d", 2, 2, true, false, {"a"}}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 2);
  Cell("b").Initialize(false, false, 2);
  Take();

  std::vector<std::string> seen;
  a.OnObjectSpawn.Subscribe([&](CellBehaviour& c) { seen.push_back("spawn at " + std::to_string(c.CurrentHealth()).substr(0, 3)); });
  Cell("b").OnActivated.Subscribe([&](CellBehaviour&) {
    seen.push_back(std::string("b sees a harvested ") + (a.Harvested ? "yes" : "no") + ", health " +
                   std::to_string(a.CurrentHealth()).substr(0, 3) + ", biteable " + (Biteable(a) ? "yes" : "no"));
  });

  a.EatStartedForQueen(5, 0.5f);  // the first bite lands inside the call
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:spawn", "a:spawn", "b:activated", "d:activated", "a:harvested", "a:health 0.0"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"spawn at 2.0", "spawn at 2.0", "b sees a harvested yes, health 0.0, biteable no"}));
  EXPECT_TRUE(Cell("b").Activated);
  EXPECT_TRUE(Biteable(Cell("b")));
  EXPECT_EQ(Cell("b").CreateObjectHealths(), (std::vector<float>{1, 0}));
  EXPECT_FALSE(Biteable(a));
}

TEST_F(CellBehaviourTest, QueenBitesEmitAPieceAtEachThreshold) {
  Load({{"a", 4, 4, true}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 4);
  Take();
  a.EatStartedForQueen(1, 0.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:health 3.0"}));
  Advance(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:spawn", "a:health 2.0"}));
  Advance(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:health 1.0"}));
  Advance(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:spawn", "a:harvested", "a:health 0.0"}));
  Advance(2);
  EXPECT_TRUE(Take().empty()) << "the routine ends at 0 health";
}

TEST_F(CellBehaviourTest, CellRestoredBelowHalfEmitsOnlyAtZero) {
  Load({{"a", 4, 4, true}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 1.5f);
  Take();
  a.EatStartedForQueen(1, 0.25f);
  Advance(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:health 0.5", "a:spawn", "a:harvested", "a:health 0.0"}));
}

TEST_F(CellBehaviourTest, CellRestoredAfterAHarvestedNeighbourEmitsEachThresholdOnce) {
  Load({{"a", 2, 2, false, false, {"b"}}, {"b", 4, 4, false, false, {"a"}}});
  Cell("a").Initialize(true, true, 0);  // restored harvested: activates b with its authored health
  ASSERT_TRUE(Cell("b").Activated);
  Cell("b").Initialize(true, false, 4);  // then b's own state: thresholds built afresh
  EXPECT_EQ(Cell("b").CreateObjectHealths(), (std::vector<float>{2, 0}));
  Take();
  Cell("b").EatStartedForQueen(1, 0.125f);
  Advance(1);
  std::vector<std::string> log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:spawn"), 2);
}

TEST_F(CellBehaviourTest, WorkerBiteAfterTheQueenHarvestedRunsTheHarvestAgain) {
  Load({{"a", 2, 2, true, false, {"b"}}, {"b", 2, 2, false, false, {"a"}}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 2);
  Take();
  a.EatStartedForWorker(1, 1.0f);
  a.EatStartedForQueen(5, 0.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:spawn", "a:spawn", "b:activated", "a:harvested", "a:health 0.0"}));
  Advance(1.0);
  // No threshold is left, the health stays 0, and the harvest step runs again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:activated", "a:harvested", "a:health 0.0"}));
  Advance(2.0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CellBehaviourTest, WorkerBitesOneDelayAfterTheStartAndStopsWhenAsked) {
  Load({{"a", 8, 8, true}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 8);
  Take();
  a.EatStartedForWorker(1, 0.5f);
  EXPECT_TRUE(Take().empty()) << "no bite inside the starting call";
  Advance(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:health 7.0"}));

  // A worker that ends its bite from a spawn handler: that bite still lands, then nothing more.
  a.OnObjectSpawn.Subscribe([&](CellBehaviour& c) { c.EatEndedForWorker(); });
  a.EatStartedForWorker(3, 0.5f);
  Advance(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:spawn", "a:health 4.0"}));
  Advance(2);
  EXPECT_TRUE(Take().empty());

  a.EatStartedForWorker(1, 0.5f);
  a.EatEndedForWorker();
  Advance(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CellBehaviourTest, QueenTouchingAgainWithinTheDelayDoesNotBiteTwice) {
  Load({{"a", 8, 8, true}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 8);
  a.EatStartedForQueen(1, 1.0f);  // bites at once (t = 0.125)
  EXPECT_EQ(a.CurrentHealth(), 7.0f);
  Advance(0.25);
  a.EatEndedForQueen();
  a.EatStartedForQueen(1, 1.0f);  // t = 0.375, within the delay: this pass skips the bite...
  EXPECT_EQ(a.CurrentHealth(), 7.0f);
  Advance(0.875);
  EXPECT_EQ(a.CurrentHealth(), 7.0f);  // ...and still waits a full delay, past the first one's end
  Advance(0.25);
  EXPECT_EQ(a.CurrentHealth(), 6.0f);  // bitten at t = 1.375
  // The queen and a worker bite one cell independently.
  a.EatStartedForWorker(1, 1.0f);
  Advance(1.0);
  EXPECT_EQ(a.CurrentHealth(), 4.0f);
}

// The queen held on a cell for a minute of game time bites once per delay on the game's own
// clocks: the fixed default step, a 60 Hz step and a jittery real-time one, none of which add up
// to the delay exactly. A pass that wrongly finds the delay not yet over skips a whole delay.
TEST_F(CellBehaviourTest, QueenHeldOnACellBitesOncePerDelay) {
  struct Case {
    const char* clock;
    std::function<double(int64_t frame)> step;
    double longestFrame;
    int minBites, maxBites;
  };
  // Frames of 8 to 25 whole milliseconds in a fixed pseudo-random order, as a millisecond frame
  // clock gives them; their sums often meet the delay exactly.
  auto jitter = [](int64_t frame) {
    const uint32_t h = static_cast<uint32_t>(frame) * 2654435761u;
    return static_cast<double>(8 + (h >> 16) % 18) / 1000.0;
  };
  const Case cases[] = {
      {"0.02 s step", [](int64_t) { return 0.02; }, 0.02, 599, 601},
      {"1/60 s step", [](int64_t) { return 1.0 / 60.0; }, 1.0 / 60.0, 599, 601},
      // Each bite lands in the first frame after the delay: at least 60 / (0.1 + 0.025) bites.
      {"jittery real-time step", jitter, 0.025, 480, 601},
  };
  constexpr float kDelay = 0.1f;
  for (const Case& c : cases) {
    ResetWorld();
    Load({{"a", 10000, 10000, true}});
    CellBehaviour& a = Cell("a");
    a.Initialize(true, false, 10000);
    std::vector<double> bites;
    a.OnHealthChanged.Subscribe([&](CellBehaviour&) { bites.push_back(platform::Time::time()); });
    int64_t frame = 0;
    RunFrames(1, c.step(frame++));
    const double start = platform::Time::time();
    a.EatStartedForQueen(1, kDelay);
    while (platform::Time::time() - start < 60) RunFrames(1, c.step(frame++));
    a.EatEndedForQueen();

    EXPECT_GE(static_cast<int>(bites.size()), c.minBites) << c.clock;
    EXPECT_LE(static_cast<int>(bites.size()), c.maxBites) << c.clock;
    double shortest = 1e9, longest = 0;
    for (size_t i = 1; i < bites.size(); ++i) {
      shortest = std::min(shortest, bites[i] - bites[i - 1]);
      longest = std::max(longest, bites[i] - bites[i - 1]);
    }
    EXPECT_GT(shortest, kDelay - 1e-6) << c.clock << ": never two bites within one delay";
    EXPECT_LT(longest, kDelay + c.longestFrame + 1e-6) << c.clock << ": no pass skipped its bite";
  }
}

TEST_F(CellBehaviourTest, HealthNeverGoesBelowZero) {
  Load({{"a", 2, 2, true}});
  CellBehaviour& a = Cell("a");
  a.Initialize(true, false, 2);
  for (float value : {-3.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    a.SetCurrentHealth(value);
    EXPECT_EQ(a.CurrentHealth(), 0.0f);
    EXPECT_FALSE(std::signbit(a.CurrentHealth()));
    EXPECT_TRUE(a.Harvested);
  }
}

}  // namespace
