// Loading a level and its root: event order and timings, the worker spawn, a whole travel, the
// fallbacks for missing or refused level assets, and the map progress lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "framework/navigation/Nav.h"
#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmPlayerProgress.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/loop/Loop.h"
#include "platform/physics/Physics.h"
#include "screens/panels/InGamePanel.h"
#include "support/TempDir.h"
#include "world/grid/GridController.h"

namespace flow_test {
namespace {

using Game::Scripts::Behaviours::LevelBehaviour;
using GridController = CpiTemplate::Game::Scripts::Controllers::GridController;

TEST_F(FlowTest, GameLayersNameTheEngineLayersAndTheirMatrix) {
  // The names must resolve to an index of 8 or above; which index each one gets is left open.
  for (const char* name : {"Ant", "Ground", "RallyWorkerTrigger", "Cell", "ObjectPiece", "Wall", "QueenBody"})
    EXPECT_GE(platform::LayerMask::NameToLayer(name), 8) << name;
  auto layer = [](const char* n) { return platform::LayerMask::NameToLayer(n); };
  EXPECT_FALSE(platform::Physics::GetIgnoreLayerCollision(layer("Ant"), layer("Cell")));
  EXPECT_FALSE(platform::Physics::GetIgnoreLayerCollision(layer("Ant"), layer("RallyWorkerTrigger")));
  // Cells ignore one another, while ants must still meet both cells and rally triggers.
  EXPECT_TRUE(platform::Physics::GetIgnoreLayerCollision(layer("Cell"), layer("Cell")));
}

TEST_F(FlowTest, FirstLoadOrderAndTimings) {
  LoadScene();
  PlayerData::SetWorkerCount(5);
  PlayerData::SetOnPauseCollectedMoney(70);
  std::vector<std::string> order;
  std::vector<double> workerTimes;
  double gridAt = -1;
  // The handlers are attached before InitializeGame because GameStarted and Started are both
  // raised inside that call, before any frame runs.
  InGameController::GameStarted.Subscribe([&](bool initialize) { order.push_back(initialize ? "GameStarted(true)" : "GameStarted(false)"); });
  LevelBehaviour::Started.Subscribe([&] { order.push_back("Started"); });
  GridController::OnGridInitialized.Subscribe([&] {
    order.push_back("OnGridInitialized");
    gridAt = platform::Time::time();
  });
  platform::LogCapture log;
  Game().InitializeGame();
  EXPECT_EQ(order, (std::vector<std::string>{"GameStarted(true)", "Started"})) << "GameStarted inside Initialize";
  auto* level = InGame().CurrentLevel.Get();
  ASSERT_NE(level, nullptr);
  // On a first load the level stands at its target straight away, with no slide into place.
  EXPECT_EQ(level->transform().position(), level->TargetPosition);

  int32_t seen = 0;
  for (int i = 0; i < 100; ++i) {
    RunFrames(1);
    // The count is polled once a frame and a change adds one time. Two workers spawned in the same
    // frame would leave fewer than five entries and fail the size check below.
    if (level->GetWorkerCount() != seen) {
      seen = level->GetWorkerCount();
      workerTimes.push_back(platform::Time::time());
    }
  }
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[2], "OnGridInitialized") << "the grid is built once the level has started";
  ASSERT_EQ(workerTimes.size(), 5u);
  // The first worker comes 0.1 s after the grid is built and the others 0.1 s apart. The slack is
  // there because times are read on whole frames.
  EXPECT_NEAR(workerTimes[0] - gridAt, 0.1, 0.021);
  for (size_t i = 1; i < workerTimes.size(); ++i) EXPECT_NEAR(workerTimes[i] - workerTimes[i - 1], 0.1, 0.021);

  // 0.5 s after the fade the in-game panel pays the coins left in the basket.
  auto* panels = ZorbitNavigation::Nav::Panel();
  EXPECT_NE(dynamic_cast<Game::Scripts::Views::Panels::InGamePanel*>(panels->ActivePanelView()), nullptr);
  EXPECT_TRUE(log.Contains("IN GAME PANEL NOT NULL "));
  // The 70 coins move from the paused store to the currency, and the store drops to 0 so that they
  // cannot be paid twice.
  EXPECT_EQ(PlayerData::CurrencyAmount(), 70);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0);
}

// A level needs at least one worker. The raised count is also written back, so the stored value
// and the level agree.
TEST_F(FlowTest, StoredWorkerCountZeroSpawnsOneAndStoresIt) {
  LoadScene();
  PlayerData::SetWorkerCount(0);
  Game().InitializeGame();
  RunFrames(30);
  EXPECT_EQ(InGame().CurrentLevel->GetWorkerCount(), 1);
  EXPECT_EQ(PlayerData::WorkerCount(), 1);
}

TEST_F(FlowTest, SmallFirstLevelRaisesItsFlagOnEverySet) {
  LoadScene();
  Config().SmallLevel1Enabled.Value = true;
  std::vector<bool> raised;
  // The event is raised even when the value stays the same. The four entries come from the first
  // load (true), the repeated set (true), and the loads of levels 2 and 3 (false each).
  InGameController::OnUseSmallLevel1DataChanged.Subscribe([&](bool v) { raised.push_back(v); });
  Game().InitializeGame();
  EXPECT_EQ(InGame().CurrentLevel->gameObject().name(), "Level_1_Small");
  EXPECT_TRUE(PlayerData::LevelData18Loaded());
  InGame().SetUseSmallLevel1Data(true);
  // Loading any level other than 1 clears the flag; no separate call is needed.
  InGame().Initialize(2, {}, false);
  InGame().Initialize(3, {}, false);
  EXPECT_EQ(raised, (std::vector<bool>{true, true, false, false}));
}

// The player travels from the current level to `target`, as the map card does.
void Travel(int32_t target) {
  // GameStarted is raised while the next level loads, when PlayerLevel still names the level being
  // left. The reset works on that level, so it must come before SetPlayerLevel, and the old map id
  // must be recorded before it is overwritten. The target is captured by value because the handler
  // outlives this function.
  InGameController::GameStarted.Subscribe([target](bool) {
    MapController::ResetCurrentLevelData();
    PlayerData::TraveledMapIds().Add(PlayerData::CurrentMapId());
    PlayerData::SetPlayerLevel(target);
    PlayerData::SetCurrentMapId(target);
  });
  InGameController::Instance()->CurrentLevel->Complete(true, target, 0);
}

TEST_F(FlowTest, AWholeTravel) {
  LoadScene();
  Config().SmallLevel1Enabled.Value = true;
  Game().InitializeGame();
  RunFrames(30);
  // A Ref can be tested after its object is destroyed, which the check further down relies on; a
  // raw pointer would just dangle.
  platform::Ref<LevelBehaviour> first = InGame().CurrentLevel;
  // Three marked layouts show which one the travel resets: the small level 1, the ordinary level 1
  // at index 0, and level 2 at index 1. Only the first may change.
  PlayerData::SetLevelData18("eaten small layout");
  PlayerData::LevelData().Set(0, "level 1 untouched");
  PlayerData::LevelData().Set(1, "level 2 as saved");
  PlayerData::BrokenFenceIds().Add(2);
  std::vector<std::string> events;
  InGameController::GameEnded.Subscribe([&](bool ok, int32_t target) {
    // The time is stored as rounded tenths of a second, so 1.64 s becomes 16. The expected text
    // below is rounded the same way.
    events.push_back("GameEnded " + std::to_string(ok) + " " + std::to_string(target) + " at " +
                     std::to_string(static_cast<int>(platform::Time::time() * 10 + 0.5)));
  });
  InGameController::GameStarted.Subscribe([&](bool initialize) { events.push_back("GameStarted " + std::to_string(initialize)); });
  const double start = platform::Time::time();
  Travel(2);
  // GameEnded comes one second after Complete, so 1.5 s takes in the load of level 2 as well.
  RunFor(1.5);
  // The game's own GameEnded handler loads the next level, so it starts within that raise.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "GameStarted 0", "GameEnded 1 2 at " + std::to_string(static_cast<int>((start + 1.0) * 10 + 0.5))}))
      << "GameEnded one second of game time after Completed";
  EXPECT_FALSE(first) << "the old level is destroyed";
  EXPECT_EQ(InGame().CurrentLevel->LevelId, 2);
  EXPECT_FALSE(InGame().UseSmallLevel1Data());
  EXPECT_EQ(PlayerData::BrokenFenceIds().Count(), 0);
  EXPECT_EQ(PlayerData::PlayerLevel(), 2);
  EXPECT_EQ(PlayerData::CurrentMapId(), 2);
  EXPECT_TRUE(PlayerData::TraveledMapIds().Contains(1));
  // The layout the left level was played on is reset, not the destination's.
  EXPECT_EQ(PlayerData::LevelData18(), PlayerData::DefaultLevelData18());
  EXPECT_EQ(PlayerData::LevelData()[0], "level 1 untouched");
  EXPECT_EQ(PlayerData::LevelData()[1], "level 2 as saved");
  // The step of level 1 closed as success, the step of the next level open.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("gmProgressLevel"), 2);
  EXPECT_NE(ZorbitGM::ZorGm::PlayerProgress().OpenSteps().Find("L002"), nullptr);
  RunFrames(30);
  // The reset set the stored worker count to 0, and a stored 0 spawns one worker.
  EXPECT_EQ(InGame().CurrentLevel->GetWorkerCount(), 1) << "the new level spawns its workers";
}

// With the next-level flag stored, InitializeGame resets the finished level's layout and moves
// from level 1 to 2. Which layout is reset depends on the one level 1 used: the small one
// (LevelData18) or entry 0 of LevelData.
TEST_F(FlowTest, StartUpResumeResetsTheSmallLayoutWhenLevel1WasPlayedOnIt) {
  struct Case {
    bool small;
    bool smallReset;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.small);
    // Each row stands for a separate program start, so the world, resources, prefs and player data
    // are all renewed before the scene loads.
    ResetWorld();
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    LoadScene();
    Config().SmallLevel1Enabled.Value = c.small;
    PlayerData::SetLevelDataCopied(true);
    PlayerData::SetLevelData18("eaten");
    PlayerData::LevelData().Set(0, "eaten");
    PlayerData::SetStartWithNextLevel(true);
    Game().InitializeGame();
    EXPECT_EQ(PlayerData::PlayerLevel(), 2);
    EXPECT_EQ(PlayerData::LevelData18() == PlayerData::DefaultLevelData18(), c.smallReset);
    // The two layouts are opposites: when the small one is reset, entry 0 must still read "eaten",
    // and the other way round.
    EXPECT_EQ(PlayerData::LevelData()[0] == PlayerData::DefaultLevelData()[0], !c.smallReset);
  }
}

// A copy of the assets folder where `levels/<name>` holds `text`; the rest are links.
struct AssetsCopy {
  testing_support::TempDir dir;
  AssetsCopy(const std::string& name, const std::string& text) {
    namespace fs = std::filesystem;
    // Read before the redirect at the end of this constructor. If another AssetsCopy is active,
    // this is its folder, so copies can be stacked.
    const fs::path real = platform::AssetsDir();
    // The levels folder is not linked as a whole, since a file written through such a link would
    // land in the real assets.
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directory(dir / "levels");
    // The file to be replaced is left out of the links for the same reason: the write below then
    // creates a new file instead of following a link and overwriting the shipped level.
    for (const auto& entry : fs::directory_iterator(real / "levels"))
      if (entry.path().filename() != name) fs::create_symlink(entry.path(), dir / "levels" / entry.path().filename());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder comes into use.
    std::ofstream(dir / "levels" / name) << text;
    platform::SetAssetsDir(dir.Path().string());
  }
  // The body runs before the member dir is destroyed, so the assets path stops pointing at the
  // folder before it goes.
  ~AssetsCopy() { platform::SetAssetsDir(""); }
};

TEST_F(FlowTest, AMissingOrRefusedLevelFallsBackToLevel1) {
  struct Case {
    const char* name;
    int32_t level;
    const char* file;  // replaced in the assets copy ("" for none)
    const char* text;
    const char* error;
  };
  // The three rows fail at different stages: no file at all, valid JSON whose root lacks the
  // needed component, and JSON cut off after the key. The outcome is the same, with level and map
  // both stored as 1.
  const std::vector<Case> cases = {
      {"stored level without an asset", 13, "", "", "Levels/Level_13"},
      {"root without LevelBehaviour", 5, "Level_5.json", R"({"root":{"name":"Level_5"}})", "its root has no LevelBehaviour"},
      {"unreadable asset", 6, "Level_6.json", "{\"root\":", "Levels/Level_6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    // Without this, a level loaded for an earlier row could be used in place of this row's file.
    platform::Resources::Clear();
    std::unique_ptr<AssetsCopy> copy;
    // Only rows that name a file get a copy. It is declared inside the loop, so the redirect ends
    // with the row.
    if (*c.file) copy = std::make_unique<AssetsCopy>(c.file, c.text);
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    LoadScene();
    PlayerData::SetPlayerLevel(c.level);
    platform::LogCapture log;
    Game().InitializeGame();
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_EQ(PlayerData::PlayerLevel(), 1);
    EXPECT_EQ(PlayerData::CurrentMapId(), 1);
    ASSERT_NE(InGame().CurrentLevel.Get(), nullptr);
    EXPECT_EQ(InGame().CurrentLevel->LevelId, 1);
    EXPECT_FALSE(platform::Loop::QuitRequested());
    RunFrames(3);
    // The fallback must hold over later frames too, with nothing trying the bad level again.
    EXPECT_EQ(InGame().CurrentLevel->LevelId, 1);
  }
}

// Level 4 is refused for its bare root, and the fallback to level 1 then meets unreadable text.
// With nothing left to load, the run asks to quit, and the stored level stays 4 so that the
// player's place is kept.
TEST_F(FlowTest, WithoutLevel1TheRunStopsWithStatus1) {
  AssetsCopy copy("Level_1.json", "not json");
  PlayerData::ResetForTests();
  LoadScene();
  PlayerData::SetPlayerLevel(4);
  // Index 3 belongs to level 4. The marker goes in through LevelData15 and is looked for in
  // LevelData once InitializeGame has run.
  PlayerData::LevelData15().Set(3, "unchanged");
  // Built on top of the first copy, so its link to Level_1.json leads to the broken text. Locals
  // are destroyed in reverse order, so this copy goes before the one it links into.
  AssetsCopy second("Level_4.json", R"({"root":{"name":"Level_4"}})");
  Game().InitializeGame();
  EXPECT_TRUE(platform::Loop::QuitRequested());
  EXPECT_EQ(platform::Loop::ExitStatus(), 1);
  EXPECT_NE(platform::Loop::QuitMessage().find("Levels/Level_1"), std::string::npos);
  EXPECT_EQ(InGame().CurrentLevel.Get(), nullptr);
  EXPECT_EQ(PlayerData::PlayerLevel(), 4) << "no level change is stored";
  EXPECT_EQ(PlayerData::LevelData()[3], "unchanged");
}

TEST_F(FlowTest, MapListsPadAndStars) {
  LoadScene();
  RunFrames(1);  // the map controller fills its lists before the first frame
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes().Items(), std::vector<std::string>(12, ""));
  EXPECT_EQ(PlayerData::MapTravelDurationMinutes().Items(), std::vector<int32_t>(12, 0));
  EXPECT_EQ(PlayerData::MapTravelDurationSeconds().Items(), std::vector<int32_t>(12, 0));
  PlayerData::OpenedMapIds().Clear();
  // Level 1 counts as open even when the stored list is empty.
  EXPECT_EQ(MapController::GetOpenedMapIds(), (std::vector<int32_t>{1}));

  int changes = 0;
  // Subscribed after the clear, so the counter sees just the SaveLevel calls.
  PlayerData::OpenedMapIds().Changed.Subscribe([&] { ++changes; });
  MapController::SaveLevel(1);
  EXPECT_EQ(changes, 0) << "an unlocked id changes nothing";
  MapController::SaveLevel(4);
  EXPECT_EQ(changes, 1);

  MapController::SaveLevelStar(3, {0, 2});
  // Lists are indexed by level id minus one, so the stars of level 3 sit at index 2.
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes()[2], "0,2");
  EXPECT_EQ(MapController::GetStarIndexesByLevelId(3), (std::vector<int32_t>{0, 2}));
  MapController::SaveLevelStar(3, {});
  // An empty star list reads back as no value, not as an empty vector.
  EXPECT_EQ(MapController::GetStarIndexesByLevelId(3), std::nullopt);
  PlayerData::OpenedMapOpenedStarIndexes().Set(4, "1,x,2");
  // Index 4 is level 5. The part that is not a number is skipped and the stars around it are kept.
  EXPECT_EQ(MapController::GetStarIndexesByLevelId(5), (std::vector<int32_t>{1, 2}));

  // A list too short for the index: reads give nothing, writes pad first with a warning.
  EXPECT_EQ(MapController::GetStarIndexesByLevelId(30), std::nullopt);
  platform::LogCapture log;
  // Level 15 needs index 14, so the list of 12 grows to 15 entries. The padding as a whole gives
  // one warning, not one for each added entry.
  MapController::SaveLevelStar(15, {0});
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes().Count(), 15);
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes()[14], "0");
}

TEST_F(FlowTest, ResetOfLevel4RestoresItsStringsAndAnnouncesTheTravel) {
  LoadScene();
  Game().InitializeGame();
  PlayerData::SetPlayerLevel(4);
  // Index 3 is level 4, the level to reset; index 2 serves as the control that must stay as
  // written.
  PlayerData::LevelData().Set(3, "eaten");
  PlayerData::LevelObjectData().Set(3, "111");
  PlayerData::LevelData().Set(2, "other level");
  PlayerData::SetWorkerCount(6);
  int travels = 0;
  MapController::OnTravel.Subscribe([&] { ++travels; });
  MapController::ResetCurrentLevelData();
  EXPECT_EQ(PlayerData::LevelData()[3], PlayerData::DefaultLevelData()[3]);
  EXPECT_EQ(PlayerData::LevelObjectData()[3], PlayerData::DefaultLevelObjectData()[3]);
  EXPECT_EQ(PlayerData::LevelData()[2], "other level");
  EXPECT_EQ(PlayerData::WorkerCount(), 0);
  EXPECT_EQ(travels, 1);

  // Short lists (an older save): the reset pads instead of failing.
  PlayerData::SetPlayerLevel(20);
  platform::LogCapture log;
  // Level 20 needs index 19, past the end of the lists. They are padded with empty strings to 20
  // entries, and the travel event is still raised.
  MapController::ResetCurrentLevelData();
  EXPECT_EQ(PlayerData::LevelData().Count(), 20);
  EXPECT_EQ(PlayerData::LevelData()[19], "");
  EXPECT_EQ(travels, 2);
}

TEST_F(FlowTest, DeveloperKeysUnlockAndLockOneLevelEach) {
  LoadScene();
  RunFrames(1);
  PlayerData::OpenedMapIds().Clear();
  PlayerData::OpenedMapIds().Add(1);
  PlayerData::OpenedMapIds().Add(3);
  // The key is held for one frame and released for the next, so that two presses in a row count as
  // two.
  auto press = [this](platform::KeyCode key) {
    platform::Input::InjectKey(key, true);
    RunFrames(1);
    platform::Input::InjectKey(key, false);
    RunFrames(1);
  };
  press(platform::KeyCode::U);
  EXPECT_EQ(PlayerData::OpenedMapIds().Items(), (std::vector<int32_t>{1, 3})) << "keys need developer mode";
  platform::Input::SetDeveloperMode(true);
  press(platform::KeyCode::U);
  // U opens the lowest locked level and appends it, so 2 comes after 3: the list keeps the order
  // of unlocking, not of ids. All three stars of that level are stored as well.
  EXPECT_EQ(PlayerData::OpenedMapIds().Items(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes()[1], "0,1,2");
  press(platform::KeyCode::L);
  press(platform::KeyCode::L);
  EXPECT_EQ(PlayerData::OpenedMapIds().Items(), (std::vector<int32_t>{1}));
  press(platform::KeyCode::L);
  EXPECT_EQ(PlayerData::OpenedMapIds().Items(), (std::vector<int32_t>{1})) << "level 1 stays";
  // The mode is global, so it is switched off again for the tests that follow.
  platform::Input::SetDeveloperMode(false);
}

}  // namespace
}  // namespace flow_test
