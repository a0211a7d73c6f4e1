#pragma once
// The canvas of the library's ready screens: when created it makes, above the game's panels,
// the overlay and popup managers, the dimmer and the six template screens with our layouts and
// texts, each defined under its content type.

#include <cstdint>

#include "platform/scene/Component.h"

namespace ZorbitTemplates {

class TemplateScreensCanvas : public platform::Component {
 public:
  int32_t _sortingOrder = 50;

  // The consent text; its links are our https pages.
  static constexpr const char* ConsentText =
      "We and our ad partners use data about this device to show ads that suit you and to measure "
      "them. Read our <link=https://antcolony.zorbit.example/privacy><color=#2A7FFF>Privacy Policy</color></link> "
      "and our <link=https://antcolony.zorbit.example/terms><color=#2A7FFF>Terms of Use</color></link>. "
      "Tap OK to agree.";

  void Awake() override;
};

}  // namespace ZorbitTemplates
