#include "backend/Database.h"

#include <stdexcept>

#include <sqlite3.h>

namespace backend {
namespace {

// More distinct SQL texts than this and the cache starts over: the backend's
// statements are fixed texts, so only a caller that builds its SQL would get
// here, and it must not grow the cache without end.
constexpr std::size_t kMostStatements = 512;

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
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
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

}  // namespace

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // Another process (a second backend on the same file) waits instead of failing.
  sqlite3_busy_timeout(db_, 2000);
  try {
    if (path != kInMemory) Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA foreign_keys=ON");
  } catch (...) {
    FinalizeAll();
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() {
  FinalizeAll();
  sqlite3_close(db_);
}

std::vector<Database::Row> Database::Query(std::string_view sql, const Values& values) {
  Table table;
  Run(sql, values, &table);
  // The rows are built outside the lock: they are the larger part of the work.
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

void Database::Transaction(const std::function<void()>& body) {
  std::lock_guard lock(mutex_);
  Execute("BEGIN IMMEDIATE");
  try {
    body();
  } catch (...) {
    // Some errors end the transaction by themselves; a second rollback would
    // hide the original error.
    if (sqlite3_get_autocommit(db_) == 0) Execute("ROLLBACK");
    throw;
  }
  Execute("COMMIT");
}

std::int64_t Database::Run(std::string_view sql, const Values& values, Table* table) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = Prepared(sql);
  const Using in_use(statement);
  if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
    throw std::runtime_error("SQL wants " + std::to_string(sqlite3_bind_parameter_count(statement)) +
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
      for (int c = 0; c < columns; ++c) table->columns.emplace_back(sqlite3_column_name(statement, c));
    }
    for (int c = 0; c < columns; ++c) table->cells.push_back(Cell(statement, c));
  }
}

sqlite3_stmt* Database::Prepared(std::string_view sql) {
  if (const auto it = statements_.find(sql); it != statements_.end()) return it->second;
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &raw, &tail) != SQLITE_OK) {
    Fail(db_, "prepare");
  }
  if (!raw) throw std::runtime_error("no statement in SQL");
  // tail points into sql, which need not be NUL-terminated.
  if (!OnlyWhiteSpace(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
    sqlite3_finalize(raw);
    throw std::runtime_error("one statement per call");
  }
  // Every cached statement is reset between uses, so none is in use here.
  if (statements_.size() >= kMostStatements) FinalizeAll();
  statements_.emplace(sql, raw);
  return raw;
}

void Database::FinalizeAll() {
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
}

}  // namespace backend
