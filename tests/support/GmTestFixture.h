#pragma once
// A scene test with the GM client wired to the local GM server: the host settings point at the
// server (or at nothing, for offline runs), requests go through a TestHttpTransport (time-outs
// capped, answers awaited between frames), the preferences store is fresh, the debug switch of
// ZorLog is on, the network reads as reachable (a fake the test may switch) and every log line
// is captured.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/log/ZorLog.h"
#include "gm/client/ZorGmControllerBase.h"
#include "platform/core/Log.h"
#include "platform/net/HostSettings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GmTestServer.h"
#include "support/SceneFixture.h"
#include "support/TestHttpTransport.h"

namespace testsupport {

class GmTest : public testing_support::SceneTest {
 protected:
  // Characters that change under form encoding, so a leak of either form would show.
  static constexpr const char* kSecret = "s3cr3t/Key+=&9";
  static constexpr int32_t kGameId = 12;

  void SetUp() override {
    Restart();
    reachability = std::make_shared<platform::FakeReachability>(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    platform::Reachability::Install(reachability);
    transport = std::make_shared<TestHttpTransport>(0.3);
    platform::Http::SetTransport(transport);
    UseServer(true);
  }

  void TearDown() override {
    SceneTest::TearDown();
    transport->WaitIdle();
    platform::Http::SetTransport(nullptr);
    platform::Reachability::Install(nullptr);
    platform::HostSettings::Reset();
    ZorbitLog::ZorLog::IsDebugModeOn = false;
    platform::Prefs::Reset();
  }

  // A fresh world and preferences store within a test (the server and the transport stay).
  void Restart() {
    ResetWorld();
    platform::Prefs::Reset();
    ZorbitLog::ZorLog::IsDebugModeOn = true;  // the world's reset turns it off
  }

  void UseServer(bool online, int32_t gameId = kGameId) {
    platform::HostSettings s;
    if (online) s.gmBaseUrl = server.BaseUrl();
    s.gmGameId = gameId;
    s.gmSecretKey = kSecret;
    platform::HostSettings::Install(s);
  }

  // The GM host, created as the first scene creates it; it starts in the next frame.
  ZorbitGM::ZorGmControllerBase* CreateHost() {
    platform::GameObject& object = platform::Scene::CreateObject("ZorGmController");
    return object.AddComponent<ZorbitGames::ZorGmController>();
  }

  // Runs frames of 20 ms; every request sent in a frame has its answer queued before the next.
  void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      RunFrames(1);
      transport->WaitIdle();
    }
  }
  void Seconds(double s) { Frames(static_cast<int64_t>(std::llround(s / 0.02))); }
  // Frames until `done` holds (at most `maxFrames`); the number of frames run, or -1.
  int64_t FramesUntil(const std::function<bool()>& done, int64_t maxFrames = 2000) {
    for (int64_t i = 1; i <= maxFrames; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }

  // How many captured log lines contain `fragment`.
  size_t LogCount(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : log.Lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  platform::LogCapture log;
  GmTestServer server;
  std::shared_ptr<TestHttpTransport> transport;
  std::shared_ptr<platform::FakeReachability> reachability;
};

}  // namespace testsupport
