// The common forms of secrets in environment entries, command lines and
// auto-start file names are masked; what holds none stays as it is.

#include "report/sections/environment_mask.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

// An input and the full text expected from it. Comparing the whole text catches a secret that
// stays visible as well as harmless text that gets masked.
struct MaskCase {
  const char* given;
  const char* shown;
};

// The mask has six stars whatever the length of the secret, and the option name and the arguments
// around it stay. Where a value ends depends on its form: "AccountKey=abc==;" is masked up to the
// semicolon including both equals signs, "token=abc" up to the quote, and "?key=abc#f" to the end
// with the fragment. Quotes that enclose only the value disappear with it, while quotes around a
// larger argument remain. For user and password pairs the user name stays visible.
TEST(SecretMaskTest, CommandLinesHideEverySecretForm) {
  const MaskCase cases[] = {
      {"pscp -pw hunter2 f h:", "pscp -pw ****** f h:"},
      {"keytool -list -password hunter2", "keytool -list -password ******"},
      {"openssl rsa -in k -passin pass:hunter2", "openssl rsa -in k -passin ******"},
      {"openssl x -passout=env:X", "openssl x -passout=******"},
      {"sync --password=\"two words\" end", "sync --password=****** end"},
      {"sh -c \"mysql -uroot -phunter2 db\"", "sh -c \"mysql -uroot -p****** db\""},
      {"env DB_PASSWORD=hunter2 app", "env DB_PASSWORD=****** app"},
      {"bash -c 'export API_TOKEN=hunter2; run'", "bash -c 'export API_TOKEN=******; run'"},
      {"curl -H \"Authorization: Bearer abc.def\" https://api", "curl -H \"Authorization: ******\" https://api"},
      {"curl --header 'X-Api-Key: abc' x", "curl --header 'X-Api-Key: ******' x"},
      {"curl -u bob:hunter2 https://x", "curl -u bob:****** https://x"},
      {"curl --user=bob:hunter2 x", "curl --user=bob:****** x"},
      {"curl -ubob:hunter2 x", "curl -ubob:****** x"},
      {"smbclient //s/share -U bob%hunter2", "smbclient //s/share -U bob%******"},
      {"get https://h/x?access_token=abc&v=1", "get https://h/x?access_token=******&v=1"},
      {"get 'https://h/x?a=1&token=abc'", "get 'https://h/x?a=1&token=******'"},
      {"get https://h/x?key=abc#f", "get https://h/x?key=******"},
      {"get https://h/x?password=a&secret=b&sig=c", "get https://h/x?password=******&secret=******&sig=******"},
      {"git clone https://ghp_abc123@github.com/o/r", "git clone https://******@github.com/o/r"},
      {"java -Dapp.db.password=hunter2 -jar a.jar", "java -Dapp.db.password=****** -jar a.jar"},
      {"keytool -storepass hunter2 -keypass hunter3", "keytool -storepass ****** -keypass ******"},
      {"zip -P hunter2 a.zip f", "zip -P ****** a.zip f"},
      {"sshpass -p hunter2 ssh h", "sshpass -p ****** ssh h"},
      {"mysql -pMyPassword1 db", "mysql -p****** db"},
      {"app 'Server=s;Password=hunter2;Db=d'", "app 'Server=s;Password=******;Db=d'"},
      {"az x --conn DefaultEndpointsProtocol=https;AccountKey=abc==;x=y",
       "az x --conn DefaultEndpointsProtocol=https;AccountKey=******;x=y"},
      // Holds no secret (or only a small false positive, as "-p 22").
      {"ssh -p 22 host", "ssh -p ****** host"},
      {"mysql -u root db", "mysql -u root db"},
      {"/usr/sbin/sshd -D $SSHD_OPTS", "/usr/sbin/sshd -D $SSHD_OPTS"},
      {"cmd --- x", "cmd --- x"},
      {"rsync -a src/ h:/dst --basic", "rsync -a src/ h:/dst --basic"},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(MaskCommandLine(c.given), c.shown) << c.given;
}

// Two rules work together. A name that looks secret hides the whole value, as in "APP_KEYS=a,b".
// Under other names the value itself is searched, so JAVA_OPTS keeps "-Xmx1g" and loses only the
// password. The name rule must stay narrow: DB_PW is masked but PWD, the working folder, is not.
TEST(SecretMaskTest, EnvironmentEntriesHideSecretNamesAndSecretsInValues) {
  const MaskCase cases[] = {
      {"SSHPASS=hunter2", "SSHPASS=******"},
      {"DB_PW=hunter2", "DB_PW=******"},
      {"APP_KEYS=a,b", "APP_KEYS=******"},
      {"AUTH_HEADER=Bearer x", "AUTH_HEADER=******"},
      {"DATA_ENCRYPTION_KEY_V2=abc", "DATA_ENCRYPTION_KEY_V2=******"},
      {"JAVA_OPTS=-Xmx1g -Dsome.password=hunter2", "JAVA_OPTS=-Xmx1g -Dsome.password=******"},
      {"CONN=Server=s;Password=hunter2;", "CONN=Server=s;Password=******;"},
      {"HDR=Authorization: Bearer abc", "HDR=Authorization: ******"},
      {"WHO=Bearer abc", "WHO=Bearer ******"},
      {"REPO=https://tok123@git.example/r", "REPO=https://******@git.example/r"},
      {"PATH=/usr/bin:/bin", "PATH=/usr/bin:/bin"},
      {"LS_COLORS=rs=0:di=01;34", "LS_COLORS=rs=0:di=01;34"},
      {"PWD=/home/u", "PWD=/home/u"},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(MaskEnvironmentEntry(c.given), c.shown) << c.given;
}

// The last dot starts the extension and ends the secret, so "token=abc.def.service" hides
// "abc.def" and keeps ".service". An address whose slashes have become underscores is still
// searched for its key. An "@" alone is not taken as a sign of a login.
TEST(SecretMaskTest, FileNamesHideSecretsAndKeepTheExtension) {
  const MaskCase cases[] = {
      {"login-password=hunter2.desktop", "login-password=******.desktop"},
      {"sync token=abc.def.service", "sync token=******.service"},
      {"https:__x?key=abc.desktop", "https:__x?key=******.desktop"},
      {"jdoe@host-sync.desktop", "jdoe@host-sync.desktop"},
      {"ssh-agent.service", "ssh-agent.service"},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(MaskFileName(c.given), c.shown) << c.given;
}

}  // namespace
}  // namespace korvane
