#pragma once
// The backend's SQLite state. Every statement is prepared with its values
// bound: nothing a client sends is ever pasted into SQL text.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class Database {
 public:
  using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
  using Values = std::vector<Value>;
  // A result row: column name -> value (integers, reals, text, null).
  using Row = nlohmann::ordered_json;

  static constexpr const char* kInMemory = ":memory:";

  // Opens or creates the database; a file is put in WAL mode. Throws
  // std::runtime_error when it cannot be opened.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs exactly one statement with values bound to its '?' placeholders and
  // returns its rows. Throws std::runtime_error on an SQL error, a wrong
  // number of values, or more than one statement in sql.
  std::vector<Row> Query(std::string_view sql, const Values& values = {});
  // The same, for statements without rows; returns the number of rows changed.
  std::int64_t Execute(std::string_view sql, const Values& values = {});

  // Runs body inside one transaction; an exception from body rolls it back
  // and is rethrown. Other threads wait until it ends.
  void Transaction(const std::function<void()>& body);

 private:
  // What a statement returned, copied out of SQLite so that the rows can be
  // built without holding the connection.
  struct Table {
    std::vector<std::string> columns;
    std::vector<Value> cells;  // row after row
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // Runs the statement under the lock; fills table when given one. Returns
  // the number of rows it changed.
  std::int64_t Run(std::string_view sql, const Values& values, Table* table);
  sqlite3_stmt* Prepared(std::string_view sql);
  void FinalizeAll();

  sqlite3* db_ = nullptr;
  // Held only while SQLite works, and for the whole of a transaction.
  std::recursive_mutex mutex_;
  // Each SQL text is prepared once and reset after every use; prepare_v3
  // statements prepare themselves again when the schema changes.
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

}  // namespace backend
