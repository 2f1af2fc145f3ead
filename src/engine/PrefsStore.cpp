/*
 * Keeps preferences in a SQLite table with a copy of the values in memory. The constructor narrows
 * the permissions of the folder and files, opens the database, creates the table, prepares the
 * statements and loads the rows, in that order. From then on reads use only the map, while sets
 * and deletes run their statement first and change the map after it. A failure to open throws; a
 * later failed write is logged and the map changes all the same.
 */
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

// Stored in the kind column; the numbers are part of the file format.
enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

using Value = std::variant<int, float, std::string>;

// The bits to clear, 0070 | 0007 = 0077: a file's 0644 becomes 0600 and a folder's 0755 becomes
// 0700.
constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;

// Reads errno, so it has to come straight after the call that failed.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Made 0600 when missing; an existing one is tightened by the caller.
void CreatePrivateFile(const std::filesystem::path& file) {
  // Without O_TRUNC or O_EXCL an existing store keeps its content and its mode. The mode given
  // here counts only for a new file, and the umask can only narrow it.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) ::close(fd);
  // Else the database open below says why.
}

}  // namespace

std::optional<std::string> RestrictToOwner(const std::filesystem::path& path) {
  struct stat st {};
  // A missing path counts as done, since the constructor also asks about log files that may not
  // exist.
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? std::nullopt : std::optional(SystemError("cannot look at", path));
  if (st.st_uid != ::geteuid())
    return path.string() + " belongs to another user; its permissions stay as they are";
  if (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
    return path.string() + " is shared by every user; its permissions stay as they are";
  if ((st.st_mode & kGroupAndOthers) == 0) return std::nullopt;
  // 07777 takes the file type out of st_mode and keeps the permission and special bits: 0100644
  // becomes 0644, and without 0077 it is 0600.
  if (::chmod(path.c_str(), st.st_mode & 07777 & ~kGroupAndOthers) != 0)
    return SystemError("cannot restrict", path);
  return std::nullopt;
}

std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder) {
  std::filesystem::path f = folder;
  if (!f.has_filename()) f = f.parent_path();  // "data/" is "data"
  if (f.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(f.parent_path(), ec);
    if (ec)
      throw std::runtime_error("cannot create " + f.parent_path().string() + ": " + ec.message());
  }
  // Made private from the start: never a moment open to others.
  if (::mkdir(f.c_str(), S_IRWXU) == 0) {
    // The umask may have taken even owner bits from mkdir's mode; chmod sets exactly 0700.
    if (::chmod(f.c_str(), S_IRWXU) != 0) return SystemError("cannot restrict", f);
    return std::nullopt;
  }
  // mkdir itself tells whether the folder exists, so one that another process makes at the same
  // moment is handled like any existing folder.
  if (errno != EEXIST) throw std::runtime_error(SystemError("cannot create", f));
  std::error_code ec;
  if (!std::filesystem::is_directory(f, ec))
    throw std::runtime_error("cannot create " + f.string() + ": a file is in its place");
  return RestrictToOwner(f);
}

struct PrefsStore::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::unordered_map<std::string, Value> values;

  // Also runs when the constructor throws half way, with some pointers still null; SQLite takes
  // null in these calls and does nothing. The statements go before the connection they belong to.
  ~Impl() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    sqlite3_close_v2(db);
  }

  // Before the open there is no connection to ask for a message, so only the caller's words are
  // used. During construction the throw also destroys the Impl, which closes what was opened.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string msg = "PlayerPrefs: cannot open " + file.string() + ": " + what;
    if (db) msg += ": " + std::string(sqlite3_errmsg(db));
    throw std::runtime_error(msg);
  }

  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }

  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
      Fail(sql);
    return st;
  }

  void Load() {
    sqlite3_stmt* st = Prepare("SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // The length comes from SQLite, not from a terminating zero, so a key with zero bytes inside
      // stays whole.
      std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      switch (sqlite3_column_int(st, 1)) {
        case kInt:
          values[key] = sqlite3_column_int(st, 2);
          break;
        case kFloat:
          // SQLite keeps reals as doubles, which hold every finite float exactly, so narrowing
          // gives back the value that was set.
          values[key] = static_cast<float>(sqlite3_column_double(st, 2));
          break;
        case kString: {
          const void* p = sqlite3_column_blob(st, 2);
          size_t n = static_cast<size_t>(sqlite3_column_bytes(st, 2));
          // SQLite returns a null pointer for NULL and for a zero-length blob; both become an
          // empty string.
          values[key] = p ? std::string(static_cast<const char*>(p), n) : std::string();
          break;
        }
        default:
          break;  // a kind this build does not know: leave it alone
      }
    }
    sqlite3_finalize(st);
    // The loop also ends on an error. Only SQLITE_DONE means that all rows were read; otherwise
    // the store does not open with just a part of its values.
    if (rc != SQLITE_DONE) Fail("reading the stored values");
  }

  // Runs one statement under autocommit, so the change is committed when it
  // returns. A failed write is logged; the in-memory value still holds for
  // this run.
  void Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
      Debug::LogError("PlayerPrefs: write to " + file.string() + " failed: " + sqlite3_errmsg(db));
    // A statement that has been stepped must be reset before it can be bound again. The error text
    // is read above, before these calls can change it.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }

  void BindKey(sqlite3_stmt* st, const std::string& key) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on how long the
    // caller's string lives.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }

  // The type held by the variant picks both the kind number and the way the value is bound, and
  // Load uses that kind to rebuild the same type.
  void Store(const std::string& key, Value v) {
    BindKey(upsert, key);
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(upsert, 2, kInt);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(upsert, 2, kFloat);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_int(upsert, 2, kString);
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Run(upsert);
    // Replaces the whole variant, so a key can change its type: after SetInt over a string,
    // GetString gives the default.
    values[key] = std::move(v);
  }

  // Null for a missing key and also for a value of another type. After SetInt("n", 3),
  // GetFloat("n", 1) finds no float and returns 1.
  template <class T>
  const T* Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PrefsStore::PrefsStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.file = file;
  // Permissions that stay too wide are only logged and the store still opens; a folder that cannot
  // be made stops it.
  auto warn = [](const std::optional<std::string>& why) {
    if (why) Debug::LogWarning("PlayerPrefs: " + *why);
  };
  if (file.has_parent_path()) {
    try {
      warn(MakePrivateFolder(file.parent_path()));
    } catch (const std::exception& e) {
      d.Fail(std::string("cannot create its folder: ") + e.what());
    }
  }
  // SQLite gives its -wal and -shm files the mode of the store file; those
  // left by an earlier run are tightened here.
  CreatePrivateFile(file);
  for (const char* suffix : {"", "-wal", "-shm"}) warn(RestrictToOwner(file.string() + suffix));
  // SQLite normally hands back a connection even when the open fails, which lets Fail read its
  // message and leaves it to ~Impl to close.
  if (sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    d.Fail("sqlite3_open_v2");
  // WAL with synchronous=NORMAL: a commit has been written to the WAL file
  // (the OS page cache) before the set returns, so a killed process loses
  // nothing; only a power cut may drop the newest commits.
  d.Exec("PRAGMA journal_mode=WAL");
  d.Exec("PRAGMA synchronous=NORMAL");
  // Has to come before the statements below, which are compiled against this table. The value
  // column has no declared type, so integers, reals and text stay as they were bound.
  d.Exec(
      "CREATE TABLE IF NOT EXISTS prefs ("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
  d.upsert = d.Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  d.remove = d.Prepare("DELETE FROM prefs WHERE key = ?1");
  d.removeAll = d.Prepare("DELETE FROM prefs");
  d.Load();
}

PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(const std::string& key, int def) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : def;
}

void PrefsStore::SetInt(const std::string& key, int value) { impl_->Store(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { impl_->Store(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) {
  impl_->Store(key, value);
}

// True for a value of any type, even where a typed get would return its default.
bool PrefsStore::HasKey(const std::string& key) const { return impl_->values.count(key) > 0; }

// A key that is not there is no error: the DELETE matches no row and still ends with SQLITE_DONE.
void PrefsStore::DeleteKey(const std::string& key) {
  impl_->BindKey(impl_->remove, key);
  impl_->Run(impl_->remove);
  impl_->values.erase(key);
}

void PrefsStore::DeleteAll() {
  impl_->Run(impl_->removeAll);
  impl_->values.clear();
}

void PrefsStore::Save() {}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [k, v] : impl_->values) keys.push_back(k);
  // The map has no order of its own; sorting makes the list the same for the same keys.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
