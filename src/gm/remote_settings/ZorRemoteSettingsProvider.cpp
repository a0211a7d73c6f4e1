/*
 * Settings arrive in two stages: RemoteSettingsReceived is raised at once, while IsInitialized and
 * Initialized follow from a delayed step, which also runs the actions queued by
 * DoAfterInitialized.
 */
#include "gm/remote_settings/ZorRemoteSettingsProvider.h"

#include "framework/timers/CoroutineController.h"

namespace ZorbitGM::RemoteSettings {

void ZorRemoteSettingsProvider::DoAfterInitialized(std::function<void()> action) {
  if (IsInitialized) {
    if (action) action();
    return;
  }
  // Shared, because the handler needs the token to unsubscribe, yet Subscribe returns it only
  // after the handler is built.
  auto token = std::make_shared<platform::EventToken>();
  std::weak_ptr<ZorRemoteSettingsProvider> self = weak_from_this();
  *token = Initialized.Subscribe([self, token, action = std::move(action)](bool) {
    if (auto provider = self.lock()) provider->Initialized.Unsubscribe(*token);
    if (action) action();
  });
}

void ZorRemoteSettingsProvider::SetRemoteSettingsReceived(bool isSuccess) {
  IsRemoteSettingsReceived = isSuccess;
  RemoteSettingsReceived.Raise(isSuccess);
  // The weak pointer lets the provider be destroyed before the delayed step, which then does
  // nothing.
  std::weak_ptr<ZorRemoteSettingsProvider> self = weak_from_this();
  ZorbitCoroutine::CoroutineController::DoAfterFixedUpdate(
      [self, isSuccess] {
        auto provider = self.lock();
        if (!provider) return;
        provider->IsInitialized = true;
        provider->Initialized.Raise(isSuccess);
      },
      std::string(kInitializationKey), /*ignoreTimeScale=*/false);
}

}  // namespace ZorbitGM::RemoteSettings
