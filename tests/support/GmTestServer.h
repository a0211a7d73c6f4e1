#pragma once
// A local GM server for tests: a real HTTP server on 127.0.0.1 (a free port) that speaks the GM
// endpoints ("/tracker" + "/initialize", "/updateSessionData", ... and GET "/getServerTime").
// Each answer can be scripted: status, body (valid, a non-zero or textual "ServerReturnCode",
// missing fields, no JSON at all), a delay past the client's time-out, or a connection closed
// before the body. Every request is recorded with its form fields decoded in order.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/FormData.h"

namespace httplib {
class Server;
}

namespace testsupport {

struct ScriptedAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // Real seconds to wait before answering (cut short when the server stops).
  double delaySeconds = 0;
  // Send the status line and headers (announcing a body), then close the connection.
  bool closeConnection = false;

  static ScriptedAnswer Json(const nlohmann::json& body, int status = 200);
  static ScriptedAnswer Text(std::string body, int status = 200);
  static ScriptedAnswer Delayed(double seconds, ScriptedAnswer then = Json({{"ServerReturnCode", 0}}));
  static ScriptedAnswer Closed();
  // {"ServerReturnCode": code}
  static ScriptedAnswer Code(int serverReturnCode);
};

// A valid "/initialize" answer: "ServerReturnCode" 0, "playerId", "gameSettings" (a JSON string
// holding the object) and, when given, "settings" (a JSON string holding `settings`). Tests edit
// the returned object to break it.
nlohmann::json InitializeAnswer(int64_t playerId, const nlohmann::json& gameSettings = nlohmann::json::object(),
                                const std::optional<nlohmann::json>& settings = std::nullopt);

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string body;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::optional<platform::FormFields> fields;       // the body decoded as a form, in order
  std::chrono::steady_clock::time_point at;

  std::optional<std::string> Header(const std::string& lowerCaseName) const;
  // The value of a form field ("" when absent).
  std::string Field(const std::string& name) const;
};

class GmTestServer {
 public:
  // Binds 127.0.0.1 on a free port and serves until destroyed.
  GmTestServer();
  ~GmTestServer();
  GmTestServer(const GmTestServer&) = delete;
  GmTestServer& operator=(const GmTestServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT": the GM base URL to configure.
  std::string BaseUrl() const;

  // Queues an answer for `path` (e.g. "/tracker/initialize"); queued answers are used once each,
  // in order; then the path's default answer.
  void Script(const std::string& path, ScriptedAnswer answer);
  // Replaces the answer given when nothing is queued for `path`.
  void SetDefault(const std::string& path, ScriptedAnswer answer);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> Requests(const std::string& path) const;
  size_t Count(const std::string& path) const;
  // Blocks (real time) until `path` has been asked at least `count` times.
  bool WaitForCount(const std::string& path, size_t count, std::chrono::milliseconds timeout) const;
  void ClearRequests();

  // The GM endpoints the server knows.
  static const std::vector<std::string>& Endpoints();

 private:
  ScriptedAnswer NextAnswer(const std::string& path);
  void Record(RecordedRequest request);
  // Waits `seconds`; false when the server is stopping.
  bool Sleep(double seconds);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::map<std::string, std::deque<ScriptedAnswer>> scripted_;
  std::map<std::string, ScriptedAnswer> defaults_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace testsupport
