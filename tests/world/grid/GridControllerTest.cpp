#include "world/grid/GridController.h"

#include <gtest/gtest.h>

#include "game/economy/EconomyController.h"

#include <cmath>
#include <string>
#include <vector>

#include "ants/queen/QueenAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/flow/InGameController.h"
#include "platform/core/Log.h"
#include "world/grid/GridFixture.h"

namespace {

using Game::Scripts::Models::GameConfig;
using platform::LogCapture;

class GridControllerTest : public testing_support::GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    GameConfig::Instance().IsGameOverPanelActive.Value = false;
  }
  void TearDown() override {
    GameConfig::Reset();
    GridFixture::TearDown();
  }

  // Counts the events of one load.
  struct Counts {
    int pass = 0, second = 0, finish = 0, allPieces = 0, initialized = 0;
  };
  void Count(Counts& c) {
    Grid::OnLevelPassPercentReached.Subscribe([&c] { ++c.pass; });
    Grid::OnSecondStarReached.Subscribe([&c] { ++c.second; });
    Grid::OnAllCellsHarvested.Subscribe([&c] { ++c.finish; });
    Grid::OnAllObjectPiecesEaten.Subscribe([&c] { ++c.allPieces; });
    Grid::OnGridInitialized.Subscribe([&c] { ++c.initialized; });
  }
  // The grid's level as the level being played.
  void AddCurrentLevel() {
    auto& flowObject = platform::Scene::CreateObject("InGameController");
    auto* flow = flowObject.AddComponent<Game::Scripts::Controllers::InGameController>();
    auto* level = grid_->gameObject().AddComponent<Game::Scripts::Behaviours::LevelBehaviour>();
    level->GridController = grid_;
    level->LevelId = 1;
    flow->CurrentLevel = level;
  }
  bool HasLine(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

// 100 cells, no objects: the thresholds fall between the harvested counts the level notes give.
TEST_F(GridControllerTest, ThresholdsOfAHundredCellLevel) {
  SetSaved(LevelString(10, 10, 0, 100));
  LoadGrid(10, 10);
  Counts counts;
  Count(counts);
  StartGame();
  ASSERT_EQ(counts.initialized, 1);
  struct Step {
    int harvested;
    bool pass, second, finish;
  };
  const Step steps[] = {{68, false, false, false}, {69, true, false, false}, {84, true, false, false},
                        {85, true, true, false},   {98, true, true, false},  {99, true, true, true}};
  for (const Step& s : steps) {
    Harvest(s.harvested - harvestedSoFar_);
    SCOPED_TRACE(s.harvested);
    EXPECT_EQ(grid_->LevelPassPercentReached(), s.pass) << grid_->GetProgressPercentForProgressbar();
    EXPECT_EQ(grid_->LevelSecondStarPercentReached(), s.second) << grid_->GetProgressPercent();
    EXPECT_EQ(grid_->LevelFinishPercentReached(), s.finish);
  }
  EXPECT_FLOAT_EQ(grid_->GetProgressPercent(), 1.0f);
  Harvest(1);
  EXPECT_EQ(counts.pass, 1);
  EXPECT_EQ(counts.second, 1);
  EXPECT_EQ(counts.finish, 1);
  EXPECT_EQ(grid_->GetLevelStarInfo(), (std::vector<int32_t>{0, 1, 2}));
}

// With objects, cells make 70 % of the progress: every cell and no piece is 0.707, never the finish.
TEST_F(GridControllerTest, CellsAloneCannotFinishALevelWithObjects) {
  AddObjects({4});
  SetSaved(LevelString(10, 10, 0, 100), "0000");
  LoadGrid(10, 10);
  StartGame();
  Harvest(100);
  EXPECT_NEAR(grid_->GetProgressPercent(), 0.7070707f, 1e-6);
  EXPECT_FALSE(grid_->LevelFinishPercentReached());
  for (size_t j = 0; j < 4; ++j) PieceAt(0, j)->SetCurrentHealth(0);
  EXPECT_EQ(grid_->HarvestedObjectPieceCount(), 4);
  EXPECT_TRUE(grid_->AllObjectPiecesEaten());
  EXPECT_TRUE(grid_->LevelFinishPercentReached());
}

// A save is asked for when the bar percentage is within 0.2 above an even number.
TEST_F(GridControllerTest, SaveCheckFollowsTheBarPercentage) {
  SetSaved(LevelString(10, 10, 0, 100));
  LoadGrid(10, 10);
  StartGame();
  int builds = 0;
  grid_->GetLevelData()->LevelDataBuildCompleted.Subscribe([&](const std::string&, const std::string&) { ++builds; });
  // Bar percentages 1.02, 2.04, 3.06, 4.08, ... 10.2 (just above 0.2 past 10).
  const bool expected[] = {false, true, false, true, false, true, false, true, false, false};
  for (int h = 1; h <= 10; ++h) {
    const int before = builds;
    Harvest(1);
    FinishBuilds();
    EXPECT_EQ(builds - before, expected[h - 1] ? 1 : 0) << "h = " << h;
  }
}

// The saved state restores each cell it names; other cells keep their authored state.
TEST_F(GridControllerTest, RestoresCellsFromASmallString) {
  // (0,0) harvested, (1,0) edible at half health, (2,0) not edible, (0,1) has no state, (9,9)
  // names no cell.
  SetSaved("1,10,10/0,0,1,1,0,2|1,0,1,0,1,2|2,0,0,0,2,2|9,9,1,1,0,2");
  LoadGrid(3, 2, 2);
  StartGame();
  EXPECT_EQ(grid_->HarvestedCellCount(), 1);
  EXPECT_TRUE(cells_[0]->Harvested);
  EXPECT_TRUE(cells_[1]->Activated);
  EXPECT_FLOAT_EQ(cells_[1]->CurrentHealth(), 1);
  EXPECT_FALSE(cells_[2]->Activated);
  EXPECT_FLOAT_EQ(cells_[3]->CurrentHealth(), 2);  // authored
  auto* grass = grid_->InstancedGrass();
  ASSERT_TRUE(grass->IsInitialized());
  EXPECT_FLOAT_EQ(grass->KeptColors()[0].Colors[0].w, 0);
  EXPECT_FLOAT_EQ(grass->KeptColors()[0].Colors[1].w, 0.5f);
  EXPECT_FLOAT_EQ(grass->KeptColors()[0].Colors[3].w, 1);  // not reported

  // The grid follows the restored cells: activation and health reach the saved state and blades.
  cells_[2]->Activate();
  EXPECT_TRUE(grid_->GetLevelData()->CellStatus.At(2, 0)->Activated);
  cells_[1]->SetCurrentHealth(0.5f);
  EXPECT_FLOAT_EQ(grid_->GetLevelData()->CellStatus.At(1, 0)->CurrentHealth, 0.5f);
  EXPECT_FLOAT_EQ(grass->KeptColors()[0].Colors[1].w, 0.25f);
  // A cell without a saved state gets no handler.
  HarvestCell(*cells_[3]);
  EXPECT_EQ(grid_->HarvestedCellCount(), 1);
}

// A level resumed above a threshold sets its flag at load without the event; finished with the
// panel off, it pays nothing at load (the bonus was paid when the finish was reached in play).
TEST_F(GridControllerTest, ResumedAboveThresholdsSetsFlagsSilently) {
  struct Case {
    int harvested;
    bool pass, second, finish;
  };
  for (const Case& c : {Case{50, false, false, false}, Case{70, true, false, false}, Case{86, true, true, false},
                        Case{100, true, true, true}}) {
    SCOPED_TRACE(c.harvested);
    ResetWorld();
    GridFixture::SetUp();
    GameConfig::Instance().IsGameOverPanelActive.Value = false;
    PlayerData::SetCurrencyAmount(10);
    SetSaved(LevelString(10, 10, c.harvested, 100));
    LoadGrid(10, 10);
    AddCurrentLevel();  // so that a bonus would be more than nothing
    Counts counts;
    Count(counts);
    StartGame();
    EXPECT_EQ(grid_->LevelPassPercentReached(), c.pass);
    EXPECT_EQ(grid_->LevelSecondStarPercentReached(), c.second);
    EXPECT_EQ(grid_->LevelFinishPercentReached(), c.finish);
    EXPECT_EQ(counts.pass + counts.second + counts.finish, 0);
    EXPECT_EQ(PlayerData::CurrencyAmount(), 10);
  }
}

TEST_F(GridControllerTest, FinishInPlayPaysTheBonusOnceWithThePanelOff) {
  platform::Scene::CreateObject("EconomyController")
      .AddComponent<CpiTemplate::Game::Scripts::Controllers::EconomyController>();
  SetSaved(LevelString(10, 10, 98, 100));
  LoadGrid(10, 10);
  AddCurrentLevel();
  StartGame();
  PlayerData::SetCurrencyAmount(0);
  Harvest(98);  // already harvested cells are counted once more only through their handlers
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  HarvestCell(*cells_[98]);
  const int32_t paid = PlayerData::CurrencyAmount();
  EXPECT_EQ(paid, 3 * 2 * 100 * 1);
  HarvestCell(*cells_[99]);
  EXPECT_EQ(PlayerData::CurrencyAmount(), paid);
}

TEST_F(GridControllerTest, ResumedAtTheFinishOpensThePanelWithThePanelOn) {
  GameConfig::Instance().IsGameOverPanelActive.Value = true;
  auto& queenObject = platform::Scene::CreateObject("QueenAnt");
  auto* queen = queenObject.AddComponent<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour>();
  SetSaved(LevelString(10, 10, 100, 100));
  LoadGrid(10, 10);
  StartGame();
  EXPECT_TRUE(queen->IsInGameOverPanel);
  platform::Scene::Destroy(&grid_->gameObject());
  RunFrames(1);
  EXPECT_FALSE(queen->IsInGameOverPanel);
}

// Builds go to LevelData[level - 1], or LevelData18 for the small layout, and the object string
// to LevelObjectData[level - 1]; a result that arrives after the grid is gone is dropped.
TEST_F(GridControllerTest, BuildsAreStoredWhereTheLayoutSaves) {
  for (bool small : {false, true}) {
    SCOPED_TRACE(small);
    ResetWorld();
    GridFixture::SetUp();
    auto& flowObject = platform::Scene::CreateObject("InGameController");
    flowObject.AddComponent<Game::Scripts::Controllers::InGameController>()->SetUseSmallLevel1Data(small);
    AddObjects({3});
    PlayerData::DefaultLevelObjectData().Set(0, "000");  // the small layout starts its object afresh
    PlayerData::SetLevelData18(LevelString(2, 2, 0, 4));
    SetSaved(LevelString(2, 2, 0, 4), "000");
    const std::string before18 = PlayerData::LevelData18(), beforeList = PlayerData::LevelData()[0];
    LoadGrid(2, 2);
    StartGame();
    Harvest(1);
    PieceAt(0, 1)->SetCurrentHealth(0);
    grid_->OnSaveRequired(true);
    FinishBuilds();
    const std::string built = grid_->GetLevelData()->BuildLevelString();
    EXPECT_EQ(small ? PlayerData::LevelData18() : PlayerData::LevelData()[0], built);
    EXPECT_EQ(small ? PlayerData::LevelData()[0] : PlayerData::LevelData18(), small ? beforeList : before18);
    EXPECT_EQ(PlayerData::LevelObjectData()[0], "010");
  }
}

TEST_F(GridControllerTest, LateBuildAfterTheGridIsGoneIsDropped) {
  SetSaved(LevelString(2, 2, 0, 4));
  const std::string saved = PlayerData::LevelData()[0];
  LoadGrid(2, 2);
  StartGame();
  Harvest(1);
  grid_->OnSaveRequired(false);
  platform::Scene::DestroyImmediate(&grid_->gameObject());
  FinishBuilds();
  EXPECT_EQ(PlayerData::LevelData()[0], saved);
}

// Workers: the nearest free cell (ties keep the earlier), a free piece of a reached object first.
TEST_F(GridControllerTest, WorkerTargets) {
  AddObjects({2});
  SetSaved(LevelString(3, 1, 0, 3), "00");
  LoadGrid(3, 1, 1, "c2");
  StartGame();
  EXPECT_EQ(grid_->GetClosestFreeCell(), cells_[0]);
  cells_[0]->AntWorking = true;
  EXPECT_EQ(grid_->GetClosestFreeCell(), cells_[1]);
  cells_[1]->Activated = false;
  EXPECT_EQ(grid_->GetClosestFreeCell(), cells_[2]);
  EXPECT_EQ(grid_->GetClosestCellOrPiece().first, cells_[2]);  // the object is not reached yet
  HarvestCell(*cells_[2]);  // opens the object
  EXPECT_EQ(grid_->GetClosestFreeCell(), nullptr);
  auto [cell, piece] = grid_->GetClosestCellOrPiece();
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(piece, PieceAt(0, 0));
  PieceAt(0, 0)->AntWorking = true;
  // Only each object's first free piece counts: the second piece is not searched past the first.
  EXPECT_EQ(grid_->GetClosestFreePiece(), PieceAt(0, 1));
  PieceAt(0, 1)->SetCurrentHealth(0);
  EXPECT_EQ(grid_->GetClosestCellOrPiece(), (std::pair<Cell*, Piece*>{nullptr, nullptr}));
}

// Passing the last opened level unlocks the next; an older level unlocks nothing but still raises.
TEST_F(GridControllerTest, PassUnlocksTheNextLevelOnlyFromTheLastOpened) {
  for (int lastOpened : {1, 3}) {
    SCOPED_TRACE(lastOpened);
    ResetWorld();
    GridFixture::SetUp();
    PlayerData::SetLastOpenedLevelId(lastOpened);
    SetSaved(LevelString(10, 10, 0, 100));
    LoadGrid(10, 10);
    Counts counts;
    Count(counts);
    StartGame();
    Harvest(69);
    EXPECT_EQ(counts.pass, 1);
    EXPECT_EQ(PlayerData::LastOpenedLevelId(), lastOpened == 1 ? 2 : 3);
    EXPECT_EQ(PlayerData::OpenedMapIds().Contains(2), lastOpened == 1);
    EXPECT_EQ(PlayerData::FirstLevelCompleted(), lastOpened == 1);
  }
}

// A saved string that cannot be read: a warning naming the level, the level starts from the
// shipped default, and the next save replaces the bad text. Other entries stay as they were.
TEST_F(GridControllerTest, UnreadableSavedStringFallsBackToTheDefault) {
  for (const char* bad : {"1,3,1/0,0,1,0,x,1", "1,0,1/0,0,1,0,1,1", "1,3,1"}) {
    SCOPED_TRACE(bad);
    ResetWorld();
    GridFixture::SetUp();
    PlayerData::DefaultLevelData().Set(0, LevelString(3, 1, 1, 3));
    PlayerData::DefaultLevelObjectData().Set(0, "");
    SetSaved(bad, "", 0);
    SetSaved("2,1,1/0,0,1,0,1,1", "", 1);
    LogCapture log;
    LoadGrid(3, 1);
    StartGame();
    EXPECT_TRUE(HasLine(log, "level 1")) << "the warning names the level";
    EXPECT_TRUE(HasLine(log, "DefaultLevelData"));
    EXPECT_EQ(grid_->HarvestedCellCount(), 1);
    grid_->OnSaveRequired(true);
    FinishBuilds();
    EXPECT_EQ(PlayerData::LevelData()[0], LevelString(3, 1, 1, 3));
    EXPECT_EQ(PlayerData::LevelData()[1], "2,1,1/0,0,1,0,1,1");
  }
}

TEST_F(GridControllerTest, UnreadableDefaultKeepsTheAuthoredCells) {
  PlayerData::DefaultLevelData().Set(0, "1,3");
  SetSaved("bad");
  LogCapture log;
  LoadGrid(3, 1);
  StartGame();
  EXPECT_TRUE(HasLine(log, "cannot be read either"));
  EXPECT_EQ(grid_->HarvestedCellCount(), 0);
  EXPECT_FLOAT_EQ(cells_[0]->CurrentHealth(), 1);
}

// An object status shorter than the level's objects and pieces is padded with uneaten pieces,
// so nothing reads past it and a save writes the whole shape.
TEST_F(GridControllerTest, ShortObjectStatusIsPadded) {
  for (const char* status : {"", "01", "0,1"}) {
    SCOPED_TRACE(status);
    ResetWorld();
    GridFixture::SetUp();
    AddObjects({3, 2});
    SetSaved(LevelString(2, 1, 0, 2), status);
    LoadGrid(2, 1);
    StartGame();
    EXPECT_EQ(grid_->TotalObjectPieceCount(), 5);
    grid_->OnSaveRequired(true);
    FinishBuilds();
    const std::string saved = PlayerData::LevelObjectData()[0];
    ASSERT_EQ(saved.size(), 6u) << saved;
    EXPECT_EQ(saved[3], ',');
    EXPECT_EQ(PieceAt(0, 1)->gameObject().activeSelf(), std::string(status) != "01");
  }
}

// A destroyed grid leaves no handler on the pieces, which outlive it.
TEST_F(GridControllerTest, DestroyedGridLeavesNoHandlerOnPieces) {
  AddObjects({2});
  SetSaved(LevelString(2, 1, 0, 2), "00");
  LoadGrid(2, 1);
  StartGame();
  const size_t withGrid = PieceAt(0, 0)->OnEaten.SubscriberCount();
  platform::Scene::Destroy(&grid_->gameObject());
  RunFrames(1);
  EXPECT_EQ(PieceAt(0, 0)->OnEaten.SubscriberCount(), withGrid - 1);
  PieceAt(0, 0)->SetCurrentHealth(0);  // no grid to call
  EXPECT_EQ(PlayerData::LevelObjectData()[0], "00");
}

}  // namespace
