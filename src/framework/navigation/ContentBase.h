#pragma once
// The base of every screen view: a scene object that lives for the whole run, shown when opened
// and hidden when closed, reporting opened and closed to its manager through its events.

#include <functional>
#include <memory>
#include <string>

#include "framework/navigation/ContentParams.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace ZorbitNavigation {

class ContentBase : public platform::Component {
 public:
  std::string ContentType;
  // Sound clips carried for the views; the framework plays none.
  std::string OpeningAudioClip;
  std::string ClosingAudioClip;
  std::function<void(bool)> CloseCallback;
  std::function<void()> OpenCallback;
  // The parameters the view was last initialised with; kept after closing.
  std::shared_ptr<ContentParams> Params;

  platform::Event<> Opened;
  platform::Event<bool> Closed;
  platform::Event<> Opening;
  platform::Event<> Closing;

  // The result the view reports on closing.
  bool IsSuccess = false;

  void Initialize(const std::shared_ptr<ContentParams>& params);
  // Initialises, shows the view and raises Opening.
  virtual void Open(const std::shared_ptr<ContentParams>& params);
  virtual void UpdateContent(const std::shared_ptr<ContentParams>& params);
  // Raises Closing and hides the view.
  virtual void Close();
  // Raises Opened, then calls the open callback.
  virtual void OnOpened();
  // Raises Closed(IsSuccess), then calls the close callback.
  virtual void OnClosed();

  bool UpdateView(const std::shared_ptr<ContentParams>& params) {
    UpdateContent(params);
    return true;
  }
  void OnOpening() { Opening.Raise(); }

 protected:
  void Show();
};

}  // namespace ZorbitNavigation
