// The energy overview popup: hidden until its data has come, the forecast,
// the weather and maximum-energy items with the bar of the owned raise, the
// reload after a purchase and the unusable replies; its item buttons; the
// launcher that waits for the suggested item; and the energy-item button
// that drinks an owned item or offers one.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyPopupButton.h"
#include "game/economy/EnergyPopupItemButton.h"
#include "game/economy/EnergyPopupScript.h"
#include "game/economy/EnergyUpgradeController.h"
#include "game/net/WwwManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Upper bound in seconds for waits that depend on a server reply.
constexpr double kLimit = 20;
constexpr const char* kScript = EnergyPopupScript::kEnergyPopupScript;

// Four days of forecast among six entries: "fog" and 7 name no template.
constexpr const char* kOverview = R"({"success":true,"code":0,"data":{
  "weathers":["sun","fog","rain",7,"snow","cloud"],
  "weather_items":[{"id":17,"image_url":"sun.png","has_item":1},
                   {"id":"15","image_url":"snow.png","has_item":"0"},
                   {"id":3,"image_url":"rain.png","has_item":0},
                   {"id":99,"image_url":"other.png","has_item":1}],
  "max_items":[{"id":40,"image_url":"a.png","has_item":1,"max_energy_increase":10},
               {"id":"41","image_url":"b.png","has_item":"0","max_energy_increase":"30"}]}})";

// Counts the "RefreshPopup" messages its object gets.
class RefreshCounter : public engine::Behaviour {
 public:
  // Never reset; a test notes the value beforehand and compares against it.
  int count = 0;
  void Awake() override { Handle(Popup::kRefreshPopup, &RefreshCounter::Refreshed); }
  void Refreshed() { ++count; }
};

// Drives the popup through canned replies: Answer sets what the server returns for a script, Open
// shows the popup and runs frames until no call is pending, and the test then reads the widgets.
class EnergyPopupTest : public testing_support::GameTest {
 protected:
  // Closes every popup once the stack takes taps again after the last
  // opening.
  void CloseAll() {
    RunFor(0.5);
    PopupsManager::Instance()->CloseAllPopups();
    // Gives the closing popups time to go, so that a later search by name does not find one on its
    // way out.
    RunFor(1);
  }

  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    engine::LanguageSource texts;
    texts.AddLanguage("English", "en");
    // The placeholders take the owned raise and the total, as in "10 of 40". The weather texts get
    // no translation here, and the tests expect the bare term on those labels.
    texts.SetTranslation(EnergyPopupScript::kMaxEnergyTerm, "en", "[0] of [1]");
    engine::LocalizationManager::AddSource(std::move(texts));
    // A bare Popup is enough for the purchase scene: the tests look at whether it opens and which
    // parameters were passed to it.
    engine::SceneManager::Register(BuyItemPopup::kSceneName, [](engine::Scene&) {
      GameObject::Create(BuyItemPopup::kSceneName)->AddComponent<Popup>();
    });
  }

  // Opens the overview and lets its request be answered.
  EnergyPopupScript* Open() {
    // Counted before opening, so that a request from an earlier opening cannot end the wait.
    const int before = TimesPosted(kScript);
    PopupsManager::Instance()->ShowPopup(EnergyPopupScript::kSceneName);
    RunUntil([&] { return TimesPosted(kScript) > before; }, kLimit);
    Settle();
    GameObject* o = GameObject::Find(EnergyPopupScript::kSceneName);
    // Null when the popup has destroyed itself over an unusable reply, so a caller that needs the
    // popup checks first.
    return o ? o->GetComponent<EnergyPopupScript>() : nullptr;
  }

  // An empty list of pending calls means the replies are in; the extra frames let their effects,
  // such as a destroyed popup, show in the scene.
  void Settle() {
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    Frames(3);
  }

  // Gives the name of the slot's first child, or an empty string for a day without a symbol.
  // Further children go unnoticed, so a test for doubled symbols has to check childCount as well.
  static std::string Forecast(EnergyPopupScript* popup, size_t day) {
    engine::Transform* slot = popup->WeatherForecasts[day].get();
    if (slot->childCount() == 0) return "";
    return slot->GetChild(0)->gameObject()->name();
  }

  // No bundle and a missing key both give nullopt, which keeps "not passed" apart from a parameter
  // passed as an empty string.
  static std::optional<std::string> Parameter(const std::string& key) {
    auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle || !bundle->count(key)) return std::nullopt;
    return bundle->at(key);
  }
};

TEST_F(EnergyPopupTest, TheOverviewShowsOnceItsDataHasComeWithForecastItemsAndBar) {
  // Held until the reply: nothing shows before it.
  server().InjectFault(kScript, backend::Fault::Delay(std::chrono::milliseconds(400)));
  Answer(kScript, kOverview);
  PopupsManager::Instance()->ShowPopup(EnergyPopupScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(EnergyPopupScript::kSceneName); }, kLimit));
  auto* popup = GameObject::Find(EnergyPopupScript::kSceneName)->GetComponent<EnergyPopupScript>();
  Frames(2);
  EXPECT_FALSE(popup->GetComponent<Popup>()->AllowShow);
  EXPECT_FALSE(popup->Content->activeSelf());
  Settle();
  server().ClearFaults();

  EXPECT_TRUE(popup->GetComponent<Popup>()->AllowShow);
  EXPECT_TRUE(popup->Content->activeSelf());
  EXPECT_EQ(Forecast(popup, 0), "SunForecast(Clone)");
  // An unknown weather leaves its own day empty and does not pull the later ones forward: "rain"
  // stays on day 2 and "snow" on day 4.
  EXPECT_EQ(Forecast(popup, 1), "");
  EXPECT_EQ(Forecast(popup, 2), "RainForecast(Clone)");
  EXPECT_EQ(Forecast(popup, 3), "");
  EXPECT_EQ(Forecast(popup, 4), "SnowForecast(Clone)");
  engine::Transform* sun = popup->WeatherForecasts[0]->GetChild(0);
  EXPECT_FLOAT_EQ(sun->localPosition().z, -0.1f);
  EXPECT_FLOAT_EQ(sun->localScale().x, 1.0f);

  // Numbers may arrive as strings: id "15" has to read as 15, and has_item "0" as not owned
  // although the string is not empty. The entry with id 99 ends up on none of the three buttons.
  EXPECT_TRUE(popup->SunEnergyItemButton->Owned);
  EXPECT_EQ(popup->SunEnergyItemButton->ItemId, 17);
  EXPECT_EQ(popup->SunText->text, EnergyPopupScript::kSunProtectedTerm);
  EXPECT_FALSE(popup->SnowEnergyItemButton->Owned);
  EXPECT_EQ(popup->SnowEnergyItemButton->ItemId, 15);
  EXPECT_EQ(popup->SnowText->text, EnergyPopupScript::kSnowTerm);
  EXPECT_EQ(popup->RainEnergyItemButton->ItemId, 3);
  EXPECT_EQ(popup->RainText->text, EnergyPopupScript::kRainTerm);

  // The raises fill the buttons in the order of the reply.
  EXPECT_EQ(popup->MaxEnergyItemButtons[0]->ItemId, 40);
  EXPECT_TRUE(popup->MaxEnergyItemButtons[0]->Owned);
  EXPECT_EQ(popup->MaxEnergyItemButtons[1]->ItemId, 41);
  EXPECT_FALSE(popup->MaxEnergyItemButtons[1]->Owned);
  EXPECT_EQ(popup->MaxEnergyItemButtons[2]->ItemId, 0);  // no entry for it
  // Owned is 10 and the total 10 + 30 = 40, the 30 having come as a string.
  EXPECT_EQ(popup->ProgressBarText->text, "10 of 40");
  EXPECT_TRUE(popup->ProgressBarContainer->activeSelf());
  // The bar needs time to grow to its share: a quarter of 13.799 plus 0.001, about 3.451.
  RunFor(1.2);
  EXPECT_NEAR(popup->ProgressBar->transform()->localScale().y, 0.25f * 13.799f + 0.001f, 1e-4);
}

// The total counts raises that are not owned, 10 + 30, and entries without an image_url count too.
// Only the bar's container is hidden, not the popup's content.
TEST_F(EnergyPopupTest, WithNoRaiseOwnedTheBarStaysHiddenWhileItsTextCountsTheTotal) {
  Answer(kScript, R"({"success":true,"data":{"weathers":[],"weather_items":[],
    "max_items":[{"id":40,"has_item":0,"max_energy_increase":10},
                 {"id":41,"has_item":0,"max_energy_increase":30}]}})");
  EnergyPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Content->activeSelf());
  EXPECT_FALSE(popup->ProgressBarContainer->activeSelf());
  EXPECT_EQ(popup->ProgressBarText->text, "0 of 40");
}

// The share is held between 0 and 1, then scaled by 13.799 and lifted by 0.001, so the bar runs
// from 0.001 to 13.8 and never has a scale of zero. 50 of 40 counts as 1 and gives 13.8; -5 of 40
// counts as 0 and gives 0.001.
TEST_F(EnergyPopupTest, TheBarScalesByTheOwnedShareOfTheRaise) {
  struct Case {
    int64_t owned, total;
    float scale;
  };
  const Case cases[] = {
      {10, 40, 0.25f * 13.799f + 0.001f},
      {40, 40, 13.8f},
      {50, 40, 13.8f},  // more than the total fills the bar, no more
      {-5, 40, 0.001f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EnergyPopupScript::BarScale(c.owned, c.total), c.scale, 1e-4) << c.owned;
}

TEST_F(EnergyPopupTest, ABoughtItemReloadsTheOverviewAndFilledDaysStay) {
  Answer(kScript, kOverview);
  EnergyPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Later counts are compared with this one, because opening the popup has already posted the
  // script.
  const int loads = TimesPosted(kScript);

  // Back on top without a purchase: nothing is asked.
  popup->gameObject()->SendMessage(Popup::kRefreshPopup);
  Settle();
  EXPECT_EQ(TimesPosted(kScript), loads);

  // Put in place before the message is sent, since the message itself sets off the reload.
  Answer(kScript, R"({"success":true,"data":{"weathers":["cloud","cloud","cloud"],
    "weather_items":[{"id":15,"image_url":"snow.png","has_item":1}],"max_items":[]}})");
  // The purchase reports back through the result bundle: which item, and that it was bought.
  ParameterPassing::PutResult(BuyItemPopup::kItemIdKey, "15");
  ParameterPassing::PutResult(EnergyPopupScript::kItemBoughtResult, "1");
  popup->gameObject()->SendMessage(Popup::kRefreshPopup);
  // The results are taken while the message is handled, so returning to the popup again would not
  // count the same purchase twice.
  EXPECT_FALSE(ParameterPassing::GetResultBundle());
  Settle();
  EXPECT_EQ(TimesPosted(kScript), loads + 1);
  // Day 0 keeps its sun although the new reply says "cloud", and gets no second symbol on top. Day
  // 1 was left empty by "fog" and is filled now.
  EXPECT_EQ(Forecast(popup, 0), "SunForecast(Clone)");
  EXPECT_EQ(popup->WeatherForecasts[0]->childCount(), 1);
  EXPECT_EQ(Forecast(popup, 1), "CloudForecast(Clone)");
  EXPECT_TRUE(popup->SnowEnergyItemButton->Owned);
  EXPECT_EQ(popup->SnowText->text, EnergyPopupScript::kSnowProtectedTerm);
  // The sums start afresh with each reply: an empty list gives 0 of 0 and not the earlier 10 of
  // 40.
  EXPECT_EQ(popup->ProgressBarText->text, "0 of 0");
}

TEST_F(EnergyPopupTest, AnUnusableReplyDestroysThePopupUnshown) {
  struct Case {
    const char* name;
    const char* body;  // null: the request fails
  };
  // The replies without success and with success false carry usable weathers, so it is the flag
  // alone that gets them turned down.
  const Case cases[] = {
      {"no reply", nullptr},
      {"not JSON", "<html>"},
      {"no success", R"({"data":{"weathers":["sun"]}})"},
      {"refused", R"({"success":false,"data":{"weathers":["sun"]}})"},
      {"no data", R"({"success":true})"},
      {"data not an object", R"({"success":true,"data":[1,2]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults set for the case without a reply must not spoil the requests of the cases after it.
    server().ClearFaults();
    if (c.body)
      Answer(kScript, c.body);
    else  // a failed transfer is tried twice
      for (int i = 0; i < 2; ++i) server().InjectFault(kScript, backend::Fault::HttpError(500));
    // Emptied so that the warning checked below has to come from this case.
    world().log().Clear();
    Open();
    EXPECT_EQ(GameObject::Find(EnergyPopupScript::kSceneName), nullptr);
    // The popup's scene has to unload as well, which may take longer than the object's own end.
    EXPECT_TRUE(RunUntil(
        [] { return !engine::SceneManager::GetSceneByName(EnergyPopupScript::kSceneName); }, 5));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "The energy overview could not be loaded"));
    CloseAll();
  }
}

// Covers both states of one button, first with an item still for sale and then with an owned one.
TEST_F(EnergyPopupTest, AnItemButtonOffersOnlyAnItemNotOwned) {
  auto* button = EnergyPopupItemButton::Build("Item", nullptr, {0, 0, 0});
  Frames(1);
  button->SetItem("x.png", 41, false);
  EXPECT_TRUE(button->BuySymbol->activeSelf());
  EXPECT_FALSE(button->BoughtSymbol->activeSelf());
  EXPECT_TRUE(button->GetComponent<engine::Collider2D>()->enabled());
  button->gameObject()->SendMessage("Clicked");
  // A plain purchase: neither consumable, nor from the backpack, nor used up on buying. The
  // energy-item button passes 1 for the last two.
  EXPECT_EQ(Parameter(BuyItemPopup::kItemIdKey), "41");
  EXPECT_EQ(Parameter(BuyItemPopup::kConsumableKey), "0");
  EXPECT_EQ(Parameter(BuyItemPopup::kIsBackpackKey), "0");
  EXPECT_EQ(Parameter(BuyItemPopup::kAutoConsumeKey), "0");
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName); }, 5));
  // The first purchase popup has to be gone, or the search at the end would find it and not show
  // that the second click opened nothing.
  CloseAll();

  button->SetItem("y.png", 42, true);
  EXPECT_FALSE(button->BuySymbol->activeSelf());
  EXPECT_TRUE(button->BoughtSymbol->activeSelf());
  EXPECT_EQ(button->Button->sprite, button->GreenButton);
  EXPECT_TRUE(button->Button->enabled());
  EXPECT_FALSE(button->GetComponent<engine::Collider2D>()->enabled());
  // Item 41 is still in the parameters from the first click; with it removed, a click that passes
  // an item shows up.
  ParameterPassing::ClearParameter(BuyItemPopup::kItemIdKey);
  // The collider is off, so a tap would not reach the button. Calling the method directly shows
  // that it refuses an owned item by itself.
  button->Clicked();
  RunFor(1);
  EXPECT_EQ(Parameter(BuyItemPopup::kItemIdKey), std::nullopt);
  EXPECT_EQ(GameObject::Find(BuyItemPopup::kSceneName), nullptr);
}

TEST_F(EnergyPopupTest, TheLauncherWaitsForTheSuggestedItemThenStaysOn) {
  GameObject* o = GameObject::Create("EnergyPopupButton");
  // Kept inactive until both fields are set, so the launcher does not begin its work with them
  // missing.
  o->SetActive(false);
  auto* launcher = o->AddComponent<EnergyPopupButton>();
  launcher->BoxCollider = o->AddComponent<engine::BoxCollider2D>();
  launcher->Sprite = o->AddComponent<engine::SpriteRenderer>();
  o->SetActive(true);
  // Just over a second at 1/60 s a frame, so a launcher that looks at the preference only now and
  // then still gets its turn.
  Frames(61);
  EXPECT_FALSE(launcher->BoxCollider->enabled());
  EXPECT_FALSE(launcher->Sprite->enabled());

  engine::PlayerPrefs::SetInt(EnergyPopupButton::kSeenSuggestedItemPref, 1);
  Frames(61);
  EXPECT_TRUE(launcher->active);
  EXPECT_TRUE(launcher->BoxCollider->enabled());
  EXPECT_TRUE(launcher->Sprite->enabled());

  // Once on, the launcher no longer depends on the preference: removing it does not hide the
  // button again.
  engine::PlayerPrefs::DeleteKey(EnergyPopupButton::kSeenSuggestedItemPref);
  Frames(61);
  EXPECT_TRUE(launcher->BoxCollider->enabled());
}

// Adds the energy-item button to the popup fixture. A tap goes from the button to its controller,
// which either offers the item or asks the server to drink it, and the object set as
// ParentController then gets the refresh message that RefreshCounter counts.
class EnergyItemTest : public EnergyPopupTest {
 protected:
  void SetUp() override {
    EnergyPopupTest::SetUp();
    GameObject* parent = GameObject::Create("Parent");
    counter = parent->AddComponent<RefreshCounter>();
    GameObject* o = GameObject::Create("EnergyUpgrade");
    controller = o->AddComponent<EnergyUpgradeController>();
    // The link to the parent is this field and not the hierarchy: the controller's object is
    // created without a parent.
    controller->ParentController = parent;
    controller->PlusIcon = GameObject::Create("Plus", o->transform());
    controller->AmountObject = GameObject::Create("Amount", o->transform());
    controller->AmountText = controller->AmountObject->AddComponent<engine::TextLabel>();
    auto* button =
        GameObject::Create("Button", o->transform())->AddComponent<EnergyUpgradeButton>();
    button->ButtonController = controller;
    tap = button;
    // The item id comes from the shared currency data; the tests expect this 5 both in the
    // purchase parameters and in the consume request.
    CurrencyManager::Data().energyItemId = 5;
  }

  RefreshCounter* counter = nullptr;
  EnergyUpgradeController* controller = nullptr;
  EnergyUpgradeButton* tap = nullptr;
};

TEST_F(EnergyItemTest, WithoutAnEnergyItemTheButtonOffersOneDrunkOnPurchase) {
  CurrencyManager::Data().energyItems = 0;
  // The controller shows the amount as of this call, so it follows the change to the data.
  controller->SetCurrentEnergyItem();
  EXPECT_TRUE(controller->PlusIcon->activeSelf());
  EXPECT_FALSE(controller->AmountObject->activeSelf());
  tap->gameObject()->SendMessage("Clicked");
  Frames(2);
  EXPECT_EQ(Parameter(BuyItemPopup::kItemIdKey), "5");
  EXPECT_EQ(Parameter(BuyItemPopup::kIsBackpackKey), "1");
  // The purchase is asked to use the item up itself, which is why no consume request may go out
  // from here.
  EXPECT_EQ(Parameter(BuyItemPopup::kAutoConsumeKey), "1");
  EXPECT_EQ(Parameter(BuyItemPopup::kConsumableKey), "0");
  EXPECT_FALSE(Posted(EnergyUpgradeController::kConsumeScript));
}

TEST_F(EnergyItemTest, DrinkingAnOwnedItemReportsItAndRefreshesWhateverTheReply) {
  struct Case {
    const char* name;
    const char* body;  // null: the request fails
    bool consumed;
  };
  const Case cases[] = {
      {"drunk", R"({"success":true,"code":0})", true},
      {"refused", R"({"success":false,"code":1})", false},
      {"no reply", nullptr, false},
  };
  // The totals are reloaded through this component, and one instance serves all the cases.
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.body)
      Answer(EnergyUpgradeController::kConsumeScript, c.body);
    else  // a failed transfer is tried twice
      for (int i = 0; i < 2; ++i)
        server().InjectFault(EnergyUpgradeController::kConsumeScript,
                             backend::Fault::HttpError(500));
    // Lets the case before finish its reload, which would otherwise be counted as this one's.
    Settle();
    // The first case leaves a consumed result behind; kept, it would make the refused case look
    // like a success.
    ParameterPassing::ClearResults();
    CurrencyManager::Data().energyItems = 3;
    CurrencyManager::Data().energyItemId = 5;
    controller->SetCurrentEnergyItem();
    EXPECT_FALSE(controller->PlusIcon->activeSelf());
    EXPECT_TRUE(controller->AmountObject->activeSelf());
    EXPECT_EQ(controller->AmountText->text, "3");
    const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
    const int told = counter->count;
    // A quick second tap drinks nothing more while the first is on its way.
    tap->Clicked();
    tap->Clicked();
    // Other features' loads may be out too; one drink is.
    EXPECT_EQ(std::count_if(WwwManager::PendingCalls().begin(), WwwManager::PendingCalls().end(),
                            [](const auto& call) {
                              return call && WwwManager::ScriptName(call->url) ==
                                                 EnergyUpgradeController::kConsumeScript;
                            }),
              1);
    // The refresh message marks the end of the attempt, whether the drink succeeded, was refused
    // or got no reply.
    ASSERT_TRUE(RunUntil([&] { return counter->count > told; }, kLimit));
    EXPECT_EQ(Calls(EnergyUpgradeController::kConsumeScript).back().Field("i"), "5");
    // The bundle may be missing after a failure, so it is tested before the lookup.
    auto results = ParameterPassing::GetResultBundle();
    EXPECT_EQ(results && results->count(EnergyUpgradeController::kItemConsumedResult) &&
                  results->at(EnergyUpgradeController::kItemConsumedResult) == "1",
              c.consumed);
    EXPECT_TRUE(RunUntil(
        [&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads; }, kLimit));
    // Still one refresh for two taps: the second was dropped, not queued.
    EXPECT_EQ(counter->count, told + 1);
  }
}

}  // namespace
