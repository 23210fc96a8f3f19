// Graphics adapters and monitor outputs from an injected DRM tree: two
// cards (an integrated boot adapter, a discrete card that tells its video
// memory), their connectors and EDIDs, and maker names from a PNP id list.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/linux/display/graphics_linux.h"
#include "platform/linux/display/monitors_linux.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

// The layout of pci.ids: a vendor line, its devices indented by a tab, then a class with its
// subclass. It covers the vendor, device and class ids that BuildTwoCards writes.
constexpr const char* kPciIds =
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
    "8086  Intel Corporation\n"
    "\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n";

// Binary mode and stream buffer iterators keep each byte as it is, including those that formatted
// reading would skip as whitespace.
std::string RealEdid() {
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/edid/05-delf11f-hdmi.bin", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lays out card0 as the Intel boot adapter and card1 as the AMD card. The differences between them
// are deliberate: card1 alone has a video memory file and a render node, so each optional field is
// tested both present and absent.
void BuildTwoCards(const SysfsTree& t) {
  const struct {
    const char* address;
    const char* vendor;
    const char* device;
    const char* driver;
    const char* boot;
  } cards[] = {{"0000:00:02.0", "0x8086", "0x3e92", "i915", "1"}, {"0000:03:00.0", "0x1002", "0x73bf", "amdgpu", "0"}};
  int n = 0;
  for (const auto& c : cards) {
    const std::string pci = std::string("sys/devices/pci0000:00/") + c.address;
    t.Write(pci + "/vendor", std::string(c.vendor) + "\n");
    t.Write(pci + "/device", std::string(c.device) + "\n");
    t.Write(pci + "/class", "0x030000\n");
    t.Write(pci + "/boot_vga", std::string(c.boot) + "\n");
    t.Link(pci + "/subsystem", "sys/bus/pci");
    // The driver's name is found nowhere else for card0, so "i915" has to come from the last part
    // of this link's target.
    t.Link(pci + "/driver", std::string("sys/bus/pci/drivers/") + c.driver);
    const std::string card = "card" + std::to_string(n++);
    t.Link("sys/class/drm/" + card + "/device", pci);
  }
  // The value is 16368 MiB, too large for 32 bits, so it also checks the width of the field.
  t.Write("sys/devices/pci0000:00/0000:03:00.0/mem_info_vram_total", "17163091968\n");
  t.Folder("sys/devices/pci0000:00/0000:03:00.0/drm/card1");
  // The class folder below lists renderD128 instead, so a source that took its render node from
  // there would ask for the wrong one.
  t.Folder("sys/devices/pci0000:00/0000:03:00.0/drm/renderD129");
  t.Write("sys/module/amdgpu/version", "\n");  // empty: the DRM version counts
  // Connectors; the render node and the version file are no cards.
  t.Write("sys/class/drm/card0-HDMI-A-1/status", "connected\n");
  t.Write("sys/class/drm/card0-HDMI-A-1/enabled", "enabled\n");
  t.Write("sys/class/drm/card0-HDMI-A-1/edid", RealEdid());
  t.Write("sys/class/drm/card0-DP-1/status", "disconnected\n");
  t.Write("sys/class/drm/card0-DP-1/enabled", "disabled\n");
  t.Write("sys/class/drm/card0-DP-1/edid", "");
  // Has no enabled file, which must be reported as no value rather than as false.
  t.Write("sys/class/drm/card1-DP-2/status", "connected\n");
  t.Write("sys/class/drm/renderD128/dev", "226:128\n");
  t.Write("sys/class/drm/version", "drm 1.1.0 20060810\n");
}

TEST(LinuxGraphicsSourceTest, ListsEachCardWithIdsDriverAndMemory) {
  SysfsTree t;
  BuildTwoCards(t);
  t.Write("pci.ids", kPciIds);
  std::vector<std::string> asked;
  // The last argument stands in for asking a device node for its driver version, so nothing under
  // the real /dev/dri has to exist. It records each node asked for and knows a version for
  // renderD129 alone.
  const LinuxGraphicsSource source({t.Path("sys/class/drm"), t.Path("sys/module"), "/dev/dri"}, {t.Path("pci.ids")},
                                   [&](const std::string& node) -> std::optional<std::string> {
                                     asked.push_back(node);
                                     return node.ends_with("renderD129") ? std::optional<std::string>("3.49.0")
                                                                         : std::nullopt;
                                   });
  const DeviceList<GraphicsAdapter> list = source.GraphicsAdapters();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 2u);
  const GraphicsAdapter& intel = list.items[0];
  EXPECT_EQ(intel.name, "card0");
  EXPECT_EQ(intel.pci_address, "0000:00:02.0");
  EXPECT_EQ(intel.ids.vendor_id, 0x8086);
  EXPECT_EQ(intel.names.device, "CoffeeLake-S GT2 [UHD Graphics 630]");
  EXPECT_EQ(intel.driver, "i915");
  // card0 has no module version file and its node gives no answer, so no version remains.
  EXPECT_FALSE(intel.driver_version.has_value());
  EXPECT_EQ(intel.boot_adapter, true);
  EXPECT_FALSE(intel.video_memory_bytes.has_value());
  const GraphicsAdapter& amd = list.items[1];
  EXPECT_EQ(amd.names.vendor, "Advanced Micro Devices, Inc. [AMD/ATI]");
  EXPECT_EQ(amd.driver, "amdgpu");
  // The module's version file exists but is empty, so the answer from the render node is used.
  EXPECT_EQ(amd.driver_version, "3.49.0");
  EXPECT_EQ(amd.video_memory_bytes, 17163091968ULL);
  EXPECT_EQ(amd.boot_adapter, false);
  // The render node where the card has one, else the card's node.
  EXPECT_EQ(asked, (std::vector<std::string>{"/dev/dri/card0", "/dev/dri/renderD129"}));

  // A DRM folder that does not exist is told apart from one that was listed.
  EXPECT_EQ(LinuxGraphicsSource({t.Path("none"), t.Path("sys/module"), "/dev/dri"}, {t.Path("pci.ids")})
                .GraphicsAdapters()
                .state,
            DeviceListState::kNotAvailable);
}

TEST(LinuxMonitorSourceTest, ListsConnectorsWithStatusAndTheEdidAsRead) {
  SysfsTree t;
  BuildTwoCards(t);
  t.Write("pnp.ids", "DEL\tDell Inc.\nGSM\tGoldstar Company Ltd\n");
  // The first id list does not exist, so maker names must come from the second path.
  const LinuxMonitorSource source(t.Path("sys/class/drm"), {t.Path("missing"), t.Path("pnp.ids")});
  const DeviceList<MonitorOutput> list = source.MonitorOutputs();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  // Three connectors: the cards themselves, renderD128 and the version file are left out.
  ASSERT_EQ(list.items.size(), 3u);
  // Items come sorted by connector name; BuildTwoCards writes HDMI-A-1 before DP-1.
  EXPECT_EQ(list.items[0].connector, "card0-DP-1");
  EXPECT_EQ(list.items[0].status, ConnectorStatus::kDisconnected);
  EXPECT_EQ(list.items[0].enabled, false);
  EXPECT_TRUE(list.items[0].edid.empty());
  EXPECT_EQ(list.items[1].connector, "card0-HDMI-A-1");
  EXPECT_EQ(list.items[1].status, ConnectorStatus::kConnected);
  const std::string edid = RealEdid();
  // The EDID is handed on byte for byte, without being parsed or shortened.
  EXPECT_EQ(list.items[1].edid, std::vector<uint8_t>(edid.begin(), edid.end()));
  EXPECT_EQ(list.items[2].connector, "card1-DP-2");
  EXPECT_FALSE(list.items[2].enabled.has_value());

  EXPECT_EQ(source.MakerName("DEL"), "Dell Inc.");
  // An id that is not in the list gives no name, and so does a source whose only list is missing.
  EXPECT_EQ(source.MakerName("AOC"), std::nullopt);
  EXPECT_EQ(LinuxMonitorSource(t.Path("sys/class/drm"), {t.Path("missing")}).MakerName("DEL"), std::nullopt);
}

}  // namespace
}  // namespace korvane
