// The economy's rows: the coin, ticket, energy and booster changes, the
// booster shop's price and the reload of the totals. A change spoiled once
// is asked again with its request id and goes through once; spoiled on
// every try it is told, nothing is taken, and the totals shown are the
// server's.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// The calls of the script from `from` on all carry one request id.
void ExpectOneRequestId(BadReplyTest& test, const std::string& script, size_t from) {
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  const auto rid = calls[from].Field(WwwManager::kRequestIdField);
  ASSERT_TRUE(rid.has_value());
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField), rid) << "call " << i << " of " << script;
}

// A change of the totals: `change` starts it and calls back once it has
// its answer; `server` reads the total it changes on the server.
struct Change {
  const char* script;
  int64_t amount;
  std::function<void(int64_t amount, std::function<void()> answered)> change;
  std::function<int64_t(const bad_replies::Totals&)> total;
};

void DriveChange(BadReplyTest& test, const BadReply& kind, const Change& c) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  const int64_t before = c.total(test.ServerTotals());

  // Spoiled once: asked again with the same request id, done once.
  test.Spoil(c.script, kind, 1);
  size_t from = test.Calls(c.script).size();
  bool answered = false;
  c.change(c.amount, [&] { answered = true; });
  ASSERT_TRUE(test.RunUntil([&] { return answered; }, kLimit)) << "the change never ended";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(c.total(test.ServerTotals()), before + c.amount) << "done once";
  ExpectOneRequestId(test, c.script, from);
  EXPECT_EQ(ErrorPopup(), nullptr) << "a change that went through on its retry needs no word";

  // Spoiled on every try: nothing done, the player told, the server's totals.
  test.Spoil(c.script, kind, std::nullopt);
  from = test.Calls(c.script).size();
  answered = false;
  c.change(c.amount, [&] { answered = true; });
  ASSERT_TRUE(test.RunUntil([&] { return answered; }, kLimit)) << "the change never ended";
  test.Settle();
  test.Heal();
  ExpectOneRequestId(test, c.script, from);
  EXPECT_LE(test.Calls(c.script).size() - from, 4u) << "asked again once (each try retried once)";
  test.ExpectToldAndClosed(c.script);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(c.total(test.ServerTotals()), before + c.amount) << "nothing done the second time";
  EXPECT_FALSE(CurrencyManager::Loading());
}

BAD_REPLY_DRIVER(CurrencyManager::kAddCoinsScript) {
  DriveChange(test, kind,
              {CurrencyManager::kAddCoinsScript, -40,
               [](int64_t amount, std::function<void()> answered) {
                 CurrencyManager::AddCoins(amount, false, [answered](bool) { answered(); });
               },
               [](const bad_replies::Totals& t) { return t.coins; }});
}

BAD_REPLY_DRIVER(CurrencyManager::kAddTicketsScript) {
  DriveChange(test, kind,
              {CurrencyManager::kAddTicketsScript, -2,
               [](int64_t amount, std::function<void()> answered) {
                 CurrencyManager::AddTickets(amount, false, [answered](bool) { answered(); });
               },
               [](const bad_replies::Totals& t) { return t.tickets; }});
}

BAD_REPLY_DRIVER(CurrencyManager::kAddEnergyScript) {
  DriveChange(test, kind,
              {CurrencyManager::kAddEnergyScript, -5,
               [](int64_t amount, std::function<void()> answered) {
                 CurrencyManager::AddEnergy(amount);
                 // No callback: the change has ended when nothing is out.
                 answered();
               },
               [](const bad_replies::Totals& t) { return t.energy; }});
}

BuyBoostersPopup* Shop() {
  GameObject* go = GameObject::Find(BuyBoostersPopup::kTemplateName);
  return go ? go->GetComponent<BuyBoostersPopup>() : nullptr;
}

// Opens the shop for the 50/50 booster; the shop once it shows its offers,
// or null when it closed itself.
BuyBoostersPopup* OpenShop(BadReplyTest& test) {
  test.RunFor(0.5);
  BuyBoostersPopup::Show(BoosterTypes::Booster5050);
  test.RunUntil([] { return !Shop() || (Shop()->Content && Shop()->Content->activeSelf()); }, 10);
  test.Settle();
  test.RunFor(0.5);
  return Shop() && Shop()->Content->activeSelf() ? Shop() : nullptr;
}

BAD_REPLY_DRIVER(CurrencyManager::kAddBoostersScript) {
  const char* script = CurrencyManager::kAddBoostersScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  engine::Ref<BuyBoostersPopup> shop(OpenShop(test));
  ASSERT_TRUE(shop);
  const int pack = shop->priceX5;
  ASSERT_GE(pack, 1);
  ASSERT_LE(2 * pack, 100);
  ASSERT_EQ(shop->priceType, BuyBoostersPopup::kPriceCoins);

  // Spoiled once: the pack comes for one payment and the shop closes.
  test.Spoil(script, kind, 1);
  shop->Buy(BuyBoostersPopup::kPackAmount);
  test.Settle();
  EXPECT_FALSE(shop) << "the shop closes on its purchase";
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100 - pack);
  EXPECT_EQ(test.ServerTotals().boosters["5050"], 5);

  // Spoiled on every try: told, the shop still takes taps, and the next
  // tap brings the pack paid for without paying again.
  shop = OpenShop(test);
  ASSERT_TRUE(shop);
  test.Spoil(script, kind, std::nullopt);
  shop->Buy(BuyBoostersPopup::kPackAmount);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(shop) << "the shop stays, with its purchase paid for";
  EXPECT_FALSE(shop->buying) << "its buttons take taps";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().boosters["5050"], 5);
  shop->Buy(BuyBoostersPopup::kPackAmount);
  test.Settle();
  EXPECT_FALSE(shop);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100 - 2 * pack) << "each pack paid once";
  EXPECT_EQ(test.ServerTotals().boosters["5050"], 10);
  EXPECT_EQ(test.TimesPosted(CurrencyManager::kAddCoinsScript), 2);
}

BAD_REPLY_DRIVER(BuyBoostersPopup::kPriceScript) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(BuyBoostersPopup::kPriceScript, kind, std::nullopt);
  EXPECT_EQ(OpenShop(test), nullptr) << "no price, no shop";
  test.Heal();
  test.ExpectToldAndClosed(BuyBoostersPopup::kPriceScript);
  EXPECT_EQ(Shop(), nullptr) << "the shop has closed";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100) << "nothing paid";
  // The way on: the shop opens the next time.
  EXPECT_NE(OpenShop(test), nullptr);
}

BAD_REPLY_DRIVER(CurrencyManager::kUserCurrencyScript) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(CurrencyManager::kUserCurrencyScript, kind, std::nullopt);
  CurrencyManager::Refresh(false);
  test.Settle();
  test.Heal();
  EXPECT_FALSE(CurrencyManager::Loading()) << "nothing waits on the reload";
  test.ExpectToldAndClosed(CurrencyManager::kUserCurrencyScript);
  test.ExpectTotalsAsTheServers();
  // The way on: the next reload reads the totals.
  test.server().Db().Execute("UPDATE wallets SET coins = 70 WHERE account_id = ?", {test.account_});
  CurrencyManager::Refresh(false);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(CurrencyManager::Coins(), 70);
}

}  // namespace
