// The souvenir store as the client calls it: the shelf of his own city, and
// trades whose price the server bounds from its own entry; a refusal pays
// and grants nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/SouvenirStoreScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::SouvenirStoreScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr std::int64_t kStart = 1709546400;
constexpr const char* kRome = "6";
// Rome's shelf: the coaster for 7 coins (sold at 4 outside Lisbon), the fan
// for 4 tickets, the bracelet for 100 coins (sold at 40 outside Mombasa).
constexpr const char* kCoasterEntry = "61";
constexpr const char* kFanEntry = "62";
constexpr const char* kBraceletEntry = "63";
constexpr std::int64_t kCoaster = 41;
constexpr std::int64_t kBracelet = 43;
constexpr std::int64_t kDaypack = 1;  // room for 6

std::string Base64(const std::string& in) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    const int n = static_cast<int>(std::min<size_t>(3, in.size() - i));
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(in[i + 2]);
    for (int k = 0; k < 4; ++k) out += k <= n ? alphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

class SouvenirStoreScriptsTest : public raw_post::ScriptTest {
 protected:
  SouvenirStoreScriptsTest() : ScriptTest(kStart) {}

  void SetUp() override {
    uid_ = NewDevice("device-A");
    ASSERT_TRUE(Success(Call("login_quickstart.php", uid_, {{"sc", "1"}, {"start_city", kRome}})));
    account_ = server_.Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<std::int64_t>();
    Own(kDaypack, 1);
    server_.Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 150) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = 150",
        {account_});
  }
  void Own(std::int64_t item, std::int64_t amount) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?) "
        "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = excluded.amount",
        {account_, item, amount});
  }
  std::int64_t Owned(std::int64_t item) {
    const auto rows = server_.Db().Query(
        "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?", {account_, item});
    return rows.empty() ? 0 : rows[0]["amount"].get<std::int64_t>();
  }
  std::string Stored() {
    std::string out;
    for (const char* table : {"wallets", "ticket_wallets", "granted_items"})
      out += nlohmann::json(
                 server_.Db().Query(std::string("SELECT * FROM ") + table + " WHERE account_id = ?",
                                    {account_}))
                 .dump();
    return out;
  }
  Answer Buy(const char* entry, const std::string& offer, const char* currency = "COINS") {
    return Call(SouvenirStoreScripts::kBuyScript, uid_,
                {{"i", entry}, {"p", Base64(offer)}, {"pt", Base64(currency)}});
  }
  Answer Sell(const char* entry, const std::string& ask) {
    return Call(SouvenirStoreScripts::kSellScript, uid_, {{"i", entry}, {"p", Base64(ask)}});
  }

  std::string uid_;
  std::int64_t account_ = 0;
};

TEST_F(SouvenirStoreScriptsTest, TheStoreListsHisOwnCitysShelfAndHisSouvenirs) {
  Own(kCoaster, 2);
  const Answer a = Call(SouvenirStoreScripts::kStoreScript, uid_, {{"c", kRome}});
  ASSERT_TRUE(Success(a)) << a.body;
  const auto& data = a.json["data"];
  EXPECT_EQ(data["settings"]["bargain_buy"].get<float>(), 0.8f);
  EXPECT_EQ(data["settings"]["bargain_sell"].get<float>(), 1.2f);
  ASSERT_EQ(data["shelf_items"].size(), 3u);
  EXPECT_EQ(data["shelf_items"][1]["purchase_price_tickets"], 4);
  ASSERT_EQ(data["my_items"].size(), 2u) << "one strip entry per coaster he holds";
  EXPECT_EQ(data["my_items"][0]["item_name"], "Tile coaster");
  EXPECT_EQ(data["my_items"][0]["id"], 61);

  ExpectRefused(Call(SouvenirStoreScripts::kStoreScript, uid_, {{"c", "1"}}),
                AccountScripts::kCodeBadFields, "another city's store");
}

// One player's purchases in a row: each case starts where the one before
// ended. The range is the server's own: trunc(0.8 x list) to the list.
TEST_F(SouvenirStoreScriptsTest, AnOfferOutsideTheServersRangeIsRefusedWithNothingPaid) {
  const struct {
    const char* name;
    const char* entry;
    std::string offer;
    const char* currency;
    int code;  // 0: bought
    std::int64_t coins;
  } cases[] = {
      {"below 80 of 100", kBraceletEntry, "79", "COINS", SouvenirStoreScripts::kCodeBadOffer, 150},
      {"above the list price", kBraceletEntry, "101", "COINS", SouvenirStoreScripts::kCodeBadOffer,
       150},
      {"a negative offer", kBraceletEntry, "-5", "COINS", SouvenirStoreScripts::kCodeBadOffer, 150},
      {"no number", kBraceletEntry, "8O", "COINS", AccountScripts::kCodeBadFields, 150},
      {"the fan is priced in tickets", kFanEntry, "4", "COINS", AccountScripts::kCodeBadFields,
       150},
      {"Lisbon's shelf, not his", "11", "7", "COINS", AccountScripts::kCodeBadFields, 150},
      {"the lowest offer, 80", kBraceletEntry, "80", "COINS", 0, 70},
      {"more than he has", kBraceletEntry, "100", "COINS", SouvenirStoreScripts::kCodeCannotPay,
       70},
      {"5 of 7: 0.8 x 7 = 5.6 gives 5", kCoasterEntry, "5", "COINS", 0, 65},
      {"4 of 7", kCoasterEntry, "4", "COINS", SouvenirStoreScripts::kCodeBadOffer, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Stored();
    const Answer a = Buy(c.entry, c.offer, c.currency);
    if (c.code == 0) {
      ASSERT_TRUE(Success(a)) << a.body;
      EXPECT_EQ(a.json["data"]["coins"], c.coins);
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << "a refusal writes nothing";
    }
  }
  EXPECT_EQ(Owned(kBracelet), 1);
  EXPECT_EQ(Owned(kCoaster), 1);
}

TEST_F(SouvenirStoreScriptsTest, AFullBagIsRefusedWithNothingPaid) {
  Own(kCoaster, 6);  // the daypack's six places
  const std::string before = Stored();
  ExpectRefused(Buy(kCoasterEntry, "7"), SouvenirStoreScripts::kCodeNoSpace, "a full bag");
  EXPECT_EQ(Stored(), before);
}

// Outside Lisbon the coaster sells for 4, so the only ask is 4 (1.2 x 4 =
// 4.8 gives 4); the bracelet for 40 to 48.
TEST_F(SouvenirStoreScriptsTest, ASaleIsOnlyOfHisOwnAndWithinTheServersRange) {
  ExpectRefused(Sell(kCoasterEntry, "4"), SouvenirStoreScripts::kCodeNotOwned, "none held");
  Own(kCoaster, 1);
  Own(kBracelet, 1);
  const struct {
    const char* name;
    const char* entry;
    const char* ask;
    int code;
    std::int64_t coins;
  } cases[] = {
      {"below the sell price", kCoasterEntry, "3", SouvenirStoreScripts::kCodeBadOffer, 150},
      {"above 1.2 x 4", kCoasterEntry, "5", SouvenirStoreScripts::kCodeBadOffer, 150},
      {"the coaster at 4", kCoasterEntry, "4", 0, 154},
      {"the coaster again, sold", kCoasterEntry, "4", SouvenirStoreScripts::kCodeNotOwned, 154},
      {"above 48", kBraceletEntry, "49", SouvenirStoreScripts::kCodeBadOffer, 154},
      {"the bracelet at 48", kBraceletEntry, "48", 0, 202},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Stored();
    const Answer a = Sell(c.entry, c.ask);
    if (c.code == 0) {
      ASSERT_TRUE(Success(a)) << a.body;
      EXPECT_EQ(a.json["data"]["coins"], c.coins);
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << "a refusal writes nothing";
    }
  }
  EXPECT_EQ(Owned(kCoaster), 0);
  EXPECT_EQ(Owned(kBracelet), 0);
}

TEST_F(SouvenirStoreScriptsTest, ATradeSentAgainWithItsRequestIdIsMadeOnce) {
  const Fields fields{{"i", kBraceletEntry},
                      {"p", Base64("90")},
                      {"pt", Base64("COINS")},
                      {"rid", "0123456789abcdef0123456789abcdef"}};
  ASSERT_TRUE(Success(Call(SouvenirStoreScripts::kBuyScript, uid_, fields)));
  ASSERT_TRUE(Success(Call(SouvenirStoreScripts::kBuyScript, uid_, fields)));
  EXPECT_EQ(Owned(kBracelet), 1);
  EXPECT_EQ(server_.Db()
                .Query("SELECT coins FROM wallets WHERE account_id = ?", {account_})
                .at(0)["coins"],
            60);
}

}  // namespace
