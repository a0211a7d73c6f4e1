/*
 * Holds the open and close steps shared by the screen views. Open and Close raise Opening and
 * Closing and switch the scene object; Opened and Closed are raised separately, by OnOpened and
 * OnClosed.
 */
#include "framework/navigation/ContentBase.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace ZorbitNavigation {

// The editor fields every screen derives (each view class takes them with Inherit).
COLONY_COMPONENT(ContentBase, "ZorbitNavigation", [](auto& f) {
  f.Field("OpeningAudioClip", &ContentBase::OpeningAudioClip);
  f.Field("ClosingAudioClip", &ContentBase::ClosingAudioClip);
});

void ContentBase::Initialize(const std::shared_ptr<ContentParams>& params) {
  Params = params;
  // Null parameters clear Params but leave the callbacks and content type of the previous opening
  // in place.
  if (!params) return;
  OpenCallback = params->OpenCallback;
  CloseCallback = params->CloseCallback;
  ContentType = params->ContentType;
}

void ContentBase::Show() { gameObject().SetActive(true); }

void ContentBase::Open(const std::shared_ptr<ContentParams>& params) {
  Initialize(params);
  Show();
  Opening.Raise();
}

void ContentBase::UpdateContent(const std::shared_ptr<ContentParams>& params) { Initialize(params); }

void ContentBase::Close() {
  Closing.Raise();
  gameObject().SetActive(false);
}

void ContentBase::OnOpened() {
  Opened.Raise();
  // Calls a copy, so a callback that reopens this view may replace OpenCallback while it runs.
  if (auto cb = OpenCallback) cb();
}

void ContentBase::OnClosed() {
  // Read once, so the event and the callback report the same result even if a listener changes
  // IsSuccess.
  bool ok = IsSuccess;
  Closed.Raise(ok);
  if (auto cb = CloseCallback) cb(ok);
}

}  // namespace ZorbitNavigation
