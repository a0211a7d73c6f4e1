/*
 * Checks how a level's cells and object pieces are turned into text and back, and how the finished
 * text is delivered. Parsing fills a LevelData model, and building writes it out column by column
 * whatever the order of the input. A background build copies the model at the request, runs on the
 * shared serial queue, fills a future there and raises its event only when the main thread drains
 * its own queue. The tests therefore wait for the queue first and drain second. Failed parses must
 * leave the model as it was.
 */
#include "game/level_codec/LevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskRunner.h"
#include "support/CommaLocale.h"

namespace {

using CpiTemplate::Game::Scripts::Models::CellStatus;
using CpiTemplate::Game::Scripts::Models::LevelData;
using platform::LogCapture;
using platform::LogChannel;
using platform::MainThread;
using platform::SerialQueue;

// The serial queue and the main-thread queue are shared by the whole process. Both are emptied
// before and after each test, so that no build or delivery crosses into the next one.
class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Waiting comes before clearing: a build still running could otherwise post its delivery after
    // the clear.
    SerialQueue::Shared().WaitIdle();
    MainThread::Clear();
  }
  void TearDown() override {
    SerialQueue::Shared().WaitIdle();
    MainThread::Clear();
  }
  // Runs the queued background builds and then their main-thread deliveries.
  static void Settle() {
    // The order matters, because a build posts its delivery when it finishes. Draining first would
    // miss it.
    SerialQueue::Shared().WaitIdle();
    MainThread::Drain();
  }
  LogCapture log_;
};

struct RoundTrip {
  const char* name;
  const char* input;
  const char* built;  // what a build of the parsed model gives
};

// The text is a header of level, width and height, a slash, then cells split by bars. Each cell
// holds x, y, activated, harvested, current health and a second health. In "3,2,2/0,0,1,0,2,2"
// level 3 is 2 by 2, and cell (0,0) is active, not harvested, with health 2 of 2.
const RoundTrip kLevelRoundTrips[] = {
    {"column order kept", "3,2,2/0,0,1,0,2,2|1,1,1,0,1,2", "3,2,2/0,0,1,0,2,2|1,1,1,0,1,2"},
    {"entries reordered column by column", "3,2,2/1,1,1,0,1,2|0,1,0,0,4,4|0,0,1,0,2,2",
     "3,2,2/0,0,1,0,2,2|0,1,0,0,4,4|1,1,1,0,1,2"},
    {"later entry replaces earlier", "1,2,2/0,0,1,0,2,2|0,0,0,1,0,2", "1,2,2/0,0,0,1,0,2"},
    {"two bars in a row", "1,3,1/0,0,1,0,1,1||2,0,0,0,1,1", "1,3,1/0,0,1,0,1,1|2,0,0,0,1,1"},
    {"trailing bar and empty fields", "1,1,1/0,,0,1,0,1,1|", "1,1,1/0,0,1,0,1,1"},
    {"fractional healths", "1,3,1/0,0,1,0,0.3333333,1|1,0,1,0,0.5,2|2,0,1,0,1E-05,8",
     "1,3,1/0,0,1,0,0.3333333,1|1,0,1,0,0.5,2|2,0,1,0,1E-05,8"},
    {"health text normalised", "1,2,1/0,0,1,0,2.50,4.0|1,0,1,0,1e-05,0.00010", "1,2,1/0,0,1,0,2.5,4|1,0,1,0,1E-05,0.0001"},
    {"flag other than 1 reads false", "1,1,1/0,0,2,7,1,1", "1,1,1/0,0,0,0,1,1"},
    {"no cells", "4,3,3/", "4,3,3/"},
    {"largest grid side", "1,1000,1000/999,999,1,1,0,1", "1,1000,1000/999,999,1,1,0,1"},
};

// Commas separate objects and each digit is one piece. Only 1 reads as eaten, so "2901" comes back
// as "0001".
const RoundTrip kObjectRoundTrips[] = {
    {"no objects", "", ""},
    {"two objects", "0110,1", "0110,1"},
    {"one eaten piece", "010,00", "010,00"},
    {"empty groups dropped", ",,01,,", "01"},
    {"other digits read as not eaten", "2901", "0001"},
};

TEST_F(LevelDataTest, RoundTripsUnderEitherCulture) {
  for (bool commaCulture : {false, true}) {
    std::optional<testsupport::CommaLocale> locale;
    // The locale object lives for one pass of the loop, so the comma culture ends with it.
    if (commaCulture) locale.emplace();
    for (const RoundTrip& c : kLevelRoundTrips) {
      LevelData data;
      // Under a culture with a decimal comma, 2.5 written the local way would be "2,5" and split
      // into two fields. Both parsing and building must therefore ignore the culture.
      ASSERT_TRUE(data.ParseLevelData(c.input)) << c.name;
      EXPECT_EQ(data.BuildLevelString(), c.built) << c.name << (commaCulture ? " (comma culture)" : "");
      // A build of a build is the same text.
      LevelData again;
      ASSERT_TRUE(again.ParseLevelData(c.built)) << c.name;
      EXPECT_EQ(again.BuildLevelString(), c.built) << c.name;
    }
    for (const RoundTrip& c : kObjectRoundTrips) {
      LevelData data;
      ASSERT_TRUE(data.ParseLevelObjectData(c.input)) << c.name;
      EXPECT_EQ(data.BuildObjectString(), c.built) << c.name;
    }
  }
  // Odd but readable input, such as empty fields or doubled bars, is accepted silently.
  EXPECT_EQ(log_.Count(LogChannel::Error), 0u);
}

TEST_F(LevelDataTest, ShippedDefaultsBuildTheSameCellsColumnByColumn) {
  std::ifstream in(platform::AssetsDir() + "/levels/default_strings.json");
  ASSERT_TRUE(in) << "the shipped default strings are missing";
  const auto json = nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  std::vector<std::string> texts;
  // Every shipped text goes through the same checks: both lists plus the single small layout.
  for (const char* key : {"DefaultLevelData", "DefaultLevelData15"})
    for (const auto& text : json.at(key)) texts.push_back(text);
  texts.push_back(json.at("DefaultLevelData18"));

  for (const std::string& text : texts) {
    LevelData data;
    ASSERT_TRUE(data.ParseLevelData(text));
    const std::string built = data.BuildLevelString();
    // Splits a level text into its header and its list of cells, so that the two can be compared
    // separately.
    auto entries = [](const std::string& s) {
      auto parts = platform::NumberText::Split(s, '/');
      std::vector<std::string> list;
      for (auto e : platform::NumberText::Split(parts.at(1), '|')) list.emplace_back(e);
      return std::make_pair(std::string(parts.at(0)), list);
    };
    auto [header, shipped] = entries(text);
    auto [builtHeader, rebuilt] = entries(built);
    EXPECT_EQ(builtHeader, header);
    // If a shipped text were already in column order, the sorting check below would prove nothing.
    EXPECT_NE(rebuilt, shipped) << header << ": shipped in spread order, not column order";
    // Together with the sorting check this shows that a rebuild only reorders: no cell is lost,
    // added, doubled or written differently.
    EXPECT_TRUE(std::is_permutation(rebuilt.begin(), rebuilt.end(), shipped.begin(), shipped.end())) << header;
    EXPECT_TRUE(std::is_sorted(rebuilt.begin(), rebuilt.end(), [](const std::string& a, const std::string& b) {
      // The key compares x and then y as numbers. As text, "10" would sort before "2".
      auto key = [](const std::string& e) {
        auto f = platform::NumberText::Split(e, ',');
        return std::make_pair(*platform::NumberText::ParseInt32(f[0]), *platform::NumberText::ParseInt32(f[1]));
      };
      return key(a) < key(b);
    })) << header << ": column by column";
  }
}

TEST_F(LevelDataTest, ParsedModelHoldsTheCells) {
  LevelData data;
  // The cells are given out of order, and two of the four positions are left without an entry.
  ASSERT_TRUE(data.ParseLevelData("3,2,2/1,1,1,0,1,2|0,0,1,0,2,2"));
  EXPECT_EQ(data.Level, 3);
  EXPECT_EQ(data.Width, 2);
  EXPECT_EQ(data.Height, 2);
  ASSERT_NE(data.CellStatus.At(1, 1), nullptr);
  EXPECT_EQ(*data.CellStatus.At(1, 1), CellStatus(1, 1, true, false, 1.0f, 2.0f));
  EXPECT_EQ(data.CellStatus.At(0, 1), nullptr);
  // Width is 2, so x = 2 lies outside the grid. The lookup gives null there, just as it does for
  // an empty position inside.
  EXPECT_EQ(data.CellStatus.At(2, 0), nullptr);

  ASSERT_TRUE(data.ParseLevelObjectData("0110,1"));
  EXPECT_EQ(data.ObjectStatus, (std::vector<std::vector<bool>>{{false, true, true, false}, {true}}));

  // UpdateStatus needs no particular cell class, just something with these two flags and a
  // CurrentHealth() method.
  struct LiveCell {
    bool Activated = true;
    bool Harvested = true;
    float CurrentHealth() const { return 0.0f; }
  };
  data.CellStatus.At(1, 1)->UpdateStatus(LiveCell{});
  // The flags and the current health are taken over; the position and the second health, 2, stay.
  EXPECT_EQ(*data.CellStatus.At(1, 1), CellStatus(1, 1, true, true, 0.0f, 2.0f));
  EXPECT_EQ(data.BuildLevelString(), "3,2,2/0,0,1,0,2,2|1,1,1,1,0,2");
}

// Both routes are covered, the direct build on this thread and the queued one on the background
// thread, since each formats the health itself.
TEST_F(LevelDataTest, HalfHealthUnderCommaCultureKeepsThePoint) {
  testsupport::CommaLocale locale;
  LevelData data;
  ASSERT_TRUE(data.ParseLevelData("1,1,1/0,0,1,0,2,2"));
  data.CellStatus.At(0, 0)->CurrentHealth = 0.5f;
  EXPECT_EQ(data.BuildLevelString(), "1,1,1/0,0,1,0,0.5,2");
  auto built = data.BuildLevelData();
  Settle();
  EXPECT_EQ(built.get().LevelString, "1,1,1/0,0,1,0,0.5,2");
}

TEST_F(LevelDataTest, UnreadableTextFailsWithTwoErrorLinesAndKeepsTheModel) {
  struct Case {
    const char* text;
    bool objectString;
  };
  // The flag on each row picks the parser: false for a level text, true for an object text.
  const Case cases[] = {
      {"", false},                            // no header
      {"3,2,2", false},                       // no "/" before the cells
      {"3,2/0,0,1,0,1,1", false},             // header without height
      {"a,2,2/0,0,1,0,1,1", false},           // header number unreadable
      {"99999999999,2,2/", false},            // header number out of range
      {"1,0,5/", false},                      // width not positive
      {"1,5,-1/", false},                     // height not positive
      {"1,1001,5/", false},                   // width above 1000
      {"1,5,1001/", false},                   // height above 1000
      {"1,2,2/0,0,1,0,1", false},             // entry with five fields
      {"1,2,2/0,0,1,0,1,1|1", false},         // a later entry with one field
      {"1,2,2/2,0,1,0,1,1", false},           // x outside
      {"1,2,2/0,-1,1,0,1,1", false},          // y outside
      {"1,2,2/0,2,1,0,1,1", false},           // y outside
      {"1,2,2/0,0,x,0,1,1", false},           // flag unreadable
      {"1,2,2/0,0,1,0,abc,1", false},         // health unreadable
      {"1,2,2/0,0,1,0,1.5.2,1", false},
      {"1,2,2/0,0,1,0,nan,1", false},         // not a finite health
      {"1,2,2/0,0,1,0,1,inf", false},
      {"1,2,2/0,0,1,0,1,1e39", false},        // beyond float range
      {"1,2,2/0,0,1,0,1,1;0,1,1,0,1,1", false},
      {"01a", true},
      {"0-1,1", true},
      {"0 1", true},
  };
  for (const Case& c : cases) {
    LevelData data;
    // Each row starts from a good model of level 7, so a parse that stored anything before failing
    // would show in the rebuilt text. One row, for example, has a valid first cell and fails on
    // the second.
    ASSERT_TRUE(data.ParseLevelData("7,2,2/1,1,1,0,2,2"));
    ASSERT_TRUE(data.ParseLevelObjectData("01"));
    log_.Clear();
    auto result = c.objectString ? data.ParseLevelObjectData(c.text) : data.ParseLevelData(c.text);
    EXPECT_FALSE(result) << c.text;
    EXPECT_FALSE(result.Error.empty()) << c.text;
    std::vector<std::string> errors = log_.Texts(LogChannel::Error);
    // The first line is the reason, the same text the result carries; the second is the rejected
    // input in full, which lets a bad save be traced from the log.
    ASSERT_EQ(errors.size(), 2u) << c.text;
    EXPECT_EQ(errors[0], result.Error);
    EXPECT_EQ(errors[1], std::string("__Data: ") + c.text);
    EXPECT_EQ(data.BuildLevelString(), "7,2,2/1,1,1,0,2,2") << c.text;
    EXPECT_EQ(data.BuildObjectString(), "01") << c.text;
  }
}

TEST_F(LevelDataTest, BuildsUseTheModelAtRequestAndArriveInOrderOnTheMainThread) {
  LevelData first;
  LevelData second;
  ASSERT_TRUE(first.ParseLevelData("1,2,1/0,0,1,0,2,2|1,0,0,0,2,2"));
  ASSERT_TRUE(first.ParseLevelObjectData("00"));
  ASSERT_TRUE(second.ParseLevelData("2,1,1/0,0,1,0,1,1"));

  // Both objects write to one list, so it shows the order of delivery across objects and not just
  // within each.
  std::vector<std::string> arrived;
  first.LevelDataBuildCompleted.Subscribe(
      [&](const std::string& level, const std::string& objects) { arrived.push_back("first " + level + " " + objects); });
  second.LevelDataBuildCompleted.Subscribe(
      [&](const std::string& level, const std::string&) { arrived.push_back("second " + level); });

  // Hold the queue so every request is queued before any runs.
  std::mutex mutex;
  std::condition_variable release;
  bool released = false;
  // The queue runs one job at a time, so this blocked job keeps every later request waiting. The
  // predicate means a release that comes before the wait is not lost.
  SerialQueue::Shared().Run([&] {
    std::unique_lock lock(mutex);
    release.wait(lock, [&] { return released; });
  });

  auto a = first.BuildLevelData();
  // These two changes fall between the first and second requests of the same object. The first
  // build must still give health 2 and "00", the later one 1.5 and "01".
  first.CellStatus.At(0, 0)->CurrentHealth = 1.5f;
  first.ObjectStatus[0][1] = true;
  auto b = second.BuildLevelData();
  auto c = first.BuildLevelData();
  first.CellStatus.At(0, 0)->Harvested = true;  // after the last request: in no build

  {
    // The flag is set under the mutex that the waiting job holds when it checks it, so the wake-up
    // cannot slip between check and sleep.
    std::lock_guard lock(mutex);
    released = true;
  }
  release.notify_all();
  SerialQueue::Shared().WaitIdle();
  // Built on the queue's thread; nothing delivered until the main thread drains its queue.
  EXPECT_EQ(a.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(c.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  // The futures are ready although no event has been raised: code that waits on a future does not
  // need the main thread to drain.
  EXPECT_TRUE(arrived.empty());

  MainThread::Drain();
  // Deliveries follow the order of the requests, with the second object's result between the two
  // of the first.
  EXPECT_EQ(arrived, (std::vector<std::string>{
                         "first 1,2,1/0,0,1,0,2,2|1,0,0,0,2,2 00",
                         "second 2,1,1/0,0,1,0,1,1",
                         "first 1,2,1/0,0,1,0,1.5,2|1,0,0,0,2,2 01",
                     }));
  EXPECT_EQ(b.get().LevelString, "2,1,1/0,0,1,0,1,1");
}

TEST_F(LevelDataTest, ResultForADestroyedLevelDataIsDropped) {
  // Declared outside the block, so the handler's reference stays valid even if a delivery came
  // after the object was gone.
  std::atomic<int> delivered = 0;
  {
    LevelData data;
    ASSERT_TRUE(data.ParseLevelData("1,1,1/0,0,1,0,1,1"));
    data.LevelDataBuildCompleted.Subscribe([&](const std::string&, const std::string&) { ++delivered; });
    // The future is dropped and the object dies at the end of this block. Nothing drains the main
    // thread before Settle, so the delivery can only come up after the destruction, whether or not
    // the build has finished by then.
    data.BuildLevelData();
  }
  Settle();
  EXPECT_EQ(delivered.load(), 0);

  // A survivor queued behind it still gets its own result.
  LevelData survivor;
  ASSERT_TRUE(survivor.ParseLevelData("2,1,1/0,0,1,0,1,1"));
  std::string got;
  survivor.LevelDataBuildCompleted.Subscribe([&](const std::string& level, const std::string&) { got = level; });
  {
    // This object's request is queued ahead of the survivor's and its owner is gone before
    // delivery. Dropping that result must not hold up or replace the next one.
    LevelData gone;
    ASSERT_TRUE(gone.ParseLevelData("3,1,1/0,0,1,0,1,1"));
    gone.BuildLevelData();
  }
  survivor.BuildLevelData();
  Settle();
  EXPECT_EQ(got, "2,1,1/0,0,1,0,1,1");
}

TEST_F(LevelDataTest, LongStringsBeyondTheBufferRoundTrip) {
  // 200 x 200 cells with fractional healths: far longer than the reserved 32,000 characters.
  std::mt19937 random(7);
  std::string text = "5,200,200/";
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 200; ++y) {
      // The bar goes before every cell except (0,0). Cells are generated column by column, the
      // order a build writes them in, so the output can be compared with the input as it stands.
      if (x + y > 0) text += '|';
      // Healths are multiples of 0.25 from 0 to 99.75, which a float holds exactly, so formatting
      // and parsing cannot shift them.
      float health = static_cast<float>(random() % 400) * 0.25f;
      text += std::to_string(x) + "," + std::to_string(y) + ",1,0," + platform::NumberText::General(health) + ",100";
    }
  }
  // Guards the test itself: if the buffer were enlarged beyond this text, growth would no longer
  // be tested.
  ASSERT_GT(text.size(), LevelData::kTextBufferCapacity);
  LevelData data;
  ASSERT_TRUE(data.ParseLevelData(text));
  auto built = data.BuildLevelData();
  Settle();
  EXPECT_EQ(built.get().LevelString, text);
  auto again = data.BuildLevelData();
  Settle();
  EXPECT_EQ(again.get().LevelString, text);  // the reused buffer starts clean
}

TEST_F(LevelDataTest, GettersStoreTheirTextAtThePlayersLevelOrNowhere) {
  using Game::Scripts::Models::PlayerData;
  platform::SetAssetsDir(std::string(COLONY_SOURCE_DIR) + "/tests/game/state/fixtures");
  platform::Prefs::Reset();
  PlayerData::ResetForTests();
  // The starter does nothing, so no autosave timer runs while the test compares the stored lists.
  Plugins::TolvStats::PlayerStats::SetAutosaveStarter([](float, std::function<void()>) {});
  Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  // Copies taken before any store; the expected lists are these with one entry replaced.
  const std::vector<std::string> levels = PlayerData::LevelData().Items();
  const std::vector<std::string> objects = PlayerData::LevelObjectData().Items();
  ASSERT_EQ(levels.size(), 8u);

  LevelData data;
  ASSERT_TRUE(data.ParseLevelData("3,2,1/1,0,1,1,0,2|0,0,1,0,1.5,2"));
  ASSERT_TRUE(data.ParseLevelObjectData("010"));
  PlayerData::SetPlayerLevel(3);
  // Called for its side effect: the built text is written to the stored list at the player's
  // level.
  data.GetLevelData();
  data.GetLevelObjectData();
  std::vector<std::string> expectedLevels = levels, expectedObjects = objects;
  // Level 3 is stored at index 2, with the cells rebuilt in column order. All other entries must
  // match the copies.
  expectedLevels[2] = "3,2,1/0,0,1,0,1.5,2|1,0,1,1,0,2";
  expectedObjects[2] = "010";
  EXPECT_EQ(PlayerData::LevelData().Items(), expectedLevels);
  EXPECT_EQ(PlayerData::LevelObjectData().Items(), expectedObjects);
  EXPECT_EQ(log_.Count(LogChannel::Error), 0u);

  // The model's header still says level 3, yet nothing is written there again: the slot comes from
  // the player's level, not from the parsed text. The lists hold 8 entries, so level 9 has none,
  // and they are not extended.
  PlayerData::SetPlayerLevel(9);  // past the end of the lists
  data.GetLevelData();
  data.GetLevelObjectData();
  EXPECT_EQ(PlayerData::LevelData().Items(), expectedLevels);
  EXPECT_EQ(PlayerData::LevelObjectData().Items(), expectedObjects);
  EXPECT_EQ(log_.Texts(LogChannel::Error),
            (std::vector<std::string>{
                "LevelData: LevelData has no entry for level 9 (it holds 8); the built text is not stored",
                "LevelData: LevelObjectData has no entry for level 9 (it holds 8); the built text is not stored"}));

  // Player data, prefs and the assets path are global, so they are put back for the tests that
  // follow.
  PlayerData::ResetForTests();
  platform::Prefs::Reset();
  platform::SetAssetsDir("");
}

}  // namespace
