// The game's content as it ships: the main and world scenes with every level brought up in turn,
// headless, without a single warning or error, holding each named object, layer and tag that the
// code looks up; and level assets that are exactly what the level generator writes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/config/GameConfig.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"

namespace {


// Every live object of the scene, active or not (templates and objects on their way out aside).
std::vector<platform::GameObject*> SceneObjects() {
  std::vector<platform::GameObject*> out;
  auto visit = [&](auto& self, platform::GameObject& o) -> void {
    if (o.isTemplate() || o.pendingDestroy()) return;
    out.push_back(&o);
    for (platform::Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  for (platform::GameObject* root : platform::Scene::RootObjects()) visit(visit, *root);
  return out;
}

std::string Lines(const platform::LogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines())
    if (line.channel != platform::LogChannel::Info) text += std::string(platform::ToString(line.channel)) + ": " + line.text + "\n";
  return text;
}

class ColonyContent : public testing_support::MainSceneTest {
 protected:
  void TearDown() override {
    ::Game::Scripts::Models::GameConfig::Instance().SmallLevel1Enabled.Value = false;
    MainSceneTest::TearDown();
  }

  // The level on screen is `id` from the asset `name`, with its cells tagged "Cell".
  static void ExpectLevel(int32_t id, const std::string& name) {
    SCOPED_TRACE(name);
    auto* level = InGameController::Instance()->CurrentLevel.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelId, id);
    EXPECT_EQ(level->gameObject().name().rfind(name, 0), 0u) << level->gameObject().name();
    size_t cells = 0;
    for (platform::GameObject* o : SceneObjects())
      if (o->CompareTag("Cell") && o->transform().IsChildOf(level->transform())) ++cells;
    EXPECT_GT(cells, 0u);
  }

  // Each named object of the contract is in the scene exactly once; each layer of the contract is
  // named once in the layer table and worn by a scene object; each tag is worn where it belongs.
  static void ExpectContract() {
    std::map<std::string, int> named{{"QueenAnt", 0}, {"basket", 0}, {"Stand", 0}, {"Money", 0}};
    std::map<int, int> onLayer;
    std::map<std::string, int> tagged;
    for (platform::GameObject* o : SceneObjects()) {
      if (auto it = named.find(o->name()); it != named.end()) ++it->second;
      ++onLayer[o->layer()];
      ++tagged[o->tag()];
    }
    for (const auto& [name, count] : named) EXPECT_EQ(count, 1) << "objects named \"" << name << "\"";

    std::set<int32_t> layers;
    for (const char* name : {"Ant", "Ground", "RallyWorkerTrigger"}) {
      const int32_t layer = platform::LayerMask::NameToLayer(name);
      ASSERT_GE(layer, 0) << "layer " << name;
      EXPECT_EQ(platform::LayerMask::LayerToName(layer), name);
      EXPECT_TRUE(layers.insert(layer).second) << "layer " << name << " shares its number";
      EXPECT_GT(onLayer[layer], 0) << "no object on layer " << name;
    }
    EXPECT_EQ(onLayer[platform::LayerMask::NameToLayer("Ant")], 1) << "the queen alone is on layer Ant";

    EXPECT_GT(tagged["Cell"], 0);
    EXPECT_GT(tagged["ObjectPiece"], 0);
    EXPECT_EQ(tagged["CapacityFullObject"], 0) << "made only when the basket is full";
    platform::GameObject* full = platform::Resources::Load("Prefabs/CapacityFullObject");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->CompareTag("CapacityFullObject"));
  }
};

TEST_F(ColonyContent, MainSceneAndEveryLevelComeUpCleanWithTheSceneContractOnce) {
  platform::LogCapture log;
  LoadMainScenes();
  RunFor(2.0);
  ExpectLevel(1, "Level_1");
  ExpectContract();
  for (int32_t id = 2; id <= 12; ++id) {
    Travel(id);
    ExpectLevel(id, "Level_" + std::to_string(id));
  }
  ::Game::Scripts::Models::GameConfig::Instance().SmallLevel1Enabled.Value = true;
  Travel(1);
  ExpectLevel(1, "Level_1_Small");
  ExpectContract();
  EXPECT_EQ(log.Count(platform::LogChannel::Warning) + log.Count(platform::LogChannel::Error) +
                log.Count(platform::LogChannel::Exception),
            0u)
      << Lines(log);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// The level generator run into an empty assets folder writes the committed level assets and the
// world scene, byte for byte, and no level file more or less.
TEST(ColonyLevelAssets, AreWhatTheLevelsTargetWrites) {
  testing_support::TempDir out;
  std::filesystem::create_directories(out / "levels");
  std::filesystem::create_directories(out / "scenes");
  const std::string cmd = "'" LEVELGEN_EXE "' '" + (out / "levels").string() + "' 2>&1";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  std::array<char, 512> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
  ASSERT_EQ(::pclose(p), 0) << output;

  const auto made = FilesIn(out / "levels");
  const auto committed = FilesIn(platform::AssetsDir() + "/levels");
  ASSERT_FALSE(made.empty()) << output;
  for (const auto& [name, text] : made) {
    auto it = committed.find(name);
    if (it == committed.end())
      ADD_FAILURE() << name << " is written by the generator but not committed";
    else
      EXPECT_TRUE(it->second == text) << name << " differs: build the \"levels\" target and commit the result";
  }
  for (const auto& [name, text] : committed)
    EXPECT_TRUE(made.count(name)) << name << " is committed but not written by the generator";
  EXPECT_TRUE(ReadFile(out / "scenes" / "world.json") == ReadFile(platform::AssetsDir() + "/scenes/world.json"))
      << "scenes/world.json differs: build the \"levels\" target and commit the result";
}

}  // namespace
