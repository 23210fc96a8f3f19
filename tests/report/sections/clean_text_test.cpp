// What a value may put into the report: no control character and no
// credential, whatever section it comes from.

#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/sections/environment_mask.h"
#include "report/export_report.h"
#include "report/format/report_line.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;

TEST(CleanTextTest, ControlCharactersInValuesBecomeVisibleAndHighBytesStay) {
  ScopedReportEnvironment env;
  const struct {
    ReportLine line;
    std::string encoded;
  } cases[] = {
      {ReportLine("V: ") << "a\r\nSystem Info\r\nSerial Number: FAKE", "V: a??System Info??Serial Number: FAKE"},
      {ReportLine("V: ") << "\x1b[31mred\x07\x7f\t|", "V: ?[31mred???|"},
      {ReportLine("V: ") << Bytes{std::string_view("\xE9\x0A\x80\xFF", 4)}, "V: \xE9?\x80\xFF"},
      {Format("%s|%s", {Bytes{"a\rb"}, "c\nd"}), "a?b|c?d"},
      {ReportLine("one").LineBreak() << "two", "one\r\ntwo"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line.encoded(), c.encoded);
}

TEST(CleanTextTest, AForgedEnvironmentValueStaysOnItsLineAndThePowerTextKeepsItsBreaks) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  fake.power->status.ac_line_status = 1;
  fake.software->environment = {"EVIL=x\r\n\r\nSystem Info\r\n-----------\r\nSerial Number: FORGED\x1b]0;t\x07"};
  RecordingNotifier notifier;
  const std::string text = ExportToText(fake.platform, notifier);
  EXPECT_NE(text.find("Environment var: EVIL=x????System Info??"
                      "-----------??Serial Number: FORGED?]0;t?\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("System is running on: external power(AC)\r\nBattery level: "), std::string::npos);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      EXPECT_EQ(text[i + 1], '\n') << "at " << i;
    } else if (c == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << "at " << i;
    } else {
      EXPECT_FALSE(c < 0x20 || c == 0x7F) << "control " << int(c) << " at " << i;
    }
  }
}

TEST(CleanTextTest, SecretNamesFromTheWidenedRule) {
  const struct {
    const char* name;
    bool secret;
  } cases[] = {
      {"MYSQL_PWD", true},
      {"SMTP_PASS", true},
      {"GPG_PASSPHRASE", true},
      {"REGISTRY_AUTH", true},
      {"GH_PAT", true},
      {"SESSION_JWT", true},
      {"SITE_COOKIE", true},
      {"SENTRY_DSN", true},
      {"SLACK_WEBHOOK_URL", true},
      {"AWS_ACCESS_KEY_ID", true},
      {"DOCKER_AUTH_CONFIG", true},
      {"my-private-thing", true},
      {"PWD", false},
      {"OLDPWD", false},
      {"XAUTHORITY", false},
      {"COMPASS_DIR", false},
      {"DISPLAY", false},
      {"PATCH_LEVEL", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSecretVariableName(c.name), c.secret) << c.name;
}

TEST(CleanTextTest, UrlPasswordsAreMaskedInAnyValue) {
  const struct {
    const char* entry;
    const char* shown;
  } cases[] = {
      {"DATABASE_URL=postgres://user:pw@host/db", "DATABASE_URL=postgres://user:******@host/db"},
      {"HTTP_PROXY=http://bob:s3cr3t@proxy:3128", "HTTP_PROXY=http://bob:******@proxy:3128"},
      {"MIRRORS=https://a:b@x https://c:d@y/z", "MIRRORS=https://a:******@x https://c:******@y/z"},
      {"HOME_PAGE=https://example.org:8080/a@b", "HOME_PAGE=https://example.org:8080/a@b"},
      {"ONLY_USER=ftp://anon@host", "ONLY_USER=ftp://anon@host"},
      {"DB_PASSWORD=hunter2", "DB_PASSWORD=******"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskEnvironmentEntry(c.entry), c.shown) << c.entry;
}

TEST(CleanTextTest, AutoRunCommandLinesHideOptionSecrets) {
  const struct {
    const char* command;
    const char* shown;
  } cases[] = {
      {"rclone mount r: /m --password hunter2 -v", "rclone mount r: /m --password ****** -v"},
      {"tool --password=hunter2 --token abc --api-key=k", "tool --password=****** --token ****** --api-key=******"},
      {"mysql -u root -psecret db", "mysql -u root -p****** db"},
      {"mysql -u root -p secret db", "mysql -u root -p ****** db"},
      {"sync --password \"two words\" end", "sync --password ****** end"},
      {"curl https://u:pw@host/x", "curl https://u:******@host/x"},
      {"/usr/sbin/sshd -D $SSHD_OPTS", "/usr/sbin/sshd -D $SSHD_OPTS"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskCommandLine(c.command), c.shown) << c.command;
}

}  // namespace
}  // namespace korvane
