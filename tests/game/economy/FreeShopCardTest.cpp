// The free coins or tickets card in a small host of the test's own: the
// look it shows for its data, the pieces its claim flies, the collected
// state counting down, and that only the backend's answer moves totals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BankFreeItemScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/TextMeshProCountdown.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kClaim = BankFreeItemScript::kClaimScript;

// SetUp wires a card by hand under a host that holds one flying-icon effect for coins and one for
// tickets. The tests then call SetFreeItem and Claim directly and read the outcome from the card's
// labels, its two buttons and the pieces in flight. SetUp signs nobody in: each test picks
// GiveDevice with a canned answer, or a logged-in player on the loopback backend.
class FreeShopCardTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    host = GameObject::Create("FreeCardHost")->AddComponent<BankFreeItemHost>();
    host->CoinsReceived = Icon("CoinsReceived");
    host->TicketsReceived = Icon("TicketsReceived");
    GameObject* cardObject = GameObject::Create("FreeCard", host->transform());
    card = cardObject->AddComponent<BankFreeItemScript>();
    card->Host = host;
    engine::Transform* c = cardObject->transform();
    card->ItemAmount = GameObject::Create("ItemAmount", c)->AddComponent<engine::TextLabel>();
    card->RibbonText = GameObject::Create("Ribbon", c)->AddComponent<engine::TextLabel>();
    card->Amount = GameObject::Create("Amount", c);
    card->ItemContainer = GameObject::Create("ItemContainer", c);
    card->ClaimButton = GameObject::Create("ClaimButton", c);
    card->ClaimedButton = GameObject::Create("ClaimedButton", c);
    GameObject* countdown = GameObject::Create("Countdown", c);
    card->Countdown = countdown->AddComponent<TextMeshProCountdown>();
    // The label sits on the same object as the countdown that writes to it.
    card->Countdown->CountdownText = countdown->AddComponent<engine::TextLabel>();
    card->Countdown->WithSeconds = true;
    // The order matters: an item's ProductIndex picks from these lists counting from zero, so the
    // default look of 1 in Item means CoinsBig or TicketsBig.
    for (const char* name : {"CoinsSmall", "CoinsBig"}) card->CoinItems.emplace_back(Look(name, c));
    for (const char* name : {"TicketsSmall", "TicketsBig"})
      card->TicketItems.emplace_back(Look(name, c));
  }

  // Each icon gets a layer object of its own as parent. Pieces counts the siblings of an icon, so
  // two icons on one layer would have their coins and tickets counted together.
  CurrencyReceivedItem* Icon(const char* name) {
    GameObject* o = GameObject::Create(
        name, GameObject::Create(std::string(name) + "Layer", host->transform())->transform());
    o->AddComponent<engine::SpriteRenderer>();
    return o->AddComponent<CurrencyReceivedItem>();
  }
  static GameObject* Look(const char* name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::SpriteRenderer>();
    // The looks are templates and stay inactive; what the card shows is a clone, which is why the
    // test expects names ending in "(Clone)".
    o->SetActive(false);
    return o;
  }
  // The fly-in pieces of one effect now in flight.
  static int Pieces(CurrencyReceivedItem* icon) {
    // The icon carries a CurrencyReceivedItem itself, so it is left out by identity; with nothing
    // in flight the count is 0.
    int n = 0;
    for (engine::Transform* t : icon->transform()->parent()->children())
      if (t->gameObject() != icon->gameObject() && t->GetComponent<CurrencyReceivedItem>()) ++n;
    return n;
  }
  static FreeShopItem Item(const char* type, int64_t amount, bool enabled = true,
                           int32_t look = 1) {
    FreeShopItem item;
    item.Enabled = enabled;
    item.Type = type;
    item.Amount = amount;
    item.ProductIndex = look;
    // 3725 s is 1 h 2 min 5 s and differs from the 7200 s interval, so a test can tell which of
    // the two the countdown is using.
    item.SecondsLeft = 3725;
    item.FreeShopInterval = 7200;
    return item;
  }
  static std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }
  // Both buttons are checked, so a card that shows both or neither does not pass as collected.
  bool Collected() const {
    return !card->ClaimButton->activeSelf() && card->ClaimedButton->activeSelf();
  }

  engine::Ref<BankFreeItemHost> host;
  engine::Ref<BankFreeItemScript> card;
};

TEST_F(FreeShopCardTest, TheClaimFliesAtMostTenPiecesOfItsKindAndTurnsTheCardCollected) {
  GiveDevice();
  Answer(kClaim, R"({"success":true,"code":0,"data":{"coins":1250,"tickets":9}})");
  // 3 tickets fly 3 pieces, while 250 coins stop at the cap of 10. "GEMS" is neither of the two
  // known types and is expected to take the tickets' look and pieces.
  const struct {
    const char* type;
    int64_t amount;
    int coins;
    int tickets;
    const char* shown;
    const char* look;
  } cases[] = {
      {"TICKETS", 3, 0, 3, "3", "TicketsBig(Clone)"},
      {"COINS", 250, 10, 0, "250", "CoinsBig(Clone)"},
      {"GEMS", 10, 0, 10, "10", "TicketsBig(Clone)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    card->SetFreeItem(Item(c.type, c.amount));
    Frames(1);
    EXPECT_EQ(card->ItemAmount->text, c.shown);
    // The same card serves all the cases, so a single child also shows that the look of the
    // previous case has gone.
    ASSERT_EQ(card->ItemContainer->transform()->children().size(), 1u);
    EXPECT_EQ(card->ItemContainer->transform()->children()[0]->gameObject()->name(), c.look);
    EXPECT_FALSE(Collected());
    EXPECT_EQ(card->RibbonText->text, Term(BankFreeItemScript::kFreeTerm));
    card->Claim();
    // The next free claim is an interval away, no longer the time left.
    EXPECT_NEAR((card->Countdown->CountdownTo - DateTime::Now()).TotalSeconds(), 7200, 1);
    // No frame has run since Claim, so the pieces, the buttons, the ribbon and the new countdown
    // all have to be set within the call itself, before an answer can arrive.
    EXPECT_EQ(Pieces(host->CoinsReceived.get()), c.coins);
    EXPECT_EQ(Pieces(host->TicketsReceived.get()), c.tickets);
    EXPECT_TRUE(Collected());
    EXPECT_EQ(card->RibbonText->text, Term(BankFreeItemScript::kCollectedTerm));
    // Lets the pieces land before the next case. Otherwise the ten coins of the second case would
    // still be counted in the third, which expects none.
    RunFor(4);
  }
}

TEST_F(FreeShopCardTest, ACollectedCardCountsDownToItsNextFreeClaimAndTakesNoTap) {
  GiveDevice();
  card->SetFreeItem(Item("COINS", 250, false));
  EXPECT_TRUE(Collected());
  EXPECT_EQ(card->RibbonText->text, Term(BankFreeItemScript::kCollectedTerm));
  // The label looks at the clock every 30th frame.
  RunFor(0.6);
  // A reference to the label's own text, so the later checks see each update without fetching it
  // again.
  const std::string& shown = card->Countdown->CountdownText->text;
  // rfind with position 0 tests for a prefix, which leaves the seconds free to vary. 3725 s less
  // the 0.6 s gone still reads 1 H 2 M.
  EXPECT_EQ(shown.rfind("1<size=60%>H</size> 2<size=60%>M</size>", 0), 0u) << shown;
  // 3725 - 0.6 - 65 leaves about 3659 s, which is 1 h 0 min 59 s, so the minutes must have dropped
  // from 2 to 0.
  RunFor(65);
  EXPECT_EQ(shown.rfind("1<size=60%>H</size> 0<size=60%>M</size>", 0), 0u) << shown;
  card->Claim();
  RunFor(1);
  EXPECT_FALSE(Posted(kClaim));
  EXPECT_EQ(Pieces(host->CoinsReceived.get()), 0);
}

TEST_F(FreeShopCardTest, OnlyTheBackendsAnswerMovesTheTotals) {
  GiveDevice();
  // Each reply is paired with the totals and the ribbon it must leave. Totals of 100 and 5 mean
  // untouched; an accepted reply without coins sets them to 0 until a reload brings the real
  // number.
  const struct {
    const char* name;
    std::string body;  // empty: no reply at all
    int64_t coins;     // the totals after the answer
    int64_t tickets;
    const char* ribbon;
  } cases[] = {
      {"new totals", R"({"success":true,"code":0,"data":{"coins":1250,"tickets":9}})", 1250, 9,
       BankFreeItemScript::kCollectedTerm},
      {"no coins until the reload", R"({"success":true,"code":0,"data":{"tickets":9}})", 0, 9,
       BankFreeItemScript::kCollectedTerm},
      {"refused by code", R"({"success":true,"code":1})", 100, 5, BankFreeItemScript::kFreeTerm},
      {"refused", R"({"success":false,"code":1,"data":{"coins":9999}})", 100, 5,
       BankFreeItemScript::kCollectedTerm},
      {"a code that is no number", R"({"success":true,"code":"x","data":{"coins":9999}})", 100, 5,
       BankFreeItemScript::kCollectedTerm},
      {"not an object", R"("yes")", 100, 5, BankFreeItemScript::kCollectedTerm},
      {"no reply", "", 100, 5, BankFreeItemScript::kCollectedTerm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    // The totals reload answers nothing, so what the claim set stays.
    server().InjectFault(CurrencyManager::kUserCurrencyScript, backend::Fault::HttpError(500));
    if (c.body.empty())
      server().InjectFault(kClaim, backend::Fault::HttpError(500));
    else
      Answer(kClaim, c.body);
    // Set afresh for each case, because the totals are shared state and an accepted answer has
    // overwritten them.
    CurrencyManager::Data().coins = 100;
    CurrencyManager::Data().tickets = 5;
    // Posts add up over the cases, so the wait below compares with this count instead of asking
    // whether the script was ever posted.
    const int before = TimesPosted(kClaim);
    card->SetFreeItem(Item("COINS", 250));
    card->Claim();
    // Until the claim and the reload after it have had their answers.
    ASSERT_TRUE(RunUntil(
        [&] { return TimesPosted(kClaim) > before && game::WwwManager::PendingCalls().empty(); }));
    RunFor(1);
    EXPECT_EQ(CurrencyManager::Coins(), c.coins);
    EXPECT_EQ(CurrencyManager::Tickets(), c.tickets);
    // The buttons stay collected whatever the reply. Of the failures, only the one with success
    // true and a non-zero numeric code puts the ribbon back to the free text.
    EXPECT_TRUE(Collected());
    EXPECT_EQ(card->RibbonText->text, Term(c.ribbon));
  }
}

TEST_F(FreeShopCardTest, AClaimOnTheLoopbackBackendIsPaidOnceAndAnUnknownLookShowsNone) {
  ASSERT_FALSE(GiveLoggedInPlayer(1'700'000'000, 40).empty());
  // Index 7 lies past the two coin looks. The card must then show no look and log a warning, yet
  // still be claimable.
  card->SetFreeItem(Item("COINS", 250, true, 7));
  EXPECT_TRUE(card->ItemContainer->transform()->children().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, BankFreeItemScript::kNoLookLog));
  card->Claim();
  // The first call has already turned the card collected, so this one must send nothing; the count
  // of 1 below proves it.
  card->Claim();
  ASSERT_TRUE(RunUntil([this] { return Posted(kClaim); }));
  // The reply moves the totals.
  EXPECT_TRUE(RunUntil([] { return CurrencyManager::Coins() >= 250; }, 10));
  RunFor(1);
  EXPECT_EQ(TimesPosted(kClaim), 1);
  // The query has no filter, so the single row asserted next is what makes it this player's
  // wallet.
  const auto wallets = server().Db().Query("SELECT coins FROM wallets");
  ASSERT_EQ(wallets.size(), 1u);
  const int64_t coins = wallets[0].at("coins").get<int64_t>();
  EXPECT_GE(coins, 250);
  // The client must end on the very number the backend stored, not on a sum of its own.
  EXPECT_EQ(CurrencyManager::Coins(), coins);
}

}  // namespace
