/*
 * Checks ICMP echoes, both real ones sent through an unprivileged socket and fake ones answered by
 * the test. An echo is started, then polled until it is done; its time is -1 until an answer
 * arrives and stays so if none does. Since many machines do not allow such sockets, the real
 * echoes may run in a child process with its own network namespace, and they are skipped where
 * that cannot be had either.
 */
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/Ping.h"

namespace {

using platform::IcmpPinger;

// Takes the echo over and hands it back, also when the limit has passed first, so the caller still
// has to ask whether it is done.
std::unique_ptr<platform::Ping> WaitDone(std::unique_ptr<platform::Ping> echo, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!echo->IsDone() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return echo;
}

bool EchoToLoopback() {
  IcmpPinger pinger;
  // The wait of 3 seconds is longer than the echo's own limit of 2, so an echo that honours its
  // limit is done by the time this returns.
  auto echo = WaitDone(pinger.Start("127.0.0.1", 2000), std::chrono::seconds(3));
  return echo->IsDone() && echo->Time() >= 0 && echo->Time() < 1000;
}

bool EchoToNowhereEndsUnanswered() {
  IcmpPinger pinger;
  // 192.0.2.0/24 is reserved for documentation and never answers.
  auto echo = pinger.Start("192.0.2.1", 50);
  if (echo->Time() != -1) return false;
  echo = WaitDone(std::move(echo), std::chrono::seconds(2));
  // Done with a time of -1 is how a time-out looks, as opposed to -1 on an echo that is still
  // waiting.
  return echo->IsDone() && echo->Time() == -1;
}

// Runs `check` where the real echo can run: in this process when the machine allows ICMP
// sockets, else in a child process with a network namespace of its own (loopback up, ICMP sockets
// allowed for every group). 0 passed, 1 failed, 2 there is nowhere to run it.
int RunWithIcmp(bool (*check)()) {
  if (IcmpPinger::Available()) return check() ? 0 : 1;
  pid_t child = fork();
  if (child == 0) {
    // A new network namespace alone needs privileges; together with a new user namespace it often
    // works without them. The child leaves through _exit so that the test framework's exit
    // handlers and copied output buffers do not run twice.
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(2);
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq lo{};
    std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
    if (s < 0 || ioctl(s, SIOCGIFFLAGS, &lo) != 0) _exit(2);
    // Loopback is down in a new namespace. The flags are read first so that only this one is added
    // to them.
    lo.ifr_flags |= IFF_UP;
    if (ioctl(s, SIOCSIFFLAGS, &lo) != 0) _exit(2);
    close(s);
    {
      std::ofstream range("/proc/sys/net/ipv4/ping_group_range");
      range << "0 2147483647\n";
      // The stream buffers the text, so a refused write shows only once it is flushed.
      if (!range.flush()) _exit(2);
    }
    if (!IcmpPinger::Available()) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  // A fork that failed and a child that did not exit normally are both reported as 2.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
  return WEXITSTATUS(status);
}

TEST(PingTest, RealEchoes) {
  std::string reason;
  IcmpPinger::Available(&reason);
  int answered = RunWithIcmp(EchoToLoopback);
  if (answered == 2)
    GTEST_SKIP() << "no unprivileged ICMP sockets here (" << reason << ") and no private network namespace to try in";
  EXPECT_EQ(answered, 0) << "the echo to 127.0.0.1 was not answered";
  // Reached only if the first run found a place for real echoes, so 0 is expected here and not 2.
  EXPECT_EQ(RunWithIcmp(EchoToNowhereEndsUnanswered), 0) << "an echo to an unused address reported an answer";
}

TEST(PingTest, RefusedSocketOrBadHostIsDoneAtOnceWithoutAnAnswer) {
  IcmpPinger pinger;
  platform::LogCapture log;
  auto bad = pinger.Start("not-an-address; rm -rf /", 100);
  EXPECT_TRUE(bad->IsDone());
  EXPECT_EQ(bad->Time(), -1);
  EXPECT_TRUE(log.Contains("not a numeric IPv4 address"));

  std::string reason;
  if (IcmpPinger::Available(&reason)) GTEST_SKIP() << "this machine allows ICMP sockets; the refusal path cannot run";
  // Drops the warning about the bad address, so the count below covers only the refused sockets.
  log.Clear();
  for (int i = 0; i < 3; ++i) {
    auto echo = pinger.Start("127.0.0.1", 100);
    EXPECT_TRUE(echo->IsDone());
    EXPECT_EQ(echo->Time(), -1);
  }
  // Written at most once per process (an earlier test may have written it already).
  EXPECT_LE(log.Count(platform::LogChannel::Warning), 1u);
  EXPECT_FALSE(reason.empty());
}

TEST(PingTest, FakeEchoesAreJournaledAnsweredByHandAndClosedWhenDropped) {
  auto fake = std::make_shared<platform::FakePinger>();
  // Replaces the pinger behind Ping::Start for the whole process, which is why nullptr is
  // installed again at the end.
  platform::Pinger::Install(fake);
  auto echo = platform::Ping::Start("8.8.8.8", 100);
  ASSERT_EQ(fake->Echoes().size(), 1u);
  // The state is shared between the test and the echo: what is written here is what the echo
  // reports next.
  auto state = fake->Echoes()[0];
  EXPECT_EQ(state->host, "8.8.8.8");
  EXPECT_EQ(state->timeoutMs, 100);
  EXPECT_FALSE(echo->IsDone());
  EXPECT_EQ(echo->Time(), -1);
  state->done = true;
  state->time = 42;
  EXPECT_TRUE(echo->IsDone());
  EXPECT_EQ(echo->Time(), 42);
  // The two IsDone calls and two Time calls above add up to 2 polls, not 4.
  EXPECT_EQ(state->polls, 2);
  EXPECT_TRUE(state->open);
  // Dropping the echo closes it, while the test's own hold on the state keeps it readable
  // afterwards.
  echo.reset();
  EXPECT_FALSE(state->open);

  fake->AnswerAtOnce(7);
  auto quick = platform::Ping::Start("1.1.1.1", 100);
  EXPECT_TRUE(quick->IsDone());
  EXPECT_EQ(quick->Time(), 7);
  platform::Pinger::Install(nullptr);
}

}  // namespace
