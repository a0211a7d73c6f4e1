/*
 * Sends one ICMP echo per Ping object and lets the caller poll for its answer without blocking.
 * Ping::Start goes to the installed Pinger or, failing that, to a built-in IcmpPinger, which opens
 * a socket, hands it to an IcmpEcho and sends at once. From then on progress is made only inside
 * IsDone(), which reads the socket and checks the time-out. Failures are not reported to the
 * caller separately: they come back as an echo that is done with time -1. FakePinger returns
 * echoes whose state is shared with its journal.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kEchoReply = 0;

// Empty until Install is called; an empty pointer means the system pinger in Current().
std::shared_ptr<Pinger>& Installed() {
  static std::shared_ptr<Pinger> pinger;
  return pinger;
}

// Wall-clock time, needed because the kernel's receive stamp is on the same clock; the difference
// of the two is the round trip.
int64_t RealtimeNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The file holds two numbers parted by white space, so "1\t0" comes back as "1 0". Empty when it
// can't be read, which RefusalReason shows as "unknown".
std::string GroupRange() {
  std::ifstream in("/proc/sys/net/ipv4/ping_group_range");
  std::string low, high;
  if (!(in >> low >> high)) return "";
  return low + " " + high;
}

std::string RefusalReason(int error) {
  if (error == EACCES || error == EPERM) {
    std::string range = GroupRange();
    return "unprivileged ICMP sockets are not allowed for this process's group (net.ipv4.ping_group_range is \"" +
           (range.empty() ? std::string("unknown") : range) + "\")";
  }
  if (error == EPROTONOSUPPORT || error == EAFNOSUPPORT || error == ESOCKTNOSUPPORT)
    return "the kernel offers no ICMP datagram sockets";
  return std::string("the ICMP socket could not be opened: ") + std::strerror(error);
}

// Errors that last for the whole run, as opposed to passing ones such as running out of
// descriptors. Start logs these once and the others each time. The list matches the first two
// cases of RefusalReason.
bool IsRefusal(int error) {
  return error == EACCES || error == EPERM || error == EPROTONOSUPPORT || error == EAFNOSUPPORT ||
         error == ESOCKTNOSUPPORT;
}

void LogRefusalOnce(const std::string& reason) {
  static std::once_flag once;
  std::call_once(once, [&] { Log::Warning("Ping: no ICMP echo on this machine: " + reason + "; echoes report no answer"); });
}

// An echo that could not be sent: done at once, no answer.
class FailedEcho : public Ping {
 public:
  bool IsDone() override { return true; }
  int32_t Time() const override { return -1; }
};

// Owns its socket from construction. Every way of ending goes through Finish, which fixes the
// result and closes the socket early instead of waiting for the destructor.
class IcmpEcho : public Ping {
 public:
  // A negative time-out becomes 0, so the first poll that finds no answer ends the echo.
  IcmpEcho(int fd, uint16_t sequence, int32_t timeoutMs)
      : fd_(fd), sequence_(sequence), timeout_(std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs)) {}
  ~IcmpEcho() override { Close(); }
  IcmpEcho(const IcmpEcho&) = delete;
  IcmpEcho& operator=(const IcmpEcho&) = delete;

  bool Send(const sockaddr_in& to) {
    uint8_t packet[16] = {};
    packet[0] = kEchoRequest;  // code, checksum and identifier are filled in by the kernel
    // High byte first, as ICMP wants it: sequence 258 (0x0102) is sent as 1, 2. IsDone puts the
    // bytes together the same way.
    packet[6] = static_cast<uint8_t>(sequence_ >> 8);
    packet[7] = static_cast<uint8_t>(sequence_ & 0xff);
    std::memcpy(packet + 8, "colony!!", 8);
    // Both clocks are read before sending, so the send itself counts towards the round trip and
    // the result can't start later than the packet.
    sentAt_ = std::chrono::steady_clock::now();
    sentNs_ = RealtimeNs();
    ssize_t n = sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (n == static_cast<ssize_t>(sizeof packet)) return true;
    Finish(-1);
    return false;
  }

  bool IsDone() override {
    if (done_) return true;
    // Drains the socket: a packet that isn't our reply is dropped and the next one read, until the
    // reply turns up or nothing is left.
    for (;;) {
      uint8_t buffer[1500];
      // The CMSG macros read this buffer as cmsghdr records, hence the alignment.
      alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
      iovec io{buffer, sizeof buffer};
      msghdr message{};
      message.msg_iov = &io;
      message.msg_iovlen = 1;
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      ssize_t n = recvmsg(fd_, &message, MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        Finish(-1);  // an error answer (unreachable host or network)
        return true;
      }
      // An ICMP datagram socket delivers the message without its IP header, so the type is at byte
      // 0 and the sequence at bytes 6 and 7. Anything shorter than 8 bytes has no full header and
      // is skipped.
      uint16_t sequence = n >= 8 ? static_cast<uint16_t>(buffer[6] << 8 | buffer[7]) : 0;
      if (n >= 8 && buffer[0] == kEchoReply && sequence == sequence_) {
        Finish(RoundTripMs(message));
        return true;
      }
    }
    // Checked after the socket is drained, so a reply already waiting is accepted even when the
    // poll comes later than the time-out.
    if (std::chrono::steady_clock::now() - sentAt_ >= timeout_) Finish(-1);
    return done_;
  }

  int32_t Time() const override { return done_ ? time_ : -1; }

 private:
  // From the kernel's receive time stamp when there is one, so the frame rate at which the echo
  // is polled does not count.
  int32_t RoundTripMs(msghdr& message) const {
    int64_t elapsedNs = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
        timespec received{};
        std::memcpy(&received, CMSG_DATA(c), sizeof received);
        elapsedNs = static_cast<int64_t>(received.tv_sec) * 1'000'000'000 + received.tv_nsec - sentNs_;
      }
    }
    // Reached when there was no stamp, or when the wall clock was set back between send and
    // receive. The steady clock then measures up to this poll, so the polling delay is included.
    if (elapsedNs < 0)
      elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - sentAt_).count();
    // Cut, not rounded: 1,999,999 ns gives 1 ms, and a reply in under a millisecond gives 0, which
    // is still an answer, unlike -1.
    int64_t ms = elapsedNs / 1'000'000;
    return static_cast<int32_t>(ms > INT32_MAX ? INT32_MAX : ms);
  }

  void Finish(int32_t time) {
    done_ = true;
    time_ = time;
    Close();
  }

  // Runs from Finish and again from the destructor. Setting -1 keeps the second call from closing
  // a descriptor number that has since been given to something else.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  uint16_t sequence_;
  std::chrono::milliseconds timeout_;
  // Steady clock for the time-out, so setting the system time neither ends an echo early nor
  // prolongs it.
  std::chrono::steady_clock::time_point sentAt_;
  int64_t sentNs_ = 0;
  bool done_ = false;
  int32_t time_ = -1;
};

// Shares the Echo record with the FakePinger's journal, so a test can answer it while the game
// polls, and can still read it after the game has dropped the echo.
class FakeEcho : public Ping {
 public:
  explicit FakeEcho(std::shared_ptr<FakePinger::Echo> echo) : echo_(std::move(echo)) {}
  ~FakeEcho() override { echo_->open = false; }
  bool IsDone() override {
    ++echo_->polls;
    return echo_->done;
  }
  int32_t Time() const override { return echo_->done ? echo_->time : -1; }

 private:
  std::shared_ptr<FakePinger::Echo> echo_;
};

}  // namespace

std::unique_ptr<Ping> Ping::Start(std::string_view host, int32_t timeoutMs) { return Pinger::Current().Start(host, timeoutMs); }

void Pinger::Install(std::shared_ptr<Pinger> pinger) { Installed() = std::move(pinger); }

// The reference is good only until the next Install, which may destroy the pinger it refers to.
Pinger& Pinger::Current() {
  static IcmpPinger system;
  return Installed() ? *Installed() : system;
}

bool IcmpPinger::Available(std::string* reason) {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // errno is passed on before anything else can overwrite it; RefusalReason itself may open a
  // file.
  if (reason) *reason = RefusalReason(errno);
  return false;
}

// Returns an echo in every case, never null, so callers only need to poll.
std::unique_ptr<Ping> IcmpPinger::Start(std::string_view host, int32_t timeoutMs) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  std::string address(host);
  // Accepts dotted IPv4 only; host names are not looked up, which would block.
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
    Log::Warning("Ping: not a numeric IPv4 address: " + address);
    return std::make_unique<FailedEcho>();
  }
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) {
    // Saved first, since building the reason and logging may change errno.
    int error = errno;
    if (IsRefusal(error))
      LogRefusalOnce(RefusalReason(error));
    else
      Log::Warning("Ping: " + RefusalReason(error));
    return std::make_unique<FailedEcho>();
  }
  int on = 1;
  // Asks for the receive stamp that RoundTripMs looks for; without it the steady clock is used.
  setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
  // Tells one echo's reply from another's; wraps from 65535 to 0.
  static uint16_t nextSequence = 1;
  auto echo = std::make_unique<IcmpEcho>(fd, nextSequence++, timeoutMs);
  // The result needs no check: a failed send has already finished the echo with -1.
  echo->Send(to);
  return echo;
}

// The journal and the returned echo hold the same record. With an answer set in advance, it is
// done before the first poll.
std::unique_ptr<Ping> FakePinger::Start(std::string_view host, int32_t timeoutMs) {
  auto echo = std::make_shared<Echo>();
  echo->host = std::string(host);
  echo->timeoutMs = timeoutMs;
  if (answerAtOnce_) {
    echo->done = true;
    echo->time = answerTime_;
  }
  echoes_.push_back(echo);
  return std::make_unique<FakeEcho>(echo);
}

}  // namespace platform
