#include "LevelWriter.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <stdexcept>

#include "platform/core/NumberText.h"

namespace levelgen {
namespace {

using platform::NumberText;

std::string Num(float v) { return NumberText::Shortest(v); }
std::string Num(int32_t v) { return NumberText::Int(v); }

// Level strings hold only digits and , / | so they need no escaping.
void AppendStringList(std::string& out, const char* key, const std::vector<std::string>& values) {
  out += "\"";
  out += key;
  out += "\":[\n";
  for (size_t i = 0; i < values.size(); ++i) {
    out += '"';
    out += values[i];
    out += '"';
    out += i + 1 < values.size() ? ",\n" : "\n";
  }
  out += "]";
}

}  // namespace

std::string DefaultStringsJson(const std::vector<Level>& levels) {
  std::vector<std::string> legacyLevels, legacyObjects, levels15, objects15;
  std::string small;
  for (const Level& level : levels) {
    const LevelDescription& d = *level.description;
    if (d.name == "1_Small") {
      small = LevelString(level, false);
      continue;
    }
    levels15.push_back(LevelString(level, false));
    objects15.push_back(ObjectString(d));
    if (d.inLegacyList) {
      legacyLevels.push_back(LevelString(level, true));
      legacyObjects.push_back(ObjectString(d));
    }
  }
  std::string out = "{\n";
  AppendStringList(out, "DefaultLevelData", legacyLevels);
  out += ",\n";
  AppendStringList(out, "DefaultLevelObjectData", legacyObjects);
  out += ",\n";
  AppendStringList(out, "DefaultLevelData15", levels15);
  out += ",\n";
  AppendStringList(out, "DefaultLevelObjectData15", objects15);
  out += ",\n\"DefaultLevelData18\":\"";
  out += small;
  out += "\"\n}\n";
  return out;
}

std::string GridJson(const Level& level) {
  const LevelDescription& d = *level.description;
  std::string out = "{\n";
  auto put = [&out](std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) out.append(piece);
  };
  // "[a,b,...]" of already written numbers.
  auto array = [&out](const std::vector<std::string>& items) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ',';
      out += items[i];
    }
    out += ']';
  };
  put({"\"name\":\"Level_", d.name, "\",\"resource\":\"Levels/Level_", d.name, "\","});
  put({"\"level\":", Num(d.level), ",\"width\":", Num(d.width), ",\"height\":", Num(d.height), ","});
  put({"\"cellSize\":", Num(kCellSize), ",\"origin\":"});
  array({Num(level.originX), Num(level.originZ)});
  put({",\n\"base\":{\"column\":", Num(d.baseColumn), ",\"width\":", Num(kBaseWidth), ",\"depth\":",
       Num(kBaseDepth), "},\n\"objects\":["});
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const PlacedObject& o = level.objects[i];
    if (i > 0) out += ',';
    put({"{\"pieces\":", Num(o.pieces), ",\"center\":"});
    array({Num(o.centerX), Num(o.centerZ)});
    put({",\"size\":"});
    array({Num(o.sizeX), Num(o.sizeZ)});
    put({",\"linkedCells\":", Num(o.linkedCells), "}"});
  }
  put({"],\n\"grassKinds\":["});
  const auto& kinds = GrassKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) out += ',';
    array({Num(kinds[i].maxHealth), Num(kinds[i].r), Num(kinds[i].g), Num(kinds[i].b)});
  }
  put({"],\n\"shades\":"});
  std::vector<std::string> shades;
  for (int32_t s = 0; s < kShades; ++s) shades.push_back(Num(ShadeFactor(s)));
  array(shades);
  put({",\n\"cellFields\":[\"x\",\"y\",\"maxHealth\",\"currentHealth\",\"activated\",\"harvested\",\"object\",",
       "\"worldX\",\"worldZ\",\"firstBlade\",\"bladeCount\",\"neighbours\"],\n\"cells\":[\n"});
  for (size_t k = 0; k < level.cells.size(); ++k) {
    const Cell& c = level.cells[k];
    put({"[", Num(c.x), ",", Num(c.y), ",", Num(c.maxHealth), ",", Num(c.maxHealth), ",", c.activated ? "1" : "0",
         ",0,", Num(c.object), ",", Num(c.worldX), ",", Num(c.worldZ), ",", Num(c.firstBlade), ",",
         Num(c.bladeCount), ","});
    std::vector<std::string> neighbours;
    for (int32_t n : c.neighbours) neighbours.push_back(Num(n));
    array(neighbours);
    out += k + 1 < level.cells.size() ? "],\n" : "]\n";
  }
  put({"],\n\"bladeFields\":[\"x\",\"z\",\"color\"],\n\"blades\":[\n"});
  for (size_t b = 0; b < level.blades.size(); ++b) {
    const Blade& blade = level.blades[b];
    put({Num(blade.x), ",", Num(blade.z), ",", Num(blade.color)});
    if (b + 1 < level.blades.size()) out += (b % 16 == 15) ? ",\n" : ",";
  }
  out += "\n]\n}\n";
  return out;
}

std::vector<OutputFile> GenerateFiles() {
  std::vector<Level> levels;
  for (const auto& d : Levels()) levels.push_back(Generate(d));
  std::vector<OutputFile> files;
  files.push_back({"default_strings.json", DefaultStringsJson(levels)});
  for (const Level& level : levels) files.push_back({"Level_" + level.description->name + ".grid.json", GridJson(level)});
  return files;
}

bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (current == text) return false;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
  return true;
}

}  // namespace levelgen
