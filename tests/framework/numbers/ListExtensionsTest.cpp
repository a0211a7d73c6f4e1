/*
 * Checks list helpers that draw from the process-wide random generator, plus two that use no
 * randomness. The fixture seeds the shared generator and keeps a copy in the same state; a test
 * calls the helper, then makes the expected draws on the copy and compares. This fixes not only
 * the results but also how many numbers are drawn, with which bounds and in what order, so
 * changing a helper's draws breaks these tests even if its results stay just as random.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/numbers/ListExtensions.h"
#include "platform/core/Random.h"

using Game::Scripts::Helpers::ListExtensions;

namespace {

// The shared random numbers are reseeded, and a copy replays the draws the helpers should make.
class ListExtensionsTest : public ::testing::Test {
 protected:
  ListExtensionsTest() {
    platform::Random::Shared().Seed(1234);
    // The copy must be taken after seeding and before a helper draws; otherwise the two sequences
    // no longer line up.
    replay_ = platform::Random::Shared();
  }
  platform::Random replay_;
};

TEST_F(ListExtensionsTest, ShuffleSwapsEachItemWithAPickFromTheRest) {
  std::vector<int> list{0, 1, 2, 3, 4, 5};
  std::vector<int> expected = list;
  // Five swaps for six items: position i trades with a pick from i to 5, possibly itself. The last
  // item has no partner left, so no draw is made for it.
  for (int32_t i = 0; i + 1 < 6; ++i) std::swap(expected[i], expected[replay_.Range(i, 6)]);
  ListExtensions::Shuffle(list);
  EXPECT_EQ(list, expected);
}

TEST_F(ListExtensionsTest, ShuffleOfZeroOrOneItemDrawsNothing) {
  std::vector<int> none;
  std::vector<int> one{7};
  ListExtensions::Shuffle(none);
  ListExtensions::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  // Equal next numbers show that both generators are still at the same point, so the two calls
  // above consumed nothing.
  EXPECT_EQ(platform::Random::Shared().Range(0, 1000000), replay_.Range(0, 1000000));
}

TEST_F(ListExtensionsTest, RandomElementOfAnEmptyListOrRangeIsNothing) {
  std::vector<int> none;
  std::vector<int> list{1, 2, 3};
  EXPECT_FALSE(ListExtensions::GetRandomElement(none).has_value());
  EXPECT_FALSE(ListExtensions::GetRandomElement<int>(none, [](const int&) { return true; }).has_value());
  EXPECT_FALSE(ListExtensions::GetRandomElement(list, 2, 2).has_value());
  // A range that starts past the end of the list is empty once cut to it, so it yields no value,
  // not an out-of-range access.
  EXPECT_FALSE(ListExtensions::GetRandomElement(list, 5, 9).has_value());
  EXPECT_EQ(platform::Random::Shared().Range(0, 1000000), replay_.Range(0, 1000000));
}

TEST_F(ListExtensionsTest, PredicateGetsAHundredDrawsThenOneUntestedDraw) {
  std::vector<int> list{10, 11, 12, 13};
  int tests = 0;
  auto result = ListExtensions::GetRandomElement<int>(list, [&](const int&) {
    ++tests;
    return false;
  });
  // Skips the hundred draws whose items the predicate refused; the next draw picks the item that
  // is returned although the predicate never accepted it.
  for (int i = 0; i < 100; ++i) replay_.Range(0, 4);
  EXPECT_EQ(tests, 100);
  EXPECT_EQ(result, list[replay_.Range(0, 4)]);
}

TEST_F(ListExtensionsTest, PredicateReturnsTheFirstMatchDrawnInsideTheRange) {
  std::vector<int> list{10, 11, 12, 13, 14, 15, 16, 17};
  std::vector<int> tested;
  auto result = ListExtensions::GetRandomElement<int>(list, 2, 6, [&](const int& v) {
    tested.push_back(v);
    return v == 13 || v == 14;
  });
  ASSERT_TRUE(result.has_value());
  std::vector<int> expected;
  // Replays draws until one lands on 13 or 14. Indices 2 to 5 hold 12 to 15, so half of the
  // candidates match. Rejected draws stay in the expected list, repeats included, because the
  // helper may test the same item more than once.
  for (;;) {
    expected.push_back(list[replay_.Range(2, 6)]);
    if (expected.back() == 13 || expected.back() == 14) break;
  }
  EXPECT_EQ(tested, expected);
  EXPECT_EQ(*result, expected.back());
  // The range is cut to the list: [-3, 2) draws from [0, 2).
  EXPECT_EQ(ListExtensions::GetRandomElement(list, -3, 2), list[replay_.Range(0, 2)]);
}

TEST(ListHelpersTest, SubsetTakesAnEndIndexAndStaysInBounds) {
  std::vector<int> list{0, 1, 2, 3, 4};
  // The end index is exclusive, so 1 to 3 gives two items. An end past the list is cut to its
  // size, and an end at or before the start gives an empty list.
  EXPECT_EQ(ListExtensions::Subset(list, 1, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(ListExtensions::Subset(list, 0, 5), list);
  EXPECT_EQ(ListExtensions::Subset(list, 3, 9), (std::vector<int>{3, 4}));
  EXPECT_TRUE(ListExtensions::Subset(list, 3, 3).empty());
  EXPECT_TRUE(ListExtensions::Subset(list, 4, 2).empty());
}

TEST(ListHelpersTest, IndexOfFindsTheVerySameObject) {
  std::string a = "x", b = "x";
  std::vector<const std::string*> list{&b, &a, &a};
  // The string b has the same text and comes first, so a search by value would return 0. The
  // address of a is listed twice and the first position counts.
  EXPECT_EQ(ListExtensions::IndexOf(list, &a), 1);
  std::string c = "x";
  EXPECT_EQ(ListExtensions::IndexOf(list, &c), -1);
}

}  // namespace
