// The one rule of redaction: addresses by their form, the machine's own
// values wherever they stand, short and commonplace values without shredding
// the report.

#include "report/render/identity_values.h"

#include <gtest/gtest.h>

#include <string>

#include "report/render/address_patterns.h"

namespace korvane {
namespace {

// An input and its expected output; equal strings mean that the text must pass untouched.
struct RedactCase {
  const char* text;
  const char* redacted;
};

// A form has to fill the whole run: six hex pairs are redacted, five or seven are not; four
// numbers up to 255 are, but not five numbers or one starting with 300. A port, prefix length or
// zone after the address stays readable.
TEST(AddressPatternTest, AddressesAreFoundByTheirFormAndOnlyWhereTheyStandAlone) {
  const IdentityValues none;
  const RedactCase cases[] = {
      {"mail jdoe.x+tag@corp.example.org now", "mail [redacted] now"},
      {"rsync jdoe@203.0.113.10:/b/", "rsync [redacted]:/b/"},
      {"--mac 02:fc:00:00:00:01 --mac2 02-FC-00-00-00-02", "--mac [redacted] --mac2 [redacted]"},
      {"ib 80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:bb:cc", "ib [redacted]"},
      {"listen [2001:db8::1]:80, fe80::1%eth0, ::ffff:192.0.2.1.",
       "listen [[redacted]]:80, [redacted]%eth0, [redacted]."},
      {"full 2001:0db8:0000:0000:0000:ff00:0042:8329 end", "full [redacted] end"},
      {"at 192.168.1.20/24 and 10.0.0.1.", "at [redacted]/24 and [redacted]."},
      // Not addresses.
      {"getty@tty1.service user@1000.service", "getty@tty1.service user@1000.service"},
      {"std::string a::b:: 12:34:56 dead:beef", "std::string a::b:: 12:34:56 dead:beef"},
      {"1.2.3.4.5 v1.2.3.4 300.1.1.1 10.0.19041.1", "1.2.3.4.5 v1.2.3.4 300.1.1.1 10.0.19041.1"},
      {"02:fc:00:00:00 02:fc:00:00:00:01:02 a@b", "02:fc:00:00:00 02:fc:00:00:00:01:02 a@b"},
  };
  // No values were added, so what is replaced here is found by form alone.
  for (const RedactCase& c : cases) EXPECT_EQ(none.Redact(c.text), c.redacted) << c.text;
}

TEST(IdentityValuesTest, TheMachinesValuesAreReplacedWhereverTheyStand) {
  IdentityValues identity;
  // The home folder becomes ~ only as a whole component. In /home/jdoes the separate value jdoe
  // matches instead and leaves the s.
  identity.SetHome("/home/jdoe/");
  // Matching ignores case and separators, so the hardware address is also found as 02fcaabbccdd.
  // The 32 hex digits match as a UUID in two byte orders: 5a0c3e1f also as 1f3e0c5a. The value
  // with a comma is matched by its parts.
  for (const char* value : {"jdoe", "Host7", "corp.example", "02:FC:AA:BB:CC:DD", "5A0C3E1F7B2D4C6E9F810A2B4C6D8E10",
                            "ZQ LABEL", "ab", "q", "SN 1234,SN-77", "203.0.113.5"}) {
    identity.Add(value);
  }
  // 3735928559 is DEADBEEF in hex, and both notations are replaced. 37359285590 stays, because the
  // number is only part of a longer one.
  identity.AddNumber(3735928559u);
  const RedactCase cases[] = {
      {"/home/jdoe/work-jdoe/x", "~/work-[redacted]/x"},
      {"/home/jdoes/a", "/home/[redacted]s/a"},
      {"HOST7.Corp.Example", "[redacted].[redacted]"},
      {"backup-host7-daily", "backup-[redacted]-daily"},
      {"mac 02fcaabbccdd", "mac [redacted]"},
      {"uuid 1f3e0c5a-2d7b-6e4c-9f81-0a2b4c6d8e10 / 5a0c3e1f-7b2d-4c6e-9f81-0a2b4c6d8e10",
       "uuid [redacted] / [redacted]"},
      {"/media/jdoe/ZQ LABEL", "/media/[redacted]/[redacted]"},
      // Short values only alone, one character only as a folder.
      {"ab cab ab-c tab", "[redacted] cab [redacted]-c tab"},
      {"/home/q/x q quick", "/home/[redacted]/x q quick"},
      {"SN 1234 and SN-77", "[redacted] and [redacted]"},
      {"serial 3735928559 DEADBEEF DEAD-BEEF 37359285590", "serial [redacted] [redacted] [redacted] 37359285590"},
      {"[redacted] stays", "[redacted] stays"},
  };
  for (const RedactCase& c : cases) EXPECT_EQ(identity.Redact(c.text), c.redacted) << c.text;
}

TEST(IdentityValuesTest, CommonplaceValuesAreNotGathered) {
  IdentityValues identity;
  // Gathering such values would redact ordinary words: root would spoil fakeroot, and debian would
  // spoil package names.
  for (const char* value : {"localhost", "root", "To Be Filled By O.E.M.", "Default string", "00000000",
                            "FF:FF:FF:FF:FF:FF", "00000000-0000-0000-0000-000000000000", " ", "debian", "[redacted]"}) {
    identity.Add(value);
  }
  // The message is evaluated only when the check fails, so front is not called on an empty list.
  EXPECT_TRUE(identity.Values().empty()) << identity.Values().front();
  EXPECT_EQ(identity.Redact("root@localhost: fakeroot debian-keyring"), "root@localhost: fakeroot debian-keyring");
}

}  // namespace
}  // namespace korvane
