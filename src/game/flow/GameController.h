#pragma once
// The game's start: initialises the stat store, waits for the GM start-up gate, validates the
// sequential level order, finishes an interrupted level completion, chooses the level and loads
// it behind the cross-fade, and from then on turns level ends into level changes. It is also the
// game's own start gate (DoAfterInitialized, Initialized), asks for level-string builds on pause
// and focus loss, saves on quit, keeps the in-game interstitial delay and drives the GM progress
// steps and the rating prompt.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ants/queen/QueenAntBehaviour.h"
#include "game/economy/SoundController.h"
#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Game::Scripts::Controllers {

class GameController : public ZorbitUtils::SingletonBehaviour<GameController> {
 public:
  static inline platform::Event<bool> Initialized;
  static inline platform::Event<bool> OnSaveRequired;  // isApplicationPaused
  static inline platform::Event<> InsufficientFundOccured;

  // Progress marks stop once the next mark reaches this.
  static constexpr int32_t MaxProgressThreshold = 75;
  // Used when the remote sequential order keeps no valid level id.
  static constexpr const char* DefaultSequentialOrder = "1,2,3,4,5,6,7,8";

  float InterstitialTimer = 0;
  bool IsInterstitialAvailable = false;

  // The scene's sound controller, read by other components through the game controller.
  platform::Ref<CpiTemplate::Game::Scripts::Controllers::SoundController> SoundController;

  // Runs the action now when the game has started, else once when it starts.
  static void DoAfterInitialized(std::function<void()> action);
  static bool IsInitialized() { return isInitialized_; }
  // A new value is stored and raised through Initialized; the same value does nothing.
  static void SetIsInitialized(bool value);
  // Adds coins to the balance, saturating at the largest amount.
  static void AddCurrency(int32_t amount);

  CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour* QueenAnt() const { return queen_.Get(); }
  const std::vector<int32_t>& SequentialLevelList() const { return sequentialLevelList_; }

  int32_t GetNextLevelId() const;
  int32_t GetCurrentLevelIndex() const;
  bool IsThisLastLevel() const;
  void SetInterstitialDelay();
  // progress: the level's share done, 0..1.
  void IncreasePlayerProgressOnPercentage(float progress);
  void InsufficientFunds();
  void DisableInterstitialWhenShowRateUs();
  void ShowRateUs();

  // The ids of `text` ("3, 1,4") that parse, are listed in `levels` and are not kept yet, in order.
  static std::vector<int32_t> ParseSequentialOrder(std::string_view text, const std::vector<std::string>& levels);
  // The remote order parsed against the scene's level assets; the default order when it keeps none.
  static std::vector<int32_t> ValidateSequentialOrder();

  // Runs once the GM gate opens.
  void InitializeGame();
  void LoadMiniGame(int32_t targetLevelId, bool isInitialize);

  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  static void ResetStatics();

 protected:
  void OnAwake() override;

 private:
  void CopyLevelLists();
  void ResumeFinishedLevel();
  void StampTravel();
  int32_t ActualLevel(int32_t playerLevel);
  void OnGameStarted(bool initialize);
  void OnGameEnded(bool success, int32_t targetLevelId);
  static void RequestSave(bool isApplicationPaused);

  platform::Ref<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour> queen_;
  std::vector<int32_t> sequentialLevelList_;
  platform::EventToken pauseToken_, focusToken_, statsPauseToken_;
  static inline bool isInitialized_ = false;
};

}  // namespace Game::Scripts::Controllers
