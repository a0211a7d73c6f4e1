/*
 * Checks the generated levels at three stages: the files and strings on disk, the layouts in
 * memory, and the assets once loaded as game objects. The disk files are compared with fresh
 * generator output, and the strings in default_strings.json with a table of expected figures. The
 * loaded assets are then turned back into the same text format, which ties their cells to those
 * strings. Tests that load assets use a fixture that resets the scene and drops the loaded
 * resources around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "LevelGenerator.h"
#include "LevelWriter.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/core/NumberText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"
#include "world/grid/CellBehaviour.h"
#include "world/props/FenceController.h"

namespace {

using platform::NumberText;

using CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;

std::string LevelsDir() { return platform::AssetsDir() + "/levels"; }

// Binary mode keeps the bytes as they are, so comparisons are exact. A file that cannot be opened
// reads as an empty string, which then shows up as a mismatch or a JSON parse error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Entry {
  int x, y;
  bool activated, harvested;
  float current, max;
};

// Splits a level string into its header and cells. "1,30,55/10,2,1,0,2,2|..." gives the header
// "1,30,55" and a first cell at x 10, y 2, activated, not harvested, with health 2 of 2. A missing
// part or field throws through at().
std::vector<Entry> Entries(const std::string& text, std::string* header) {
  auto parts = NumberText::Split(text, '/');
  *header = std::string(parts.at(0));
  std::vector<Entry> entries;
  for (auto cell : NumberText::Split(parts.at(1), '|')) {
    auto f = NumberText::Split(cell, ',');
    entries.push_back({*NumberText::ParseInt32(f.at(0)), *NumberText::ParseInt32(f.at(1)), f.at(2) == "1", f.at(3) == "1",
                       *NumberText::ParseFloat(f.at(4)), *NumberText::ParseFloat(f.at(5))});
  }
  return entries;
}

// Objects are separated by commas and have one digit per piece, so "000,00" gives the sizes 3 and
// 2. A digit other than 0 fails the check.
std::vector<size_t> GroupSizes(const std::string& objects) {
  std::vector<size_t> sizes;
  for (auto group : NumberText::Split(objects, ',')) {
    EXPECT_EQ(group.find_first_not_of('0'), std::string_view::npos) << "every shipped piece is uneaten";
    sizes.push_back(group.size());
  }
  return sizes;
}

TEST(LevelgenTest, CommittedFilesAreWhatTheGeneratorMakes) {
  std::set<std::string> made;
  for (const auto& file : levelgen::GenerateFiles()) {
    made.insert(file.name);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole level files.
    EXPECT_TRUE(ReadFile(LevelsDir() + "/" + file.name) == file.text)
        << file.name << " differs from the generator's output: build the \"levels\" target and commit the result";
  }
  // The other direction: a file left behind after its level was renamed or removed is caught here.
  // The strings file lies in the same folder, so the generator has to make it too.
  for (const auto& entry : std::filesystem::directory_iterator(LevelsDir())) {
    EXPECT_TRUE(made.count(entry.path().filename().string())) << entry.path() << " is not made by levelgen";
  }
}

TEST(LevelgenTest, ShippedStringsMeetTheFigures) {
  const auto json = nlohmann::json::parse(ReadFile(LevelsDir() + "/default_strings.json"));
  // The expected figures of one level. The two sets hold the maximum healths in the current and
  // the older list, and pieces holds the piece count of each object in order.
  struct Figures {
    const char* header;
    size_t cells;
    int activated;  // -1: any minority
    std::set<float> healths, legacyHealths;
    std::vector<size_t> pieces;
  };
  // Rows are in level order, so row i describes level i + 1. The first says that level 1 is 30 by
  // 55 with 1053 cells, 200 of them activated, healths 2 and 8 (2 and 4 in the older list) and one
  // object of 107 pieces. The older list ends at level 8, so later rows leave its healths empty.
  const std::vector<Figures> levels = {
      {"1,30,55", 1053, 200, {2, 8}, {2, 4}, {107}},
      {"2,30,32", 444, -1, {1}, {1}, {}},
      {"3,55,55", 1289, -1, {25, 30}, {4, 5}, {95, 109}},
      {"4,32,32", 607, -1, {1}, {1}, {}},
      {"5,60,62", 1853, -1, {30, 35, 40}, {5, 6, 7}, {85, 75, 90}},
      {"6,33,33", 735, -1, {1}, {1}, {}},
      {"7,56,62", 1990, -1, {40, 45, 50}, {7, 8, 9}, {116, 88}},
      {"8,32,32", 935, -1, {1}, {1}, {}},
      {"9,43,35", 848, -1, {1}, {}, {}},
      {"10,33,35", 691, -1, {1}, {}, {}},
      {"11,43,32", 1010, -1, {1}, {}, {}},
      {"12,31,45", 847, -1, {1}, {}, {}},
  };
  const auto& legacy = json.at("DefaultLevelData");
  const auto& legacyObjects = json.at("DefaultLevelObjectData");
  const auto& current = json.at("DefaultLevelData15");
  const auto& currentObjects = json.at("DefaultLevelObjectData15");
  ASSERT_EQ(legacy.size(), 8u);
  ASSERT_EQ(legacyObjects.size(), 8u);
  ASSERT_EQ(current.size(), 12u);
  ASSERT_EQ(currentObjects.size(), 12u);

  // Checks one level string and returns its cells, so that the caller can compare two lists cell
  // by cell.
  auto check = [](const std::string& text, const std::string& expectedHeader, size_t cells, int activated,
                  const std::set<float>& healths) {
    std::string header;
    auto entries = Entries(text, &header);
    EXPECT_EQ(header, expectedHeader);
    EXPECT_EQ(entries.size(), cells) << header;
    int edible = 0;
    std::set<float> seen;
    for (const Entry& e : entries) {
      edible += e.activated;
      EXPECT_FALSE(e.harvested);
      EXPECT_EQ(e.current, e.max) << "full health";
      seen.insert(e.max);
    }
    if (activated >= 0) {
      EXPECT_EQ(edible, activated) << header;
    }
    EXPECT_GT(edible, 0) << header;
    // Strictly less than a third: for level 1, 200 * 3 = 600 is below 1053.
    EXPECT_LT(edible * 3, static_cast<int>(cells)) << header << ": a minority is edible at the start";
    // Comparing whole sets means each listed health has to occur and no other may.
    EXPECT_EQ(seen, healths) << header;
    return entries;
  };

  size_t longest = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Figures& f = levels[i];
    const std::string text = current[i];
    auto entries = check(text, f.header, f.cells, f.activated, f.healths);
    EXPECT_EQ(GroupSizes(currentObjects[i]), f.pieces) << f.header;
    // Holds an index, not a level number; a tie keeps the earlier level.
    if (text.size() > current[longest].get<std::string>().size()) longest = i;
    if (i < 8) {
      // The older list: the same cells in the same order, with the older healths.
      auto old = check(legacy[i], f.header, f.cells, f.activated, f.legacyHealths);
      ASSERT_EQ(old.size(), entries.size());
      for (size_t k = 0; k < old.size(); ++k) {
        EXPECT_EQ(old[k].x, entries[k].x);
        EXPECT_EQ(old[k].y, entries[k].y);
        EXPECT_EQ(old[k].activated, entries[k].activated);
      }
      // Healths differ between the lists but object pieces do not, so the object strings have to
      // be identical.
      EXPECT_EQ(legacyObjects[i], currentObjects[i]);
    }
  }
  EXPECT_EQ(longest, 6u) << "level 7 has the longest string";
  EXPECT_LT(current[6].get<std::string>().size(), 32000u);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix. The first cell has health 2 in both lists, hence the same text below.
  EXPECT_EQ(current[0].get<std::string>().rfind("1,30,55/10,2,1,0,2,2|", 0), 0u);
  EXPECT_EQ(legacy[0].get<std::string>().rfind("1,30,55/10,2,1,0,2,2|", 0), 0u);

  // The string of the small first level: its header still says level 1, but its grid is 24 by 39.
  check(json.at("DefaultLevelData18"), "1,24,39", 550, 160, {2, 8});
}

TEST(LevelgenTest, LayoutsHoldTogether) {
  std::map<std::string, levelgen::Level> byName;
  for (const auto& d : levelgen::Levels()) byName.emplace(d.name, levelgen::Generate(d));
  // Twelve numbered levels and 1_Small. emplace ignores a name it already has, so two levels
  // sharing a name would also make this count wrong.
  ASSERT_EQ(byName.size(), 13u);

  for (const auto& [name, level] : byName) {
    SCOPED_TRACE("Level_" + name);
    const auto& d = *level.description;
    const auto& cells = level.cells;
    // Maps a grid slot to the index of its cell, the same numbering that the neighbour lists use.
    std::map<std::pair<int, int>, int> at;
    for (size_t i = 0; i < cells.size(); ++i) {
      ASSERT_TRUE(at.emplace(std::make_pair(cells[i].x, cells[i].y), static_cast<int>(i)).second) << "one cell per slot";
      ASSERT_GE(cells[i].x, 0);
      ASSERT_LT(cells[i].x, d.width);
      ASSERT_GE(cells[i].y, 0);
      ASSERT_LT(cells[i].y, d.height);
    }
    // The base bay sits at the same place in every level: centred on x = 0 at the z = 0 edge.
    EXPECT_FLOAT_EQ(level.originX + (d.baseColumn + levelgen::kBaseWidth / 2.0f) * levelgen::kCellSize, 0.0f);
    EXPECT_FLOAT_EQ(level.originZ, 0.0f);

    // The index at which the next cell's blades have to start. Together with the total checked
    // after the loop, it proves that the blade ranges have no gaps or overlaps and that no blade
    // is left without a cell.
    int32_t nextBlade = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto& c = cells[i];
      // Neighbours: exactly the cells on the 4-neighbourhood, left, right, below, above.
      std::vector<int32_t> expected;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        auto it = at.find({c.x + dx, c.y + dy});
        if (it != at.end()) expected.push_back(it->second);
      }
      EXPECT_EQ(c.neighbours, expected) << c.x << "," << c.y;
      // The bay covers kBaseWidth columns from baseColumn and the first kBaseDepth rows; a cell
      // breaks the rule only if it lies within both ranges.
      EXPECT_FALSE(c.x >= d.baseColumn && c.x < d.baseColumn + levelgen::kBaseWidth && c.y < levelgen::kBaseDepth)
          << "no grass in the base bay";
      EXPECT_FLOAT_EQ(c.worldX, level.originX + (c.x + 0.5f) * levelgen::kCellSize);
      EXPECT_FLOAT_EQ(c.worldZ, level.originZ + (c.y + 0.5f) * levelgen::kCellSize);
      // Blades: 4 to 6 per cell, laid out cell after cell, inside the cell's square.
      EXPECT_EQ(c.firstBlade, nextBlade);
      EXPECT_GE(c.bladeCount, 4);
      EXPECT_LE(c.bladeCount, 6);
      nextBlade += c.bladeCount;
      for (int32_t b = c.firstBlade; b < c.firstBlade + c.bladeCount; ++b) {
        const auto& blade = level.blades[static_cast<size_t>(b)];
        EXPECT_LE(std::fabs(blade.x - c.worldX), levelgen::kCellSize / 2);
        EXPECT_LE(std::fabs(blade.z - c.worldZ), levelgen::kCellSize / 2);
        // A blade's color combines grass kind and shade: the kShades values from kind * kShades
        // upwards belong to one kind, so integer division recovers it. The right side finds the
        // kind's index by the cell's maximum health.
        EXPECT_EQ(blade.color / levelgen::kShades,
                  std::find_if(levelgen::GrassKinds().begin(), levelgen::GrassKinds().end(),
                               [&](const auto& k) { return k.maxHealth == c.maxHealth; }) -
                      levelgen::GrassKinds().begin());
      }
    }
    EXPECT_EQ(nextBlade, static_cast<int32_t>(level.blades.size()));

    // The whole field is connected, and so is the part edible at the start, which touches the
    // rest so that harvesting spreads over every cell.
    auto reach = [&](bool onlyActivated) {
      std::vector<char> seen(cells.size(), 0);
      // The search starts at cell 0 and counts it without looking at its activation, so the result
      // for activated cells means something only if cell 0 is activated, which is checked below.
      std::vector<int32_t> stack = {0};
      seen[0] = 1;
      size_t count = 0;
      while (!stack.empty()) {
        int32_t i = stack.back();
        stack.pop_back();
        ++count;
        for (int32_t n : cells[static_cast<size_t>(i)].neighbours) {
          // Cells are marked when pushed, not when popped, so a cell reached from two sides is
          // still counted once.
          if (seen[static_cast<size_t>(n)] || (onlyActivated && !cells[static_cast<size_t>(n)].activated)) continue;
          seen[static_cast<size_t>(n)] = 1;
          stack.push_back(n);
        }
      }
      return count;
    };
    EXPECT_EQ(reach(false), cells.size());
    EXPECT_TRUE(cells[0].activated);
    // Equal only if the activated cells reachable from cell 0 make up the full number the
    // description asks for, so a second, separate patch would fail.
    EXPECT_EQ(reach(true), static_cast<size_t>(d.activatedCount));

    // Objects: each has grass right beside its patch that opens it.
    for (size_t o = 0; o < level.objects.size(); ++o) {
      const auto& obj = level.objects[o];
      int linked = 0;
      for (const auto& c : cells) {
        if (c.object != static_cast<int32_t>(o)) continue;
        ++linked;
        // Each gap is the distance from the cell's centre to the patch's edge along one axis,
        // negative within the patch's span. With a patch centred on 0 and 4 wide, a cell at x =
        // 2.25 has gapX = 0.25.
        const float gapX = std::fabs(c.worldX - obj.centerX) - obj.sizeX / 2, gapZ = std::fabs(c.worldZ - obj.centerZ) - obj.sizeZ / 2;
        // Beside the patch means just outside it on one axis and within its span on the other. A
        // cell that touches only a corner has two positive gaps and fails.
        EXPECT_TRUE((gapX > 0 && gapX < levelgen::kCellSize && gapZ < 0) || (gapZ > 0 && gapZ < levelgen::kCellSize && gapX < 0))
            << "cell " << c.x << "," << c.y << " borders object " << o;
      }
      EXPECT_GT(linked, 0);
      EXPECT_EQ(linked, obj.linkedCells);
    }
  }

  // The small first level shows level 1's object: same place, same size.
  const auto& big = byName.at("1").objects;
  const auto& small = byName.at("1_Small").objects;
  ASSERT_EQ(big.size(), 1u);
  ASSERT_EQ(small.size(), 1u);
  // World positions can be compared directly although the grids are 30 and 24 columns wide,
  // because each level is shifted to centre its base bay on x = 0.
  EXPECT_EQ(small[0].centerX, big[0].centerX);
  EXPECT_EQ(small[0].centerZ, big[0].centerZ);
  EXPECT_EQ(small[0].pieces, big[0].pieces);
}

// Loads the layers once the base class has cleaned the world, and clears the resources before the
// base class cleans it again, so a level loaded by one test is not kept for the next.
class LevelAssetTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());  // the cells' layer
  }
  void TearDown() override {
    platform::Resources::Clear();
    SceneTest::TearDown();
  }
};

// Each level asset loads through the resources, and its cells are the cells of the level's
// shipped string: the same cells, healths and activation, in the same order.
TEST_F(LevelAssetTest, AssetsLoadAndAgreeWithTheShippedStrings) {
  const auto json = nlohmann::json::parse(ReadFile(LevelsDir() + "/default_strings.json"));
  for (const auto& d : levelgen::Levels()) {
    SCOPED_TRACE("Level_" + d.name);
    platform::GameObject* root = platform::Resources::Load("Levels/Level_" + d.name);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Level_" + d.name);
    platform::Transform* cellsParent = root->transform().Find("Cells");
    ASSERT_NE(cellsParent, nullptr);

    std::vector<CellBehaviour*> cells;
    // Serves to recognise this asset's own cells when neighbour references are followed below.
    std::map<const CellBehaviour*, size_t> indexOf;
    for (platform::Transform* child : cellsParent->children()) {
      auto* cell = child->gameObject().GetComponent<CellBehaviour>();
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(child->gameObject().CompareTag("Cell"));
      indexOf[cell] = cells.size();
      cells.push_back(cell);
    }
    // Writes the loaded cells back in the shipped format, so that one text comparison covers
    // order, position, flags and healths. General has to write a whole number without decimals, as
    // 2 and not 2.0, to match.
    std::string text = std::to_string(d.level) + "," + std::to_string(d.width) + "," + std::to_string(d.height) + "/";
    for (size_t i = 0; i < cells.size(); ++i) {
      const CellBehaviour& c = *cells[i];
      if (i > 0) text += "|";
      text += std::to_string(c.X) + "," + std::to_string(c.Y) + "," + (c.Activated ? "1" : "0") + "," +
              (c.Harvested ? "1" : "0") + "," + NumberText::General(c.CurrentHealth()) + "," + NumberText::General(c.MaxHealth());
      for (const auto& n : c.Neighbours()) {
        ASSERT_TRUE(indexOf.count(n.Get())) << "a neighbour is a cell of the same asset";
        // Neighbours differ by one step on one axis: (10,2) and (11,2) give 1, while the diagonal
        // (11,3) would give 2.
        EXPECT_EQ(std::abs(n->X - c.X) + std::abs(n->Y - c.Y), 1);
      }
      EXPECT_FALSE(c.GrassIndexes().empty());
    }
    // The small level is chosen by name because it shares level number 1 with Level_1; the others
    // are found at their level number minus one.
    const std::string expected = d.name == "1_Small" ? json.at("DefaultLevelData18").get<std::string>()
                                                     : json.at("DefaultLevelData15").at(static_cast<size_t>(d.level - 1)).get<std::string>();
    EXPECT_TRUE(text == expected) << "the asset's cells and the shipped string differ";

    // Cells that open an object point at one of the level's object spots.
    platform::Transform* spots = root->transform().Find("ObjectSpots");
    ASSERT_NE(spots, nullptr);
    EXPECT_EQ(spots->childCount(), static_cast<int>(d.objects.size()));
    for (const CellBehaviour* c : cells) {
      if (c->ConnectedToObject) {
        EXPECT_GE(c->ConnectedObjectIndex(), 0);
        EXPECT_LT(c->ConnectedObjectIndex(), spots->childCount());
      }
    }
  }
}

// The largest level comes into play: every cell object is created with its components, which
// find their collider, and frames run.
TEST_F(LevelAssetTest, LargestLevelInstantiatesAndRuns) {
  platform::GameObject* asset = platform::Resources::Load("Levels/Level_7");
  ASSERT_NE(asset, nullptr);
  platform::GameObject* level = platform::Scene::Instantiate(*asset);
  ASSERT_NE(level, nullptr);
  auto cells = level->GetComponentsInChildren<CellBehaviour>();
  ASSERT_EQ(cells.size(), 1990u);
  for (const CellBehaviour* cell : cells) {
    ASSERT_NE(cell->Collider(), nullptr) << cell->X << "," << cell->Y;
  }
  RunFrames(3);
  // The count is taken again after the frames to show that running the level neither removes nor
  // adds cells.
  EXPECT_EQ(level->GetComponentsInChildren<CellBehaviour>().size(), 1990u);
}

// Every level has a few fences, each with a distinct index, a top rail to knock off and places
// for it to land; they come up only when the remote fence switch is on.
TEST_F(LevelAssetTest, EveryLevelHasAFewFencesShownOnlyWithTheRemoteSwitch) {
  using CpiTemplate::Game::Scripts::Behaviours::FenceController;
  for (const auto& d : levelgen::Levels()) {
    SCOPED_TRACE("Level_" + d.name);
    platform::GameObject* root = platform::Resources::Load("Levels/Level_" + d.name);
    ASSERT_NE(root, nullptr);
    platform::Transform* fences = root->transform().Find("Fences");
    ASSERT_NE(fences, nullptr);
    auto* controller = fences->gameObject().GetComponent<FenceController>();
    ASSERT_NE(controller, nullptr);
    std::set<int32_t> indexes;
    for (const auto& fence : controller->BreakableFenceBehaviours()) {
      ASSERT_NE(fence.Get(), nullptr);
      indexes.insert(fence->Index);
      EXPECT_NE(fence->_upperBody.Get(), nullptr);
      EXPECT_FALSE(fence->_jumpPoints.empty());
    }
    EXPECT_GE(indexes.size(), 2u);
    // The set drops repeated indexes, so equal sizes mean that no two fences share one.
    EXPECT_EQ(indexes.size(), controller->BreakableFenceBehaviours().size());
  }
  Game::Scripts::Models::PlayerData::ResetForTests();
  Plugins::TolvStats::PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats());
  for (bool enabled : {false, true}) {
    Game::Scripts::Controllers::GameController::ResetStatics();
    Game::Scripts::Models::GameConfig::Reset();
    // The switch is set after the reset, which would otherwise undo it, and before the level is
    // created, so the level never sees the other value.
    Game::Scripts::Models::GameConfig::Instance().FenceEnabled.Value = enabled;
    platform::GameObject* level = platform::Scene::Instantiate(*platform::Resources::Load("Levels/Level_1"));
    ASSERT_NE(level, nullptr);
    RunFrames(1);
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    // Read with no frame in between, so the fences have to be shown or hidden by the time
    // SetIsInitialized returns.
    EXPECT_EQ(level->transform().Find("Fences")->gameObject().activeSelf(), enabled);
    platform::Scene::Destroy(level);
    RunFrames(1);
  }
  // The base fixture resets only platform state, so the game's own statics are put back here for
  // later tests.
  Game::Scripts::Controllers::GameController::ResetStatics();
  Game::Scripts::Models::GameConfig::Reset();
  Game::Scripts::Models::PlayerData::ResetForTests();
}

}  // namespace

namespace {

// Each level asset's root names its level and grid size as its shipped string's header does.
TEST(LevelgenTest, LevelRootsMatchTheirDefaultStrings) {
  const auto strings = nlohmann::json::parse(ReadFile(LevelsDir() + "/default_strings.json"));
  // Keeps the text before the first slash: "1,30,55/10,2,..." becomes "1,30,55", that is level,
  // width and height.
  auto header = [](const std::string& text) { return text.substr(0, text.find('/')); };
  std::vector<std::pair<std::string, std::string>> assets;
  for (int level = 1; level <= 12; ++level)
    assets.emplace_back("Level_" + std::to_string(level), header(strings.at("DefaultLevelData15")[level - 1]));
  assets.emplace_back("Level_1_Small", header(strings.at("DefaultLevelData18")));
  for (const auto& [name, expected] : assets) {
    SCOPED_TRACE(name);
    const auto json = nlohmann::json::parse(ReadFile(LevelsDir() + "/" + name + ".json"));
    // These stay empty if a component is absent, so a root without LevelBehaviour would give
    // ",30,55" and fail the comparison below.
    std::string levelId, width, height;
    for (const auto& component : json.at("root").at("components")) {
      // A component without fields is read as an empty object, so it does not throw here.
      const auto& fields = component.value("fields", nlohmann::json::object());
      if (component.at("type") == "LevelBehaviour") {
        levelId = std::to_string(fields.at("LevelId").get<int>());
        EXPECT_TRUE(fields.contains("Skybox"));
      }
      if (component.at("type") == "GridController") {
        width = std::to_string(fields.at("_gridWidth").get<int>());
        height = std::to_string(fields.at("_gridHeight").get<int>());
      }
    }
    EXPECT_EQ(levelId + "," + width + "," + height, expected);
  }
}

}  // namespace
