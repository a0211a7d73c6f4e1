/*
 * Turns a JSON list of pointer steps into an InputScript of waits, presses, moves and releases.
 * The steps are read in one pass: each is checked and appended, while the pressed state and the
 * earliest free time carry over from step to step. The first fault ends the reading with an error
 * and an empty script. The file reader loads the text, hands it to the text reader and puts the
 * path before its error.
 */
#include "platform/input/PointerScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/NumberText.h"

namespace platform {
namespace {

std::string Num(double v) { return NumberText::Shortest(v); }

bool ReadPoint(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

PointerScriptResult ReadPointerScript(const std::string& text, float screenWidth, float screenHeight) {
  PointerScriptResult result;
  nlohmann::json steps = nlohmann::json::parse(text, nullptr, false);
  if (steps.is_discarded()) {
    result.error = "the pointer script is not readable JSON";
    return result;
  }
  if (!steps.is_array()) {
    result.error = "the pointer script must be a JSON array of steps";
    return result;
  }
  bool pressed = false;
  double free = 0;  // the time from which the next step may start
  for (size_t i = 0; i < steps.size(); ++i) {
    const nlohmann::json& s = steps[i];
    std::string name = "step " + std::to_string(i + 1);
    // Holds name by reference, so errors found once the kind is appended read like "step 2 (move):
    // ...". The script is emptied because earlier steps may already be in it.
    auto fail = [&](const std::string& why) {
      result.error = name + ": " + why;
      result.script = InputScript();
      return result;
    };
    if (!s.is_object()) return fail("is not an object");
    const int kinds = static_cast<int>(s.contains("down")) + static_cast<int>(s.contains("move")) +
                      static_cast<int>(s.contains("up"));
    // A step with none of the three keys also gets "up" here; the count check below refuses it
    // before the kind is used.
    const char* kind = s.contains("down") ? "down" : s.contains("move") ? "move" : "up";
    if (kinds != 1) return fail("needs exactly one of \"down\", \"move\" and \"up\"");
    name += std::string(" (") + kind + ")";
    // The key is looked for first, since a const JSON object must not be indexed with a key it
    // lacks.
    if (!s.contains("at") || !s["at"].is_number() || !(s["at"].get<double>() >= 0))
      return fail("needs \"at\", a game time in seconds not below 0");
    const double at = s["at"].get<double>();
    if (at < free) return fail("at " + Num(at) + " s comes before the step before it ends (" + Num(free) + " s)");
    double over = 0;
    if (s.contains("over")) {
      if (std::string(kind) != "move") return fail("only a move takes \"over\"");
      if (!s["over"].is_number() || !(s["over"].get<double>() >= 0)) return fail("\"over\" must be seconds not below 0");
      over = s["over"].get<double>();
    }
    Vector2 point;
    if (std::string(kind) != "up") {
      if (!ReadPoint(s[kind], point)) return fail("the point must be [x, y] in pixels");
      // The edges count as on the screen: with a width of 720, x = 720 passes.
      if (point.x < 0 || point.x > screenWidth || point.y < 0 || point.y > screenHeight)
        return fail("the point (" + Num(point.x) + ", " + Num(point.y) + ") is off the " + Num(screenWidth) + " × " +
                    Num(screenHeight) + " screen");
    } else if (s["up"] != true) {
      // The comparison is with a JSON boolean, so the number 1 is refused as well as false.
      return fail("\"up\" must be true");
    }
    result.script.WaitUntil(at);
    if (std::string(kind) == "down") {
      if (pressed) return fail("a press while the pointer is already down");
      result.script.Press(point);
      pressed = true;
    } else if (std::string(kind) == "move") {
      if (!pressed) return fail("a move with no press");
      result.script.MoveOver(point, over);
    } else {
      if (!pressed) return fail("a release with no press");
      result.script.Release();
      pressed = false;
    }
    // A move at 0.6 over 2 seconds sets this to 2.6, so a next step at 2 is refused and one at 3
    // passes. Presses and releases take no time.
    free = at + over;
  }
  result.ok = true;
  return result;
}

PointerScriptResult ReadPointerScriptFile(const std::string& path, float screenWidth, float screenHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PointerScriptResult result;
    result.error = "the pointer script " + path + " cannot be read";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  PointerScriptResult result = ReadPointerScript(text.str(), screenWidth, screenHeight);
  if (!result.ok) result.error = path + ": " + result.error;
  return result;
}

}  // namespace platform
