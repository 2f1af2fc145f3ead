// The SQLite helper and the seeded world.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Database.h"
#include "backend/Seed.h"

namespace {

using backend::Database;

class DatabaseTest : public testing::Test {
 protected:
  void SetUp() override { db_.Execute("CREATE TABLE t (a, b, c, d)"); }

  std::int64_t Count() { return db_.Query("SELECT COUNT(*) AS n FROM t").at(0)["n"]; }

  Database db_{Database::kInMemory};
};

TEST_F(DatabaseTest, BoundValuesRoundTripWithTheirTypes) {
  const std::string hostile = "x'); DROP TABLE t; --";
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
  EXPECT_EQ(db_.Execute("UPDATE t SET b = ? WHERE a >= ?", {"x", std::int64_t{1}}), 2);
}

struct BadCall {
  const char* name;
  const char* sql;
  Database::Values values;
};

class DatabaseBadCallTest : public DatabaseTest, public testing::WithParamInterface<BadCall> {};

void PrintTo(const BadCall& c, std::ostream* out) { *out << c.name; }

TEST_P(DatabaseBadCallTest, ThrowsAndChangesNothing) {
  EXPECT_THROW(db_.Execute(GetParam().sql, GetParam().values), std::runtime_error);
  EXPECT_EQ(Count(), 0);
}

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
  EXPECT_THROW(db_.Transaction([&] {
    db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{1}});
    throw std::runtime_error("abandon");
  }),
               std::runtime_error);
  EXPECT_EQ(Count(), 0);

  db_.Transaction([&] { db_.Execute("INSERT INTO t (a) VALUES (?)", {std::int64_t{2}}); });
  EXPECT_EQ(Count(), 1);
}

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
  for (const auto& table : tables) {
    SCOPED_TRACE(table.file);
    const auto file = SeedFile(table.file);
    ASSERT_FALSE(file.empty());
    const auto rows = db.Query(table.sql);
    ASSERT_EQ(rows.size(), file.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]["id"], file[i]["id"]);
      if (file[i].contains("name")) {
        EXPECT_EQ(rows[i]["name"], file[i]["name"]);
      }
    }
  }
  const auto question = db.Query("SELECT answers, correct FROM questions WHERE id = ?",
                                 {std::int64_t{1}});
  const auto answers = nlohmann::json::parse(question.at(0)["answers"].get<std::string>());
  EXPECT_EQ(answers, SeedFile("questions.json")[0]["answers"]);
}

TEST(SeedTest, AMissingSeedFileIsAnError) {
  Database db(Database::kInMemory);
  const auto empty = std::filesystem::temp_directory_path() / "trekvale-no-seed";
  std::filesystem::create_directories(empty);
  EXPECT_THROW(backend::LoadSeed(db, empty), std::runtime_error);
  std::filesystem::remove(empty);
  // The failed attempt left no half world behind: a good seed still loads.
  EXPECT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
}

}  // namespace
