// Physical disks through injected device calls: the storage driver's
// descriptors as Windows lays them out, the NVMe health log inside its
// protocol data descriptor, ATA SMART data and status, a disk that needs
// administrator rights, a sleeping disk left asleep, and a disk that never
// answers.

#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>
#include <ntddscsi.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/storage/disk_health_windows.h"
#include "platform/windows/storage/storage_descriptors_windows.h"
#include "platform/windows/storage/storage_devices_windows.h"
#include "platform/windows/fake_device_answers.h"
#include "platform/windows/support/source_remarks_windows.h"

namespace korvane {
namespace {

using testing::Answer;
using testing::AnswerBytes;

// Feeds made-up disks to WindowsStorageDeviceSource through kFakeIo, a table of fake device calls,
// and checks the identity and health that come back. A test passes FakeDisk records to Use(), then
// List() runs the source, whose calls find their disk through an index packed into the handle.
// Disks and the log of sent commands are globals under g_mutex. Use() comes before List(), and
// SentTo() after it. The StorageDescriptorTest cases need no disks and call the parsing functions
// directly.
struct FakeDisk {
  std::wstring path;
  uint32_t number = 0;
  STORAGE_BUS_TYPE bus = BusTypeNvme;
  std::string vendor;
  std::string product;
  std::string revision;
  std::string serial;
  bool removable = false;
  // The two sector sizes differ by default, so that swapping them shows in the SATA test;
  // NvmeDisk() sets both to 512.
  uint32_t logical = 512;
  uint32_t physical = 4096;
  bool seek_penalty = false;
  int64_t size = 0;
  std::vector<uint8_t> device_ids;  // the device id descriptor; empty for none
  DWORD open_rw_error = 0;          // ERROR_ACCESS_DENIED: not an administrator
  // NVMe: the log page; empty for no answer. The device property may be
  // refused while the adapter's answers.
  std::vector<uint8_t> nvme_log;
  bool device_property_refused = false;
  // Makes NvmeAnswer() give an offset that lies outside its own answer.
  bool corrupt_descriptor = false;
  // ATA
  bool pass_through = true;
  // The ATA CHECK POWER MODE result: 0x00 is standby, 0x80 idle, 0xFF active or idle.
  uint8_t power_mode = 0xFF;
  // Answered by FakePoweredOn(); it decides whether the disk is asleep when pass_through is off.
  bool powered_on = true;
  bool smart = true;
  // The cylinder low and high registers after the SMART status command. This pair is the one a
  // healthy disk leaves there, so the SATA test expects passed to be true.
  std::array<uint8_t, 2> status_lba = {0x4F, 0xC2};
  std::vector<uint8_t> smart_page;
  bool hang = false;  // the read-write handle's commands never come back
};

// The disks of the running test, and what was sent to them. The calls run on
// deadline threads, hence the lock.
std::mutex g_mutex;
// Handles carry an index into this list, so it must not be replaced while calls that still need it
// are running. A hanging call is no trouble: it works on its own copy and does not come back to
// the list.
std::vector<FakeDisk> g_disks;
std::vector<std::pair<uint32_t, DWORD>> g_sent;  // disk number, control code (read-write handles)
// Set to let a hanging disk go; one for the process, so that a call still
// waiting when its test ends never waits on a closed handle.
HANDLE Release() {
  // A manual-reset event: one SetEvent lets every waiting call go, and it stays set until the next
  // SetUp.
  static const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return release;
}

// The lowest bit of a fake handle tells a read-write handle from a query-only one; the index
// begins at bit 4.
constexpr uintptr_t kReadWrite = 1;

// Index 0 opened read-write gives (0 + 1) << 4 | 1 = 0x11, and index 1 opened for queries gives
// 0x20. Adding one keeps the first disk's query handle from being null.
HANDLE MakeHandle(size_t index, bool read_write) {
  return reinterpret_cast<HANDLE>(((index + 1) << 4U) | (read_write ? kReadWrite : 0));
}
// Undoes MakeHandle(): 0x11 >> 4 is 1, less one is index 0. The shift also drops the read-write
// bit.
size_t IndexOf(HANDLE h) { return (reinterpret_cast<uintptr_t>(h) >> 4U) - 1; }
bool IsReadWrite(HANDLE h) { return (reinterpret_cast<uintptr_t>(h) & kReadWrite) != 0; }

HANDLE FakeOpen(const wchar_t* path, DWORD access, DWORD* error) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  for (size_t i = 0; i < g_disks.size(); ++i) {
    if (g_disks[i].path != path) continue;
    // Opening with no access rights is how Windows lets an ordinary user query a disk. Such an
    // open succeeds here even when open_rw_error is set, so a disk can give its identity while its
    // health stays out of reach.
    const bool rw = access != 0;
    if (rw && g_disks[i].open_rw_error != 0) {
      *error = g_disks[i].open_rw_error;
      return INVALID_HANDLE_VALUE;
    }
    *error = 0;
    return MakeHandle(i, rw);
  }
  *error = ERROR_FILE_NOT_FOUND;
  return INVALID_HANDLE_VALUE;
}

// The texts follow the fixed head, each with its NUL, and the head notes where each one starts.
// With a head of H bytes, the vendor "NVMe" fills H to H + 4 and the product starts at H + 5. An
// empty text keeps offset 0, the mark for a text the driver does not have.
std::vector<uint8_t> DeviceDescriptor(const FakeDisk& d) {
  STORAGE_DEVICE_DESCRIPTOR head{};
  // Room for the head is reserved first, because the offsets count from the start of the
  // descriptor.
  std::vector<uint8_t> bytes(sizeof head);
  auto add = [&bytes](const std::string& text) -> DWORD {
    if (text.empty()) return 0;
    const auto at = static_cast<DWORD>(bytes.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return at;
  };
  head.Version = sizeof head;
  head.VendorIdOffset = add(d.vendor);
  head.ProductIdOffset = add(d.product);
  head.ProductRevisionOffset = add(d.revision);
  head.SerialNumberOffset = add(d.serial);
  head.BusType = d.bus;
  head.RemovableMedia = d.removable ? TRUE : FALSE;
  // The total size is known only after the last text, so the head is copied over the reserved
  // zeros at the very end.
  head.Size = static_cast<DWORD>(bytes.size());
  std::memcpy(bytes.data(), &head, sizeof head);
  return bytes;
}

// With device_property_refused only the adapter property answers, so the log is found only by a
// source that asks for both. An empty log refuses both.
bool NvmeAnswer(const FakeDisk& d, const STORAGE_PROPERTY_QUERY& query, void* out, DWORD out_bytes, DWORD* returned,
                DWORD* error) {
  if (d.nvme_log.empty() || (d.device_property_refused && query.PropertyId == StorageDeviceProtocolSpecificProperty)) {
    *error = ERROR_NOT_SUPPORTED;
    return false;
  }
  STORAGE_PROTOCOL_DATA_DESCRIPTOR head{};
  head.Version = head.Size = sizeof head;
  head.ProtocolSpecificData.ProtocolType = ProtocolTypeNvme;
  head.ProtocolSpecificData.DataType = NVMeDataTypeLogPage;
  // The offset counts from ProtocolSpecificData and not from the start of the descriptor, so the
  // size of that structure leads to the first byte after the head, where the log is appended. The
  // corrupt value 4000 points far past a 512-byte log.
  head.ProtocolSpecificData.ProtocolDataOffset = d.corrupt_descriptor ? 4000 : sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA);
  head.ProtocolSpecificData.ProtocolDataLength = static_cast<DWORD>(d.nvme_log.size());
  std::vector<uint8_t> bytes(sizeof head);
  std::memcpy(bytes.data(), &head, sizeof head);
  bytes.insert(bytes.end(), d.nvme_log.begin(), d.nvme_log.end());
  return AnswerBytes(bytes, out, out_bytes, returned);
}

// Both SMART calls answer with the same head followed by a payload: the attribute page for a data
// read, otherwise the registers with the status pair in the cylinder bytes.
bool SmartAnswer(const FakeDisk& d, DWORD code, void* out, DWORD out_bytes, DWORD* returned, DWORD* error) {
  if (!d.smart) {
    *error = ERROR_INVALID_FUNCTION;
    return false;
  }
  // Measured up to bBuffer and not with sizeof, since the structure already declares one byte of
  // buffer; sizeof would push the payload out of place.
  std::vector<uint8_t> bytes(offsetof(SENDCMDOUTPARAMS, bBuffer));
  if (code == SMART_RCV_DRIVE_DATA) {
    bytes.insert(bytes.end(), d.smart_page.begin(), d.smart_page.end());
  } else {
    IDEREGS regs{};
    regs.bCylLowReg = d.status_lba[0];
    regs.bCylHighReg = d.status_lba[1];
    std::vector<uint8_t> reg_bytes(sizeof regs);
    std::memcpy(reg_bytes.data(), &regs, sizeof regs);
    bytes.insert(bytes.end(), reg_bytes.begin(), reg_bytes.end());
  }
  return AnswerBytes(bytes, out, out_bytes, returned);
}

// Failure is set up first, so a code or property that no branch answers returns false with
// ERROR_INVALID_FUNCTION and zero bytes.
bool FakeControl(HANDLE h, DWORD code, void* in, DWORD in_bytes, void* out, DWORD out_bytes, DWORD* returned,
                 DWORD* error) {
  *returned = 0;
  *error = ERROR_INVALID_FUNCTION;
  FakeDisk d;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    // The disk is copied under the lock and used after it is released. A hanging call that kept
    // the mutex would also stop the other disks' calls and the test itself.
    d = g_disks.at(IndexOf(h));
    // Noted before the hang and before any refusal, so SentTo() also lists commands that failed.
    // That is why the case of SMART refused by the driver still expects a SMART command to have
    // been sent.
    if (IsReadWrite(h)) g_sent.emplace_back(d.number, code);
  }
  // Query-only handles keep answering, so a hanging disk still has a model and a size.
  if (IsReadWrite(h) && d.hang) {
    WaitForSingleObject(Release(), INFINITE);
    return false;
  }
  switch (code) {
    case IOCTL_STORAGE_GET_DEVICE_NUMBER:
      return Answer(STORAGE_DEVICE_NUMBER{FILE_DEVICE_DISK, d.number, 0}, out, out_bytes, returned);
    case IOCTL_DISK_GET_DRIVE_GEOMETRY_EX: {
      DISK_GEOMETRY_EX geometry{};
      geometry.Geometry.BytesPerSector = d.logical;
      geometry.DiskSize.QuadPart = d.size;
      return Answer(geometry, out, out_bytes, returned);
    }
    case IOCTL_STORAGE_QUERY_PROPERTY: {
      STORAGE_PROPERTY_QUERY query{};
      // Takes no more than the caller passed; the rest of a shorter query stays zero.
      std::memcpy(&query, in, std::min<size_t>(in_bytes, sizeof query));
      switch (query.PropertyId) {
        case StorageDeviceProperty:
          return AnswerBytes(DeviceDescriptor(d), out, out_bytes, returned);
        case StorageAccessAlignmentProperty: {
          STORAGE_ACCESS_ALIGNMENT_DESCRIPTOR a{};
          a.Version = a.Size = sizeof a;
          a.BytesPerLogicalSector = d.logical;
          a.BytesPerPhysicalSector = d.physical;
          return Answer(a, out, out_bytes, returned);
        }
        case StorageDeviceIdProperty:
          // Without ids the call fails with the error set at the top, and the disk must end up
          // with no world wide name.
          return !d.device_ids.empty() && AnswerBytes(d.device_ids, out, out_bytes, returned);
        case StorageDeviceSeekPenaltyProperty: {
          DEVICE_SEEK_PENALTY_DESCRIPTOR s{};
          s.Version = s.Size = sizeof s;
          s.IncursSeekPenalty = d.seek_penalty ? TRUE : FALSE;
          return Answer(s, out, out_bytes, returned);
        }
        case StorageDeviceProtocolSpecificProperty:
        case StorageAdapterProtocolSpecificProperty:
          // The health log is given only on a read-write handle; a source that asks on its query
          // handle gets ERROR_ACCESS_DENIED.
          if (!IsReadWrite(h)) {
            *error = ERROR_ACCESS_DENIED;
            return false;
          }
          return NvmeAnswer(d, query, out, out_bytes, returned, error);
        default:
          return false;
      }
    }
    case IOCTL_ATA_PASS_THROUGH: {
      if (!d.pass_through) return false;
      ATA_PASS_THROUGH_EX command{};
      std::memcpy(&command, in, sizeof command);
      // Byte 6 of the task file is the command register, and 0xE5 is CHECK POWER MODE, the one
      // command answered here. The result goes back in byte 1, the sector count register.
      if (command.CurrentTaskFile[6] != 0xE5) return false;
      command.CurrentTaskFile[1] = d.power_mode;
      return Answer(command, out, out_bytes, returned);
    }
    case SMART_RCV_DRIVE_DATA:
    case SMART_SEND_DRIVE_COMMAND:
      return SmartAnswer(d, code, out, out_bytes, returned, error);
    default:
      return false;
  }
}

void FakeClose(HANDLE) {}

bool FakePoweredOn(HANDLE h, bool* on) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  *on = g_disks.at(IndexOf(h)).powered_on;
  // The return value says that the question was answered, and the state itself goes to *on: a
  // powered-down disk also returns true.
  return true;
}

// The paths come in the order the test gave them, so any sorting by disk number seen in a result
// is the source's own work.
std::vector<std::wstring> FakePaths(const GUID&) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<std::wstring> paths;
  for (const FakeDisk& d : g_disks) paths.push_back(d.path);
  return paths;
}

// The entries are matched to the members of DeviceIo by position, so their order matters.
constexpr DeviceIo kFakeIo = {FakeOpen, FakeControl, FakeClose, FakePoweredOn, FakePaths};

struct FakeIdentifier {
  STORAGE_IDENTIFIER_CODE_SET code_set;
  STORAGE_IDENTIFIER_TYPE type;
  STORAGE_ASSOCIATION_TYPE association;
  std::vector<uint8_t> bytes;
};

// A device id descriptor as the storage driver lays it out: each identifier
// after the one before, NextOffset leading from one to the next.
std::vector<uint8_t> DeviceIds(const std::vector<FakeIdentifier>& ids) {
  constexpr size_t kHead = offsetof(STORAGE_IDENTIFIER, Identifier);
  std::vector<uint8_t> bytes(offsetof(STORAGE_DEVICE_ID_DESCRIPTOR, Identifiers));
  for (const FakeIdentifier& id : ids) {
    STORAGE_IDENTIFIER head{};
    head.CodeSet = id.code_set;
    head.Type = id.type;
    head.Association = id.association;
    head.IdentifierSize = static_cast<USHORT>(id.bytes.size());
    // Rounded up to a multiple of four: a 6-byte text behind the 16-byte head makes 22, and (22 +
    // 3) & ~3 is 24. The last identifier has an offset too, leading to the end of the list, so a
    // reader has to stop by the count.
    head.NextOffset = static_cast<USHORT>((kHead + id.bytes.size() + 3) & ~size_t{3});
    const size_t at = bytes.size();
    bytes.resize(at + head.NextOffset);
    std::memcpy(bytes.data() + at, &head, kHead);
    std::copy(id.bytes.begin(), id.bytes.end(), bytes.begin() + static_cast<ptrdiff_t>(at + kHead));
  }
  // With no identifiers the bytes would end at the Identifiers member, short of a whole structure;
  // this fills them up to its full size.
  bytes.resize(std::max(bytes.size(), sizeof(STORAGE_DEVICE_ID_DESCRIPTOR)));
  STORAGE_DEVICE_ID_DESCRIPTOR head{};
  head.Version = sizeof head;
  head.Size = static_cast<DWORD>(bytes.size());
  head.NumberOfIdentifiers = static_cast<DWORD>(ids.size());
  // Copied only up to Identifiers, because the rest of the structure would overwrite the start of
  // the first identifier.
  std::memcpy(bytes.data(), &head, offsetof(STORAGE_DEVICE_ID_DESCRIPTOR, Identifiers));
  return bytes;
}

const std::vector<uint8_t> kEui64 = {0x00, 0x25, 0x38, 0x5B, 0x91, 0xB2, 0xC3, 0xD4};
// The first hex digit, 5, is the NAA format. The name is expected back as 0x and sixteen
// lower-case digits, whereas kEui64 gets the prefix "eui." instead.
const std::vector<uint8_t> kNaa = {0x50, 0x00, 0xC5, 0x00, 0xA1, 0xB2, 0xC3, 0xD4};

// Numbers are stored with the low byte first: 0x10, 0x27 is 0x2710, or 10000. The counters from
// byte 32 on are 16 bytes wide each, and the bytes not set here stay zero.
std::vector<uint8_t> NvmeLog() {
  std::vector<uint8_t> page(512);
  page[0] = 0x00;                            // no critical warning
  page[1] = 0x41, page[2] = 0x01;            // 321 K
  page[3] = 100, page[4] = 10, page[5] = 3;  // spare, threshold, used
  page[32] = 0x10, page[33] = 0x27;          // data units read 10000
  page[48] = 0x20, page[49] = 0x4E;          // written 20000
  page[112] = 42;                            // power cycles
  page[128] = 0xE8, page[129] = 0x03;        // 1000 hours
  page[144] = 7;                             // unsafe shutdowns
  // Byte 8 of a 16-byte counter is worth 2^64, one more than uint64_t can hold, so the test
  // expects UINT64_MAX and not the 0 that the low half alone would give.
  page[160 + 8] = 1;                         // media errors past 64 bits: saturated
  return page;
}

std::vector<uint8_t> SmartPage() {
  std::vector<uint8_t> page(512);
  const std::array<std::pair<uint8_t, uint32_t>, 5> attributes = {{{5, 8}, {9, 12345}, {12, 321}, {194, 38}, {197, 2}}};
  for (size_t i = 0; i < attributes.size(); ++i) {
    // Attribute entries are 12 bytes long and begin at byte 2, with the id first and the raw value
    // from byte 5 of the entry. Id 9 is the second entry: it starts at 2 + 12 = 14, and its 12345
    // starts at byte 19.
    uint8_t* a = page.data() + 2 + i * 12;
    a[0] = attributes[i].first;
    std::memcpy(a + 5, &attributes[i].second, sizeof(uint32_t));
  }
  return page;
}

FakeDisk NvmeDisk() {
  FakeDisk d;
  d.path = L"\\\\?\\scsi#disk&ven_nvme&prod_samsung_ssd_970#4&1a2b3c4d&0&000000#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}";
  d.number = 1;
  d.bus = BusTypeNvme;
  d.vendor = "NVMe";
  // Filled up with spaces at the end, which must be gone from the reported model.
  d.product = "Samsung SSD 970 EVO Plus 1TB            ";
  d.revision = "2B2QEXM7";
  d.serial = "0025_385B_91B2_C3D4.";
  d.size = 1000204886016;
  d.logical = d.physical = 512;
  d.nvme_log = NvmeLog();
  d.device_ids = DeviceIds({{StorageIdCodeSetBinary, StorageIdTypeEUI64, StorageIdAssocDevice, kEui64}});
  return d;
}

// Leaves vendor and device_ids empty, so both the vendor and the world wide name must come back as
// missing and not as empty texts.
FakeDisk SataDisk() {
  FakeDisk d;
  d.path = L"\\\\?\\ide#diskst2000dm008#5&2c3d4e5f&0&0.0.0#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}";
  d.number = 0;
  d.bus = BusTypeSata;
  d.product = "ST2000DM008-2FR102";
  d.revision = "0001";
  // Padded in front, so trimming only the end would not give "ZFL1ABCD".
  d.serial = "            ZFL1ABCD";
  d.size = 2000398934016;
  d.seek_penalty = true;
  d.smart_page = SmartPage();
  return d;
}

class WindowsStorageTest : public ::testing::Test {
 protected:
  // The TearDown before this one left the event set; without the reset a hanging disk would return
  // at once.
  void SetUp() override { ResetEvent(Release()); }
  void TearDown() override {
    SetEvent(Release());  // a hanging call ends, and its thread with it
  }
  // Clears the command log together with the disks, so a test that loops over cases sees only the
  // commands of the current one.
  static void Use(std::vector<FakeDisk> disks) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_disks = std::move(disks);
    g_sent.clear();
  }
  // Builds a new source for each call, so no state of the source passes from one case to the next.
  // A list that was not obtained is reported here, before the caller looks at the items.
  static std::vector<StorageDevice> List(std::chrono::milliseconds deadline = kDiskDeadline) {
    const DeviceList<StorageDevice> list = WindowsStorageDeviceSource(kFakeIo, deadline).StorageDevices();
    EXPECT_EQ(list.state, DeviceListState::kListed);
    return list.items;
  }
  static std::vector<DWORD> SentTo(uint32_t number) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<DWORD> codes;
    for (const auto& [disk, code] : g_sent) {
      if (disk == number) codes.push_back(code);
    }
    return codes;
  }
};

// The NVMe disk is given first but has number 1, so finding the SATA disk at index 0 proves the
// order by number.
TEST_F(WindowsStorageTest, IdentityAndHealthOfAnNvmeAndASataDiskInNumberOrder) {
  Use({NvmeDisk(), SataDisk()});
  const std::vector<StorageDevice> disks = List();
  ASSERT_EQ(disks.size(), 2u);

  const StorageDevice& sata = disks[0];
  EXPECT_EQ(sata.name, "\\\\.\\PhysicalDrive0");
  EXPECT_FALSE(sata.vendor.has_value());
  EXPECT_EQ(sata.model, "ST2000DM008-2FR102");
  EXPECT_EQ(sata.serial, "ZFL1ABCD");
  EXPECT_EQ(sata.firmware, "0001");
  EXPECT_EQ(sata.transport, StorageTransport::kSata);
  EXPECT_EQ(sata.size_bytes, 2000398934016u);
  EXPECT_EQ(sata.logical_sector_bytes, 512u);
  EXPECT_EQ(sata.physical_sector_bytes, 4096u);
  EXPECT_EQ(sata.rotational, true);
  EXPECT_EQ(sata.removable, false);
  EXPECT_FALSE(sata.wwn.has_value()) << "the driver gave no device ids";
  EXPECT_EQ(sata.health.reading, HealthReading::kRead);
  EXPECT_EQ(sata.health.reallocated_sectors, 8u);
  EXPECT_EQ(sata.health.power_on_hours, 12345u);
  EXPECT_EQ(sata.health.power_cycles, 321u);
  EXPECT_EQ(sata.health.pending_sectors, 2u);
  EXPECT_EQ(sata.health.temperature_celsius, 38);
  EXPECT_EQ(sata.health.passed, true);

  const StorageDevice& nvme = disks[1];
  EXPECT_EQ(nvme.name, "\\\\.\\PhysicalDrive1");
  EXPECT_EQ(nvme.vendor, "NVMe");
  EXPECT_EQ(nvme.model, "Samsung SSD 970 EVO Plus 1TB");
  EXPECT_EQ(nvme.transport, StorageTransport::kNvme);
  EXPECT_EQ(nvme.rotational, false);
  EXPECT_EQ(nvme.wwn, "eui.0025385b91b2c3d4");
  EXPECT_EQ(nvme.health.reading, HealthReading::kRead);
  EXPECT_EQ(nvme.health.passed, true);
  // The log holds 321 kelvin, and 321 - 273 = 48.
  EXPECT_EQ(nvme.health.temperature_celsius, 48);
  EXPECT_EQ(nvme.health.available_spare, 100u);
  EXPECT_EQ(nvme.health.available_spare_threshold, 10u);
  EXPECT_EQ(nvme.health.percentage_used, 3u);
  EXPECT_EQ(nvme.health.data_units_read, 10000u);
  EXPECT_EQ(nvme.health.data_units_written, 20000u);
  EXPECT_EQ(nvme.health.power_cycles, 42u);
  EXPECT_EQ(nvme.health.power_on_hours, 1000u);
  EXPECT_EQ(nvme.health.unsafe_shutdowns, 7u);
  EXPECT_EQ(nvme.health.media_errors, UINT64_MAX);
}

// Each case changes one thing about a fresh SATA disk, or two for the powered-down one. Besides
// the outcome it checks that no SMART data was asked for where the disk sleeps, cannot be opened
// or sits on USB, since a SMART read could wake a sleeping disk.
TEST_F(WindowsStorageTest, HealthOutcomes) {
  struct Case {
    const char* what;
    void (*change)(FakeDisk&);
    HealthReading reading;
    bool smart_sent;  // whether SMART commands reached the disk
  };
  const Case cases[] = {
      {"not an administrator", [](FakeDisk& d) { d.open_rw_error = ERROR_ACCESS_DENIED; }, HealthReading::kNeedsRights,
       false},
      {"in standby", [](FakeDisk& d) { d.power_mode = 0x00; }, HealthReading::kAsleep, false},
      {"idle", [](FakeDisk& d) { d.power_mode = 0x80; }, HealthReading::kRead, true},
      {"no pass-through, powered down",
       [](FakeDisk& d) {
         d.pass_through = false;
         d.powered_on = false;
       },
       HealthReading::kAsleep, false},
      {"no pass-through, powered", [](FakeDisk& d) { d.pass_through = false; }, HealthReading::kRead, true},
      {"SMART refused by the driver", [](FakeDisk& d) { d.smart = false; }, HealthReading::kNotSupported, true},
      {"a USB disk", [](FakeDisk& d) { d.bus = BusTypeUsb; }, HealthReading::kNotSupported, false},
  };
  for (const Case& c : cases) {
    FakeDisk disk = SataDisk();
    c.change(disk);
    Use({disk});
    const std::vector<StorageDevice> disks = List();
    ASSERT_EQ(disks.size(), 1u) << c.what;
    EXPECT_EQ(disks[0].health.reading, c.reading) << c.what;
    // The identity is there whatever became of the health.
    EXPECT_EQ(disks[0].model, "ST2000DM008-2FR102") << c.what;
    const std::vector<DWORD> sent = SentTo(0);
    // Only the data read is counted. The power mode question goes to a disk in standby as well,
    // and it must not pass for a SMART command.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SMART_RCV_DRIVE_DATA) > 0, c.smart_sent) << c.what;
  }
}

// Keeps two kinds of trouble apart: an answer whose page lies outside it is kFailed, while no
// answer from either property is kNotSupported.
TEST_F(WindowsStorageTest, NvmeLogThroughTheAdapterPropertyAndMalformedAnswers) {
  struct Case {
    const char* what;
    void (*change)(FakeDisk&);
    HealthReading reading;
  };
  const Case cases[] = {
      {"adapter property only", [](FakeDisk& d) { d.device_property_refused = true; }, HealthReading::kRead},
      {"page outside the answer", [](FakeDisk& d) { d.corrupt_descriptor = true; }, HealthReading::kFailed},
      {"no log at all", [](FakeDisk& d) { d.nvme_log.clear(); }, HealthReading::kNotSupported},
      {"not an administrator", [](FakeDisk& d) { d.open_rw_error = ERROR_ACCESS_DENIED; }, HealthReading::kNeedsRights},
  };
  for (const Case& c : cases) {
    FakeDisk disk = NvmeDisk();
    c.change(disk);
    Use({disk});
    const std::vector<StorageDevice> disks = List();
    ASSERT_EQ(disks.size(), 1u) << c.what;
    EXPECT_EQ(disks[0].health.reading, c.reading) << c.what;
    // One field stands for the log: it is present exactly when the log was read, so a failed
    // reading must not leave a value behind.
    EXPECT_EQ(disks[0].health.percentage_used.has_value(), c.reading == HealthReading::kRead) << c.what;
    EXPECT_EQ(disks[0].size_bytes, 1000204886016u) << c.what;
  }
}

// The hanging disk has number 0 and comes first in the list, so the test also shows that the disk
// after it is still read.
TEST_F(WindowsStorageTest, ADiskThatNeverAnswersCostsTheDeadline) {
  FakeDisk hanging = SataDisk();
  hanging.hang = true;
  FakeDisk other = NvmeDisk();
  Use({hanging, other});
  // Throws away remarks from earlier tests, which would otherwise turn up in the comparison below.
  WindowsSourceRemarks()->Take();
  const std::vector<StorageDevice> disks = List(std::chrono::milliseconds(200));
  ASSERT_EQ(disks.size(), 2u);
  EXPECT_EQ(disks[0].health.reading, HealthReading::kNoAnswer);
  EXPECT_EQ(disks[0].model, "ST2000DM008-2FR102");
  EXPECT_EQ(disks[1].health.reading, HealthReading::kRead);
  // The user hears which disk kept the report waiting, and for how long.
  EXPECT_EQ(WindowsSourceRemarks()->Take(),
            std::vector<std::string>{"The disk \\\\.\\PhysicalDrive0 did not answer its health query within 200 ms: "
                                     "its health is unknown."});
}

TEST(StorageDescriptorTest, TextsStayInsideTheDescriptor) {
  // Offsets past the bytes returned or the descriptor's own size give no
  // text; a text without its NUL ends with the descriptor.
  STORAGE_DEVICE_DESCRIPTOR head{};
  std::vector<uint8_t> bytes(sizeof head);
  bytes.insert(bytes.end(), {'W', 'D', 'C', ' ', ' '});
  head.Size = static_cast<DWORD>(bytes.size());
  // The product starts at the first byte after the head and has no NUL, so it runs to the end of
  // the descriptor as "WDC" and two spaces, and the spaces are trimmed.
  head.ProductIdOffset = sizeof head;
  head.SerialNumberOffset = static_cast<DWORD>(bytes.size() + 10);
  // The largest offset there is: adding a length to it in 32 bits would wrap round to a small
  // number and seem to lie inside.
  head.VendorIdOffset = 0xFFFFFFFF;
  head.BusType = static_cast<STORAGE_BUS_TYPE>(0x7F);
  std::memcpy(bytes.data(), &head, sizeof head);
  StorageDevice device;
  ApplyDeviceDescriptor(bytes, device);
  EXPECT_EQ(device.model, "WDC");
  EXPECT_FALSE(device.serial.has_value());
  EXPECT_FALSE(device.vendor.has_value());
  EXPECT_EQ(device.transport, StorageTransport::kUnknown);

  StorageDevice short_answer;
  // Eight bytes hold only Version and Size. RemovableMedia lies beyond them, so it must stay unset
  // and not read as false.
  ApplyDeviceDescriptor(std::span<const uint8_t>(bytes).first(8), short_answer);
  EXPECT_FALSE(short_answer.model.has_value());
  EXPECT_FALSE(short_answer.removable.has_value());
}

// Type, code set and association all count in the choice. The port's entry has the right type but
// other bytes, so taking it by mistake would show up as a different name.
TEST(StorageDescriptorTest, WorldWideNameIsTheDevicesOwnBinaryNaaOrEui64) {
  const std::vector<uint8_t> text = {'S', 'T', '2', '0', '0', '0'};
  const struct {
    const char* what;
    std::vector<uint8_t> answer;
    std::optional<std::string> wwn;
  } cases[] = {
      {"after a vendor text and the port's NAA",
       DeviceIds({{StorageIdCodeSetAscii, StorageIdTypeVendorId, StorageIdAssocDevice, text},
                  {StorageIdCodeSetBinary, StorageIdTypeFCPHName, StorageIdAssocPort, kEui64},
                  {StorageIdCodeSetBinary, StorageIdTypeFCPHName, StorageIdAssocDevice, kNaa}}),
       "0x5000c500a1b2c3d4"},
      {"an EUI-64", DeviceIds({{StorageIdCodeSetBinary, StorageIdTypeEUI64, StorageIdAssocDevice, kEui64}}),
       "eui.0025385b91b2c3d4"},
      {"only a vendor text", DeviceIds({{StorageIdCodeSetAscii, StorageIdTypeVendorId, StorageIdAssocDevice, text}}),
       std::nullopt},
  };
  for (const auto& c : cases) {
    StorageDevice device;
    ApplyDeviceIds(c.answer, device);
    EXPECT_EQ(device.wwn, c.wwn) << c.what;
  }
  // An identifier that runs past the bytes returned, or more identifiers
  // counted than there are, give nothing read outside the answer.
  std::vector<uint8_t> cut = DeviceIds({{StorageIdCodeSetBinary, StorageIdTypeFCPHName, StorageIdAssocDevice, kNaa}});
  // The identifier still claims eight bytes while only four of them are left.
  cut.resize(cut.size() - 4);
  std::vector<uint8_t> overcounted = DeviceIds({});
  // Sets the low byte of the count: 200 identifiers are announced and none follows.
  overcounted[offsetof(STORAGE_DEVICE_ID_DESCRIPTOR, NumberOfIdentifiers)] = 200;
  for (const std::vector<uint8_t>& answer : {cut, overcounted}) {
    StorageDevice device;
    ApplyDeviceIds(answer, device);
    EXPECT_FALSE(device.wwn.has_value());
  }
}

// Several bus types have no transport of the same name: ATA becomes kPata, SD becomes kMmc and
// Storage Spaces becomes kVirtual.
TEST(StorageDescriptorTest, BusTypesAsTransports) {
  const std::pair<STORAGE_BUS_TYPE, StorageTransport> cases[] = {
      {BusTypeNvme, StorageTransport::kNvme},      {BusTypeSata, StorageTransport::kSata},
      {BusTypeAta, StorageTransport::kPata},       {BusTypeUsb, StorageTransport::kUsb},
      {BusTypeSas, StorageTransport::kSas},        {BusTypeSd, StorageTransport::kMmc},
      {BusTypeSpaces, StorageTransport::kVirtual}, {BusTypeUnknown, StorageTransport::kUnknown},
  };
  for (const auto& [bus, transport] : cases) EXPECT_EQ(TransportForBusType(bus), transport) << bus;
}

}  // namespace
}  // namespace korvane
