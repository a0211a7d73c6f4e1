/*
 * Runs HTTP requests on a background thread and hands their results to the main thread. The static
 * front end checks the URL, wraps the caller's completion so that it is posted to the main-thread
 * queue, and passes the request to the installed transport or to a curl one made on demand. The
 * curl transport queues the request under a mutex and wakes its worker, which alone drives the
 * transfers and reports each outcome. The URL rule is applied again when a transfer is set up, so
 * it also holds for requests given straight to the curl transport.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "platform/tasks/MainThread.h"

namespace platform {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// The text is allocated by curl and must go back through curl_free. A part the URL does not have
// reads as empty.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

// Parses the URL with curl's own parser, so the host judged here is the host curl connects to.
UrlHandle ParseAllowedUrl(std::string_view url, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return UrlHandle();
  };
  UrlHandle handle(curl_url());
  if (!handle) return fail("out of memory");
  const std::string text(url);
  // Flags of 0 make curl guess nothing, so text without a scheme is refused here.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return fail("not a valid http(s) URL");
  const std::string scheme = UrlPart(handle.get(), CURLUPART_SCHEME);
  const std::string host = UrlPart(handle.get(), CURLUPART_HOST);
  if (scheme == "https") return handle;
  if (scheme == "http") {
    if (IsLoopbackHost(host)) return handle;
    return fail("refused plain http to " + host + ": only https is allowed, except to a loopback host");
  }
  return fail("unsupported URL scheme \"" + scheme + "\"");
}

// Zero means no limit to curl, so a small positive time must not round down to it: 0.0004 s
// becomes 1 ms and 1.5 s becomes 1500. Zero, negative and NaN times mean no limit.
long TimeoutMilliseconds(std::optional<double> seconds) {
  if (!seconds || !(*seconds > 0)) return 0;  // no time-out
  const double ms = std::ceil(*seconds * 1000.0);
  if (!(ms < static_cast<double>(LONG_MAX))) return LONG_MAX;
  return std::max(1L, static_cast<long>(ms));
}

// The lambda takes unsigned char because tolower is undefined for negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Transports may be created on different threads, and curl's global set-up should run once, before
// their handles are made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
  std::string h(host);
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (h == "localhost") return true;
  // A URL writes an IPv6 host in brackets, which inet_pton does not accept.
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  in_addr v4{};
  // In host byte order the top byte is the first number of the address, so the whole 127 block
  // counts, not just 127.0.0.1. Names other than localhost are not resolved and count as remote.
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool IsAllowedUrl(std::string_view url, std::string* why) { return ParseAllowedUrl(url, why) != nullptr; }

// ---- CurlTransport ---------------------------------------------------------------------------

struct CurlTransport::Transfer {
  // curl keeps a pointer to the request body and does not copy it, so the request has to stay here
  // unchanged until the transfer ends.
  HttpRequest request;
  std::function<void(HttpResult)> done;
  UrlHandle url;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list and, through the options
  // set in Prepare, to the URL, which is released after this body has run. A handle still in the
  // multi handle must be removed from it before this.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit. The flag lets Finish name
    // the cause, which curl would report only as a write error.
    if (t->body.size() + bytes > kMaxBodyBytes) {
      t->tooLarge = true;
      return 0;  // makes curl abort the transfer
    }
    t->body.append(data, bytes);
    return bytes;
  }

  // Sets the handle up; on failure returns why.
  std::string Prepare(const std::string& caFile) {
    std::string why;
    // An early return needs no clean-up of its own: the destructor frees whatever was created.
    url = ParseAllowedUrl(request.url, &why);
    if (!url) return why;
    easy = curl_easy_init();
    if (!easy) return "could not create a request";
    // Passes the handle that was just checked, not the text, so the URL is not parsed a second
    // time with another outcome.
    curl_easy_setopt(easy, CURLOPT_CURLU, url.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for time-outs, which do not mix with a threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to a host the URL check has not seen. A 3xx answer therefore comes
    // back to the caller as it is.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names the host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty path leaves curl's own choice of certificates.
    if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "colony/" COLONY_APP_VERSION);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(request.timeoutSeconds));
    // A proxy never stands between the game and a loopback server.
    if (IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST))) curl_easy_setopt(easy, CURLOPT_PROXY, "");

    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
      std::string line = name + ": " + value;
      headers = curl_slist_append(headers, line.c_str());
      if (EqualsIgnoringCase(name, "Content-Type")) hasContentType = true;
    }
    if (request.method == HttpRequest::Method::Post) {
      if (!hasContentType)
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
      headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets a body contain zero bytes, where curl would otherwise stop at the
      // first one.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return {};
  }

  // Status stays 0 when no answer arrived. The body is handed over even with an error and may then
  // be partial, so a reader has to look at the error first.
  HttpResult Finish(CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int32_t>(std::clamp(status, 0L, 999L));
    if (tooLarge) {
      result.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      // The buffer holds the detailed message, but curl may leave it empty; the general text for
      // the code then stands in.
      result.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    }
    result.body = std::move(body);
    return result;
  }
};

// The mutex guards the queue and the stop flag. The multi handle is set before the worker starts
// and is used from other threads only for the wake-up call, which curl allows.
struct CurlTransport::Shared {
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;
  bool stop = false;
  CURLM* multi = nullptr;
};

CurlTransport::CurlTransport(std::string caFile) : shared_(std::make_shared<Shared>()), caFile_(std::move(caFile)) {
  InitCurlOnce();
  // Completions go through the main-thread queue; make sure it outlives this transport.
  MainThread::Pending();
  // Has to come before the thread starts, because the worker reads the handle once at its
  // beginning.
  shared_->multi = curl_multi_init();
  thread_ = std::thread([this] { Worker(); });
}

CurlTransport::~CurlTransport() {
  {
    // Requests still queued are dropped without calling their completion. The wake-up cuts the
    // worker's wait short, and the join comes before the clean-up because the worker uses the
    // handle until it ends.
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->incoming.clear();
  }
  if (shared_->multi) curl_multi_wakeup(shared_->multi);
  if (thread_.joinable()) thread_.join();
  if (shared_->multi) curl_multi_cleanup(shared_->multi);
}

void CurlTransport::Send(HttpRequest request, std::function<void(HttpResult)> done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stop) return;
    shared_->incoming.push_back(std::move(transfer));
  }
  // A wake-up that arrives before the worker starts waiting still ends its next wait, so a new
  // request is not held up for the full poll time.
  if (shared_->multi) curl_multi_wakeup(shared_->multi);
}

void CurlTransport::Worker() {
  CURLM* multi = shared_->multi;
  // Owns the running transfers, keyed by their curl handle. Only this thread touches it, so it
  // needs no lock.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
  auto complete = [](Transfer& t, HttpResult result) {
    if (t.done) t.done(std::move(result));
  };
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> incoming;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->stop) break;
      // Taking the whole queue at once keeps the lock short; senders do not wait while requests
      // are set up.
      incoming.swap(shared_->incoming);
    }
    for (auto& t : incoming) {
      std::string why = multi ? t->Prepare(caFile_) : std::string("the HTTP client could not start");
      if (why.empty() && curl_multi_add_handle(multi, t->easy) != CURLM_OK) why = "could not start the request";
      if (!why.empty()) {
        HttpResult failed;
        failed.error = std::move(why);
        // A request that cannot start still gets its completion, called on this thread.
        complete(*t, std::move(failed));
        continue;
      }
      // Read before the move, as the pointer is empty afterwards and the order in which arguments
      // are evaluated is not fixed.
      CURL* easy = t->easy;
      active.emplace(easy, std::move(t));
    }
    // Without a multi handle there is nothing to poll, so the loop sleeps, fails each new request
    // with an error and still notices the stop flag.
    if (!multi) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      active.erase(it);
      curl_multi_remove_handle(multi, t->easy);
      HttpResult result = t->Finish(msg->data.result);
      complete(*t, std::move(result));
    }
    // Returns on socket activity, on a wake-up, when a curl timer is due or after one second at
    // the latest.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Stopping abandons running transfers without calling their completions. They leave the multi
  // handle first, since clearing the map destroys their easy handles.
  for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
  active.clear();
}

// ---- Http ------------------------------------------------------------------------------------

namespace {

struct TransportSlot {
  std::mutex mutex;
  std::shared_ptr<HttpTransport> installed;
};

TransportSlot& Slot() {
  static TransportSlot slot;
  return slot;
}

// Built on first use, so a program that installs its own transport before the first request never
// starts the curl thread.
std::shared_ptr<HttpTransport> DefaultTransport() {
  static std::shared_ptr<HttpTransport> transport = std::make_shared<CurlTransport>();
  return transport;
}

}  // namespace

// Returns shared ownership, so a transport replaced during a call lives until that call is over.
std::shared_ptr<HttpTransport> Http::CurrentTransport() {
  {
    std::lock_guard lock(Slot().mutex);
    if (Slot().installed) return Slot().installed;
  }
  return DefaultTransport();
}

// The reference owns nothing: it is good only while the transport stays installed or is held
// elsewhere.
HttpTransport& Http::Transport() { return *CurrentTransport(); }

// A null pointer brings back the default transport.
void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
  std::lock_guard lock(Slot().mutex);
  Slot().installed = std::move(transport);
}

std::shared_ptr<const HttpOperation> Http::Send(HttpRequest request, HttpCompletion onDone) {
  auto operation = std::make_shared<HttpOperation>();
  // The closure shares ownership of the operation, so a caller may drop its pointer and still get
  // onDone. The result is stored before done is set, and both are written in the posted task, not
  // on the worker.
  std::function<void(HttpResult)> deliver = [operation, onDone = std::move(onDone)](HttpResult result) {
    MainThread::Post([operation, onDone, result = std::move(result)]() mutable {
      operation->result_ = std::move(result);
      operation->done = true;
      if (onDone) onDone(operation->result_);
    });
  };
  std::string why;
  // A refusal takes the same posted route as any result, so callers handle one path only. Checking
  // here covers installed transports that have no check of their own.
  if (!IsAllowedUrl(request.url, &why)) {
    HttpResult refused;
    refused.error = std::move(why);
    deliver(std::move(refused));
    return operation;
  }
  CurrentTransport()->Send(std::move(request), std::move(deliver));
  return operation;
}

std::shared_ptr<const HttpOperation> Http::PostForm(const std::string& url, const FormFields& fields,
                                                    std::optional<double> timeoutSeconds, HttpCompletion onDone) {
  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.url = url;
  // No Content-Type is set here; the curl transport adds the form type to a POST that has none.
  request.body = fields.Encode();
  request.timeoutSeconds = timeoutSeconds;
  return Send(std::move(request), std::move(onDone));
}

std::shared_ptr<const HttpOperation> Http::Get(const std::string& url, HttpHeaders headers,
                                               std::optional<double> timeoutSeconds, HttpCompletion onDone) {
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  request.headers = std::move(headers);
  request.timeoutSeconds = timeoutSeconds;
  return Send(std::move(request), std::move(onDone));
}

}  // namespace platform
