// The basket: the full box sized to the load, its one-second pulse, HideBox, the coin particles.

#include <gtest/gtest.h>

#include "ants/helper/BasketBehaviour.h"
#include "game/economy/InfiniteCapacityController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "screens/elements/CapacityBarElement.h"
#include "support/HelperAntFixture.h"

namespace {

using Game::Scripts::Behaviours::BasketBehaviour;
using CpiTemplate::Game::Scripts::Views::Elements::CapacityBarElement;
using CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController;

// The string starts with a comma because it is joined to the objects of the fixture's own scene.
// The box begins fully transparent, so any alpha above 0 comes from a pulse, and its uneven scale
// of 2, 3, 1 shows which axis the load changes.
const char* kBasket = R"(,
  {"id":"bk","name":"Basket","components":[{"type":"BasketBehaviour","fields":{
     "_basketFullBox":{"ref":"box"},"_coinParticle":{"ref":"coins"}}}],
   "children":[
     {"id":"box","name":"Box","scale":[2,3,1],"components":[{"type":"MeshFilter","fields":{"Mesh":"Box"}},
       {"type":"MeshRenderer","fields":{"Materials":[{"name":"Box","shader":"Unlit","color":[0,0,0,0],"transparent":true}]}}]},
     {"id":"coins","name":"Coins","components":[{"type":"ParticleSystem","fields":{"Main":{"Loop":true,"PlayOnAwake":false}}}]}]})";

class BasketTest : public helper_test::HelperAntTest {
 protected:
  void LoadBasket() {
    Load(0, kBasket);
    basket_ = platform::Scene::FindObjectOfType<BasketBehaviour>();
    ASSERT_NE(basket_, nullptr);
  }
  float Alpha() const {
    return platform::Scene::Find("Box")->GetComponent<platform::MeshRenderer>()->material()->color().a;
  }
  // Pulse starts seen over `seconds`, frame by frame.
  int CountPulses(double seconds) {
    // Counts changes from not pulsing to pulsing. `was` starts from the present state, so a pulse
    // already under way is not counted. Two pulses in a row are told apart only if a frame between
    // them reads as not pulsing.
    int starts = 0;
    bool was = basket_->IsPulsing();
    for (double t = 0; t < seconds; t += 0.02) {
      RunFrames(1);
      if (basket_->IsPulsing() && !was) ++starts;
      was = basket_->IsPulsing();
    }
    return starts;
  }
  BasketBehaviour* basket_ = nullptr;
};

// Only z follows the load, reaching 5.3 at 500 pieces; x and y must keep the 2 and 3 given in the
// scene.
TEST_F(BasketTest, TheBoxGrowsWithTheLoad) {
  LoadBasket();
  Feed(500);
  CapacityBarElement::CapacityFullBox.Raise(true);
  RunFrames(1);
  const platform::Vector3 scale = platform::Scene::Find("Box")->transform().localScale();
  EXPECT_NEAR(scale.z, 5.3f, 1e-5f);
  EXPECT_FLOAT_EQ(scale.x, 2);
  EXPECT_FLOAT_EQ(scale.y, 3);
}

// In 2.9 s pulses start at about 0, 1 and 2 s. At 3.2 s a fourth is visibly under way when the
// full state ends: it must fade out by itself, with no new start in the next 2 s.
TEST_F(BasketTest, PulsesOncePerSecondWhileFullAndFinishesThePulseUnderWay) {
  LoadBasket();
  basket_->CapacityBoxTrigger(true);
  EXPECT_EQ(CountPulses(2.9), 3);
  RunFor(0.3);
  EXPECT_GT(Alpha(), 0.2f);
  basket_->CapacityBoxTrigger(false);
  EXPECT_EQ(CountPulses(2.0), 0);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-4f) << "the pulse under way fades out";
}

// A killed pulse runs no completion: HideBox itself leaves the box ready to pulse again.
TEST_F(BasketTest, HideBoxMidPulseLetsTheNextFullStatePulse) {
  LoadBasket();
  basket_->CapacityBoxTrigger(true);
  RunFor(0.3);
  ASSERT_TRUE(basket_->IsPulsing());
  basket_->HideBox();
  // Exactly 0 and without a frame in between, as HideBox clears the alpha at once instead of
  // fading it.
  EXPECT_EQ(Alpha(), 0.0f);
  // HideBox ends the full state as well, so nothing pulses until the trigger comes again. The
  // following 1.5 s then hold two starts, at about 0 and 1 s.
  EXPECT_EQ(CountPulses(1.0), 0);
  basket_->CapacityBoxTrigger(true);
  EXPECT_EQ(CountPulses(1.5), 2);
  helper_test::PlayerData::SetQueenCapacityUpgrade(1);  // a capacity upgrade hides the box too
  EXPECT_FALSE(basket_->IsFull());
}

// Both events are raised again after the basket is disabled, and neither may reach it: the
// particles stay stopped and the full state stays unset. The particles are seen to stop before
// that, so the last check cannot pass or fail on an earlier state.
TEST_F(BasketTest, CoinParticlesFollowInfiniteCapacityWhileEnabled) {
  LoadBasket();
  auto* coins = platform::Scene::Find("Coins")->GetComponent<platform::ParticleSystem>();
  InfiniteCapacityController::InfiniteCapacityTriggered.Raise(true);
  EXPECT_TRUE(coins->isPlaying());
  InfiniteCapacityController::InfiniteCapacityTriggered.Raise(false);
  EXPECT_FALSE(coins->isPlaying());
  basket_->SetEnabled(false);
  InfiniteCapacityController::InfiniteCapacityTriggered.Raise(true);
  CapacityBarElement::CapacityFullBox.Raise(true);
  EXPECT_FALSE(coins->isPlaying());
  EXPECT_FALSE(basket_->IsFull());
}

}  // namespace
