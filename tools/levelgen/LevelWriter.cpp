/*
 * Builds the generator's JSON by joining strings: the default level strings, the grass kinds, the
 * world scene and one scene asset per level. GenerateFiles generates the whole list of levels
 * first, because two of the texts draw on all of them, and pairs each text with a file name;
 * WriteIfChanged puts one text on disk. Component entries with game-specific fields go through
 * ComponentText, so the output depends on which component types are registered when this runs.
 * Objects refer to one another by id strings put together in several places, so an id and its refs
 * have to change together.
 */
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
#include "EnemyWaypoints.h"

namespace levelgen {
namespace {

using platform::NumberText;

// The two overloads take exactly float and int32_t. A size_t converts equally well to both and
// would be ambiguous, which is why callers cast their loop indexes first.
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
    // JSON allows no comma after the last item. The closing bracket gets neither comma nor line
    // break, so the caller adds whatever separates this list from the next key.
    out += i + 1 < values.size() ? ",\n" : "\n";
  }
  out += "]";
}


// Adds up the sizes first so that one reservation holds the whole text. The parts are views: a
// temporary such as Num(x) lives until the end of the calling expression, long enough for the copy
// made here, but a list of such views must not be kept for later.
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
    // Testing perLine first keeps the default 0 from reaching the modulo. With perLine 8 the
    // breaks come before items 8, 16 and so on. Items go in as they are, so JSON strings must
    // bring their own quotes.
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
    // An unregistered component yields an empty text; skipping it here keeps a stray comma out of
    // the components list.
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
    // Clamping before scaling keeps v within 0 to 255, so both digit lookups stay inside the table
    // even when a shade above 1 brightens a channel past full. A channel of 0.5 at shade 1 gives
    // 127.5, rounded to 128 and written as "80".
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
    // The lookup happens once and uses type_, since the parameter has already been moved from.
    // With reportMissing false the entry is still filtered in the same way, only without notes.
    info_ = platform::ComponentRegistry::Find(type_);
    report_ = reportMissing;
    if (!info_ && report_) note_(Cat({"component ", type_, " is not registered yet; left out of the level assets"}));
  }
  // Takes the value as finished JSON and writes it unchecked, so strings need their quotes and
  // numbers their text form. Fields appear in call order, and setting the same name twice writes
  // it twice.
  void Field(const std::string& name, const std::string& json) {
    if (!info_) return;
    if (!info_->fields.Find(name)) {
      if (report_) note_(Cat({"component ", type_, " has no field ", name, "; left out of the level assets"}));
      return;
    }
    if (!fields_.empty()) fields_ += ',';
    fields_ += Cat({"\"", name, "\":", json});
  }
  // Empty for an unregistered type, and just the type when no field was accepted. An empty result
  // may stand alone between brackets, but beside other entries it has to pass through Join.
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
  // Null means the type is not registered; Field and Text both test it before doing anything. The
  // registry entry is only pointed to, not owned.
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
  // Level 1 takes the first palette and level 7 takes it again: (7 - 1) % 6 = 0. Raising the level
  // to at least 1 keeps the subtraction from going negative, which the cast to size_t would turn
  // into a huge index.
  const Palette& p = palettes[static_cast<size_t>(std::max(d.level, 1) - 1) % std::size(palettes)];
  return Cat({"{\"name\":\"Sky_", d.name, "\",\"shader\":\"Unlit\",\"_TopColor\":\"", p.top,
              "\",\"_HorizonColor\":\"", p.horizon, "\",\"_BottomColor\":\"", p.bottom, "\"}"});
}

// A few breakable fences beside the base bay and out on the field, under their controller, which
// shows them only when the remote fence switch is on. Each knocks its top rail off to one of two
// landing spots beside it.
std::string FencesText(const Level& level, const ComponentText::Note& note) {
  const LevelDescription& d = *level.description;
  // The middle of the base bay relative to the level root. The width is made a float before
  // halving, so an odd number of columns keeps its half cell.
  const float bayX = level.originX + (static_cast<float>(d.baseColumn) + static_cast<float>(kBaseWidth) / 2) * kCellSize;
  const float side = (static_cast<float>(kBaseWidth) / 2 + 2) * kCellSize;
  // The field fence stands six rows past the base bay, but no further than half the field's
  // height, so on a short field it stays out of the far half.
  const float fieldZ = level.originZ + std::min(static_cast<float>(kBaseDepth + 6), static_cast<float>(d.height) / 2) * kCellSize;
  // Each row holds x, z and the turn about the vertical axis, which goes into the middle number of
  // the rotation. The two fences beside the bay are turned by 90, the one on the field is not.
  const float spots[][3] = {{bayX - side, level.originZ + kCellSize, 90},
                            {bayX + side, level.originZ + kCellSize, 90},
                            {bayX, fieldZ, 0}};
  const std::string wood = "{\"name\":\"FenceWood\",\"shader\":\"Lit\",\"color\":\"#9C6B3C\"}";
  auto look = [&] {
    return Cat({"{\"type\":\"MeshFilter\",\"fields\":{\"Mesh\":\"Box\"}},{\"type\":\"MeshRenderer\",\"fields\":{\"Materials\":[",
                wood, "]}}"});
  };
  std::vector<std::string> fences, refs;
  for (size_t i = 0; i < std::size(spots); ++i) {
    const std::string id = Cat({"fence", Num(static_cast<int32_t>(i))});
    ComponentText fence("BreakableFenceBehaviour", note);
    // The rail and landing ids used here are given to the children in the parts list below;
    // renaming one side alone would break the link.
    fence.Field("_upperBody", Cat({"{\"ref\":\"", id, "_rail\"}"}));
    fence.Field("_jumpPoints", Array({Cat({"{\"ref\":\"", id, "_landA\"}"}), Cat({"{\"ref\":\"", id, "_landB\"}"})}));
    fence.Field("Index", Num(static_cast<int32_t>(i)));
    ComponentText trigger("BoxCollider", note);
    trigger.Field("isTrigger", "true");
    // A height of 0.6 centred at 0.3 makes the trigger reach from the ground, 0, up to 0.6.
    trigger.Field("center", "[0,0.3,0]");
    trigger.Field("size", "[1.2,0.6,0.3]");
    const std::vector<std::string> parts = {
        Cat({"{\"name\":\"Posts\",\"position\":[0,0.12,0],\"scale\":[1.2,0.24,0.1],\"components\":[", look(), "]}"}),
        Cat({"{\"id\":\"", id, "_rail\",\"name\":\"UpperBody\",\"position\":[0,0.42,0],\"scale\":[1.2,0.3,0.08],\"components\":[",
             look(), "]}"}),
        Cat({"{\"id\":\"", id, "_landA\",\"name\":\"JumpPoint\",\"position\":[1.5,0,1]}"}),
        Cat({"{\"id\":\"", id, "_landB\",\"name\":\"JumpPoint\",\"position\":[-1.5,0,1]}"})};
    fences.push_back(Cat({"{\"id\":\"", id, "\",\"name\":\"Fence", Num(static_cast<int32_t>(i)), "\",\"position\":",
                          Array({Num(spots[i][0]), "0", Num(spots[i][1])}), ",\"rotation\":", Array({"0", Num(spots[i][2]), "0"}),
                          ",\"components\":[", Join({fence.Text(), trigger.Text()}), "],\"children\":", Array(parts), "}"}));
    refs.push_back(Cat({"{\"ref\":\"", id, "\",\"type\":\"BreakableFenceBehaviour\"}"}));
  }
  ComponentText controller("FenceController", note);
  controller.Field("_breakableFenceBehaviours", Array(refs));
  // The text ends with a comma, so the caller must write another sibling after the fences.
  return Cat({"{\"id\":\"fences\",\"name\":\"Fences\",\"components\":[", Join({controller.Text()}), "],\"children\":",
              Array(fences, 1), "},\n"});
}

}  // namespace

// Sorts the levels into three groups: "1_Small" goes to a single string of its own, the others go
// to the 15 lists, and those marked inLegacyList go to the older lists as well, with their older
// healths.
std::string DefaultStringsJson(const std::vector<Level>& levels) {
  std::vector<std::string> legacyLevels, legacyObjects, levels15, objects15;
  std::string small;
  for (const Level& level : levels) {
    const LevelDescription& d = *level.description;
    if (d.name == "1_Small") {
      small = LevelString(level, false);
      // Skipping the rest keeps the small level out of the lists, where it would shift the index
      // of the levels after it.
      continue;
    }
    // A level's cells and its objects are added together, so entry i of one list belongs to entry
    // i of the other. The older pair below keeps the same rule.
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

// Writes the root's components first and its children after them, so many refs name ids that only
// appear further down: the cells, the grass and the bridge. The notes pointer may be null, in
// which case messages about missing components and fields are dropped.
std::string SceneAssetJson(const Level& level, std::vector<std::string>* notes) {
  const LevelDescription& d = *level.description;
  const std::string name = Cat({"Level_", d.name});
  auto note = [&](const std::string& what) {
    // Each message is kept once. Every cell builds the same component types, so one missing field
    // would otherwise add a line per cell.
    if (notes && std::find(notes->begin(), notes->end(), what) == notes->end()) notes->push_back(what);
  };
  // The number is the cell's index in level.cells, which follows the spread order and not the grid
  // position. Neighbour lists hold the same indexes, so their refs go through this function too.
  auto cellId = [](size_t i) { return Cat({"c", NumberText::Int(static_cast<int64_t>(i))}); };
  auto ref = [](const std::string& id) { return Cat({"{\"ref\":\"", id, "\"}"}); };

  // Worked out once and used twice, for the refs in LevelBehaviour and for the objects written at
  // the end, so that both come from the same nodes.
  const std::vector<WaypointNode> waypoints = EnemyWaypointGraph(level);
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
    levelBehaviour.Field("EnemyWaypoints", WaypointRefsJson(waypoints));
    ComponentText workers("LevelWorkerAntController", note);
    workers.Field("_workerAntPrefab", "{\"asset\":\"Prefabs/WorkerAnt\"}");
    // The workers' mesh: built by the level once the grid stands where the level is played.
    ComponentText surface("NavMeshSurface", note);
    surface.Field("BuildOnEnable", "false");
    surface.Field("AgentRadius", "0.2");
    surface.Field("AgentHeight", "0.5");
    surface.Field("CellSize", "0.2");
    ComponentText grid("GridController", note);
    grid.Field("_gridWidth", Num(d.width));
    grid.Field("_gridHeight", Num(d.height));
    std::vector<std::string> cells;
    for (size_t i = 0; i < level.cells.size(); ++i) cells.push_back(ref(cellId(i)));
    grid.Field("_cells", Array(cells));
    grid.Field("_instancedGrassBehaviour", "{\"ref\":\"grass\",\"type\":\"InstancedGrassBehaviour\"}");
    grid.Field("_bridgeTransform", ref("bridge"));
    out += Join({levelBehaviour.Text(), grid.Text(), workers.Text(), surface.Text()});
  }
  out += "],\"children\":[\n{\"id\":\"cells\",\"name\":\"Cells\",\"children\":[\n";
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const Cell& c = level.cells[i];
    ComponentText cell("CellBehaviour", note);
    cell.Field("X", Num(c.x));
    cell.Field("Y", Num(c.y));
    if (c.activated) cell.Field("Activated", "true");
    // Object 0 is a real object, so the test is for not negative. With -1 neither of the two
    // object fields is written.
    if (c.object >= 0) {
      cell.Field("ConnectedToObject", "true");
      cell.Field("_connectedObjectIndex", Num(c.object));
    }
    cell.Field("_maxHealth", Num(c.maxHealth));
    // A cell starts at full health. These are the healths of the current lists; the older ones
    // appear only in the default strings.
    cell.Field("_currentHealth", Num(c.maxHealth));
    std::vector<std::string> neighbours, blades;
    for (int32_t n : c.neighbours) neighbours.push_back(ref(cellId(static_cast<size_t>(n))));
    // The range stops before firstBlade + bladeCount: first blade 12 with a count of 3 gives 12,
    // 13 and 14. The numbers index the grass lists below, so those must keep the order of
    // level.blades.
    for (int32_t b = c.firstBlade; b < c.firstBlade + c.bladeCount; ++b) blades.push_back(Num(b));
    cell.Field("_neighbours", Array(neighbours));
    cell.Field("_grassIndexes", Array(blades));
    // The cell's trigger box: the queen's forward ray and the ants' contacts find the cell by it.
    ComponentText collider("BoxCollider", note, i == 0);
    // Missing names for the collider, and for the walkable source below it, are reported by the
    // first cell only, as the same fields are set on each cell.
    collider.Field("isTrigger", "true");
    collider.Field("center", "[0,0.25,0]");
    collider.Field("size", Array({Num(kCellSize), "0.5", Num(kCellSize)}));
    // The walkable patch under the cell, a flat box on the ground (not the grass trigger above it).
    ComponentText source("NavMeshSource", note, i == 0);
    source.Field("Size", Array({Num(kCellSize), "0", Num(kCellSize)}));
    out += Cat({"{\"id\":\"", cellId(i), "\",\"name\":\"Cell\",\"tag\":\"Cell\",\"layer\":\"Cell\",\"position\":",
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
      // Undoes colour = kind × 3 + shade: colour 7 is kind 2, shade 1.
      const GrassKind& kind = kinds[static_cast<size_t>(blade.color / kShades)];
      colors.push_back(Cat({"\"", HexColor(kind, ShadeFactor(blade.color % kShades)), "\""}));
    }
    grass.Field("_heights", "[0,0,1,1]");  // the built-in quad: two vertices at the root, two at the tip
    grass.Field("_useCustomRandomSeed", "true");
    grass.Field("_customRandomSeed", Num(static_cast<int32_t>(d.seed)));
    // Positions and colours were filled in one pass over the blades, so entry b of both describes
    // blade b. The breaks after 8 items change only the layout.
    grass.Field("_positions", Array(positions, 8));
    grass.Field("_colors", Array(colors, 8));
    out += Cat({"{\"id\":\"grass\",\"name\":\"Grass\",\"components\":[", Join({grass.Text()}), "]},\n"});
  }
  // The ground the workers walk on: the field and the apron in front of the base (where the
  // spawn base's paths come down), one walkable patch under the cells' own.
  {
    // The patch has to cover both the field and the apron, so each side takes whichever reaches
    // further out.
    const float left = std::min(level.originX, -kApronHalfWidth);
    const float right = std::max(level.originX + static_cast<float>(d.width) * kCellSize, kApronHalfWidth);
    const float back = -kApronDepth, front = level.originZ + static_cast<float>(d.height) * kCellSize;
    ComponentText ground("NavMeshSource", note);
    // Size holds full extents and the position is the middle. With left -6, right 6, back -4 and
    // front 20 the patch is 12 by 24, centred at x 0 and z 8.
    ground.Field("Size", Array({Num(right - left), "0", Num(front - back)}));
    out += Cat({"{\"name\":\"WalkableGround\",\"position\":", Array({Num((left + right) / 2), "0", Num((back + front) / 2)}),
                ",\"components\":[", Join({ground.Text()}), "]},\n"});
  }
  // Where the workers set out from: the middle of the base bay.
  out += Cat({"{\"id\":\"bridge\",\"name\":\"Bridge\",\"position\":",
              Array({"0", "0", Num(level.originZ + kBaseDepth * kCellSize / 2)}), "},\n"});
  out += FencesText(level, note);
  // Where this level's objects of the main scene stand (scale: their patch of bare ground).
  out += "{\"id\":\"objects\",\"name\":\"ObjectSpots\",\"children\":[";
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const PlacedObject& o = level.objects[i];
    if (i > 0) out += ",";
    // The number in the name is the object's index in level.objects, the same index that a cell's
    // object field holds.
    out += Cat({"{\"name\":\"ObjectSpot_", Num(static_cast<int32_t>(i)), "\",\"position\":",
                Array({Num(o.centerX), "0", Num(o.centerZ)}), ",\"scale\":", Array({Num(o.sizeX), "1", Num(o.sizeZ)}),
                "}"});
  }
  out += "]},\n";
  out += WaypointObjectsJson(waypoints);
  out += "\n]}}\n";
  return out;
}

// Fills the patch row by row and layer by layer, then sorts by distance to the bridge.
// WorldSceneJson numbers the pieces by their place in the returned list, so a change to the
// sorting changes piece ids and indexes. An object with no pieces gives an empty list.
std::vector<PieceSpot> PieceSpots(const PlacedObject& object) {
  // Boxes in layers over the object's patch, one cell apart, a little inside its edge.
  const int32_t columns = std::max(1, static_cast<int32_t>(std::lround(object.sizeX / kCellSize)) - 1);
  // One fewer than the patch has cells leaves half a cell free on each side. The minimum of 1 also
  // keeps the divisions below from dividing by zero on a very small patch.
  const int32_t rows = std::max(1, static_cast<int32_t>(std::lround(object.sizeZ / kCellSize)) - 1);
  std::vector<PieceSpot> spots;
  for (int32_t k = 0; k < object.pieces; ++k) {
    // A patch of 4 by 3 cells has 3 columns and 2 rows, so 6 pieces to a layer. Piece 7 is then in
    // layer 1, column 1, row 0: x is 0, z is half a cell below the centre and y is one and a half
    // piece sizes.
    const int32_t layer = k / (columns * rows), inLayer = k % (columns * rows);
    const int32_t c = inLayer % columns, r = inLayer / columns;
    PieceSpot spot;
    spot.x = (static_cast<float>(c) - static_cast<float>(columns - 1) / 2) * kCellSize;
    spot.z = (static_cast<float>(r) - static_cast<float>(rows - 1) / 2) * kCellSize;
    spot.y = kPieceSize / 2 + static_cast<float>(layer) * kPieceSize;
    spots.push_back(spot);
  }
  // Piece order: nearest to the bridge point first (stable), as the objects order their pieces.
  std::stable_sort(spots.begin(), spots.end(), [&](const PieceSpot& a, const PieceSpot& b) {
    auto distance = [&](const PieceSpot& s) {
      // Spots are relative to the object's centre, so the centre is added before comparing with
      // the bridge point. An object stands at height 0, so y needs no offset.
      const float dx = object.centerX + s.x - kBridge[0], dy = s.y - kBridge[1], dz = object.centerZ + s.z - kBridge[2];
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    return distance(a) < distance(b);
  });
  return spots;
}

// Writes each chosen level's objects twice, once as live pieces and once as bare clones, together
// with the controllers that refer to them. Its note does nothing, so components or fields left out
// here are not reported.
std::string WorldSceneJson(const std::vector<Level>& levels) {
  auto note = [](const std::string&) {};
  // One object set for every visit of every level; the small first level shares level 1's.
  std::vector<const Level*> withObjects;
  for (const Level& level : levels) {
    const LevelDescription& d = *level.description;
    // The name has to be exactly the level's number: "3" with level 3 passes, while "1_Small"
    // cannot equal any number's digits. The pointers kept here lead into the levels argument.
    if (d.name == std::to_string(d.level) && !level.objects.empty()) withObjects.push_back(&level);
  }
  static const char* kObjectColors[] = {"#C8553D", "#E0A030", "#7A4FA0", "#D06080"};
  std::string objects, clones, cloneTable;
  std::vector<std::string> objectRefs;
  size_t colorIndex = 0;
  for (const Level* level : withObjects) {
    const LevelDescription& d = *level->description;
    std::vector<std::string> cloneRefs;
    for (size_t i = 0; i < level->objects.size(); ++i) {
      const PlacedObject& o = level->objects[i];
      const std::string id = Cat({"object", Num(d.level), "_", Num(static_cast<int32_t>(i))});
      // The counter runs on from one level to the next, so the fifth object overall gets the first
      // of the four colours again.
      const std::string color = kObjectColors[colorIndex++ % std::size(kObjectColors)];
      const std::string material = Cat({"{\"name\":\"Object_", Num(d.level), "\",\"shader\":\"Lit\",\"color\":\"", color, "\"}"});
      const std::vector<PieceSpot> spots = PieceSpots(o);
      std::vector<std::string> pieceRefs, pieces, clonePieces;
      for (size_t k = 0; k < spots.size(); ++k) {
        const std::string pieceId = Cat({id, "_p", Num(static_cast<int32_t>(k))});
        const std::string position = Array({Num(spots[k].x), Num(spots[k].y), Num(spots[k].z)});
        const std::string scale = Array({Num(kPieceSize), Num(kPieceSize), Num(kPieceSize)});
        pieceRefs.push_back(Cat({"{\"ref\":\"", pieceId, "\",\"type\":\"ObjectPieceBehaviour\"}"}));
        ComponentText piece("ObjectPieceBehaviour", note);
        piece.Field("_index", Num(static_cast<int32_t>(k)));
        piece.Field("_value", "1");
        piece.Field("_maxHealth", "1");
        const std::string look = Cat({"{\"type\":\"MeshFilter\",\"fields\":{\"Mesh\":\"Box\"}},{\"type\":\"MeshRenderer\",\"fields\":{\"Materials\":[",
                                      material, "]}}"});
        pieces.push_back(Cat({"{\"id\":\"", pieceId, "\",\"name\":\"Piece\",\"tag\":\"ObjectPiece\",\"layer\":\"ObjectPiece\",\"position\":",
                              position, ",\"scale\":", scale, ",\"components\":[",
                              Join({piece.Text(), look, "{\"type\":\"BoxCollider\",\"fields\":{\"isTrigger\":true}}"}), "]}"}));
        // The clone repeats the piece's position, scale and look, in the same order, but has no
        // id, tag, collider or piece behaviour.
        clonePieces.push_back(Cat({"{\"name\":\"PieceClone\",\"position\":", position, ",\"scale\":", scale,
                                   ",\"components\":[", look, "]}"}));
      }
      ComponentText object("LevelObjectBehaviour", note);
      object.Field("Level", Num(d.level));
      object.Field("ObjectPieces", Array(pieceRefs));
      if (!objects.empty()) objects += ",\n";
      objects += Cat({"{\"id\":\"", id, "\",\"name\":\"Level", Num(d.level), "_Object", Num(static_cast<int32_t>(i)),
                      "\",\"position\":", Array({Num(o.centerX), "0", Num(o.centerZ)}), ",\"components\":[", object.Text(),
                      "],\"children\":", Array(pieces, 1), "}"});
      objectRefs.push_back(Cat({"{\"ref\":\"", id, "\",\"type\":\"LevelObjectBehaviour\"}"}));
      const std::string cloneId = Cat({"clone", Num(d.level), "_", Num(static_cast<int32_t>(i))});
      if (!clones.empty()) clones += ",\n";
      clones += Cat({"{\"id\":\"", cloneId, "\",\"name\":\"Level", Num(d.level), "_Object", Num(static_cast<int32_t>(i)),
                     "_Clone\",\"children\":", Array(clonePieces, 1), "}"});
      cloneRefs.push_back(Cat({"{\"ref\":\"", cloneId, "\"}"}));
    }
    if (!cloneTable.empty()) cloneTable += ",";
    // One entry per level, keyed by its number, with the clones in the same order as the level's
    // objects.
    cloneTable += Cat({"{\"Key\":", Num(d.level), ",\"Value\":{\"Transforms\":", Array(cloneRefs), "}}"});
  }

  // The grass kinds: colour and money value by maximum health.
  std::vector<std::string> kinds;
  for (const GrassKind& kind : GrassKinds()) {
    // A shade of 1 gives the kind's plain colour, while the blades in the level assets carry the
    // shaded ones.
    kinds.push_back(Cat({"{\"Key\":", Num(kind.maxHealth), ",\"Value\":{\"Color\":\"", HexColor(kind, 1.0f),
                         "\",\"Value\":", Num(kind.value), "}}"}));
  }
  ComponentText grass("GrassController", note);
  grass.Field("_grassTypes", Cat({"{\"Entries\":", Array(kinds, 1), "}"}));
  ComponentText controller("LevelObjectController", note);
  // These refs reach into different parts of the scene: the empty piece is written under the clone
  // controller's object, the bridge under this controller's own.
  controller.Field("_emptyObjectPiece", "{\"ref\":\"emptyPiece\"}");
  controller.Field("BridgeTransform", "{\"ref\":\"objectsBridge\"}");
  controller.Field("Objects", Array(objectRefs));
  ComponentText cloneController("LevelObjectCloneController", note);
  cloneController.Field("_levelObjectClones", Cat({"{\"Entries\":[", cloneTable, "]}"}));

  std::string out = "{\"objects\":[\n";
  out += Cat({"{\"name\":\"GrassController\",\"components\":[", grass.Text(), "]},\n"});
  // The bridge object stands at kBridge, the same point PieceSpots measures from, so the order of
  // the pieces matches the bridge in the scene.
  out += Cat({"{\"name\":\"LevelObjectController\",\"components\":[", controller.Text(), "],\"children\":[\n",
              "{\"id\":\"objectsBridge\",\"name\":\"Bridge\",\"position\":",
              Array({Num(kBridge[0]), Num(kBridge[1]), Num(kBridge[2])}), "},\n", objects, "\n]},\n"});
  // Clone looks and the empty piece are sources only: kept inactive, never drawn.
  out += Cat({"{\"name\":\"LevelObjectCloneController\",\"components\":[", cloneController.Text(), "],\"children\":[\n",
              "{\"name\":\"Clones\",\"active\":false,\"children\":[\n", clones, "\n]},\n",
              "{\"id\":\"emptyPiece\",\"name\":\"EmptyPiece\",\"active\":false,\"components\":[{\"type\":\"MeshFilter\"},{\"type\":\"MeshRenderer\"}]}\n",
              "]}\n"});
  out += "]}\n";
  return out;
}

// Lists the kinds in the order of GrassKinds(), with the same unshaded colours as the world scene
// but without the money value.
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
  // Later steps read level.description, a plain pointer, so the descriptions must still exist
  // after this loop. A description that cannot meet its figures makes Generate throw, and then no
  // files are returned at all.
  for (const auto& d : Levels()) levels.push_back(Generate(d));
  std::vector<OutputFile> files;
  files.push_back({"default_strings.json", DefaultStringsJson(levels)});
  files.push_back({"grass_kinds.json", GrassKindsJson()});
  files.push_back({kWorldSceneFile, WorldSceneJson(levels)});
  for (const Level& level : levels) {
    // The file name without its extension equals the root object's name written by SceneAssetJson.
    files.push_back({"Level_" + level.description->name + ".json", SceneAssetJson(level, notes)});
  }
  return files;
}

// Returns true when it wrote the file and false when the content was already the same, which
// leaves the file and its modification time untouched. A file that cannot be opened for reading,
// such as one not there yet, goes straight to writing.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    // Binary mode on both streams keeps line endings as they are, so the comparison is byte for
    // byte. The enclosing block closes this stream before the same path is opened for writing.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (current == text) return false;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open shows up here as well: the stream is already in a failed state, so the output
  // above does nothing and the test throws.
  if (!out) throw std::runtime_error("cannot write " + path);
  return true;
}

}  // namespace levelgen
