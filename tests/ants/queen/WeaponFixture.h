/*
 * Writes a larger queen scene as JSON and loads it, so that weapon, truck and camera tests work on
 * real components. Small string helpers generate the repeated parts, and their ids follow a naming
 * scheme that ties each reference to its object. `MakeQueen` stores the strength level and the
 * started flag first, then loads the text, fills the handles and runs one frame. Tests then look
 * objects up by name, hidden ones included, to see what has been switched on or off.
 */
#pragma once
// The queen with her tools as the main scene lays them out: the blades' trigger box on
// "QueenAnt", the body box on a child, the one-rope weapon (two spinning blades on a holder,
// five extra blades), the two-rope weapon (one blade, five extra), each with a particle and a
// renderer; the harvester truck with its seat, drum, blade part, two sets of two spike rows
// (20 spikes each, hidden) and particles; the helper ant; the four cameras and the upgrade pose.
// The strength level and the other stats are set before `MakeQueen` builds and starts it.

#include <string>

#include "ants/queen/Navigation3DBehaviour.h"
#include "ants/queen/QueenAntCameraController.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "ants/queen/QueenAntWeaponController.h"
#include "ants/queen/QueenAntWeaponDurabilityBehaviour.h"
#include "ants/queen/QueenFixture.h"
#include "ants/queen/WeaponBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "world/truck/HarvesterTruckController.h"

namespace testing_support {

// Its `MakeQueen` takes a strength level and hides the base one, which takes a position. This
// scene has no movement component and no capacity template, so the inherited `movement` and
// `capacityPrefab` stay null.
class WeaponFixture : public QueenFixture {
 protected:
  using Knives = CpiTemplate::Game::Scripts::Behaviours::QueenAntKnivesBehaviour;
  using Weapon = CpiTemplate::Game::Scripts::Behaviours::QueenAntWeaponController;
  using Durability = CpiTemplate::Game::Scripts::Behaviours::QueenAntWeaponDurabilityBehaviour;
  using WeaponModel = CpiTemplate::Game::Scripts::Behaviours::WeaponBehaviour;
  using Truck = CpiTemplate::Game::Scripts::Controllers::HarvesterTruckController;
  using Cameras = CpiTemplate::Game::Scripts::Controllers::QueenAntCameraController;
  using TabTypes = CpiTemplate::Game::Scripts::Controllers::TabTypes;

  // `Row` uses this both for the spikes it creates and for the references to them, so the two
  // cannot drift apart.
  static constexpr int kSpikesPerRow = 20;

  // Gives `count` bare objects numbered from 0: prefix "oneRopeo" and count 2 give "oneRopeo0" and
  // "oneRopeo1", with the name equal to the id. There are no outer brackets, so a caller can put
  // the result beside other children; a count of 0 gives an empty string.
  static std::string Objects(const std::string& prefix, int count, bool active) {
    std::string s;
    for (int i = 0; i < count; ++i)
      s += std::string(i ? "," : "") + R"({"id":")" + prefix + std::to_string(i) + R"(","name":")" + prefix +
           std::to_string(i) + R"(","active":)" + (active ? "true" : "false") + "}";
    return s;
  }
  // The counterpart of `Objects`: the same prefix and count give references to the same ids.
  // Brackets are included here, since the result is a whole field value. With a type the reference
  // names a component, without one the object.
  static std::string RefList(const std::string& prefix, int count, const std::string& type = "") {
    std::string s;
    for (int i = 0; i < count; ++i)
      s += std::string(i ? "," : "") + R"({"ref":")" + prefix + std::to_string(i) + "\"" +
           (type.empty() ? "" : R"(,"type":")" + type + "\"") + "}";
    return "[" + s + "]";
  }
  // `active` applies to the row alone; its spikes start hidden either way. Row "r10" holds "r10s0"
  // to "r10s19", listed in `SpikesList` in that order.
  static std::string Row(const std::string& id, bool active) {
    return R"({"id":")" + id + R"(","name":")" + id + R"(","active":)" + (active ? "true" : "false") +
           R"(,"components":[{"type":"HarvesterData","fields":{"SpikesList":)" + RefList(id + "s", kSpikesPerRow) +
           R"(}}],"children":[)" + Objects(id + "s", kSpikesPerRow, false) + "]}";
  }
  // A suffix on the weapon's id tells its parts apart: for "oneRope" the main blades are
  // "oneRopek0" and "oneRopek1", the extra ones "oneRopeo0" to "oneRopeo4", the holder "oneRopeh"
  // and the particle "oneRopep". Tests and `MakeQueen` rely on these names.
  static std::string Rope(const std::string& id, int mainKnives, const char* color) {
    std::string knives;
    // Blades sit 0.2 apart along x: the first at -0.1, the second at 0.1. A single blade is
    // therefore off centre, at -0.1.
    for (int i = 0; i < mainKnives; ++i)
      knives += std::string(i ? "," : "") + R"({"id":")" + id + "k" + std::to_string(i) + R"(","name":")" + id + "k" +
                std::to_string(i) + R"(","position":[)" +
                std::to_string(i * 0.2f - 0.1f) + R"(,0,0],"components":[{"type":"MeshFilter","fields":{"Mesh":"Box"}},
                {"type":"MeshRenderer","fields":{"Materials":[{"name":")" + id + R"(","shader":"Lit"}]}}]})";
    // The same blade ids again, this time naming their `MeshRenderer`, while `MainKnives` refers
    // to the objects themselves.
    std::string renderers;
    for (int i = 0; i < mainKnives; ++i)
      renderers += std::string(i ? "," : "") + R"({"ref":")" + id + "k" + std::to_string(i) + R"(","type":"MeshRenderer"})";
    // The main blades hang under the holder, 0.3 ahead like the centre of the blade box, while the
    // extra ones are direct children of the weapon and start hidden. The particle does not play on
    // awake, so if a test finds it playing, something started it.
    return R"({"id":")" + id + R"(","name":")" + id + R"(","components":[{"type":"WeaponBehaviour","fields":{
        "MainKnives":)" + RefList(id + "k", mainKnives) + R"(,"OtherKnives":)" + RefList(id + "o", 5) + R"(,
        "KnifeParticles":[{"ref":")" + id + R"(p","type":"ParticleSystem"}],"Renderers":[)" + renderers + R"(],
        "DefaultColor":")" + color + R"("}}],
       "children":[{"id":")" + id + R"(h","position":[0,0.1,0.3],"children":[)" + knives + R"(]},)" +
           Objects(id + "o", 5, false) + R"(,{"id":")" + id + R"(p","name":")" + id + R"(p","components":[{"type":"ParticleSystem","fields":{"Main":{"PlayOnAwake":false}}}]}]})";
  }

  // Both values are stored before the text is loaded, so components already see them when they
  // wake. A test that needs the game not yet started sets `startGame` to false before calling
  // this.
  void MakeQueen(int32_t strength = 0) {
    PlayerData::SetQueenStrengthUpgrade(strength);
    Game::Scripts::Controllers::GameController::SetIsInitialized(startGame);
    // The follow camera is the one not disabled here, and the truck starts hidden with its first
    // set of rows on and its second off. The pose has a pitch of 10 and a height of 0.5, so a test
    // can tell whether these are taken over or replaced. The counts in `RefList("oneRopek", 2)`
    // and `Rope("oneRope", 2, ...)` must agree, or a reference has no object or a blade is left
    // out. Unlike in the base scene, the body box is centred on the queen and not behind her.
    const std::string text = R"({"objects":[
      {"id":"helper","name":"HelperAnt","position":[0,0,-2],"components":[{"type":"HelperAntBehaviour",
        "fields":{"_content":{"ref":"helperContent"}}}],"children":[{"id":"helperContent","name":"Content"}]},
      {"id":"shadow","name":"RopeShadow"},
      {"id":"pose","name":"UpgradePose","position":[-2,0.5,-11],"rotation":[10,90,0]},
      {"id":"look","name":"UpgradeLook","position":[-1.5,0.3,-13]},
      {"id":"followCam","name":"FollowCam","components":[{"type":"VirtualCamera"}]},
      {"id":"queenCam","name":"UpgradeQueenCam","components":[{"type":"VirtualCamera","enabled":false}]},
      {"id":"helperCam","name":"UpgradeHelperCam","components":[{"type":"VirtualCamera","enabled":false}]},
      {"id":"workerCam","name":"UpgradeWorkerCam","components":[{"type":"VirtualCamera","enabled":false}]},
      {"id":"queen","name":"QueenAnt","layer":"Ant","components":[
        {"type":"QueenAntBehaviour","fields":{"_helperAnt":{"ref":"helper","type":"HelperAntBehaviour"},
          "KnivesBehaviour":{"ref":"queen","type":"QueenAntKnivesBehaviour"}}},
        {"type":"QueenAntKnivesBehaviour","fields":{"_knives":)" + RefList("oneRopek", 2) + R"(,
          "_knifeParticles":[{"ref":"oneRopep","type":"ParticleSystem"}],"_multiplierSpeed":2,
          "_grassInteractorStrength":0.8,"_grassInteractorDefaultRadius":0.6,"_grassInteractorAwardRadius":1.2}},
        {"type":"QueenAntWeaponController","fields":{"_oneRopeWeapon":{"ref":"oneRope","type":"WeaponBehaviour"},
          "_twoRopeWeapon":{"ref":"twoRope","type":"WeaponBehaviour"},
          "_harvesterTruckController":{"ref":"truck","type":"HarvesterTruckController"},
          "_queenCollider":{"ref":"body","type":"BoxCollider"}}},
        {"type":"QueenAntWeaponDurabilityBehaviour"},
        {"type":"BoxCollider","fields":{"isTrigger":true,"center":[0,0.25,0.3],"size":[0.4,0.5,0.3]}},
        {"type":"QueenAntCameraController","fields":{"_queenFollowCam":{"ref":"followCam","type":"VirtualCamera"},
          "_upgradeQueenCam":{"ref":"queenCam","type":"VirtualCamera"},
          "_upgradeHelperCam":{"ref":"helperCam","type":"VirtualCamera"},
          "_upgradeWorkerCam":{"ref":"workerCam","type":"VirtualCamera"},
          "_stoppedWorkerAnt":{"ref":"stoppedWorker"},"_helperAnts":{"ref":"helper","type":"HelperAntBehaviour"},
          "_queenUpgradeTransform":{"ref":"pose"},"_upgradeLookTransform":{"ref":"look"}}}],
       "children":[
        {"id":"body","name":"Body","layer":"QueenBody","components":[{"type":"BoxCollider","fields":{"size":[0.132,0.3,0.5]}}]},
        {"id":"stoppedWorker","name":"StoppedWorker","active":false,"position":[0.5,0,0]},
        {"id":"arrow","name":"Navigation3D","active":false,"position":[0,1.2,0],"components":[{"type":"Navigation3DBehaviour"}]},
        )" + Rope("oneRope", 2, "#2080FF") + "," + Rope("twoRope", 1, "#20FF80") + R"(,
        {"id":"truck","name":"Truck","active":false,"components":[{"type":"HarvesterTruckController","fields":{
          "_ant":{"ref":"helperContent"},"_truckBackObjects":[{"ref":"truckBack"}],
          "_helperAntBehaviour":{"ref":"helper","type":"HelperAntBehaviour"},"_helperAntsTransform":{"ref":"seat"},
          "_harvesterDatas1":[{"ref":"r10","type":"HarvesterData"},{"ref":"r11","type":"HarvesterData"}],
          "_harvesterDatas2":[{"ref":"r20","type":"HarvesterData"},{"ref":"r21","type":"HarvesterData"}],
          "_rotateTransform":{"ref":"drum"},"_rotateDirection":[1,0,0],"_scaleTransform":{"ref":"bladePart"},
          "_hiddenObjectsForTruck":[{"ref":"shadow"}],
          "_spikeParticle":{"ref":"spikeParticle","type":"ParticleSystem"},
          "_harvesterParticle":{"ref":"harvesterParticle","type":"ParticleSystem"}}}],
         "children":[{"id":"seat","name":"Seat","position":[0,0.4,-0.3]},{"id":"drum","name":"Drum"},
          {"id":"bladePart","name":"BladePart"},{"id":"truckBack","name":"TruckBack","active":false},
          {"id":"spikeParticle","name":"SpikeParticle","components":[{"type":"ParticleSystem","fields":{"Main":{"PlayOnAwake":false}}}]},
          {"id":"harvesterParticle","name":"HarvesterParticle","components":[{"type":"ParticleSystem","fields":{"Main":{"PlayOnAwake":false}}}]},
          )" + Row("r10", true) + "," + Row("r11", true) + "," + Row("r20", false) + "," + Row("r21", false) + R"(]}]}
    ]})";
    auto result = platform::SceneFile::LoadSceneText(text, "weapons");
    // A failed load returns before the handles are set, so they stay null on a first call.
    ASSERT_TRUE(result.ok) << result.error;
    queenObject = platform::Scene::Find("QueenAnt");
    knives = queenObject->GetComponent<Knives>();
    weapon = queenObject->GetComponent<Weapon>();
    durability = queenObject->GetComponent<Durability>();
    cameras = queenObject->GetComponent<Cameras>();
    // `true` includes inactive objects; the truck starts hidden and would be missed without it.
    truck = platform::Scene::FindObjectOfType<Truck>(true);
    helper = platform::Scene::FindObjectOfType<Helper>();
    queen = queenObject->GetComponent<Queen>();
    // The body box is on a child, so the one box on the queen's own object is the blades' trigger.
    bladeBox = queenObject->GetComponent<platform::BoxCollider>();
    body = Object("Body").GetComponent<platform::BoxCollider>();
    // One frame lets the components start before the test looks at them.
    RunFrames(1);
  }

  // Any object by name, active or not.
  static platform::GameObject* FindIn(platform::Transform& t, const std::string& name) {
    // Checks the object itself, then its children depth first, without regard to whether they are
    // active. With duplicate names the first in that order wins; null means the name is not in
    // this branch.
    if (t.gameObject().name() == name) return &t.gameObject();
    for (platform::Transform* child : t.children())
      if (platform::GameObject* found = FindIn(*child, name)) return found;
    return nullptr;
  }
  // Searches the roots in order. A missing name marks the test as failed but does not stop it,
  // because a function returning a reference cannot use a fatal assertion; the first root is
  // returned so that the reference is valid. That needs a root to exist, and "Cooldowns" from
  // `SetUp` is one.
  static platform::GameObject& Object(const std::string& name) {
    for (platform::GameObject* root : platform::Scene::RootObjects())
      if (platform::GameObject* found = FindIn(root->transform(), name)) return *found;
    ADD_FAILURE() << "no object " << name;
    return *platform::Scene::RootObjects().front();
  }
  // Asks whether the object and all its parents are active, so a part of the hidden truck is not
  // shown even when switched on itself.
  static bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  // Counts objects by their own switch and ignores their parents. For instance,
  // `ShownCount("r10s", kSpikesPerRow)` counts the spikes switched on in row "r10" even while the
  // truck is hidden, where `Shown` would say false.
  static int ShownCount(const std::string& prefix, int count) {
    int shown = 0;
    for (int i = 0; i < count; ++i) shown += Object(prefix + std::to_string(i)).activeSelf() ? 1 : 0;
    return shown;
  }
  // The name must belong to an object with a `VirtualCamera`, as the result is dereferenced
  // unchecked.
  static platform::VirtualCamera& Cam(const std::string& name) {
    return *Object(name).GetComponent<platform::VirtualCamera>();
  }

  bool startGame = true;  // whether the game has started when the queen is built
  // Null until `MakeQueen` has run. The scene owns everything these point to.
  platform::GameObject* queenObject = nullptr;
  Knives* knives = nullptr;
  Weapon* weapon = nullptr;
  Durability* durability = nullptr;
  Cameras* cameras = nullptr;
  Truck* truck = nullptr;
  // The blades' trigger on the queen's object, while `body` below is the solid box on her child,
  // the one handed to the weapon controller as `_queenCollider`.
  platform::BoxCollider* bladeBox = nullptr;
  platform::BoxCollider* body = nullptr;
};

}  // namespace testing_support
