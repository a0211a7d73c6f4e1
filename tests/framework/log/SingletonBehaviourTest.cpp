/*
 * Checks how a scene singleton finds, initialises and replaces its instance, using scenes loaded
 * from small JSON texts. Director is the singleton and logs each OnAwake in a global list,
 * DirectorReader reads the instance during its own creation, and Passenger shows what happens to
 * the rest of a Director's object. Tests load objects in a chosen order, run a frame so that
 * deferred destruction takes place, and then compare the list, the survivors and the warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace SingletonTests {

std::vector<std::string> gAwakes;  // the label of every OnAwake, in order

class Director : public ZorbitUtils::SingletonBehaviour<Director> {
 public:
  std::string label;

 protected:
  // The label is already filled from the scene text when this runs, so the list tells which
  // Director was initialised.
  void OnAwake() override { gAwakes.push_back(label); }
};
// Registration is what lets the scene text create a component by the type name "Director" and set
// its label field.
COLONY_COMPONENT(Director, "Tests.Singletons", [](auto& f) { f.Field("label", &Director::label); });

// Reads Director::Instance in its own creation step.
class DirectorReader : public platform::Component {
 public:
  std::string seen;
  size_t awakesSeen = 0;
  void Awake() override {
    // The result is copied at this moment, so a test can later tell whether the read itself had
    // already initialised the Director.
    Director* d = Director::Instance();
    seen = d ? d->label : "none";
    awakesSeen = gAwakes.size();
  }
};
COLONY_COMPONENT_NOFIELDS(DirectorReader, "Tests.Singletons");

// Rides on a Director's object to show that the whole object goes.
class Passenger : public platform::Component {
 public:
  // Counted across all objects and not reset by the fixture, so a test that relies on it must zero
  // it first.
  static inline int starts = 0;
  void Start() override { ++starts; }
};
COLONY_COMPONENT_NOFIELDS(Passenger, "Tests.Singletons");

const char* kMissing = "An instance of Tests.Singletons.Director is needed in the scene, but there is none.";

class SingletonTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gAwakes.clear();
  }
  static void Load(const std::string& objects) {
    auto r = platform::SceneFile::LoadSceneText(R"({"objects":[)" + objects + "]}", "singletons.json");
    ASSERT_TRUE(r.ok) << r.error;
  }
  // The name doubles as the label. Each object carries a Director and a Passenger, so while whole
  // objects are created and destroyed the two counts stay equal.
  static std::string DirectorObject(const std::string& name, bool active = true) {
    return R"({"name":")" + name + R"(","active":)" + (active ? "true" : "false") +
           R"(,"components":[{"type":"Director","fields":{"label":")" + name + R"("}},{"type":"Passenger"}]})";
  }
  // Passing true includes inactive objects, so a dormant Director is listed as well.
  static std::vector<std::string> Survivors() {
    std::vector<std::string> out;
    for (Director* d : platform::Scene::FindObjectsOfType<Director>(true)) out.push_back(d->label);
    return out;
  }
  platform::LogCapture log_;
};

// Objects are created in the order of the text. In "read_before_creation" the reader comes first,
// yet it sees "a" with one OnAwake already done: the read finds the Director and initialises it,
// and the Director's own creation step must not do so again. In "two_in_one_scene" the second
// Director is a duplicate, so "b" never reaches the list.
TEST_F(SingletonTest, OnAwakeRunsOnceAtTheFirstReadOrAtCreationWhicheverComesFirst) {
  struct Case {
    const char* name;
    std::string objects;
    std::vector<std::string> awakes;
    std::string readerSaw;  // "" when there is no reader
    size_t awakesWhenRead;
  };
  std::vector<Case> cases = {
      {"creation_only", DirectorObject("a"), {"a"}, "", 0},
      {"read_before_creation",
       R"({"name":"reader","components":[{"type":"DirectorReader"}]},)" + DirectorObject("a"), {"a"}, "a", 1},
      {"read_after_creation",
       DirectorObject("a") + R"(,{"name":"reader","components":[{"type":"DirectorReader"}]})", {"a"}, "a", 1},
      {"two_in_one_scene", DirectorObject("a") + "," + DirectorObject("b"), {"a"}, "", 0},
      {"two_read_first",
       R"({"name":"reader","components":[{"type":"DirectorReader"}]},)" + DirectorObject("a") + "," +
           DirectorObject("b"),
       {"a"}, "a", 1},
      {"inactive_first_is_skipped", DirectorObject("a", false) + "," + DirectorObject("b"), {"b"}, "", 0},
  };
  for (const Case& c : cases) {
    ResetWorld();
    gAwakes.clear();
    log_.Clear();
    Passenger::starts = 0;
    Load(c.objects);
    RunFrames(1);  // the duplicate's object goes at the end of the frame
    EXPECT_EQ(gAwakes, c.awakes) << c.name;
    ASSERT_NE(Director::Instance(), nullptr) << c.name;
    EXPECT_EQ(Director::Instance()->label, c.awakes.back()) << c.name;
    EXPECT_EQ(gAwakes.size(), c.awakes.size()) << c.name << ": reading again initialises nothing";
    if (!c.readerSaw.empty()) {
      auto* reader = platform::Scene::FindObjectOfType<DirectorReader>();
      ASSERT_NE(reader, nullptr) << c.name;
      EXPECT_EQ(reader->seen, c.readerSaw) << c.name;
      EXPECT_EQ(reader->awakesSeen, c.awakesWhenRead) << c.name << ": initialised by the read";
    }
    // Counts inactive objects too. In "inactive_first_is_skipped" two Directors are alive, "a"
    // inactive and "b" active, so two Passengers must exist although just one has started.
    std::vector<std::string> alive = Survivors();
    size_t activeDirectors = platform::Scene::FindObjectsOfType<Director>().size();
    EXPECT_EQ(activeDirectors, 1u) << c.name << ": exactly one active Director survives";
    // Removing only the duplicate Director component would leave its Passenger behind and make the
    // two counts differ.
    EXPECT_EQ(platform::Scene::FindObjectsOfType<Passenger>(true).size(), alive.size())
        << c.name << ": a duplicate's whole object is destroyed";
    EXPECT_EQ(Passenger::starts, 1) << c.name << ": a removed duplicate never starts";
    EXPECT_TRUE(log_.Lines().empty()) << c.name;
  }
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextReadResolvesAnew) {
  Load(DirectorObject("first") + "," + DirectorObject("dormant", false));
  RunFrames(1);
  ASSERT_EQ(Director::Instance()->label, "first");
  // Destruction is deferred to the end of the frame, so until then the reads still return this
  // instance.
  platform::Scene::Destroy(&Director::Instance()->gameObject());
  EXPECT_EQ(Director::Instance()->label, "first") << "until the end of the frame";
  RunFrames(1);

  // The dormant one is inactive, so nothing is found; the warning is written in every build.
  EXPECT_FALSE(ZorbitLog::ZorLog::IsDebugModeOn);
  EXPECT_EQ(Director::Instance(), nullptr);
  // The failed read returns null and writes one warning; an inactive Director does not count as
  // found.
  EXPECT_EQ(log_.Texts(platform::LogChannel::Warning), (std::vector<std::string>{kMissing}));

  // Activating it runs its creation step, which resolves it and initialises it once.
  for (platform::GameObject* root : platform::Scene::RootObjects()) root->SetActive(true);
  EXPECT_EQ(gAwakes, (std::vector<std::string>{"first", "dormant"}));
  EXPECT_EQ(Director::Instance()->label, "dormant");
  EXPECT_EQ(gAwakes.size(), 2u);

  // A scene change: the new scene's Director becomes the instance at its creation.
  platform::Scene::UnloadScene();
  Load(DirectorObject("next"));
  EXPECT_EQ(Director::Instance()->label, "next");
  EXPECT_EQ(gAwakes, (std::vector<std::string>{"first", "dormant", "next"}));
  // The one line is the earlier warning about the missing instance. Neither the activation nor the
  // scene change adds another.
  EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(SingletonTest, SetInstanceStoresWithoutInitialising) {
  Load(DirectorObject("dormant", false));
  Director* dormant = platform::Scene::FindObjectOfType<Director>(true);
  ASSERT_NE(dormant, nullptr);
  Director::SetInstance(dormant);
  // A stored instance is returned as it is, even though it is inactive and the scene lookup would
  // have passed over it.
  EXPECT_EQ(Director::Instance(), dormant);
  EXPECT_TRUE(gAwakes.empty());
  Director::SetInstance(nullptr);
  // Storing null sends the next read back to the lookup, which skips the inactive Director and
  // writes the warning.
  EXPECT_EQ(Director::Instance(), nullptr);
  EXPECT_EQ(log_.Texts(platform::LogChannel::Warning), (std::vector<std::string>{kMissing}));
}

}  // namespace SingletonTests
