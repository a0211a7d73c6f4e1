#pragma once
// The game's options in the developer console: the version, the GM build-number override, the
// player's level and GM player id, the A-B test assignment and its update, test ads, test
// analytics events and clearing every stored entry. Registered after the first scene, in
// developer mode only. Each property and action is also a static function here.

#include <cstdint>
#include <string>

namespace Game::Scripts {

class DebugOptions {
 public:
  // The console's options (replacing earlier ones of the same names).
  static void Register();

  // --- properties ---
  static std::string Version();
  static bool ForceCustomBuildNumberUsage();
  static void SetForceCustomBuildNumberUsage(bool value);
  static float CustomBuildNumber();
  static void SetCustomBuildNumber(float value);
  static int32_t Level();
  // Stores the player's level when a level asset has that id; otherwise the reason, and the
  // stored level is kept.
  static std::string SetLevel(int32_t value);
  // "Not Initialized yet." before the GM handshake gave a player id, else "4242 (Gm)".
  static std::string PlayerId();
  // The A-B test assignment of the GM session configuration (0 while there is none).
  static int32_t AbTestId();
  static void SetAbTestId(int32_t value);
  static int32_t AbTestGroup();
  static void SetAbTestGroup(int32_t value);

  // --- actions ---
  // Sends the current A-B test id and group (ClearAbTest: 0 and 0) to the GM server; when the
  // server accepts, every stored entry is deleted and the application quits.
  static void UpdateAbTest();
  static void ClearAbTest();
  static void StartBanner();
  // A rewarded video with no reason; its end is logged as "Rewarded finished with: " + result.
  static void StartRewarded();
  static void StartInterstitial();
  static void SendStringAndIntParameter();
  static void SendOnlyStringParameter();
  // Deletes every stored entry, drops the stat store's unsaved changes and quits.
  static void ClearAllData();

 private:
  static void SendAbTest(int32_t id, int32_t group);
};

}  // namespace Game::Scripts
