// The options on the registry, in a key of the test's own under Wine.

#include "app/win32/registry_option_store.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace korvane::win32 {
namespace {

class RegistryOptionStoreTest : public ::testing::Test {
 protected:
  // Clears what an interrupted run with the same process id may have left, since the first test
  // needs the key to be missing. The result is ignored because a missing key is the normal case.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, key_path_.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, key_path_.c_str()); }

  // Stores a value of any type, bypassing the store.
  void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // Opens the key or creates it, so a test can plant a value without the store having written
    // first.
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, key_path_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Declared before store_, which is initialised from it.
  const std::wstring key_path_ = L"Software\\BrinlowSoft\\KorvaneTest" + std::to_wstring(GetCurrentProcessId());
  RegistryOptionStore store_{key_path_};
};

TEST_F(RegistryOptionStoreTest, MissingKeyReadsEmptyAndFirstWriteCreatesIt) {
  EXPECT_FALSE(store_.KeyExists());
  EXPECT_EQ(store_.ReadText("AutoSave"), "");
  store_.WriteText("AutoSave", "True");
  EXPECT_TRUE(store_.KeyExists());
  EXPECT_EQ(store_.ReadText("AutoSave"), "True");
  EXPECT_EQ(store_.ReadText("PopUp"), "");  // a missing value in an existing key

  // Read back with the plain registry call, so that a mistake shared by the store's reading and
  // writing would still show. The size goes in as bytes, 32 for these 16 characters.
  wchar_t stored[16] = {};
  DWORD size = sizeof(stored);
  DWORD type = REG_NONE;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key_path_.c_str(), L"AutoSave", RRF_RT_ANY, &type, stored, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(stored, L"True");
}

TEST_F(RegistryOptionStoreTest, ValueOfAnotherTypeIsTheDataTypeError) {
  const DWORD number = 1;
  SetRaw(L"PopUp", REG_DWORD, &number, sizeof(number));
  try {
    store_.ReadText("PopUp");
    FAIL() << "a number value was read as a text";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'PopUp'");
  }
}

// The registry keeps exactly the bytes it is given, so a text may lack its null or have a broken
// size.
TEST_F(RegistryOptionStoreTest, ReadsTextsAsStoredWhateverTheirEnd) {
  struct Case {
    const char* name;
    std::wstring data;  // as stored, terminating null or not
    DWORD extra_bytes;  // an odd size cuts the last character in half
    DWORD type;
    const char* expected;
  };
  // OddSize stores six characters, 12 bytes, plus one stray byte: 13 in all. The null expected
  // text of Long stands for 300 times x. The last literal is split because "e" would otherwise be
  // read as part of the hex escape.
  const Case cases[] = {
      {"NoNull", L"True", 0, REG_SZ, "True"},
      {"OddSize", std::wstring(L"False") + L'\0', 1, REG_SZ, "False"},
      {"Expand", std::wstring(L"1") + L'\0', 0, REG_EXPAND_SZ, "1"},
      {"Long", std::wstring(300, L'x') + L'\0', 0, REG_SZ, nullptr},
      {"Unicode", std::wstring(L"Tr\u00fce") + L'\0', 0, REG_SZ,
       "Tr\xc3\xbc"
       "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Widens byte by byte, which is right only while the case names are ASCII.
    const std::wstring name(c.name, c.name + std::char_traits<char>::length(c.name));
    // One character more than is stored, so that the extra byte of an odd size is read from inside
    // the buffer. NoNull still passes only 4 * 2 = 8 bytes, without a terminator.
    std::wstring padded = c.data + L'\0';
    SetRaw(name.c_str(), c.type, padded.data(), static_cast<DWORD>(c.data.size() * sizeof(wchar_t) + c.extra_bytes));
    EXPECT_EQ(store_.ReadText(c.name), c.expected != nullptr ? std::string(c.expected) : std::string(300, 'x'));
  }
}

}  // namespace
}  // namespace korvane::win32
