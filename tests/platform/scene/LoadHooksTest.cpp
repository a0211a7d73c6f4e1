// Load-time initialisers: each list runs once, in registration order, and a late registration
// runs at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/LoadHooks.h"

namespace {

using platform::LoadHooks;

TEST(LoadHooksTest, EachListRunsOnceInOrderAndLateOnesRunAtOnce) {
  // The lists are static, so what was registered or run earlier in the process must not count
  // here.
  LoadHooks::ResetForTests();
  std::vector<std::string> ran;
  // Registered first but run last: the two lists are kept apart, and order counts only within
  // each.
  LoadHooks::Register(LoadHooks::When::AfterFirstScene, [&] { ran.push_back("after"); });
  LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [&] { ran.push_back("before 1"); });
  LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [&] { ran.push_back("before 2"); });

  LoadHooks::RunBeforeFirstScene();
  EXPECT_EQ(ran, (std::vector<std::string>{"before 1", "before 2"}));
  LoadHooks::RunBeforeFirstScene();
  EXPECT_EQ(ran.size(), 2u) << "a second run does nothing";
  EXPECT_FALSE(LoadHooks::HasRun(LoadHooks::When::AfterFirstScene));

  LoadHooks::RunAfterFirstScene();
  EXPECT_EQ(ran.back(), "after");
  // Its list has already run, so the callback runs inside Register and brings the three earlier
  // entries to four.
  LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [&] { ran.push_back("late"); });
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(ran.size(), 4u);
  // The lambdas refer to the local `ran`, so none may stay registered after the test.
  LoadHooks::ResetForTests();
}

}  // namespace
