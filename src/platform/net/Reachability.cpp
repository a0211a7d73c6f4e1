/*
 * Answers whether the machine has a default route, and whether that route runs over a cellular
 * modem or another interface. Reachability::Current picks the source under a lock, creating the
 * system one on first need, and then reads it. SystemReachability loads the two kernel routing
 * tables, passes their text to Classify and keeps the answer for a short while. Classify works on
 * text and a callback alone, so it can be run without the real files. A table that can't be read
 * counts as empty, that is, as having no routes.
 */
#include "platform/net/Reachability.h"

#include <fstream>

#include "platform/net/HostSettings.h"
#include <sstream>
#include <vector>

namespace platform {
namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

// Splits on runs of blanks and tabs, so padding yields no empty fields. The pieces are views into
// `line` and last only as long as its text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// A last line without a newline is still passed on, and blank lines arrive as empty views; the
// field counts in Classify weed those out.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    start = end + 1;
  }
}

// An empty field is not zero, so a missing value can't pass for a default route.
bool AllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

// One bad character makes the whole value 0. For flags that means "not up", so a garbled line is
// ignored.
unsigned long Hex(std::string_view text) {
  unsigned long value = 0;
  for (char c : text) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  return value;
}

// Streams to the end instead of asking for the size first, as files under /proc report a size of
// 0. A missing file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<ReachabilitySource>& Installed() {
  static std::shared_ptr<ReachabilitySource> source;
  return source;
}

std::mutex& InstalledMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enum.
  return "NotReachable";
}

// Only a real JSON true counts. A missing key or another type, such as the string "true", means
// not offline; the type is tested first because get<bool>() throws on a mismatch.
bool Reachability::OfflineBySettings() {
  const nlohmann::json& doc = HostSettings::Current().document;
  if (!doc.is_object()) return false;
  auto network = doc.find("network");
  if (network == doc.end() || !network->is_object()) return false;
  auto offline = network->find("offline");
  return offline != network->end() && offline->is_boolean() && offline->get<bool>();
}

// The pointer is copied under the lock and read after it is released. Install can thus swap the
// source during a read without destroying it, and slow file reads don't hold up other callers. The
// offline answer installs nothing, so the settings are looked at again on the next call.
NetworkReachability Reachability::Current() {
  std::shared_ptr<ReachabilitySource> source;
  {
    std::lock_guard lock(InstalledMutex());
    if (!Installed()) {
      // The system's answer, unless the settings play the game offline.
      if (OfflineBySettings()) return NetworkReachability::NotReachable;
      Installed() = std::make_shared<SystemReachability>();
    }
    source = Installed();
  }
  return source->Read();
}

void Reachability::Install(std::shared_ptr<ReachabilitySource> source) {
  std::lock_guard lock(InstalledMutex());
  Installed() = std::move(source);
}

SystemReachability::SystemReachability(std::string root, std::chrono::milliseconds cacheFor)
    : root_(std::move(root)), cacheFor_(cacheFor) {}

// The lock is held through the file reads, so threads arriving together share one read instead of
// each doing their own.
NetworkReachability SystemReachability::Read() {
  std::lock_guard lock(mutex_);
  auto now = std::chrono::steady_clock::now();
  if (cached_ && now - readAt_ < cacheFor_) return value_;
  value_ = Classify(ReadFile(root_ + "/proc/net/route"), ReadFile(root_ + "/proc/net/ipv6_route"),
                    [this](std::string_view name) { return IsCellular(name); });
  cached_ = true;
  readAt_ = now;
  return value_;
}

// Tries the name first, which costs no file access: "wwan0" and "rmnet_data0" match by prefix.
// Other names are settled by the device type in the interface's uevent file; if that can't be
// read, the interface is not cellular.
bool SystemReachability::IsCellular(std::string_view name) const {
  for (std::string_view modem : {"wwan", "rmnet", "ccmni"})
    if (name.substr(0, modem.size()) == modem) return true;
  // Interface names come from the kernel, but never let one walk out of the folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return false;
  std::string uevent = ReadFile(root_ + "/sys/class/net/" + std::string(name) + "/uevent");
  bool wwan = false;
  ForEachLine(uevent, [&](std::string_view line) { wwan = wwan || line == "DEVTYPE=wwan"; });
  return wwan;
}

NetworkReachability SystemReachability::Classify(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                                 const std::function<bool(std::string_view)>& isCellular) {
  bool lan = false, carrier = false;
  auto route = [&](std::string_view interfaceName) {
    // A default route on loopback leads nowhere outside the machine.
    if (interfaceName == "lo") return;
    (isCellular(interfaceName) ? carrier : lan) = true;
  };
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
  ForEachLine(ipv4Routes, [&](std::string_view line) {
    auto f = Fields(line);
    if (f.size() < 8 || f[0] == "Iface") return;
    // Destination and mask must both be zero; a zero destination with a longer mask is a narrower
    // route. For example, "wlan0 00000000 0101A8C0 0003 0 0 600 00000000" has the up bit and no
    // reject bit, so it counts, whereas flags 0201 would be turned down.
    if (f[1] == "00000000" && f[7] == "00000000" && (Hex(f[3]) & kRouteUp) && !(Hex(f[3]) & kRouteReject)) route(f[0]);
  });
  // Destination PrefixLength Source SourceLength NextHop Metric RefCnt Use Flags Iface
  ForEachLine(ipv6Routes, [&](std::string_view line) {
    auto f = Fields(line);
    if (f.size() < 10) return;
    unsigned long flags = Hex(f[8]);
    // The prefix length is in hex too, "00" for a default route. Flags of 00200200 lack the up bit
    // and carry the reject bit, so such an entry is skipped.
    if (AllZero(f[0]) && f[0].size() == 32 && AllZero(f[1]) && (flags & kRouteUp) && !(flags & kRouteReject))
      route(f[9]);
  });
  // With both kinds of default route present, the local network wins, whatever the routes'
  // metrics.
  if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace platform
