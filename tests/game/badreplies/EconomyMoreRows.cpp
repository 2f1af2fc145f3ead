// The item rows: buying in the item popup, granting a gift, drinking an
// energy item and claiming the bank's free coins. A purchase
// or grant spoiled once is asked again with its request id and done once;
// spoiled on every try it is told, nothing is taken or given, and the
// popup still takes its tap.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BankFreeItemScript.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyUpgradeController.h"
#include "game/economy/FreeShopItem.h"
#include "game/economy/Item.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;
// Sold for 50 coins, and fits a player without a backpack.
constexpr int64_t kDaypack = 1;
constexpr int64_t kDaypackPrice = 50;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

int64_t Owned(BadReplyTest& test, int64_t item) {
  const auto rows = test.server().Db().Query(
      "SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = ?",
      {test.account_, item});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The calls of the script from `from` on all carry one request id.
void ExpectOneRequestId(BadReplyTest& test, const std::string& script, size_t from) {
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  const auto rid = calls[from].Field(WwwManager::kRequestIdField);
  ASSERT_TRUE(rid.has_value());
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField), rid) << "call " << i << " of " << script;
}

BuyItemPopup* ItemPopup() {
  GameObject* go = GameObject::Find(BuyItemPopup::kSceneName);
  auto* popup = go ? go->GetComponent<BuyItemPopup>() : nullptr;
  return popup && popup->Container->activeSelf() ? popup : nullptr;
}

void TapBuy(BadReplyTest& test, BuyItemPopup* popup) {
  test.RunFor(0.5);
  popup->BuyButton->SendMessage("Clicked");
  test.RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
  test.Settle();
}

BAD_REPLY_DRIVER(Item::kBuyScript) {
  const char* script = Item::kBuyScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.RunFor(0.5);
  BuyItemPopup::ShowBuyItemPopup(kDaypack, false);
  ASSERT_TRUE(test.RunUntil([] { return ItemPopup() != nullptr; }, kLimit));
  test.Settle();
  engine::Ref<BuyItemPopup> popup(ItemPopup());
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->ItemId, kDaypack);

  // Spoiled on every try: told, nothing paid or given, the popup still
  // takes its tap.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  TapBuy(test, popup.get());
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(popup) << "the popup stays";
  EXPECT_FALSE(popup->buying) << "its button takes a tap";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100);
  EXPECT_EQ(Owned(test, kDaypack), 0);

  // Spoiled once: bought once, with one request id, and the popup closes.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  TapBuy(test, popup.get());
  ExpectOneRequestId(test, script, from);
  EXPECT_TRUE(test.RunUntil([&] { return !popup; }, kLimit)) << "the popup closes on its purchase";
  EXPECT_EQ(ErrorPopup(), nullptr) << "a purchase that went through on its retry needs no word";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100 - kDaypackPrice) << "paid once";
  EXPECT_EQ(Owned(test, kDaypack), 1) << "given once";
}

// The video gift, which the backend grants on the client's word once.
BAD_REPLY_DRIVER(Item::kGrantScript) {
  const char* script = Item::kGrantScript;
  constexpr int64_t kGift = backend::RewardScripts::kVideoGiftItem;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  auto grant = [&test]() -> std::optional<bool> {
    std::optional<bool> granted;
    Item::Grant(kGift, [&granted](bool ok) { granted = ok; });
    if (!test.RunUntil([&granted] { return granted.has_value(); }, kLimit)) return std::nullopt;
    test.Settle();
    return granted;
  };

  // Spoiled on every try: told, and the caller hears no grant.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  EXPECT_EQ(grant(), std::optional<bool>(false));
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Owned(test, kGift), 0);

  // Spoiled once: granted once, with one request id, and no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  EXPECT_EQ(grant(), std::optional<bool>(true));
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(ErrorPopup(), nullptr);
  EXPECT_EQ(Owned(test, kGift), 1);
  test.ExpectTotalsAsTheServers();
}

// The free coins card of the bank.
BAD_REPLY_DRIVER(BankFreeItemScript::kClaimScript) {
  const char* script = BankFreeItemScript::kClaimScript;
  test.server().Db().Execute("UPDATE accounts SET registered = 1 WHERE id = ?", {test.account_});
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  GameObject* object = GameObject::Create("FreeCard");
  engine::Ref<BankFreeItemScript> card(object->AddComponent<BankFreeItemScript>());
  card->ClaimButton = GameObject::Create("ClaimButton", object->transform());
  card->ClaimedButton = GameObject::Create("ClaimedButton", object->transform());
  card->RibbonText =
      GameObject::Create("Ribbon", object->transform())->AddComponent<engine::TextLabel>();
  FreeShopItem item;
  item.Enabled = true;
  item.Type = "COINS";
  item.Amount = 250;
  item.FreeShopInterval = 7200;

  // Spoiled on every try: told, nothing earned, the totals the server's.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  card->SetFreeItem(item);
  card->Claim();
  test.Settle();
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100);

  // Spoiled once: earned once, with one request id, and no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  card->SetFreeItem(item);
  card->Claim();
  test.Settle();
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
  const int64_t earned = test.ServerTotals().coins;
  EXPECT_GT(earned, 100) << "the claim was paid";

  // The next claim within the interval earns nothing more.
  card->SetFreeItem(item);
  card->Claim();
  test.Settle();
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, earned) << "paid once";
}

// Drinking an owned energy item from a job offer's button.
BAD_REPLY_DRIVER(EnergyUpgradeController::kConsumeScript) {
  const char* script = EnergyUpgradeController::kConsumeScript;
  constexpr int64_t kDrink = 5;  // fifty energy
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 2)",
      {test.account_, kDrink});
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  auto* controller = GameObject::Create("EnergyItem")->AddComponent<EnergyUpgradeController>();
  controller->EnergyItemId = kDrink;
  test.Frames(1);
  auto consumed = [] {
    const auto results = ParameterPassing::GetResultBundle();
    return results && results->count(EnergyUpgradeController::kItemConsumedResult) > 0;
  };

  // Spoiled on every try: told, nothing drunk, the button free again.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  controller->Consume();
  test.Settle();
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(controller->consuming) << "the button takes a tap";
  EXPECT_FALSE(consumed());
  EXPECT_EQ(Owned(test, kDrink), 2);
  test.ExpectTotalsAsTheServers();
  const int64_t energy = test.ServerTotals().energy;
  EXPECT_LE(energy, 20) << "no energy drunk";

  // Spoiled once: drunk once, with one request id, and no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  controller->Consume();
  test.Settle();
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(ErrorPopup(), nullptr);
  EXPECT_TRUE(consumed());
  EXPECT_EQ(Owned(test, kDrink), 1) << "one item drunk";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().energy, energy + 50);
}

}  // namespace
