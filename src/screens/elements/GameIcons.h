#pragma once
// The game's icons, drawn from shapes like every sprite: "Coin", "Heart", "Lock", "Hand",
// "Knife", "Bolt", "Ant", "EmojiHappy", "EmojiSad" and the card frames "Frame1" to "Frame4".

namespace Screens {

class GameIcons {
 public:
  // Registers them with the sprites (once; later calls do nothing).
  static void Register();
};

}  // namespace Screens
