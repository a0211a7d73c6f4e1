#include "LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <stdexcept>

#include "platform/core/NumberText.h"
#include "platform/scene/Registry.h"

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


std::string Cat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (auto p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (auto p : parts) out.append(p);
  return out;
}

// "[a,b,...]", with a line break after every `perLine` items when given.
std::string Array(const std::vector<std::string>& items, size_t perLine = 0) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += (perLine && i % perLine == 0) ? ",\n" : ",";
    out += items[i];
  }
  out += ']';
  return out;
}

// The non-empty texts joined by ",".
std::string Join(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) {
    if (t.empty()) continue;
    if (!out.empty()) out += ',';
    out += t;
  }
  return out;
}

std::string HexColor(const GrassKind& kind, float shade) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "#";
  for (float channel : {kind.r, kind.g, kind.b}) {
    const int v = static_cast<int>(std::lround(std::clamp(channel * shade, 0.0f, 1.0f) * 255.0f));
    out += digits[v / 16];
    out += digits[v % 16];
  }
  return out;
}

// One component entry of a scene file, written only with what the component registry knows:
// a type that is not registered is left out, and so is any field its type does not declare. The
// level assets thus load whichever components exist, and gain the others when they are added.
class ComponentText {
 public:
  using Note = std::function<void(const std::string&)>;
  ComponentText(std::string type, Note note, bool reportMissing = true) : type_(std::move(type)), note_(std::move(note)) {
    info_ = platform::ComponentRegistry::Find(type_);
    report_ = reportMissing;
    if (!info_ && report_) note_(Cat({"component ", type_, " is not registered yet; left out of the level assets"}));
  }
  void Field(const std::string& name, const std::string& json) {
    if (!info_) return;
    if (!info_->fields.Find(name)) {
      if (report_) note_(Cat({"component ", type_, " has no field ", name, "; left out of the level assets"}));
      return;
    }
    if (!fields_.empty()) fields_ += ',';
    fields_ += Cat({"\"", name, "\":", json});
  }
  std::string Text() const {
    if (!info_) return {};
    std::string out = Cat({"{\"type\":\"", type_, "\""});
    if (!fields_.empty()) out += Cat({",\"fields\":{", fields_, "}"});
    out += '}';
    return out;
  }

 private:
  std::string type_;
  Note note_;
  const platform::ComponentTypeInfo* info_ = nullptr;
  bool report_ = true;
  std::string fields_;
};

// The level's sky: a few palettes taken in turn, so neighbouring levels look apart.
std::string SkyMaterial(const LevelDescription& d) {
  struct Palette {
    const char *top, *horizon, *bottom;
  };
  static const Palette palettes[] = {
      {"#4A90D9", "#BFE3F5", "#E8F4E0"}, {"#3D7CC9", "#F5D6A8", "#F0E6D2"}, {"#5B6FD1", "#D8C8F0", "#EDE6F5"},
      {"#2F8FB5", "#B8EDE0", "#E0F5EC"}, {"#6A84C8", "#F2C6B4", "#F5E8E0"}, {"#4B7FA8", "#D0E8F2", "#EAF2F5"},
  };
  const Palette& p = palettes[static_cast<size_t>(std::max(d.level, 1) - 1) % std::size(palettes)];
  return Cat({"{\"name\":\"Sky_", d.name, "\",\"shader\":\"Unlit\",\"_TopColor\":\"", p.top,
              "\",\"_HorizonColor\":\"", p.horizon, "\",\"_BottomColor\":\"", p.bottom, "\"}"});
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

std::string SceneAssetJson(const Level& level, std::vector<std::string>* notes) {
  const LevelDescription& d = *level.description;
  const std::string name = Cat({"Level_", d.name});
  auto note = [&](const std::string& what) {
    if (notes && std::find(notes->begin(), notes->end(), what) == notes->end()) notes->push_back(what);
  };
  auto cellId = [](size_t i) { return Cat({"c", NumberText::Int(static_cast<int64_t>(i))}); };
  auto ref = [](const std::string& id) { return Cat({"{\"ref\":\"", id, "\"}"}); };

  std::string out = Cat({"{\"root\":{\"id\":\"level\",\"name\":\"", name, "\",\"components\":["});
  {
    ComponentText levelBehaviour("LevelBehaviour", note);
    levelBehaviour.Field("Skybox", SkyMaterial(d));
    // The whole level is moved into place: from below the base's edge to rest, and away past it.
    levelBehaviour.Field("LevelParent", ref("level"));
    levelBehaviour.Field("StartPosition", "[0,0,-40]");
    levelBehaviour.Field("TargetPosition", "[0,0,0]");
    levelBehaviour.Field("FinishPosition", "[0,0,40]");
    levelBehaviour.Field("WorkerAntController", "{\"ref\":\"level\",\"type\":\"LevelWorkerAntController\"}");
    levelBehaviour.Field("GridController", "{\"ref\":\"level\",\"type\":\"GridController\"}");
    levelBehaviour.Field("LevelId", Num(d.level));
    ComponentText workers("LevelWorkerAntController", note);
    ComponentText grid("GridController", note);
    grid.Field("_gridWidth", Num(d.width));
    grid.Field("_gridHeight", Num(d.height));
    std::vector<std::string> cells;
    for (size_t i = 0; i < level.cells.size(); ++i) cells.push_back(ref(cellId(i)));
    grid.Field("_cells", Array(cells));
    grid.Field("_instancedGrassBehaviour", "{\"ref\":\"grass\",\"type\":\"InstancedGrassBehaviour\"}");
    grid.Field("_bridgeTransform", ref("bridge"));
    out += Join({levelBehaviour.Text(), grid.Text(), workers.Text()});
  }
  out += "],\"children\":[\n{\"id\":\"cells\",\"name\":\"Cells\",\"children\":[\n";
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const Cell& c = level.cells[i];
    ComponentText cell("CellBehaviour", note);
    cell.Field("X", Num(c.x));
    cell.Field("Y", Num(c.y));
    if (c.activated) cell.Field("Activated", "true");
    if (c.object >= 0) {
      cell.Field("ConnectedToObject", "true");
      cell.Field("_connectedObjectIndex", Num(c.object));
    }
    cell.Field("_maxHealth", Num(c.maxHealth));
    cell.Field("_currentHealth", Num(c.maxHealth));
    std::vector<std::string> neighbours, blades;
    for (int32_t n : c.neighbours) neighbours.push_back(ref(cellId(static_cast<size_t>(n))));
    for (int32_t b = c.firstBlade; b < c.firstBlade + c.bladeCount; ++b) blades.push_back(Num(b));
    cell.Field("_neighbours", Array(neighbours));
    cell.Field("_grassIndexes", Array(blades));
    // The cell's trigger box: the queen's forward ray and the ants' contacts find the cell by it.
    ComponentText collider("BoxCollider", note, i == 0);
    collider.Field("isTrigger", "true");
    collider.Field("center", "[0,0.25,0]");
    collider.Field("size", Array({Num(kCellSize), "0.5", Num(kCellSize)}));
    // The walkable patch under the cell, a flat box on the ground (not the grass trigger above it).
    ComponentText source("NavMeshSource", note, i == 0);
    source.Field("Size", Array({Num(kCellSize), "0", Num(kCellSize)}));
    out += Cat({"{\"id\":\"", cellId(i), "\",\"name\":\"Cell\",\"tag\":\"Cell\",\"position\":",
                Array({Num(c.worldX), "0", Num(c.worldZ)}), ",\"components\":[",
                Join({cell.Text(), collider.Text(), source.Text()}), "]}"});
    out += i + 1 < level.cells.size() ? ",\n" : "\n";
  }
  out += "]},\n";

  // The grass: one blade list for the level's instanced renderer, sitting at the level root.
  {
    ComponentText grass("InstancedGrassBehaviour", note);
    std::vector<std::string> positions, colors;
    const auto& kinds = GrassKinds();
    for (const Blade& blade : level.blades) {
      positions.push_back(Array({Num(blade.x), Num(blade.z)}));
      const GrassKind& kind = kinds[static_cast<size_t>(blade.color / kShades)];
      colors.push_back(Cat({"\"", HexColor(kind, ShadeFactor(blade.color % kShades)), "\""}));
    }
    grass.Field("_heights", "[0,0,1,1]");  // the built-in quad: two vertices at the root, two at the tip
    grass.Field("_useCustomRandomSeed", "true");
    grass.Field("_customRandomSeed", Num(static_cast<int32_t>(d.seed)));
    grass.Field("_positions", Array(positions, 8));
    grass.Field("_colors", Array(colors, 8));
    out += Cat({"{\"id\":\"grass\",\"name\":\"Grass\",\"components\":[", Join({grass.Text()}), "]},\n"});
  }
  // Where the workers set out from: the middle of the base bay.
  out += Cat({"{\"id\":\"bridge\",\"name\":\"Bridge\",\"position\":",
              Array({"0", "0", Num(level.originZ + kBaseDepth * kCellSize / 2)}), "},\n"});
  // Where this level's objects of the main scene stand (scale: their patch of bare ground).
  out += "{\"id\":\"objects\",\"name\":\"ObjectSpots\",\"children\":[";
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const PlacedObject& o = level.objects[i];
    if (i > 0) out += ",";
    out += Cat({"{\"name\":\"ObjectSpot_", Num(static_cast<int32_t>(i)), "\",\"position\":",
                Array({Num(o.centerX), "0", Num(o.centerZ)}), ",\"scale\":", Array({Num(o.sizeX), "1", Num(o.sizeZ)}),
                "}"});
  }
  out += "]}\n]}}\n";
  return out;
}

std::string GrassKindsJson() {
  std::string out = "{\"kinds\":[\n";
  const auto& kinds = GrassKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    out += Cat({"{\"maxHealth\":", Num(kinds[i].maxHealth), ",\"color\":\"", HexColor(kinds[i], 1.0f), "\"}"});
    out += i + 1 < kinds.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

std::vector<OutputFile> GenerateFiles(std::vector<std::string>* notes) {
  std::vector<Level> levels;
  for (const auto& d : Levels()) levels.push_back(Generate(d));
  std::vector<OutputFile> files;
  files.push_back({"default_strings.json", DefaultStringsJson(levels)});
  files.push_back({"grass_kinds.json", GrassKindsJson()});
  for (const Level& level : levels) {
    files.push_back({"Level_" + level.description->name + ".json", SceneAssetJson(level, notes)});
  }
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
