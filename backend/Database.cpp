#include "backend/Database.h"

#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace backend {
namespace {

// More distinct SQL texts than this and a connection's cache starts over:
// the backend's statements are fixed texts, so only a caller that builds
// its SQL would get here, and it must not grow the cache without end.
constexpr std::size_t kMostStatements = 512;
// Connections that read side by side, besides the one that writes.
constexpr unsigned kMostReaders = 8;
constexpr int kBusyMilliseconds = 2000;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

bool OnlyWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \n\t\r") == std::string_view::npos;
}

void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const Database::Value& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::nullptr_t>(value)) {
    rc = sqlite3_bind_null(statement, index);
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(statement, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(statement, index, *d);
  } else {
    const auto& s = std::get<std::string>(value);
    // The text stays alive and unchanged until the bindings are cleared.
    rc = sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  if (rc != SQLITE_OK) Fail(db, "bind");
}

Database::Value Cell(sqlite3_stmt* statement, int c) {
  switch (sqlite3_column_type(statement, c)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, c);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, c);
    case SQLITE_NULL:
      return nullptr;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      return std::string(text ? text : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
    }
  }
}

// A cached statement is left as if new, whichever way its use ends: reset
// (which also ends the read it may hold) and without the caller's values.
class Using {
 public:
  explicit Using(sqlite3_stmt* statement) : statement_(statement) {}
  ~Using() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;

 private:
  sqlite3_stmt* statement_;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// SQLite counts the memory it takes under one lock for the whole process,
// which every connection's every allocation passes; nothing here reads the
// count. It can only be turned off before SQLite starts and while no other
// thread uses it, so this runs as the program starts; should SQLite have
// started already, the count stays on and only costs time.
const int kMemoryNotCounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// A name of the memdb file system, which keeps a database in this process's
// memory and lets several connections share it; the name is this object's.
std::string MemoryName() {
  static std::atomic<unsigned> next{0};
  return "file:/trekvale-state-" + std::to_string(next++) + "?vfs=memdb";
}

}  // namespace

// What a statement returned, copied out of SQLite so that the rows can be
// built without holding a connection.
struct database_detail::Table {
  std::vector<std::string> columns;
  std::vector<Database::Value> cells;  // row after row
};

namespace {

using database_detail::Table;

// One SQLite connection with its statements, each prepared once per SQL
// text and reset after every use; prepare_v3 statements prepare themselves
// again when the schema changes. Used by one thread at a time.
class Connection {
 public:
  Connection(const std::string& name, int flags, const std::string& shown) {
    // The locks of Database keep each connection to one thread at a time.
    if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open database " + shown + ": " + message);
    }
    // Another process (a second backend on the same file) waits instead of failing.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
  }
  ~Connection() {
    FinalizeAll();
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  std::mutex& mutex() { return mutex_; }
  sqlite3* db() const { return db_; }

  sqlite3_stmt* Prepared(std::string_view sql) {
    if (const auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &raw, &tail) != SQLITE_OK) {
      Fail(db_, "prepare");
    }
    if (!raw) throw std::runtime_error("no statement in SQL");
    // tail points into sql, which need not be NUL-terminated.
    if (!OnlyWhiteSpace(
            std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
      sqlite3_finalize(raw);
      throw std::runtime_error("one statement per call");
    }
    // Every cached statement is reset between uses, so none is in use here.
    if (statements_.size() >= kMostStatements) FinalizeAll();
    statements_.emplace(sql, raw);
    return raw;
  }

  // Runs a statement of this connection; fills table when given one.
  // Returns the number of rows it changed.
  std::int64_t Run(sqlite3_stmt* statement, const Database::Values& values, Table* table) {
    const Using in_use(statement);
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
      throw std::runtime_error("SQL wants " +
                               std::to_string(sqlite3_bind_parameter_count(statement)) +
                               " values, got " + std::to_string(values.size()));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      Bind(db_, statement, static_cast<int>(i) + 1, values[i]);
    }
    for (bool first = true;; first = false) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) return sqlite3_changes64(db_);
      if (rc != SQLITE_ROW) Fail(db_, "step");
      if (!table) continue;
      const int columns = sqlite3_column_count(statement);
      // The names are read after the first step: a statement prepared again
      // for a changed schema may have other columns than when it was cached.
      if (first) {
        table->columns.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
          table->columns.emplace_back(sqlite3_column_name(statement, c));
      }
      for (int c = 0; c < columns; ++c) table->cells.push_back(Cell(statement, c));
    }
  }

  std::int64_t Run(std::string_view sql, const Database::Values& values = {}) {
    return Run(Prepared(sql), values, nullptr);
  }

 private:
  void FinalizeAll() {
    for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
  }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

// Reads share it, a write or a transaction holds it alone. A waiting writer
// goes before readers that come after it, so a steady stream of reads
// cannot keep a write waiting for ever.
class AccessLock {
 public:
  AccessLock() {
    pthread_rwlockattr_t attributes;
    pthread_rwlockattr_init(&attributes);
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&lock_, &attributes);
    pthread_rwlockattr_destroy(&attributes);
  }
  ~AccessLock() { pthread_rwlock_destroy(&lock_); }
  AccessLock(const AccessLock&) = delete;
  AccessLock& operator=(const AccessLock&) = delete;

  void lock_shared() { pthread_rwlock_rdlock(&lock_); }
  void unlock_shared() { pthread_rwlock_unlock(&lock_); }

  // The holder may take it again (a statement inside its transaction).
  void lock() {
    const auto me = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return;
    }
    pthread_rwlock_wrlock(&lock_);
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
  }
  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    pthread_rwlock_unlock(&lock_);
  }
  bool HeldHere() const {
    return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
  }

 private:
  pthread_rwlock_t lock_;
  // Only the holder sets it to itself, so no other thread reads its own id here.
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;
};

}  // namespace

namespace {

// The scope of the request this thread serves, innermost first.
thread_local Database::WriteScope* tCurrentScope = nullptr;

}  // namespace

struct Database::State {
  AccessLock access;
  std::unique_ptr<Connection> writer;
  std::vector<std::unique_ptr<Connection>> readers;

  // A free reader, or the one this thread waits for when none is free.
  std::unique_lock<std::mutex> Reader(Connection*& reader) {
    const std::size_t home = std::hash<std::thread::id>{}(std::this_thread::get_id());
    for (std::size_t i = 0; i < readers.size(); ++i) {
      reader = readers[(home + i) % readers.size()].get();
      std::unique_lock lock(reader->mutex(), std::try_to_lock);
      if (lock.owns_lock()) return lock;
    }
    reader = readers[home % readers.size()].get();
    return std::unique_lock(reader->mutex());
  }
};

Database::Database(const std::string& path) : state_(std::make_unique<State>()) {
  static_cast<void>(kMemoryNotCounted);
  const bool in_memory = path == kInMemory;
  const std::string name = in_memory ? MemoryName() : path;
  const int uri = in_memory ? SQLITE_OPEN_URI : 0;
  auto& writer = state_->writer;
  writer =
      std::make_unique<Connection>(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | uri, path);
  // Kept in memory, the rollback journal too: memdb would put it in a file.
  writer->Run(in_memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL");
  writer->Run("PRAGMA foreign_keys=ON");
  const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 2u, kMostReaders);
  for (unsigned i = 0; i < readers; ++i) {
    auto reader = std::make_unique<Connection>(name, SQLITE_OPEN_READONLY | uri, path);
    reader->Run("PRAGMA foreign_keys=ON");
    state_->readers.push_back(std::move(reader));
  }
}

Database::~Database() = default;

std::vector<Database::Row> Database::Query(std::string_view sql, const Values& values) {
  Table table;
  Run(sql, values, &table);
  // The rows are built outside the locks: they are the larger part of the work.
  std::vector<Row> rows;
  const std::size_t width = table.columns.size();
  if (width == 0) return rows;
  rows.reserve(table.cells.size() / width);
  for (std::size_t first = 0; first < table.cells.size(); first += width) {
    Row row = Row::object();
    for (std::size_t c = 0; c < width; ++c) {
      std::visit([&](auto& value) { row[table.columns[c]] = std::move(value); },
                 table.cells[first + c]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::int64_t Database::Execute(std::string_view sql, const Values& values) {
  return Run(sql, values, nullptr);
}

void Database::AddColumnIfMissing(std::string_view table, std::string_view column,
                                  std::string_view definition) {
  if (!Query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?",
             {std::string(table), std::string(column)})
           .empty())
    return;
  std::string statement = "ALTER TABLE ";
  statement.append(table).append(" ADD COLUMN ").append(column).append(" ").append(definition);
  Execute(statement);
}

void Database::Transaction(const std::function<void()>& body) {
  Connection& writer = *state_->writer;
  if (WriteScope* scope = Scope()) {
    Begin(*scope);
    writer.Run("SAVEPOINT body");
    try {
      body();
    } catch (...) {
      if (sqlite3_get_autocommit(writer.db()) == 0) {
        writer.Run("ROLLBACK TO body");
        writer.Run("RELEASE body");
      }
      throw;
    }
    writer.Run("RELEASE body");
    return;
  }
  std::lock_guard lock(state_->access);
  writer.Run("BEGIN IMMEDIATE");
  try {
    body();
  } catch (...) {
    // Some errors end the transaction by themselves; a second rollback would
    // hide the original error.
    if (sqlite3_get_autocommit(writer.db()) == 0) writer.Run("ROLLBACK");
    throw;
  }
  writer.Run("COMMIT");
}

Database::WriteScope::WriteScope(Database& db) : db_(db), outer_(tCurrentScope) {
  tCurrentScope = this;
}

Database::WriteScope::~WriteScope() {
  try {
    End(false);
  } catch (...) {
    // The rollback failed; the writer is given up all the same.
  }
  tCurrentScope = outer_;
}

bool Database::WriteScope::Wrote() const {
  return begun_ && sqlite3_total_changes64(db_.state_->writer->db()) != changes_;
}

void Database::WriteScope::Commit(const std::function<void()>& last) {
  if (!begun_) return;
  if (last && Wrote()) last();
  End(true);
}

void Database::WriteScope::End(bool commit) {
  if (!begun_) return;
  begun_ = false;
  State& state = *db_.state_;
  Connection& writer = *state.writer;
  // Taken in Begin; given back whichever way this ends.
  const std::unique_lock held(state.access, std::adopt_lock);
  // An error may have ended the transaction already.
  if (sqlite3_get_autocommit(writer.db()) != 0) return;
  if (commit) {
    try {
      writer.Run("COMMIT");
      return;
    } catch (...) {
      if (sqlite3_get_autocommit(writer.db()) == 0) writer.Run("ROLLBACK");
      throw;
    }
  }
  writer.Run("ROLLBACK");
}

Database::WriteScope* Database::Scope() const {
  return tCurrentScope && &tCurrentScope->db_ == this ? tCurrentScope : nullptr;
}

void Database::Begin(WriteScope& scope) {
  if (scope.begun_) return;
  state_->access.lock();
  try {
    state_->writer->Run("BEGIN IMMEDIATE");
  } catch (...) {
    state_->access.unlock();
    throw;
  }
  scope.begun_ = true;
  scope.changes_ = sqlite3_total_changes64(state_->writer->db());
}

std::int64_t Database::Run(std::string_view sql, const Values& values, Table* table) {
  State& state = *state_;
  // Inside this thread's transaction everything runs on the writer, which
  // sees what the transaction changed so far.
  if (!state.access.HeldHere()) {
    std::shared_lock shared(state.access);
    Connection* reader = nullptr;
    const auto in_use = state.Reader(reader);
    sqlite3_stmt* statement = reader->Prepared(sql);
    // Only a statement that reads and returns rows is a reader's: the
    // transaction statements count as reading too, and have no rows.
    if (sqlite3_stmt_readonly(statement) && sqlite3_column_count(statement) > 0)
      return reader->Run(statement, values, table);
  }
  // A request's first write begins its transaction, which holds the writer.
  if (WriteScope* scope = Scope()) Begin(*scope);
  std::lock_guard alone(state.access);
  Connection& writer = *state.writer;
  return writer.Run(writer.Prepared(sql), values, table);
}

}  // namespace backend
