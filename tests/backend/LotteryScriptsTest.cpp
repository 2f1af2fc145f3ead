// The scratch lottery and early access on the server: one draw for each
// ticket he used and no other, the prize paid from the server's own draw,
// and the seconds until a city opens from the server's own opening time.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "QuestionGameTest.h"
#include "backend/AccountScripts.h"
#include "backend/EarlyAccessScripts.h"
#include "backend/LotteryScripts.h"
#include "backend/ShopScripts.h"

namespace {

using backend::EarlyAccessScripts;
using backend::LotteryScripts;
using question_game::Json;
using raw_post::Answer;
using raw_post::Success;

// Sent to the scripts as the item id in field "i" and used as item_id in granted_items.
constexpr std::int64_t kTicket = 80;
constexpr std::int64_t kAthens = 7;

// Setup goes straight into the database, while the behaviour under test goes through the scripts
// by way of Call, so a test can start from a bag or an opening time of its choice.
class LotteryScriptsTest : public question_game::QuestionGameTest {
 protected:
  // Takes extra fields so that a test can add a request id ("rid"); without one, a repeated call
  // counts as a new draw.
  Answer Draw(const std::string& uid, backend::Fields fields = {}) {
    return Call(LotteryScripts::kTicketScript, uid, std::move(fields));
  }
  // Using the ticket is a shop script call of its own, and a draw is refused until it has
  // succeeded.
  Answer Use(const std::string& uid) {
    return Call(backend::ShopScripts::kConsumeItemScript, uid,
                {{"i", std::to_string(kTicket)}, {"tbe", "0"}});
  }
  // The query must hold exactly one placeholder, for the account, and select one column, since the
  // first value of the first row is returned. No row reads as 0, so an item he never held counts
  // as none.
  std::int64_t Read(const std::string& uid, const std::string& sql) {
    const auto rows = server_.Db().Query(sql, {Account(uid)});
    return rows.empty() ? 0 : rows[0].begin().value().get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) {
    return Read(uid, "SELECT coins FROM wallets WHERE account_id = ?");
  }
  std::int64_t Tickets(const std::string& uid) {
    return Read(uid, "SELECT tickets FROM ticket_wallets WHERE account_id = ?");
  }
  // The item id is joined into the text because Read binds the account alone. It is an integer, so
  // the text stays a plain number.
  std::int64_t Owned(const std::string& uid, std::int64_t item) {
    return Read(uid, "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = " +
                         std::to_string(item));
  }
  // A plain insert, so it suits an item the player has no row for yet: account and item together
  // are unique, as the upsert in the retry test relies on.
  void Own(const std::string& uid, std::int64_t item) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
        {Account(uid), item});
  }
  // Dumps whole tables, for all accounts, into one string. Comparing two such strings shows a
  // change in any row or column, which is stronger than comparing single balances.
  std::string Records() {
    std::string out;
    for (const char* table : {"wallets", "ticket_wallets", "granted_items", "credits"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }
  Answer Info(const std::string& uid, backend::Fields fields) {
    return Call(EarlyAccessScripts::kInfoScript, uid, std::move(fields));
  }
};

TEST_F(LotteryScriptsTest, AUsedTicketBuysOneDrawThatPaysItsOwnPrize) {
  const std::string uid = Player();
  Own(uid, kTicket);

  // Taken after the ticket is put in the bag, so the comparison also shows that the refused draw
  // did not use the ticket up.
  const std::string before = Records();
  ExpectRefused(Draw(uid), LotteryScripts::kCodeNoTicket, "a ticket still in the bag");
  EXPECT_EQ(Records(), before) << "a refusal pays nothing";

  ASSERT_TRUE(Success(Use(uid)));
  // Read after the ticket is used and before the draw, so that the differences further down come
  // from the draw alone. Item 5 is the one item the test accepts as an ITEM prize.
  const std::int64_t coins = Coins(uid), tickets = Tickets(uid), drinks = Owned(uid, 5);
  const Answer draw = Draw(uid);
  ASSERT_TRUE(Success(draw)) << draw.body;
  const Json& win = draw.json["data"]["win"];
  const Json& losses = draw.json["data"]["losses"];
  ASSERT_TRUE(losses.is_array());
  EXPECT_EQ(losses.size(), 3u) << "three losses: nine squares";
  // The set starts with the prize and drops equal texts, so one prize and three losses give 4
  // entries only if no two are alike.
  std::set<std::string> shown{win.dump()};
  for (const Json& loss : losses) shown.insert(loss.dump());
  EXPECT_EQ(shown.size(), 4u) << "the losses differ from the prize and from each other";

  // The server paid exactly the prize it names.
  const std::string type = win["type"];
  // The default of 0 covers a prize without an amount. For a COINS prize of 100, coins must rise
  // by 100 while tickets and drinks stay level, so paying a second kind of prize fails too.
  const std::int64_t amount = win.value("amount", std::int64_t{0});
  EXPECT_EQ(Coins(uid) - coins, type == "COINS" ? amount : 0) << draw.body;
  EXPECT_EQ(Tickets(uid) - tickets, type == "TICKETS" ? amount : 0) << draw.body;
  EXPECT_EQ(Owned(uid, 5) - drinks, type == "ITEM" ? 1 : 0) << draw.body;

  // The snapshot now includes the prize, so the refused second draw may neither pay again nor take
  // anything back.
  const std::string paid = Records();
  ExpectRefused(Draw(uid), LotteryScripts::kCodeNoTicket, "a second draw of the same ticket");
  EXPECT_EQ(Records(), paid) << "a second draw pays nothing";
}

// A draw may itself pay item 5, so the row for the drink may exist already. That is why the drink
// is added with an upsert here and not with Own.
TEST_F(LotteryScriptsTest, ARetriedDrawRunsOnceAndAnOtherItemBuysNoDraw) {
  const std::string uid = Player();
  Own(uid, kTicket);
  ASSERT_TRUE(Success(Use(uid)));
  const Answer first = Draw(uid, {{"rid", "00ab"}});
  ASSERT_TRUE(Success(first)) << first.body;
  const std::string paid = Records();
  // The ticket is already spent, so without the same request id this call would be refused with
  // kCodeNoTicket.
  const Answer again = Draw(uid, {{"rid", "00ab"}});
  EXPECT_EQ(again.body, first.body) << "the stored reply";
  EXPECT_EQ(Records(), paid) << "paid once";

  // An energy drink used is no ticket.
  server_.Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, 5, 0, 1) "
      "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
      {Account(uid)});
  SetEnergy(uid, 10);
  ASSERT_TRUE(
      Success(Call(backend::ShopScripts::kConsumeItemScript, uid, {{"i", "5"}, {"tbe", "0"}})));
  // The used ticket went on the first draw, so the drink is the one use left that could buy this
  // draw, and it must not.
  ExpectRefused(Draw(uid), LotteryScripts::kCodeNoTicket, "after a drink");
}

// The clock is not moved in this test; the opening time is moved around it instead.
TEST_F(LotteryScriptsTest, EarlyAccessCountsToTheServersOwnOpeningTime) {
  const std::string uid = Player();
  // Writes an absolute time into the city's row, which is not tied to an account.
  const auto setEnds = [&](std::int64_t ends) {
    server_.Db().Execute("UPDATE city_travel SET early_access_ends = ? WHERE city_id = ?",
                         {ends, kAthens});
  };
  const struct {
    const char* name;
    std::int64_t ends;  // seconds from now; 0 for none
    std::int64_t left;
  } cases[] = {
      {"an hour and a half", 5400, 5400},
      {"59 seconds", 59, 59},
      {"opened a minute ago", -60, 0},
      {"no early access", 0, 0},
  };
  for (const auto& c : cases) {
    // 0 is stored as it is, because kStart + 0 would mean a city opening right now. An offset of
    // -60 gives a time one minute in the past, for which the reply must say 0 and not -60.
    setEnds(c.ends == 0 ? 0 : question_game::kStart + c.ends);
    const Answer a = Info(uid, {{"i", std::to_string(kAthens)}});
    ASSERT_TRUE(Success(a)) << c.name << ": " << a.body;
    EXPECT_EQ(a.json["data"]["early_access_seconds_left"], c.left) << c.name;
    EXPECT_EQ(a.json["data"]["id"], kAthens) << c.name;
    EXPECT_EQ(a.json["data"]["name"], "Athens") << c.name;
    EXPECT_FALSE(a.json["data"]["early_access_image_url"].get<std::string>().empty()) << c.name;
  }

  // A city he has been to is open for him.
  setEnds(question_game::kStart + 5400);
  server_.Db().Execute(
      "INSERT INTO visited_cities (account_id, city_id, visited_at) VALUES (?, ?, 0)",
      {Account(uid), kAthens});
  // The opening time is still 5400 seconds ahead, so the 0 can come only from the visit.
  EXPECT_EQ(Info(uid, {{"i", "7"}}).json["data"]["early_access_seconds_left"], 0);

  // The list has an empty field, a well-formed number, a letter and a negative number; a field
  // that parses is therefore not enough to be accepted.
  for (const char* bad : {"", "555", "x", "-7"})
    ExpectRefused(Info(uid, {{"i", bad}}), backend::AccountScripts::kCodeBadFields, bad);
}

}  // namespace
