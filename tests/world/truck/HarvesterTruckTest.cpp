// The harvester truck: spikes by level, spike size, drum speed and blade length, the helper ant
// on its seat, the hidden objects and the one-time showing particle.

#include <gtest/gtest.h>

#include "ants/queen/WeaponFixture.h"

namespace {

class HarvesterTruckTest : public testing_support::WeaponFixture {};

TEST_F(HarvesterTruckTest, SpikesAppearByLevelAndAreNeverHidden) {
  const struct {
    int32_t amount;
    int first, second;  // spikes shown per row
    bool secondRows;
  } cases[] = {{0, 0, 0, false},   {1, 1, 0, false},   {19, 19, 0, false}, {20, 20, 0, true},
               {21, 20, 1, true},  {39, 20, 19, true}, {40, 20, 20, true}};
  // At 20 the first rows are full and the second rows are already switched on with no spike in
  // them; 21 puts one spike in each second row. A row object's active state and its spike count
  // are therefore checked separately.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    PlayerData::SetSpikeAmount(c.amount);
    MakeQueen(10);
    for (const char* row : {"r10", "r11"}) EXPECT_EQ(ShownCount(std::string(row) + "s", kSpikesPerRow), c.first);
    for (const char* row : {"r20", "r21"}) {
      EXPECT_EQ(ShownCount(std::string(row) + "s", kSpikesPerRow), c.second);
      EXPECT_EQ(Object(row).activeSelf(), c.secondRows);
    }
    ResetWorld();
  }
  // Dropping from 21 to 3 while the truck is shown must leave the 20 and 1 spikes as they were: a
  // lower amount takes none away.
  PlayerData::SetSpikeAmount(21);
  MakeQueen(10);
  PlayerData::SetSpikeAmount(3);
  EXPECT_EQ(ShownCount("r10s", kSpikesPerRow), 20);
  EXPECT_EQ(ShownCount("r20s", kSpikesPerRow), 1);
}

TEST_F(HarvesterTruckTest, ShowSeatsTheHelperAndHideGivesHerBack) {
  MakeQueen(10);
  platform::GameObject& seat = Object("Seat");
  EXPECT_EQ(helper->transform().parent(), &seat.transform());
  EXPECT_EQ(helper->transform().localPosition(), platform::Vector3::zero());
  EXPECT_FALSE(helper->CanMove);
  EXPECT_FALSE(Object("Content").activeSelf());
  EXPECT_TRUE(Object("TruckBack").activeSelf());
  EXPECT_FALSE(Object("RopeShadow").activeSelf());
  auto* showing = Object("HarvesterParticle").GetComponent<platform::ParticleSystem>();
  EXPECT_TRUE(showing->isPlaying());
  truck->Hide();
  EXPECT_EQ(helper->transform().parent(), nullptr);
  EXPECT_TRUE(helper->CanMove);
  EXPECT_TRUE(Object("Content").activeSelf());
  EXPECT_FALSE(Object("Truck").activeSelf());
  EXPECT_FALSE(Object("TruckBack").activeSelf());
  EXPECT_TRUE(Object("RopeShadow").activeSelf());
  // The particle has to be at rest before the second Show, or the check below could not tell a
  // replay from the first run still playing.
  showing->Stop();
  showing->Clear();
  truck->Show();
  EXPECT_FALSE(showing->isPlaying()) << "the showing particle plays once";
  EXPECT_EQ(helper->transform().parent(), &seat.transform());
}

// Expected values lie on straight lines over the upgrade level. Spike size runs from 1 at level 0
// to 1.7 at 40, and blade length from 1.15 at 0 to 1.8 at 40.
TEST_F(HarvesterTruckTest, TheUpgradesMapLinearlyAndAreHeardOnlyWhileShown) {
  PlayerData::SetSpikeSize(40);
  PlayerData::SetBladeRotationSpeed(20);
  PlayerData::SetBladeEnlarge(40);
  MakeQueen(10);
  EXPECT_FLOAT_EQ(Object("r20s0").transform().localScale().y, 1.7f);
  EXPECT_FLOAT_EQ(truck->_rotationSpeed, 52.5f);
  EXPECT_FLOAT_EQ(Object("BladePart").transform().localScale().z, 1.8f);
  PlayerData::SetBladeEnlarge(0);
  EXPECT_FLOAT_EQ(Object("BladePart").transform().localScale().z, 1.15f);
  PlayerData::SetSpikeSize(0);
  EXPECT_FLOAT_EQ(Object("r10s5").transform().localScale().y, 1);
  truck->Hide();
  // Level 40 would stretch the blade to 1.8 if the hidden truck still listened, so an unchanged
  // 1.15 shows that it does not.
  PlayerData::SetBladeEnlarge(40);
  EXPECT_FLOAT_EQ(Object("BladePart").transform().localScale().z, 1.15f) << "not heard while hidden";
}

}  // namespace
