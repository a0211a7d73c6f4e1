// Which list operations raise Changed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/state/ObservableList.h"

namespace {

using Plugins::Utility::ObservableList;

// Applies one operation per row to a fresh list {1, 2, 1} and compares the items left and the
// number of times Changed was raised. A handler copies the items while it runs, which shows that
// listeners see the finished change. The later tests cover the empty list, copying and bad
// indexes. The rule they share is that a call which performs its operation raises once, even if
// the items end up the same, and a call that finds nothing to do or fails leaves the list alone.
TEST(ObservableListTest, MutationsRaiseAfterTheChangeAndReadsNever) {
  struct Case {
    const char* name;
    std::function<void(ObservableList<int32_t>&)> op;
    std::vector<int32_t> after;
    int raised;
  };
  const Case cases[] = {
      {"Add", [](auto& l) { l.Add(9); }, {1, 2, 1, 9}, 1},
      {"Remove present removes the first", [](auto& l) { EXPECT_TRUE(l.Remove(1)); }, {2, 1}, 1},
      {"Remove absent", [](auto& l) { EXPECT_FALSE(l.Remove(7)); }, {1, 2, 1}, 0},
      {"RemoveAt", [](auto& l) { l.RemoveAt(1); }, {1, 1}, 1},
      {"indexer set", [](auto& l) { l.Set(2, 5); }, {1, 2, 5}, 1},
      {"indexer set to the same value", [](auto& l) { l.Set(0, 1); }, {1, 2, 1}, 1},
      {"Clear", [](auto& l) { l.Clear(); }, {}, 1},
      {"reads", [](auto& l) {
         EXPECT_EQ(l.Count(), 3);
         EXPECT_TRUE(l.Contains(2));
         EXPECT_EQ(l[1], 2);
         // The copy starts at index 1, so the three items fill slots 1 to 3 and the array needs
         // four.
         int32_t copy[4] = {};
         l.CopyTo(copy, 1);
         EXPECT_EQ(copy[1], 1);
         EXPECT_FALSE(l.IsReadOnly());
         int sum = 0;
         for (int32_t v : l) sum += v;
         EXPECT_EQ(sum, 4);
       }, {1, 2, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObservableList<int32_t> list({1, 2, 1});
    std::vector<int32_t> seenInHandler;
    int raised = 0;
    list.Changed.Subscribe([&] {
      ++raised;
      seenInHandler = list.Items();
    });
    c.op(list);
    EXPECT_EQ(list.Items(), c.after);
    EXPECT_EQ(raised, c.raised);
    // With nothing raised the handler's copy is still empty, so there is nothing to compare.
    if (raised) {
      EXPECT_EQ(seenInHandler, c.after);  // raised after the change
    }
  }
}

TEST(ObservableListTest, ClearOnAnEmptyListStillRaises) {
  ObservableList<std::string> list;
  int raised = 0;
  list.Changed.Subscribe([&] { ++raised; });
  // Unlike Remove of an absent item, Clear raises without looking at whether there was anything to
  // clear.
  list.Clear();
  EXPECT_EQ(raised, 1);
}

TEST(ObservableListTest, ACopyTakesTheItemsButNotTheListeners) {
  ObservableList<int32_t> list({4, 5});
  int raised = 0;
  list.Changed.Subscribe([&] { ++raised; });
  ObservableList<int32_t> copy(list);
  EXPECT_EQ(raised, 0);
  // The handler was subscribed to the first list only, so a change to the copy must not reach it.
  copy.Add(6);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(copy.Items(), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(list.Count(), 2);
}

TEST(ObservableListTest, AnIndexOutsideTheListIsAProgrammingError) {
  ObservableList<int32_t> list({1});
  // With one item, index 1 is the first one past the end.
  EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
  EXPECT_THROW(list.Set(-1, 0), std::out_of_range);
  EXPECT_THROW((void)list[5], std::out_of_range);
  // The failed calls must leave the list as it was.
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
