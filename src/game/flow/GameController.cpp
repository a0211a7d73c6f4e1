/*
 * Drives the game from start-up through the endless cycle of levels. OnAwake hooks up saving and
 * waits for the ZorGm controller; InitializeGame then settles the level order and the stored level
 * and calls LoadMiniGame. LoadMiniGame hands the level to InGameController and listens for its
 * start and end; OnGameEnded closes the progress step and loads the next target, which closes the
 * loop. PlayerData carries the state between levels and sessions, so the order of reads and writes
 * to it matters. Update separately runs the interstitial waiting time.
 */
#include "game/flow/GameController.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "ads/analytics/ZorFirebaseController.h"
#include "ads/facade/ZorAdController.h"
#include "ads/rating/ZorRateUsController.h"
#include "framework/navigation/Nav.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameContentTypes.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelLists.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGm.h"
#include "gm/live_tune/ZorGmLiveTune.h"
#include "gm/reporting/ZorGmPlayerProgress.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskRunner.h"
#include "platform/tween/Tween.h"
#include "screens/panels/InGamePanel.h"
#include "screens/popups/CrossfadeBehaviour.h"

namespace Game::Scripts::Controllers {

COLONY_COMPONENT(GameController, "Game.Scripts.Controllers",
                 [](auto& f) { f.Field("SoundController", &GameController::SoundController); });

namespace {

using Models::GameConfig;
using Models::PlayerData;
using Plugins::TolvStats::PlayerStats;
using ZorbitGM::ZorGmControllerBase;

// The constant exists for its initializer, which registers the reset during static initialization,
// before a scene needs it.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { GameController::ResetStatics(); });
  return true;
}();

// Adds in 64 bits and clamps, so 2147483000 + 1000 gives 2147483647 rather than a negative
// balance.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Without an InGameController the list is empty, and ParseSequentialOrder then rejects each id it
// reads.
std::vector<std::string> SceneLevels() {
  auto* controller = platform::Scene::FindObjectOfType<InGameController>(true);
  return controller ? controller->Levels : std::vector<std::string>{};
}

// Copies every entry of `from` into `to` at the same index (appended past the end).
void CopyList(const Plugins::Utility::ObservableList<std::string>& from, Plugins::Utility::ObservableList<std::string>& to) {
  // Entries of the target past the source's length stay: copying 3 entries into a list of 5
  // replaces the first 3 and keeps the last 2.
  for (int32_t k = 0; k < from.Count(); ++k) {
    if (k < to.Count())
      to.Set(k, from[k]);
    else
      to.Add(from[k]);
  }
}

}  // namespace

// Writes the flag directly instead of using SetIsInitialized, so no event is raised, and drops the
// subscribers of the static events.
void GameController::ResetStatics() {
  isInitialized_ = false;
  Initialized.Clear();
  OnSaveRequired.Clear();
  InsufficientFundOccured.Clear();
}

// Raises the event on a change only; setting the same value twice does not notify listeners again.
void GameController::SetIsInitialized(bool value) {
  if (isInitialized_ == value) return;
  isInitialized_ = value;
  Initialized.Raise(value);
}

// Runs the action at once when the game is already initialized, otherwise a single time at the
// first true event. A false event leaves it waiting.
void GameController::DoAfterInitialized(std::function<void()> action) {
  if (isInitialized_) {
    if (action) action();
    return;
  }
  // The handler needs its own token to unsubscribe, but the token exists only after Subscribe
  // returns. Sharing it through a pointer lets the handler read the value filled in later.
  auto token = std::make_shared<platform::EventToken>();
  *token = Initialized.Subscribe([token, action = std::move(action)](bool initialized) {
    if (!initialized) return;
    Initialized.Unsubscribe(*token);
    if (action) action();
  });
}

void GameController::OnAwake() {
  PlayerStats::Initialize(PlayerData::Stats());
  platform::Input::SetMultiTouchEnabled(false);
  statsPauseToken_ = ZorGmControllerBase::PauseStateChanged.Subscribe(
      [](bool paused) { PlayerStats::OnPauseStateChanged(paused); });
  // A pause saves with true and a focus loss with false; the value travels on to the
  // OnSaveRequired listeners. Regaining focus or resuming saves nothing here.
  pauseToken_ = ZorGmControllerBase::PauseStateChanged.Subscribe([](bool paused) {
    if (paused) RequestSave(true);
  });
  focusToken_ = ZorGmControllerBase::FocusStateChanged.Subscribe([](bool focused) {
    if (!focused) RequestSave(false);
  });
  ZorbitFirebase::ZorFirebaseController::Initialize();
  if (auto* panels = ZorbitNavigation::Nav::Panel()) panels->Open(Models::GameContentTypes::LoadingPanel);
  queen_ = platform::Ref<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour>(platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour>());
  platform::Ref<GameController> self(this);
  // Start-up continues only when the ZorGm controller is ready, which may be later than this call,
  // hence the checked Ref instead of a captured this.
  ZorGmControllerBase::DoAfterInitialized([self] {
    if (auto* game = self.Get()) game->InitializeGame();
  });
}

// The subscribed events are static and outlive this object, so each token taken in OnAwake is
// returned here.
void GameController::OnDestroy() {
  ZorGmControllerBase::PauseStateChanged.Unsubscribe(statsPauseToken_);
  ZorGmControllerBase::PauseStateChanged.Unsubscribe(pauseToken_);
  ZorGmControllerBase::FocusStateChanged.Unsubscribe(focusToken_);
}

// Stores the unfinished progress before pausing it, then lets the listeners save their own data.
void GameController::RequestSave(bool isApplicationPaused) {
  auto& progress = ZorbitGM::ZorGm::PlayerProgress();
  progress.SaveNonFinalizedProgress();
  progress.PauseProgress();
  OnSaveRequired.Raise(isApplicationPaused);
}

void GameController::OnApplicationQuit() {
  // The level strings are built off the main thread and stored by a main-thread post: wait for
  // the build asked for here, store it, then write every changed stat.
  OnSaveRequired.Raise(true);
  platform::SerialQueue::Shared().WaitIdle();
  platform::MainThread::Drain();
  PlayerStats::SaveDirtyStats();
}

// Keeps the ids in text order, skipping parts that are no number, ids without a level of that
// name, and repeats. With levels 1, 2 and 3, the text "3,x,2,3,9" gives 3, 2.
std::vector<int32_t> GameController::ParseSequentialOrder(std::string_view text, const std::vector<std::string>& levels) {
  std::vector<int32_t> ids;
  for (auto part : platform::NumberText::Split(text, ',')) {
    auto id = platform::NumberText::ParseInt32(part);
    if (!id) continue;
    const std::string name = platform::NumberText::Int(*id);
    if (std::find(levels.begin(), levels.end(), name) == levels.end()) continue;
    if (std::find(ids.begin(), ids.end(), *id) != ids.end()) continue;
    ids.push_back(*id);
  }
  return ids;
}

// Falls back to the default order when the configured one yields nothing. The result can still be
// empty if the default names no scene level either, so users of the list check for that.
std::vector<int32_t> GameController::ValidateSequentialOrder() {
  const std::vector<std::string> levels = SceneLevels();
  const std::string text = GameConfig::Instance().SequentialGameOrder;
  std::vector<int32_t> ids = ParseSequentialOrder(text, levels);
  if (ids.empty()) {
    platform::Log::Warning("GameController: the sequential level order \"" + text +
                           "\" names no level asset; using \"" + DefaultSequentialOrder + "\"");
    ids = ParseSequentialOrder(DefaultSequentialOrder, levels);
  }
  return ids;
}

// Gives the position of the stored player level in the order, or -1 when the order does not
// contain it.
int32_t GameController::GetCurrentLevelIndex() const {
  auto it = std::find(sequentialLevelList_.begin(), sequentialLevelList_.end(), PlayerData::PlayerLevel());
  return it == sequentialLevelList_.end() ? -1 : static_cast<int32_t>(it - sequentialLevelList_.begin());
}

// With the order 3, 1, 2, level 1 leads to 2, while level 2 wraps to 3. A level outside the order
// also leads to 3, and an empty order gives 1.
int32_t GameController::GetNextLevelId() const {
  if (sequentialLevelList_.empty()) return 1;
  const int32_t index = GetCurrentLevelIndex();
  if (index < 0 || index + 1 >= static_cast<int32_t>(sequentialLevelList_.size())) return sequentialLevelList_.front();
  return sequentialLevelList_[static_cast<size_t>(index) + 1];
}

bool GameController::IsThisLastLevel() const {
  return !sequentialLevelList_.empty() && sequentialLevelList_.back() == PlayerData::PlayerLevel();
}

void GameController::SetInterstitialDelay() {
  // Drops a fraction of a second. A positive value makes the next Update close the interstitial
  // window; 0 leaves it as it is.
  InterstitialTimer = static_cast<float>(static_cast<int32_t>(GameConfig::Instance().DelayInGameInterstitialAds));
}

// Progress is a fraction compared as a percentage. At threshold 20, a progress of 0.25 passes (25
// >= 20) and raises the threshold to 30, so the same progress does not pass again. One call moves
// the threshold by a single step of 10, even if progress has jumped further.
void GameController::IncreasePlayerProgressOnPercentage(float progress) {
  const int32_t threshold = PlayerData::PlayerProgressThreshold();
  if (threshold >= MaxProgressThreshold || progress * 100.0f < static_cast<float>(threshold)) return;
  PlayerData::SetPlayerProgressThreshold(threshold + 10);
  ShowRateUs();
  auto& progressSteps = ZorbitGM::ZorGm::PlayerProgress();
  // Ends the current progress step with the value OnGameEnded uses for success, then opens the
  // next one.
  progressSteps.StopProgress(1);
  progressSteps.StartProgress();
}

void GameController::InsufficientFunds() { InsufficientFundOccured.Raise(); }

void GameController::DisableInterstitialWhenShowRateUs() {
  auto* queen = queen_.Get();
  if (!queen) return;
  queen->IsInterstitialAvailable = false;
  // The delayed callback keeps a Ref copy and checks it, as the queen may be gone after the 2
  // seconds.
  platform::Ref<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour> ref = queen_;
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(2.0f, [ref] {
    if (auto* q = ref.Get()) q->IsInterstitialAvailable = true;
  });
}

void GameController::ShowRateUs() { ZorbitRateUs::ZorRateUsController::ShowRateUs(); }

// Order matters throughout: the level order comes first because the level choice depends on it,
// the finished level is settled while CurrentMapId still names it, and loading starts only when
// the stored level is final.
void GameController::InitializeGame() {
  auto& config = GameConfig::Instance();
  sequentialLevelList_ = ValidateSequentialOrder();
  if (config.SequentialGameEnabled) {
    sequentialLevelList_ = ValidateSequentialOrder();
    if (!sequentialLevelList_.empty()) {
      // The count and last id now follow the validated order, so later comparisons with
      // TotalLevelCount, as in ActualLevel, use the levels that are really played.
      config.TotalLevelCount = static_cast<int32_t>(sequentialLevelList_.size());
      config.LastLevelId = sequentialLevelList_.back();
    }
  } else if (PlayerData::OpenedMapOpenedStarIndexes().Count() >= config.TotalLevelCount &&
             PlayerData::OpenedMapIds().Count() == 0) {
    // Seeds the first map when the star list is already full length but no map is recorded as
    // opened. ActualLevel does the same for sequential play, with the first level of the order.
    PlayerData::OpenedMapIds().Add(1);
  }

  // Actions waiting in DoAfterInitialized run here, before the level lists are copied and the
  // player level is chosen below.
  SetIsInitialized(true);
  // A new session starts with the interstitial window open and no wait running.
  InterstitialTimer = 0;
  IsInterstitialAvailable = true;

  CopyLevelLists();

  const bool sequential = config.SequentialGameEnabled;
  if (PlayerData::StartWithNextLevel()) {
    // Must precede the level change and the resets below, since it pays out the stored coins and
    // clears data of the map being left.
    ResumeFinishedLevel();
    if (sequential) {
      PlayerData::SetPlayerLevel(GetNextLevelId());
    } else {
      // Widened so that + 1 cannot overflow. With a LastLevelId of 10, level 9 goes to 10 and
      // level 10 wraps to 1.
      const int64_t next = static_cast<int64_t>(PlayerData::PlayerLevel()) + 1;
      PlayerData::SetPlayerLevel(next > config.LastLevelId ? 1 : static_cast<int32_t>(next));
    }
    // CurrentMapId has not been updated yet, so the departure is stamped on the map being left.
    // Moving this below SetCurrentMapId would stamp the destination.
    StampTravel();
  } else if (sequential) {
    PlayerData::SetPlayerLevel(ActualLevel(PlayerData::PlayerLevel()));
  }

  PlayerData::SetCurrentMapId(PlayerData::PlayerLevel());
  // Clearing the flag and the coin amount marks the finished level as settled; otherwise the next
  // start would advance and pay again.
  PlayerData::SetStartWithNextLevel(false);
  PlayerData::SetCheckGameOverPanelCoin(0);

  LoadMiniGame(PlayerData::PlayerLevel(), true);
  platform::Tweens::SetTweensCapacity(5000, 5000);
  ZorbitGM::ZorGm::LiveTune().TakeSnapshot(5, true);
}

// Runs once per stored player state. The flag is set after the four copies, and it keeps a later
// start from overwriting newer level data with the old lists.
void GameController::CopyLevelLists() {
  if (PlayerData::LevelDataCopied()) return;
  CopyList(PlayerData::DefaultLevelData15(), PlayerData::DefaultLevelData());
  CopyList(PlayerData::LevelData15(), PlayerData::LevelData());
  CopyList(PlayerData::DefaultLevelObjectData15(), PlayerData::DefaultLevelObjectData());
  CopyList(PlayerData::LevelObjectData15(), PlayerData::LevelObjectData());
  PlayerData::SetLevelDataCopied(true);
}

void GameController::AddCurrency(int32_t amount) {
  PlayerData::SetCurrencyAmount(SaturatingAdd(PlayerData::CurrencyAmount(), amount));
}

void GameController::ResumeFinishedLevel() {
  PlayerData::BrokenFenceIds().Clear();
  AddCurrency(PlayerData::CheckGameOverPanelCoin());
  // The star list is indexed from 0 by map id - 1: for map 3, entry 2 is emptied, and only if
  // TraveledMapIds contains 2.
  const int32_t map = PlayerData::CurrentMapId();
  if (PlayerData::TraveledMapIds().Contains(map - 1))
    LevelLists::WriteAt(PlayerData::OpenedMapOpenedStarIndexes(), map - 1, std::string(), "OpenedMapOpenedStarIndexes");
  CpiTemplate::Game::Scripts::Controllers::MapController::ResetCurrentLevelData();
}

void GameController::StampTravel() {
  CpiTemplate::Game::Scripts::Controllers::MapController::StampDeparture(PlayerData::CurrentMapId(),
                                                                        platform::Clock::UnixSeconds());
}

// Maps a stored level to one the order contains. With the order 3, 5, 7 and opened maps 3, 5, 9,
// level 4 is not listed; the search from the back skips 9 and gives 5. Without a match among the
// opened maps the first level, 3, is used.
int32_t GameController::ActualLevel(int32_t playerLevel) {
  const auto& list = sequentialLevelList_;
  if (list.empty()) return 1;
  auto& opened = PlayerData::OpenedMapIds();
  // Level 1 stands for the start of the order, whatever id that has. This path returns without
  // calling SaveLevel.
  if (playerLevel == 1) {
    if (PlayerData::OpenedMapOpenedStarIndexes().Count() >= GameConfig::Instance().TotalLevelCount && opened.Count() == 0)
      opened.Add(list.front());
    return list.front();
  }
  int32_t result = playerLevel;
  if (std::find(list.begin(), list.end(), playerLevel) == list.end()) {
    // The stored fence ids are dropped because the player is moved to another level.
    PlayerData::BrokenFenceIds().Clear();
    result = list.front();
    const auto& ids = opened.Items();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      if (std::find(list.begin(), list.end(), *it) != list.end()) {
        result = *it;
        break;
      }
    }
  }
  CpiTemplate::Game::Scripts::Controllers::MapController::SaveLevel(result);
  return result;
}

// Sets up one round. Both handlers are subscribed before Initialize, so events raised during
// loading are caught, and each removes itself when it fires. OnGameEnded calls this method again,
// so a handler that stayed would react twice in the next round.
void GameController::LoadMiniGame(int32_t targetLevelId, bool isInitialize) {
  platform::Ref<GameController> self(this);
  auto started = std::make_shared<platform::EventToken>();
  *started = InGameController::GameStarted.Subscribe([self, started](bool initialize) {
    InGameController::GameStarted.Unsubscribe(*started);
    if (auto* game = self.Get()) game->OnGameStarted(initialize);
  });
  auto ended = std::make_shared<platform::EventToken>();
  *ended = InGameController::GameEnded.Subscribe([self, ended](bool success, int32_t target) {
    InGameController::GameEnded.Unsubscribe(*ended);
    if (auto* game = self.Get()) game->OnGameEnded(success, target);
  });

  auto* inGame = InGameController::Instance();
  if (!inGame) return;
  platform::Ref<InGameController> inGameRef(inGame);
  // Level changes within a session load directly, without the crossfade or a shown callback; those
  // belong to the first load.
  if (!isInitialize) {
    if (auto* queen = queen_.Get()) queen->IsNextLevelPopupActive = false;
    inGame->Initialize(targetLevelId, {}, false);
    return;
  }

  using Behaviours::Transitions::CrossfadeBehaviour;
  // Looks up the panel when the delay ends, not when the fade does, because the active panel may
  // have changed in that half second. Another kind of panel ends the step quietly.
  auto afterFade = [] {
    ZorbitCoroutine::CoroutineController::DoAfterGivenTime(0.5f, [] {
      auto* panels = ZorbitNavigation::Nav::Panel();
      auto* panel = panels ? dynamic_cast<Views::Panels::InGamePanel*>(panels->ActivePanelView()) : nullptr;
      if (!panel) return;
      platform::Log::Info("IN GAME PANEL NOT NULL ");
      if (auto* coins = panel->CurrencyElement.Get()) coins->CheckPauseMoney();
    });
  };
  auto shown = [afterFade] {
    if (auto* fade = CrossfadeBehaviour::Instance())
      fade->EndTransition(afterFade);
    else
      afterFade();
  };
  // The first load is a chain: the fade begins, load initializes the level, shown ends the fade,
  // and afterFade checks the money display. Without a CrossfadeBehaviour the steps call each other
  // directly, so loading still completes.
  auto load = [inGameRef, targetLevelId, shown] {
    if (auto* controller = inGameRef.Get()) controller->Initialize(targetLevelId, shown, true);
  };
  if (auto* fade = CrossfadeBehaviour::Instance())
    fade->BeginTransition(load);
  else
    load();
}

// The first start ever sets the stored flag, then starts and resumes progress. A later session
// only resumes the saved progress, and a further level in the same session starts a new step.
void GameController::OnGameStarted(bool initialize) {
  auto& progress = ZorbitGM::ZorGm::PlayerProgress();
  if (initialize && PlayerData::FirstPlayerProgressInitialize()) {
    progress.ResumeProgress();
  } else if (initialize) {
    PlayerData::SetFirstPlayerProgressInitialize(true);
    progress.StartProgress();
    progress.ResumeProgress();
  } else {
    progress.StartProgress();
  }
  if (auto* ads = ZorbitAd::ZorAdController::Instance()) ads->StartBanner();
}

void GameController::OnGameEnded(bool success, int32_t targetLevelId) {
  ShowRateUs();
  // The step is closed before the level is disposed and the next round begins, because
  // OnGameStarted opens a new step for it.
  ZorbitGM::ZorGm::PlayerProgress().StopProgress(success ? 1 : 0);
  if (auto* inGame = InGameController::Instance()) inGame->Dispose();
  PlayerData::BrokenFenceIds().Clear();
  LoadMiniGame(targetLevelId, false);
}

// Keeps interstitials unavailable while the timer is positive. With 0.01 s left and a 0.016 s
// frame, the timer is set to exactly 0 and the window opens in that same frame; afterwards the
// early return leaves both values alone.
void GameController::Update() {
  if (InterstitialTimer <= 0) return;
  IsInterstitialAvailable = false;
  InterstitialTimer -= platform::Time::deltaTime();
  // The window ends when the timer runs out (reaching 0 exactly ends it too).
  if (InterstitialTimer <= 0) {
    InterstitialTimer = 0;
    IsInterstitialAvailable = true;
  }
}

}  // namespace Game::Scripts::Controllers
