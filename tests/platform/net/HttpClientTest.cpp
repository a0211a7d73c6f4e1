/*
 * Checks the HTTP client against real servers on the loopback address: form encoding, the rule on
 * which URLs may be used, posting and getting, failures, parallel requests and certificates. A
 * request runs in the background, and its result waits in the main thread's queue until that queue
 * is drained; only then is the operation done and its callback called. The tests therefore pump
 * the queue while they wait. The queue and the installed transport are shared by the process, so
 * the fixture resets them around its tests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/tasks/MainThread.h"
#include "support/GmTestServer.h"
#include "support/MainThreadPump.h"
#include "support/TlsTestServer.h"

namespace {

using namespace std::chrono_literals;
using platform::FormFields;
using platform::Http;
using platform::HttpResult;
using testsupport::GmTestServer;
using testsupport::PumpMainThreadUntil;
using testsupport::ScriptedAnswer;

// A value that occurs nowhere else, so that finding it in an error or a log line proves that the
// body leaked there.
const char* kSecret = "s3cr3t-Key-9f2b";

// Waits for the operation's answer on the main thread.
HttpResult Await(const std::shared_ptr<const platform::HttpOperation>& op,
                        std::chrono::milliseconds timeout = 5000ms) {
  // The wait has to pump the queue: a plain sleep on this thread would hold back the very delivery
  // it is waiting for.
  EXPECT_TRUE(PumpMainThreadUntil([&] { return op->IsDone(); }, timeout)) << "no answer in time";
  return op->Result();
}

// A loopback port on which nothing listens.
int ClosedPort() {
  // Binding with port 0 lets the system choose a free port, and getsockname tells which one. After
  // the close nothing listens there, so a connection is refused at once instead of timing out.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Drops deliveries left by an earlier test, whose callbacks may refer to variables that no
  // longer exist.
  void SetUp() override { platform::MainThread::Clear(); }
  void TearDown() override {
    // Keeps a transport installed by one test, such as the one that trusts a test certificate,
    // from serving the next.
    Http::SetTransport(nullptr);
    platform::MainThread::Clear();
  }
  GmTestServer server;
};

TEST(FormFieldsTest, EncodesInOrderAndDecodesBack) {
  // The repeated gameId must survive in its place, so the fields are an ordered list and not a
  // map. A space becomes %20, and letters outside ASCII are encoded byte by byte from UTF-8, as ü
  // gives %C3%BC.
  FormFields form{{"clientApiVersion", "1.2"}, {"secretKey", "a b&c=d+e%f"}, {"gameId", "7"},
                  {"lang", "Türkçe ~._-"}, {"empty", ""}, {"gameId", "dup"}};
  const std::string body = form.Encode();
  EXPECT_EQ(body,
            "clientApiVersion=1.2&secretKey=a%20b%26c%3Dd%2Be%25f&gameId=7&lang=T%C3%BCrk%C3%A7e%20~._-&empty=&gameId=dup");
  auto back = FormFields::Decode(body);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, form);
  // Decoding accepts more than encoding writes: a plus sign reads as a space, and a name without
  // an equals sign has an empty value.
  EXPECT_EQ(FormFields::Decode("a=1+2&b")->Find("a"), "1 2");
  EXPECT_EQ(FormFields::Decode("a=1+2&b")->Find("b"), "");
  // A percent sign needs two hex digits after it; anything else fails the whole body instead of
  // being passed through.
  for (const char* bad : {"a=%", "a=%4", "a=%zz", "%g1=2"}) EXPECT_FALSE(FormFields::Decode(bad)) << bad;
}

TEST(UrlPolicyTest, HttpsAnywhereHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://gm.example.com/tracker/initialize", true},
      {"https://10.1.2.3:8443/x", true},
      {"http://127.0.0.1:8080/tracker", true},
      {"http://127.200.3.4/", true},
      {"http://localhost:1234/", true},
      {"http://LOCALHOST/", true},
      {"http://[::1]:99/", true},
      {"http://gm.example.com/tracker", false},
      {"http://10.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://[::2]/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://127.0.0.1@example.com/", false},
      {"http://localhost.example.com/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1/tracker", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(platform::IsAllowedUrl(c.url, &why), c.allowed) << c.url;
    if (!c.allowed) {
      // A refusal has to come with a reason, as callers have nothing else to report.
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

TEST_F(HttpClientTest, PostsFieldsInOrderInOnePieceAndAnswersOnTheMainThreadAtDrain) {
  server.Script("/tracker/initialize", ScriptedAnswer::Json({{"ServerReturnCode", 0}, {"playerId", 42}}));
  FormFields form{{"clientApiVersion", "1.2"}, {"secretKey", kSecret}, {"gameId", "12"}, {"deviceModel", "Desk Top & Co"}};
  int calls = 0;
  std::thread::id answeredOn;
  auto op = Http::PostForm(server.BaseUrl() + "/tracker/initialize", form, 5.0, [&](const HttpResult&) {
    ++calls;
    answeredOn = std::this_thread::get_id();
  });

  // The server has answered, but nothing is delivered until the main thread drains its queue.
  ASSERT_TRUE(server.WaitForCount("/tracker/initialize", 1, 5000ms));
  // Waits up to a second (200 times 5 ms) for the result to reach the queue. Without this the
  // checks below could pass merely because the answer was still on its way.
  for (int i = 0; i < 200 && platform::MainThread::Pending() == 0; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(calls, 0);

  const HttpResult result = Await(op);
  EXPECT_EQ(calls, 1);
  // The callback runs on the thread that drains the queue, so it may touch main thread state
  // without a lock.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(result.Completed());
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(nlohmann::json::parse(result.body)["playerId"], 42);

  auto requests = server.Requests("/tracker/initialize");
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  ASSERT_TRUE(r.fields);
  EXPECT_EQ(*r.fields, form);
  // The length is announced up front and matches the encoded form, which together with the two
  // absent headers below means the body goes out whole, neither in chunks nor after a pause for
  // permission.
  EXPECT_EQ(r.Header("content-length"), std::to_string(form.Encode().size()));
  EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(r.Header("expect"));
  EXPECT_FALSE(r.Header("transfer-encoding"));
}

TEST_F(HttpClientTest, GetSendsItsHeaders) {
  auto op = Http::Get(server.BaseUrl() + "/getServerTime", {{"Content-Type", "application/json"}}, 5.0);
  const HttpResult result = Await(op);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(nlohmann::json::parse(result.body)["timestamp"], "1767225600000");
  auto requests = server.Requests("/getServerTime");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].Header("content-type"), "application/json");
}

// Every way an exchange can go wrong gives an error text, and none of them lets the body (which
// carries the secret key) into the error or the log.
TEST_F(HttpClientTest, FailuresReportAnErrorAndNeverTheBody) {
  struct Case {
    const char* name;
    std::string url;
    // Empty for the cases that never reach the scripted server.
    std::optional<ScriptedAnswer> answer;
    bool completed;  // the exchange finished (a status arrived), only the status says no
    int32_t status;
  };
  const std::string initialize = server.BaseUrl() + "/tracker/initialize";
  // The status alone does not tell success: when the connection closes before the body, a 200 has
  // already arrived, yet the exchange is not complete. A 503 is the reverse, a complete exchange
  // with a refusing status.
  const Case cases[] = {
      {"server error status", initialize, ScriptedAnswer::Text("busy", 503), true, 503},
      {"time-out", initialize, ScriptedAnswer::Delayed(5.0), false, 0},
      {"connection closed before the body", initialize, ScriptedAnswer::Closed(), false, 200},
      {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/tracker/initialize", std::nullopt,
       false, 0},
      {"plain http to another host", "http://gm.example.com/tracker/initialize", std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answer) server.Script("/tracker/initialize", *c.answer);
    // A new capture for each case, so a leaked secret is reported under the case that caused it.
    platform::LogCapture log;
    // The limit of 0.3 seconds is far below the scripted delay of 5, so the request's own time-out
    // ends that case, well within the 3 seconds that Await allows.
    auto op = Http::PostForm(c.url, FormFields{{"secretKey", kSecret}, {"gameId", "1"}}, 0.3);
    const HttpResult result = Await(op, 3000ms);
    EXPECT_EQ(result.Completed(), c.completed) << result.error;
    EXPECT_EQ(result.status, c.status);
    if (!c.completed) {
      EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(result.error.find(kSecret), std::string::npos) << result.error;
    EXPECT_FALSE(log.Contains(kSecret));
  }
}

TEST_F(HttpClientTest, RefusedUrlIsNeverSentAndStillAnswersThroughTheQueue) {
  int calls = 0;
  // A refused URL is answered by the same route as a sent one, so callers can rely on the callback
  // coming later, after the call has returned and the operation is in their hands.
  auto op = Http::PostForm("http://gm.example.com/tracker/initialize", FormFields{{"a", "1"}}, 1.0,
                           [&](const HttpResult&) { ++calls; });
  EXPECT_EQ(calls, 0);  // never inside the call
  const HttpResult result = Await(op);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(result.error.find("gm.example.com"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("http"), std::string::npos);
}

TEST_F(HttpClientTest, RequestsInFlightCompleteIndependently) {
  server.Script("/tracker/updateSession", ScriptedAnswer::Delayed(0.6, ScriptedAnswer::Code(0)));
  // Filled only by callbacks, which run on this thread while it pumps, so no lock is needed.
  std::vector<std::string> order;
  auto slow = Http::PostForm(server.BaseUrl() + "/tracker/updateSession", FormFields{{"k", "slow"}}, std::nullopt,
                             [&](const HttpResult&) { order.push_back("slow"); });
  // The slow request must be at the server before the fast one starts; otherwise the order below
  // would not show that the second overtook the first.
  ASSERT_TRUE(server.WaitForCount("/tracker/updateSession", 1, 5000ms));
  auto fast = Http::PostForm(server.BaseUrl() + "/tracker/performance", FormFields{{"k", "fast"}}, 5.0,
                             [&](const HttpResult&) { order.push_back("fast"); });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return slow->IsDone() && fast->IsDone(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
  EXPECT_EQ(slow->Result().status, 200);  // no time-out: waits as long as it takes
}

TEST_F(HttpClientTest, CertificatesAreAlwaysChecked) {
  testsupport::TlsTestServer tls;
  // Both URLs reach the same server and differ only in the host name, which is what the
  // certificate is checked against.
  const std::string byIp = "https://127.0.0.1:" + std::to_string(tls.Port()) + "/";
  const std::string byName = "https://localhost:" + std::to_string(tls.Port()) + "/";

  // The self-signed certificate is not trusted by the system's authorities.
  const HttpResult untrusted = Await(Http::Get(byIp, {}, 5.0));
  EXPECT_FALSE(untrusted.Completed());
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

  // Trusted explicitly, it works for the address it was made for, and not for another name.
  Http::SetTransport(std::make_shared<platform::CurlTransport>(tls.CertificateFile()));
  const HttpResult trusted = Await(Http::Get(byIp, {}, 5.0));
  EXPECT_TRUE(trusted.Completed()) << trusted.error;
  EXPECT_EQ(trusted.status, 200);
  EXPECT_EQ(trusted.body, "ok");
  const HttpResult wrongName = Await(Http::Get(byName, {}, 5.0));
  EXPECT_FALSE(wrongName.Completed());
  // The two refused connections ended during the handshake, before any request was sent, so the
  // server counted only the trusted one.
  EXPECT_EQ(tls.Requests(), 1);
}

}  // namespace
