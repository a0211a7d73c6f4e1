// Start-up: the game gate, the sequential order, the level choice at start, progress marks, the
// interstitial window and the quit save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmPlayerProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskRunner.h"

namespace flow_test {
namespace {

// The same twelve names as the scene's Levels, for parsing without a scene.
std::vector<std::string> Levels12() { return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}; }

TEST(SequentialOrderTest, KeepsParsableListedIdsOnceInOrder) {
  struct Case {
    const char* text;
    std::vector<int32_t> ids;
  };
  // In the first row the spaces are trimmed, a is no number, the second 3 is a repeat and 99 is
  // not a level, which leaves 3 and 1. A plus sign is accepted, 2147483648 is one too large for
  // int32_t, and 1.5 is dropped, not cut to 1.
  const std::vector<Case> cases = {
      {" 3, 1,a,3,99", {3, 1}},
      {"", {}},
      {"12,+2, 7 ,0,-1", {12, 2, 7}},
      {"1,,2,", {1, 2}},
      {"2147483648,5,1.5", {5}},
      {"4,4,4", {4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameController::ParseSequentialOrder(c.text, Levels12()), c.ids) << '"' << c.text << '"';
  // Ids are checked against the names passed in, not against a fixed range: 1 is dropped because
  // this list lacks it, and 13 is kept.
  EXPECT_EQ(GameController::ParseSequentialOrder("1,2,13", {"2", "13"}), (std::vector<int32_t>{2, 13}));
}

TEST_F(FlowTest, AnOrderWithoutAValidIdFallsBackToTheDefaultWithOneWarning) {
  LoadScene();
  Config().SequentialGameOrder.Value = "a, 99,0";
  platform::LogCapture log;
  // The fallback is levels 1 to 8 and not all twelve. The warning carries the rejected text, so a
  // bad setting can be traced from the log.
  EXPECT_EQ(GameController::ValidateSequentialOrder(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
  EXPECT_TRUE(log.Contains("a, 99,0"));

  Config().SequentialGameEnabled.Value = true;
  Game().InitializeGame();
  EXPECT_EQ(Config().TotalLevelCount, 8);
  EXPECT_EQ(Config().LastLevelId, 8);
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
}

TEST_F(FlowTest, SequentialOrderSetsTheLevelCountAndLastLevel) {
  LoadScene();
  Config().SequentialGameEnabled.Value = true;
  Config().SequentialGameOrder.Value = " 3, 1,a,3,99";
  Game().InitializeGame();
  EXPECT_EQ(Game().SequentialLevelList(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Config().TotalLevelCount, 2);
  // The last level is the one at the end of the list, not the highest id: with 3, 1 it is level 1.
  EXPECT_EQ(Config().LastLevelId, 1);
  EXPECT_EQ(PlayerData::PlayerLevel(), 3) << "a player on level 1 starts on the list's first id";
  EXPECT_EQ(InGame().CurrentLevel->LevelId, 3);
  // Moves the player to the end of the list, where the next level wraps round to 3.
  PlayerData::SetPlayerLevel(1);
  EXPECT_EQ(Game().GetNextLevelId(), 3) << "after the last id comes the first";
  EXPECT_TRUE(Game().IsThisLastLevel());
}

TEST_F(FlowTest, LevelChoiceAtStart) {
  struct Case {
    const char* name;
    bool sequential;
    const char* order;
    bool startWithNext;
    int32_t playerLevel;
    std::vector<int32_t> opened;
    int32_t level;  // PlayerLevel and CurrentMapId afterwards
    bool resumed;   // coins credited, the left level reset, the travel stamped
  };
  // Resuming on 4 opens 5, and on 12 wraps to 1. With the order 3, 1, 5 the next after 1 is 5 and
  // after 5 is 3. Without a resume, level 1 starts on the list's first id although 1 is listed,
  // while 5 is kept. Level 7 is not in the list and goes to 3.
  const std::vector<Case> cases = {
      {"first run", false, "", false, 1, {}, 1, false},
      {"plain continue", false, "", false, 6, {1}, 6, false},
      {"resume to the next", false, "", true, 4, {1}, 5, true},
      {"resume on the last level", false, "", true, 12, {1}, 1, true},
      {"sequential resume", true, "3,1,5", true, 1, {1}, 5, true},
      {"sequential resume on the last id", true, "3,1,5", true, 5, {1}, 3, true},
      {"sequential first level", true, "3,1,5", false, 1, {1}, 3, false},
      {"sequential listed level", true, "3,1,5", false, 5, {1}, 5, false},
      {"sequential unlisted level", true, "3,1,5", false, 7, {1, 5, 3, 9}, 3, false},
      {"sequential unlisted, none opened", true, "3,1,5", false, 7, {}, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeats the fixture's set-up for each row, as the level, coins and stamps of one row would
    // otherwise carry over into the next.
    ResetWorld();
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    LoadScene();
    Config().SequentialGameEnabled.Value = c.sequential;
    if (c.sequential) Config().SequentialGameOrder.Value = c.order;
    PlayerData::SetPlayerLevel(c.playerLevel);
    PlayerData::SetCurrentMapId(c.playerLevel);
    PlayerData::SetStartWithNextLevel(c.startWithNext);
    // 500 coins wait beside a balance of 100. A resume pays them out for 600; any other start
    // leaves 100. The waiting amount is cleared in both cases, so it cannot be paid later.
    PlayerData::SetCheckGameOverPanelCoin(500);
    PlayerData::SetCurrencyAmount(100);
    // Emptied first so that the list holds just the row's ids, and stays empty for the first run.
    PlayerData::OpenedMapIds().Clear();
    for (int32_t id : c.opened) PlayerData::OpenedMapIds().Add(id);
    PlayerData::BrokenFenceIds().Add(3);
    // Levels 1 to 12 come from the 12-level lists at the one-time copy.
    PlayerData::LevelData15().Set(c.playerLevel - 1, "played");
    PlayerData::SetWorkerCount(4);

    Game().InitializeGame();

    EXPECT_EQ(PlayerData::PlayerLevel(), c.level);
    EXPECT_EQ(PlayerData::CurrentMapId(), c.level);
    EXPECT_EQ(InGame().CurrentLevel->LevelId, c.level);
    EXPECT_FALSE(PlayerData::StartWithNextLevel());
    EXPECT_EQ(PlayerData::CheckGameOverPanelCoin(), 0);
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.resumed ? 600 : 100);
    // Level lists are indexed by id - 1, so level 4 sits at index 3. The text stored before the
    // start differs from the default, which makes a reset visible.
    const bool reset = PlayerData::LevelData()[c.playerLevel - 1] == PlayerData::DefaultLevelData()[c.playerLevel - 1];
    EXPECT_EQ(reset, c.resumed) << "the level left is reset at a resume only";
    EXPECT_EQ(PlayerData::WorkerCount(), c.resumed ? 0 : 4);
    // The key carries the id of the map being left: a resume from 4 to 5 writes MapElement:4.
    const std::string stamp = "MapElement:" + std::to_string(c.playerLevel);
    EXPECT_EQ(platform::Prefs::Instance().HasKey(stamp), c.resumed) << "stamped with the map being left";
    if (c.resumed) {
      int64_t at = 0;
      EXPECT_TRUE(platform::Clock::ParseIsoUtc(platform::Prefs::Instance().GetString(stamp), at));
      // The travel time of 15 minutes and 0 seconds is stored under the same index as the level
      // left, beside its time stamp.
      EXPECT_EQ(PlayerData::MapTravelDurationMinutes()[c.playerLevel - 1], 15);
      EXPECT_EQ(PlayerData::MapTravelDurationSeconds()[c.playerLevel - 1], 0);
    }
  }
}

TEST_F(FlowTest, InitializedIsRaisedBeforeTheCopyAndTheLevelChoice) {
  LoadScene();
  PlayerData::SetPlayerLevel(4);
  PlayerData::SetStartWithNextLevel(true);
  std::vector<std::string> seen;
  // Takes a snapshot at the moment Initialized is raised. It shows level 4 and no copy yet, so an
  // action registered here must not rely on the final level, which becomes 5 later in the same
  // call.
  GameController::DoAfterInitialized([&] {
    seen.push_back("copied " + std::to_string(PlayerData::LevelDataCopied()) + " level " +
                   std::to_string(PlayerData::PlayerLevel()));
  });
  EXPECT_TRUE(seen.empty());
  Game().InitializeGame();
  EXPECT_EQ(seen, (std::vector<std::string>{"copied 0 level 4"}));
  EXPECT_EQ(PlayerData::PlayerLevel(), 5);
  EXPECT_TRUE(PlayerData::LevelDataCopied());
  EXPECT_EQ(PlayerData::LevelData().Count(), 12) << "the 12-level lists replace the 8-level ones";

  // After the start an action runs at once; setting the flag again raises nothing.
  int now = 0;
  GameController::DoAfterInitialized([&] { ++now; });
  EXPECT_EQ(now, 1);
  int raised = 0;
  GameController::Initialized.Subscribe([&](bool) { ++raised; });
  GameController::SetIsInitialized(true);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FlowTest, DoAfterInitializedWaitsForTrueOnly) {
  int runs = 0;
  GameController::DoAfterInitialized([&] { ++runs; });
  // A raise with false must neither run the action nor use up its one turn, as the later true
  // still has to reach it.
  GameController::Initialized.Raise(false);
  EXPECT_EQ(runs, 0);
  GameController::SetIsInitialized(true);
  GameController::SetIsInitialized(false);
  // A second change to true raises the event again, but the action has had its turn and must not
  // run twice.
  GameController::SetIsInitialized(true);
  EXPECT_EQ(runs, 1) << "once";
}

TEST_F(FlowTest, ProgressMarksEveryTenPercentUpToSeventy) {
  LoadScene();
  Game().InitializeGame();
  auto& steps = ZorbitGM::ZorGm::PlayerProgress();
  ASSERT_NE(steps.OpenSteps().Find("L001"), nullptr);
  struct Step {
    float progress;
    int32_t threshold;
  };
  // A call closes at most one mark. The mark at 10 holds at 0.0999 and closes at exactly 0.1,
  // which moves the threshold to 20. A jump to 0.95 then gives 30, and needs a second call to
  // reach 40. At 80 nothing more closes, even at full progress.
  const std::vector<Step> table = {{0.05f, 10}, {0.0999f, 10}, {0.1f, 20}, {0.1f, 20}, {0.95f, 30},
                                   {0.95f, 40}, {0.5f, 50}, {0.5f, 60}, {0.59f, 60}, {0.7f, 70},
                                   {0.7f, 80}, {1.0f, 80}};
  for (const auto& s : table) {
    Game().IncreasePlayerProgressOnPercentage(s.progress);
    EXPECT_EQ(PlayerData::PlayerProgressThreshold(), s.threshold) << s.progress;
  }
  EXPECT_EQ(platform::Prefs::Instance().GetInt("rateUsTotalTryCount"), 7) << "one rating try per mark";
  // Initialising opened step 1, and each of the seven marks closes one step and opens the next, so
  // 1 + 7 = 8.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("gmProgressLevel"), 8) << "seven steps closed as success";
  EXPECT_NE(steps.OpenSteps().Find("L008"), nullptr) << "and the next one open";
}

TEST_F(FlowTest, InterstitialWindowCountsGameTime) {
  LoadScene();
  Game().InitializeGame();
  EXPECT_TRUE(Game().IsInterstitialAvailable);
  Game().SetInterstitialDelay();
  EXPECT_EQ(Game().InterstitialTimer, 20.0f);
  platform::Time::SetTimeScale(0.5f);
  const double realStart = platform::Time::unscaledTime();
  // RunFor counts game time, so 19.9 s at half speed takes about 39.8 s of real time. The window
  // is still closed 0.1 s before its end, which a timer on real time would have passed long ago.
  RunFor(19.9);
  EXPECT_FALSE(Game().IsInterstitialAvailable);
  EXPECT_GT(platform::Time::unscaledTime() - realStart, 39.0) << "half speed: twice the real time";
  // Brings the total to 20.1 s, just past the 20 s delay; the timer rests at 0 and does not go
  // below it.
  RunFor(0.2);
  EXPECT_TRUE(Game().IsInterstitialAvailable);
  EXPECT_EQ(Game().InterstitialTimer, 0.0f);
}

TEST_F(FlowTest, QuitStoresTheLevelBuildItAskedForBeforeSaving) {
  LoadScene();
  Game().InitializeGame();
  RunFrames(2);
  // A grid-like listener: builds off the main thread and stores the result by a main-thread post.
  GameController::OnSaveRequired.Subscribe([](bool paused) {
    EXPECT_TRUE(paused);
    platform::SerialQueue::Shared().Run([] {
      // The result arrives in two hops, the serial queue and then a main-thread post. The quit has
      // to wait for the first and run the second before it saves, or this level data would be
      // lost.
      platform::MainThread::Post([] { PlayerData::SetLevelData18("built at quit"); });
    });
  });
  platform::Application::Quit();
  // Reads the preference store and not PlayerData, which shows that the late value was part of
  // what was saved.
  EXPECT_EQ(platform::Prefs::Instance().GetString("LevelData18"), "built at quit");
}

}  // namespace
}  // namespace flow_test
