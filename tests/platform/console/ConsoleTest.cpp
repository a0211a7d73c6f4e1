// The console's options: display order, typed values through text, setters that refuse, and
// re-registration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/Console.h"

namespace {

using platform::Console;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::Reset(); }
  void TearDown() override { Console::Reset(); }
};

TEST_F(ConsoleTest, OrderPutsUncategorisedFirstThenCategoriesBySortThenAdditionOrder) {
  Console::AddAction("b", {"", "Ads", std::nullopt}, [] {});
  Console::AddText("a", {}, [] { return std::string("x"); });
  Console::AddAction("c", {"", "AbTest", 7}, [] {});
  Console::AddAction("d", {"", "Ads", 1}, [] {});
  Console::AddAction("e", {"", "AbTest", 4}, [] {});
  Console::AddAction("f", {}, [] {});
  std::vector<std::string> names;
  for (const auto* o : Console::Ordered()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "f", "d", "b", "e", "c"}));
}

TEST_F(ConsoleTest, ValuesReadAndWriteAsCultureIndependentText) {
  bool flag = false;
  int32_t number = 3;
  float real = 0.5f;
  std::string refusal;
  Console::AddBool("Flag", {}, [&] { return flag; }, [&](bool v) { flag = v; return std::string(); });
  Console::AddInt("Number", {"Shown Number", "", std::nullopt}, [&] { return number; },
                  [&](int32_t v) { if (v < 0) return std::string("negative"); number = v; return std::string(); });
  Console::AddFloat("Real", {}, [&] { return real; }, [&](float v) { real = v; return std::string(); });
  struct Case {
    const char* command;
    bool ok;
    const char* text;  // the output or the error
  };
  const Case cases[] = {
      {"get Flag", true, "Flag = False\n"},
      {"set Flag TRUE", true, "Flag = True\n"},
      {"set Flag yes", false, "\"Flag\" needs true or false, not \"yes\""},
      {"set Number  -4 ", false, "Number: negative"},
      {"set Shown Number 9", false, "no console option named \"Shown\""},
      {"set Number 2147483648", false, "\"Number\" needs a whole number, not \"2147483648\""},
      {"set Number +12", true, "Number = 12\n"},
      {"set Real 1.25e1", true, "Real = 12.5\n"},
      {"set Real 1,5", false, "\"Real\" needs a number, not \"1,5\""},
      {"get", false, "\"get\" needs an option name"},
      {"list extra", false, "\"list\" takes nothing after it"},
  };
  for (const Case& c : cases) {
    auto r = Console::Execute(c.command);
    EXPECT_EQ(r.ok, c.ok) << c.command;
    EXPECT_EQ(c.ok ? r.output : r.error, c.text) << c.command;
  }
  EXPECT_EQ(number, 12) << "a refused value is not stored";
  EXPECT_TRUE(flag);
}

TEST_F(ConsoleTest, DisplayNameFindsAnOptionAndRegisteringAgainReplacesIt) {
  int pressed = 0;
  Console::AddAction("UpdateAbTest", {"Update AbTest", "AbTest", 6}, [&] { pressed += 1; });
  Console::AddAction("UpdateAbTest", {"Update AbTest", "AbTest", 6}, [&] { pressed += 10; });
  EXPECT_EQ(Console::Count(), 1u);
  ASSERT_NE(Console::Find("Update AbTest"), nullptr);
  auto r = Console::Execute("press UpdateAbTest");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(pressed, 10);
  EXPECT_EQ(Console::Execute("get UpdateAbTest").error, "\"UpdateAbTest\" is an action; press it");
}

}  // namespace
