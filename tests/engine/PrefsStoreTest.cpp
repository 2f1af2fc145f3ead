#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Edge values of each type, plus keys and strings that would break SQL built
// by pasting text.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"coins", 1250},
      {"lowest", INT_MIN},
      {"highest", INT_MAX},
      {"volume", 0.1f},
      {"tiny", 1e-30f},
      {"negative", -2.5f},
      {"city", std::string("Zürich ✈")},
      {"empty", std::string()},
      {"with nul", std::string("a\0b", 3)},
      {"it's'); DROP TABLE prefs;--", std::string("'; DELETE FROM prefs;--")},
      {"", 7},
  };
  return entries;
}

void SetAll(PrefsStore& s) {
  for (const auto& e : Entries()) {
    if (auto* i = std::get_if<int>(&e.value)) s.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) s.SetFloat(e.key, *f);
    if (auto* str = std::get_if<std::string>(&e.value)) s.SetString(e.key, *str);
  }
}

// Each key answers its own type exactly and the default for the others.
void ExpectAll(const PrefsStore& s) {
  for (const auto& e : Entries()) {
    SCOPED_TRACE("key '" + e.key + "'");
    EXPECT_TRUE(s.HasKey(e.key));
    auto* i = std::get_if<int>(&e.value);
    auto* f = std::get_if<float>(&e.value);
    auto* str = std::get_if<std::string>(&e.value);
    EXPECT_EQ(s.GetInt(e.key, -99), i ? *i : -99);
    EXPECT_EQ(s.GetFloat(e.key, -99.5f), f ? *f : -99.5f);
    EXPECT_EQ(s.GetString(e.key, "default"), str ? *str : "default");
  }
}

std::vector<std::string> SortedKeys() {
  std::vector<std::string> keys;
  for (const auto& e : Entries()) keys.push_back(e.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  PrefsStoreTest() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("trekvale-prefs-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  }
  ~PrefsStoreTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The folder does not exist yet: the store makes it.
  fs::path file() const { return dir_ / "data" / "prefs.db"; }

  fs::path dir_;
};

TEST_F(PrefsStoreTest, ValuesKeepTheirTypeAndOtherTypesGiveTheDefault) {
  PrefsStore s(file());
  SetAll(s);
  ExpectAll(s);
  EXPECT_EQ(s.Keys(), SortedKeys());

  EXPECT_FALSE(s.HasKey("missing"));
  EXPECT_EQ(s.GetInt("missing", 3), 3);
  EXPECT_EQ(s.GetString("missing", "none"), "none");

  // Setting another type replaces the old value and its type.
  s.SetString("coins", "many");
  EXPECT_EQ(s.GetInt("coins", -1), -1);
  EXPECT_EQ(s.GetString("coins"), "many");
  s.SetInt("coins", 4);
  EXPECT_EQ(s.GetInt("coins"), 4);
  EXPECT_EQ(s.GetString("coins", "none"), "none");
}

TEST_F(PrefsStoreTest, ValuesSurviveReopen) {
  {
    PrefsStore s(file());
    SetAll(s);
    s.SetInt("changed", 1);
    s.SetFloat("changed", 2.25f);
  }
  PrefsStore s(file());
  ExpectAll(s);
  EXPECT_EQ(s.GetFloat("changed"), 2.25f);
  EXPECT_EQ(s.GetInt("changed", -1), -1);
}

TEST_F(PrefsStoreTest, DeletesAreStoredToo) {
  {
    PrefsStore s(file());
    SetAll(s);
    s.DeleteKey("coins");
    s.DeleteKey("never set");
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_EQ(s.GetInt("coins", -1), -1);
  }
  {
    PrefsStore s(file());
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_TRUE(s.HasKey("city"));
    EXPECT_EQ(s.Keys().size(), Entries().size() - 1);
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
    s.SetInt("after", 5);
  }
  PrefsStore s(file());
  EXPECT_EQ(s.Keys(), std::vector<std::string>{"after"});
  EXPECT_EQ(s.GetInt("after"), 5);
}

TEST_F(PrefsStoreTest, KilledRightAfterASetLosesNothing) {
  {
    PrefsStore s(file());
    s.SetInt("coins", 10);
    s.SetString("old", "deleted by the child");
  }
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    // No close and no destructor: the process dies right after the last set.
    try {
      PrefsStore s(file());
      s.DeleteKey("old");
      s.SetInt("coins", 99);
      s.SetFloat("volume", 0.75f);
      s.SetString("city", "Zürich");
      raise(SIGKILL);
    } catch (...) {
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // The commits are still in the write-ahead log, never checkpointed.
  EXPECT_TRUE(fs::exists(file().string() + "-wal"));

  PrefsStore s(file());
  EXPECT_EQ(s.GetInt("coins"), 99);
  EXPECT_EQ(s.GetFloat("volume"), 0.75f);
  EXPECT_EQ(s.GetString("city"), "Zürich");
  EXPECT_FALSE(s.HasKey("old"));
}

TEST_F(PrefsStoreTest, OpenFailureThrowsNamingTheFile) {
  fs::create_directories(dir_);
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "a file where a folder should be";
  const fs::path garbage = dir_ / "garbage.db";
  std::ofstream(garbage) << std::string(4096, 'x');

  for (const fs::path& path : {blocker / "prefs.db", garbage}) {
    SCOPED_TRACE(path.string());
    try {
      PrefsStore s(path);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(path.string()));
    }
  }
}

// Permission bits of a file or folder, special bits included.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sets the process's file mode mask for one test.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

struct ModeCase {
  const char* name;
  // Leaves the folder and files in the state before the store opens; may
  // keep a store open, as a run that crashed leaves its -wal and -shm.
  std::function<std::unique_ptr<PrefsStore>(const fs::path& file)> before;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PrefsModeTest : public PrefsStoreTest, public ::testing::WithParamInterface<ModeCase> {};

// The store holds session secrets: its folder and files are the owner's
// alone, whatever the mask or the modes found.
TEST_P(PrefsModeTest, FolderAndFilesAreTheOwnersAlone) {
  ScopedUmask open(0);
  auto earlier = GetParam().before(file());
  PrefsStore s(file());
  s.SetString("session", "secret");
  const std::string db = file().string();
  EXPECT_EQ(Mode(file().parent_path()), 0700u);
  for (const std::string& f : {db, db + "-wal", db + "-shm"}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(Mode(f), 0600u) << f;
  }
  EXPECT_EQ(s.GetString("session"), "secret");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PrefsModeTest,
    ::testing::Values(ModeCase{"MadeNew",
                               [](const fs::path&) { return std::unique_ptr<PrefsStore>(); }},
                      ModeCase{"WiderOnesTightened",
                               [](const fs::path& file) {
                                 auto earlier = std::make_unique<PrefsStore>(file);
                                 earlier->SetInt("coins", 1);
                                 fs::permissions(file.parent_path(), fs::perms::all);
                                 for (const char* suffix : {"", "-wal", "-shm"})
                                   fs::permissions(
                                       file.string() + suffix,
                                       fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::group_write |
                                           fs::perms::others_read | fs::perms::others_write);
                                 return earlier;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, APrivateFolderLeavesSharedFoldersAndOwnerBitsAlone) {
  ScopedUmask open(0);
  // Made with missing parents; only the folder itself is made private.
  const fs::path nested = dir_ / "a" / "b";
  EXPECT_EQ(MakePrivateFolder(nested / ""), std::nullopt);
  EXPECT_EQ(Mode(nested), 0700u);

  // A folder every user shares keeps its mode, and the caller hears why.
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  auto why = MakePrivateFolder(shared);
  ASSERT_TRUE(why);
  EXPECT_THAT(*why, ::testing::HasSubstr(shared.string()));
  EXPECT_EQ(Mode(shared), 01777u);

  // Only group and other bits go; an owner's narrower bits stay.
  const fs::path readOnly = dir_ / "read-only";
  std::ofstream(readOnly) << "x";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(RestrictToOwner(readOnly), std::nullopt);
  EXPECT_EQ(Mode(readOnly), 0400u);
  EXPECT_EQ(RestrictToOwner(dir_ / "missing"), std::nullopt);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace engine
