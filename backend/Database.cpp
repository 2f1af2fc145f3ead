#include "backend/Database.h"

#include <memory>
#include <stdexcept>

#include <sqlite3.h>

namespace backend {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

bool OnlyWhiteSpace(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\n' && *text != '\t' && *text != '\r') return false;
  }
  return true;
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
    rc = sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()),
                           SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) Fail(db, "bind");
}

Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row = Database::Row::object();
  const int columns = sqlite3_column_count(statement);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(statement, c);
    switch (sqlite3_column_type(statement, c)) {
      case SQLITE_INTEGER:
        row[name] = sqlite3_column_int64(statement, c);
        break;
      case SQLITE_FLOAT:
        row[name] = sqlite3_column_double(statement, c);
        break;
      case SQLITE_NULL:
        row[name] = nullptr;
        break;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row[name] = std::string(text ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
      }
    }
  }
  return row;
}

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
    if (path != kInMemory) Run("PRAGMA journal_mode=WAL", {});
    Run("PRAGMA foreign_keys=ON", {});
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() { sqlite3_close(db_); }

std::vector<Database::Row> Database::Query(std::string_view sql, const Values& values) {
  return Run(sql, values);
}

std::int64_t Database::Execute(std::string_view sql, const Values& values) {
  std::lock_guard lock(mutex_);
  Run(sql, values);
  return sqlite3_changes64(db_);
}

void Database::Transaction(const std::function<void()>& body) {
  std::lock_guard lock(mutex_);
  Run("BEGIN IMMEDIATE", {});
  try {
    body();
  } catch (...) {
    // Some errors end the transaction by themselves; a second rollback would
    // hide the original error.
    if (sqlite3_get_autocommit(db_) == 0) Run("ROLLBACK", {});
    throw;
  }
  Run("COMMIT", {});
}

std::vector<Database::Row> Database::Run(std::string_view sql, const Values& values) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
      SQLITE_OK) {
    Fail(db_, "prepare");
  }
  Statement statement(raw);
  if (!statement) throw std::runtime_error("no statement in SQL");
  // tail points into sql, which need not be NUL-terminated.
  const std::string rest(tail, sql.data() + sql.size());
  if (!OnlyWhiteSpace(rest.c_str())) throw std::runtime_error("one statement per call");
  if (sqlite3_bind_parameter_count(raw) != static_cast<int>(values.size())) {
    throw std::runtime_error("SQL wants " + std::to_string(sqlite3_bind_parameter_count(raw)) +
                             " values, got " + std::to_string(values.size()));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    Bind(db_, raw, static_cast<int>(i) + 1, values[i]);
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
      rows.push_back(ReadRow(raw));
    } else if (rc == SQLITE_DONE) {
      return rows;
    } else {
      Fail(db_, "step");
    }
  }
}

}  // namespace backend
