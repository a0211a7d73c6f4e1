// The hand tutorials: one at a time, the controller idle only once a finished tutorial's
// completion has run in a later frame, the object shown only while playing, the inputs that
// finish each kind, and hand animations whose times divide by the speed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ants/input/InputController.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/tutorials/DragTutorial.h"
#include "screens/tutorials/MapHandTutorial.h"
#include "screens/tutorials/TapTutorial.h"
#include "screens/tutorials/TutorialController.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::InputController;
using CpiTemplate::Game::Scripts::Utility::Tutorials::MapHandTutorial;
using Game::Scripts::Models::TutorialType;
using Game::Scripts::Utility::Tutorials::DragTutorial;
using Game::Scripts::Utility::Tutorials::TapTutorial;
using Game::Scripts::Utility::Tutorials::TutorialBase;
using Game::Scripts::Utility::Tutorials::TutorialController;

class TutorialTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::GameObject& root = platform::Scene::CreateObject("Tutorials");
    controller = root.AddComponent<TutorialController>();
    tap = Add<TapTutorial>(TutorialType::Tap);
    drag = Add<DragTutorial>(TutorialType::Drag);
    mapHand = Add<MapHandTutorial>(TutorialType::MapHandTutorial);
    RunFrames(1);
  }
  void TearDown() override {
    SceneTest::TearDown();
    InputController::ResetStatics();
  }
  template <class T>
  T* Add(TutorialType type) {
    platform::GameObject& o = platform::Scene::CreateObject(ToString(type));
    o.AddComponent<platform::ui::RectTransform>();
    T* t = o.AddComponent<T>();
    platform::GameObject& hand = platform::Scene::CreateObject("Hand");
    hand.transform().SetParent(&o.transform());
    t->HandImage = hand.AddComponent<platform::ui::RectTransform>();
    t->Text = o.AddComponent<platform::ui::Text>();
    o.SetActive(false);
    controller->_tutorialDictionary.push_back({type, t});
    return t;
  }
  static bool Shown(const TutorialBase* t) { return t->gameObject().activeSelf(); }
  void Play(TutorialType type, float speed = 1, const std::string& text = "") {
    controller->Play(type, [this, type] { completed.push_back(ToString(type)); }, text, speed);
  }
  void AddInput() {
    platform::Scene::CreateObject("Input").AddComponent<InputController>();
    RunFrames(1);
  }

  TutorialController* controller = nullptr;
  TapTutorial* tap = nullptr;
  DragTutorial* drag = nullptr;
  MapHandTutorial* mapHand = nullptr;
  std::vector<std::string> completed;
  platform::LogCapture log;
};

TEST_F(TutorialTest, PlayShowsTheTutorialAndASecondPlayIsRefusedWhileItRuns) {
  Play(TutorialType::Tap, 1, "Tap to cut");
  EXPECT_EQ(controller->GetActiveTutorial(), tap);
  EXPECT_TRUE(Shown(tap));
  EXPECT_EQ(tap->Text->text, "Tap to cut");
  EXPECT_FALSE(tap->IsClicked);
  Play(TutorialType::Drag);
  EXPECT_TRUE(log.Contains("There is a tutorial which is currently running!"));
  EXPECT_EQ(controller->GetActiveTutorial(), tap);
  EXPECT_FALSE(Shown(drag));
  RunFrames(5);
  EXPECT_TRUE(Shown(tap)) << "plays until finished";
  EXPECT_TRUE(completed.empty());
}

TEST_F(TutorialTest, StopWhenIdleOnlyWarnsAndAnUnmappedTypeIsAnError) {
  controller->StopActiveTutorial();
  EXPECT_EQ(log.Texts(platform::LogChannel::Warning), std::vector<std::string>{"There is not an active tutorial!"});
  Play(TutorialType::UpgradeTutorial);
  EXPECT_TRUE(log.Contains("There is not a tutorial with type: UpgradeTutorial"));
  EXPECT_EQ(controller->GetActiveTutorial(), nullptr);
  Play(static_cast<TutorialType>(7));
  EXPECT_TRUE(log.Contains("There is not a tutorial with type: 7"));
}

TEST_F(TutorialTest, AStoppedTutorialClearsOnlyWhenItsCompletionRunsAFrameLater) {
  Play(TutorialType::Tap);
  RunFrames(2);
  controller->StopActiveTutorial();
  EXPECT_TRUE(tap->IsClicked);
  Play(TutorialType::Drag);
  EXPECT_TRUE(log.Contains("There is a tutorial which is currently running!")) << "stop then play in one frame";
  EXPECT_EQ(controller->GetActiveTutorial(), tap);
  RunFrames(1);
  EXPECT_EQ(completed, std::vector<std::string>{"Tap"});
  EXPECT_EQ(controller->GetActiveTutorial(), nullptr);
  EXPECT_FALSE(Shown(tap));
  Play(TutorialType::Drag);
  EXPECT_EQ(controller->GetActiveTutorial(), drag);
  EXPECT_TRUE(Shown(drag));
}

// Plays and at once stops a tutorial from its Update, once.
class PlayAndStop : public platform::Component {
 public:
  std::function<void()> action;
  void Update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(TutorialTest, AFinishInTheStartingFrameCompletesInTheNextOne) {
  auto* driver = platform::Scene::CreateObject("Driver").AddComponent<PlayAndStop>();
  driver->action = [this] {
    Play(TutorialType::Drag);
    controller->StopActiveTutorial();
  };
  RunFrames(1);
  EXPECT_TRUE(drag->IsClicked);
  EXPECT_TRUE(completed.empty()) << "not in the frame that started it";
  EXPECT_TRUE(Shown(drag));
  RunFrames(1);
  EXPECT_EQ(completed, std::vector<std::string>{"Drag"});
}

TEST_F(TutorialTest, EachKindFinishesOnItsInputOnce) {
  AddInput();
  struct Case {
    TutorialType type;
    TutorialBase* tutorial;
    bool byDrag;
  };
  for (const Case& c : {Case{TutorialType::Tap, tap, false}, Case{TutorialType::Drag, drag, true},
                        Case{TutorialType::MapHandTutorial, mapHand, false}}) {
    completed.clear();
    Play(c.type);
    RunFrames(1);
    // The other input leaves it playing.
    if (c.byDrag)
      InputController::PointerDown.Raise({10, 10});
    else
      InputController::DragBegin.Raise({10, 10, 0});
    RunFrames(1);
    EXPECT_FALSE(c.tutorial->IsClicked) << ToString(c.type);
    if (c.byDrag)
      InputController::DragBegin.Raise({10, 10, 0});
    else
      InputController::PointerDown.Raise({10, 10});
    EXPECT_TRUE(c.tutorial->IsClicked) << ToString(c.type);
    RunFrames(1);
    EXPECT_EQ(completed, std::vector<std::string>{ToString(c.type)});
    EXPECT_FALSE(Shown(c.tutorial)) << ToString(c.type);
    EXPECT_EQ(controller->GetActiveTutorial(), nullptr);
  }
  // A later input finds no subscriber left.
  InputController::PointerDown.Raise({10, 10});
  InputController::DragBegin.Raise({10, 10, 0});
  EXPECT_EQ(controller->GetActiveTutorial(), nullptr);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TutorialTest, WithoutAnInputControllerOnlyAStopEndsATapTutorial) {
  Play(TutorialType::Tap);
  InputController::PointerDown.Raise({10, 10});
  RunFrames(2);
  EXPECT_FALSE(tap->IsClicked);
  controller->StopActiveTutorial();
  RunFrames(1);
  EXPECT_EQ(completed, std::vector<std::string>{"Tap"});
}

TEST_F(TutorialTest, TheSpeedDividesTheSwingAndPulseTimes) {
  // The drag hand swings out to 120 and back in 0.5 s / speed per half, then to the other side.
  struct Case {
    float speed;
    float xAtQuarter, xAtHalf, xAtThreeQuarters;
    float scaleAtFifth;
  };
  for (const Case& c : {Case{1, 60, 120, 60, 0.988f}, Case{2, 120, 0, -120, 0.6f}}) {
    Play(TutorialType::Drag, c.speed);
    platform::ui::RectTransform* hand = drag->HandImage.Get();
    RunFor(0.25, 0.05);
    EXPECT_NEAR(hand->anchoredPosition.x, c.xAtQuarter, 0.5f) << c.speed;
    RunFor(0.25, 0.05);
    EXPECT_NEAR(hand->anchoredPosition.x, c.xAtHalf, 0.5f) << c.speed;
    RunFor(0.25, 0.05);
    EXPECT_NEAR(hand->anchoredPosition.x, c.xAtThreeQuarters, 0.5f) << c.speed;
    EXPECT_FLOAT_EQ(drag->SpeedMultiplier, 1) << "the base always runs at speed 1";
    controller->StopActiveTutorial();
    RunFrames(1);
    ASSERT_EQ(controller->GetActiveTutorial(), nullptr);
    RunFor(1, 0.05);
    EXPECT_FALSE(platform::Tweens::IsTweening(*hand)) << "no swing after the finish";

    // The tap hand pulses to 0.6 of its scale over 0.4 s / speed, InExpo.
    tap->_initialScale = platform::Vector3(1, 1, 1);
    Play(TutorialType::Tap, c.speed);
    platform::Transform& tapHand = tap->HandImage->transform();
    RunFor(0.2, 0.05);
    EXPECT_NEAR(tapHand.localScale().x, c.scaleAtFifth, 0.005f) << c.speed;
    controller->StopActiveTutorial();
    RunFrames(1);
    EXPECT_FALSE(platform::Tweens::IsTweening(tapHand)) << "the pulse is completed at the finish";
  }
}

TEST_F(TutorialTest, TheMapHandIsPlacedShownAndHidden) {
  Play(TutorialType::MapHandTutorial);
  mapHand->SetHandPosition({300, 500, 0});
  EXPECT_NEAR(mapHand->GetHandTransform()->position().x, 300, 1e-3f);
  EXPECT_NEAR(mapHand->GetHandTransform()->position().y, 500, 1e-3f);
  mapHand->ShowHideHand(false);
  EXPECT_FALSE(mapHand->HandImage->gameObject().activeSelf());
  mapHand->ShowHideHand(true);
  EXPECT_TRUE(mapHand->HandImage->gameObject().activeSelf());
}

}  // namespace
