// The energy-refill popup: what a refill costs by game day and remote price,
// the payment before the energy, also when the popup is closed meanwhile, a
// refused payment, double taps, the video that gives half the maximum a few
// times a day, and the texts it shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "game/city/CityController.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/AdMediationStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kLimit = 20;
constexpr const char* kDone = R"({"success":true,"code":0,"data":{}})";
constexpr const char* kAddEnergy = CurrencyManager::kAddEnergyScript;
constexpr const char* kAddTickets = CurrencyManager::kAddTicketsScript;
constexpr const char* kAddCoins = CurrencyManager::kAddCoinsScript;

class BuyEnergyPopupTest : public testing_support::GameTest {
 protected:
  // Closes every popup once the stack takes taps again after the last
  // opening.
  void CloseAll() {
    RunFor(0.5);
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }

  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    Remote(FirebaseManager::kTimeBasedEnergy, "1");
    Answer(kAddCoins, kDone);
    // A coin payment reloads the totals: the backend's after a refill.
    Answer(CurrencyManager::kUserCurrencyScript,
           R"({"success":true,"code":0,"data":{"trekvale_day":4,"energy":45,"max_energy":45}})");
    // The record of calls keeps no "e"; the handler sees it.
    auto granted = granted_;
    server().Handle(kAddEnergy, [granted](const backend::ScriptCall& call) {
      std::lock_guard lock(granted->mutex);
      granted->amounts.push_back(call.Field("e").value_or(""));
      return backend::Reply::Text(kDone, backend::kJsonType);
    });
    Answer(kAddTickets, R"({"success":true,"code":0,"data":{"tickets":15}})");
    engine::LanguageSource texts;
    texts.AddLanguage("English", "en");
    texts.SetTranslation(BuyEnergyPopup::kVideosLeftTerm, "en", "[0] left today");
    engine::LocalizationManager::AddSource(std::move(texts));
    // No city: the totals stay as a test sets them.
    Totals(4);
  }

  // A payment's reply reloads the totals from the backend: each case sets
  // its own.
  static void Totals(int64_t day) {
    CurrencyState& s = CurrencyManager::Data();
    s.trekvaleDay = day;
    s.energy = 10;
    s.maxEnergy = 45;
    s.tickets = 20;
    s.coins = 500;
  }

  std::optional<std::string> LastGrant() const {
    std::lock_guard lock(granted_->mutex);
    if (granted_->amounts.empty()) return std::nullopt;
    return granted_->amounts.back();
  }

  struct Granted {
    std::mutex mutex;
    std::vector<std::string> amounts;
  };
  std::shared_ptr<Granted> granted_ = std::make_shared<Granted>();

  static void Remote(const std::string& key, const std::optional<std::string>& value) {
    auto& table = *FirebaseManager::RemoteConfig();
    if (value)
      table[key] = *value;
    else
      table.erase(key);
  }

  // Opens the popup as the job starts do and runs its first frame.
  BuyEnergyPopup* Open() {
    EXPECT_EQ(BuyEnergyPopup::Instance(), nullptr) << "an earlier popup is still open";
    PopupsManager::Instance()->ShowPopup(BuyEnergyPopup::kTemplateName, {1, 2, 0}, true, true,
                                         false, true, true);
    if (!RunUntil([] { return BuyEnergyPopup::Instance() != nullptr; }, 5)) return nullptr;
    Frames(2);
    return BuyEnergyPopup::Instance();
  }

  // Lets every request made so far be answered.
  void Settle() {
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    Frames(2);
  }

  std::optional<std::string> LastField(const char* script, const char* field) const {
    auto calls = Calls(script);
    if (calls.empty()) return std::nullopt;
    return calls.back().Field(field);
  }

  static bool Shown(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(BuyEnergyPopupTest, TheRefillIsFreeOnTheFirstDaysThenPaidAtTheRemotePrice) {
  struct Case {
    const char* name;
    int64_t day;
    std::optional<std::string> freeDay;  // none: the setting is missing
    std::optional<std::string> price;    // none: the built-in default
    const char* payScript;               // null: nothing is paid
    const char* paid;                    // the amount posted
    const char* priceText;
    bool coinsSymbol, ticketsSymbol;
    bool refills;
  };
  const Case cases[] = {
      {"day 3 is free", 3, "3", std::nullopt, nullptr, nullptr, "Common texts/COMMON_FREE", false,
       true, true},
      {"day 4 costs 5 tickets", 4, "3", std::nullopt, kAddTickets, "-5", "x5", false, true, true},
      {"a later free day", 6, "7", std::nullopt, nullptr, nullptr, "Common texts/COMMON_FREE",
       false, true, true},
      {"no free day at all without the setting", 1, std::nullopt, std::nullopt, kAddTickets, "-5",
       "x5", false, true, true},
      {"a coin price", 4, "3", R"({"type":"COINS","amount":"120"})", kAddCoins, "-120", "x120",
       true, false, true},
      {"a price that is no object", 4, "3", "7", kAddTickets, "-5", "x5", false, true, true},
      {"a price of nothing keeps the default", 4, "3", R"({"type":"COINS","amount":0})",
       kAddTickets, "-5", "x5", false, true, true},
      {"a negative price keeps the default", 4, "3", R"({"type":"TICKETS","amount":-40})",
       kAddTickets, "-5", "x5", false, true, true},
      {"an unknown currency sells nothing", 4, "3", R"({"type":"GEMS","amount":3})", nullptr,
       nullptr, "x3", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Remote(FirebaseManager::kFreeEnergyRefillDay, c.freeDay);
    // The cases without a price come first and see the built-in one.
    if (c.price) Remote(FirebaseManager::kRefillCurrencyPrice, c.price);
    Totals(c.day);
    const int tickets = TimesPosted(kAddTickets), coins = TimesPosted(kAddCoins),
              energy = TimesPosted(kAddEnergy);
    BuyEnergyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const bool free = c.payScript == nullptr && c.refills;
    EXPECT_EQ(popup->BuyPriceText->text, c.priceText);
    EXPECT_EQ(Shown(popup->BuyCoinsSymbol), c.coinsSymbol);
    EXPECT_EQ(Shown(popup->BuyTicketsSymbol), c.ticketsSymbol);
    EXPECT_EQ(Shown(popup->BuyFreeSymbol), free);
    EXPECT_EQ(Shown(popup->BuyFreeFingerSymbol), free);
    EXPECT_EQ(popup->FillEnergyText->text, "x45");

    popup->Buy();
    EXPECT_FALSE(Shown(popup->BuyFreeFingerSymbol));
    Settle();
    EXPECT_EQ(TimesPosted(kAddTickets) - tickets, c.payScript == kAddTickets ? 1 : 0);
    EXPECT_EQ(TimesPosted(kAddCoins) - coins, c.payScript == kAddCoins ? 1 : 0);
    if (c.payScript) {
      EXPECT_EQ(LastField(c.payScript, c.payScript == kAddTickets ? "t" : "c"), c.paid);
    }
    EXPECT_EQ(TimesPosted(kAddEnergy) - energy, c.refills ? 1 : 0);
    EXPECT_EQ(CurrencyManager::Energy(), c.refills ? 45 : 10);
    if (c.refills) {
      EXPECT_EQ(LastGrant(), "45");
    }
    // A refill closes the popup a second later; otherwise it stays.
    RunFor(1.2);
    EXPECT_EQ(BuyEnergyPopup::Instance() == nullptr, c.refills);
    CloseAll();
  }
}

TEST_F(BuyEnergyPopupTest, ARefusedPaymentRefillsNothingAndDoubleTapsPayOnce) {
  Answer(kAddTickets, R"({"success":false,"code":0})");
  BuyEnergyPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->Buy();
  popup->Buy();
  Settle();
  EXPECT_EQ(TimesPosted(kAddTickets), 1);
  EXPECT_EQ(CurrencyManager::Tickets(), 20);  // rolled back
  EXPECT_EQ(CurrencyManager::Energy(), 10);
  EXPECT_FALSE(Posted(kAddEnergy));
  RunFor(1.2);
  ASSERT_EQ(BuyEnergyPopup::Instance(), popup);

  // The refusal is over: the next tap pays again, once however often.
  Answer(kAddTickets, R"({"success":true,"code":0,"data":{"tickets":15}})");
  popup->Buy();
  popup->Buy();
  // The popup closes a second after the refill: tap again in the frame the
  // refill comes, while it is surely still there.
  ASSERT_TRUE(RunUntil([] { return CurrencyManager::Energy() == 45; }, kLimit));
  ASSERT_NE(BuyEnergyPopup::Instance(), nullptr);
  BuyEnergyPopup::Instance()->Buy();
  Settle();
  EXPECT_EQ(TimesPosted(kAddTickets), 2);
  EXPECT_EQ(TimesPosted(kAddEnergy), 1);
  EXPECT_EQ(CurrencyManager::Energy(), 45);
  EXPECT_TRUE(RunUntil([] { return BuyEnergyPopup::Instance() == nullptr; }, 2));
}

// The tickets are taken by then: the energy must come without the popup.
TEST_F(BuyEnergyPopupTest, APaidRefillClosedBeforeThePaymentAnswerStillGivesTheEnergy) {
  struct Case {
    const char* name;
    bool backKey;  // else the backdrop
  };
  const Case cases[] = {{"the backdrop", false}, {"the back key", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Totals(4);
    const int tickets = TimesPosted(kAddTickets), energy = TimesPosted(kAddEnergy);
    ASSERT_NE(Open(), nullptr);
    // Past the opening, when the stack takes a close.
    RunFor(0.6);
    ASSERT_NE(BuyEnergyPopup::Instance(), nullptr);
    BuyEnergyPopup::Instance()->Buy();
    if (c.backKey)
      world().input().PressBack();
    else
      PopupsManager::Instance()->ClosePopup(BuyEnergyPopup::Instance()->gameObject(), false);
    Settle();
    RunFor(1.2);
    EXPECT_EQ(BuyEnergyPopup::Instance(), nullptr);
    EXPECT_EQ(TimesPosted(kAddTickets) - tickets, 1);
    EXPECT_EQ(TimesPosted(kAddEnergy) - energy, 1);
    EXPECT_EQ(LastGrant(), "45");
    EXPECT_EQ(CurrencyManager::Energy(), 45);
    CloseAll();
  }
}

TEST_F(BuyEnergyPopupTest, AVideoGivesHalfTheMaximumAndLeavesThePopupOpen) {
  auto& sdk = platform::AdMediationStandIn::Current();
  sdk.watch = platform::AfterSeconds(1);
  QzSupersonicManager::Init();
  Frames(3);
  BuyEnergyPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->VideoEnergyText->text, "x22");
  EXPECT_EQ(popup->RemainingTodayText->text, "5 left today");

  popup->GetFree();
  EXPECT_EQ(popup->RemainingTodayText->text, "5 left today");
  ASSERT_TRUE(RunUntil([&] { return sdk.Showing(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !sdk.Showing(); }, 30));
  Settle();
  EXPECT_EQ(CurrencyManager::Energy(), 32);
  EXPECT_EQ(LastGrant(), "22");
  EXPECT_EQ(FirebaseManager::EnergyVideosLeft(), 4);
  EXPECT_EQ(popup->RemainingTodayText->text, "4 left today");
  EXPECT_FALSE(Posted(kAddTickets));
  RunFor(1.5);
  EXPECT_EQ(BuyEnergyPopup::Instance(), popup);
}

TEST_F(BuyEnergyPopupTest, WithoutAVideoLeftOrReadyTheVideoButtonOnlySaysSo) {
  struct Case {
    const char* name;
    int seenToday;
    bool loaded;
    const char* remaining;
  };
  const Case cases[] = {
      {"five of five seen today", 5, true, "0 left today"},
      {"more seen than allowed", 7, true, "0 left today"},
      {"no video loaded", 0, false, "5 left today"},
  };
  auto& sdk = platform::AdMediationStandIn::Current();
  QzSupersonicManager::Init();
  Frames(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Today's counter, by the device's date without leading zeros.
    const DateTime now = DateTime::Now();
    engine::PlayerPrefs::SetInt("ENERGY_VIDEOS_" + std::to_string(now.Year()) + "-" +
                                    std::to_string(now.Month()) + "-" + std::to_string(now.Day()),
                                c.seenToday);
    sdk.SetRewardedVideoLoaded(c.loaded);
    BuyEnergyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    TextInfoScript::Current().reset();
    popup->GetFree();
    Frames(3);
    EXPECT_FALSE(sdk.Showing());
    ASSERT_TRUE(TextInfoScript::Current());
    EXPECT_EQ(TextInfoScript::Current()->Text->text, BuyEnergyPopup::kVideosNoneTerm);
    EXPECT_EQ(popup->RemainingTodayText->text, c.remaining);
    EXPECT_EQ(CurrencyManager::Energy(), 10);
    EXPECT_FALSE(Posted(kAddEnergy));
    CloseAll();
  }
}

TEST_F(BuyEnergyPopupTest, TheTitleSaysWhenAJobOpenedItAndTheEnergyTextFollowsTheTotals) {
  BuyEnergyPopup::AUTO() = true;
  BuyEnergyPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText->text, BuyEnergyPopup::kTitleAutoTerm);
  EXPECT_FALSE(BuyEnergyPopup::AUTO());
  EXPECT_TRUE(popup->Content->activeSelf());
  EXPECT_EQ(popup->EnergyText->text, "10/45");
  CurrencyManager::Data().energy = 30;
  Frames(31);
  EXPECT_EQ(popup->EnergyText->text, "30/45");
  CloseAll();

  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText->text, BuyEnergyPopup::kTitleTerm);
}

TEST_F(BuyEnergyPopupTest, TheGuideIntroducesTheRefillOnce) {
  GameObject* city = GameObject::Create("City");
  city->SetActive(false);
  auto* controller = city->AddComponent<CityController>();
  controller->Tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
  city->SetActive(true);
  ASSERT_EQ(CityController::Instance(), controller);
  for (int open = 0; open < 2; ++open) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(controller->Tutorial->talks.size(), 1u) << open;
    // Seen once the player has read the guide's texts, one bubble each.
    int read = 0;
    while (GameObject* bubble = GameObject::Find(SpeechBubble::kObjectName)) {
      EXPECT_FALSE(engine::PlayerPrefs::HasKey(BuyEnergyPopup::kSeenIntroPref));
      bubble->GetComponent<SpeechBubble>()->Clicked();
      Frames(1);
      ++read;
    }
    EXPECT_EQ(read, open == 0 ? 3 : 0);
    CloseAll();
  }
  const auto& talk = controller->Tutorial->talks[0];
  EXPECT_EQ(talk.keyName, BuyEnergyPopup::kIntroKey);
  EXPECT_EQ(talk.texts.size(), 3u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BuyEnergyPopup::kSeenIntroPref), 1);
}

}  // namespace
