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
  // and is rethrown. Other threads wait until it ends. Inside a WriteScope
  // it is a savepoint of the scope's transaction.
  void Transaction(const std::function<void()>& body);

  // Makes everything one request writes on this thread one transaction, so
  // that what the server records beside it commits with it or not at all.
  // The first write begins it and holds the writer until the scope ends;
  // reads before that run beside other callers as always, and a request that
  // writes nothing never waits for the writer. What is not committed is
  // rolled back when the scope goes.
  class WriteScope {
   public:
    explicit WriteScope(Database& db);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // Whether a statement of the scope changed a row.
    bool Wrote() const;
    // Runs last inside the transaction if the scope wrote, then commits.
    void Commit(const std::function<void()>& last = {});

   private:
    friend class Database;
    void End(bool commit);

    Database& db_;
    WriteScope* outer_;
    bool begun_ = false;
    std::int64_t changes_ = 0;  // the writer's count of changed rows when begun
  };

 private:
  struct State;

  // This thread's scope on this database, if any.
  WriteScope* Scope() const;
  // Begins the scope's transaction unless it has.
  void Begin(WriteScope& scope);

  std::int64_t Run(std::string_view sql, const Values& values, database_detail::Table* table);

  std::unique_ptr<State> state_;
};

}  // namespace backend
