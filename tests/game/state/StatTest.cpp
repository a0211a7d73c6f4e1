// The Set rules of the scalar stat kinds: bounds, equal values, the dirty flag and Changed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/state/BaseStat.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace {

using namespace Plugins::TolvStats::Models;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Counts Changed and notes the dirty flag as seen from inside the handler. The handler holds this
// and the stat by reference, so a Watch must not be copied or moved, and must live as long as the
// stat can still raise Changed.
struct Watch {
  int changed = 0;
  bool dirtyInHandler = false;
  explicit Watch(BaseStat& stat) {
    stat.Changed.Subscribe([this, &stat] {
      ++changed;
      dirtyInHandler = stat.IsDirty();
    });
  }
};

TEST(StatTest, IntSetClampsAndChangesOnlyOnARealChange) {
  struct Case {
    int32_t min, max, current, value;
    int32_t stored;
    bool changes;
  };
  // The value is clamped first and the result is compared with the current one. With bounds 0 and
  // max and a current of 3, setting -5 gives 0, which differs from 3 and counts as a change; with
  // a current of 0 the same call changes nothing.
  const Case cases[] = {
      {0, kMax, 0, 5, 5, true},     {0, kMax, 0, -5, 0, false},  // clamped to the current value
      {0, kMax, 3, -5, 0, true},    {1, kMax, 1, 1, 1, false},   {0, 10, 4, 11, 10, true},
      {0, 10, 10, kMax, 10, false}, {kMin, kMax, 0, kMin, kMin, true},
      {5, 10, 20, 20, 10, true},  // a current outside the bounds (loaded as stored) is not equal to its clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << "," << c.max << "] " << c.current << " <- " << c.value);
    // A new stat for each case, since a dirty flag left over from an earlier one would spoil the
    // check.
    IntStat stat(c.min, c.max, c.current);
    Watch watch(stat);
    EXPECT_EQ(stat.Set<int32_t>(c.value), c.changes);
    EXPECT_EQ(stat.Get<int32_t>(), c.stored);
    EXPECT_EQ(stat.IsDirty(), c.changes);
    EXPECT_EQ(watch.changed, c.changes ? 1 : 0);
    if (c.changes) {
      EXPECT_TRUE(watch.dirtyInHandler);  // the flag is stored before Changed
    }
  }
}

TEST(StatTest, IntStatStartsAtItsLowerBoundUnlessGivenACurrentValue) {
  EXPECT_EQ(IntStat(10, kMax).Current, 10);
  EXPECT_EQ(IntStat(0, 5, 9).Current, 9);  // not clamped
}

TEST(StatTest, FloatSetClampsAndTreatsOnlyIdenticalValuesAsEqual) {
  const float maxSeconds = 2147483648.0f, denorm = std::numeric_limits<float>::denorm_min();
  struct Case {
    float current, value, stored;
    bool changes;
  };
  // Negative zero compares equal to zero, so it is no change. NaN ends up at the lower bound, here
  // 0 from a current of 5, and infinity at the upper one.
  const Case cases[] = {
      {0, 12.5f, 12.5f, true},          {0, -3, 0, false},
      {0, 3e9f, maxSeconds, true},      {maxSeconds, maxSeconds, maxSeconds, false},
      {0, -0.0f, 0, false},             {0, denorm, denorm, true},  // the smallest step is a change
      {5, std::nanf(""), 0, true},      {0, std::numeric_limits<float>::infinity(), maxSeconds, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " <- " << c.value);
    FloatStat stat(0.0f, maxSeconds, c.current);
    Watch watch(stat);
    EXPECT_EQ(stat.Set<float>(c.value), c.changes);
    EXPECT_EQ(stat.Get<float>(), c.stored);
    EXPECT_EQ(watch.changed, c.changes ? 1 : 0);
    EXPECT_EQ(stat.IsDirty(), c.changes);
  }
}

TEST(StatTest, BoolAndStringChangeOnlyWhenDifferent) {
  BoolStat flag(true);
  Watch flagWatch(flag);
  EXPECT_FALSE(flag.Set<bool>(true));
  EXPECT_TRUE(flag.Set<bool>(false));
  EXPECT_FALSE(flag.Get<bool>());
  EXPECT_EQ(flagWatch.changed, 1);

  StringStat text("a");
  Watch textWatch(text);
  EXPECT_FALSE(text.Set<std::string>("a"));
  EXPECT_TRUE(text.Set<std::string>("b"));
  EXPECT_EQ(text.Get<std::string>(), "b");
  EXPECT_EQ(textWatch.changed, 1);
}

TEST(StatTest, AChangeAndAChangeBackStaysDirty) {
  // Without a current value the stat starts at 0, so the second Set brings back the starting
  // value. The flag records that a change happened, not that the value differs from the saved one.
  IntStat stat(0, kMax);
  stat.Set<int32_t>(4);
  stat.Set<int32_t>(0);
  EXPECT_TRUE(stat.IsDirty());
}

TEST(StatTest, SettingTheDirtyFlagRaisesOnlyWhenSet) {
  BoolStat stat(false);
  Watch watch(stat);
  // Raising the flag by hand notifies listeners just as a changed value does; clearing it, as
  // after a save, is silent.
  stat.SetIsDirty(true);
  stat.SetIsDirty(false);
  EXPECT_EQ(watch.changed, 1);
  EXPECT_FALSE(stat.IsDirty());
}

TEST(StatTest, AnotherValueTypeIsAnInvalidCast) {
  IntStat i(0, 10);
  FloatStat f(0, 10);
  BoolStat b(false);
  StringStat s("x");
  EXPECT_THROW(i.Get<float>(), std::bad_cast);
  EXPECT_THROW(i.Set<bool>(true), std::bad_cast);
  EXPECT_THROW(f.Set<int32_t>(1), std::bad_cast);
  EXPECT_THROW(b.Get<int32_t>(), std::bad_cast);
  EXPECT_THROW(s.Set<int32_t>(1), std::bad_cast);
  EXPECT_THROW(i.Set<std::string>("1"), std::bad_cast);
  // The type must match exactly: even a wider integer is refused, and nothing is converted.
  EXPECT_THROW(i.ValidateType(typeid(int64_t)), std::bad_cast);
  EXPECT_NO_THROW(i.ValidateType(typeid(int32_t)));
  // The type is checked before anything is stored, so the refused calls leave both value and flag
  // alone.
  EXPECT_EQ(i.Current, 0);
  EXPECT_FALSE(i.IsDirty());
}

TEST(StatTest, EachKindLoadsOnlyAnEntryOfItsOwnKind) {
  platform::MemoryPrefsStore store;
  store.SetInt("int", -7);
  store.SetFloat("float", 1.25f);
  store.SetString("string", "s");
  IntStat i(0, 10, 3);
  FloatStat f(0, 10);
  BoolStat b(false);
  StringStat s("d");
  EXPECT_TRUE(i.Load(store, "int"));
  EXPECT_EQ(i.Current, -7);  // as stored, not clamped
  // Any int entry will do for a bool, and one other than zero reads as true, here -7.
  EXPECT_TRUE(b.Load(store, "int"));
  EXPECT_TRUE(b.Current);
  EXPECT_TRUE(f.Load(store, "float"));
  EXPECT_EQ(f.Current, 1.25f);
  EXPECT_TRUE(s.Load(store, "string"));
  EXPECT_EQ(s.Current, "s");
  for (const char* wrong : {"float", "string"}) EXPECT_FALSE(i.Load(store, wrong));
  EXPECT_FALSE(f.Load(store, "int"));
  EXPECT_FALSE(s.Load(store, "int"));
  // The two failed loads did not touch the value loaded earlier.
  EXPECT_EQ(i.Current, -7);
  // Loading does not mark a stat dirty, otherwise each loaded value would be written straight back
  // at the next save.
  EXPECT_FALSE(i.IsDirty() || f.IsDirty() || b.IsDirty() || s.IsDirty());
}

}  // namespace
