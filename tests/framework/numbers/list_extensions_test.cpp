/*
 * Checks the list helpers for shuffling, random picks, sub-ranges and identity search, and the
 * random source under them. Tests of random behaviour replace the integer source with a scripted
 * one, so an exact list of offsets leads to an exact result, and the recorded ranges show which
 * bounds were asked for and how often. The remaining tests use no script: they need no randomness,
 * or they sample the default source after seeding it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "framework/numbers/ListExtensions.h"

using framework::numbers::RandomSource;
using Game::Scripts::Helpers::ListExtensions;

namespace {

// Scripted draws: each call returns the next offset from `low`, and records its range.
class ScriptedDraws : public ::testing::Test {
 protected:
  void Script(std::deque<int32_t> offsets) {
    offsets_ = std::move(offsets);
    // The hook captures this fixture, so the destructor has to take it out of the static source
    // before the fixture dies. Offsets are not checked against `high`, and once the script runs
    // out each draw returns `low`. Calling Script again replaces the offsets but keeps the ranges
    // recorded so far.
    RandomSource::SetIntRange([this](int32_t low, int32_t high) {
      ranges_.emplace_back(low, high);
      int32_t offset = offsets_.empty() ? 0 : offsets_.front();
      if (!offsets_.empty()) offsets_.pop_front();
      return low + offset;
    });
  }
  ~ScriptedDraws() override { RandomSource::SetIntRange({}); }

  std::deque<int32_t> offsets_;
  std::vector<std::pair<int32_t, int32_t>> ranges_;
};

TEST_F(ScriptedDraws, ShuffleSwapsEachItemWithAPickFromTheRest) {
  std::vector<int> list{0, 1, 2, 3};
  Script({3, 0, 1});  // i=0 swaps with 3, i=1 stays, i=2 swaps with 3
  ListExtensions::Shuffle(list);
  // Trace: {0,1,2,3}, swapping places 0 and 3 gives {3,1,2,0}, swapping 2 and 3 gives {3,1,0,2}.
  // The last item has no partner left, so four items cost three draws.
  EXPECT_EQ(list, (std::vector<int>{3, 1, 0, 2}));
  EXPECT_EQ(ranges_, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {1, 4}, {2, 4}}));
}

TEST_F(ScriptedDraws, ShuffleOfZeroOrOneItemDrawsNothing) {
  Script({});
  std::vector<int> none;
  std::vector<int> one{7};
  ListExtensions::Shuffle(none);
  ListExtensions::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_TRUE(ranges_.empty());
}

TEST_F(ScriptedDraws, RandomElementOfAnEmptyListOrRangeIsNothing) {
  Script({});
  std::vector<int> none;
  std::vector<int> list{1, 2, 3};
  EXPECT_FALSE(ListExtensions::GetRandomElement(none).has_value());
  EXPECT_FALSE(ListExtensions::GetRandomElement<int>(none, [](const int&) { return true; }).has_value());
  EXPECT_FALSE(ListExtensions::GetRandomElement(list, 2, 2).has_value());
  EXPECT_FALSE(ListExtensions::GetRandomElement(list, 5, 9).has_value());
  EXPECT_TRUE(ranges_.empty());
}

TEST_F(ScriptedDraws, PredicateGetsAHundredDrawsThenOneUntestedDraw) {
  std::vector<int> list{10, 11, 12, 13};
  // A hundred picks of 10 all fail the test; draw 101 has offset 2 and returns 12, although the
  // predicate would refuse it too.
  std::deque<int32_t> offsets(100, 0);
  offsets.push_back(2);
  Script(offsets);
  int tests = 0;
  auto result = ListExtensions::GetRandomElement<int>(list, [&](const int& v) {
    ++tests;
    return v == 99;
  });
  EXPECT_EQ(result, 12);
  EXPECT_EQ(tests, 100);
  EXPECT_EQ(ranges_.size(), 101u);
}

TEST_F(ScriptedDraws, PredicateReturnsTheFirstMatchAndRangeFormDrawsInsideTheRange) {
  std::vector<int> list{10, 11, 12, 13, 14};
  Script({0, 1, 2});
  EXPECT_EQ(ListExtensions::GetRandomElement<int>(list, 1, 4, [](const int& v) { return v == 13; }), 13);
  EXPECT_EQ(ranges_, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {1, 4}, {1, 4}}));
  ranges_.clear();
  Script({1});
  EXPECT_EQ(ListExtensions::GetRandomElement(list, -3, 2), 11);  // cut to [0, 2)
  EXPECT_EQ(ranges_, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
}

TEST(ListExtensionsTest, SubsetTakesAnEndIndexAndStaysInBounds) {
  std::vector<int> list{0, 1, 2, 3, 4};
  EXPECT_EQ(ListExtensions::Subset(list, 1, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(ListExtensions::Subset(list, 0, 5), list);
  EXPECT_EQ(ListExtensions::Subset(list, 3, 9), (std::vector<int>{3, 4}));
  EXPECT_TRUE(ListExtensions::Subset(list, 3, 3).empty());
  EXPECT_TRUE(ListExtensions::Subset(list, 4, 2).empty());
}

TEST(ListExtensionsTest, IndexOfFindsTheVerySameObject) {
  std::string a = "x", b = "x";
  std::vector<const std::string*> list{&b, &a, &a};
  // The strings compare equal, so the address alone tells them apart; `a` is listed twice and the
  // first place counts.
  EXPECT_EQ(ListExtensions::IndexOf(list, &a), 1);
  std::string c = "x";
  EXPECT_EQ(ListExtensions::IndexOf(list, &c), -1);
}

TEST(RandomSourceTest, DefaultDrawsStayInTheirRanges) {
  RandomSource::Seed(7);
  for (int i = 0; i < 1000; ++i) {
    // The integer form leaves out its upper bound, while the float form may return it.
    int32_t n = RandomSource::Range(-3, 4);
    EXPECT_GE(n, -3);
    EXPECT_LT(n, 4);
    float f = RandomSource::Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_EQ(RandomSource::Range(5, 5), 5);
}

}  // namespace
