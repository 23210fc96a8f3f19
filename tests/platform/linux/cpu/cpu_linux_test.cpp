/*
 * Tests the processor code from the inside out: first the decoding of CPUID register values given
 * as constants, then the topology and frequency readers over small sysfs trees in temporary
 * folders, and last the live source against /proc/cpuinfo. The readers take their root folder as
 * an argument, which lets each case build its own machine. Only the live tests depend on the
 * processor they run on, and the comparison with /proc/cpuinfo is skipped where that file lacks
 * the x86 keys.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/cpu/cpu_frequency_linux.h"
#include "platform/linux/cpu/cpu_linux.h"
#include "platform/linux/cpu/cpu_topology_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/x86/cpuid.h"
#include "platform/x86/fdiv_check.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

// The signature holds the stepping in bits 0-3, model in 4-7, family in 8-11, extended model in
// 16-19 and extended family in 20-27. 0x000906EA has family 6, so the extended model 9 goes before
// model E: 0x9E is 158. 0x00B00F21 has family 15, so the extended family is added: 15 + 11 = 26.
TEST(CpuidDecodeTest, FamilyAndModelCombineTheExtendedFields) {
  const struct {
    uint32_t eax, family, model, stepping;
  } cases[] = {
      {0x000906EA, 6, 158, 10},  // Intel Coffee Lake
      {0x00000F29, 15, 2, 9},    // Intel Pentium 4
      {0x00020F32, 15, 35, 2},   // AMD Athlon 64 X2: family 0Fh uses the extended model
      {0x00800F11, 23, 1, 1},    // AMD Zen
      {0x00B00F21, 26, 2, 1},    // AMD Zen 5
      {0x00010676, 6, 23, 6},    // Intel Core 2
      {0x00000543, 5, 4, 3},     // Pentium MMX: no extended fields
      {0x00010543, 5, 4, 3},     // extended model is ignored below family 6
  };
  for (const auto& c : cases) {
    const CpuSignature s = DecodeSignature(c.eax);
    EXPECT_EQ(s.family, c.family) << std::hex << c.eax;
    EXPECT_EQ(s.model, c.model) << std::hex << c.eax;
    EXPECT_EQ(s.stepping, c.stepping) << std::hex << c.eax;
  }
}

TEST(CpuidDecodeTest, BrandNameDropsPadding) {
  // The length of 48 is passed on purpose: built from the literal alone, the string would end at
  // the first NUL and the padding would not be tested. The text has seven leading spaces and eight
  // trailing NULs around 33 characters.
  EXPECT_EQ(BrandName(std::string("       Intel(R) Pentium(R) 4 CPU 2.80GHz\0\0\0\0\0\0\0\0", 48)),
            "Intel(R) Pentium(R) 4 CPU 2.80GHz");
  EXPECT_EQ(BrandName(std::string(48, '\0')), "");
  EXPECT_EQ(BrandName(""), "");
}

TEST(CpuidDecodeTest, FeatureFlagsComeFromTheirBits) {
  CpuidLeaves leaves;
  // Default leaves mean that CPUID is not available, and then no feature may be claimed.
  EXPECT_FALSE(FeaturesFromCpuid(leaves).has_instruction);

  leaves.available = true;
  leaves.vendor_id = "AuthenticAMD";
  leaves.max_basic = 1;
  // Bit 23 is MMX, 28 is hyper-threading and 4 is the time stamp counter. In the extended word
  // below, 22 is the MMX extensions, 29 is 64-bit mode, 20 is no-execute, 31 is 3DNow! and 30 its
  // extensions.
  leaves.leaf1_edx = (1u << 23) | (1u << 28) | (1u << 4);
  leaves.max_extended = 0x80000008;
  leaves.ext1_edx = (1u << 22) | (1u << 29) | (1u << 20) | (1u << 31) | (1u << 30);
  CpuFeatures f = FeaturesFromCpuid(leaves);
  EXPECT_TRUE(f.has_instruction && f.mmx && f.hyper_threading && f.has_extended_info && f.ex_mmx && f.is_64bits &&
              f.dep_capable && f.amd_3dnow && f.ex_3dnow && f.has_cache_info);
  EXPECT_TRUE(HasTimeStampCounter(leaves));

  // The same object is used again, so each field set above is overwritten. Cache information is
  // expected in both halves, though the first offers basic leaf 1 with extended leaves and this
  // one basic leaf 2 without any.
  leaves.vendor_id = "GenuineIntel";
  leaves.max_basic = 2;
  leaves.leaf1_edx = 0;
  leaves.max_extended = 0;
  leaves.ext1_edx = 0;
  f = FeaturesFromCpuid(leaves);
  EXPECT_TRUE(f.has_instruction && f.has_cache_info);
  EXPECT_FALSE(f.mmx || f.hyper_threading || f.has_extended_info || f.ex_mmx || f.is_64bits || f.dep_capable ||
               f.amd_3dnow || f.ex_3dnow);
  EXPECT_FALSE(HasTimeStampCounter(leaves));
}

// The names are those uname reports for the machine. One that is not known maps to kOther instead
// of being guessed.
TEST(CpuidDecodeTest, ArchitectureAndIdentifier) {
  EXPECT_EQ(ArchitectureOfMachine("x86_64"), CpuArchitecture::kX64);
  EXPECT_EQ(ArchitectureOfMachine("i686"), CpuArchitecture::kX86);
  EXPECT_EQ(ArchitectureOfMachine("ia64"), CpuArchitecture::kIa64);
  EXPECT_EQ(ArchitectureOfMachine("aarch64"), CpuArchitecture::kOther);
  EXPECT_EQ(CpuIdentifier("x86_64", 6, 158, 10), "x86_64 Family 6 Model 158 Stepping 10");
}

// Registers as the processor fills them: four bytes each, lowest first.
uint32_t Register(const char (&four)[5]) {
  // The parameter type takes exactly four characters and the closing NUL. Copying the bytes gives
  // the value a little-endian processor would hold: "KVMK" becomes 0x4B4D564B.
  uint32_t value = 0;
  std::memcpy(&value, four, 4);
  return value;
}

// The signature is the bytes of ebx, ecx and edx in that order, cut at the first NUL; trailing
// spaces stay. One unprintable byte before the NUL refuses the whole text: 0x00000D30 starts with
// the digit 0 followed by a carriage return, so the result is empty and not "0".
TEST(CpuidDecodeTest, HypervisorSignatureStopsAtNulAndRefusesGarbage) {
  const struct {
    uint32_t ebx, ecx, edx;
    const char* expected;
  } cases[] = {
      {Register("KVMK"), Register("VMKV"), Register("M\0\0\0"), "KVMKVMKVM"},
      {Register("Micr"), Register("osof"), Register("t Hv"), "Microsoft Hv"},
      {Register("bhyv"), Register("e bh"), Register("yve "), "bhyve bhyve "},
      {0, 0, 0, ""},
      {Register("KVMK"), 0xFFFFFFFFu, 0, ""},  // past the hypervisor's leaves: another leaf's bits
      {0x00000D30u, 0, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HypervisorSignature(c.ebx, c.ecx, c.edx), c.expected) << c.expected;
}

TEST(FdivTest, ThisProcessorDividesCorrectly) { EXPECT_TRUE(IsFdivOk()); }

// A sysfs tree: two packages of two cores with two threads each, the last
// processor offline.
TEST(CpuTopologyTest, CountsTheCoresOfTheFirstPackage) {
  TempDir root;
  // An online value of -1 means that no online file is written, as for a processor that cannot be
  // switched off; it has to count as online. Package 0 holds processors 0 to 3 on cores 0 and 1,
  // hence two physical and four logical.
  const struct {
    int cpu, package, core, online;
  } cpus[] = {{0, 0, 0, -1}, {1, 0, 1, 1}, {2, 0, 0, 1}, {3, 0, 1, 1},
              {4, 1, 0, 1},  {5, 1, 1, 1}, {6, 1, 0, 1}, {7, 1, 1, 0}};
  for (const auto& c : cpus) {
    const std::string dir = root.File("cpu" + std::to_string(c.cpu));
    std::filesystem::create_directories(dir + "/topology");
    WriteFile(dir + "/topology/physical_package_id", std::to_string(c.package) + "\n");
    WriteFile(dir + "/topology/core_id", std::to_string(c.core) + "\n");
    if (c.online >= 0) WriteFile(dir + "/online", std::to_string(c.online) + "\n");
  }
  // These folders lie beside the processors in the real tree and also start with "cpu", so
  // matching on the prefix alone would count them.
  std::filesystem::create_directories(root.File("cpufreq"));
  std::filesystem::create_directories(root.File("cpuidle"));
  const CoreCounts counts = CountCores(root.path());
  EXPECT_EQ(counts.physical, 2u);
  EXPECT_EQ(counts.logical, 4u);

  TempDir empty;
  // An empty folder and a missing one both give zero counts and no error.
  EXPECT_EQ(CountCores(empty.path()).logical, 0u);
  EXPECT_EQ(CountCores(empty.File("missing")).physical, 0u);
}

// Machine totals from the topology of every online processor: packages are
// told apart by physical_package_id, cores by package, die, cluster and
// core_id together (core_id starts again in each package, die or cluster).
TEST(CpuTopologyTest, MachineTotalsCountEveryPackage) {
  struct Cpu {
    int package, die, cluster, core;
    bool online;
  };
  // In the offline case the cores left are (0,0), (0,1) and (1,0), so three in two packages. In
  // the cluster and die cases core_id alone would give two cores instead of four. A package of -1
  // still counts as one package, so its two cores are not lost.
  const struct {
    const char* machine;
    std::vector<Cpu> cpus;  // die or cluster -1: the kernel has no such file
    uint32_t packages, cores, first_package_cores;
  } cases[] = {
      {"two sockets, four cores with two threads each",
       {{0, -1, -1, 0, true},
        {0, -1, -1, 1, true},
        {0, -1, -1, 2, true},
        {0, -1, -1, 3, true},
        {1, -1, -1, 0, true},
        {1, -1, -1, 1, true},
        {1, -1, -1, 2, true},
        {1, -1, -1, 3, true},
        {0, -1, -1, 0, true},
        {0, -1, -1, 1, true},
        {0, -1, -1, 2, true},
        {0, -1, -1, 3, true},
        {1, -1, -1, 0, true},
        {1, -1, -1, 1, true},
        {1, -1, -1, 2, true},
        {1, -1, -1, 3, true}},
       2,
       8,
       4},
      {"second socket's last core offline",
       {{0, 0, 0, 0, true}, {0, 0, 0, 1, true}, {1, 0, 0, 0, true}, {1, 0, 0, 1, false}},
       2,
       3,
       2},
      {"arm64 with two clusters numbering their cores from 0",
       {{0, -1, 0, 0, true}, {0, -1, 0, 1, true}, {0, -1, 1, 0, true}, {0, -1, 1, 1, true}},
       1,
       4,
       4},
      {"two dies in one package numbering their cores from 0",
       {{0, 0, 0, 0, true}, {0, 0, 0, 1, true}, {0, 1, 0, 0, true}, {0, 1, 0, 1, true}},
       1,
       4,
       4},
      {"no package information (-1)", {{-1, -1, -1, 0, true}, {-1, -1, -1, 1, true}}, 1, 2, 2},
  };
  for (const auto& c : cases) {
    TempDir root;
    for (size_t i = 0; i < c.cpus.size(); ++i) {
      const Cpu& cpu = c.cpus[i];
      const std::string dir = root.File("cpu" + std::to_string(i));
      std::filesystem::create_directories(dir + "/topology");
      // Written even when it is -1, since the kernel prints that value itself; for die and
      // cluster, -1 means that the file is absent.
      WriteFile(dir + "/topology/physical_package_id", std::to_string(cpu.package) + "\n");
      WriteFile(dir + "/topology/core_id", std::to_string(cpu.core) + "\n");
      if (cpu.die >= 0) WriteFile(dir + "/topology/die_id", std::to_string(cpu.die) + "\n");
      if (cpu.cluster >= 0) WriteFile(dir + "/topology/cluster_id", std::to_string(cpu.cluster) + "\n");
      if (!cpu.online) WriteFile(dir + "/online", "0\n");
    }
    const CoreCounts counts = CountCores(root.path());
    EXPECT_EQ(counts.packages, c.packages) << c.machine;
    EXPECT_EQ(counts.cores, c.cores) << c.machine;
    // physical covers the first package alone, cores the whole machine: 4 against 8 in the first
    // case.
    EXPECT_EQ(counts.physical, c.first_package_cores) << c.machine;
  }
}

// Fake sysfs trees with one and two threads per core; the kernel's SMT switch,
// where it exists, has the last word.
TEST(CpuTopologyTest, SeveralThreadsOnlyWhenACoreRunsMoreThanOne) {
  // Sibling lists come as ranges ("0-1") or as separate numbers ("0,2"), and both must be
  // understood as two threads.
  const struct {
    const char* name;
    std::vector<std::string> siblings;  // of cpu0, cpu1, ...; "" for an offline processor
    const char* smt_active;             // nullptr: no smt folder
    bool expected;
  } cases[] = {
      {"one thread per core", {"0", "1", "2", "3"}, nullptr, false},
      {"two threads per core", {"0-1", "0-1", "2-3", "2-3"}, nullptr, true},
      {"siblings listed apart", {"0,2", "1,3", "0,2", "1,3"}, nullptr, true},
      {"sibling offline", {"0", "1", ""}, nullptr, false},
      {"SMT switched off", {"0", "1"}, "0", false},
      {"SMT active", {"0-1", "0-1"}, "1", true},
  };
  for (const auto& c : cases) {
    TempDir root;
    for (size_t i = 0; i < c.siblings.size(); ++i) {
      const std::string dir = root.File("cpu" + std::to_string(i));
      std::filesystem::create_directories(dir + "/topology");
      const bool offline = c.siblings[i].empty();
      // The offline processor gets a list that names two threads. If the reader did not skip it,
      // the case would wrongly report several threads per core.
      WriteFile(dir + "/topology/thread_siblings_list", (offline ? "2-3" : c.siblings[i]) + "\n");
      if (offline) WriteFile(dir + "/online", "0\n");
    }
    // Without the folder the answer has to come from the sibling lists alone.
    if (c.smt_active != nullptr) {
      std::filesystem::create_directories(root.File("smt"));
      WriteFile(root.File("smt/active"), std::string(c.smt_active) + "\n");
    }
    EXPECT_EQ(CoresRunSeveralThreads(root.path()), c.expected) << c.name;
  }
}

// cpufreq files are in kHz, so 3900000 is 3900 MHz. The files are added one at a time: nothing
// gives 0, the maximum is used when it is alone, and the base frequency wins once it exists
// although the maximum is still there.
TEST(CpuFrequencyTest, BaseFrequencyThenMaximumThenNothing) {
  TempDir root;
  const std::string folder = root.File("cpu0/cpufreq");
  std::filesystem::create_directories(folder);
  EXPECT_EQ(CpufreqMhz(root.path()), 0u);
  WriteFile(folder + "/cpuinfo_max_freq", "3900000\n");
  EXPECT_EQ(CpufreqMhz(root.path()), 3900u);
  WriteFile(folder + "/base_frequency", "2100000\n");
  EXPECT_EQ(CpufreqMhz(root.path()), 2100u);

  CpuidLeaves leaves;
  // CPUID leaf 16h gives the base frequency in MHz and goes before sysfs. Zero means that the
  // processor does not report it, so the sysfs value 2100 is used again.
  leaves.leaf16_eax = 3200;
  EXPECT_EQ(ProcessorRateMhz(leaves, root.path()), 3200u);
  leaves.leaf16_eax = 0;
  EXPECT_EQ(ProcessorRateMhz(leaves, root.path()), 2100u);
  // Default leaves claim no counter, so the function must answer 0.
  EXPECT_EQ(MeasureTimeStampCounterMhz(CpuidLeaves{}), 0u);
}

// The counter's measured rate is kept for the rest of the boot, and only for it.
TEST(CpuFrequencyTest, MeasuredRateIsKeptForTheBoot) {
  TempDir dir;
  // The folders cache/korvane are not created here, so the rate can be kept only if the function
  // creates them.
  const std::string cache = dir.File("cache/korvane/tsc-rate");
  int measured = 0;
  uint32_t rate = 2096;
  // The callback counts its calls and returns the current rate. A changed rate thus shows whether
  // a value was kept, and the counter shows whether a measurement took place.
  const auto kept = [&](const std::string& boot) {
    return KeptTimeStampCounterMhz(cache, boot, [&] { return ++measured, rate; });
  };
  EXPECT_EQ(kept("boot-1"), 2096u);
  rate = 2100;  // a second measurement would differ by a little
  EXPECT_EQ(kept("boot-1"), 2096u);
  EXPECT_EQ(measured, 1);
  EXPECT_EQ(kept("boot-2"), 2100u);  // another boot measures again
  EXPECT_EQ(measured, 2);
  // The broken file names the current boot but has no usable number, so the rate must be measured
  // again and not read as 0.
  WriteFile(cache, "korvane-tsc-cache 1\nenvironment x\nvalue boot-2\nvalue 0x\nend\n");  // a broken file
  EXPECT_EQ(kept("boot-2"), 2100u);
  EXPECT_EQ(measured, 3);
  rate = 0;  // no counter: nothing kept
  // Both calls measure, taking the counter from 3 to 5: a zero is handed back but not stored, or a
  // single failure would last until the next boot.
  EXPECT_EQ(kept("boot-3"), 0u);
  EXPECT_EQ(kept("boot-3"), 0u);
  EXPECT_EQ(measured, 5);
  EXPECT_EQ(kept(""), 0u);  // an unknown boot is measured each time
  EXPECT_EQ(measured, 6);
}

// "model name" stands before "model" in the text, so the key must match in full and not as a
// prefix. The second processor's block repeats "model name"; the first value wins. An absent key
// gives an empty string.
TEST(CpuinfoTest, FirstValueOfAKey) {
  const char* text =
      "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC\nmodel\t\t: 2\n\nprocessor\t: 1\n"
      "model name\t: other\n";
  EXPECT_EQ(CpuinfoValue(text, "model name"), "AMD EPYC");
  EXPECT_EQ(CpuinfoValue(text, "model"), "2");
  EXPECT_EQ(CpuinfoValue(text, "stepping"), "");
}

// Splits the flags into whole words, so that looking for "mmx" is not satisfied by "mmxext".
std::set<std::string> KernelCpuFlags(const std::string& cpuinfo) {
  std::istringstream words(CpuinfoValue(cpuinfo, "flags"));
  std::set<std::string> flags;
  for (std::string word; words >> word;) flags.insert(word);
  return flags;
}

// The live source against the kernel's view of the same processor.
TEST(LinuxCpuSourceTest, AgreesWithProcCpuinfo) {
  const std::string cpuinfo = ReadWholeFile("/proc/cpuinfo").value_or("");
  // Both keys are needed below, and other architectures write this file with different ones.
  if (CpuinfoValue(cpuinfo, "vendor_id").empty() || CpuinfoValue(cpuinfo, "flags").empty()) {
    GTEST_SKIP() << "not an x86 /proc/cpuinfo";
  }
  LinuxCpuSource source;
  const CpuDescription cpu = source.Describe();
  EXPECT_EQ(cpu.vendor_id, CpuinfoValue(cpuinfo, "vendor_id"));
  EXPECT_EQ(std::to_string(cpu.family), CpuinfoValue(cpuinfo, "cpu family"));
  EXPECT_EQ(std::to_string(cpu.model), CpuinfoValue(cpuinfo, "model"));
  EXPECT_EQ(std::to_string(cpu.stepping), CpuinfoValue(cpuinfo, "stepping"));
  // Online processors, not configured ones: a processor that is switched off is missing from both
  // counts.
  EXPECT_EQ(cpu.processor_count, static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_GE(cpu.logical_cores, cpu.physical_cores);
  EXPECT_GE(cpu.physical_cores, 1u);
  EXPECT_GT(cpu.raw_frequency_mhz, 0u);
  // CPUID returns the brand name in 48 bytes, so a longer name would mean that something else was
  // read.
  EXPECT_LE(cpu.name.size(), 48u);
  // The whole machine, one block of /proc/cpuinfo per online processor; x86
  // numbers core ids within a package.
  std::set<std::string> packages;
  // Pairs, because core id 0 occurs once in each package and counting the ids alone would merge
  // those cores.
  std::set<std::pair<std::string, std::string>> package_cores;
  for (size_t at = 0; at < cpuinfo.size();) {
    // A blank line ends each block. When none follows, find returns npos and min turns it into the
    // text's size; the next position then lies past the end and the loop stops.
    const size_t end = std::min(cpuinfo.find("\n\n", at), cpuinfo.size());
    const std::string_view block = std::string_view(cpuinfo).substr(at, end - at);
    at = end + 2;
    // Some virtual machines leave this key out. Then both sets stay empty and the totals are not
    // compared.
    if (CpuinfoValue(block, "physical id").empty()) continue;
    packages.insert(CpuinfoValue(block, "physical id"));
    package_cores.insert({CpuinfoValue(block, "physical id"), CpuinfoValue(block, "core id")});
  }
  if (!packages.empty()) {
    EXPECT_EQ(cpu.package_count, packages.size());
    EXPECT_EQ(cpu.core_count, package_cores.size());
  }

  const std::set<std::string> flags = KernelCpuFlags(cpuinfo);
  EXPECT_EQ(ReadCpuidHypervisor().hypervisor_bit, flags.count("hypervisor") == 1);
  const CpuFeatures f = source.Features();
  EXPECT_TRUE(f.has_instruction);
  EXPECT_EQ(f.mmx, flags.count("mmx") == 1);
  EXPECT_EQ(f.ex_mmx, flags.count("mmxext") == 1);
  EXPECT_EQ(f.is_64bits, flags.count("lm") == 1);
  // A package runs more threads ("siblings") than it has cores only with SMT.
  const std::string siblings = CpuinfoValue(cpuinfo, "siblings"), cores = CpuinfoValue(cpuinfo, "cpu cores");
  if (!siblings.empty() && !cores.empty()) {
    // Compared as numbers: 16 siblings on 8 cores means two threads per core, while as text "16"
    // would sort before "8".
    EXPECT_EQ(f.hyper_threading, std::stoi(siblings) > std::stoi(cores));
  }
  EXPECT_EQ(f.amd_3dnow, flags.count("3dnow") == 1);
  EXPECT_EQ(f.ex_3dnow, flags.count("3dnowext") == 1);
  // The kernel hides "nx" when it is switched off, so only one direction holds.
  if (flags.count("nx") == 1) {
    EXPECT_TRUE(f.dep_capable);
  }
}

}  // namespace
}  // namespace korvane
