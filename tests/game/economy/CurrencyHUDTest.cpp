// The city's currency display: the HUD redraw on request (at once, or
// counting up in half a second from what a label shows), the energy gauge
// and the backpack icon it drives, the HUD hidden while popups are up and
// held back by what blocks it, the back key in the city, and the economy's
// analytics events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "game/city/CityController.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/quiz/QuestionController.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/GameContent.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// The same name serves the registered scene, the object made in it and the popup Open asks the
// stack for, so the three cannot drift apart.
constexpr const char* kPopup = "HudTestPopup";

// Answers the Refresh a redraw sends to the pass and piggy-bank buttons.
class RefreshCounter : public engine::Behaviour {
 public:
  int refreshes = 0;
  // Ties the message name to the method. The redraw reaches these buttons by name, not by type, so
  // the string has to match what is sent.
  void Awake() override { Handle("Refresh", &RefreshCounter::Refresh); }
  void Refresh() { ++refreshes; }
};

// A small city built by hand: the HUD with four buttons, an energy gauge, the popup stack and one
// currency component. Each test starts with the HUD hidden and the first redraw already served, so
// tests about visibility call Show themselves.
class CurrencyHUDTest : public testing_support::GameTest {
 protected:
  // The order matters. Game content and the popup's scene are registered before anything asks for
  // them, the HUD exists before its buttons are parented to it, and the totals are rendered before
  // the currency component is made.
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    RegisterGameContent();
    engine::SceneManager::Register(kPopup, [](engine::Scene&) {
      GameObject* o = GameObject::Create(kPopup);
      o->AddComponent<Popup>();
      o->AddComponent<engine::SpriteRenderer>();
    });
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    GameObject* hudObject = GameObject::Create("HUD");
    hud = hudObject->AddComponent<CityHUD>();
    hud->Coins = Button("Coins");
    hud->Tickets = Button("Tickets");
    hud->Energy = Button("Energy");
    hud->Backpack = Button("Backpack");
    gauge = GameObject::Create("EnergyGauge", hudObject->transform())
                ->AddComponent<EnergyProgressCircle>();
    city = GameObject::Create("City")->AddComponent<CityController>();
    // An uninitiated city is one of the things that hold the HUD back after a popup closes, so
    // without this the HUD would not return in the popup tests.
    city->initiated = true;
    stack = PopupsManager::Instance();
    // Totals known before the city starts are drawn without counting.
    Totals(0, 0, 0, 0);
    currency = GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    // Lets the new component serve the redraw the zero totals asked for. Otherwise that request
    // would still be pending when a test sets its own labels, and would overwrite them.
    Frames(1);
  }

  // Makes a HUD button with its own count label and icon as children, the two parts a redraw
  // writes to. The hud field must be set before this is called, as the button is parented to it.
  ButtonTemplate* Button(const std::string& name) {
    GameObject* o = GameObject::Create(name, hud->transform());
    auto* button = o->AddComponent<ButtonTemplate>();
    button->ButtonText =
        GameObject::Create(name + "Count", o->transform())->AddComponent<engine::TextLabel>();
    button->Icon =
        GameObject::Create(name + "Icon", o->transform())->AddComponent<engine::UIImage>();
    return button;
  }

  // Goes through RenderCurrency, the way in for a backend's data object, so a call both stores the
  // totals and asks for a redraw. All four are written every time: a test interested in energy
  // alone still sets coins and tickets. There is no picture address in the object.
  static void Totals(int64_t coins, int64_t tickets, int64_t energy, int64_t maxEnergy) {
    CurrencyManager::RenderCurrency(Json{
        {"coins", coins}, {"tickets", tickets}, {"energy", energy}, {"max_energy", maxEnergy}});
  }
  std::string Shown(const ButtonTemplate* b) const { return b->ButtonText->text; }

  // The half second gives the popup's scene time to load and the currency component frames in
  // which to notice it, so callers can check the HUD straight after. Close waits as long for the
  // same reason.
  void Open() {
    stack->ShowPopup(kPopup, true, false, false, true);
    RunFor(0.5);
  }
  void Close() {
    stack->ClosePopup();
    RunFor(0.5);
  }
  // Goes by live entries instead of the list's size, since the list may hold empty ones, which do
  // not count as open.
  bool AnyPopupOpen() const {
    for (const auto& p : stack->Popups)
      if (p) return true;
    return false;
  }

  CityHUD* hud = nullptr;
  EnergyProgressCircle* gauge = nullptr;
  CityController* city = nullptr;
  PopupsManager* stack = nullptr;
  // The scene's objects own these components, and the fixture only points at them. The test of the
  // back key with a popup open destroys this one and stores its successor here.
  CurrencyManager* currency = nullptr;
};

// ---- the redraw ---------------------------------------------------------------

TEST_F(CurrencyHUDTest, ARenderIsDrawnOnTheNextFrameAsPlainTotalsAndOnlyOnRequest) {
  Totals(1234567, 12, 35, 100);
  // The render itself raises the flag, before any frame has run; the drawing is left to the
  // component's next frame.
  EXPECT_TRUE(CurrencyManager::ShouldRefresh());
  Frames(1);
  EXPECT_EQ(Shown(hud->Coins), "1234567");
  EXPECT_EQ(Shown(hud->Tickets), "12");
  EXPECT_EQ(Shown(hud->Energy), "35/100");
  // Serving the redraw uses up the request. A plain render does not ask for counting either, which
  // is why the full number stands there after a single frame.
  EXPECT_FALSE(CurrencyManager::ShouldRefresh());
  EXPECT_FALSE(CurrencyManager::ShouldAnimate());

  // Nothing asked for, nothing drawn.
  hud->Coins->ButtonText->text = "stale";
  // The marker text would be overwritten within these frames if the component drew from the totals
  // instead of waiting for a request.
  Frames(10);
  EXPECT_EQ(Shown(hud->Coins), "stale");

  // Missing labels are skipped; the rest is drawn.
  hud->Coins->ButtonText = nullptr;
  // Two different gaps are covered: Coins is a button without a label, Tickets is no button at
  // all.
  hud->Tickets = nullptr;
  Totals(5, 6, 7, 8);
  Frames(1);
  EXPECT_EQ(Shown(hud->Energy), "7/8");
  // The request is used up even though two of the labels could not be drawn; otherwise the redraw
  // would run again on every frame.
  EXPECT_FALSE(CurrencyManager::ShouldRefresh());
}

// What an animated redraw counts from, by what the label shows: the
// counter's first value, one half-way through and the final text.
struct CountCase {
  const char* name;
  // Chooses which label is watched and which total receives the value. The energy cases are all
  // drawn over a maximum of 100.
  bool energy;
  const char* shownBefore;
  int64_t total;
  const char* first;
  // The number alone, as the text a quarter of a second in depends on the exact frame and is
  // compared within a tolerance.
  int64_t halfway;
  const char* last;
};

TEST_F(CurrencyHUDTest, AnAnimatedRedrawCountsFromWhatTheLabelShowsToTheTotalInHalfASecond) {
  // Unreadable labels differ by kind. Coins showing "1,000" are not read as 1000 and count up from
  // 0, so the way to 400 passes 200. Energy showing "full" starts at the total itself and stays at
  // 55/100. Spaces around the energy's number and slash do no harm: " 35 /100" still starts at 35.
  const CountCase cases[] = {
      {"coins from their number", false, "100", 600, "100", 350, "600"},
      {"coins from no number", false, "1,000", 400, "0", 200, "400"},
      {"coins counting down", false, "600", 100, "600", 350, "100"},
      {"energy from its number", true, "35/100", 55, "35/100", 45, "55/100"},
      {"energy with spaces", true, " 35 /100", 55, "35/100", 45, "55/100"},
      {"energy from no number", true, "full", 55, "55/100", 55, "55/100"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonTemplate* button = c.energy ? hud->Energy.get() : hud->Coins.get();
    button->ButtonText->text = c.shownBefore;
    // The render has to come before the flag below: it supplies the total to count to, while the
    // flag makes the coming redraw count instead of jump.
    Totals(c.energy ? 0 : c.total, 0, c.energy ? c.total : 0, 100);
    CurrencyManager::Data().shouldAnimate = true;
    Frames(1);
    // The redraw's own frame writes the starting value, so an unreadable label is replaced at once
    // by the number the count begins with.
    EXPECT_EQ(Shown(button), c.first);
    EXPECT_FALSE(CurrencyManager::ShouldAnimate());
    // Linear over 0.5 s: a quarter second in is half-way, to a frame.
    RunFor(0.25);
    // Reading stops at the first character that is no digit, so "45/100" gives 45 and the same
    // line serves coins and energy.
    const int64_t halfway = std::stoll(Shown(button));
    // Takes the quarter second as 15 frames and allows one frame's progress plus 1 for rounding.
    // From 100 to 350 that is 250 / 15 + 1 = 17 coins; for energy from 35 to 45 it is 10 / 15 + 1
    // = 1, by whole-number division.
    const int64_t frameStep = std::abs(c.halfway - std::stoll(c.first)) / 15 + 1;
    EXPECT_LE(std::abs(halfway - c.halfway), frameStep) << Shown(button);
    // Together with the quarter second above this makes 0.55 s, just past the end of the count,
    // where the exact total has to stand.
    RunFor(0.3);
    EXPECT_EQ(Shown(button), c.last);
  }
}

// Refresh(true) asks the backend; its render then counts up.
TEST_F(CurrencyHUDTest, ARefreshWithAnimationCountsToTheBackendsTotal) {
  // Puts readable numbers on the labels first, as those are what the count starts from.
  Totals(100, 3, 35, 100);
  Frames(1);
  Answer(CurrencyManager::kUserCurrencyScript,
         R"({"success":true,"data":{"coins":900,"tickets":3,"energy":55,"max_energy":100}})");
  CurrencyManager::Refresh(true);
  // The reply needs an unknown number of frames, so the test waits for the stored total. The
  // record takes the new value at once, and only the labels lag behind it.
  ASSERT_TRUE(RunUntil([] { return CurrencyManager::Coins() == 900; }));
  Frames(1);
  // Strictly below the total shows that the redraw is counting; a plain one would show 900 on this
  // very frame.
  EXPECT_LT(std::stoll(Shown(hud->Coins)), 900);
  EXPECT_LT(std::stoll(Shown(hud->Energy)), 55);
  RunFor(0.6);
  EXPECT_EQ(Shown(hud->Coins), "900");
  EXPECT_EQ(Shown(hud->Energy), "55/100");
}

// The gauge takes energy over maximum; no maximum is an empty gauge.
TEST_F(CurrencyHUDTest, TheRedrawSetsTheEnergyGaugeToTheEnergysShare) {
  // The last case has energy but no maximum: 5 over 0 must come out as an empty gauge and not as a
  // division by zero.
  const struct {
    int64_t energy, maxEnergy;
    float fill;
  } cases[] = {{30, 60, 0.5f}, {60, 60, 1}, {0, 60, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.energy) + "/" + std::to_string(c.maxEnergy));
    Totals(0, 0, c.energy, c.maxEnergy);
    Frames(1);
    // An empty gauge has a rotation of its own instead of the bottom of the range. With a fill of
    // 0 the second term vanishes and kEmptyRotation is expected exactly. With 30 of 60 the base is
    // minRotation and the result lies half-way to maxRotation; with 60 of 60 it is maxRotation.
    const float base = c.fill == 0 ? EnergyProgressCircle::kEmptyRotation : gauge->minRotation;
    EXPECT_FLOAT_EQ(EnergyProgressCircle::Rotation(), base + c.fill * (gauge->maxRotation - base));
  }
}

TEST_F(CurrencyHUDTest, TheBackpackIconIsLoadedOnceAndThePassAndPiggyButtonsRefresh) {
  auto* pass = GameObject::Create("Pass")->AddComponent<RefreshCounter>();
  auto* piggy = GameObject::Create("Piggy")->AddComponent<RefreshCounter>();
  // Set after the first redraw of SetUp, so both counters start at 0 and the counts below belong
  // to this test's own two renders.
  hud->PassButton = pass->gameObject();
  hud->PiggyButton = piggy->gameObject();
  const std::string url = BaseUrl() + "images/red.png";
  CurrencyManager::RenderCurrency(Json{{"coins", 1}, {"backpack_image_url", url}});
  ASSERT_TRUE(RunUntil([&] { return hud->Backpack->Icon->sprite != nullptr; }));
  EXPECT_EQ(server().bundles().CountRequested("images/red.png"), 1u);
  // Many frames may have passed while the picture loaded, yet the count is 1: the buttons are
  // refreshed per redraw, not per frame.
  EXPECT_EQ(pass->refreshes, 1);
  EXPECT_EQ(piggy->refreshes, 1);

  CurrencyManager::RenderCurrency(Json{{"coins", 2}, {"backpack_image_url", url}});
  // Gives a second request, if one were sent, time to reach the server before the count is read.
  RunFor(0.5);
  EXPECT_EQ(server().bundles().CountRequested("images/red.png"), 1u) << "loaded again";
  EXPECT_EQ(pass->refreshes, 2);
  EXPECT_EQ(piggy->refreshes, 2);
}

// Until a picture lands the icon has none, and every redraw would ask again.
TEST_F(CurrencyHUDTest, ABackpackIconOnItsWayOrFailedIsNotAskedForAgain) {
  // Three frames serve the redraw but are far shorter than the 300 ms the slow picture is held
  // back, so the second call finds the first request still open.
  auto redraw = [this](const std::string& url, int64_t coins) {
    CurrencyManager::RenderCurrency(Json{{"coins", coins}, {"backpack_image_url", url}});
    Frames(3);
  };
  // A slow picture: redraws come while it is on its way.
  const char* slow = "images/red.png";
  server().bundles().InjectFault(slow, backend::Fault::Delay(std::chrono::milliseconds(300)), 1);
  redraw(BaseUrl() + slow, 1);
  redraw(BaseUrl() + slow, 2);
  ASSERT_TRUE(RunUntil([&] { return hud->Backpack->Icon->sprite != nullptr; }, 60));
  EXPECT_EQ(server().bundles().CountRequested(slow), 1u) << "asked for while on its way";

  // A picture that is not there leaves the icon without one.
  hud->Backpack->Icon->sprite = nullptr;
  const char* missing = "images/no-such-backpack.png";
  const std::string url = BaseUrl() + missing;
  redraw(url, 3);
  // The warning naming the address is the sign that the load has failed. Without waiting for it,
  // the next redraw would only repeat the case of a picture still on its way.
  ASSERT_TRUE(RunUntil([&] { return Logged(engine::LogLevel::Warning, url); }, 20));
  RunFor(1);
  // The count so far is taken as it is instead of being assumed to be 1, so the check is about
  // what a later redraw adds.
  const size_t asked = server().bundles().CountRequested(missing);
  redraw(url, 4);
  RunFor(1);
  EXPECT_EQ(server().bundles().CountRequested(missing), asked) << "asked for again";
}

// ---- the HUD's visibility --------------------------------------------------------

TEST_F(CurrencyHUDTest, APopupHidesTheHudAndItsCloseBringsItBack) {
  ASSERT_TRUE(hud->Hidden());
  Frames(3);
  EXPECT_TRUE(hud->Hidden()) << "the HUD's own start-up shows it first";
  // The component counts the menu as shown although the HUD is still hidden: its own view and the
  // HUD's state are kept apart, and frames without a change leave the HUD alone.
  EXPECT_TRUE(currency->IsMenuShown());
  hud->Show();

  Open();
  EXPECT_TRUE(hud->Hidden());
  EXPECT_FALSE(currency->IsMenuShown());
  // Activate leaves the component's own view alone; the next frame hides
  // the HUD again while the popup stays.
  currency->Activate();
  EXPECT_FALSE(hud->Hidden());
  Frames(1);
  // The popup is still open, yet the HUD stays visible: it is hidden when the component's view
  // changes from shown to hidden, not on every frame a popup is up.
  EXPECT_FALSE(hud->Hidden()) << "hid twice";
  currency->Inactivate();

  Close();
  EXPECT_FALSE(hud->Hidden());
  EXPECT_TRUE(currency->IsMenuShown());
}

// The quiz popup is no popup of the stack, yet hides the HUD as one.
TEST_F(CurrencyHUDTest, TheShownQuizHidesTheHud) {
  hud->Show();
  QuestionController* quiz = QuestionController::Instance();
  ASSERT_NE(quiz, nullptr);
  // Setting the flag is enough, with no question loaded, because the component watches this flag
  // besides the popup stack.
  quiz->Shown = true;
  Frames(1);
  EXPECT_TRUE(hud->Hidden());
  quiz->Shown = false;
  Frames(1);
  EXPECT_FALSE(hud->Hidden());
}

// Each blocker keeps the HUD away after the last popup closed, and the HUD
// comes back on the frame the blocker goes.
TEST_F(CurrencyHUDTest, TheHudStaysHiddenAfterAPopupWhileSomethingHoldsIt) {
  // Every entry is a switch where true means holding the HUD back. The city and the timeline keep
  // flags that say they are ready, so those two entries write the opposite value.
  const struct {
    const char* name;
    std::function<void(bool)> hold;
  } blockers[] = {
      {"a pending popup", [](bool on) { CurrencyManager::Data().pendingPopup = on; }},
      {"a pending robbery", [](bool on) { CurrencyManager::Data().pendingRobbed = on; }},
      {"the city starting", [this](bool on) { city->initiated = !on; }},
      {"the timeline loading",
       [](bool on) { FastSceneLoadingScript::TimelineLoadingDone() = !on; }},
      {"a sight cinematic", [](bool on) { SightPinPointScript::PendingCinematic() = on; }},
  };
  hud->Show();
  for (const auto& b : blockers) {
    SCOPED_TRACE(b.name);
    Open();
    ASSERT_TRUE(hud->Hidden());
    // Switched on while the popup still hides the HUD. Done after Close, there would be frames
    // with nothing holding the HUD and it would already be back.
    b.hold(true);
    Close();
    // Several frames more, so that a HUD merely late in returning is not taken for one held back.
    Frames(5);
    EXPECT_TRUE(hud->Hidden());
    EXPECT_FALSE(currency->IsMenuShown());
    // Releasing the blocker is checked and also leaves the HUD visible, which is the state the
    // next entry starts from.
    b.hold(false);
    Frames(1);
    EXPECT_FALSE(hud->Hidden());
  }
}

// A redraw asked for while the HUD is hidden is served at once.
TEST_F(CurrencyHUDTest, ARedrawIsServedWhileAPopupHidesTheHud) {
  hud->Show();
  Open();
  Totals(77, 1, 2, 3);
  // One frame is enough even with the popup up, so the labels already show the current totals when
  // the HUD returns.
  Frames(1);
  EXPECT_TRUE(hud->Hidden());
  EXPECT_EQ(Shown(hud->Coins), "77");
}

// ---- the back key ------------------------------------------------------------------

TEST_F(CurrencyHUDTest, TheBackKeyInTheCityAsksToLeaveAndYesQuits) {
  // Presses the key once and gives the question five seconds to appear. The result tells whether
  // it did, and the test asks three times this way.
  const auto asks = [this] {
    world().input().PressBack();
    return RunUntil([] { return TextPopupScript::Showing(); }, 5);
  };
  ASSERT_TRUE(asks());
  EXPECT_EQ(TextPopupScript::Title(), CurrencyManager::kExitTitleTerm);
  EXPECT_EQ(TextPopupScript::Text(), CurrencyManager::kExitTextTerm);
  EXPECT_EQ(TextPopupScript::YesText(), CurrencyManager::kYesTerm);
  EXPECT_EQ(TextPopupScript::NoText(), CurrencyManager::kNoTerm);

  // The key that closes the question closes it and asks nothing more.
  world().input().PressBack();
  // Time enough for a second question to come up if the same key press were also taken as a new
  // request to leave.
  RunFor(1);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_FALSE(world().quitRequested());

  // "No" does nothing; "yes" quits.
  ASSERT_TRUE(asks());
  ASSERT_TRUE(Tap("NoButton"));
  RunFor(1);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_FALSE(world().quitRequested());
  ASSERT_TRUE(asks());
  ASSERT_TRUE(Tap("YesButton"));
  // The request is recorded by the test's world, so the process running the tests carries on.
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(CurrencyHUDTest, TheBackKeyClosesASpeechBubbleInsteadOfAsking) {
  SpeechBubble::Show("Hello", {});
  Frames(1);
  // Asked for before the key is pressed, so that one frame has both a redraw and a back key to
  // deal with and shows which goes first.
  Totals(42, 0, 0, 0);
  world().input().PressBack();
  Frames(1);
  // A bubble on its way out goes by another name, so a search for an open bubble no longer finds
  // it although its object still exists.
  EXPECT_EQ(GameObject::Find(SpeechBubble::kObjectName), nullptr);
  EXPECT_NE(GameObject::Find(SpeechBubble::kClosingName), nullptr);
  EXPECT_FALSE(TextPopupScript::Showing());
  // That frame's work ended with the key: the redraw waits for the next.
  EXPECT_NE(Shown(hud->Coins), "42");
  Frames(1);
  EXPECT_EQ(Shown(hud->Coins), "42");
}

// Also when the popup's own frame work runs first and it has left the
// stack before the city looks.
TEST_F(CurrencyHUDTest, TheBackKeyWithAPopupOpenIsThePopups) {
  // The first pass uses the component made in SetUp, which is older than the popup. The second
  // replaces it with one younger than the popup, which turns round the order in which the two see
  // the key.
  for (bool displayAfterPopup : {false, true}) {
    SCOPED_TRACE(displayAfterPopup ? "display made after the popup" : "display made first");
    Open();
    if (displayAfterPopup) {
      engine::Destroy(currency->gameObject());
      // A frame for the destroyed component to go before its successor is made, so that two of
      // them do not answer the same key.
      Frames(1);
      currency = GameObject::Create("Currency")->AddComponent<CurrencyManager>();
      // Lets the new component run and find the popup open before the key is pressed.
      Frames(2);
    }
    world().input().PressBack();
    RunFor(1);
    EXPECT_FALSE(AnyPopupOpen());
    EXPECT_FALSE(TextPopupScript::Showing());
  }
}

// ---- the economy's events ------------------------------------------------------------

using Params = std::vector<std::pair<std::string, std::string>>;

const platform::SocialAppEvent* LastEvent(const std::string& name) {
  const auto& events = platform::SocialNetworkStandIn::Current().AppEvents();
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

TEST_F(CurrencyHUDTest, EachCurrencyChangeIsReportedWithItsAmountAndReason) {
  const struct {
    void (*log)(int64_t, const std::string&);
    const char* event;
  } cases[] = {{&CurrencyManager::LogCoinsReceived, "coins_got"},
               {&CurrencyManager::LogCoinsSpent, "coins_spent"},
               {&CurrencyManager::LogTicketsReceived, "tickets_got"},
               {&CurrencyManager::LogTicketsSpent, "tickets_spent"}};
  // Beyond the 32-bit range, so an amount narrowed on its way to the event would show. It grows by
  // 1 per case, so every event has a number of its own.
  int64_t amount = 9'000'000'000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    c.log(amount, CurrencyReasons::Job);
    const platform::SocialAppEvent* e = LastEvent(c.event);
    ASSERT_NE(e, nullptr);
    // Params is a list and not a map, so the order of the entries is compared as well as their
    // values.
    EXPECT_EQ(e->params, (Params{{"amount", std::to_string(amount)}, {"reason", "job"}}));
    ++amount;
  }
}

TEST_F(CurrencyHUDTest, TheCityBalanceReportsTheCitysCountersInOrder) {
  // Two stars are listed here but only the first is claimed in the data below, and the report is
  // expected to say 1.
  CurrencyManager::SetStars(Json::array({{{"star", 1}, {"star_type", "JOBS"}, {"star_value", 1}},
                                         {{"star", 2}, {"star_type", "DAYS"}, {"star_value", 1}}}));
  CurrencyManager::parseUserLocationData(Json{{"user_location_earned", 1500},
                                              {"user_location_spent", 300},
                                              {"user_location_tickets_earned", 12},
                                              {"user_location_tickets_spent", 4},
                                              {"user_location_souvenir_1", 1},
                                              {"user_location_souvenir_3", 1},
                                              {"user_location_jobs", 2},
                                              {"user_location_single_questions", 8},
                                              {"user_location_single_questions_wrong", 5},
                                              {"user_location_days", 6},
                                              {"user_location_visits", 3},
                                              {"user_location_first_visit_order", 7},
                                              {"user_location_quest_accepted", 1},
                                              {"user_location_star1_claimed", 1}});
  // The globe reports it as it opens for a trip.
  ParameterPassing::PutParameter(GlobeScript::kTicketIdKey, "1");
  // Made after the ticket parameter is stored, so the globe finds a trip to open for when it
  // starts.
  GameObject::Create("Globe")->AddComponent<GlobeScript>();
  Frames(1);
  const platform::SocialAppEvent* e = LastEvent("city_balance");
  ASSERT_NE(e, nullptr);
  // The sights are counted from the souvenirs: 1 and 3 are set and 2 is absent, which makes 2. The
  // other numbers are passed on as stored, with the single questions reported as the correct
  // answers.
  EXPECT_EQ(e->params, (Params{{"coins_got", "1500"},
                               {"coins_spent", "300"},
                               {"tickets_got", "12"},
                               {"tickets_spent", "4"},
                               {"num_sights", "2"},
                               {"num_job_diplomas", "2"},
                               {"num_correct_answers", "8"},
                               {"num_wrong_answers", "5"},
                               {"num_qz_days", "6"},
                               {"visits", "3"},
                               {"first_visit_order", "7"},
                               {"quest_accepted", "1"},
                               {"stars", "1"}}));
}

}  // namespace
