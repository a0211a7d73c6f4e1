// Behaviour shared by both preferences stores, checked on each; for the file-backed store every
// read-back also goes through a save and a fresh open of the file.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using platform::PrefKind;
using platform::PrefsStore;

// Nothing lies behind a memory store, so reopening hands back the same object with its entries.
struct MemoryBackend {
  std::unique_ptr<PrefsStore> store = std::make_unique<platform::MemoryPrefsStore>();
  PrefsStore& Reopen() { return *store; }
};

// Member order matters: the store is opened in dir, so dir is built first, and in reverse order
// the store closes before dir is destroyed.
struct SqliteBackend {
  testing_support::TempDir dir;
  std::unique_ptr<PrefsStore> store = platform::SqlitePrefsStore::Open(dir.Path());
  PrefsStore& Reopen() {
    EXPECT_TRUE(store->Save());
    // The old store is closed before the new one opens, so what is read back comes from the file
    // alone. References taken from an earlier Reopen or Store dangle from here on.
    store.reset();
    store = platform::SqlitePrefsStore::Open(dir.Path());
    return *store;
  }
};

// Each typed test runs once per backend with a fresh fixture. The base class depends on the type
// parameter, so the tests must reach these members through this->.
template <class Backend>
class PrefsStoreTest : public ::testing::Test {
 protected:
  Backend backend;
  PrefsStore& Store() { return *backend.store; }
  PrefsStore& Reopen() { return backend.Reopen(); }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsStoreTest, Backends);

std::string LevelSizedText() {
  std::string text = "7,56,62/";
  // Whole cells are added until the text has at least 31408 characters, so the last one may
  // overshoot a little. Cell 57, for example, adds "1,57,1,0,9,9|".
  for (int i = 0; text.size() < 31408; ++i) text += std::to_string(i % 56) + "," + std::to_string(i % 62) + ",1,0,9,9|";
  return text;
}

TYPED_TEST(PrefsStoreTest, EveryKindReadsBackExactly) {
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const float floats[] = {0.0f, -0.0f, 0.1f, 1.5f, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                          FLT_MAX, -FLT_MAX, std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The literals are split because a hex escape takes in every hex digit that follows: unsplit,
  // the "c" and "de" would become part of the escape before them. The explicit length 10 keeps the
  // text after the NUL.
  const std::string strings[] = {"", "plain", LevelSizedText(), "\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb8" "de \xe2\x9c\x93",
                                 std::string("nul\0inside", 10), "{\"_list\":[\"a\"]}",
                                 "'); DROP TABLE preferences; --"};
  PrefsStore& s = this->Store();
  for (size_t i = 0; i < std::size(ints); ++i) s.SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("float" + std::to_string(i), floats[i]);
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  for (size_t i = 0; i < std::size(strings); ++i) s.SetString("string" + std::to_string(i), strings[i]);

  PrefsStore& r = this->Reopen();
  for (size_t i = 0; i < std::size(ints); ++i) {
    EXPECT_EQ(r.KindOf("int" + std::to_string(i)), PrefKind::Int);
    // The default 42 is none of the stored values, so a lost entry can't pass as a stored one.
    EXPECT_EQ(r.GetInt("int" + std::to_string(i), 42), ints[i]) << i;
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(r.KindOf("float" + std::to_string(i)), PrefKind::Float);
    // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.GetFloat("float" + std::to_string(i), 42.0f)), std::bit_cast<uint32_t>(floats[i]))
        << floats[i];
  }
  // NaN is unequal even to itself, so it stays out of the array and is only checked for being NaN.
  EXPECT_TRUE(std::isnan(r.GetFloat("nan")));
  for (size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(r.KindOf("string" + std::to_string(i)), PrefKind::String);
    EXPECT_EQ(r.GetString("string" + std::to_string(i), "default"), strings[i]) << i;
  }
}

TYPED_TEST(PrefsStoreTest, KeysAreDataWhateverTheyContain) {
  const std::string keys[] = {"", "MapElement:3", "'; DROP TABLE preferences; --", "a' OR '1'='1",
                              std::string("k\0ey", 4), "\xe2\x9c\x93"};
  PrefsStore& s = this->Store();
  // Values run from 100 up, one per key, so two keys that were merged, or a key that went missing,
  // show up as a wrong number.
  for (size_t i = 0; i < std::size(keys); ++i) s.SetInt(keys[i], static_cast<int32_t>(i) + 100);
  PrefsStore& r = this->Reopen();
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(r.GetInt(keys[i]), static_cast<int32_t>(i) + 100) << i;
  EXPECT_FALSE(r.HasKey("k"));  // the key with a NUL is not cut short
}

TYPED_TEST(PrefsStoreTest, AnEntryHasOneKindAndOtherKindsReadAsDefault) {
  PrefsStore& s = this->Store();
  EXPECT_EQ(s.KindOf("x"), PrefKind::None);
  EXPECT_EQ(s.GetInt("x", 7), 7);
  EXPECT_EQ(s.GetString("x", "d"), "d");
  s.SetInt("x", 3);
  s.SetString("x", "three");  // replaces the int entry
  PrefsStore& r = this->Reopen();
  EXPECT_EQ(r.KindOf("x"), PrefKind::String);
  // The int written first must not survive beside the string, nor is the text converted: a read of
  // another kind gives the caller's default.
  EXPECT_EQ(r.GetInt("x", 7), 7);
  EXPECT_EQ(r.GetFloat("x", 2.5f), 2.5f);
  EXPECT_EQ(r.GetString("x"), "three");
}

TYPED_TEST(PrefsStoreTest, DeleteKeyAndDeleteAll) {
  PrefsStore& s = this->Store();
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.SetInt("c", 3);
  PrefsStore& r1 = this->Reopen();
  r1.DeleteKey("b");
  // Deleting an absent key must be harmless, also through the save that follows.
  r1.DeleteKey("never-there");
  // Each reopen may replace the store, so every step goes on with the newest reference.
  PrefsStore& r2 = this->Reopen();
  EXPECT_TRUE(r2.HasKey("a"));
  EXPECT_FALSE(r2.HasKey("b"));
  EXPECT_TRUE(r2.HasKey("c"));

  r2.DeleteAll();
  r2.SetString("after", "kept");  // a write after DeleteAll in the same save survives it
  PrefsStore& r3 = this->Reopen();
  EXPECT_FALSE(r3.HasKey("a"));
  EXPECT_FALSE(r3.HasKey("c"));
  EXPECT_EQ(r3.GetString("after"), "kept");
}

}  // namespace
