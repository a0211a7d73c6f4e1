#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

using platform::Event;
using platform::EventToken;
using platform::Subscriptions;

struct Listeners {
  Event<std::string&> event;
  EventToken a, b, c;
  bool once = true;  // the mutation runs in the first raise only
};

struct DuringRaiseCase {
  const char* name;
  std::function<void(Listeners&)> during;  // run by A, the first subscriber
  const char* firstRaise;
  const char* secondRaise;
};

class ChangesDuringRaise : public ::testing::TestWithParam<DuringRaiseCase> {};

TEST_P(ChangesDuringRaise, TakeEffectFromTheNextRaise) {
  const DuringRaiseCase& c = GetParam();
  Listeners l;
  l.a = l.event.Subscribe([&](std::string& trace) {
    trace += "A";
    if (std::exchange(l.once, false)) c.during(l);
  });
  l.b = l.event.Subscribe([](std::string& trace) { trace += "B"; });
  l.c = l.event.Subscribe([](std::string& trace) { trace += "C"; });
  std::string first, second;
  l.event.Raise(first);
  l.event.Raise(second);
  EXPECT_EQ(first, c.firstRaise);
  EXPECT_EQ(second, c.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangesDuringRaise,
    ::testing::Values(
        DuringRaiseCase{"nothing", [](Listeners&) {}, "ABC", "ABC"},
        DuringRaiseCase{"unsubscribe_a_later_one", [](Listeners& l) { l.event.Unsubscribe(l.c); }, "ABC", "AB"},
        DuringRaiseCase{"unsubscribe_itself", [](Listeners& l) { l.event.Unsubscribe(l.a); }, "ABC", "BC"},
        DuringRaiseCase{"subscribe_a_new_one",
                        [](Listeners& l) { l.event.Subscribe([](std::string& t) { t += "D"; }); }, "ABC", "ABCD"},
        DuringRaiseCase{"clear", [](Listeners& l) { l.event.Clear(); }, "ABC", ""},
        DuringRaiseCase{"raise_inside",
                        [](Listeners& l) {
                          std::string inner;
                          l.event.Raise(inner);
                          EXPECT_EQ(inner, "ABC");
                        },
                        "ABC", "ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Event, DuplicatesAreCalledEachTimeAndRemovedOneByOne) {
  Event<int> e;
  int sum = 0;
  auto add = [&](int v) { sum += v; };
  EventToken t1 = e.Subscribe(add);
  EventToken t2 = e.Subscribe(add);
  EXPECT_FALSE(t1 == t2);
  e.Raise(1);
  EXPECT_EQ(sum, 2);
  e.Unsubscribe(t1);
  e.Unsubscribe(t1);             // twice: no-op
  e.Unsubscribe(EventToken{});   // the empty token: no-op
  e.Unsubscribe(EventToken{t2.id + 1000});
  EXPECT_EQ(e.SubscriberCount(), 1u);
  e.Raise(1);
  EXPECT_EQ(sum, 3);
  e.Unsubscribe(t2);
  EXPECT_TRUE(e.Empty());
  e.Raise(1);
  EXPECT_EQ(sum, 3);
}

TEST(Event, CopiesStartWithoutListenersAndMovesKeepThem) {
  Event<> original;
  int calls = 0;
  original.Subscribe([&] { ++calls; });
  Event<> copy(original);
  copy.Raise();
  EXPECT_EQ(calls, 0);
  Event<> assigned;
  assigned.Subscribe([&] { calls += 100; });
  assigned = original;  // assignment keeps the target's own listeners
  assigned.Raise();
  EXPECT_EQ(calls, 100);
  Event<> moved(std::move(original));
  moved.Raise();
  EXPECT_EQ(calls, 101);
}

TEST(Event, AHandlerMayDestroyTheEventsOwner) {
  struct Owner {
    Event<int> changed;
  };
  auto owner = std::make_unique<Owner>();
  std::vector<int> seen;
  owner->changed.Subscribe([&](int v) {
    seen.push_back(v);
    owner.reset();
  });
  owner->changed.Subscribe([&](int v) { seen.push_back(v * 10); });
  owner->changed.Raise(4);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(seen, (std::vector<int>{4, 40})) << "the raise finishes on its snapshot";
}

TEST(Subscriptions, RemoveTheirOwnSubscriptionsOnlyAndSurviveTheEvent) {
  Event<int> e;
  int mine = 0, others = 0;
  e.Subscribe([&](int) { ++others; });
  {
    Subscriptions subs;
    subs.Add(e, [&](int) { ++mine; });
    subs.Add(e, [&](int) { ++mine; });
    EXPECT_FALSE(subs.Empty());
    e.Raise(0);
    EXPECT_EQ(mine, 2);
    subs.Clear();
    EXPECT_TRUE(subs.Empty());
    e.Raise(0);
    EXPECT_EQ(mine, 2);
    subs.Add(e, [&](int) { ++mine; });
  }  // destroyed: removed
  e.Raise(0);
  EXPECT_EQ(mine, 2);
  EXPECT_EQ(others, 3);

  // The event goes first: clearing afterwards is harmless.
  Subscriptions late;
  {
    Event<int> shortLived;
    late.Add(shortLived, [&](int) { ++mine; });
    shortLived.Raise(0);
  }
  late.Clear();
  EXPECT_EQ(mine, 3);
}

TEST(Subscriptions, ClearingDuringARaiseStillCallsTheRestThisOnce) {
  Event<> e;
  Subscriptions subs;
  std::string trace;
  subs.Add(e, [&] {
    trace += "A";
    subs.Clear();
  });
  subs.Add(e, [&] { trace += "B"; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(trace, "AB");
}

}  // namespace
