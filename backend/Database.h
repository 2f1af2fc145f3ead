#pragma once
// The backend's SQLite state. Every statement is prepared with its values
// bound: nothing a client sends is ever pasted into SQL text.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace backend {

namespace database_detail {
struct Table;
}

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
  // number of values, or more than one statement in sql. Statements that
  // only read run side by side; one that writes runs alone.
  std::vector<Row> Query(std::string_view sql, const Values& values = {});
  // The same, for statements without rows; returns the number of rows changed.
  std::int64_t Execute(std::string_view sql, const Values& values = {});
  // Adds the column to an older world's table that lacks it. The names and
  // the definition are the program's own constants, never a caller's input.
  void AddColumnIfMissing(std::string_view table, std::string_view column,
                          std::string_view definition);

  // Runs body inside one transaction; an exception from body rolls it back
  // and is rethrown. Other threads wait until it ends.
  void Transaction(const std::function<void()>& body);

 private:
  struct State;

  std::int64_t Run(std::string_view sql, const Values& values, database_detail::Table* table);

  std::unique_ptr<State> state_;
};

}  // namespace backend
