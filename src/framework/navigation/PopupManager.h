#pragma once
// The popup layer: one popup open at a time. A popup opens at once (Open) or waits in a list
// (Register, Restore) that a drain routine empties one entry at a time: it waits until the
// layer may open a popup, opens the entry at the front, and runs again after that popup closed.
// Which popups may open depends on a switch, on the open panel (each panel can hold back a list
// of popup types) and on a per-popup force flag.

#include <any>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/PopupView.h"

namespace ZorbitNavigation {

// A double-ended list: Push/Pop at the front, Enqueue/Dequeue at the back.
template <class T>
class StackQueue {
 public:
  StackQueue() = default;
  template <class It>
  StackQueue(It first, It last) : items_(first, last) {}
  void Push(T item) { items_.push_front(std::move(item)); }
  void Enqueue(T item) { items_.push_back(std::move(item)); }
  std::optional<T> Pop() {
    if (items_.empty()) return std::nullopt;
    T v = std::move(items_.front());
    items_.pop_front();
    return v;
  }
  std::optional<T> Dequeue() {
    if (items_.empty()) return std::nullopt;
    T v = std::move(items_.back());
    items_.pop_back();
    return v;
  }
  const T* PeekStack() const { return items_.empty() ? nullptr : &items_.front(); }
  const T* PeekQueue() const { return items_.empty() ? nullptr : &items_.back(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Clear() { items_.clear(); }
  bool CheckIfExists(const T& item) const {
    for (const T& i : items_)
      if (i == item) return true;
    return false;
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::deque<T> items_;
};

// A wait-list entry.
struct ViewInfo {
  std::shared_ptr<PopupParams> Params;
  bool Restore = false;
  std::any RestoreArgs;

  static ViewInfo CreateOpenInfo(std::shared_ptr<PopupParams> params) { return {std::move(params), false, {}}; }
  friend bool operator==(const ViewInfo& a, const ViewInfo& b) {
    if (!a.Params || !b.Params) return a.Params == b.Params && a.Restore == b.Restore;
    return a.Params->Equals(*b.Params) && a.Restore == b.Restore;
  }
};

// A panel whose entrance animations hold popups back until they finished.
class IPanelAnimationsHandler {
 public:
  virtual ~IPanelAnimationsHandler() = default;
  platform::Event<bool> AllAnimationsFinished;  // isSkipped
  virtual bool IsAnimationsFinished() = 0;
};

class PopupManager : public ContentManagerBase {
 public:
  PopupManager();

  platform::Event<> IncomingPopupScreen;
  platform::Event<> AllPopupsClosed;
  // Raised by the drain when the popups waiting may not open now while none is open (the
  // dimmer comes down then).
  platform::Event<> PopupsHeldBack;
  std::vector<std::string> _popupsWithTransparentBackground;
  std::vector<std::string> _popupsWithNoRaycastingBackground;
  std::map<std::string, std::vector<std::string>> _panelBlackListDictionary;
  std::vector<std::string> _noDuplicateList;
  // Master switch of the drain.
  bool ShouldOpenPopup = true;

  const std::vector<std::string>& PopupsWithTransparentBackground() const { return _popupsWithTransparentBackground; }
  const std::vector<std::string>& PopupsWithNoRaycastingBackground() const { return _popupsWithNoRaycastingBackground; }
  PopupView* ActivePopupView() const { return dynamic_cast<PopupView*>(ActiveView.Get()); }
  int32_t CurrentOrder() const { return parentOrder_ + 5; }
  bool IsQueueStackEmpty() const { return waitList_.Count() == 0; }
  const StackQueue<ViewInfo>& WaitList() const { return waitList_; }

  void Start() override;

  PopupView* Open(const std::string& contentType, NavigationType navigationType = NavigationType::Stack) {
    return Open(std::make_shared<PopupParams>(contentType, navigationType, false));
  }
  // Opens at once, past the wait list, the switch and the blacklists; a popup already open is
  // closed first (without animation), so it is never left shown after the layer moved on.
  PopupView* Open(const std::shared_ptr<PopupParams>& params);
  void Register(const std::string& contentType, NavigationType navigationType = NavigationType::Stack) {
    Register(std::make_shared<PopupParams>(contentType, navigationType, false));
  }
  void Register(const std::shared_ptr<PopupParams>& params);
  bool Restore(const std::string& contentType, std::any restoreArgs = {});
  void Close(const std::string& contentType);
  void Close() override;
  void CloseNow(const std::string& contentType);
  void CloseNow();
  void CloseButtonClicked();
  void ContentClosed(bool isSuccess) override;
  PopupView* GetPopupView(const std::string& contentType) const;
  void EmptyQueue() { waitList_.Clear(); }
  bool ExistsInQueue(const std::string& contentType) const;
  bool IsBlacklisted(const std::shared_ptr<PopupParams>& params) const;
  bool IsBlacklisted(const PopupParams* params) const;
  // Whether the front entry may open now; with `registerForPanelOpening` a held-back list waits
  // for the next panel opening (the drain stops).
  bool ShouldOpen(bool registerForPanelOpening = false);

  // Builds a new drain and starts it in place of a running one.
  void RestartDrain(bool skipAnimations = false);

 private:
  friend struct PopupDrain;
  void RegistrationStep();
  void CloseIfActive(const std::string& contentType, bool now);
  void CloseActive(bool now);
  void OpenRestored(const ViewInfo& entry);
  ViewInfo CreateRestoreInfo(const std::string& contentType, std::any args) const;

  StackQueue<ViewInfo> waitList_;
  int32_t parentOrder_ = 0;
  std::string drainKey_;
  std::vector<platform::EventToken> panelOpeningTokens_;
  platform::EventToken animationsToken_;
  platform::Ref<platform::Component> animationsPanel_;
  ZorbitLog::ZorLog PopupLog{"PopupManager", ZorbitLog::DebugLevels::Info};
};

}  // namespace ZorbitNavigation
