// The main scene's upgrade popup and buy-worker panel: the queen walking into the upgrade base
// opens the popup on the Queen tab with the fresh prices and its close button closes it; walking into
// the spawn base shows the buy-worker panel, whose buttons follow the balance and buy a worker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/core/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/elements/SpawnBaseElement.h"
#include "screens/elements/UpgradeItemElement.h"
#include "screens/popups/UpgradePopup.h"
#include "support/HelperAntFixture.h"

namespace {

using helper_test::PlayerData;
using helper_test::QueenAntBehaviour;
using platform::Scene;
using platform::Vector3;
using UpgradeRow = CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup::UpgradeItemElement;

const Vector3 kHome{0, 0, -6};
const Vector3 kUpgradeEntry{-1.2f, 0, -13.7f};
const Vector3 kSpawnEntry{8, 0, -9.3f};

class MainSceneScreensTest : public helper_test::HelperAntTest {
 protected:
  void StartGame() {
    auto r = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(r.ok) << r.error;
    auto world = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
    ASSERT_TRUE(world.ok) << world.error;
    RunFor(2.0);
    platform::GameObject* queen = Scene::Find("QueenAnt");
    ASSERT_NE(queen, nullptr);
    queen_ = queen->GetComponent<QueenAntBehaviour>();
    MoveQueen(kHome);
  }
  void MoveQueen(Vector3 to) {
    queen_->transform().SetPosition(to);
    RunFrames(2);
  }
  static bool Shown(const char* path) {
    platform::GameObject* o = Scene::Find(path);
    return o && o->activeInHierarchy();
  }
  QueenAntBehaviour* queen_ = nullptr;
};

TEST_F(MainSceneScreensTest, TheUpgradeBaseOpensThePopupOnTheQueenTabWithFreshPrices) {
  StartGame();
  auto* popups = ZorbitNavigation::Nav::Popup();
  ASSERT_NE(popups, nullptr);
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(popups->ActiveContentType(), "UpgradePopup");
  auto* popup = Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_LT(popup->HiddenRectPosY(), -700.0f);  // authored below the screen
  RunFor(0.5);
  EXPECT_FLOAT_EQ(popup->GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 0.0f);

  EXPECT_TRUE(Shown("QueenPage"));
  EXPECT_FALSE(Shown("BladePage"));
  EXPECT_FALSE(Shown("WorkerPage"));
  std::vector<std::string> prices;
  std::vector<bool> videos;
  for (auto* row : Scene::FindObjectsOfType<UpgradeRow>()) {
    prices.push_back(row->_priceText->text);
    videos.push_back(row->_adsContainer->activeSelf() && !row->_activeBg->activeSelf());
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"180", "180", "100", "400", "400"}));
  EXPECT_EQ(videos, std::vector<bool>(5, true));  // nothing is affordable with no money

  // The Worker tab shows its page; the close button closes the popup.
  Scene::Find("WorkerTab")->GetComponent<platform::ui::Button>()->onClick.Invoke();
  RunFrames(1);
  EXPECT_TRUE(Shown("WorkerPage"));
  EXPECT_FALSE(Shown("QueenPage"));
  EXPECT_EQ(Scene::FindObjectsOfType<UpgradeRow>().size(), 4u);
  popup->CloseButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(popups->ActiveContentType(), "");
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(MainSceneScreensTest, TheSpawnBaseShowsTheBuyWorkerPanelWhichBuysAWorker) {
  StartGame();
  auto* level = helper_test::HelperAntTest::FindLevel();
  ASSERT_NE(level, nullptr);
  auto* element = Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Views::Elements::SpawnBaseElement>(true);
  ASSERT_NE(element, nullptr);
  const int32_t workers = level->GetWorkerCount();
  ASSERT_EQ(workers, 1);
  MoveQueen(kSpawnEntry);
  ASSERT_TRUE(element->gameObject().activeInHierarchy());
  EXPECT_EQ(element->_workerAmountText->text, "1");
  EXPECT_EQ(element->_workerPriceText->text, "30");
  EXPECT_TRUE(element->_rewardedButton->gameObject().activeSelf());
  EXPECT_FALSE(element->_normalButton->activeSelf());

  PlayerData::SetCurrencyAmount(30);
  RunFrames(1);
  ASSERT_TRUE(element->_normalButton->activeSelf());
  EXPECT_FALSE(element->_rewardedButton->gameObject().activeSelf());
  element->_normalButton->GetComponent<platform::ui::Button>()->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(level->GetWorkerCount(), 2);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(element->_workerAmountText->text, "2");

  MoveQueen({8, 0, -6.5f});
  EXPECT_FALSE(element->gameObject().activeSelf());
}

}  // namespace
