/*
 * Holds the process-wide list of console options and runs text commands against it. Execute parses
 * a line, finds the option and then reads, sets or presses it through the callbacks stored in its
 * variant. Errors travel as text, where an empty string means success, from the setters through
 * SetFromText to the ConsoleResult. Ordered and Find return pointers into the list, which are good
 * only until an option is added or the list is cleared.
 */
#include "platform/console/Console.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/core/NumberText.h"
#include "platform/loop/Loop.h"

namespace platform {
namespace {

// Allocated once and never freed, so the list still exists while the process destroys its other
// statics.
std::vector<ConsoleOption>& Options() {
  static auto* options = new std::vector<ConsoleOption>();
  return *options;
}

// Replacing in place keeps the option's position, and with it its turn among unsorted options.
// Appending may reallocate the vector, which invalidates pointers from Find and Ordered.
void Add(ConsoleOption option) {
  auto& options = Options();
  for (ConsoleOption& existing : options) {
    if (existing.name == option.name) {
      existing = std::move(option);
      return;
    }
  }
  options.push_back(std::move(option));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A command's words: the verb, the name and, for set, the rest of the line as the value.
struct Parsed {
  std::string verb, name, value;
  // Empty when the command is well formed; otherwise the other fields may be only partly filled.
  std::string error;
};

// Splits on spaces and tabs without looking up the option. "set speed  1.5 " gives the verb "set",
// the name "speed" and the value "1.5".
Parsed Parse(std::string_view command) {
  Parsed p;
  auto skipSpace = [&](size_t i) {
    while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
    return i;
  };
  // Advances the caller's index past the word, so consecutive calls walk the line; at the end of
  // the line it returns an empty word.
  auto word = [&](size_t& i) {
    i = skipSpace(i);
    size_t start = i;
    while (i < command.size() && command[i] != ' ' && command[i] != '\t') ++i;
    return std::string(command.substr(start, i - start));
  };
  size_t i = 0;
  p.verb = word(i);
  // An empty or blank command has an empty verb and is refused here as well.
  if (p.verb != "list" && p.verb != "get" && p.verb != "set" && p.verb != "press") {
    p.error = "unknown console command " + Quoted(command) + " (list, get NAME, set NAME VALUE, press NAME)";
    return p;
  }
  p.name = word(i);
  i = skipSpace(i);
  // The value is everything after the name with its inner spaces kept, so a value of several words
  // needs no quotes.
  std::string_view rest = command.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  // For "list" the name slot holds whatever word came after the verb, which is why it has to be
  // empty.
  if (p.verb == "list") {
    if (!p.name.empty()) p.error = "\"list\" takes nothing after it";
  } else if (p.name.empty()) {
    p.error = Quoted(p.verb) + " needs an option name";
  } else if (p.verb == "set") {
    p.value = std::string(rest);
    if (p.value.empty()) p.error = "\"set " + p.name + "\" needs a value";
  } else if (!rest.empty()) {
    p.error = Quoted(p.verb + " " + p.name) + " takes nothing after the name";
  }
  return p;
}

template <class T>
ConsoleOption Property(std::string name, ConsoleLabel label, std::function<T()> get, std::function<std::string(T)> set) {
  // An empty set function is kept as it is; readOnly tests for exactly that.
  return ConsoleOption{std::move(name), std::move(label), ConsoleProperty<T>{std::move(get), std::move(set)}};
}

}  // namespace

bool ConsoleOption::readOnly() const {
  return std::visit(
      [](const auto& k) {
        // An action counts as read only too, so callers that must tell the two apart ask isAction
        // first.
        if constexpr (std::is_same_v<std::decay_t<decltype(k)>, ConsoleAction>)
          return true;
        else
          return !k.set;
      },
      kind);
}

const char* ConsoleOption::kindName() const {
  // Indexed by the variant's alternative, so the names must stay in the order in which kind lists
  // its types.
  static constexpr const char* names[] = {"text", "bool", "int", "float", "action"};
  return names[kind.index()];
}

std::string ConsoleOption::valueText() const {
  return std::visit(
      [](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, ConsoleAction>)
          return {};
        else if constexpr (std::is_same_v<K, ConsoleProperty<std::string>>)
          return k.get();
        else if constexpr (std::is_same_v<K, ConsoleProperty<bool>>)
          return std::string(NumberText::Bool(k.get()));
        else if constexpr (std::is_same_v<K, ConsoleProperty<int32_t>>)
          return NumberText::Int(k.get());
        else
          return NumberText::General(k.get());
      },
      kind);
}

std::string ConsoleOption::SetFromText(std::string_view text) const {
  // This test comes before readOnly, which is also true for actions and would give the wrong
  // message.
  if (isAction()) return Quoted(name) + " is an action; press it";
  if (readOnly()) return Quoted(name) + " is read only";
  auto refused = [&](const char* what) {
    return Quoted(name) + " needs " + what + ", not " + Quoted(text);
  };
  // Puts the option's name before a setter's reason but passes an empty text through, since any
  // prefix would turn success into an error.
  auto named = [&](std::string error) { return error.empty() ? error : name + ": " + error; };
  return std::visit(
      [&](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, ConsoleAction>) {
          // Not reached, as actions returned above; the visitor still has to compile for every
          // alternative.
          return {};
        } else if constexpr (std::is_same_v<K, ConsoleProperty<std::string>>) {
          return named(k.set(std::string(text)));
        } else if constexpr (std::is_same_v<K, ConsoleProperty<bool>>) {
          auto v = NumberText::ParseBool(text);
          return v ? named(k.set(*v)) : refused("true or false");
        } else if constexpr (std::is_same_v<K, ConsoleProperty<int32_t>>) {
          auto v = NumberText::ParseInt32(text);
          return v ? named(k.set(*v)) : refused("a whole number");
        } else {
          auto v = NumberText::ParseFloat(text);
          return v ? named(k.set(*v)) : refused("a number");
        }
      },
      kind);
}

void Console::AddText(std::string name, ConsoleLabel label, std::function<std::string()> get) {
  // The empty setter makes every text option registered here read only.
  Add(Property<std::string>(std::move(name), std::move(label), std::move(get), {}));
}
void Console::AddBool(std::string name, ConsoleLabel label, std::function<bool()> get,
                      std::function<std::string(bool)> set) {
  Add(Property<bool>(std::move(name), std::move(label), std::move(get), std::move(set)));
}
void Console::AddInt(std::string name, ConsoleLabel label, std::function<int32_t()> get,
                     std::function<std::string(int32_t)> set) {
  Add(Property<int32_t>(std::move(name), std::move(label), std::move(get), std::move(set)));
}
void Console::AddFloat(std::string name, ConsoleLabel label, std::function<float()> get,
                       std::function<std::string(float)> set) {
  Add(Property<float>(std::move(name), std::move(label), std::move(get), std::move(set)));
}
void Console::AddAction(std::string name, ConsoleLabel label, std::function<void()> press) {
  Add(ConsoleOption{std::move(name), std::move(label), ConsoleAction{std::move(press)}});
}

std::vector<const ConsoleOption*> Console::Ordered() {
  const auto& options = Options();
  // Seeding the list with the empty category puts uncategorised options first even when they were
  // added last.
  std::vector<std::string> categories{""};
  for (const ConsoleOption& o : options)
    if (std::find(categories.begin(), categories.end(), o.label.category) == categories.end())
      categories.push_back(o.label.category);
  std::vector<const ConsoleOption*> ordered;
  for (const std::string& category : categories) {
    const size_t start = ordered.size();
    for (const ConsoleOption& o : options)
      if (o.label.category == category) ordered.push_back(&o);
    // Sorts only the slice just appended, so categories never mix. Options A (no sort), B (5), C
    // (5) and D (-1) come out as D, B, C, A: the stable sort keeps B before C.
    std::stable_sort(ordered.begin() + static_cast<std::ptrdiff_t>(start), ordered.end(),
                     [](const ConsoleOption* a, const ConsoleOption* b) {
                       auto key = [](const ConsoleOption* o) {
                         // The 64-bit maximum lies above every int32 position, so an option sorted
                         // at the largest int32 still comes before the unsorted ones.
                         return o->label.sort ? static_cast<int64_t>(*o->label.sort)
                                              : std::numeric_limits<int64_t>::max();
                       };
                       return key(a) < key(b);
                     });
  }
  return ordered;
}

const ConsoleOption* Console::Find(std::string_view name) {
  const auto& options = Options();
  for (const ConsoleOption& o : options)
    if (o.name == name) return &o;
  // A second pass, so that an option's exact name wins over an equal display name on an option
  // registered earlier.
  for (const ConsoleOption& o : options)
    if (o.displayName() == name) return &o;
  return nullptr;
}

size_t Console::Count() { return Options().size(); }

std::optional<std::string> Console::CheckSyntax(std::string_view command) {
  Parsed p = Parse(command);
  if (p.error.empty()) return std::nullopt;
  return p.error;
}

std::string Console::Describe(const ConsoleOption& option) {
  std::string line = option.name + " (" + option.kindName();
  // Actions skip this note because readOnly is true for them as well.
  if (!option.isAction() && option.readOnly()) line += ", read only";
  if (!option.label.displayName.empty() && option.label.displayName != option.name)
    line += ", shown as " + Quoted(option.label.displayName);
  if (!option.label.category.empty()) line += ", in " + Quoted(option.label.category);
  if (option.label.sort) line += ", sort " + NumberText::Int(*option.label.sort);
  line += ")";
  if (!option.isAction()) line += " = " + option.valueText();
  return line;
}

ConsoleResult Console::Execute(std::string_view command) {
  ConsoleResult result;
  // Fills the result captured by reference and returns a copy of it, so each failure can leave
  // Execute in one statement.
  auto fail = [&](std::string error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
  };
  Parsed p = Parse(command);
  if (!p.error.empty()) return fail(p.error);
  if (p.verb == "list") {
    for (const ConsoleOption* o : Ordered()) result.output += Describe(*o) + "\n";
    return result;
  }
  const ConsoleOption* found = Find(p.name);
  if (!found) return fail("no console option named " + Quoted(p.name));
  // A copy runs, so an action or setter that registers options leaves it intact.
  const ConsoleOption option = *found;
  if (p.verb == "press") {
    if (!option.isAction()) return fail(Quoted(option.name) + " is not an action");
    // An action reports no outcome, so a press counts as ok whatever the callback did.
    result.output = "pressed " + option.name + "\n";
    std::get<ConsoleAction>(option.kind).press();
    return result;
  }
  if (option.isAction()) return fail(Quoted(option.name) + " is an action; press it");
  if (p.verb == "set") {
    if (std::string error = option.SetFromText(p.value); !error.empty()) return fail(error);
  }
  // Both get and set end here. After a set the value is read back through the getter, so a setter
  // that adjusts its input shows what was really stored.
  result.output = option.name + " = " + option.valueText() + "\n";
  return result;
}

void Console::RunAtStart(std::vector<std::string> commands) {
  if (commands.empty()) return;
  // The hook's id is known only once AddHook returns, so the lambda shares this cell and reads the
  // id when it runs.
  auto id = std::make_shared<int>(0);
  *id = Loop::AddHook(LoopPhase::EndOfFrame, [id, commands = std::move(commands)] {
    // Without this the hook would run the same commands again at the end of every frame.
    Loop::RemoveHook(*id);
    for (const std::string& command : commands) {
      // Checked before each command, since the one before may have asked to quit or failed. If the
      // second of three fails, the third is only reported on stderr.
      if (Loop::QuitRequested()) {
        std::fprintf(stderr, "colony: the game is quitting; the console command \"%s\" was not run\n", command.c_str());
        continue;
      }
      ConsoleResult r = Execute(command);
      std::fputs(r.output.c_str(), stdout);
      // Flushed after each command so its output is out before the next one runs.
      std::fflush(stdout);
      if (!r.ok) Loop::RequestQuit(1, "console: " + r.error);
    }
  });
}

// Invalidates every pointer handed out by Find or Ordered.
void Console::Reset() { Options().clear(); }

}  // namespace platform
