// The sight scripts against the seeded Rome: three sights in order, each a
// quiz at its own tickets and energy. The server decides what a start costs
// and what a result pays and completes; the client's numbers only bound it.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/CityScripts.h"
#include "backend/JobScripts.h"
#include "backend/SightScripts.h"

namespace {

using backend::Fields;
using backend::SightScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Ids are kept as text where they are sent as form fields; the job id and the pay are numbers, as
// they are compared with numbers in the JSON answers.
constexpr const char* kRome = "6";
// The seed: sight 1 (job 9, 1 ticket, 5 energy), 2 (job 15, 2 tickets), 3.
constexpr const char* kFirst = "1";
constexpr const char* kSecond = "2";
constexpr std::int64_t kFirstJob = 9;
// The pay for all ten questions right, so five right earn 70 * 5 / 10 = 35.
constexpr std::int64_t kFirstPay = 70;

// Each helper takes the uid that Player returns and looks up its account. A paid try runs Apply,
// Serve, Save in that order, and the balance readers go to the database rather than to what an
// answer says.
class SightScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key, std::int64_t tickets = 10, std::int64_t energy = 50) {
    const std::string uid = Registered(key, kRome);
    // An UPDATE changes only a row that exists, so both balances rely on registration having made
    // the account and its ticket wallet.
    server_.Db().Execute("UPDATE ticket_wallets SET tickets = ? WHERE account_id = ?",
                         {tickets, AccountOf(uid)});
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, AccountOf(uid)});
    return uid;
  }
  // The query must take the account id as its one parameter and name its value n. No row reads as
  // 0, so a missing wallet looks the same as an empty one.
  std::int64_t Column(const std::string& uid, const char* sql) {
    const auto rows = server_.Db().Query(sql, {AccountOf(uid)});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  std::int64_t Tickets(const std::string& uid) {
    return Column(uid, "SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?");
  }
  std::int64_t Energy(const std::string& uid) {
    return Column(uid, "SELECT energy AS n FROM accounts WHERE id = ?");
  }
  std::int64_t Coins(const std::string& uid) {
    return Column(uid, "SELECT coins AS n FROM wallets WHERE account_id = ?");
  }
  // The claimed ticket count is the client's own figure; tests pass 0 to show that it does not set
  // the price.
  Answer Apply(const std::string& uid, const char* sight, const std::string& claimed = "0") {
    return Call(SightScripts::kApplyScript, uid,
                Fields{{"s", sight}, {"souvenir_tickets", claimed}, {"use_tickets", "1"}});
  }
  // The quiz is served, as the client asks for it without a count.
  void Serve(const std::string& uid, std::int64_t job = kFirstJob) {
    const Answer a =
        Call(backend::JobScripts::kJobQuestionsScript, uid, Fields{{"i", std::to_string(job)}});
    // ASSERT leaves only this helper, and the calling test runs on after a failure.
    ASSERT_TRUE(Success(a)) << a.body;
  }
  // Both numbers are claims: e the coins, c the right answers.
  Answer Save(const std::string& uid, const char* sight, std::int64_t coins, std::int64_t answers) {
    return Call(SightScripts::kSaveScript, uid,
                Fields{{"s", sight}, {"e", std::to_string(coins)}, {"c", std::to_string(answers)}});
  }
  Json Sights(const std::string& uid) {
    const Answer a = Call(SightScripts::kSightsScript, uid, Fields{{"c", kRome}});
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"];
  }
};

TEST_F(SightScriptsTest, ASightPlayedRightCompletesItPaysTheServersCoinsAndOpensTheNext) {
  const std::string uid = Player("device-A");
  Answer card = Call(SightScripts::kSouvenirScript, uid, Fields{{"s", kFirst}});
  ASSERT_TRUE(Success(card)) << card.body;
  EXPECT_EQ(card.json["data"]["allow_play"], "1");
  EXPECT_EQ(card.json["data"]["completed"], "0");
  EXPECT_EQ(card.json["data"]["job_id"], kFirstJob);
  card = Call(SightScripts::kSouvenirScript, uid, Fields{{"s", kSecond}});
  EXPECT_EQ(card.json["data"]["allow_play"], "0") << "the second waits for the first";
  // The refused start must cost nothing either: the balances checked below, 10 - 1 = 9 tickets and
  // 50 - 5 = 45 energy, leave room for the first sight's price alone.
  EXPECT_EQ(Code(Apply(uid, kSecond)), backend::AccountScripts::kCodeNotAllowed);

  // Read before the start, so the final check covers the start and both saves: together they may
  // add only the one pay.
  const std::int64_t coins = Coins(uid);
  const Answer start = Apply(uid, kFirst, "0");
  ASSERT_TRUE(Success(start)) << start.body;
  EXPECT_EQ(Code(start), 0);
  EXPECT_EQ(Tickets(uid), 9) << "the sight's own price, not the client's 0";
  EXPECT_EQ(Energy(uid), 45);
  Serve(uid);
  // Claims beyond the ten questions served and the quiz's pay are bounded.
  const Answer saved = Save(uid, kFirst, 100000, 500);
  ASSERT_TRUE(Success(saved)) << saved.body;
  EXPECT_EQ(saved.json["data"]["success"], 1);
  EXPECT_EQ(saved.json["data"]["coins_gained"], kFirstPay);
  EXPECT_EQ(saved.json["data"]["order_number"], 1);
  EXPECT_EQ(Coins(uid), coins + kFirstPay);
  EXPECT_EQ(Code(Save(uid, kFirst, 10, 10)), backend::AccountScripts::kCodeNotAllowed)
      << "one save a try";
  const Json sights = Sights(uid);
  ASSERT_EQ(sights.size(), 3u);
  EXPECT_EQ(sights[0]["completed"], 1);
  EXPECT_EQ(sights[1]["completed"], 0);
  EXPECT_TRUE(Success(Apply(uid, kSecond))) << "open once the first is completed";
  EXPECT_EQ(Sights(Player("device-B"))[0]["completed"], 0) << "his own completions only";
}

TEST_F(SightScriptsTest, AResultCountsOnlyWhatTheServedQuizAllows) {
  // The coins and answers are what the client claims, paid is what the server grants. The lower of
  // claim and earnings wins: 70 claimed with 5 of 10 right pays 35, while 20 claimed with all
  // right pays 20 and still completes the sight.
  struct Case {
    const char* name;
    bool served;
    std::int64_t coins, answers;
    std::int64_t paid;
    int success;
  } cases[] = {
      {"never served: nothing", false, 70, 10, 0, 0},
      {"half right: half the pay, not complete", true, 70, 5, 35, 0},
      {"claiming less than earned: the claim", true, 20, 10, 20, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new key for each case, so no try or completion carries over from the one before.
    const std::string uid = Player("device-R" + std::to_string(n++));
    ASSERT_TRUE(Success(Apply(uid, kFirst)));
    if (c.served) Serve(uid);
    const Answer saved = Save(uid, kFirst, c.coins, c.answers);
    // Even the unserved quiz gets a successful answer, with zero coins, since its start was valid.
    ASSERT_TRUE(Success(saved)) << saved.body;
    EXPECT_EQ(saved.json["data"]["coins_gained"], c.paid);
    EXPECT_EQ(saved.json["data"]["success"], c.success);
    EXPECT_EQ(Sights(uid)[0]["completed"], c.success);
  }
}

TEST_F(SightScriptsTest, AStartShortOfTicketsOrEnergyTakesNothing) {
  const std::string poor = Player("device-P", 0);
  Answer a = Apply(poor, kFirst, "0");
  // A shortage is a successful answer with a code of its own, and its data holds the gap: price 1
  // less 0 held is 1.
  EXPECT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), SightScripts::kCodeShortOfTickets);
  EXPECT_EQ(a.json["data"], 1) << "the tickets missing";
  EXPECT_EQ(Energy(poor), 50);
  // Tickets suffice here but 2 energy is below the 5 needed, so a start that fails on energy must
  // leave the tickets whole.
  const std::string tired = Player("device-T", 10, 2);
  a = Apply(tired, kFirst);
  EXPECT_EQ(Code(a), SightScripts::kCodeShortOfEnergy);
  EXPECT_EQ(Tickets(tired), 10);
  EXPECT_EQ(Code(Save(tired, kFirst, 70, 10)), backend::AccountScripts::kCodeNotAllowed)
      << "no try to save";
  // This player has no open try, so getting the bad fields code instead of not allowed shows that
  // the fields are judged first: a sight that is no number, then a negative coin claim.
  for (const Fields& bad : {Fields{{"s", "x"}}, Fields{{"s", "1"}, {"e", "-1"}, {"c", "3"}}})
    EXPECT_EQ(Code(Call(SightScripts::kSaveScript, tired, bad)),
              backend::AccountScripts::kCodeBadFields);
}

}  // namespace
