/*
 * Runs an HTTP server on its own thread and answers each request from a script that the test
 * thread fills. A request takes the oldest queued answer for its path, or the path's default, is
 * recorded, and only then waits out any delay. Scripts, defaults, records and the stop flag are
 * shared between the test thread and the handler threads under one mutex. One condition variable
 * wakes both the tests waiting for requests and the handlers sitting out a delay.
 */
#include "support/GmTestServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testsupport {

ScriptedAnswer ScriptedAnswer::Json(const nlohmann::json& body, int status) {
  ScriptedAnswer a;
  a.status = status;
  a.body = body.dump();
  return a;
}

ScriptedAnswer ScriptedAnswer::Text(std::string body, int status) {
  ScriptedAnswer a;
  a.status = status;
  a.body = std::move(body);
  a.contentType = "text/plain";
  return a;
}

// Takes the wrapped answer by value and changes only its delay, so status, body and close flag
// carry over.
ScriptedAnswer ScriptedAnswer::Delayed(double seconds, ScriptedAnswer then) {
  then.delaySeconds = seconds;
  return then;
}

// The body kept from Code(0), {"ServerReturnCode":0}, is never sent; its 22 characters only set
// the length that the handler announces.
ScriptedAnswer ScriptedAnswer::Closed() {
  ScriptedAnswer a = Code(0);
  a.closeConnection = true;
  return a;
}

ScriptedAnswer ScriptedAnswer::Code(int serverReturnCode) { return Json({{"ServerReturnCode", serverReturnCode}}); }

nlohmann::json InitializeAnswer(int64_t playerId, const nlohmann::json& gameSettings,
                                const std::optional<nlohmann::json>& settings) {
  // The settings go in as dumped text, so an empty object arrives as the string "{}" and the
  // client has to parse it a second time.
  nlohmann::json answer = {{"ServerReturnCode", 0}, {"playerId", playerId}, {"gameSettings", gameSettings.dump()}};
  if (settings) answer["settings"] = settings->dump();
  return answer;
}

// Matches exactly against names lowered when the request was recorded, so a name passed with
// capitals finds nothing.
std::optional<std::string> RecordedRequest::Header(const std::string& lowerCaseName) const {
  auto it = headers.find(lowerCaseName);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

// An absent field, an empty one and a body that did not decode as a form all give "".
std::string RecordedRequest::Field(const std::string& name) const {
  if (!fields) return {};
  return fields->Find(name).value_or(std::string());
}

const std::vector<std::string>& GmTestServer::Endpoints() {
  static const std::vector<std::string> endpoints = {
      "/tracker/initialize",
      "/tracker/updateSessionData",
      "/tracker/updateSessionDataSuccess",
      "/tracker/updateSession",
      "/tracker/updatePlayerAppsFlyerAttributes",
      "/tracker/updatePlayerAdvertiserId",
      "/tracker/updatePlayerPushAttributes",
      "/tracker/updatePlayerAbTestAttributes",
      "/tracker/updatePlayerProgress",
      "/tracker/performance",
      "/getServerTime",
  };
  return endpoints;
}

GmTestServer::GmTestServer() : server_(std::make_unique<httplib::Server>()) {
  // Every known endpoint gets a default here, which NextAnswer relies on when a path's queue is
  // empty.
  for (const auto& path : Endpoints()) defaults_[path] = ScriptedAnswer::Code(0);
  defaults_["/tracker/initialize"] = ScriptedAnswer::Json(InitializeAnswer(1001));
  defaults_["/getServerTime"] = ScriptedAnswer::Json({{"timestamp", "1767225600000"}});

  // One request per connection: an idle kept-alive connection would hold the server's shutdown.
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record;
    record.method = req.method;
    record.path = req.path;
    record.body = req.body;
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      // A multimap keeps repeated headers as separate entries.
      record.headers.emplace(std::move(lower), value);
    }
    record.fields = platform::FormFields::Decode(req.body);
    record.at = std::chrono::steady_clock::now();
    const bool known = std::find(Endpoints().begin(), Endpoints().end(), req.path) != Endpoints().end();
    // An unknown path gets a 404 without touching the scripts, but it is still recorded below.
    ScriptedAnswer answer = known ? NextAnswer(req.path) : ScriptedAnswer::Text("no such endpoint", 404);
    // Recorded after its answer was taken and before the delay: a test that sees the request knows
    // its script entry is used up, and can see it while the client is still waiting.
    Record(std::move(record));
    // Sleep gives false only when the server is stopping; the handler then returns at once so that
    // shutdown need not wait out the delay.
    if (answer.delaySeconds > 0 && !Sleep(answer.delaySeconds)) {
      res.status = 503;
      return;
    }
    res.status = answer.status;
    if (answer.closeConnection) {
      // Announce a body, then fail to provide it: the server closes the connection.
      res.set_content_provider(std::max<size_t>(answer.body.size(), 16), answer.contentType,
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.set_content(answer.body, answer.contentType);
  };
  server_->Post(".*", handler);
  server_->Get(".*", handler);

  // Binding happens before the thread starts, so the port is known by the time the constructor
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("GmTestServer: could not bind 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GmTestServer::~GmTestServer() {
  {
    // The flag is set under the mutex; otherwise a handler could test it, miss the notification
    // and sleep its full delay.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Delayed handlers are woken first, then the listener is stopped, and the join keeps the members
  // alive until the thread has left them.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string GmTestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void GmTestServer::Script(const std::string& path, ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  scripted_[path].push_back(std::move(answer));
}

void GmTestServer::SetDefault(const std::string& path, ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  defaults_[path] = std::move(answer);
}

ScriptedAnswer GmTestServer::NextAnswer(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Indexing creates an empty queue for a path that was never scripted, which then falls through
  // to the default.
  auto& queue = scripted_[path];
  if (!queue.empty()) {
    ScriptedAnswer a = std::move(queue.front());
    queue.pop_front();
    return a;
  }
  // Returns a copy, so the default can serve any number of requests.
  return defaults_[path];
}

void GmTestServer::Record(RecordedRequest request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  // Notified after the lock is released, so a woken waiter can take the mutex straight away.
  changed_.notify_all();
}

bool GmTestServer::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  auto until = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  // The wait releases the mutex, so other requests are served during a delay. The predicate
  // ignores wake-ups caused by newly recorded requests.
  changed_.wait_until(lock, until, [this] { return stopping_; });
  return !stopping_;
}

std::vector<RecordedRequest> GmTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  // Copied under the lock, so the caller can read the list while handlers keep appending.
  return requests_;
}

std::vector<RecordedRequest> GmTestServer::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> out;
  for (const auto& r : requests_)
    if (r.path == path) out.push_back(r);
  return out;
}

size_t GmTestServer::Count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(requests_.begin(), requests_.end(), [&](const RecordedRequest& r) { return r.path == path; }));
}

bool GmTestServer::WaitForCount(const std::string& path, size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate recounts from the stored requests, so those that arrived before the call count
  // too, while ClearRequests starts the count again from zero.
  return changed_.wait_for(lock, timeout, [&] {
    size_t n = 0;
    for (const auto& r : requests_)
      if (r.path == path) ++n;
    return n >= count;
  });
}

void GmTestServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace testsupport
