#pragma once
// The panel shown from start-up until the first level is up.

#include <memory>

#include "framework/navigation/PanelView.h"

namespace Game::Scripts::Views::Panels {

class LoadingPanel : public ZorbitNavigation::PanelView {
 public:
  void Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) override;
};

}  // namespace Game::Scripts::Views::Panels
