/*
 * Checks how kernel routing tables turn into a kind of network. The table test passes text
 * straight to Classify together with a name-based modem test. The fixture tests write the same
 * rows under a temporary root, so Read has to find the files, look up the device type and honour
 * its cache time. The last test swaps the process-wide source for a fake and back. Route4 and
 * Route6 build the rows for both styles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/net/Reachability.h"
#include "support/TempDir.h"

using platform::NetworkReachability;
using platform::SystemReachability;

namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row in the column order of kHeader. Gateway and counters are fixed,
// since the cases vary just the interface, destination, flags and mask. A default route is
// destination 00000000 with mask 00000000.
std::string Route4(const char* iface, const char* destination, const char* flags, const char* mask) {
  return std::string(iface) + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// The IPv6 table has no header and puts flags and interface last, hence the different parameter
// order from Route4.
std::string Route6(const char* destination, const char* prefix, const char* flags, const char* iface) {
  return std::string(destination) + " " + prefix + " 00000000000000000000000000000000 00 " +
         "fe800000000000000000000000000001 00000400 00000001 00000000 " + flags + " " + iface + "\n";
}

const char* kZero6 = "00000000000000000000000000000000";

// Stands in for the device lookup, so the table needs no files. substr from 0 accepts names
// shorter than four characters: "lo" stays "lo" and is no modem.
bool NamedModem(std::string_view name) { return name.substr(0, 4) == "wwan"; }

TEST(ReachabilityTest, ClassifiesRoutingTables) {
  struct Case {
    const char* what;
    // Held as std::string because the rows are joined from temporaries; a const char* would dangle
    // once the table is built.
    std::string ipv4, ipv6;
    NetworkReachability want;
  };
  // Flags decide as much as the destination: 0003 counts as a route, while 0002, without the
  // lowest bit, is down. In the IPv6 unreachable rows the bit 0200 is set, so even 00000201, with
  // its lowest bit set, gives no network. With a modem and wifi both up, the local network is
  // reported. Malformed text must end as NotReachable, not as a failure.
  const Case cases[] = {
      {"nothing", "", "", NetworkReachability::NotReachable},
      {"header only", kHeader, "", NetworkReachability::NotReachable},
      {"wired default", kHeader + Route4("eth0", "00000000", "0003", "00000000"), "", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"modem default", kHeader + Route4("wwan0", "00000000", "0003", "00000000"), "", NetworkReachability::ReachableViaCarrierDataNetwork},
      {"modem and wifi", kHeader + Route4("wwan0", "00000000", "0003", "00000000") + Route4("wlan0", "00000000", "0003", "00000000"), "",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"default route down", kHeader + Route4("eth0", "00000000", "0002", "00000000"), "", NetworkReachability::NotReachable},
      {"loopback default", kHeader + Route4("lo", "00000000", "0003", "00000000"), "", NetworkReachability::NotReachable},
      {"subnet only", kHeader + Route4("eth0", "000200C0", "0001", "00FFFFFF"), "", NetworkReachability::NotReachable},
      {"IPv6 default", kHeader, Route6(kZero6, "00", "00000003", "eth0"), NetworkReachability::ReachableViaLocalAreaNetwork},
      {"IPv6 unreachable default", kHeader, Route6(kZero6, "00", "00200200", "lo") + Route6(kZero6, "00", "00000201", "eth0"),
       NetworkReachability::NotReachable},
      {"IPv6 link-local only", kHeader, Route6("fe800000000000000000000000000000", "40", "00000001", "eth0"),
       NetworkReachability::NotReachable},
      {"garbage", "\x01\x02 nonsense\n\n\t\t", "zz zz", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemReachability::Classify(c.ipv4, c.ipv6, NamedModem), c.want) << c.what;
}

class SystemReachabilityTest : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the text is on disk before
  // the next Read. Opening truncates, so a second Write to the same path replaces the content.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  testing_support::TempDir dir_;
};

TEST_F(SystemReachabilityTest, ModemInterfaceIsToldByItsDeviceType) {
  Write("proc/net/route", kHeader + Route4("usb0", "00000000", "0003", "00000000"));
  Write("sys/class/net/usb0/uevent", "DEVTYPE=wwan\nINTERFACE=usb0\n");
  // With a cache time of zero the second Read looks at the files again; a longer time would return
  // the first answer and hide the changed uevent.
  SystemReachability reach(dir_.Path().string(), std::chrono::milliseconds(0));
  EXPECT_EQ(reach.Read(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // The route stays as it was and DEVTYPE alone goes, so the changed answer can come from nothing
  // but the device type.
  Write("sys/class/net/usb0/uevent", "INTERFACE=usb0\n");
  EXPECT_EQ(reach.Read(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(SystemReachabilityTest, ReadsAreCachedAndMissingFilesMeanNoNetwork) {
  SystemReachability missing((dir_ / "none").string(), std::chrono::milliseconds(0));
  EXPECT_EQ(missing.Read(), NetworkReachability::NotReachable);

  Write("proc/net/route", kHeader + Route4("eth0", "00000000", "0003", "00000000"));
  SystemReachability cached(dir_.Path().string(), std::chrono::hours(1));
  EXPECT_EQ(cached.Read(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The route is gone from the file, yet the hour-long cache still answers with the old state. The
  // fresh reader below proves that the file did change.
  Write("proc/net/route", kHeader);
  EXPECT_EQ(cached.Read(), NetworkReachability::ReachableViaLocalAreaNetwork);
  SystemReachability fresh(dir_.Path().string(), std::chrono::milliseconds(0));
  EXPECT_EQ(fresh.Read(), NetworkReachability::NotReachable);
}

TEST(ReachabilityInstallTest, InstalledSourceAnswersUntilRemoved) {
  // The test keeps its own shared pointer, so it can steer the fake while installed and still ask
  // it for its count after removal.
  auto fake = std::make_shared<platform::FakeReachability>(NetworkReachability::ReachableViaCarrierDataNetwork);
  platform::Reachability::Install(fake);
  EXPECT_EQ(platform::Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
  fake->Set(NetworkReachability::NotReachable);
  EXPECT_EQ(platform::Reachability::Current(), NetworkReachability::NotReachable);
  // One read for each Current call: an installed source is asked every time, with no cache
  // between, and Set does not count as a read.
  EXPECT_EQ(fake->Reads(), 2);
  // A null source takes the fake out. The count staying at 2 below shows that Current no longer
  // reaches it.
  platform::Reachability::Install(nullptr);
  platform::Reachability::Current();  // the real machine: any answer, no failure
  EXPECT_EQ(fake->Reads(), 2);
}

}  // namespace
