// List stats: default texts, the stored text form, and what marks them dirty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/awards/AwardObjectType.h"
#include "game/state/ListStat.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace {

using namespace Plugins::TolvStats::Models;
using TypeObject = CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject;

// Reads a list stat's items through the same typed Get that callers use, so the tests compare what
// the game would see. The tests below follow a stat through its life: built from a default text,
// changed through its live list or by a whole new text, loaded from a store and written back.
// Throughout, three things must agree: the list object, the text in Current and the dirty mark.
// The list object stays the same one for the life of the stat, so a reference taken early remains
// good after Set and Load.
template <class T>
std::vector<T> ItemsOf(ListStat<T>& stat) {
  return stat.template Get<ObservableList<T>>().Items();
}

TEST(ListStatTest, DefaultTextsAreNormalisedAtOnce) {
  struct Case {
    const char* text;
    std::vector<int32_t> items;
    const char* current;
  };
  const Case cases[] = {
      {"", {}, "{\"_list\":[]}"},
      {"[\"0\"]", {0}, "{\"_list\":[0]}"},  // a bare array with integers as strings
      {"[3, -4]", {3, -4}, "{\"_list\":[3,-4]}"},
      {"{ \"_list\" : [5] }", {5}, "{\"_list\":[5]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ListStat<int32_t> stat(c.text);
    EXPECT_EQ(ItemsOf(stat), c.items);
    EXPECT_EQ(stat.Current, c.current);
    // Rewriting the default into its normal form is no change by the player, so the stat starts
    // clean.
    EXPECT_FALSE(stat.IsDirty());
  }
  ListStat<std::string> texts("[\"a\",\"b\\\"c\"]");
  EXPECT_EQ(texts.Current, "{\"_list\":[\"a\",\"b\\\"c\"]}");
  ListStat<TypeObject> awards("[2,0]");
  // Awards are stored as the numbers of their enumerators, so 2 reads as SellQuality and 0 as
  // InfiniteCapacity, in the order given.
  EXPECT_EQ(ItemsOf(awards), (std::vector<TypeObject>{TypeObject::SellQuality, TypeObject::InfiniteCapacity}));
  // A default that cannot be read throws at construction, unlike a bad text given to Set or Load,
  // which is turned down with false.
  EXPECT_THROW(ListStat<int32_t>("[\"x\"]"), std::invalid_argument);
}

TEST(ListStatTest, EveryMutationOfTheLiveListMarksTheStatAndRewritesItsText) {
  ListStat<int32_t> stat("");
  ObservableList<int32_t>& list = stat.Get<ObservableList<int32_t>>();
  EXPECT_EQ(&list, &stat.Get<ObservableList<int32_t>>());
  int changed = 0;
  std::string textInHandler;
  stat.Changed.Subscribe([&] {
    ++changed;
    // Copying the text inside the handler shows that Current is already rewritten when Changed is
    // raised.
    textInHandler = stat.Current;
  });

  EXPECT_FALSE(list.Remove(3));  // nothing removed: nothing raised, still clean
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(stat.IsDirty());

  list.Add(3);
  list.Add(4);
  EXPECT_EQ(changed, 2);
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(stat.Current, "{\"_list\":[3,4]}");
  EXPECT_EQ(textInHandler, stat.Current);

  // Cleaning the mark by hand lets the check below prove that Clear sets it again.
  stat.SetIsDirty(false);
  list.Clear();
  list.Clear();  // clearing an empty list still counts
  EXPECT_EQ(changed, 4);
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(stat.Current, "{\"_list\":[]}");
}

TEST(ListStatTest, SetTakesAWholeListTextIntoTheSameListObject) {
  ListStat<int32_t> stat("[1]");
  ObservableList<int32_t>& list = stat.Get<ObservableList<int32_t>>();
  int changed = 0;
  stat.Changed.Subscribe([&] { ++changed; });
  // The text equals the current one, so Set reports no change and raises nothing.
  EXPECT_FALSE(stat.Set<std::string>("{\"_list\":[1]}"));
  {
    platform::LogCapture log;
    EXPECT_FALSE(stat.Set<std::string>("not json"));
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
  }
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(list.Items(), std::vector<int32_t>{1});
  // A bare array is accepted here too, and Current then holds it in the "_list" form.
  EXPECT_TRUE(stat.Set<std::string>("[7,8]"));
  EXPECT_EQ(list.Items(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(stat.Current, "{\"_list\":[7,8]}");
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(stat.IsDirty());
}

TEST(ListStatTest, LoadingReadsTheStoredTextOrLeavesTheStatAsItWas) {
  struct Case {
    const char* stored;
    bool loads;
    std::vector<int32_t> items;
  };
  // An empty stored text counts as an empty list and loads. 2147483648 is one above the largest
  // int32_t and is refused, not wrapped. A single bad item refuses the whole text, so the default
  // {1} stays.
  const Case cases[] = {
      {"{\"_list\":[4,5]}", true, {4, 5}},
      {"[6]", true, {6}},
      {"", true, {}},
      {"{\"_list\":[4,", false, {1}},
      {"{\"_list\":[\"a\"]}", false, {1}},
      {"{\"_list\":[2147483648]}", false, {1}},
      {"{\"_list\":[1.5]}", false, {1}},
      {"{\"_list\":7}", false, {1}},
      {"{\"items\":[1]}", false, {1}},
      {"\"_list\"", false, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    platform::MemoryPrefsStore store;
    store.SetString("k", c.stored);
    ListStat<int32_t> stat("[1]");
    ObservableList<int32_t>& list = stat.Get<ObservableList<int32_t>>();
    int listChanged = 0, statChanged = 0;
    list.Changed.Subscribe([&] { ++listChanged; });
    stat.Changed.Subscribe([&] { ++statChanged; });
    const std::string before = stat.Current;

    EXPECT_EQ(stat.Load(store, "k"), c.loads);
    EXPECT_EQ(list.Items(), c.items);
    // A loaded text is kept as it was stored: "[6]" stays "[6]" and is not rewritten to the
    // "_list" form as a default would be.
    EXPECT_EQ(stat.Current, c.loads ? std::string(c.stored) : before);
    // Loading is silent on the list and on the stat, so listeners do not take a load for a change
    // in play.
    EXPECT_EQ(listChanged + statChanged, 0);
    EXPECT_FALSE(stat.IsDirty());
    list.Add(9);  // still the stat's list, still listened to
    EXPECT_TRUE(stat.IsDirty());
  }
}

TEST(ListStatTest, ItIsWrittenAsItsTextAndReadOnlyAsItsListType) {
  ListStat<int32_t> stat("[\"0\"]");
  platform::MemoryPrefsStore store;
  stat.Write(store, "TraveledMapIds");
  EXPECT_EQ(store.GetString("TraveledMapIds"), "{\"_list\":[0]}");
  // The type asked for must be the exact list type: neither the text behind the stat nor a list of
  // another item type will do.
  EXPECT_THROW(stat.Get<std::string>(), std::bad_cast);
  EXPECT_THROW(stat.Get<ObservableList<std::string>>(), std::bad_cast);
  EXPECT_THROW(stat.Set<int32_t>(1), std::bad_cast);
}

}  // namespace
