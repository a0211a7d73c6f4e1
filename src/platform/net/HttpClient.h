#pragma once
// The HTTPS client. Requests run off the main thread (libcurl on a worker thread) and every answer
// is delivered on the main thread through MainThread's queue, never inside the call that sent it.
//
// Safety rules that hold for every request:
// - Server certificates are always checked; there is no switch to turn that off.
// - Plain http:// is accepted only for loopback hosts (127.0.0.0/8, ::1, localhost), so tests can
//   talk to a local server; any other http:// URL is refused before anything is sent.
// - Request bodies and headers never reach a log line or an error text: form bodies carry the
//   game's secret key.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/FormData.h"
#include "platform/routines/Routine.h"

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Post;
  std::string url;
  HttpHeaders headers;
  std::string body;  // POST only; sent in one piece with its Content-Length
  // The whole exchange must finish within this many seconds; none waits as long as it takes.
  std::optional<double> timeoutSeconds;
};

struct HttpResult {
  // The answer's HTTP status; 0 when no status line arrived.
  int32_t status = 0;
  // Why the exchange did not complete (refused URL, no connection, time-out, connection closed
  // early); empty when it completed, whatever the status.
  std::string error;
  std::string body;

  bool Completed() const { return error.empty(); }
};

// An answer on its way. Done and result are set on the main thread, just before the completion
// callback runs, so a routine can wait for it: co_yield platform::WaitFor(operation).
class HttpOperation : public AsyncOperation {
 public:
  bool IsDone() const { return done; }
  const HttpResult& Result() const { return result_; }

 private:
  friend class Http;
  HttpResult result_;
};

using HttpCompletion = std::function<void(const HttpResult&)>;

// Where requests go. The real one is CurlTransport; tests may put a decorator or a fake in front.
// `done` may be called on any thread, once.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Send(HttpRequest request, std::function<void(HttpResult)> done) = 0;
};

// libcurl's multi interface on one worker thread; any number of requests in flight at once, each
// completing on its own.
class CurlTransport final : public HttpTransport {
 public:
  // `caFile`: a PEM bundle to trust instead of the system's certificate authorities (tests with a
  // local TLS server); certificates are checked either way.
  explicit CurlTransport(std::string caFile = {});
  // Abandons the requests still in flight (their completions never run) and joins the worker.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Send(HttpRequest request, std::function<void(HttpResult)> done) override;

  // Answers larger than this are cut off with an error.
  static constexpr size_t kMaxBodyBytes = 16u << 20;

 private:
  struct Transfer;
  struct Shared;
  void Worker();

  std::shared_ptr<Shared> shared_;
  std::string caFile_;
  std::thread thread_;
};

// The process-wide entry point of the game's requests.
class Http {
 public:
  // POSTs `fields` URL-encoded, in their order, as one piece with a Content-Length and without
  // "Expect: 100-continue". `onDone` (optional) runs on the main thread.
  static std::shared_ptr<const HttpOperation> PostForm(const std::string& url, const FormFields& fields,
                                                       std::optional<double> timeoutSeconds,
                                                       HttpCompletion onDone = {});
  static std::shared_ptr<const HttpOperation> Get(const std::string& url, HttpHeaders headers,
                                                  std::optional<double> timeoutSeconds,
                                                  HttpCompletion onDone = {});
  static std::shared_ptr<const HttpOperation> Send(HttpRequest request, HttpCompletion onDone = {});

  // The transport in use: a shared CurlTransport unless one was installed.
  static HttpTransport& Transport();
  // Installs a transport (tests); nullptr restores the shared CurlTransport.
  static void SetTransport(std::shared_ptr<HttpTransport> transport);

 private:
  static std::shared_ptr<HttpTransport> CurrentTransport();
};

// Whether a URL may be requested: https:// to any host, http:// only to a loopback host. On refusal
// `why` tells the reason (it names the scheme and host, nothing else of the URL).
bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);
// Whether a host name from a URL is loopback: 127.0.0.0/8 in dotted form, ::1 (bracketed or not),
// or "localhost".
bool IsLoopbackHost(std::string_view host);

}  // namespace platform
