// A request sent again with the same request id runs once: the copy gets the
// reply the first had, even when it comes while the first still runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/ReplayStore.h"
#include "backend/RewardScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fault;
using backend::Fields;
using backend::ReplayStore;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Success;
using namespace std::chrono_literals;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr const char* kRid = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherRid = "fedcba9876543210fedcba9876543210";

class RequestIdTest : public raw_post::ScriptTest {
 protected:
  RequestIdTest() : ScriptTest(kStart) {}

  Answer AddCoins(const std::string& uid, const std::string& coins, const std::string& rid) {
    return Call(RewardScripts::kAddCoinsScript, uid,
                {{"c", coins}, {"rid", rid}, {"src", RewardScripts::kSourceOfferwall}});
  }

  std::int64_t Coins(const std::string& uid) {
    return Call(RewardScripts::kUserCurrencyScript, uid).json["data"]["coins"];
  }

  std::size_t Posted(const std::string& script) {
    std::size_t n = 0;
    for (const auto& call : server_.Received()) n += call.script == script;
    return n;
  }
};

TEST_F(RequestIdTest, AMalformedRequestIdIsRefusedAndRunsNothing) {
  const std::string uid = NewDevice("device-A");
  const struct {
    const char* name;
    std::string rid;
  } cases[] = {
      {"empty", ""},
      {"too long", std::string(65, 'a')},
      {"upper case", "0123456789ABCDEF0123456789ABCDEF"},
      {"not hex", "0123456789abcdeg"},
      {"with a blank", " 0123456789abcdef"},
  };
  for (const auto& c : cases) {
    ExpectRefused(AddCoins(uid, "100", c.rid), AccountScripts::kCodeBadFields, c.name);
    ExpectRefused(Call("get_locales.php", Fields{{"rid", c.rid}}), AccountScripts::kCodeBadFields,
                  std::string(c.name) + " without a user");
  }
  EXPECT_EQ(Coins(uid), 0);
  // The longest allowed and a short one are fine; so is none at all.
  EXPECT_TRUE(Success(AddCoins(uid, "1", std::string(64, 'a'))));
  EXPECT_TRUE(Success(AddCoins(uid, "1", "7")));
  EXPECT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid,
                           {{"c", "1"}, {"src", RewardScripts::kSourceOfferwall}})));
  EXPECT_EQ(Coins(uid), 3);
}

TEST_F(RequestIdTest, ARepeatedRequestIdGetsTheFirstReplyAndRunsOnce) {
  const std::string uid = NewDevice("device-A");
  const Answer first = AddCoins(uid, "100", kRid);
  ASSERT_TRUE(Success(first)) << first.body;
  const Answer again = AddCoins(uid, "100", kRid);
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(Coins(uid), 100);
  // Even when the retry's other fields differ, the id names the request.
  EXPECT_EQ(AddCoins(uid, "5", kRid).body, first.body);
  EXPECT_EQ(Coins(uid), 100);

  EXPECT_EQ(AddCoins(uid, "100", kOtherRid).json["data"]["coins"], 200);
  // Request ids are per user: another device's same id is its own request.
  const std::string other = NewDevice("device-B");
  EXPECT_EQ(AddCoins(other, "7", kRid).json["data"]["coins"], 7);
  EXPECT_EQ(Coins(uid), 200);
}

TEST_F(RequestIdTest, AStoredReplyGoesOnlyToTheSecretThatMadeIt) {
  const std::string uid = NewDevice("device-A");
  const std::string secret = Session(uid);
  ASSERT_TRUE(Success(AddCoins(uid, "100", kRid)));
  const struct {
    const char* name;
    Fields fields;
    int code;
  } strangers[] = {
      {"no secret", {{"uid", uid}, {"c", "100"}, {"rid", kRid}}, AccountScripts::kCodeBadSession},
      {"a wrong secret",
       {{"uid", uid}, {"c", "100"}, {"rid", kRid}, {"st", std::string(64, 'b')}},
       AccountScripts::kCodeBadSession},
      {"no user id",
       {{"c", "100"}, {"rid", kRid}, {"st", secret}},
       AccountScripts::kCodeUnknownUser},
  };
  for (const auto& c : strangers)
    ExpectRefused(Call(RewardScripts::kAddCoinsScript, c.fields), c.code, c.name);
  EXPECT_EQ(Coins(uid), 100);
}

// A login's retry carries the secret the login replaced; it still gets the
// login's reply, with the new secret, and that secret stays valid.
TEST_F(RequestIdTest, ARetriedLoginGetsItsReplyWithTheOldSecret) {
  const std::string uid = NewDevice("device-A");
  const std::string before = Session(uid);
  const Fields login{{"sc", "1"},   {"start_city", "6"}, {"start_energy", "40"},
                     {"rid", kRid}, {"uid", uid},        {"st", before}};
  const Answer first = Call("login_quickstart.php", login);
  ASSERT_TRUE(Success(first)) << first.body;
  const std::string renewed = first.json["session"];
  const Answer retry = Call("login_quickstart.php", login);
  EXPECT_EQ(retry.body, first.body);
  EXPECT_EQ(Session(uid), renewed);
  EXPECT_TRUE(Success(Call(RewardScripts::kUserCurrencyScript, uid)));
  // Only the repeat is let through on the old secret, nothing new.
  ExpectRefused(Call(RewardScripts::kUserCurrencyScript,
                     Fields{{"uid", uid}, {"st", before}, {"rid", kOtherRid}}),
                AccountScripts::kCodeBadSession, "a new request on the replaced secret");
}

TEST_F(RequestIdTest, ARetriedDeviceIdRequestKeepsTheSecretItHandedOut) {
  const Fields ask{{"uid", "device-A"}, {"rid", kRid}};
  const Answer first = Call("get_unique_identifier.php", ask);
  const Answer retry = Call("get_unique_identifier.php", ask);
  EXPECT_EQ(retry.body, first.body);
  const std::string uid = first.json["data"];
  EXPECT_TRUE(Success(Call(RewardScripts::kUserCurrencyScript,
                           Fields{{"uid", uid}, {"st", first.json["session"]}})));
  // A new ask is a new request and hands out a new secret.
  EXPECT_NE(Call("get_unique_identifier.php", Fields{{"uid", "device-A"}, {"rid", kOtherRid}})
                .json["session"],
            first.json["session"]);
}

TEST_F(RequestIdTest, ACopyThatComesWhileTheFirstRunsWaitsForItsReply) {
  const std::string uid = NewDevice("device-A");
  server_.InjectFault(RewardScripts::kAddCoinsScript, Fault::Delay(800ms), 1);
  Answer first;
  std::thread slow([&] { first = AddCoins(uid, "100", kRid); });
  ASSERT_TRUE(server_.WaitForCalls(2, 10s));  // the device id, then the slow call
  const Answer copy = AddCoins(uid, "100", kRid);
  slow.join();

  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(copy.body, first.body);
  EXPECT_EQ(first.json["data"]["coins"], 100);
  EXPECT_EQ(Coins(uid), 100);
  EXPECT_EQ(Posted(RewardScripts::kAddCoinsScript), 2u);
}

TEST_F(RequestIdTest, AFaultedFirstTryIsNotStoredSoTheRetryRuns) {
  const std::string uid = NewDevice("device-A");
  const struct {
    const char* name;
    Fault fault;
  } cases[] = {
      {"dropped", Fault::Drop()},
      {"answered by the fault", Fault::Body(R"({"success":false,"code":7})")},
      {"server error", Fault::HttpError(503)},
  };
  std::int64_t expected = 0;
  for (const auto& c : cases) {
    const std::string rid = std::string(31, 'a') + std::to_string(expected / 10);
    server_.InjectFault(RewardScripts::kAddCoinsScript, c.fault, 1);
    const Answer faulted = AddCoins(uid, "10", rid);
    EXPECT_FALSE(Success(faulted)) << c.name;
    const Answer retry = AddCoins(uid, "10", rid);
    expected += 10;
    EXPECT_EQ(retry.json["data"]["coins"], expected) << c.name << ": " << retry.body;
  }
  EXPECT_EQ(Coins(uid), expected);
}

TEST_F(RequestIdTest, RepliesAreKeptForTenMinutes) {
  const std::string uid = NewDevice("device-A");
  ASSERT_TRUE(Success(AddCoins(uid, "100", kRid)));
  now_ += 10 * 60 - 1;
  EXPECT_EQ(AddCoins(uid, "100", kRid).json["data"]["coins"], 100);
  now_ += 1;
  EXPECT_EQ(AddCoins(uid, "100", kRid).json["data"]["coins"], 200);
}

// An id names one request of one script: the same id sent to another
// script, a write or a read, is that script's own request.
TEST_F(RequestIdTest, TheSameIdForAnotherScriptIsAnotherRequest) {
  const std::string uid = NewDevice("device-A");
  ASSERT_TRUE(Success(AddCoins(uid, "100", kRid)));
  const Answer report =
      Call("error_reporting.php", uid, {{"script_name", "a.php"}, {"error", "e"}, {"rid", kRid}});
  EXPECT_TRUE(Success(report)) << report.body;
  EXPECT_EQ(server_.ErrorReports().size(), 1u);
  const Answer currency = Call(RewardScripts::kUserCurrencyScript, uid, {{"rid", kRid}});
  EXPECT_EQ(currency.json["data"]["coins"], 100) << currency.body;
  EXPECT_EQ(Coins(uid), 100);
}

// Only a write keeps its reply: a read, or a refusal that wrote nothing,
// runs afresh when sent again.
TEST_F(RequestIdTest, AScriptThatWroteNothingKeepsNoReply) {
  const std::string uid = NewDevice("device-A");
  const auto kept = [this] {
    return server_.Db().Query("SELECT count(*) AS n FROM request_replies").at(0).at("n");
  };
  EXPECT_TRUE(Success(Call("get_locales.php", Fields{{"rid", kOtherRid}})));
  ExpectRefused(AddCoins(uid, "-5", kRid), RewardScripts::kCodeNotEnoughCoins, "a spend too big");
  EXPECT_EQ(kept(), 0);

  EXPECT_EQ(AddCoins(uid, "100", kOtherRid).json["data"]["coins"], 100);
  EXPECT_EQ(kept(), 1);
  EXPECT_EQ(AddCoins(uid, "-5", kRid).json["data"]["coins"], 95);
}

}  // namespace
