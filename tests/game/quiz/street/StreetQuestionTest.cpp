// The street question popup as the city's pinpoint opens it: its request
// for the city's selected or an intro question, the energy it takes, the
// real-time timer with its clock sound and freeze, the boosters, the answer
// it reports with the results it leaves for the city, its picture layout,
// and its way out when there is no question to ask.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "StreetQuestionFixture.h"
#include "backend/Bundles.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIButton.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using Popup2 = SingleQuestion2Controller;

namespace {

using street_question::kCity;
// The reply builder puts this number in as the salary, but the tests compare against the literal
// text "35" in the results and the posted fields, so a new value here has to be carried into those
// too.
constexpr int kSalary = 35;

// Builds a reply the popup accepts, with its one right and three wrong alternatives. An empty
// picture is written as a bare JSON null, which makes a text question; any other value is put in
// quotes as the picture's address, unescaped, so it must not contain quotes or backslashes.
std::string QuestionReply(int64_t id = 812, const std::string& picture = "") {
  const std::string image = picture.empty() ? "null" : "\"" + picture + "\"";
  return R"({"success": true, "code": 0, "data": {"question_id": )" + std::to_string(id) +
         R"(, "question": "Which river runs here?", "salary": )" + std::to_string(kSalary) +
         R"(, "image_url": )" + image +
         R"(, "correct_alternative": "Tiber", "wrong_alternative1": "Seine",
             "wrong_alternative2": "Thames", "wrong_alternative3": "Danube"}})";
}

// Adds a booster backend that can refuse, and the steps the tests are built from: open the popup,
// wait for the question to start, tap an answer, wait for the popup to go. The base fixture
// supplies the player, the sleeping city with question 812 cached, and the question and answer
// scripts.
class StreetQuestionTest : public street_question::StreetQuestionFixture {
 protected:
  StreetQuestionTest() : StreetQuestionFixture(QuestionReply()) {}

  // The base set-up runs first because it creates the player and the backend scripts this one adds
  // to.
  void SetUp() override {
    StreetQuestionFixture::SetUp();
    // The backend keeps its own booster counts and may refuse a spend.
    auto refuse = refuseBoosters_;
    // The handler holds its own reference to the flag and reads it on each request, so a test can
    // switch between refusing and accepting halfway through without installing another handler.
    server().Handle(CurrencyManager::kAddBoostersScript, [refuse](const backend::ScriptCall&) {
      if (*refuse) return backend::Reply::Json(backend::Envelope({{"amount", 0}}, false, 1));
      return backend::Reply::Json(backend::Envelope({{"amount", 1}}));
    });
  }

  // Opens the popup as the pinpoint does.
  Popup2* Open(bool keyQuestion = false) {
    // The parameters have to be in place before the popup is shown, since it reads them for its
    // request. With keyQuestion set, a right answer also leaves the key_received result.
    ParameterPassing::PutParameter("single_question", "1");
    ParameterPassing::PutParameter("city_id", std::to_string(kCity));
    ParameterPassing::PutParameter("key_question", keyQuestion ? "1" : "0");
    PopupsManager::Instance()->ShowPopup(Popup2::kTemplateName, true, false, false, false, true,
                                         true);
    // One frame lets the popup come up. The pointer returned is null when it has already closed
    // again, as happens when the city has no question to ask.
    Frames(1);
    return engine::FindObjectOfType<Popup2>();
  }
  static Popup2* Shown() { return engine::FindObjectOfType<Popup2>(); }
  bool Started(Popup2* popup) {
    // The reference turns false once the popup is destroyed, so a popup that closes early makes
    // this wait run out and return false instead of reading a dead object.
    engine::Ref<Popup2> p(popup);
    return RunUntil([p] { return p && p->QuestionStarted; });
  }
  bool Closes(double limit = 10) {
    // Looks for a popup of this type in the world rather than following one pointer, so it can be
    // called after the popup a test opened has been destroyed.
    return RunUntil([] { return Shown() == nullptr; }, limit);
  }
  // Gives the first answer whose correctness matches, so asking for a wrong one yields the first
  // wrong button in the list. Null when none matches; Tap does not check for that.
  static SingleQuestion2Answer* Button(Popup2* popup, bool right) {
    for (auto& a : popup->Answers)
      if (a->IsCorrect == right) return a.get();
    return nullptr;
  }
  static void Tap(SingleQuestion2Answer* answer) {
    answer->GetComponent<engine::UIButton>()->Click();
  }
  static void TapBooster(engine::Ref<SingleQuestion2BoosterButton>& booster) {
    booster->GetComponent<engine::UIButton>()->Click();
  }
  bool Spent(int times) {
    // Counts the posts recorded so far, not those since the call. A test that spends more than
    // once therefore passes the earlier count plus one.
    return RunUntil(
        [this, times] { return TimesPosted(CurrencyManager::kAddBoostersScript) >= times; });
  }
  static bool ClockPlaying() {
    AudioHandler* audio = AudioHandler::Instance();
    // The source may not exist yet, which counts as silence.
    return audio->clock5Source && audio->clock5Source->isPlaying();
  }
  // Runs until the question time has dropped to `seconds` left.
  bool RunDownTo(Popup2* popup, float seconds) {
    engine::Ref<Popup2> p(popup);
    // Also ends when the popup is gone, so a true result does not by itself prove the question is
    // still open. The limit of 20 leaves room for the whole 15-second question time.
    return RunUntil([p, seconds] { return !p || p->questionTimerSecondsLeft <= seconds; }, 20);
  }

  // Shared with the backend handler, and atomic so that it can be flipped while a request is being
  // answered.
  std::shared_ptr<std::atomic<bool>> refuseBoosters_ = std::make_shared<std::atomic<bool>>(false);
};

// The stored flag picks the kind of question. An intro request sends i=0 and it=1 with the ids
// already answered in aq; a normal one sends the city's cached id 812 with it=0 and no aq. The
// weight picks the header of a normal question: 2 for the country, 4 for the world. In both kinds
// e repeats the menu energy setting.
TEST_F(StreetQuestionTest, AsksForAnIntroQuestionUntilThreeAreRightThenForTheCitysSelection) {
  const struct {
    const char* name;
    bool normal;
    int64_t weight;
    bool menuEnergy;
    std::map<std::string, std::string> fields;
    const char* header;
  } cases[] = {
      // The weight does not matter for an intro question.
      {"intro",
       false,
       3,
       false,
       {{"i", "0"}, {"it", "1"}, {"aq", ",5,6"}, {"e", "0"}, {"energy", "10"}},
       Popup2::kLocationTerm},
      {"normal, country",
       true,
       2,
       true,
       {{"i", "812"}, {"it", "0"}, {"aq", "<none>"}, {"e", "1"}, {"energy", "10"}},
       Popup2::kCountryTerm},
      {"normal, world",
       true,
       4,
       false,
       {{"i", "812"}, {"it", "0"}, {"aq", "<none>"}, {"e", "0"}, {"energy", "10"}},
       Popup2::kWorldTerm},
      // An unknown weight leaves the header as laid out.
      {"normal, unknown weight",
       true,
       9,
       false,
       {{"i", "812"}, {"it", "0"}, {"aq", "<none>"}, {"e", "0"}, {"energy", "10"}},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the single request expected below would be counted together with those of the
    // earlier cases.
    server().ClearReceived();
    // This setting is the switch between intro and normal questions. The one with the nearly
    // identical name, kAnsweredSingleQuestionsPref, is the running count of right answers that
    // turns it on.
    engine::PlayerPrefs::SetInt(Popup2::kAnsweredSingleQuestionPref, c.normal ? 1 : 0);
    // The list is kept with a leading comma before each id and is sent in that form.
    engine::PlayerPrefs::SetString(Popup2::kAnsweredIntroQuestionsPref, ",5,6");
    engine::PlayerPrefs::SetInt(Popup2::kMenuEnergyPref, c.menuEnergy ? 1 : 0);
    SelectQuestion(812, c.weight);
    // Each question takes 10, so the energy is put back to 50 for every case to end on the same
    // 40.
    CurrencyManager::Data().energy = 50;
    CurrencyManager::Data().shouldAnimate = false;
    Popup2* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Started(popup));
    // The energy goes locally at once, shown with a count.
    EXPECT_EQ(CurrencyManager::Energy(), 40);
    EXPECT_TRUE(CurrencyManager::ShouldAnimate());
    EXPECT_EQ(TimesPosted(Popup2::kGetQuestionScript), 1);
    for (const auto& [key, value] : c.fields) EXPECT_EQ(SentField(key), value) << key;
    EXPECT_EQ(popup->HeaderText->text, c.header);
    EXPECT_EQ(popup->QuestionText->text, "Which river runs here?");
    // A wrong answer ends the question without adding to the count of right answers or to the list
    // of intro ids.
    Tap(Button(popup, false));
    ASSERT_TRUE(Closes());
    // The stack drops a popup opened too soon after the last one, so the loop lets some frames
    // pass before the next case.
    Frames(30);
  }
}

// Goes through the ways a question can fail to arrive: nothing cached, a failed or unreadable
// transfer, a refusal, and replies with a part missing. In each the popup must close by itself,
// log the reason, report no answer and leave no earnings behind.
TEST_F(StreetQuestionTest, WithoutAQuestionOrAUsableReplyThePopupClosesAndLeavesNoResult) {
  struct Case {
    const char* name;
    bool selected;
    std::optional<backend::Fault> fault;
    std::string body;
    bool asked;
    const char* log;
  };
  // The two fault cases have an empty body, which leaves the reply from the case before in place.
  // That is a good question, so only the injected fault can be what spoils it.
  const Case cases[] = {
      {"no cached question", false, std::nullopt, QuestionReply(), false, Popup2::kNoQuestionLog},
      {"no reply", true, backend::Fault::HttpError(), "", true, Popup2::kUnusableReplyLog},
      {"not json", true, backend::Fault::MalformedBody(), "", true, Popup2::kUnusableReplyLog},
      {"refused", true, std::nullopt, R"({"success": false, "code": 3})", true,
       Popup2::kUnusableReplyLog},
      {"no data", true, std::nullopt, R"({"success": true, "code": 0})", true,
       Popup2::kUnusableReplyLog},
      {"an answer missing", true, std::nullopt,
       R"({"success": true, "data": {"question_id": 9, "question": "Q", "salary": 5,
           "correct_alternative": "a", "wrong_alternative1": "b", "wrong_alternative2": "c"}})",
       true, Popup2::kUnusableReplyLog},
      {"no question id", true, std::nullopt,
       R"({"success": true, "data": {"question": "Q", "correct_alternative": "a",
           "wrong_alternative1": "b", "wrong_alternative2": "c", "wrong_alternative3": "d"}})",
       true, Popup2::kUnusableReplyLog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    // A fault or a log line left from the case before could make the next one pass for the wrong
    // reason, since most cases here expect the same warning.
    server().ClearFaults();
    world().log().Clear();
    if (c.selected) {
      SelectQuestion(812, 1);
    } else {
      // Both the questions held in memory and the stored set have to be emptied; the set-up
      // selected question 812, which could otherwise still be served.
      CityController::LocationQuestions().reset();
      engine::PlayerPrefs::SetString(
          CityController::kLocationQuestionsPrefix + std::to_string(kCity), "{}");
    }
    if (c.fault) server().InjectFault(Popup2::kGetQuestionScript, *c.fault);
    if (!c.body.empty()) SetQuestionReply(c.body);
    CurrencyManager::Data().energy = 50;
    // A planted leftover: the popup has to drop it, or the city would find earnings from a
    // question that was never answered.
    ParameterPassing::PutResult("earned_cash", "500");
    // Without a question it closes in its first frame.
    Open();
    ASSERT_TRUE(Closes());
    // With nothing cached no request may go out; in the other cases it must, even though its reply
    // turns out to be useless.
    EXPECT_EQ(Posted(Popup2::kGetQuestionScript), c.asked);
    // The energy taken for a request is read back from the server when
    // the request fails; without a request it was never taken.
    if (c.asked)
      EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 5));
    else
      EXPECT_EQ(CurrencyManager::Energy(), 50);
    EXPECT_EQ(Result("earned_cash"), "<none>");
    EXPECT_FALSE(Posted(Popup2::kAnsweredScript));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.log));
    Frames(30);
  }
}

// The question lasts 15 seconds and the number shown is rounded up, so 14.2 left still reads 15
// and 0.3 left reads 1. The bar follows the exact time instead, and the clock sound begins at five
// seconds.
TEST_F(StreetQuestionTest, TheTimerCountsRealSecondsUpAndStartsTheClockSoundOnceAtFive) {
  Popup2* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The full time is on show before the question has started to run.
  EXPECT_EQ(popup->TimerText->text, "15");
  ASSERT_TRUE(Started(popup));
  ASSERT_TRUE(RunDownTo(popup, 14.2f));
  EXPECT_EQ(popup->TimerText->text, "15");
  EXPECT_FALSE(popup->playing5SecSound);
  const float full = popup->QuestionTimerProgressMaxWidth;
  ASSERT_TRUE(RunDownTo(popup, 7.5f));
  // 7.5 of 15 seconds is half the bar. The wait stops on the first frame at or below 7.5, and the
  // tolerance of a hundredth of the width allows about 0.15 seconds of overshoot.
  EXPECT_NEAR(popup->ProgressBar->rect().width, full / 2, full / 100);
  EXPECT_FALSE(ClockPlaying());
  ASSERT_TRUE(RunDownTo(popup, 5));
  EXPECT_TRUE(popup->playing5SecSound);
  // The popup's flag is set first; the audio source gets two frames to be heard playing.
  Frames(2);
  EXPECT_TRUE(ClockPlaying());
  ASSERT_TRUE(RunDownTo(popup, 0.3f));
  EXPECT_EQ(popup->TimerText->text, "1");
}

// No answer is tapped here. Running out of time has to mark the question answered, reveal the
// right alternative after a short delay, report a wrong answer and then close.
TEST_F(StreetQuestionTest, ATimeOutCountsAsAWrongAnswerShowsTheRightOneAndClosesThreeSecondsOn) {
  Popup2* popup = Open();
  ASSERT_TRUE(Started(popup));
  engine::Ref<Popup2> p(popup);
  ASSERT_TRUE(RunUntil([p] { return p->Answered; }, 20));
  SingleQuestion2Answer* right = Button(popup, true);
  // The right answer is not given away in the moment the time runs out, only after the delay.
  EXPECT_FALSE(right->CorrectImage->gameObject()->activeSelf());
  RunFor(Popup2::kShowCorrectDelay + 0.2);
  EXPECT_TRUE(right->CorrectImage->gameObject()->activeSelf());
  EXPECT_EQ(right->AnswerTextMaterial, right->ClickedMaterial);
  ASSERT_TRUE(RunUntil([this] { return Posted(Popup2::kAnsweredScript); }));
  const auto call = Calls(Popup2::kAnsweredScript).at(0);
  EXPECT_EQ(Field(call, "c"), "0");
  // An event normally carries the index of the tapped answer; 0 stands for no tap.
  EXPECT_EQ(QuestionEvent()["answer"], "0");
  EXPECT_NE(Shown(), nullptr);
  // Together with the delay and the 0.2 seconds already run, this stops about 0.3 seconds short of
  // the closing time. The popup must still be there now and gone within the next second.
  RunFor(Popup2::kWrongCloseDelay - Popup2::kShowCorrectDelay - 0.5);
  EXPECT_NE(Shown(), nullptr);
  EXPECT_TRUE(Closes(1));
  EXPECT_EQ(Result("earned_cash"), "<none>");
}

// The two cases lie on either side of the five-second mark, where the clock sound begins. At eight
// seconds the clock is silent before and after the freeze; at four it has to fall silent and then
// resume.
TEST_F(StreetQuestionTest, AFreezeHoldsTheQuestionTimeForFiveRealSecondsAndSilencesTheClock) {
  const struct {
    const char* name;
    float at;
    bool clockBefore;
    bool clockAfter;
  } cases[] = {
      {"eight seconds left", 8, false, false},
      // The clock stops for the freeze and starts again after it.
      {"four seconds left", 4, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Popup2* popup = Open();
    ASSERT_TRUE(Started(popup));
    ASSERT_TRUE(RunDownTo(popup, c.at));
    EXPECT_EQ(ClockPlaying(), c.clockBefore);
    // The record of posts is not cleared between the cases, so the spend is measured against the
    // count before the tap.
    const int spends = TimesPosted(CurrencyManager::kAddBoostersScript);
    TapBooster(popup->BoosterFreeze);
    ASSERT_TRUE(Spent(spends + 1));
    engine::Ref<Popup2> p(popup);
    // The freeze takes hold once the backend has accepted the spend, not at the tap, so the held
    // time is read only after this.
    ASSERT_TRUE(RunUntil([p] { return p->BoosterFreezeUsed; }));
    const float held = popup->questionTimerSecondsLeft;
    // The flag has to drop during the freeze even with under five seconds left, so that the sound
    // can be started again afterwards.
    EXPECT_FALSE(popup->playing5SecSound);
    EXPECT_TRUE(popup->FreezeImage->gameObject()->activeSelf());
    // Stops just short of the end of the freeze, when the time must not have moved at all.
    RunFor(Popup2::kFreezeSeconds - 0.2);
    EXPECT_FLOAT_EQ(popup->questionTimerSecondsLeft, held);
    EXPECT_FALSE(ClockPlaying());
    // About 0.2 seconds of this second still belong to the freeze and 0.8 count down. From 4
    // seconds that leaves roughly 3.2, so the clock sounds; from 8 it leaves 7.2, so it does not.
    RunFor(1);
    Frames(2);
    EXPECT_LT(popup->questionTimerSecondsLeft, held);
    EXPECT_GT(popup->questionTimerSecondsLeft, held - 1);
    EXPECT_EQ(ClockPlaying(), c.clockAfter);
    EXPECT_FALSE(popup->BoosterFreeze->Interactable());
    // The freeze is spent on this question: a second tap asks nothing.
    TapBooster(popup->BoosterFreeze);
    Tap(Button(popup, true));
    ASSERT_TRUE(Closes());
    // One post for two taps shows that the second tap did not reach the backend.
    EXPECT_EQ(TimesPosted(CurrencyManager::kAddBoostersScript), spends + 1);
    EXPECT_EQ(QuestionEvent()["freeze_used"], "1");
    Frames(30);
  }
}

// A right answer leaves the earnings, the key if one was at stake, and a request to refresh the
// achievements; it also raises the count and adds the id to the intro list, turning ",5" into
// ",5,812". A wrong one changes none of these, but is still posted and logged.
TEST_F(StreetQuestionTest, ARightAnswerLeavesItsRewardsForTheCityAndAWrongOneOnlyReportsIt) {
  const struct {
    const char* name;
    bool right;
    bool key;
    const char* earned;
    const char* keyReceived;
    int counted;
    const char* introIds;
    const char* event;
  } cases[] = {
      {"right", true, false, "35", "<none>", 1, ",5,812", Popup2::kCorrectEvent},
      {"right, key question", true, true, "35", "1", 1, ",5,812", Popup2::kCorrectEvent},
      // The salary is still reported with a wrong answer.
      {"wrong, key question", false, true, "<none>", "<none>", 0, ",5", Popup2::kWrongEvent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    // The results outlive the popup that left them, so those of the case before must go or a wrong
    // answer would seem to have earned 35.
    ParameterPassing::ClearResults();
    engine::PlayerPrefs::SetInt(Popup2::kAnsweredSingleQuestionsPref, 0);
    engine::PlayerPrefs::SetString(Popup2::kAnsweredIntroQuestionsPref, ",5");
    // Analytics events pile up over the whole test, so each case checks for one more than before.
    const int events = Events(c.event);
    Popup2* popup = Open(c.key);
    ASSERT_TRUE(Started(popup));
    // Taken before the tap, because the popup and its buttons are gone by the time the event is
    // checked.
    const int tapped = Button(popup, c.right)->AnswerIndex;
    Tap(Button(popup, c.right));
    // A second tap, on any answer, counts nothing.
    Tap(Button(popup, !c.right));
    ASSERT_TRUE(RunUntil([this] { return Posted(Popup2::kAnsweredScript); }));
    RunFor(1);
    EXPECT_NE(Shown(), nullptr);
    // A second has already run since the post. A right answer closes sooner than a wrong one,
    // which stays longer to show the correct alternative, hence the different limits.
    ASSERT_TRUE(Closes(c.right ? 1.5 : 2.5));
    const auto calls = Calls(Popup2::kAnsweredScript);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Field(calls[0], "c"), c.right ? "1" : "0");
    EXPECT_EQ(Field(calls[0], "q"), "812");
    // The salary goes out whether the answer is right or wrong; it is the c field that tells the
    // backend whether to credit it.
    EXPECT_EQ(Field(calls[0], "coins"), "35");
    EXPECT_EQ(Result("earned_cash"), c.earned);
    EXPECT_EQ(Result("key_received"), c.keyReceived);
    EXPECT_EQ(Result("refresh_achievements"), c.right ? "1" : "<none>");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Popup2::kAnsweredSingleQuestionsPref), c.counted);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Popup2::kAnsweredIntroQuestionsPref), c.introIds);
    EXPECT_EQ(Events(c.event), events + 1);
    auto fields = QuestionEvent();
    EXPECT_EQ(fields["q_id"], "812");
    EXPECT_EQ(fields["j_id"], "0");
    EXPECT_EQ(fields["answer"], std::to_string(tapped));
    EXPECT_EQ(fields["5050_used"], "0");
    EXPECT_EQ(fields["bullseye_used"], "0");
    EXPECT_EQ(fields["locale_id"], TrekvaleManager::GetTranslatedTerm(Popup2::kLocaleIdTerm));
    // The popup pays nothing itself: the city does from the results.
    EXPECT_EQ(CurrencyManager::Coins(), 0);
    Frames(30);
  }
}

// The third right answer switches the city to normal questions and makes its question places
// unclickable for a while. The cases start from one, two and three right answers, so only the
// middle one crosses the mark.
TEST_F(StreetQuestionTest, TheThirdRightAnswerOpensNormalQuestionsAndPausesTheQuestionPlaces) {
  GameObject* registryObject = GameObject::Create("Registry");
  registryObject->SetActive(false);
  auto* registry = registryObject->AddComponent<PinPointManager>();
  // The registry sleeps like the city does, so it is put in its slot by hand for the popup to
  // find.
  engine::InstanceSlot<PinPointManager>() = registry;
  GameObject* place = GameObject::Create("SingleQuestion 0");
  auto* pinpoint = place->AddComponent<PinPointScript>();
  pinpoint->PinpointType = PinPointTypes::SINGLEQUESTION;
  // Only places listed in the registry can be paused, so the test's one question place is entered
  // directly.
  registry->pinPoints.emplace_back(pinpoint);
  Frames(2);

  // The order matters: the flag for normal questions is not reset between cases. Going from 1 to 2
  // must leave it at 0, going from 2 to 3 sets it, and going from 3 to 4 finds it set and must not
  // pause the places again.
  const struct {
    int before;
    bool paused;
  } cases[] = {{1, false}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    engine::PlayerPrefs::SetInt(Popup2::kAnsweredSingleQuestionsPref, c.before);
    pinpoint->mayClick = true;
    Popup2* popup = Open();
    ASSERT_TRUE(Started(popup));
    Tap(Button(popup, true));
    // Counted once the backend has kept the answer.
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Popup2::kAnsweredSingleQuestionPref),
              c.before >= 2 ? 1 : 0);
    // Checked while the popup is still up, early in the pause.
    EXPECT_EQ(pinpoint->mayClick, !c.paused);
    ASSERT_TRUE(Closes());
    // The pause began before the popup closed, so a full pause length from here is sure to reach
    // its end.
    RunFor(Popup2::kPinpointPauseSeconds);
    EXPECT_TRUE(pinpoint->mayClick);
  }
}

// Two of the three wrong answers are struck out, leaving the right one and one wrong one to choose
// from.
TEST_F(StreetQuestionTest, FiftyFiftyRemovesTwoWrongAnswersWhoseTapsCountNothing) {
  Popup2* popup = Open();
  ASSERT_TRUE(Started(popup));
  TapBooster(popup->Booster5050);
  engine::Ref<Popup2> p(popup);
  ASSERT_TRUE(RunUntil([p] { return p->Booster5050Used; }));
  std::vector<SingleQuestion2Answer*> removed;
  for (auto& a : popup->Answers)
    if (a->IsDisabled) removed.push_back(a.get());
  ASSERT_EQ(removed.size(), 2u);
  for (auto* a : removed) {
    EXPECT_FALSE(a->IsCorrect);
    EXPECT_TRUE(a->DisabledImage->gameObject()->activeSelf());
  }
  // A removed answer keeps its button, so the tap does arrive and has to be ignored.
  Tap(removed[0]);
  Frames(5);
  EXPECT_FALSE(popup->Answered);
  EXPECT_FALSE(popup->Booster5050->Interactable());
  Tap(Button(popup, true));
  ASSERT_TRUE(Closes());
  EXPECT_EQ(QuestionEvent()["5050_used"], "1");
  EXPECT_EQ(QuestionEvent()["answer"], "1");
}

// The test taps only the booster: the dart's landing gives the answer, with the same report, event
// and earnings as a tap on the right button.
TEST_F(StreetQuestionTest, TheBullseyeDartLandsOnTheRightAnswerAndAnswersIt) {
  Popup2* popup = Open();
  ASSERT_TRUE(Started(popup));
  TapBooster(popup->BoosterBullseye);
  engine::Ref<Popup2> p(popup);
  ASSERT_TRUE(RunUntil([p] { return p->Answered; }));
  SingleQuestion2Answer* right = Button(popup, true);
  const engine::Vector3 dart = popup->Dart->transform()->position();
  const engine::Vector3 target = right->DartTarget->transform()->position();
  // Only the position on the screen plane matters, so depth is not compared.
  EXPECT_NEAR(dart.x, target.x, 0.01);
  EXPECT_NEAR(dart.y, target.y, 0.01);
  RunFor(0.3);
  EXPECT_TRUE(right->CorrectImage->gameObject()->activeSelf());
  ASSERT_TRUE(Closes());
  EXPECT_EQ(QuestionEvent()["answer"], "1");
  EXPECT_EQ(QuestionEvent()["bullseye_used"], "1");
  EXPECT_EQ(Field(Calls(Popup2::kAnsweredScript).at(0), "c"), "1");
  EXPECT_EQ(Result("earned_cash"), "35");
}

// A refused spend has to leave the question as it was and the button usable, since a booster is
// applied only on the backend's consent.
TEST_F(StreetQuestionTest, ARefusedBoosterSpendAppliesNothingAndMayBeTriedAgain) {
  *refuseBoosters_ = true;
  Popup2* popup = Open();
  ASSERT_TRUE(Started(popup));
  TapBooster(popup->Booster5050);
  ASSERT_TRUE(Spent(1));
  // The request has been posted but its reply may still be on the way. Without this time the
  // checks below could pass merely because nothing had been handled yet.
  RunFor(0.5);
  EXPECT_FALSE(popup->Booster5050Used);
  for (auto& a : popup->Answers) EXPECT_FALSE(a->IsDisabled);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     std::string(Popup2::kBoosterRefusedLog) + BoosterTypes::Booster5050));
  *refuseBoosters_ = false;
  TapBooster(popup->Booster5050);
  // The refused attempt was posted too, so the retry is the second.
  ASSERT_TRUE(Spent(2));
  engine::Ref<Popup2> p(popup);
  EXPECT_TRUE(RunUntil([p] { return p->Booster5050Used; }));
}

// Three states of the same button: owned, with its count and the bright picture; none owned, grey
// and without a count; locked, hidden altogether even though two are owned.
TEST_F(StreetQuestionTest, BoosterButtonsShowTheOwnedCountGreyWithoutOneAndHideWhileLocked) {
  const struct {
    const char* name;
    int64_t day;
    int64_t owned;
    bool active;
    bool interactable;
    const char* amount;
  } cases[] = {
      {"owned", 30, 2, true, true, "2"},
      {"none owned", 30, 0, true, false, nullptr},
      // The freeze unlocks on day 10 by default.
      {"locked", 9, 2, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The day is set before opening, because the popup decides on the locks when it lays out its
    // buttons.
    CurrencyManager::SetTrekvaleDay(c.day);
    (*CurrencyManager::Data().boosters)[BoosterTypes::BoosterFreeze] = c.owned;
    Popup2* popup = Open();
    ASSERT_TRUE(Started(popup));
    SingleQuestion2BoosterButton* freeze = popup->BoosterFreeze.get();
    EXPECT_EQ(freeze->gameObject()->activeSelf(), c.active);
    EXPECT_EQ(freeze->Interactable(), c.interactable);
    if (c.amount) {
      EXPECT_TRUE(freeze->BoosterAmountContainer->activeSelf());
      EXPECT_EQ(freeze->BoosterAmount->text, c.amount);
      EXPECT_EQ(freeze->ButtonImage->sprite, freeze->BoosterSpriteEnabled);
    } else if (c.active) {
      // Having none hides the count instead of showing a zero. The locked case checks neither, as
      // the whole button is hidden.
      EXPECT_FALSE(freeze->BoosterAmountContainer->activeSelf());
      EXPECT_EQ(freeze->ButtonImage->sprite, freeze->BoosterSpriteDisabled);
    }
    Tap(Button(popup, true));
    ASSERT_TRUE(Closes());
    Frames(30);
  }
}

// The frame is at most 420 by 290 and the picture keeps its shape inside it. Width the frame does
// not use goes to the label: a square picture gives 611 + (420 - 290) = 741. The zoomed view is
// the frame times 2.4, so 290 becomes 696.
TEST_F(StreetQuestionTest, APictureQuestionWaitsForItsPictureAndFitsTheFrameToIt) {
  const struct {
    const char* name;
    const char* file;
    bool loads;
    float frameWidth, frameHeight, labelWidth, zoomWidth, zoomHeight;
  } cases[] = {
      // Square: fit by height, the label takes the room left.
      {"square", "red.png", true, 290, 290, 741, 696, 696},
      // 4:1 is wider than the frame: fit by width.
      {"wide", "wide.png", true, 420, 105, 611, 1008, 252},
      {"missing", "missing.png", false, 420, 290, 611, 1008, 696},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetQuestionReply(QuestionReply(812, ImageUrl(c.file)));
    Popup2* popup = Open();
    // The question starts with the missing picture too; a failed download must not hold the player
    // up.
    ASSERT_TRUE(Started(popup));
    EXPECT_TRUE(popup->ImageQuestionContainer->activeSelf());
    EXPECT_FALSE(popup->TextQuestionContainer->activeSelf());
    EXPECT_EQ(popup->ImageQuestionText->text, "Which river runs here?");
    // The loading indicator stays on when no picture came, in the place where it would have been.
    EXPECT_EQ(popup->ImageLoadingIndicator->activeSelf(), !c.loads);
    EXPECT_EQ(popup->QuestionImage->sprite != nullptr, c.loads);
    EXPECT_NEAR(popup->ImageContainer->rect().width, c.frameWidth, 0.01);
    EXPECT_NEAR(popup->ImageContainer->rect().height, c.frameHeight, 0.01);
    auto* label = popup->ImageQuestionText->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(label->rect().width, c.labelWidth, 0.01);
    auto* zoom = popup->ZoomedQuestionImageContainer->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(zoom->rect().width, c.zoomWidth, 0.01);
    EXPECT_NEAR(zoom->rect().height, c.zoomHeight, 0.01);
    // A tap on the picture shows it full size; a tap there puts it away.
    popup->QuestionImage->GetComponent<engine::UIButton>()->Click();
    // Gives the zoomed picture time to fade in fully before its opacity is checked; the wait after
    // the second tap does the same for fading out.
    RunFor(0.4);
    EXPECT_TRUE(popup->ZoomedQuestionImageContainer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->ZoomedQuestionImageContainer->alpha, 1);
    popup->ZoomedQuestionImage->GetComponent<engine::UIButton>()->Click();
    RunFor(0.4);
    EXPECT_FALSE(popup->ZoomedQuestionImageContainer->gameObject()->activeSelf());
    Tap(Button(popup, true));
    ASSERT_TRUE(Closes());
    Frames(30);
  }
}

TEST_F(StreetQuestionTest, APictureThatNeverComesIsGivenUpAtTheDeadlineAndTheQuestionGoesOn) {
  // The picture's server holds the request far longer than the deadline.
  server().bundles().InjectFault("images/red.png",
                                 backend::Fault::Delay(std::chrono::seconds(120)));
  SetQuestionReply(QuestionReply(812, ImageUrl("red.png")));
  Popup2* popup = Open();
  engine::Ref<Popup2> p(popup);
  // The deadline is measured from the moment the download begins, so the test waits for that
  // before counting frames.
  ASSERT_TRUE(RunUntil([p] { return p->imageLoading; }));
  // Bare frames run the clock ahead of the held transfer, so the game's
  // deadline comes long before the transfer's own timeout.
  Frames(static_cast<int>((Popup2::kPictureDeadlineSeconds - 0.5) / kFrame));
  // Half a second before the deadline nothing has been given up yet: the question still waits and
  // nothing has been logged.
  EXPECT_TRUE(popup->imageLoading);
  EXPECT_FALSE(popup->QuestionStarted);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, Popup2::kPictureFailedLog));
  ASSERT_TRUE(RunUntil([p] { return p->QuestionStarted; }, 5));
  EXPECT_FALSE(popup->imageLoading);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     std::string(Popup2::kPictureFailedLog) + Popup2::kPictureTimedOut));
  // As with a picture that failed: the frame as laid out, no picture.
  EXPECT_TRUE(popup->ImageLoadingIndicator->activeSelf());
  EXPECT_EQ(popup->QuestionImage->sprite, nullptr);
  EXPECT_NEAR(popup->ImageContainer->rect().width, Popup2::kFrameMaxWidth, 0.01);
  // The abandoned transfer has to be cancelled as well, or it would stay open for the rest of the
  // 120 seconds.
  EXPECT_EQ(world().web().inFlight(), 0u);
  Tap(Button(popup, true));
  ASSERT_TRUE(Closes());
  EXPECT_EQ(Result("earned_cash"), "35");
}

// The frame's own ratio is 420 to 290, about 1.45. A 4:3 picture is narrower and fits by height,
// 290 * 4 / 3 = 386.667 wide, which leaves the label 611 + 33.333. A 2:1 picture is wider and fits
// by width, 420 / 2 = 210 high.
TEST_F(StreetQuestionTest, ThePictureFrameFollowsThePicturesAspectRatio) {
  const struct {
    const char* name;
    int width, height;
    float frameWidth, frameHeight, labelWidth, zoomWidth, zoomHeight;
  } cases[] = {
      {"4:3", 400, 300, 386.667f, 290, 644.333f, 928, 696},
      {"2:1", 200, 100, 420, 210, 611, 1008, 504},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh layout for each picture.
    GameObject* layout = Popup2::BuildTemplate();
    // Kept asleep so that no question is requested; the layout is used for its measurements alone.
    layout->SetActive(false);
    auto* popup = layout->GetComponent<Popup2>();
    // Takes the picture's size in pixels directly, so shapes can be tried without an image file
    // for each.
    popup->FitPicture(c.width, c.height);
    EXPECT_NEAR(popup->ImageContainer->rect().width, c.frameWidth, 0.01);
    EXPECT_NEAR(popup->ImageContainer->rect().height, c.frameHeight, 0.01);
    auto* label = popup->ImageQuestionText->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(label->rect().width, c.labelWidth, 0.01);
    auto* zoom = popup->ZoomedQuestionImageContainer->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(zoom->rect().width, c.zoomWidth, 0.01);
    EXPECT_NEAR(zoom->rect().height, c.zoomHeight, 0.01);
    engine::Destroy(layout);
    Frames(1);
  }
}

// The road's end: the city's result handling pays what the popup left
// once the stack has closed it, as earnings the backend draws on.
TEST_F(StreetQuestionTest, TheCityPaysARightAnswersCoinsOnceThePopupHasClosed) {
  // Connects the city's handling of results, which the other tests here leave out, so that in them
  // the earnings stay unpaid.
  ParametersManager::Init(city_);
  Frames(2);
  Popup2* popup = Open(/*keyQuestion=*/true);
  ASSERT_TRUE(Started(popup));
  Tap(Button(popup, true));
  RunFor(1);
  // The answer is in but the popup is still showing, so the coins must not have been claimed yet.
  EXPECT_FALSE(Posted("add_coins.php"));
  ASSERT_TRUE(Closes());
  ASSERT_TRUE(RunUntil([this] { return Posted("add_coins.php"); }));
  const auto call = Calls("add_coins.php").at(0);
  // In this script c is the number of coins, unlike the answer script, where it says whether the
  // answer was right.
  EXPECT_EQ(Field(call, "c"), "35");
  EXPECT_EQ(Field(call, "src"), CurrencyManager::kSourceEarnedCash);
  // Time for a second payment to show itself, should the same result be handled twice.
  RunFor(1);
  EXPECT_EQ(TimesPosted("add_coins.php"), 1);
}

// Once started, a question can be left only by answering or running out of time, as its energy is
// already spent.
TEST_F(StreetQuestionTest, TheBackKeyDoesNotCloseAStreetQuestion) {
  Popup2* popup = Open();
  ASSERT_TRUE(Started(popup));
  // The stack holds it on its canvas layer.
  EXPECT_TRUE(PopupsManager::Instance()->IsLastPopupCanvas());
  world().input().PressBack();
  Frames(3);
  EXPECT_NE(Shown(), nullptr);
  // The key press must not count as an answer either.
  EXPECT_FALSE(popup->Answered);
}

}  // namespace
