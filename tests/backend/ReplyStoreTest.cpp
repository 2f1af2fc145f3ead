// The replies kept for request ids: a caller who floods the store pays with
// his own oldest replies only, and nobody is ever turned away for room.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/Database.h"
#include "backend/ReplayStore.h"

namespace {

using backend::Database;
using backend::Fields;
using backend::ReplayStore;
using backend::Reply;
using backend::ScriptCall;
using namespace std::chrono_literals;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

std::string Rid(const std::string& prefix, int n) {
  static const char* kHex = "0123456789abcdef";
  std::string rid = prefix;
  for (int shift = 28; shift >= 0; shift -= 4) rid += kHex[(n >> shift) & 15];
  return rid;
}

// The store on its own, over a database in memory.
class ReplayStoreTest : public testing::Test {
 protected:
  ReplayStore MakeStore(ReplayStore::Limits limits) {
    return ReplayStore(db_, limits, [this] { return now_; });
  }

  static void Keep(ReplayStore& store, const std::string& owner, const std::string& key,
                   const std::string& body) {
    store.Keep(key, owner, "h", Reply{200, body, backend::kJsonType});
  }

  static bool Kept(ReplayStore& store, const std::string& key) {
    return store.Find(key).has_value();
  }

  Database db_{Database::kInMemory};
  std::int64_t now_ = 1000;
};

// Over his quota, by count or by bytes, an owner loses his own oldest
// replies; another owner's stay. The newest stays even when it alone is
// over the bytes, since losing it would run its retry again.
TEST_F(ReplayStoreTest, AnOwnerOverHisQuotaLosesOnlyHisOwnOldest) {
  const struct {
    const char* name;
    std::size_t entries, bytes;
    std::size_t body;
    int kept;  // of the flooder's newest
  } cases[] = {
      {"by count", 5, 1 << 20, 1, 5},
      {"by bytes", 1000, 5 * 1400, 1000, 5},
      {"one reply over the bytes", 1000, 100, 1000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayStore store = MakeStore({.owner_entries = c.entries, .owner_bytes = c.bytes});
    db_.Execute("DELETE FROM request_replies");
    const std::string body(c.body, 'x');
    for (int i = 0; i < 3; ++i) Keep(store, "victim", Rid("v", i), body);
    for (int i = 0; i < 50; ++i) Keep(store, "flooder", Rid("f", i), body);
    // The victim keeps what he kept before the flood.
    const int victimKept = std::min(3, c.kept);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Kept(store, Rid("v", i)), i >= 3 - victimKept) << i;
    for (int i = 0; i < 50; ++i)
      EXPECT_EQ(Kept(store, Rid("f", i)), i >= 50 - c.kept) << "flooder's " << i;
    EXPECT_EQ(store.Size(), static_cast<std::size_t>(victimKept + c.kept));
  }
}

TEST_F(ReplayStoreTest, RepliesExpireAndAreSweptAsNewOnesAreKept) {
  ReplayStore store = MakeStore({});
  for (int i = 0; i < 100; ++i) Keep(store, "a", Rid("a", i), "1");
  now_ += 10 * 60 - 1;
  EXPECT_TRUE(Kept(store, Rid("a", 0)));
  now_ += 1;
  EXPECT_FALSE(Kept(store, Rid("a", 99))) << "expired";
  // Each reply kept sweeps a few expired ones, whoever kept them.
  for (int i = 0; i < 7; ++i) Keep(store, "b", Rid("b", i), "1");
  EXPECT_EQ(store.Size(), 7u);
  // An expired key is kept again under its own name.
  Keep(store, "a", Rid("a", 0), "2");
  ASSERT_TRUE(Kept(store, Rid("a", 0)));
  EXPECT_EQ(store.Find(Rid("a", 0))->reply.body, "2");
}

TEST_F(ReplayStoreTest, AClaimWaitsForTheRunningCopyUntilTheServerStops) {
  ReplayStore store = MakeStore({});
  ASSERT_TRUE(store.Claim("k"));
  auto copy = std::async(std::launch::async, [&] { return store.Claim("k"); });
  EXPECT_EQ(copy.wait_for(50ms), std::future_status::timeout) << "the copy waits";
  EXPECT_TRUE(store.Claim("other")) << "other keys do not";
  store.Release("k");
  ASSERT_EQ(copy.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(copy.get());

  auto late = std::async(std::launch::async, [&] { return store.Claim("k"); });
  EXPECT_EQ(late.wait_for(50ms), std::future_status::timeout);
  store.SetStopping(true);
  ASSERT_EQ(late.wait_for(10s), std::future_status::ready);
  EXPECT_FALSE(late.get()) << "turned away when the server stops";
}

// The whole server, answered in process: a write that counts each run.
class ReplyFloodTest : public raw_post::ScriptTest {
 protected:
  static constexpr const char* kScript = "count_write.php";

  explicit ReplyFloodTest(ReplayStore::Limits limits = {.owner_entries = 50})
      : ScriptTest(kStart, WithReplays(limits)) {
    server_.Db().Execute("CREATE TABLE counted (id INTEGER PRIMARY KEY, caller TEXT NOT NULL)");
    server_.Db().Execute("CREATE INDEX counted_by_caller ON counted (caller)");
    server_.Handle(kScript, [this](const ScriptCall& call) {
      const auto rows = server_.Db().Query("INSERT INTO counted (caller) VALUES (?) RETURNING id",
                                           {CallerOf(call)});
      return Reply::Json(backend::Envelope({{"run", rows.at(0).at("id")}}));
    });
  }

  static backend::ServerOptions WithReplays(ReplayStore::Limits limits) {
    backend::ServerOptions options;
    options.replays = limits;
    return options;
  }

  static std::string CallerOf(const ScriptCall& call) {
    return call.Field("uid").value_or(call.address);
  }

  // A caller as the tests name him: a user with his secret, or an address.
  struct Caller {
    std::string uid = {}, st = {};
    std::string address = "127.0.0.1";
  };
  Caller Player(const std::string& device) {
    Caller c;
    c.uid = NewDevice(device);
    c.st = Session(c.uid);
    return c;
  }

  std::optional<Reply> Write(const Caller& c, const std::string& rid) {
    ScriptCall call;
    call.script = kScript;
    if (!c.uid.empty()) call.fields = {{"uid", c.uid}, {"st", c.st}};
    call.fields.emplace_back("rid", rid);
    call.address = c.address;
    return server_.Respond(call);
  }

  std::int64_t Runs(const Caller& c) {
    return server_.Db()
        .Query("SELECT count(*) AS n FROM counted WHERE caller = ?",
               {c.uid.empty() ? c.address : c.uid})
        .at(0)
        .at("n")
        .get<std::int64_t>();
  }
};

// One caller floods the store with new ids; everyone else's kept replies
// still answer their retries, and everyone's new requests are served.
TEST_F(ReplyFloodTest, AFloodCostsTheFlooderHisOldestRepliesAndNobodyElseAnything) {
  const Caller user = Player("device-user");
  const Caller anonymous{.address = "10.0.0.5"};
  const struct {
    const char* name;
    Caller flooder;
  } cases[] = {
      {"a user", Player("device-flooder")},
      {"an address without a user", Caller{.address = "10.0.0.66"}},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string prefix(1, static_cast<char>('a' + round++));
    std::vector<std::string> first;
    for (const Caller* victim : {&user, &anonymous}) {
      const auto reply = Write(*victim, Rid(prefix, 0));
      ASSERT_TRUE(reply && reply->status == 200);
      first.push_back(reply->body);
    }
    const std::int64_t userRuns = Runs(user), anonymousRuns = Runs(anonymous);

    constexpr int kFlood = 5000;
    for (int i = 0; i < kFlood; ++i) {
      const auto reply = Write(c.flooder, Rid(prefix + "f", i));
      ASSERT_TRUE(reply && reply->status == 200) << i;
    }
    EXPECT_EQ(Runs(c.flooder), kFlood);

    // The victims' retries get their first replies and run nothing again.
    EXPECT_EQ(Write(user, Rid(prefix, 0))->body, first[0]);
    EXPECT_EQ(Write(anonymous, Rid(prefix, 0))->body, first[1]);
    EXPECT_EQ(Runs(user), userRuns);
    EXPECT_EQ(Runs(anonymous), anonymousRuns);
    // New requests are served at once.
    EXPECT_EQ(Write(user, Rid(prefix, 1))->status, 200);
    EXPECT_EQ(Runs(user), userRuns + 1);
    // The flooder keeps his newest 50: those retries run nothing, his
    // oldest have gone and run again.
    for (int i = kFlood - 50; i < kFlood; ++i) Write(c.flooder, Rid(prefix + "f", i));
    EXPECT_EQ(Runs(c.flooder), kFlood);
    Write(c.flooder, Rid(prefix + "f", 0));
    EXPECT_EQ(Runs(c.flooder), kFlood + 1);
    EXPECT_LE(server_.Db().Query("SELECT count(*) AS n FROM request_replies").at(0).at("n"),
              50 * 4);
  }
}

class ManyPlayersTest : public ReplyFloodTest {
 protected:
  ManyPlayersTest() : ReplyFloodTest(ReplayStore::Limits{}) {}
};

TEST_F(ManyPlayersTest, AHundredThousandRequestsWithIdsFromSixtyFourPlayersAreAllServed) {
  constexpr int kPlayers = 64;
  constexpr int kEach = 100000 / kPlayers + 1;
  std::vector<Caller> players;
  for (int p = 0; p < kPlayers; ++p) players.push_back(Player("device-" + std::to_string(p)));

  // One driver in turn for all: the writes take the writer one at a time
  // anyway, and threads would only add their hand-overs to the test's time.
  int refused = 0;
  for (int i = 0; i < kEach; ++i) {
    for (const auto& player : players) {
      const auto reply = Write(player, Rid("", i));
      if (!reply || reply->status != 200) ++refused;
    }
  }
  EXPECT_EQ(refused, 0);
  for (const auto& player : players) {
    EXPECT_EQ(Runs(player), kEach);
    // The newest replies are still kept.
    Write(player, Rid("", kEach - 1));
    EXPECT_EQ(Runs(player), kEach);
  }
}

}  // namespace
