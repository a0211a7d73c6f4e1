#pragma once
// ICMP echo ("ping") to a numeric IPv4 address over an unprivileged ICMP datagram socket: no raw
// socket, no root, no shell command. The echo is polled: IsDone() reads any answer without
// blocking. Destroying an echo (or its time-out passing) closes its socket.
//
// Where the kernel refuses such sockets (net.ipv4.ping_group_range does not hold the process's
// group), every echo is done at once with no answer, and the log says why once.
//
// Tests install a FakePinger; the system one is used otherwise. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Ping {
 public:
  virtual ~Ping() = default;
  // True once an answer came, the time-out passed or the echo could not be sent.
  virtual bool IsDone() = 0;
  // The round trip in milliseconds; -1 while not done and when no answer came.
  virtual int32_t Time() const = 0;

  // Sends an echo to `host` through the installed pinger; it gives up after `timeoutMs`.
  static std::unique_ptr<Ping> Start(std::string_view host, int32_t timeoutMs);
};

class Pinger {
 public:
  virtual ~Pinger() = default;
  virtual std::unique_ptr<Ping> Start(std::string_view host, int32_t timeoutMs) = 0;

  // Replaces the pinger used by Ping::Start; nullptr restores the system's.
  static void Install(std::shared_ptr<Pinger> pinger);
  static Pinger& Current();
};

class IcmpPinger : public Pinger {
 public:
  std::unique_ptr<Ping> Start(std::string_view host, int32_t timeoutMs) override;
  // Whether this process may open unprivileged ICMP sockets, and if not, why.
  static bool Available(std::string* reason = nullptr);
};

// Echoes that tests answer by hand: each started echo is journaled; set `done` and `time` on it to
// answer. `Open` reads false once the game dropped the echo (its socket would be closed).
class FakePinger : public Pinger {
 public:
  struct Echo {
    std::string host;
    int32_t timeoutMs = 0;
    bool done = false;
    int32_t time = -1;
    bool open = true;
    int32_t polls = 0;
  };

  std::unique_ptr<Ping> Start(std::string_view host, int32_t timeoutMs) override;
  const std::vector<std::shared_ptr<Echo>>& Echoes() const { return echoes_; }
  // Answers every echo started from now on at once with `time` (-1: done without an answer);
  void AnswerAtOnce(int32_t time) {
    answerAtOnce_ = true;
    answerTime_ = time;
  }

 private:
  std::vector<std::shared_ptr<Echo>> echoes_;
  bool answerAtOnce_ = false;
  int32_t answerTime_ = -1;
};

}  // namespace platform
