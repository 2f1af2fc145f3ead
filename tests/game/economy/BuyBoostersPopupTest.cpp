// The booster shop: the quoted price and its single-booster share, paying
// before the boosters are added, double taps, refusals, a payment whose
// boosters did not come, bad replies, and the quiz it sits over.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BuyPopupFixture.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityMusic.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// The names come from the code under test, so the prepared answers and the counts of calls follow
// it if a script is renamed.
constexpr const char* kPrice = BuyBoostersPopup::kPriceScript;
constexpr const char* kCoins = CurrencyManager::kAddCoinsScript;
constexpr const char* kTickets = CurrencyManager::kAddTicketsScript;
constexpr const char* kBoosters = CurrencyManager::kAddBoostersScript;
constexpr const char* kTotals = CurrencyManager::kUserCurrencyScript;

// The amount goes in as raw JSON, so a caller can pass 40 for a number or a quoted "25" for text;
// the type is put in quotes here.
std::string PriceReply(const std::string& amount, const std::string& type) {
  return R"({"success":true,"data":{"amount":)" + amount + R"(,"type":")" + type + R"("}})";
}

// The count is the total held after the grant, not the number just added.
std::string BoostersReply(bool success, int count) {
  return std::string(R"({"success":)") + (success ? "true" : "false") +
         R"(,"code":0,"data":{"amount":)" + std::to_string(count) + "}}";
}

class BuyBoostersPopupTest : public buy_popup::BuyPopupTest {
 protected:
  void SetUp() override {
    BuyPopupTest::SetUp();
    // The client's totals at the start. The totals reply below repeats them, so a reload after a
    // failed payment leads back to the same figures.
    State().coins = 100;
    State().tickets = 50;
    Answer(kCoins, R"({"success":true,"code":0,"data":{}})");
    // 41 is what is left of 50 tickets after a single booster at 9, the price that goes with a
    // pack at 40.
    Answer(kTickets, R"({"success":true,"code":0,"data":{"tickets":41}})");
    Answer(kBoosters, BoostersReply(true, 5));
    // A payment that gets no usable answer reads the totals from the
    // server, which holds what the record starts with.
    Answer(kTotals, R"({"success":true,"code":0,"data":{"coins":100,"tickets":50}})");
  }

  // Null while the popup has not been created yet, and again once it is destroyed.
  static BuyBoostersPopup* Shop() {
    GameObject* go = GameObject::Find(BuyBoostersPopup::kTemplateName);
    return go ? go->GetComponent<BuyBoostersPopup>() : nullptr;
  }

  // Opens the shop for a type at a quoted price; the shop once it shows
  // its offers, or null when it closed itself.
  BuyBoostersPopup* Open(const std::string& type, const std::string& priceReply) {
    OpenWith(
        [&] {
          // The price answer must be in place before Show, because the shop asks for its price as
          // it opens.
          Answer(kPrice, priceReply);
          BuyBoostersPopup::Show(type);
        },
        [] { return Shop() && Shop()->Content && Shop()->Content->activeSelf(); });
    // Looked up again after the wait, since a shop that refuses its input has destroyed itself by
    // then.
    return Shop();
  }

  static const platform::SocialAppEvent* Event(const std::string& name) {
    // The loop does not stop at a match, so the latest event of that name is returned. Tests that
    // buy several times in a row depend on this.
    const platform::SocialAppEvent* found = nullptr;
    for (const auto& event : platform::SocialNetworkStandIn::Current().AppEvents())
      if (event.name == name) found = &event;
    return found;
  }

  // As a map the parameters compare without regard to the order they were sent in.
  static std::map<std::string, std::string> Params(const platform::SocialAppEvent& event) {
    return {event.params.begin(), event.params.end()};
  }
};

TEST_F(BuyBoostersPopupTest, TheQuotedPackPriceSetsTheSingleBoosterPrice) {
  // The single prices fit a fifth of the pack price, rounded up, plus one: 40 gives 8 + 1 = 9, 41
  // gives 9 + 1 = 10, 25 gives 5 + 1 = 6, and a free pack still leaves 1.
  const struct {
    const char* amount;
    const char* type;
    int single;
    int pack;
  } cases[] = {
      {"40", "coins", 9, 40},
      {"41", "coins", 10, 41},
      {"42", "tickets", 10, 42},
      {"0", "coins", 1, 0},
      {"\"25\"", "tickets", 6, 25},
      // An amount that does not read is 0.
      {"\"many\"", "coins", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterFreeze, PriceReply(c.amount, c.type));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->priceX1, c.single);
    EXPECT_EQ(shop->priceX5, c.pack);
    EXPECT_EQ(shop->PriceTextX1->text, std::to_string(c.single));
    EXPECT_EQ(shop->PriceTextX5->text, std::to_string(c.pack));
    const bool coins = std::string(c.type) == "coins";
    EXPECT_EQ(shop->CoinsSymbolX1->activeSelf(), coins);
    EXPECT_EQ(shop->CoinsSymbolX5->activeSelf(), coins);
    EXPECT_EQ(shop->TicketsSymbolX1->activeSelf(), !coins);
    EXPECT_EQ(shop->TicketsSymbolX5->activeSelf(), !coins);
    // Shop finds the popup by name, so the old one must be gone before the next case opens
    // another.
    engine::Destroy(shop->gameObject());
    Settle();
  }
  // One call for each opening: the price is asked for anew even when the type is the same.
  ASSERT_EQ(TimesPosted(kPrice), 6);
  EXPECT_EQ(Calls(kPrice)[0].Field("b"), "freeze");
}

TEST_F(BuyBoostersPopupTest, ThePictureAndDescriptionFollowTheType) {
  const struct {
    const char* type;
    const char* sprite;
    const char* term;
  } cases[] = {
      {"5050", "Booster5050", "Boosters/BUY_BOOSTERS_DESC_5050"},
      {"swap_jobs", "BoosterSwap", "Boosters/BUY_BOOSTERS_DESC_SWAP_JOBS"},
      {"magnet", "BoosterMagnet", "Boosters/BUY_BOOSTERS_DESC_MAGNET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    BuyBoostersPopup* shop = Open(c.type, PriceReply("40", "coins"));
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->BoosterSpriteX1->sprite);
    EXPECT_EQ(shop->BoosterSpriteX1->sprite->name, c.sprite);
    EXPECT_EQ(shop->BoosterSpriteX5->sprite->name, c.sprite);
    EXPECT_EQ(shop->BoosterDescription->text, c.term);
    // The type is read once and leaves the bundle.
    auto bundle = ParameterPassing::GetParameterBundle();
    // A bundle that no longer exists passes too; what matters is that the key cannot reach the
    // next popup.
    EXPECT_FALSE(bundle && bundle->contains(BuyBoostersPopup::kBoosterTypeKey));
    engine::Destroy(shop->gameObject());
    Settle();
  }
}

TEST_F(BuyBoostersPopupTest, APurchasePaysThenAddsTheBoostersAndReportsIt) {
  // The coin rows are plain subtraction: 100 - 40 = 60 and 100 - 9 = 91. The ticket row ends at
  // the 41 of the prepared reply.
  const struct {
    const char* currency;
    int amount;
    int paid;
    const char* payScript;
    const char* payField;
    int64_t coinsAfter;
    int64_t ticketsAfter;
  } cases[] = {
      {"coins", 5, 40, kCoins, "c", 60, 50},
      {"coins", 1, 9, kCoins, "c", 91, 50},
      // Outside a city the ticket total comes with the reply.
      {"tickets", 1, 9, kTickets, "t", 100, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " x" + std::to_string(c.amount));
    // Totals and results are put back for each row, so that nothing from the purchase before can
    // satisfy the checks.
    State().coins = 100;
    State().tickets = 50;
    ParameterPassing::ClearResults();
    // Two more than were bought, so the check on GetBoosters can tell the server's total from a
    // sum made by the client: buying 5 must leave 7.
    Answer(kBoosters, BoostersReply(true, c.amount + 2));
    // The call counts run on through all rows, so each row compares the increase and not the
    // total.
    const int paysBefore = TimesPosted(c.payScript);
    const int grantsBefore = TimesPosted(kBoosters);
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterBullseye, PriceReply("40", c.currency));
    ASSERT_NE(shop, nullptr);
    // A successful purchase destroys the shop, so it is watched through a Ref; the plain pointer
    // is not used after Buy.
    engine::Ref<BuyBoostersPopup> ref(shop);
    shop->Buy(c.amount);
    Settle();

    ASSERT_EQ(TimesPosted(c.payScript), paysBefore + 1);
    // A payment is sent as a negative change of the currency: "-40" for the pack at 40.
    EXPECT_EQ(Calls(c.payScript).back().Field(c.payField), "-" + std::to_string(c.paid));
    ASSERT_EQ(TimesPosted(kBoosters), grantsBefore + 1);
    EXPECT_EQ(Calls(kBoosters).back().Field("b"), "bullseye");
    EXPECT_EQ(Calls(kBoosters).back().Field("a"), std::to_string(c.amount));
    EXPECT_EQ(CurrencyManager::GetBoosters("bullseye"), c.amount + 2);
    EXPECT_EQ(CurrencyManager::Coins(), c.coinsAfter);
    EXPECT_EQ(CurrencyManager::Tickets(), c.ticketsAfter);

    auto results = ParameterPassing::GetResultBundle();
    ASSERT_TRUE(results);
    // Left for whichever screen opened the shop, to tell it that boosters were bought.
    EXPECT_EQ((*results)[BuyBoostersPopup::kBoostersBoughtResult], "1");
    const platform::SocialAppEvent* event = Event(BuyBoostersPopup::kBoughtEvent);
    ASSERT_NE(event, nullptr);
    const bool coins = std::string(c.currency) == "coins";
    // Both price parameters are present; the currency that was not used is reported as "0".
    EXPECT_EQ(Params(*event), (std::map<std::string, std::string>{
                                  {"booster_type", "bullseye"},
                                  {"coin_price", coins ? std::to_string(c.paid) : "0"},
                                  {"ticket_price", coins ? "0" : std::to_string(c.paid)},
                                  {"amount", std::to_string(c.amount)}}));
    EXPECT_FALSE(ref) << "the shop closes after a purchase";
  }
}

TEST_F(BuyBoostersPopupTest, DoubleTapsPayOnce) {
  BuyBoostersPopup* shop = Open(BoosterTypes::Booster5050, PriceReply("40", "coins"));
  ASSERT_NE(shop, nullptr);
  // No frame runs between the three taps. The first sets buying before it returns, and the others
  // are dropped, the one for a different amount included.
  shop->Buy(5);
  shop->Buy(5);
  shop->Buy(1);
  EXPECT_TRUE(shop->buying);
  Settle();
  EXPECT_EQ(TimesPosted(kCoins), 1);
  EXPECT_EQ(TimesPosted(kBoosters), 1);
  // 100 - 40: the single booster was not charged either.
  EXPECT_EQ(CurrencyManager::Coins(), 60);
}

TEST_F(BuyBoostersPopupTest, APackPricedAtZeroCannotBeBought) {
  BuyBoostersPopup* shop = Open(BoosterTypes::BoosterRespin, PriceReply("0", "coins"));
  ASSERT_NE(shop, nullptr);
  // Turned away before buying is set, so the shop is not left waiting for a payment that was never
  // sent.
  shop->Buy(5);
  EXPECT_FALSE(shop->buying);
  Settle();
  EXPECT_EQ(TimesPosted(kCoins), 0);
  // The single booster still costs one coin.
  shop->Buy(1);
  Settle();
  ASSERT_EQ(TimesPosted(kCoins), 1);
  EXPECT_EQ(Calls(kCoins)[0].Field("c"), "-1");
}

TEST_F(BuyBoostersPopupTest, TooFewCoinsOrTicketsOfferTheMissingAmountAndKeepTheShopUsable) {
  const struct {
    const char* currency;
    const char* popup;
    const char* payScript;
  } cases[] = {
      {"coins", CurrencyManager::kNotEnoughCoinsPopup, kCoins},
      {"tickets", CurrencyManager::kNotEnoughTicketsPopup, kTickets},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    // 30 is too little for the pack at 40 but enough for one booster at 9, so the same shop can
    // serve both halves of the test.
    State().coins = 30;
    State().tickets = 30;
    // Cleared so that the 10 found below cannot be left over from the row before.
    ParameterPassing::ClearParameter(CurrencyManager::kAmountParameter);
    const int paysBefore = TimesPosted(c.payScript);
    const int grantsBefore = TimesPosted(kBoosters);
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterMagnet, PriceReply("40", c.currency));
    ASSERT_NE(shop, nullptr);
    engine::Ref<BuyBoostersPopup> ref(shop);
    shop->Buy(5);
    EXPECT_FALSE(shop->buying);
    auto bundle = ParameterPassing::GetParameterBundle();
    ASSERT_TRUE(bundle);
    // The missing part: 40 - 30 = 10.
    EXPECT_EQ((*bundle)[CurrencyManager::kAmountParameter], "10");
    const char* popup = c.popup;
    // The offer does not exist as soon as Buy returns, so the test runs on until it appears. It is
    // then removed to get back to the shop.
    ASSERT_TRUE(RunUntil([popup] { return GameObject::Find(popup) != nullptr; }, 5));
    engine::Destroy(GameObject::Find(popup));
    Settle();
    // The client's own totals were enough to refuse; the server was not asked to take anything.
    EXPECT_EQ(TimesPosted(c.payScript), paysBefore);
    ASSERT_TRUE(ref);
    // Enough for one: that one is bought.
    ref->Buy(1);
    Settle();
    EXPECT_EQ(TimesPosted(c.payScript), paysBefore + 1);
    EXPECT_EQ(TimesPosted(kBoosters), grantsBefore + 1);
  }
}

TEST_F(BuyBoostersPopupTest, ARefusedPaymentAddsNothingAndTheShopStaysUsable) {
  // A clear refusal ends the matter after one call. A reply without "success" counts as no answer
  // and is sent again, hence two posts. The ticket row has success set, but its code 1 still means
  // too few.
  const struct {
    const char* name;
    const char* currency;
    const char* payScript;
    const char* refusal;
    // An answer that is no answer is asked for once more.
    int posts;
  } cases[] = {
      {"coins refused", "coins", kCoins, R"({"success":false,"code":1})", 1},
      {"coins without success", "coins", kCoins, R"({"code":0})", 2},
      {"tickets: too few on the backend", "tickets", kTickets,
       R"({"success":true,"code":1,"data":2})", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().coins = 100;
    State().tickets = 50;
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterFreeze, PriceReply("40", c.currency));
    ASSERT_NE(shop, nullptr);
    engine::Ref<BuyBoostersPopup> ref(shop);
    const int paysBefore = TimesPosted(c.payScript);
    const int grantsBefore = TimesPosted(kBoosters);
    // Set after the shop is open and just before the tap, replacing the good answer from the
    // set-up or from the row before.
    Answer(c.payScript, c.refusal);
    shop->Buy(5);
    Settle();
    // Asserted because the shop is used again below: a refusal must not close it.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->buying);
    EXPECT_EQ(TimesPosted(kBoosters), grantsBefore);
    // Both totals are back at their start, whether the charge was undone or the totals were read
    // again.
    EXPECT_EQ(CurrencyManager::Coins(), 100);
    EXPECT_EQ(CurrencyManager::Tickets(), 50);
    // A later tap pays anew.
    Answer(c.payScript, std::string(c.payScript) == kCoins
                            ? R"({"success":true,"code":0,"data":{}})"
                            : R"({"success":true,"code":0,"data":{"tickets":10}})");
    ref->Buy(5);
    Settle();
    // The refused attempt's posts plus the one that succeeds: for the reply without "success" that
    // makes 2 + 1 = 3.
    EXPECT_EQ(TimesPosted(c.payScript), paysBefore + c.posts + 1);
    EXPECT_EQ(TimesPosted(kBoosters), grantsBefore + 1);
    EXPECT_FALSE(ref);
  }
}

TEST_F(BuyBoostersPopupTest, BoostersThatDidNotComeAfterPaymentAreAskedForAgainWithoutPaying) {
  // Three ways for the grant to fail once the payment has gone through: a server error, a body
  // that does not parse, and a readable refusal. A row has either a fault or a reply.
  const struct {
    const char* name;
    std::optional<backend::Fault> fault;
    const char* reply;
  } cases[] = {
      {"no reply", backend::Fault::HttpError(500), nullptr},
      {"cut short", backend::Fault::MalformedBody(), nullptr},
      {"refused", std::nullopt, R"({"success":false,"code":3,"data":{"amount":0}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().coins = 100;
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterSwapJobs, PriceReply("40", "coins"));
    ASSERT_NE(shop, nullptr);
    // The shop has to survive the failed grant and then close after the second try; the Ref shows
    // both.
    engine::Ref<BuyBoostersPopup> ref(shop);
    const int paysBefore = TimesPosted(kCoins);
    const int grantsBefore = TimesPosted(kBoosters);
    const int reloadsBefore = TimesPosted(kTotals);
    // Every try fails, the client's own retry too.
    if (c.fault) server().InjectFault(kBoosters, *c.fault);
    if (c.reply) Answer(kBoosters, c.reply);
    shop->Buy(5);
    Settle();
    ASSERT_TRUE(ref) << "the shop stays open";
    EXPECT_FALSE(ref->buying) << "and takes taps again";
    // The payment stands and was made once; the failed grant neither repeats it nor keeps the shop
    // locked.
    EXPECT_EQ(TimesPosted(kCoins), paysBefore + 1);
    EXPECT_GE(TimesPosted(kBoosters), grantsBefore + 1);
    // How many tries the failure took differs with its kind, so the number is noted here and the
    // later check is exact from this point on.
    const int grantsAfterFailure = TimesPosted(kBoosters);
    EXPECT_GT(TimesPosted(kTotals), reloadsBefore) << "the totals are reloaded";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, BuyBoostersPopup::kNotGrantedLog));

    // The next tap, on either button, asks for the five paid for, and
    // pays nothing more.
    server().ClearFaults();
    Answer(kBoosters, BoostersReply(true, 5));
    // Two taps at once: the first asks for the boosters still owed, and the second must not send
    // another request.
    ref->Buy(1);
    ref->Buy(1);
    Settle();
    EXPECT_EQ(TimesPosted(kCoins), paysBefore + 1);
    ASSERT_EQ(TimesPosted(kBoosters), grantsAfterFailure + 1);
    EXPECT_EQ(Calls(kBoosters).back().Field("a"), "5");
    EXPECT_EQ(CurrencyManager::GetBoosters("swap_jobs"), 5);
    EXPECT_FALSE(ref) << "the purchase is done";
    const platform::SocialAppEvent* event = Event(BuyBoostersPopup::kBoughtEvent);
    ASSERT_NE(event, nullptr);
    // The report names the price paid at the first tap and the five boosters it bought, although
    // the tap that finished the purchase was for one and cost nothing.
    EXPECT_EQ(Params(*event)["coin_price"], "40");
    EXPECT_EQ(Params(*event)["amount"], "5");
  }
}

TEST_F(BuyBoostersPopupTest, BadInputClosesTheShopWithALogLineAndPaysNothing) {
  // Each row must end alike: the shop opens, logs its line, closes itself and pays nothing.
  // Unknown types and currencies are also named at the end of their line.
  const struct {
    const char* name;
    std::optional<std::string> type;        // none: no type in the bundle
    std::optional<std::string> priceReply;  // none: the price call fails
    engine::LogLevel level;
    std::string log;
  } cases[] = {
      {"no type", std::nullopt, PriceReply("40", "coins"), engine::LogLevel::Error,
       BuyBoostersPopup::kMissingTypeLog},
      {"a type outside the six", "video_boost", PriceReply("40", "coins"),
       engine::LogLevel::Warning, std::string(BuyBoostersPopup::kUnknownTypeLog) + "video_boost"},
      {"no success", "freeze", R"({"data":{"amount":40,"type":"coins"}})",
       engine::LogLevel::Warning, BuyBoostersPopup::kNoPriceLog},
      {"no data", "freeze", R"({"success":true})", engine::LogLevel::Warning,
       BuyBoostersPopup::kNoPriceLog},
      {"data not an object", "freeze", R"({"success":true,"data":40})", engine::LogLevel::Warning,
       BuyBoostersPopup::kNoPriceLog},
      {"not an object", "freeze", R"([1,2])", engine::LogLevel::Warning,
       BuyBoostersPopup::kNoPriceLog},
      {"no reply", "freeze", std::nullopt, engine::LogLevel::Warning,
       BuyBoostersPopup::kNoPriceLog},
      {"an unknown currency", "freeze", PriceReply("40", "gems"), engine::LogLevel::Warning,
       std::string(BuyBoostersPopup::kUnknownCurrencyLog) + "gems"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An injected fault stays until it is cleared, so the "no reply" row would otherwise spoil the
    // price of the row after it.
    server().ClearFaults();
    if (c.priceReply)
      Answer(kPrice, *c.priceReply);
    else
      server().InjectFault(kPrice, backend::Fault::HttpError(500));
    RunFor(0.5);
    if (c.type) {
      BuyBoostersPopup::Show(*c.type);
    } else {
      // Opened through the popup manager, because Show supplies the type that has to be missing
      // here.
      ParameterPassing::ClearParameter(BuyBoostersPopup::kBoosterTypeKey);
      PopupsManager::Instance()->ShowPopup(BuyBoostersPopup::kTemplateName, true, true, false,
                                           false, true);
    }
    ASSERT_TRUE(RunUntil([] { return Shop() != nullptr; }, 5));
    engine::Ref<BuyBoostersPopup> ref(Shop());
    // Nobody destroys the shop in this test, so the Ref turning false means it closed itself.
    EXPECT_TRUE(RunUntil([ref] { return !ref; }, 10));
    EXPECT_TRUE(Logged(c.level, c.log));
    Settle();
  }
  // Checked once after the loop, so the zero covers every row together.
  EXPECT_EQ(TimesPosted(kCoins) + TimesPosted(kTickets) + TimesPosted(kBoosters), 0);
}

TEST_F(BuyBoostersPopupTest, TheQuizBelowIsHeldWhileTheShopIsOpen) {
  const struct {
    float freezeTime;
    bool pausedAfter;
  } cases[] = {
      // No freeze running: the pause was the shop's and ends with it.
      {10, false},
      // A freeze booster is running: its pause goes on.
      {6.5f, true},
  };
  // The quiz is taken once and kept in a Ref; both rows use the same one, with its fields set
  // again each time.
  QuestionController* quiz = QuestionController::Instance();
  ASSERT_NE(quiz, nullptr);
  engine::Ref<QuestionController> ref(quiz);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freezeTime);
    // Both rows start paused, so the freeze time is the one difference that can decide whether the
    // pause outlasts the shop.
    ref->timeIsPaused = true;
    ref->freezeTime = c.freezeTime;
    BuyBoostersPopup* shop = Open(BoosterTypes::BoosterFreeze, PriceReply("40", "coins"));
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(ref->buyBoostersIsOpen);
    // Destroyed directly instead of closed by a button: the hold on the quiz must be released
    // however the shop goes away. The frames after it give that time to happen.
    engine::Destroy(shop->gameObject());
    Frames(2);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->buyBoostersIsOpen);
    EXPECT_EQ(ref->timeIsPaused, c.pausedAfter);
  }
}

TEST_F(BuyBoostersPopupTest, OverAQuizTheCityMusicAndStreetNoiseGoQuiet) {
  const struct {
    bool quizShown;
    bool silenced;
  } cases[] = {{false, false}, {true, true}};
  QuestionController* quiz = QuestionController::Instance();
  ASSERT_NE(quiz, nullptr);
  engine::Ref<QuestionController> quizRef(quiz);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quizShown);
    GameObject* city = GameObject::Create("CityMusic");
    auto* music = city->AddComponent<CityMusic>();
    // The loop goes over the addresses of the two fields, so each new player can be stored in the
    // component at the end of its turn.
    for (auto* source : {&music->Source, &music->NoiceSource}) {
      auto* player =
          GameObject::Create("Source", city->transform())->AddComponent<engine::AudioSource>();
      // A long clip that loops does not end by itself, so a noise source found stopped was stopped
      // by the shop.
      player->clip = engine::AudioClip::Create("track", 600);
      player->loop = true;
      player->Play();
      *source = player;
    }
    Frames(2);
    // Another screen held the music slot last.
    engine::InstanceSlot<CityMusic>().reset();
    quizRef->Shown = c.quizShown;
    RunFor(0.5);
    // Both rows make the same call, so whether the quiz is shown is what decides about the
    // silence.
    BuyBoostersPopup::Show(BoosterTypes::BoosterFreeze, true);
    // Checked before any frame runs and before the popup is waited for: the silencing happens
    // within Show itself.
    EXPECT_EQ(music->NoiceSource->isPlaying(), !c.silenced);
    EXPECT_EQ(music->musicVolume, c.silenced ? 0 : 1);
    // The slot was emptied above, so it holds this object again only if Show put it back on the
    // way to silencing it.
    EXPECT_EQ(CityMusic::Instance() == music, c.silenced);
    ASSERT_TRUE(RunUntil([] { return Shop() != nullptr; }, 5));
    // The popup carries this flag in both rows, even when no quiz is shown and the music played on
    // at first.
    EXPECT_TRUE(Shop()->GetComponent<Popup>()->SilenceCityMusic);
    quizRef->Shown = false;
    engine::Destroy(Shop()->gameObject());
    // Removed so that the next row's city is the only one with music to silence.
    engine::Destroy(city);
    Settle();
  }
}

}  // namespace

namespace {

// The same purchase against the backend's own quote, payment and grant.
class BuyBoostersAgainstTheBackendTest : public buy_popup::BuyAgainstTheBackendTest {
 protected:
  void SetUp() override {
    BuyAgainstTheBackendTest::SetUp();
    // A failed ASSERT in the base set-up returns from that function alone, so without this check
    // the lines below would run with an account that may not be there.
    if (HasFatalFailure()) return;
    // Works whether or not the account already has a wallet: an existing row is set to 100 coins
    // instead of causing a conflict.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 100) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account_});
    // The shop checks the client's own total before it pays, so that has to agree with the wallet
    // row just written.
    engine::World::Current().State<CurrencyState>().coins = 100;
  }

  // These two read the database and not the client's totals, so the test sees what the server
  // really stored.
  int64_t Coins() { return Backend("SELECT coins AS n FROM wallets WHERE account_id = ?", 0); }
  int64_t Boosters() {
    return Backend(
        "SELECT amount AS n FROM boosters WHERE account_id = ? AND booster_type = '5050'", 0);
  }
};

TEST_F(BuyBoostersAgainstTheBackendTest, APackLostOnItsWayIsGrantedOnTheNextTapForOnePayment) {
  BuyBoostersPopup::Show(BoosterTypes::Booster5050);
  ASSERT_TRUE(RunUntil(
      [] {
        GameObject* go = GameObject::Find(BuyBoostersPopup::kTemplateName);
        auto* shop = go ? go->GetComponent<BuyBoostersPopup>() : nullptr;
        return shop && shop->Content->activeSelf();
      },
      10));
  engine::Ref<BuyBoostersPopup> shop(
      GameObject::Find(BuyBoostersPopup::kTemplateName)->GetComponent<BuyBoostersPopup>());
  // The quote is the backend's own, so the test reads it instead of assuming a figure. It must be
  // at least 1, or the pack could not be bought, and at most the 100 coins available.
  const int pack = shop->priceX5;
  ASSERT_GE(pack, 1);
  ASSERT_LE(pack, 100);
  EXPECT_EQ(shop->priceType, "coins");

  // Just the grant fails; the payment script still works. That leaves the state under test: coins
  // gone, no boosters.
  server().InjectFault(CurrencyManager::kAddBoostersScript, backend::Fault::HttpError(500));
  shop->Buy(BuyBoostersPopup::kPackAmount);
  Settle();
  ASSERT_TRUE(shop);
  EXPECT_FALSE(shop->buying);
  EXPECT_EQ(Coins(), 100 - pack);
  EXPECT_EQ(Boosters(), 0);

  server().ClearFaults();
  // The same tap again, with the fault gone. It has to settle the pack already paid for, not start
  // a second purchase.
  shop->Buy(BuyBoostersPopup::kPackAmount);
  Settle();
  EXPECT_FALSE(shop);
  EXPECT_EQ(Coins(), 100 - pack) << "paid once";
  // One pack of five in the database, although the grant was asked for more than once.
  EXPECT_EQ(Boosters(), 5);
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::Booster5050), 5);
  // Counted over the whole test: the first tap's payment is the only one sent.
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddCoinsScript), 1);
}

}  // namespace
