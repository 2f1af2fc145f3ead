// The SQLite helper and the seeded world.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/Database.h"
#include "backend/Seed.h"

namespace {

using backend::Database;

// Checks the database wrapper on small hand-made tables, then the loading of the seed files into a
// new database. The fixture covers binding, errors, rollback, reuse of prepared statements and use
// from several threads at once. Many tests run the same SQL text repeatedly, since a statement
// kept from an earlier call is where stale values, locks or columns would show. The seed tests
// open their own databases and compare the stored rows with the JSON files they came from.
class DatabaseTest : public testing::Test {
 protected:
  // The columns have no declared type, so SQLite applies no conversion and a value comes back with
  // the type it was bound with.
  void SetUp() override { db_.Execute("CREATE TABLE t (a, b, c, d)"); }

  std::int64_t Count() { return db_.Query("SELECT COUNT(*) AS n FROM t").at(0)["n"]; }

  // GoogleTest builds a new fixture for each test, so each starts with its own database holding
  // just the empty table t.
  Database db_{Database::kInMemory};
};

TEST_F(DatabaseTest, BoundValuesRoundTripWithTheirTypes) {
  // Pasted into the SQL text, the quote would end the literal and the rest would run. Bound, it is
  // stored and also matched in the WHERE clause as plain text.
  const std::string hostile = "x'); DROP TABLE t; --";
  // The largest 64-bit integer has no exact double, so any detour through floating point would
  // change it.
  const auto big = std::numeric_limits<std::int64_t>::max();
  db_.Execute("INSERT INTO t VALUES (?, ?, ?, ?)", {nullptr, big, 2.5, hostile});

  const auto rows = db_.Query("SELECT a, b, c, d FROM t WHERE d = ?", {hostile});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0]["a"].is_null());
  EXPECT_EQ(rows[0]["b"].get<std::int64_t>(), big);
  EXPECT_EQ(rows[0]["c"].get<double>(), 2.5);
  EXPECT_EQ(rows[0]["d"], hostile);
  EXPECT_EQ(Count(), 1);
}

TEST_F(DatabaseTest, ExecuteReportsTheRowsChanged) {
  for (std::int64_t i = 0; i < 3; ++i) db_.Execute("INSERT INTO t (a) VALUES (?)", {i});
  // The rows hold 0, 1 and 2; a >= 1 matches two of them.
  EXPECT_EQ(db_.Execute("UPDATE t SET b = ? WHERE a >= ?", {"x", std::int64_t{1}}), 2);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadCall {
  const char* name;
  const char* sql;
  Database::Values values;
};

class DatabaseBadCallTest : public DatabaseTest, public testing::WithParamInterface<BadCall> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCall's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BadCall& c, std::ostream* out) { *out << c.name; }

TEST_P(DatabaseBadCallTest, ThrowsAndChangesNothing) {
  // Twice: a refused text must not be kept and run the next time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(db_.Execute(GetParam().sql, GetParam().values), std::runtime_error);
  }
  EXPECT_EQ(Count(), 0);
}

// SQLite itself reads an unbound parameter as NULL, so TooFewValues would insert a row if the
// wrapper did not compare the counts.
const BadCall kBadCalls[] = {
    // The first statement must not run either: only one is ever prepared.
    {"TwoStatements", "INSERT INTO t (a) VALUES (1); DELETE FROM t", {}},
    {"TooFewValues", "INSERT INTO t (a, b) VALUES (?, ?)", {std::int64_t{1}}},
    {"TooManyValues", "INSERT INTO t (a) VALUES (?)", {std::int64_t{1}, std::int64_t{2}}},
    {"SyntaxError", "INSERT INTO t VALUES (", {}},
    {"UnknownTable", "INSERT INTO nowhere (a) VALUES (?)", {std::int64_t{1}}},
};

INSTANTIATE_TEST_SUITE_P(Calls, DatabaseBadCallTest, testing::ValuesIn(kBadCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, TransactionRollsBackWhenItsBodyThrows) {
  // The exception has to reach the caller as well as undo the insert; swallowing it would hide the
  // failure.
  EXPECT_THROW(db_.Transaction([&] {
    db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{1}});
    throw std::runtime_error("abandon");
  }),
               std::runtime_error);
  EXPECT_EQ(Count(), 0);

  db_.Transaction([&] { db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{2}}); });
  // One row, not two: the abandoned insert has not come back with the later commit.
  EXPECT_EQ(Count(), 1);
}

// Statements are prepared once per SQL text and used again: these are the
// ways a reused statement could carry something over from its last use.
TEST_F(DatabaseTest, TheSameSqlRunsWithEachCallsOwnValues) {
  const char* insert = "INSERT INTO t (a, b) VALUES (?, ?)";
  // Each row binds another kind of value to the same parameter, so a type or length left from the
  // previous call would show up in the next row.
  const struct {
    std::int64_t key;
    Database::Value value;
  } rows[] = {
      {1, std::string(40, 'x')},  // longer than the text after it
      {2, std::string("y")},     {3, nullptr}, {4, 2.5}, {5, std::int64_t{-7}},
  };
  for (const auto& row : rows) db_.Execute(insert, {row.key, row.value});

  const char* select = "SELECT b FROM t WHERE a = ?";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    const auto found = db_.Query(select, {row.key});
    ASSERT_EQ(found.size(), 1u);
    // The visit turns whichever type the variant holds into JSON, so nullptr is compared with JSON
    // null and -7 with an integer.
    std::visit([&](const auto& v) { EXPECT_EQ(found[0]["b"], nlohmann::ordered_json(v)); },
               row.value);
  }
  // The last lookup found a row; a key that matches nothing must not return that row again.
  EXPECT_TRUE(db_.Query(select, {std::int64_t{99}}).empty());
  // A query read only partly by nobody: each call starts from the first row.
  for (int call = 0; call < 2; ++call)
    EXPECT_EQ(db_.Query("SELECT a FROM t ORDER BY a").size(), 5u);
}

TEST_F(DatabaseTest, AStatementThatFailsMidwayCanRunAgain) {
  db_.Execute("CREATE TABLE u (k INTEGER UNIQUE)");
  // json_each makes one row of each array element, so a single INSERT can fail at its third row
  // with two already written.
  const char* insert = "INSERT INTO u (k) SELECT value FROM json_each(?)";
  // The third row breaks the constraint after two went in: none stay.
  EXPECT_THROW(db_.Execute(insert, {std::string("[1, 2, 2]")}), std::runtime_error);
  EXPECT_EQ(db_.Query("SELECT COUNT(*) AS n FROM u").at(0)["n"], 0);
  EXPECT_EQ(db_.Execute(insert, {std::string("[3, 4]")}), 2);

  // A query that fails on its second row, after handing out the first.
  db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{-1}});
  // abs() of the smallest 64-bit integer has no positive counterpart, and SQLite raises an
  // overflow error. The order by rowid puts the good row, -1, ahead of it.
  db_.Execute("INSERT INTO t (a) VALUES (?)", {std::numeric_limits<std::int64_t>::min()});
  const char* select = "SELECT abs(a) AS v FROM t ORDER BY rowid";
  EXPECT_THROW(db_.Query(select), std::runtime_error);
  // Nothing of the failed query holds the table: it can be written and dropped.
  EXPECT_EQ(db_.Execute("DELETE FROM t WHERE a < ?", {std::int64_t{-1}}), 1);
  const auto rows = db_.Query(select);
  ASSERT_EQ(rows.size(), 1u);
  // The delete removed just the row that overflowed, so the same text now runs through and gives
  // abs(-1) = 1.
  EXPECT_EQ(rows[0]["v"], 1);
  db_.Execute("DROP TABLE u");
}

TEST_F(DatabaseTest, ACachedStatementFollowsSchemaChanges) {
  // The same text is used to the end of the test. The star is expanded when a statement is
  // prepared, so each change of the table needs the kept statement prepared again.
  const char* select = "SELECT * FROM t";
  db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{1}});
  ASSERT_EQ(db_.Query(select).at(0).size(), 4u);

  // The row is older than the column, and SQLite fills in the default when it is read.
  db_.Execute("ALTER TABLE t ADD COLUMN e DEFAULT 'new'");
  auto row = db_.Query(select).at(0);
  EXPECT_EQ(row.size(), 5u);
  EXPECT_EQ(row["e"], "new");

  // The number of columns stays at 5 here, so column names remembered from the last run would go
  // unnoticed by a check of the count alone.
  db_.Execute("ALTER TABLE t RENAME COLUMN a TO first");
  row = db_.Query(select).at(0);
  EXPECT_EQ(row["first"], 1);
  EXPECT_FALSE(row.contains("a"));

  // Gone, the statement fails; made again, the same text finds the new table.
  db_.Execute("DROP TABLE t");
  EXPECT_THROW(db_.Query(select), std::runtime_error);
  db_.Execute("CREATE TABLE t (x)");
  db_.Execute("INSERT INTO t (x) VALUES (?)", {std::string("again")});
  row = db_.Query(select).at(0);
  EXPECT_EQ(row, (Database::Row{{"x", "again"}}));
}

TEST_F(DatabaseTest, ManyDistinctStatementsStayCorrect) {
  // Far more texts than are ever kept prepared at once.
  for (int round = 0; round < 2; ++round) {
    // Steps of 7 below 2000 give 286 different texts. The second round returns to the earliest
    // ones after all the others have run.
    for (std::int64_t n = 0; n < 2000; n += 7) {
      const std::string sql = "SELECT ? + " + std::to_string(n) + " AS v";
      ASSERT_EQ(db_.Query(sql, {std::int64_t{1}}).at(0)["v"], n + 1) << sql;
    }
  }
}

TEST(DatabaseMemoryTest, EachInMemoryDatabaseIsItsOwn) {
  Database first(Database::kInMemory);
  Database second(Database::kInMemory);
  first.Execute("CREATE TABLE only_here (a)");
  first.Execute("INSERT INTO only_here (a) VALUES (?)", {std::int64_t{1}});
  // Were the two databases one, this would find the table and its row. The second then makes a
  // table of the same name with another column.
  EXPECT_THROW(second.Query("SELECT a FROM only_here"), std::runtime_error);
  second.Execute("CREATE TABLE only_here (b)");
  EXPECT_TRUE(second.Query("SELECT b FROM only_here").empty());
  EXPECT_EQ(first.Query("SELECT a FROM only_here").size(), 1u);
}

// Each round of each thread writes one plain row and one transaction of two rows, with column c
// set in the transaction's rows only.
TEST_F(DatabaseTest, ThreadsShareTheDatabase) {
  constexpr std::int64_t kThreads = 8;
  constexpr std::int64_t kRounds = 150;
  std::vector<std::thread> threads;
  // Sized before any thread starts, and each thread writes just its own slot, so the strings need
  // no lock; they are read after the joins.
  std::vector<std::string> errors(kThreads);
  for (std::int64_t id = 0; id < kThreads; ++id) {
    // The id is captured by value because the loop changes it while earlier threads are still
    // running.
    threads.emplace_back([&, id] {
      // An exception that left the thread's function would end the whole process, so its text is
      // kept for the main thread to check.
      try {
        for (std::int64_t i = 0; i < kRounds; ++i) {
          db_.Execute("INSERT INTO t (a, b, d) VALUES (?, ?, ?)",
                      {id, i, "thread " + std::to_string(id)});
          const auto mine = db_.Query("SELECT b, d FROM t WHERE a = ? AND b = ?", {id, i});
          if (mine.size() != 1 || mine[0]["d"] != "thread " + std::to_string(id))
            throw std::runtime_error("read another thread's row");
          // A transaction sees its own two rows or none of them.
          db_.Transaction([&] {
            db_.Execute("INSERT INTO t (a, c) VALUES (?, ?)", {id, std::int64_t{1}});
            db_.Execute("INSERT INTO t (a, c) VALUES (?, ?)", {id, std::int64_t{2}});
            const auto pairs =
                db_.Query("SELECT COUNT(*) AS n FROM t WHERE a = ? AND c IS NOT NULL", {id});
            // The thread sees its i earlier pairs and the one it just wrote: 2 rows in round 0,
            // 300 in round 149. A mismatch throws, which leaves the transaction and ends in the
            // catch below.
            if (pairs.at(0)["n"].get<std::int64_t>() != 2 * (i + 1))
              throw std::runtime_error("a transaction saw half of another");
          });
        }
      } catch (const std::exception& e) {
        errors[static_cast<std::size_t>(id)] = e.what();
      }
    });
  }
  // Outside them, a transaction's rows are seen all together or not at all.
  std::atomic<bool> writing{true};
  std::string seen_half;
  std::thread reader([&] {
    while (writing) {
      const auto n = db_.Query("SELECT COUNT(*) AS n FROM t WHERE c IS NOT NULL")
                         .at(0)["n"]
                         .get<std::int64_t>();
      // Rows with c set are added two at a time, so an odd count means a transaction was seen half
      // done.
      if (n % 2 != 0) seen_half = "saw " + std::to_string(n) + " rows";
    }
  });
  // The writers finish first, then the flag stops the reader, then the reader is joined. Joining
  // the reader before clearing the flag would wait forever.
  for (auto& t : threads) t.join();
  writing = false;
  reader.join();
  for (const auto& e : errors) EXPECT_EQ(e, "");
  EXPECT_EQ(seen_half, "");
  // 8 threads x 150 rounds x 3 rows = 3600.
  EXPECT_EQ(Count(), kThreads * kRounds * 3);
}

// A missing or empty file makes the parse throw, so a wrong seed directory fails the test instead
// of comparing nothing.
nlohmann::json SeedFile(const char* name) {
  std::ifstream in(std::filesystem::path(TREKVALE_SEED_DIR) / name);
  return nlohmann::json::parse(in);
}

TEST(SeedTest, ANewDatabaseGetsEverySeedRowOnce) {
  Database db(Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  EXPECT_FALSE(backend::LoadSeed(db, TREKVALE_SEED_DIR)) << "seeded a world twice";

  const struct {
    const char* file;
    const char* sql;
  } tables[] = {
      {"cities.json", "SELECT * FROM cities ORDER BY id"},
      {"jobs.json", "SELECT * FROM jobs ORDER BY id"},
      {"questions.json", "SELECT * FROM questions ORDER BY id"},
      {"items.json", "SELECT * FROM items ORDER BY id"},
  };
  // Rows are sorted by id and compared with the file by position, so each seed file must list its
  // entries in ascending id order.
  for (const auto& table : tables) {
    SCOPED_TRACE(table.file);
    const auto file = SeedFile(table.file);
    // An empty file would match an empty table and prove nothing.
    ASSERT_FALSE(file.empty());
    const auto rows = db.Query(table.sql);
    ASSERT_EQ(rows.size(), file.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(nlohmann::json(rows[i]["id"]), file[i]["id"]);
      if (file[i].contains("name")) {
        EXPECT_EQ(nlohmann::json(rows[i]["name"]), file[i]["name"]);
      }
    }
  }
  const auto question =
      db.Query("SELECT answers, correct FROM questions WHERE id = ?", {std::int64_t{1}});
  // Answers are stored as JSON text in one column. Parsing them back compares the content,
  // whatever the spacing.
  const auto answers = nlohmann::json::parse(question.at(0)["answers"].get<std::string>());
  EXPECT_EQ(answers, SeedFile("questions.json")[0]["answers"]);
}

TEST(SeedTest, AMissingSeedFileIsAnError) {
  Database db(Database::kInMemory);
  const auto empty = std::filesystem::temp_directory_path() / "trekvale-no-seed";
  // Succeeds when the directory is already there, and the remove below deletes it only while it is
  // empty.
  std::filesystem::create_directories(empty);
  EXPECT_THROW(backend::LoadSeed(db, empty), std::runtime_error);
  std::filesystem::remove(empty);
  // The failed attempt left no half world behind: a good seed still loads.
  EXPECT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
}

}  // namespace
