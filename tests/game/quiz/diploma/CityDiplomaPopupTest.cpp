// The city diploma popup: the opening reply as level states, bars and
// texts; the run's result taken back and celebrated; starting a run once
// for its price; claiming a chest; and the replies it cannot use.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaCompletedAnimation.h"
#include "game/quiz/diploma/CityDiplomaPlayButton.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kInfo = CityDiplomaPopup::kInfoScript;
constexpr const char* kClaim = CityDiplomaPopup::kClaimScript;
constexpr const char* kTickets = CurrencyManager::kAddTicketsScript;
constexpr const char* kEnergy = CurrencyManager::kAddEnergyScript;

// The opening reply around the members of its diploma block.
std::string InfoReply(const std::string& members) {
  // Joins the members after the name with a comma, or adds nothing when there are none, so the
  // JSON stays valid. The three closing braces end the diploma, the data and the reply.
  return R"({"success":true,"code":0,"data":{"diploma":{"name":"Lisbon")" +
         (members.empty() ? "" : "," + members) + "}}}";
}

// Level 2 costs 6 tickets and needs a streak of 8, and later tests rely on these numbers. Its
// price is written as text to check that both forms are read.
constexpr const char* kThreeLevels =
    R"("city_diploma_price_1":3,"city_diploma_price_2":"6","city_diploma_price_3":9,)"
    R"("requirement_1":5,"requirement_2":8,"requirement_3":12)";

// Boils a button down to one word. A tick wins over the rest; "active" and "locked" each need the
// collider, the picture and the ticket price to agree. A half-updated button gives "mixed", which
// no case expects, so it fails the test.
std::string ButtonState(const CityDiplomaPlayButton& b) {
  if (b.TickContainer->activeSelf()) return "completed";
  const bool taps = b.GetComponent<engine::BoxCollider2D>()->enabled();
  const bool grey = b.DiplomaLook == b.BlackAndWhite;
  if (taps && !grey && b.TicketsContainer->activeSelf()) return "active";
  if (!taps && grey && !b.TicketsContainer->activeSelf()) return "locked";
  return "mixed";
}

// Opens the popup on a chosen info reply, with default answers for the ticket and energy calls, so
// that a test states just the replies it is about. The player's balances live in the world's
// CurrencyState and are set again for each test.
class CityDiplomaPopupTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    const char* name = CurrencyManager::kNotEnoughTicketsPopup;
    // The name is captured by value because the lambda runs after this function has returned, when
    // a reference to the local would dangle.
    engine::SceneManager::Register(
        name, [name](engine::Scene&) { GameObject::Create(name)->AddComponent<Popup>(); });
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    Player::Data().currentCityId = 42;
    // Enough for any one of the prices 3, 6 and 9, so a start fails for lack of tickets just where
    // a test lowers this.
    State().tickets = 20;
    State().energy = 50;
    State().maxEnergy = 100;
    Answer(kTickets, R"({"success":true,"code":0,"data":{"tickets":11}})");
    Answer(kEnergy, R"({"success":true,"code":0,"data":{}})");
  }

  static CurrencyState& State() { return engine::World::Current().State<CurrencyState>(); }
  // Looks the popup up afresh on each call, so a popup that has closed itself comes back as null
  // and not as a stale pointer.
  static CityDiplomaPopup* Diploma() {
    GameObject* go = GameObject::Find(CityDiplomaPopup::kTemplateName);
    return go ? go->GetComponent<CityDiplomaPopup>() : nullptr;
  }
  // The first frames let new calls go out, the wait lasts until none is pending, and the last
  // frames let the replies take effect. Without the first two an idle network could end the wait
  // too early.
  void Settle() {
    Frames(2);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
  // Opens the popup on this reply and waits until its buttons are revealed;
  // the popup, or null when it closed itself.
  CityDiplomaPopup* Open(const std::string& reply) {
    RunFor(0.5);
    Answer(kInfo, reply);
    // Several tests open the popup more than once, so the wait below compares with this count; an
    // info call from an earlier opening must not satisfy it.
    const int before = TimesPosted(kInfo);
    PopupsManager::Instance()->ShowPopup(CityDiplomaPopup::kTemplateName, true, false, false, false,
                                         true);
    // Settle alone could find nothing pending before the popup has asked, and return with the
    // layout still unfilled.
    RunUntil([&] { return TimesPosted(kInfo) > before; }, 10);
    Settle();
    RunFor(1.5);
    return Diploma();
  }
  static std::string Param(const char* key) {
    const auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle || !bundle->contains(key)) return "<none>";
    return bundle->at(key);
  }
  // Counts events by name and by the value of their "reason" parameter, so spends and gains from
  // other parts of the game are left out.
  static int EventCount(const std::string& name, const std::string& reason) {
    int n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents()) {
      if (e.name != name) continue;
      for (const auto& [k, v] : e.params) n += k == "reason" && v == reason;
    }
    return n;
  }
};

// A level's button is open when the level before it is completed and the player has energy; level
// 1 needs the energy alone. A completed level shows its tick even without energy.
TEST_F(CityDiplomaPopupTest, TheOpeningReplySetsEachLevelsButtonChestAndClaimMarkers) {
  const struct {
    const char* name;
    std::string members;
    int64_t energy;
    std::vector<std::string> buttons;
    // In these cases the first chest is animated even when its button is locked. The second and
    // third are animated exactly when their button is not locked.
    std::vector<bool> chestAnimated;
    // A chest disappears once its reward is claimed, so in these cases just the one with claimed_1
    // set is hidden.
    std::vector<bool> chestShown;
    // Completed and not yet claimed. The finger, the button marker and the completed bar follow
    // this one state and are checked together below.
    std::vector<bool> claimable;
  } cases[] = {
      {"a new player",
       kThreeLevels,
       50,
       {"active", "locked", "locked"},
       {true, false, false},
       {true, true, true},
       {false, false, false}},
      {"level 1 done, level 3 unknown",
       std::string(kThreeLevels) + R"(,"completed_1":"1","completed_2":0)",
       50,
       {"completed", "active", "locked"},
       {true, true, false},
       {true, true, true},
       {true, false, false}},
      {"level 1 claimed, level 2 done",
       std::string(kThreeLevels) +
           R"(,"completed_1":1,"claimed_1":"1","completed_2":1,"completed_3":"0")",
       50,
       {"completed", "completed", "active"},
       {true, true, true},
       {false, true, true},
       {false, true, false}},
      // Flags are set only by the whole number 1.
      {"flags that are not 1",
       std::string(kThreeLevels) + R"(,"completed_1":true,"completed_2":"2","completed_3":1)",
       50,
       {"active", "locked", "completed"},
       {true, false, true},
       {true, true, true},
       {false, false, true}},
      {"no energy",
       kThreeLevels,
       0,
       {"locked", "locked", "locked"},
       {true, false, false},
       {true, true, true},
       {false, false, false}},
      {"no energy, level 1 done",
       std::string(kThreeLevels) + R"(,"completed_1":1)",
       0,
       {"completed", "locked", "locked"},
       {true, false, false},
       {true, true, true},
       {true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the popup opens, because the buttons depend on the energy as well as on the
    // reply.
    State().energy = c.energy;
    CityDiplomaPopup* popup = Open(InfoReply(c.members));
    ASSERT_NE(popup, nullptr);
    GameObject* chests[] = {popup->ChestContainer1.get(), popup->ChestContainer2.get(),
                            popup->ChestContainer3.get()};
    GameObject* markers[] = {popup->Progress1CompletedButton.get(),
                             popup->Progress2CompletedButton.get(),
                             popup->Progress3CompletedButton.get()};
    GameObject* bars[] = {popup->Progress1Completed.get(), popup->Progress2Completed.get(),
                          popup->Progress3Completed.get()};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(popup->ButtonContainers[i]->activeSelf());
      EXPECT_EQ(ButtonState(*popup->Buttons[i]), c.buttons[i]);
      EXPECT_EQ(chests[i]->GetComponent<engine::Animator>()->enabled(), c.chestAnimated[i]);
      EXPECT_EQ(chests[i]->activeSelf(), c.chestShown[i]);
      EXPECT_EQ(popup->ClaimFingers[i]->activeSelf(), c.claimable[i]);
      EXPECT_EQ(markers[i]->activeSelf(), c.claimable[i]);
      EXPECT_EQ(bars[i]->activeSelf(), c.claimable[i]);
    }
    EXPECT_EQ(popup->CityName->text, "Lisbon");
    // The price of level 2 came as the text "6" and is shown as the same digits.
    EXPECT_EQ(popup->Buttons[1]->TicketsPrice->text, "6");
    // Without a run there is nothing to celebrate.
    EXPECT_FALSE(popup->CompletedAnimation->gameObject()->activeSelf());
    // The old popup must be gone before the next case, since the fixture finds popups by name.
    engine::Destroy(popup->gameObject());
    Settle();
  }
  // With no run behind it the request carries the city alone; the streak and level fields are left
  // out, not sent empty.
  const auto call = Calls(kInfo).back();
  EXPECT_EQ(call.Field("l"), "42");
  EXPECT_FALSE(call.Field("s"));
  EXPECT_FALSE(call.Field("sn"));
}

// The streak is capped at the requirement for both bar and text: 9 of 5 fills the full 3.17 and
// reads "5 of 5". For 2 of 8 the width is 3.17 * 2 / 8, about 0.79.
TEST_F(CityDiplomaPopupTest, BarsAndStreakTextsShowTheBestStreakUpToTheRequirement) {
  engine::LanguageSource texts;
  texts.AddLanguage("English", "en");
  // The term holds the two places that the popup fills in, [0] for the capped streak and [1] for
  // the requirement.
  texts.SetTranslation(CityDiplomaPopup::kStreakTextTerm, "en", "Streak [0] of [1]");
  engine::LocalizationManager::AddSource(std::move(texts));
  const struct {
    const char* name;
    const char* requirement;
    const char* streak;
    float width;
    const char* text;
    int tickets;
  } cases[] = {
      {"part of the way", "8", "2", 3.17f * 2 / 8, "Streak 2 of 8", 3},
      {"past the requirement", "5", "9", 3.17f, "Streak 5 of 5", 3},
      {"numbers as text", "\"10\"", "\"5\"", 3.17f / 2, "Streak 5 of 10", 3},
      // A requirement of 0 leaves the bar empty.
      {"no requirement", "0", "4", 0, "Streak 0 of 0", 3},
      {"unreadable values", "\"many\"", "null", 0, "Streak 0 of 0", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityDiplomaPopup* popup =
        Open(InfoReply(std::string(R"("city_diploma_price_1":3,"requirement_1":)") + c.requirement +
                       R"(,"max_streak_1":)" + c.streak));
    ASSERT_NE(popup, nullptr);
    EXPECT_NEAR(popup->Progress1->size.x, c.width, 1e-4f);
    EXPECT_EQ(popup->Progress1Text->text, c.text);
    // The price is read on its own, so it is still 3 where the requirement and streak beside it
    // are unreadable.
    EXPECT_EQ(popup->Tickets1, c.tickets);
    EXPECT_TRUE(popup->Progress1Container->activeSelf());
    EXPECT_NEAR(popup->Progress1Container->transform()->localPosition().y, -0.8f, 1e-4f);
    engine::Destroy(popup->gameObject());
    Settle();
  }
}

// The run's result waits in the shared parameters; opening the popup sends it and takes it out.
// The celebration then depends on the reply, which must mark the level that was played as
// completed. In the second case level 1 is completed, but the run was for level 2, so nothing
// plays.
TEST_F(CityDiplomaPopupTest, ARunsResultIsReportedAndCelebratedOnlyWhenItsLevelIsNowCompleted) {
  const struct {
    const char* name;
    const char* streak;
    const char* number;
    std::string members;
    bool celebrated;
  } cases[] = {
      {"level 1 completed by the run", "6", "1", R"("completed_1":1)", true},
      {"level 2 still open", "3", "2", R"("completed_1":1,"completed_2":0)", false},
      {"an unreadable level", "3", "x", R"("completed_1":1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both parameters must be in place before Open, because the popup's first request carries
    // them.
    ParameterPassing::PutParameter("streak", c.streak);
    ParameterPassing::PutParameter("city_diploma_number", c.number);
    CityDiplomaPopup* popup = Open(InfoReply(std::string(kThreeLevels) + "," + c.members));
    ASSERT_NE(popup, nullptr);
    const auto call = Calls(kInfo).back();
    EXPECT_EQ(call.Field("l"), "42");
    EXPECT_EQ(call.Field("s"), c.streak);
    // The level goes out as it was stored, even the unreadable "x"; not being a number rules out
    // just the celebration.
    EXPECT_EQ(call.Field("sn"), c.number);
    // Taken out of the bundle, so the next opening does not report the same run a second time.
    EXPECT_EQ(Param("streak"), "<none>");
    EXPECT_EQ(Param("city_diploma_number"), "<none>");
    CityDiplomaCompletedAnimation* show = popup->CompletedAnimation.get();
    EXPECT_EQ(show->gameObject()->activeSelf(), c.celebrated);
    if (c.celebrated) {
      EXPECT_EQ(show->diplomaNo, 1);
      // Waits for the show to finish, because Close acts differently before that point: it would
      // speed the show up and not fade it out.
      ASSERT_TRUE(RunUntil([show] { return show->done; }, 10));
      EXPECT_TRUE(show->Diploma1->activeSelf());
      EXPECT_TRUE(show->Diploma1Earned->activeSelf());
      // The overlay holds a picture for each level, and the one for a level that was not played
      // stays hidden.
      EXPECT_FALSE(show->Diploma2->activeSelf());
      // The tap fades the overlay out and leaves the clock at its pace.
      show->Close();
      ASSERT_TRUE(RunUntil([show] { return !show->gameObject()->activeSelf(); }, 10));
      EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    engine::Destroy(popup->gameObject());
    Settle();
  }
}

// Covers Close while the celebration is still running. It raises the global time scale, which
// therefore has to return to 1 both when the show ends and when the popup is destroyed halfway.
TEST_F(CityDiplomaPopupTest, AnEarlyTapRushesTheCelebrationAndTheClockComesBack) {
  ParameterPassing::PutParameter("streak", "9");
  ParameterPassing::PutParameter("city_diploma_number", "3");
  CityDiplomaPopup* popup = Open(
      InfoReply(std::string(kThreeLevels) + R"(,"completed_1":1,"completed_2":1,"completed_3":1)"));
  ASSERT_NE(popup, nullptr);
  CityDiplomaCompletedAnimation* show = popup->CompletedAnimation.get();
  ASSERT_TRUE(show->gameObject()->activeSelf());
  EXPECT_EQ(show->diplomaNo, 3);
  show->Close();
  EXPECT_EQ(engine::Time::timeScale(), CityDiplomaCompletedAnimation::kFastTimeScale);
  // The limit is 2 here against 10 for a show at normal pace, so the faster clock has to carry it
  // to its end.
  ASSERT_TRUE(RunUntil([show] { return show->done; }, 2));
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(show->Diploma3->activeSelf());

  // Closed in the middle of a rushed celebration, the clock still recovers.
  ParameterPassing::PutParameter("streak", "9");
  ParameterPassing::PutParameter("city_diploma_number", "3");
  engine::Destroy(popup->gameObject());
  Settle();
  // Level 3 alone is completed in this reply, which is enough: the celebration looks at the level
  // played and not at those before it.
  popup = Open(InfoReply(std::string(kThreeLevels) + R"(,"completed_3":1)"));
  ASSERT_NE(popup, nullptr);
  popup->CompletedAnimation->Close();
  // Destroyed while the clock is fast. The time scale belongs to the whole game, so without a
  // reset on the way out everything after the popup would run at the raised pace.
  engine::Destroy(popup->gameObject());
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A reply that is not an object and one that reports no success both close the popup, each with
// its own log line. A success without data is accepted and leaves the popup open with no level
// shown.
TEST_F(CityDiplomaPopupTest, UnusableOpeningRepliesCloseThePopupWithALogLine) {
  const struct {
    const char* name;
    std::optional<backend::Fault> fault;
    const char* body;
    bool closes;
    // Null where no log line is expected, so the check below is skipped for that case.
    const char* log;
  } cases[] = {
      {"not JSON", backend::Fault::MalformedBody(), "", true, CityDiplomaPopup::kNoInfoLog},
      {"a list", std::nullopt, "[1,2]", true, CityDiplomaPopup::kNoInfoLog},
      {"refused", std::nullopt, R"({"success":false,"code":3})", true,
       CityDiplomaPopup::kNoSuccessLog},
      // Without data the popup keeps its layout.
      {"no data", std::nullopt, R"({"success":true,"code":0})", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault is tied to the info script and spoils its body, so the text given in the table
    // does not matter for this case.
    if (c.fault) server().InjectFault(kInfo, *c.fault);
    CityDiplomaPopup* popup = Open(c.body);
    EXPECT_EQ(popup == nullptr, c.closes);
    if (c.log) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, c.log));
    }
    if (popup) {
      EXPECT_EQ(popup->CityName->text, "");
      EXPECT_FALSE(popup->ButtonContainers[0]->activeSelf());
      engine::Destroy(popup->gameObject());
    }
    // Removed after each case; a fault left in place could spoil the reply of the next one.
    server().ClearFaults();
    Settle();
  }
}

// The second tap comes before a frame has passed, so the popup must mark itself as started right
// away and not when the payment is confirmed. Level 2 then costs 6 tickets once, sent as -6, and
// the energy drops from 50 to 40.
TEST_F(CityDiplomaPopupTest, TwoQuickTapsStartOneRunForTheLevelsPriceAndEnergy) {
  // The started quiz asks for its questions, so that call needs a reply too; an empty list is
  // enough for this test.
  Answer(QuestionController::kCityDiplomaScript, R"({"data":[]})");
  CityDiplomaPopup* popup =
      Open(InfoReply(std::string(kThreeLevels) + R"(,"completed_1":1,"completed_2":0)"));
  ASSERT_NE(popup, nullptr);
  // The popup closes when the run starts. This reference turns false then, while the raw pointer
  // would be left pointing at a destroyed object.
  engine::Ref<CityDiplomaPopup> ref(popup);
  popup->StartGame(2);
  popup->StartGame(2);
  Settle();
  EXPECT_FALSE(ref);
  ASSERT_EQ(TimesPosted(kTickets), 1);
  EXPECT_EQ(Calls(kTickets)[0].Field("t"), "-6");
  ASSERT_EQ(TimesPosted(kEnergy), 1);
  // The energy field is never recorded; the local total shows the spend.
  EXPECT_EQ(State().energy, 40);
  EXPECT_EQ(EventCount("tickets_spent", "city_diploma"), 1);
  QuestionController* quiz = QuestionController::Instance();
  EXPECT_TRUE(quiz->cityDiploma);
  // The requirement and number come from the level tapped: 8 and 2, as given in the opening reply.
  EXPECT_EQ(quiz->cityDiplomaRequirement, 8);
  EXPECT_EQ(quiz->cityDiplomaNumber, 2);
}

// Two ways for a payment to fail. With 2 tickets for a price of 3 no call goes out, and the other
// popup is told that 1 is missing. With 20 the call goes out and is refused. Either way the popup
// stays and started is cleared, so a new tap can work.
TEST_F(CityDiplomaPopupTest, AStartThatCannotBePaidLeavesThePopupReadyForAnother) {
  const struct {
    const char* name;
    int64_t tickets;
    const char* spendReply;
    int spends;
    bool notEnoughPopup;
  } cases[] = {
      {"too few tickets", 2, nullptr, 0, true},
      {"the spend refused", 20, R"({"success":false,"code":2})", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().tickets = c.tickets;
    if (c.spendReply) Answer(kTickets, c.spendReply);
    // Calls add up over the cases, so the spends are measured as a difference from here.
    const int spends = TimesPosted(kTickets);
    CityDiplomaPopup* popup = Open(InfoReply(kThreeLevels));
    ASSERT_NE(popup, nullptr);
    popup->StartGame(1);
    Settle();
    // The same popup, not a new one of the same name, must still be open after the failed start.
    ASSERT_EQ(Diploma(), popup);
    EXPECT_FALSE(popup->started);
    EXPECT_EQ(TimesPosted(kTickets) - spends, c.spends);
    // Energy is taken after the tickets have been paid, so a failed payment must not cost any.
    EXPECT_EQ(TimesPosted(kEnergy), 0);
    EXPECT_FALSE(QuestionController::IsShown());
    EXPECT_EQ(GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup) != nullptr,
              c.notEnoughPopup);
    if (c.notEnoughPopup) {
      EXPECT_EQ(Param("amount"), "1");
    }
    // Clears the diploma popup and the one about missing tickets, which the next case must not
    // find by name.
    PopupsManager::Instance()->CloseAllPopups();
    Settle();
    RunFor(1);
  }
}

// Once the tickets are on their way the run no longer depends on the popup: level 1 still starts
// with its requirement of 5, and the player gets what was paid for.
TEST_F(CityDiplomaPopupTest, ARunPaidForStartsEvenWhenThePopupClosedWhileItWasPaid) {
  Answer(QuestionController::kCityDiplomaScript, R"({"data":[]})");
  CityDiplomaPopup* popup = Open(InfoReply(kThreeLevels));
  ASSERT_NE(popup, nullptr);
  popup->StartGame(1);
  // No frame passes between the tap and this line, so the reply to the payment arrives when the
  // popup is already being removed.
  engine::Destroy(popup->gameObject());
  Settle();
  ASSERT_EQ(TimesPosted(kTickets), 1);
  EXPECT_EQ(EventCount("tickets_spent", "city_diploma"), 1);
  QuestionController* quiz = QuestionController::Instance();
  EXPECT_TRUE(quiz->cityDiploma);
  EXPECT_EQ(quiz->cityDiplomaRequirement, 5);
  EXPECT_EQ(quiz->cityDiplomaNumber, 1);
}

// A price of 0 skips the ticket call and its event, but the energy is still charged and the run
// starts as usual.
TEST_F(CityDiplomaPopupTest, AFreeLevelStartsItsRunWithoutASpend) {
  Answer(QuestionController::kCityDiplomaScript, R"({"data":[]})");
  CityDiplomaPopup* popup = Open(InfoReply(R"("city_diploma_price_1":0,"requirement_1":4)"));
  ASSERT_NE(popup, nullptr);
  popup->StartGame(1);
  Settle();
  EXPECT_EQ(Diploma(), nullptr);
  EXPECT_EQ(TimesPosted(kTickets), 0);
  EXPECT_EQ(TimesPosted(kEnergy), 1);
  EXPECT_EQ(EventCount("tickets_spent", "city_diploma"), 0);
  EXPECT_EQ(QuestionController::Instance()->cityDiplomaRequirement, 4);
}

// The claim runs in two stages. The tap marks the level as claimed and hides its chest at once;
// the reply then fills the overlay with rewards. The diploma in the popup is uncovered after the
// overlay has been tapped away.
TEST_F(CityDiplomaPopupTest, AClaimedChestShowsTheServersRewardsAndThenItsDiploma) {
  CityDiplomaPopup* popup = Open(InfoReply(std::string(kThreeLevels) + R"(,"completed_1":1)"));
  ASSERT_NE(popup, nullptr);
  // One reward of each kind, with the coins as the text "150" and the tickets as a number, so both
  // forms of an amount are read.
  Answer(kClaim, R"({"success":true,"code":0,"data":[)"
                 R"({"type":"COINS","amount":"150"},{"type":"TICKETS","amount":4},)"
                 R"({"type":"ITEM","name":"Tram hat","image_url":"hat.png","amount":9}]})");
  popup->OpenChest(1);
  // Checked before a frame has passed, so the popup changes without waiting for the server.
  EXPECT_TRUE(popup->Claimed1);
  EXPECT_FALSE(popup->ChestContainer1->activeSelf());
  EXPECT_FALSE(popup->ClaimFingers[0]->activeSelf());
  EXPECT_FALSE(popup->Progress1CompletedButton->activeSelf());
  // A second tap while the claim runs asks for nothing more.
  popup->OpenChest(1);
  Settle();
  ASSERT_EQ(TimesPosted(kClaim), 1);
  EXPECT_EQ(Calls(kClaim)[0].Field("n"), "1");
  auto* overlay = engine::FindObjectOfType<FullScreenClaimController>();
  ASSERT_NE(overlay, nullptr);
  // The overlay may exist before it can be used; taps are held back until it reports that it is
  // ready.
  ASSERT_TRUE(RunUntil([overlay] { return overlay->Ready(); }, 5));
  // Coins and tickets are logged under the same reason as the run's price, as gains here and not
  // as spends.
  EXPECT_EQ(EventCount("coins_got", "city_diploma"), 1);
  EXPECT_EQ(EventCount("tickets_got", "city_diploma"), 1);

  // Open the chest, see the three rewards and the summary, and leave.
  engine::Ref<FullScreenClaimController> ref(overlay);
  // Eight is an upper bound. The loop stops as soon as the overlay has destroyed itself, which the
  // reference notices.
  for (int tap = 0; tap < 8 && ref; ++tap) {
    ref->ClaimClick();
    RunFor(2.5);
  }
  ASSERT_FALSE(ref);
  RunFor(1.5);
  // Place 0 belongs to level 1: its cover is gone and its scale is back at 1, while level 2 at
  // place 1 stays covered.
  EXPECT_FALSE(popup->DiplomaHiddenContent[0]->activeSelf());
  EXPECT_NEAR(popup->DiplomaHidden[0]->transform()->localScale().x, 1, 1e-4f);
  EXPECT_TRUE(popup->DiplomaHiddenContent[1]->activeSelf());
}

// Three taps that must not reach the server: a level still open, a level that does not exist, and
// a chest tapped while another claim is running. The first two answer with a tooltip and the third
// does nothing.
TEST_F(CityDiplomaPopupTest, ChestTapsThatClaimNothing) {
  engine::LanguageSource texts;
  texts.AddLanguage("English", "en");
  texts.SetTranslation(CityDiplomaPopup::kOpenChestTerm, "en", "Complete the level first");
  engine::LocalizationManager::AddSource(std::move(texts));
  CityDiplomaPopup* popup = Open(InfoReply(std::string(kThreeLevels) + R"(,"completed_1":1)"));
  ASSERT_NE(popup, nullptr);

  // A level not yet completed: the tooltip over its chest.
  TextInfoScript::Current() = nullptr;
  // Switched on by hand, though an open level has no marker, to see that the tap itself hides it.
  popup->Progress2CompletedButton->SetActive(true);
  popup->OpenChest(2);
  ASSERT_TRUE(TextInfoScript::Current());
  EXPECT_EQ(TextInfoScript::Current()->Text->text, "Complete the level first");
  EXPECT_NEAR(TextInfoScript::Current()->transform()->position().x,
              popup->ChestContainer2->transform()->position().x, 1e-4f);
  EXPECT_FALSE(popup->Progress2CompletedButton->activeSelf());
  EXPECT_FALSE(popup->Claimed2);

  // No such level: the tooltip in the middle.
  TextInfoScript::Current() = nullptr;
  popup->OpenChest(4);
  ASSERT_TRUE(TextInfoScript::Current());
  EXPECT_NEAR(TextInfoScript::Current()->transform()->position().x, 0, 1e-4f);

  // While claiming is set, nothing at all.
  popup->claiming = true;
  // Level 1 is completed and unclaimed, so the claiming flag is the one thing that stops this tap.
  popup->OpenChest(1);
  EXPECT_FALSE(popup->Claimed1);
  Settle();
  // One check for the whole test: none of the taps above sent a claim.
  EXPECT_EQ(TimesPosted(kClaim), 0);
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
}

// A claim succeeds when success is true, the code is 0 and the data is a list; each case breaks
// one of these. The overlay then closes, but the chest stays hidden and Claimed1 stays set, so the
// popup does not offer the same chest again while it is open.
TEST_F(CityDiplomaPopupTest, ARefusedClaimClosesTheOverlayAndKeepsTheLevelClaimed) {
  const struct {
    const char* name;
    const char* reply;
  } cases[] = {
      {"refused", R"({"success":true,"code":1,"data":[]})"},
      {"not a success", R"({"success":false,"code":0,"data":[]})"},
      {"no reward list", R"({"success":true,"code":0,"data":{"type":"COINS"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityDiplomaPopup* popup = Open(InfoReply(std::string(kThreeLevels) + R"(,"completed_1":1)"));
    ASSERT_NE(popup, nullptr);
    Answer(kClaim, c.reply);
    popup->OpenChest(1);
    Settle();
    EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CityDiplomaPopup::kClaimRefusedLog));
    EXPECT_TRUE(popup->Claimed1);
    EXPECT_FALSE(popup->ChestContainer1->activeSelf());
    // The diploma stays covered until the next opening.
    RunFor(2);
    // A refused claim uncovers no diploma, even after the time the animation would need.
    EXPECT_TRUE(popup->DiplomaHiddenContent[0]->activeSelf());
    engine::Destroy(popup->gameObject());
    Settle();
  }
}

// Empty lists are valid replies, so the opened popups stay up long enough to be found. The table
// holds member function pointers, which lets one loop call both openers on the same popup.
TEST_F(CityDiplomaPopupTest, TheToplistAndProgressOpenFromThePopup) {
  Answer("get_city_diploma_toplist.php", R"({"success":true,"data":[]})");
  Answer("get_city_diploma_progress.php", R"({"success":true,"data":[]})");
  const struct {
    void (CityDiplomaPopup::*open)();
    const char* name;
  } cases[] = {{&CityDiplomaPopup::OpenToplist, CityDiplomaPopup::kToplistPopup},
               {&CityDiplomaPopup::OpenProgress, CityDiplomaPopup::kProgressPopup}};
  CityDiplomaPopup* popup = Open(InfoReply(kThreeLevels));
  ASSERT_NE(popup, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (popup->*c.open)();
    Settle();
    GameObject* opened = GameObject::Find(c.name);
    ASSERT_NE(opened, nullptr);
    // Closes the opened list but keeps the diploma popup, which the next case uses again.
    engine::Destroy(opened);
    Settle();
    RunFor(0.5);
  }
}

}  // namespace
