#pragma once
// The developer console: named options that developers read, change and press while the game
// runs. An option is a property (read-only text, bool, int or float, with a getter and, unless
// read only, a setter that may refuse a value) or an action (a callback). Each carries the name
// shown to developers, a category and an optional sort position.
//
// The window build shows the options in an ImGui window (ConsoleWindow, F1); headless, the same
// options are listed and used through text commands:
//   list               every option, one line each, in display order
//   get NAME           the value of a property
//   set NAME VALUE     changes a property ("true"/"false" for bools, culture-independent numbers)
//   press NAME         runs an action
// NAME is the option's name, or its display name when no option has that name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct ConsoleLabel {
  std::string displayName;  // empty: the option's name
  std::string category;     // empty: none
  std::optional<int32_t> sort;
};

// A setter answers with the reason it refused the value, or an empty text when it took it.
template <class T>
struct ConsoleProperty {
  std::function<T()> get;
  std::function<std::string(T)> set;  // empty: read only
};

struct ConsoleAction {
  std::function<void()> press;
};

struct ConsoleOption {
  std::string name;
  ConsoleLabel label;
  std::variant<ConsoleProperty<std::string>, ConsoleProperty<bool>, ConsoleProperty<int32_t>, ConsoleProperty<float>,
               ConsoleAction>
      kind;

  const std::string& displayName() const { return label.displayName.empty() ? name : label.displayName; }
  bool isAction() const { return std::holds_alternative<ConsoleAction>(kind); }
  bool readOnly() const;
  // "text", "bool", "int", "float" or "action".
  const char* kindName() const;
  // The property's value as text ("True"/"False", culture-independent numbers); empty for an action.
  std::string valueText() const;
  // Parses `text` for the property and hands it to the setter; the error, or empty when stored.
  std::string SetFromText(std::string_view text) const;
};

struct ConsoleResult {
  bool ok = true;
  std::string output;  // what the command prints (lines ending in '\n')
  std::string error;   // when not ok: the error, naming the option or the value at fault
};

class Console {
 public:
  // Registering a name again replaces the earlier option in place.
  static void AddText(std::string name, ConsoleLabel label, std::function<std::string()> get);
  static void AddBool(std::string name, ConsoleLabel label, std::function<bool()> get,
                      std::function<std::string(bool)> set = {});
  static void AddInt(std::string name, ConsoleLabel label, std::function<int32_t()> get,
                     std::function<std::string(int32_t)> set = {});
  static void AddFloat(std::string name, ConsoleLabel label, std::function<float()> get,
                       std::function<std::string(float)> set = {});
  static void AddAction(std::string name, ConsoleLabel label, std::function<void()> press);

  // Display order: the options without a category first, then each category in the order it was
  // first used; inside a group, the options with a sort position by that position, then the
  // others in the order they were added.
  static std::vector<const ConsoleOption*> Ordered();
  static const ConsoleOption* Find(std::string_view name);
  static size_t Count();

  // Whether `command` is one of the four forms; the error when it is not (options unchecked).
  static std::optional<std::string> CheckSyntax(std::string_view command);
  static ConsoleResult Execute(std::string_view command);
  // One line of `list`.
  static std::string Describe(const ConsoleOption& option);

  // Runs `commands` in order at the end of the first frame from now, printing their output to
  // stdout. A failed command quits the run with status 1 and its error; once a quit was
  // requested (an action may quit), the remaining commands are not run.
  static void RunAtStart(std::vector<std::string> commands);

  // Forgets every option (process-wide reset for tests).
  static void Reset();
};

}  // namespace platform
