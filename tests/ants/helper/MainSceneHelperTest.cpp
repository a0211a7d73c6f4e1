// The helper ant in the main scene: the queen (moved directly, as her steering would) hands
// pieces over and walks into the market; the sale pays exactly the unsold money, repeated
// sales create no further scene objects, and money left in the basket at a quit stays unpaid.

#include <gtest/gtest.h>

#include "ants/queen/QueenAntCameraController.h"
#include "platform/core/Assets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "support/HelperAntFixture.h"

namespace {

using helper_test::HelperAntBehaviour;
using helper_test::PlayerData;
using helper_test::QueenAntBehaviour;
using platform::Scene;
using platform::Vector3;

const Vector3 kHome{0, 0, -6};
const Vector3 kMarket{4, 0, -10.5f};

class MainSceneHelperTest : public helper_test::HelperAntTest {
 protected:
  void StartGame() {
    auto r = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(r.ok) << r.error;
    auto world = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
    ASSERT_TRUE(world.ok) << world.error;
    RunFor(2.0);
    helper_ = HelperAntBehaviour::Instance();
    ASSERT_NE(helper_, nullptr);
    // The queen's object as her own scene block will bring it, with her blades' trigger on "Ant".
    platform::GameObject* queen = Scene::Find("QueenAnt");
    if (!queen) {
      queen = &Scene::CreateObject("QueenAnt");
      queen->AddComponent<QueenAntBehaviour>();
      queen->AddComponent<CpiTemplate::Game::Scripts::Controllers::QueenAntCameraController>();
      queen->SetLayer(platform::LayerMask::NameToLayer("Ant"));
      queen->AddComponent<platform::BoxCollider>()->isTrigger = true;
    }
    queen_ = queen->GetComponent<QueenAntBehaviour>();
    queen_->_helperAnt = helper_;
    MoveQueen(kHome);
  }
  void MoveQueen(Vector3 to) {
    queen_->transform().SetPosition(to);
    RunFrames(1);
  }
  // `n` pieces handed over by the queen, as the collector hands back popped grass.
  void Harvest(int n) {
    for (int i = 0; i < n; ++i) queen_->OnObjectSpawn(queen_->transform().position(), 1, platform::Color::white());
    RunFor(0.2);
  }
  QueenAntBehaviour* queen_ = nullptr;
};

TEST_F(MainSceneHelperTest, TheMarketPaysExactlyTheUnsoldMoneyAndRepeatedSalesAddNoObjects) {
  StartGame();
  // The level's worker earns and pools objects of its own: it is held idle here.
  auto* level = platform::Scene::FindObjectOfType<Game::Scripts::Behaviours::LevelBehaviour>();
  ASSERT_NE(level, nullptr);
  for (int i = 0; i < 100 && level->GetWorkerCount() == 0; ++i) RunFrames(1);
  for (const auto& worker : level->WorkerAntController->UsedWorkerAnts())
    if (worker) worker->gameObject().SetActive(false);
  size_t objects = 0;
  int64_t paid = 0;
  for (int cycle = 0; cycle < 10; ++cycle) {
    Harvest(60);
    const int32_t unsold = PlayerData::OnPauseCollectedMoney();
    ASSERT_GT(unsold, 0);
    const int32_t before = PlayerData::CurrencyAmount();
    MoveQueen(kMarket);
    RunFor(2.5);
    MoveQueen(kHome);
    EXPECT_EQ(PlayerData::CurrencyAmount() - before, unsold) << cycle;
    EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0) << cycle;
    EXPECT_EQ(helper_->CollectedObjectsCount(), 0) << cycle;
    paid += unsold;
    if (cycle == 0) objects = Scene::ObjectCount();
    EXPECT_EQ(Scene::ObjectCount(), objects) << cycle;
  }
  EXPECT_EQ(PlayerData::CurrencyAmount(), paid);
}

TEST_F(MainSceneHelperTest, QuittingBeforeTheMarketKeepsTheBasketsMoneyUnpaid) {
  StartGame();
  Harvest(60);
  const int32_t unsold = PlayerData::OnPauseCollectedMoney();
  EXPECT_EQ(unsold, 10 * helper_->Income(1));
  EXPECT_GT(unsold, 0);
  Scene::BroadcastQuit();
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), unsold);
}

}  // namespace
