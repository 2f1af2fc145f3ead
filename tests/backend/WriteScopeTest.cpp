// A request's writes as one transaction: committed together with what the
// server adds at the end, or not at all, and no writer held for reads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <stdexcept>
#include <vector>

#include "backend/Database.h"

namespace {

using backend::Database;
using namespace std::chrono_literals;

// Every test gets a fresh in-memory database with one table of integers, so the rows left at the
// end show which writes lasted. Insert and Values use the same db_ as the scope under test, so
// calls made on the scope's own thread take part in its transaction, while calls from another
// thread compete with it. Values sorts its rows, which keeps the comparisons independent of
// insertion order.
class WriteScopeTest : public testing::Test {
 protected:
  WriteScopeTest() { db_.Execute("CREATE TABLE t (v INTEGER NOT NULL)"); }

  void Insert(std::int64_t v) { db_.Execute("INSERT INTO t (v) VALUES (?)", {v}); }

  std::vector<std::int64_t> Values() {
    std::vector<std::int64_t> out;
    for (const auto& row : db_.Query("SELECT v FROM t ORDER BY v"))
      out.push_back(row.at("v").get<std::int64_t>());
    return out;
  }

  Database db_{Database::kInMemory};
};

TEST_F(WriteScopeTest, AScopeCommitsItsWritesWithItsLastStatementsOrNothing) {
  const struct {
    const char* name;
    bool commit;
    bool lastFails;
    std::vector<std::int64_t> kept;
  } cases[] = {
      {"committed", true, false, {1, 2, 3}},
      {"ended without a commit", false, false, {}},
      {"its last statements fail", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db_.Execute("DELETE FROM t");
    try {
      // Declared inside the try, so the scope has ended, by commit or by rollback, before Values
      // reads the table below.
      Database::WriteScope scope(db_);
      Insert(1);
      // An inner Transaction joins the scope instead of committing by itself: without
      // scope.Commit, row 2 disappears together with row 1.
      db_.Transaction([&] { Insert(2); });
      if (c.commit)
        scope.Commit([&] {
          Insert(3);
          // Thrown from within Commit, this passes out to the catch and takes rows 1 and 2 with
          // it, not just 3.
          if (c.lastFails) throw std::runtime_error("the reply cannot be kept");
        });
    } catch (const std::runtime_error&) {
      EXPECT_TRUE(c.lastFails);
    }
    EXPECT_EQ(Values(), c.kept);
  }
}

// A write that changed no row is no write: the server keeps no reply.
TEST_F(WriteScopeTest, AScopeWroteOnlyIfARowChanged) {
  Database::WriteScope scope(db_);
  db_.Execute("DELETE FROM t WHERE v = 7");
  EXPECT_FALSE(scope.Wrote());
  bool ran = false;
  // Commit skips its callback when nothing was written, so ran stays false.
  scope.Commit([&] { ran = true; });
  EXPECT_FALSE(ran);
}

TEST_F(WriteScopeTest, ACaughtTransactionInsideRollsBackOnlyItsBody) {
  {
    Database::WriteScope scope(db_);
    Insert(1);
    try {
      db_.Transaction([&] {
        Insert(2);
        throw std::runtime_error("refused");
      });
    } catch (const std::runtime_error&) {
    }
    // The scope stays usable after the caught failure.
    Insert(3);
    scope.Commit();
  }
  EXPECT_EQ(Values(), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(WriteScopeTest, OnlyAScopeThatWroteHoldsTheWriterUntilItEnds) {
  Database::WriteScope scope(db_);
  EXPECT_TRUE(Values().empty());
  EXPECT_FALSE(scope.Wrote());
  auto beside = std::async(std::launch::async, [&] { Insert(1); });
  EXPECT_EQ(beside.wait_for(10s), std::future_status::ready) << "reads hold no writer";

  Insert(2);
  EXPECT_TRUE(scope.Wrote());
  auto after = std::async(std::launch::async, [&] { Insert(3); });
  // The future's destructor waits for its insert and runs before the scope's, so a fatal assertion
  // here could hang the test; Commit has to be reached.
  EXPECT_EQ(after.wait_for(100ms), std::future_status::timeout) << "the writer is held";
  scope.Commit();
  EXPECT_EQ(after.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(Values(), (std::vector<std::int64_t>{1, 2, 3}));
}

}  // namespace
