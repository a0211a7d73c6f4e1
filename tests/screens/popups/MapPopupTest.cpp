// The level map's cards and popup: locked, current and unlocked cards, the travel wait read
// from the departure stamp (counting down, across midnight, unreadable, an hour and more), the
// stars, and the scroll position of the content.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/config/GameConfig.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/popups/MapLevelElement.h"
#include "screens/popups/MapPopup.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Views::Popups::MapPopup;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::MapLevelElement;

constexpr int64_t kDayStart = 1767225600;  // 2026-01-01 00:00 UTC

// Cards here are built by hand, with no scene file, so each test controls the few inputs a card
// reads: the arguments of Initialize, the departure stamp in Prefs, the configured wait and the
// clock. The first three start blank for every test and the clock starts at noon.
class MapCardTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    At(kDayStart + 12 * 3600);
  }
  // Clean leaves the clock alone, because the wait test calls it between cases and sets its own
  // time. The clock is therefore put back here.
  void TearDown() override {
    SceneTest::TearDown();
    Clean();
    platform::Clock::Reset();
  }
  static void Clean() {
    PlayerData::ResetForTests();
    GameConfig::Reset();
    platform::Prefs::Reset();
  }
  // The tests count in whole seconds while the clock is set in milliseconds.
  static void At(int64_t unixSeconds) { platform::Clock::Set(unixSeconds * 1000); }
  // Writes only the stamp, under the key MapController::StampDeparture uses. Unlike that call it
  // does not touch the travel lists, so whatever a test finds there came from the card.
  static void LeftAt(int32_t id, int64_t unixSeconds) {
    platform::Prefs::Instance().SetString("MapElement:" + std::to_string(id), platform::Clock::FormatIsoUtc(unixSeconds));
  }
  static platform::GameObject& Child(platform::GameObject& parent, const std::string& name) {
    platform::GameObject& o = platform::Scene::CreateObject(name);
    o.transform().SetParent(&parent.transform());
    o.AddComponent<platform::ui::RectTransform>();
    return o;
  }
  // Wires every reference a card shows or hides. The duration text sits inside the rewarded
  // container, as its label, and the star lists are parallel: index i of the empty and of the full
  // list is the same star. Pass a parent only when the card has to lie in a popup's content.
  MapLevelElement* Card(int32_t id, platform::GameObject* parent = nullptr) {
    platform::GameObject& o = platform::Scene::CreateObject("Card" + std::to_string(id));
    if (parent) o.transform().SetParent(&parent->transform());
    o.AddComponent<platform::ui::RectTransform>();
    auto* card = o.AddComponent<MapLevelElement>();
    card->_id = id;
    card->_mapUnlockedBg = &Child(o, "Unlocked");
    card->_mapLockedBg = &Child(o, "Locked");
    card->_hereContainer = &Child(o, "Here");
    card->_travelButtonContainer = &Child(o, "Travel");
    platform::GameObject& rewarded = Child(o, "Rewarded");
    card->_rewardedTravelButtonContainer = &rewarded;
    card->_durationText = Child(rewarded, "Duration").AddComponent<platform::ui::Text>();
    platform::GameObject& stars = Child(o, "Stars");
    card->_starContainer = &stars;
    for (int i = 0; i < 3; ++i) {
      card->_emptyStars.emplace_back(&Child(stars, "Empty"));
      card->_fullStars.emplace_back(&Child(stars, "Full"));
    }
    return card;
  }
  // Reads the object's own flag, not its ancestors', so a child of a hidden container can still
  // count as shown. An unset reference counts as hidden.
  static bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
  // Folds the two travel containers into one word, so a single comparison also proves that the
  // other one is hidden. "both" is expected by no test and fails whichever one meets it.
  static std::string Travel(const MapLevelElement& card) {
    if (Shown(card._travelButtonContainer)) return Shown(card._rewardedTravelButtonContainer) ? "both" : "free";
    return Shown(card._rewardedTravelButtonContainer) ? "rewarded " + card._durationText->text : "none";
  }
};

TEST_F(MapCardTest, LockedAndCurrentCardsOfferNoTravel) {
  MapLevelElement* locked = Card(4);
  // Stars are passed although the card is locked, to show that the lock alone hides their
  // container.
  locked->Initialize(false, false, {0, 1});
  EXPECT_EQ(Travel(*locked), "none");
  EXPECT_TRUE(Shown(locked->_mapLockedBg));
  EXPECT_FALSE(Shown(locked->_mapUnlockedBg));
  EXPECT_FALSE(Shown(locked->_starContainer));
  EXPECT_FALSE(Shown(locked->_hereContainer));

  MapLevelElement* current = Card(2);
  // Card 2 has no stamp and would offer a free travel if it were merely unlocked, as in the "never
  // left" case below. Being the current card is what takes the button away.
  current->Initialize(true, true, {});
  EXPECT_EQ(Travel(*current), "none");
  EXPECT_TRUE(Shown(current->_hereContainer));
  EXPECT_TRUE(Shown(current->_starContainer));
}

TEST_F(MapCardTest, StarsAreFullExactlyForTheListedIndexes) {
  MapLevelElement* card = Card(3);
  card->Initialize(true, false, {0, 2});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(card->_fullStars[i]), i != 1) << i;
    EXPECT_EQ(Shown(card->_emptyStars[i]), i == 1) << i;
  }
  // The same card is initialized again with no stars, so stars 0 and 2 must go back to empty. A
  // card that only ever switched stars on would fail here.
  card->Initialize(true, false, {});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(card->_emptyStars[i]) && !Shown(card->_fullStars[i])) << i;
}

struct WaitCase {
  const char* name;
  int32_t waitMinutes;
  // May be negative: -300 is 23:55 on the day before.
  std::optional<int64_t> leftAt;  // seconds since 2026-01-01 00:00 UTC; none: never left
  int64_t now;
  const char* shows;
};

// The remaining time is the wait minus the seconds between stamp and clock. Left at 23:55 and read
// at 00:05, 600 of 900 seconds have passed and 00:05:00 is left, so midnight must not restart the
// count. A wait that has run out exactly is already free, and 90 minutes less one second shows the
// hour field in use.
TEST_F(MapCardTest, TravelWaitFromTheDepartureStamp) {
  const int64_t noon = 12 * 3600;
  const std::vector<WaitCase> cases = {
      {"never left", 15, std::nullopt, noon, "free"},
      {"left 10 min ago", 15, noon - 600, noon, "rewarded 00:05:00"},
      {"left 15 min ago", 15, noon - 900, noon, "free"},
      {"left 23:55 yesterday", 15, -300, noon, "free"},
      {"left 23:55, at 00:05", 15, 23 * 3600 + 55 * 60, 24 * 3600 + 300, "rewarded 00:05:00"},
      {"left 23:55, at 00:10", 15, 23 * 3600 + 55 * 60, 24 * 3600 + 600, "free"},
      {"an hour and a half", 90, noon - 1, noon, "rewarded 01:29:59"},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the stamp of the case before, without which "never left" could not be told from it in
    // any other order of the cases. The stats are then initialized again because the player data
    // was reset.
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    GameConfig::Instance().RewardedTravelDurationMinutes.Value = c.waitMinutes;
    if (c.leftAt) LeftAt(3, kDayStart + *c.leftAt);
    At(kDayStart + c.now);
    MapLevelElement* card = Card(3);
    card->Initialize(true, false, {});
    EXPECT_EQ(Travel(*card), c.shows);
  }
}

// The shown wait counts down every frame; the travel lists keep its minutes within the hour and
// its seconds, and 0 and 0 once it turned into a free travel.
TEST_F(MapCardTest, WaitCountsDownAndTurnsIntoAFreeTravel) {
  struct Step {
    int64_t after;  // seconds after the departure
    const char* shows;
    // What the travel lists hold, which differs from the text from one hour up: 90 minutes reads
    // 01:30:00 but is stored as 30 and 0.
    int32_t minutes, seconds;
  };
  struct Case {
    int32_t waitMinutes;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {15, {{600, "rewarded 00:05:00", 5, 0}, {661, "rewarded 00:03:59", 3, 59}, {900, "free", 0, 0}}},
      {90, {{0, "rewarded 01:30:00", 30, 0}, {1, "rewarded 01:29:59", 29, 59}}},
  };
  const int64_t left = kDayStart + 12 * 3600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitMinutes);
    GameConfig::Instance().RewardedTravelDurationMinutes.Value = c.waitMinutes;
    LeftAt(2, left);
    // The clock is set before the card exists, so its first look at the stamp already falls on the
    // first step.
    At(left + c.steps.front().after);
    MapLevelElement* card = Card(2);
    RunFrames(1);
    // Called once per case. Later steps only move the clock and run a frame, so a change in the
    // text has to come from the card's own update: 661 seconds into 900 leaves 239, shown as
    // 00:03:59.
    card->Initialize(true, false, {});
    for (const Step& step : c.steps) {
      At(left + step.after);
      RunFrames(1);
      EXPECT_EQ(Travel(*card), step.shows) << step.after;
      // The lists are indexed by id minus one, so card 2 owns slot 1.
      EXPECT_EQ(PlayerData::MapTravelDurationMinutes()[1], step.minutes) << step.after;
      EXPECT_EQ(PlayerData::MapTravelDurationSeconds()[1], step.seconds) << step.after;
    }
    // Both cases use card 2. An earlier card left alive could go on writing the same slot of the
    // travel lists during the next case.
    platform::Scene::Destroy(&card->gameObject());
    RunFrames(1);
  }
}

TEST_F(MapCardTest, UnreadableStampCountsAsNeverLeftWithAWarning) {
  // A date in a regional format instead of the ISO form LeftAt writes. The card must neither fail
  // nor lock the travel: it offers it free, and the log tells which key was bad.
  platform::Prefs::Instance().SetString("MapElement:3", "3/1/2026 11:55:00 PM");
  platform::LogCapture log;
  MapLevelElement* card = Card(3);
  card->Initialize(true, false, {});
  EXPECT_EQ(Travel(*card), "free");
  bool named = false;
  // Looks through all warnings, so others may be logged beside the one that matters.
  for (const std::string& line : log.Texts(platform::LogChannel::Warning)) named |= line.find("MapElement:3") != std::string::npos;
  EXPECT_TRUE(named) << "the warning names the key";
}

TEST_F(MapCardTest, DepartureStampIsTheInvariantUtcForm) {
  // Set before the stamp is made, because the same call fills the travel lists from it: 75 minutes
  // leaves 15 within the hour. No card is involved here.
  GameConfig::Instance().RewardedTravelDurationMinutes.Value = 75;
  CpiTemplate::Game::Scripts::Controllers::MapController::StampDeparture(2, kDayStart + 3600 + 5);
  EXPECT_EQ(platform::Prefs::Instance().GetString("MapElement:2"), "2026-01-01T01:00:05Z");
  EXPECT_EQ(PlayerData::MapTravelDurationMinutes()[1], 15) << "the minutes within the hour";
  EXPECT_EQ(PlayerData::MapTravelDurationSeconds()[1], 0);
}

TEST_F(MapCardTest, ContentScrollsToTheCurrentLevelFromTheThird) {
  platform::GameObject& o = platform::Scene::CreateObject("MapPopup");
  o.AddComponent<platform::ui::RectTransform>();
  auto* popup = o.AddComponent<MapPopup>();
  platform::GameObject& content = Child(o, "Content");
  popup->_scrollContent = &content;
  // Id 4 is left out, which makes ids and list positions differ for card 5 and gives the last
  // check a level without a card.
  for (int32_t id : {1, 2, 3, 5}) popup->_mapLevelElements.emplace_back(Card(id, &content));
  auto* rect = content.GetComponent<platform::ui::RectTransform>();
  // Levels 1 and 2 rest at 20, and each later one adds 225.62 by its id, not its place in the
  // list: 20 + 3 * 225.62 = 696.86 for level 5, although its card is the fourth.
  for (const auto& [current, y] : std::vector<std::pair<int32_t, float>>{{1, 20}, {2, 20}, {3, 245.62f}, {5, 696.86f}}) {
    PlayerData::SetCurrentMapId(current);
    popup->SetCurrentMapPosition();
    EXPECT_NEAR(rect->anchoredPosition.y, y, 0.01) << "current " << current;
  }
  PlayerData::SetCurrentMapId(4);  // no card: the content stays
  popup->SetCurrentMapPosition();
  EXPECT_NEAR(rect->anchoredPosition.y, 696.86f, 0.01);
}

}  // namespace
