// The older street question's card, opened as the city's pinpoint would
// leave the bundle: its request and ways out, the 20 s timer that starts
// once the card is in, the answer with the results it leaves for the city,
// the boosters, the ticket's extra try, the help finger, the report flag and
// the picture question.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "StreetQuestionFixture.h"
#include "backend/Bundles.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/quiz/street/SingleQuestionController.h"
#include "game/quiz/street/SingleQuestionImageZoomScript.h"
#include "game/startup/ParametersManager.h"

using namespace game;
using engine::GameObject;
using Old = SingleQuestionController;
using Street = SingleQuestion2Controller;

namespace {

using street_question::kCity;
using street_question::kDay;
constexpr const char* kAddTickets = CurrencyManager::kAddTicketsScript;

// The salary is pasted into the JSON unquoted, so the caller decides its type: 35 gives a number,
// while "\"lots\"" gives a string the card can't read as one. An empty picture becomes a bare null
// rather than an empty string.
std::string QuestionReply(const std::string& picture = "", const std::string& salary = "35") {
  const std::string image = picture.empty() ? "null" : "\"" + picture + "\"";
  return R"({"success": true, "code": 0, "data": {"question_id": 812,
             "question": "Which river runs here?", "salary": )" +
         salary + R"(, "image_url": )" + image +
         R"(, "correct_alternative": "Tiber", "wrong_alternative1": "Seine",
             "wrong_alternative2": "Thames", "wrong_alternative3": "Danube"}})";
}

// Opens the card against a scripted server and drives it by taps and waits. Tickets are counted
// twice, in the client's CurrencyManager record and in heldTickets_ for the server, so a test can
// make the two disagree. The table tests open one card per case, so each case has to see its card
// gone before the next one opens; otherwise Shown could find the old card.
class OlderStreetQuestionTest : public street_question::StreetQuestionFixture {
 protected:
  OlderStreetQuestionTest() : StreetQuestionFixture(QuestionReply()) {}

  void SetUp() override {
    StreetQuestionFixture::SetUp();
    CurrencyState& record = CurrencyManager::Data();
    record.quizTicket1Price = 1;
    record.quizTicket2Price = 2;
    record.quizTicket3Price = 3;
    record.tickets = 5;
    // With 1 here the card asks for a normal question; 0 would make it request an intro one, as
    // the header test does on purpose.
    engine::PlayerPrefs::SetInt(Street::kAnsweredSingleQuestionPref, 1);

    // The card reloads the totals with the question; the backend's would
    // overwrite those set above.
    Answer(CurrencyManager::kUserCurrencyScript, R"({"success": false})");
    // The reply is the same whatever booster or amount was sent, so a booster spend is accepted in
    // every test here.
    server().Handle(CurrencyManager::kAddBoostersScript, [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope({{"amount", 1}}));
    });
    // The backend's own ticket count: it refuses a spend it does not cover.
    auto held = heldTickets_;
    // The handler takes its own copy of the shared pointer and nothing of the fixture, so a
    // request answered late still has a counter to work on.
    server().Handle(kAddTickets,
                    [held](const backend::ScriptCall& call) { return TicketReply(*held, call); });
  }

  // The field t is a signed change, negative for a spend, and a missing field counts as 0. With 5
  // held, a change of -1 leaves 4 and replies with 4. With 0 held, the same change is refused and
  // the counter stays at 0.
  static backend::Reply TicketReply(std::atomic<int>& held, const backend::ScriptCall& call) {
    const int change = std::stoi(call.Field("t").value_or("0"));
    // The refusal carries the shortfall as a positive number: 0 held and a change of -1 gives 1.
    if (held + change < 0)
      return backend::Reply::Json(backend::Envelope(-(held + change), true, 1));
    held += change;
    return backend::Reply::Json(backend::Envelope({{"tickets", held.load()}}));
  }

  // From now on the ticket spends are answered only once the gate opens,
  // as on a slow network.
  void HoldTicketSpends() {
    // Each call makes a fresh, closed gate. Reusing the one a former case has opened would let the
    // next spend through at once.
    gate_ = std::make_shared<Gate>();
    auto held = heldTickets_;
    // This replaces the handler set in SetUp. The gate is captured by value, so a handler still
    // waiting on an older gate keeps that one alive after gate_ has moved on.
    server().Handle(kAddTickets, [gate = gate_, held](const backend::ScriptCall& call) {
      gate->Wait();
      return TicketReply(*held, call);
    });
  }
  // A test that stops at a failed assertion never reaches its own Open. Opening the gate here,
  // before the base class is torn down, releases a handler that would otherwise sit out its full
  // wait.
  ~OlderStreetQuestionTest() override {
    if (gate_) gate_->Open();
  }

  // A one-way latch: nothing closes it again, and a Wait that comes after Open returns at once
  // because the predicate is tested before sleeping.
  struct Gate {
    void Open() {
      {
        // The flag changes under the same mutex the waiter holds while testing it. Without that,
        // the notification could fall between the waiter's test and its sleep and be lost.
        std::lock_guard lock(mutex);
        open = true;
      }
      opened.notify_all();
    }
    void Wait() {
      // A unique_lock is needed because wait_for gives the mutex up while it sleeps; otherwise
      // Open could not take it to set the flag.
      std::unique_lock lock(mutex);
      // Bounded, so that a failing test cannot keep the server from stopping.
      opened.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    }
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  // Null until HoldTicketSpends is called, which is why the destructor checks it first.
  std::shared_ptr<Gate> gate_;

  // Makes the card with the bundle the city's pinpoint leaves.
  Old* Open(bool keyQuestion = false, bool help = false) {
    // The bundle has to be complete before the template is instantiated, since the card reads it
    // as it opens. The help key is left out altogether when no help is wanted, not set to 0. The
    // result is null if the card has already removed itself within the first frame.
    ParameterPassing::PutParameter(PinPointScript::kSingleQuestionKey, "1");
    ParameterPassing::PutParameter(PinPointScript::kCityIdKey, std::to_string(kCity));
    ParameterPassing::PutParameter(PinPointScript::kKeyQuestionKey, keyQuestion ? "1" : "0");
    if (help) ParameterPassing::PutParameter(PinPointScript::kHelpKey, "1");
    engine::Instantiate(engine::Resources::Load(Old::kTemplatePath));
    Frames(1);
    return Shown();
  }
  static Old* Shown() { return engine::FindObjectOfType<Old>(); }
  // True once mayClick is set, the point from which answers count and the timer runs. The Ref
  // turns null when the card is destroyed, so a card that removes itself while this polls gives
  // false after the wait instead of a read through a dead pointer.
  bool Running(Old* card) {
    engine::Ref<Old> p(card);
    return RunUntil([p] { return p && p->mayClick; });
  }
  bool Gone(double limit = 10) {
    return RunUntil([] { return Shown() == nullptr; }, limit);
  }
  // Gives the first alternative of the wanted kind that is still in play, so after a try has used
  // up one wrong answer the next call returns a different one. The result is null when none is
  // left.
  static SingleQuestionAnswer* Button(Old* card, bool right) {
    for (auto& a : card->textAnswerObjects)
      if (a->answer.correct == right && !a->hasBeenRemoved) return a.get();
    return nullptr;
  }
  // A tap as the dispatcher gives it: only to an object whose collider is on.
  bool TapOn(engine::Component* target) {
    // A null target counts as a tap that did not land, so Button's result can be passed straight
    // in. An expected false therefore does not tell a disabled collider from an absent button.
    if (!target) return false;
    auto* collider = target->GetComponent<engine::Collider2D>();
    if (!target->gameObject()->activeInHierarchy() || !collider || !collider->enabled())
      return false;
    // The message goes to the object directly, without a hit test by position. The result says
    // that the tap was delivered, not that the object acted on it; callers check the effect
    // themselves.
    target->gameObject()->SendMessage("Clicked");
    Frames(1);
    return true;
  }
  // Taps the ticket offer and waits until the backend has answered it.
  void BuyTry(Old* card) {
    // The function returns void because the ASSERT macros need it. A failure in here ends just
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well. The offer is
    // first left to finish its animation.
    GameTicket* ticket = card->gameTicketObject.get();
    ASSERT_TRUE(RunUntil([ticket] { return !ticket->animating; }));
    // The count is taken before the tap because a test may buy several tries. Waiting for any post
    // at all would be satisfied by the first purchase when the second is made.
    const int posts = TimesPosted(kAddTickets);
    ASSERT_TRUE(TapOn(ticket));
    ASSERT_TRUE(RunUntil([this, posts] { return TimesPosted(kAddTickets) > posts; }));
    // A request that has reached the server is not yet a reply handled by the card, so the wait
    // goes on until no call is pending, and two more frames let the result take effect.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    Frames(2);
  }
  // A question starts with three wrong alternatives. Two used up by tries and one taken by the
  // 50/50 leave 0.
  static int WrongLeft(Old* card) {
    int n = 0;
    for (auto& a : card->textAnswerObjects) n += !a->answer.correct && !a->hasBeenRemoved ? 1 : 0;
    return n;
  }
  static double Now() { return engine::Time::realtimeSinceStartup(); }

  // Starts at 5 like the client's record in SetUp. Setting it lower than the record gives a spend
  // that the client offers and the backend refuses.
  std::shared_ptr<std::atomic<int>> heldTickets_ = std::make_shared<std::atomic<int>>(5);
};

TEST_F(OlderStreetQuestionTest, WithoutACityAQuestionOrAUsableReplyTheCardRemovesItself) {
  // An empty body stands for the usual good reply. The field asked says whether the question
  // request should reach the server at all; without it the energy stays at 50, and with it 10 are
  // taken, which come back only when no usable HTTP or JSON reply arrives.
  struct Case {
    const char* name;
    bool city;
    bool selected;
    std::optional<backend::Fault> fault;
    std::string body;
    bool asked;
    int64_t energyAfter;
    const char* earnedAfter;
    engine::LogLevel level;
    std::string log;
  };
  const Case cases[] = {
      {"no city", false, true, std::nullopt, "", false, 50, "500", engine::LogLevel::Warning,
       Old::kNoCityLog},
      {"no selected question", true, false, std::nullopt, "", false, 50, "500",
       engine::LogLevel::Info, std::string(Old::kNoQuestionLog) + "0"},
      // No reply: the energy comes back at once.
      {"no reply", true, true, backend::Fault::HttpError(), "", true, 50, "500",
       engine::LogLevel::Error, Old::kFetchErrorLog},
      {"not json", true, true, backend::Fault::MalformedBody(), "", true, 50, "500",
       engine::LogLevel::Error, Old::kFetchErrorLog},
      // An unreadable reply clears the results and keeps the energy taken.
      {"no data", true, true, std::nullopt, R"({"success": false, "code": 3})", true, 40, "<none>",
       engine::LogLevel::Error, Old::kFetchErrorLog},
      {"an answer missing", true, true, std::nullopt,
       R"({"data": {"question_id": 9, "question": "Q", "salary": 5,
           "correct_alternative": "a", "wrong_alternative1": "b", "wrong_alternative2": "c"}})",
       true, 40, "<none>", engine::LogLevel::Error, Old::kFetchErrorLog},
      {"no question id", true, true, std::nullopt,
       R"({"data": {"question": "Q", "correct_alternative": "a", "wrong_alternative1": "b",
           "wrong_alternative2": "c", "wrong_alternative3": "d"}})",
       true, 40, "<none>", engine::LogLevel::Error, Old::kFetchErrorLog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests, faults and log lines all outlive a case. Left in place, an earlier request or log
    // line could satisfy the checks of the next case, and an old fault could spoil its reply.
    server().ClearReceived();
    server().ClearFaults();
    world().log().Clear();
    engine::InstanceSlot<CityController>() = c.city ? city_ : nullptr;
    SelectQuestion(c.selected ? 812 : 0, 2);
    if (c.fault) server().InjectFault(Street::kGetQuestionScript, *c.fault);
    SetQuestionReply(c.body.empty() ? QuestionReply() : c.body);
    CurrencyManager::Data().energy = 50;
    ParameterPassing::PutResult(Street::kEarnedCashResult, "500");
    // The returned pointer is ignored on purpose: in these cases the card may be gone before Open
    // returns.
    Open();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Posted(Street::kGetQuestionScript), c.asked);
    EXPECT_EQ(CurrencyManager::Energy(), c.energyAfter);
    EXPECT_EQ(Result(Street::kEarnedCashResult), c.earnedAfter);
    EXPECT_TRUE(Logged(c.level, c.log));
    EXPECT_FALSE(Posted(Street::kAnsweredScript));
    // The card leaves nothing behind, the report flag neither.
    EXPECT_EQ(GameObject::Find(ReportQuestion::kObjectName), nullptr);
    // The bundle is checked just for the cases that got as far as a request; the first two stop
    // before that, and nothing is claimed about their city key.
    if (c.asked) {
      EXPECT_FALSE(ParameterPassing::GetParameterBundle()->contains(PinPointScript::kCityIdKey));
    }
    Frames(30);
  }
}

// In the fields sent, i is the question id and it marks the intro. An intro request sends 0 and 1
// and keeps the location header even with weight 3; a normal one sends 812 and 0 and lets the
// weight choose.
TEST_F(OlderStreetQuestionTest, TheHeaderAndBadgesFollowTheQuestionsWeightOrTheIntro) {
  const struct {
    const char* name;
    bool normal;
    int64_t weight;
    const char* i;
    const char* it;
    const char* term;
    const char* badge;
  } cases[] = {
      {"intro, whatever the weight", false, 3, "0", "1", Street::kLocationTerm, "TextQuestionCity"},
      {"country", true, 2, "812", "0", Street::kCountryTerm, "TextQuestionCountry"},
      {"continent", true, 3, "812", "0", Street::kContinentTerm, "TextQuestionGlobal"},
      {"world", true, 4, "812", "0", Street::kWorldTerm, "TextQuestionGlobal"},
      {"unknown weight", true, 9, "812", "0", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::SetInt(Street::kAnsweredSingleQuestionPref, c.normal ? 1 : 0);
    SelectQuestion(812, c.weight);
    Old* card = Open();
    ASSERT_TRUE(Running(card));
    EXPECT_EQ(SentField("i"), c.i);
    EXPECT_EQ(SentField("it"), c.it);
    // For the unknown weight the expected header is plain empty text, so the empty term is not
    // handed to the translation.
    EXPECT_EQ(card->nameText->text,
              *c.term ? TrekvaleManager::GetTranslatedTerm(c.term) : std::string());
    // All three badges are checked, not just the expected one, so two lit at once would fail. The
    // null test comes first because the unknown weight has no badge name to compare, and then all
    // three must be off.
    for (GameObject* badge : {card->TextQuestionCity.get(), card->TextQuestionCountry.get(),
                              card->TextQuestionGlobal.get()})
      EXPECT_EQ(badge->activeSelf(), c.badge && badge->name() == c.badge) << badge->name();
    ASSERT_TRUE(TapOn(Button(card, false)));
    ASSERT_TRUE(Gone());
    Frames(30);
  }
}

TEST_F(OlderStreetQuestionTest, TheTimerStartsOnceTheCardIsInAndATimeOutIsAWrongAnswerAfter20s) {
  Old* card = Open();
  ASSERT_NE(card, nullptr);
  engine::Ref<Old> p(card);
  // A card that has vanished also ends the wait, so the next assertion reports that at once
  // instead of after the full time limit.
  ASSERT_TRUE(RunUntil([p] { return !p || p->Content->activeSelf(); }));
  ASSERT_NE(p.get(), nullptr);
  const double in = Now();
  EXPECT_EQ(card->GameTimer->timerText->text, "20");
  ASSERT_TRUE(Running(card));
  // The card's way in takes half a second, the timer starts 0.1 s after.
  EXPECT_NEAR(Now() - in, 0.6, 0.05);
  EXPECT_EQ(CurrencyManager::Energy(), 40);
  const double started = Now();
  // The limit of 25 s leaves room beyond the 20 s of the question, so a late time-out is reported
  // by the tolerance check below, not by a wait that gave up.
  ASSERT_TRUE(RunUntil([p] { return !p->mayClick; }, 25));
  EXPECT_NEAR(Now() - started, Old::kQuestionSeconds, 0.1);
  // The right one is shown, and the time-out reported as answer 0.
  SingleQuestionAnswer* right = Button(card, true);
  EXPECT_EQ(right->Sprite()->sprite, right->correctSprite);
  EXPECT_EQ(QuestionEvent()["answer"], "0");
  ASSERT_TRUE(RunUntil([this] { return Posted(Street::kAnsweredScript); }));
  EXPECT_EQ(Field(Calls(Street::kAnsweredScript).at(0), "c"), "0");
  ASSERT_TRUE(Gone());
  // A time-out writes a plain 0 for the coins, while the achievements result is not written at
  // all. The two are different outcomes for whoever reads the results.
  EXPECT_EQ(Result(Street::kEarnedCashResult), "0");
  EXPECT_EQ(Result(Street::kRefreshAchievementsResult), "<none>");
}

// Every case starts from the same stored values, so the expected ones can be read straight off the
// table. From ",5", a right answer to 812 gives ",5,812" and a wrong one leaves ",5".
TEST_F(OlderStreetQuestionTest, TheAnswerLeavesItsResultsAndCountersAndReportsItOnce) {
  const struct {
    const char* name;
    bool right;
    bool key;
    const char* salary;
    const char* earned;
    const char* keyReceived;
    const char* refresh;
    int counted;
    const char* introIds;
    const char* coins;
    const char* event;
  } cases[] = {
      {"right", true, false, "35", "35", "<none>", "1", 1, ",5,812", "35", Street::kCorrectEvent},
      {"right, key question", true, true, "35", "35", "1", "1", 1, ",5,812", "35",
       Street::kCorrectEvent},
      // The salary is still reported with a wrong answer; the key is not won.
      {"wrong, key question", false, true, "35", "0", "<none>", "<none>", 0, ",5", "35",
       Street::kWrongEvent},
      // An unreadable salary pays nothing and does not count.
      {"right, unreadable salary", true, false, "\"lots\"", "0", "<none>", "<none>", 0, ",5,812",
       "0", Street::kCorrectEvent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    ParameterPassing::ClearResults();
    SelectQuestion(812, 1);
    SetQuestionReply(QuestionReply("", c.salary));
    engine::PlayerPrefs::SetInt(Street::kAnsweredSingleQuestionsPref, 0);
    engine::PlayerPrefs::SetString(Street::kAnsweredIntroQuestionsPref, ",5");
    engine::PlayerPrefs::SetInt(Old::kLastPlayedPref, 0);
    // Events add up over the cases and three of them share the same event, so the check is for one
    // more than before and not for a total.
    const int events = Events(c.event);
    Old* card = Open(c.key);
    ASSERT_TRUE(Running(card));
    EXPECT_EQ(card->nameText->text, TrekvaleManager::GetTranslatedTerm(Street::kLocationTerm));
    EXPECT_TRUE(card->TextQuestionCity->activeSelf());
    EXPECT_EQ(card->questionText->text, "Which river runs here?");
    SingleQuestionAnswer* tapped = Button(card, c.right);
    // The index is noted now because the answer object goes with the card, and the event is
    // compared only after that.
    const int index = tapped->answer.index;
    ASSERT_TRUE(TapOn(tapped));
    // A second tap, on any answer, counts nothing.
    EXPECT_FALSE(TapOn(Button(card, !c.right)));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Old::kLastPlayedPref), kDay);
    // A right answer takes the question off the city at once, before the two second wait; after a
    // wrong one it stays selected.
    EXPECT_EQ(city_->GetQuestionId().QuestionId, c.right ? 0 : 812);
    EXPECT_EQ(Result(Street::kKeyReceivedResult), c.keyReceived);
    // The card waits two seconds, then writes the coins and goes out.
    RunFor(1.9);
    EXPECT_EQ(Result(Street::kEarnedCashResult), "<none>");
    // At most 2 s more are allowed after the 1.9 s already run, so the way out must follow soon
    // after the coins are written.
    ASSERT_TRUE(Gone(2));
    const auto calls = Calls(Street::kAnsweredScript);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Field(calls[0], "c"), c.right ? "1" : "0");
    EXPECT_EQ(Field(calls[0], "q"), "812");
    EXPECT_EQ(Field(calls[0], "coins"), c.coins);
    EXPECT_EQ(Result(Street::kEarnedCashResult), c.earned);
    EXPECT_EQ(Result(Street::kKeyReceivedResult), c.keyReceived);
    EXPECT_EQ(Result(Street::kRefreshAchievementsResult), c.refresh);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Street::kAnsweredSingleQuestionsPref), c.counted);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Street::kAnsweredIntroQuestionsPref), c.introIds);
    EXPECT_EQ(Events(c.event), events + 1);
    const auto fields = QuestionEvent();
    // Checking the size as well makes an extra, unlisted field fail the test, not just a missing
    // one.
    EXPECT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields.at("q_id"), "812");
    EXPECT_EQ(fields.at("j_id"), "0");
    EXPECT_EQ(fields.at("answer"), std::to_string(index));
    EXPECT_EQ(fields.at("5050_used"), "0");
    EXPECT_EQ(fields.at("freeze_used"), "0");
    EXPECT_EQ(fields.at("bullseye_used"), "0");
    Frames(30);
  }
}

TEST_F(OlderStreetQuestionTest, TheCityPaysARightAnswersCoinsOnceTheCardHasGone) {
  // This brings in the city's side, which picks up the results and pays them. The test then looks
  // at the server's requests and not at the results.
  ParametersManager::Init(city_);
  Frames(2);
  Old* card = Open();
  ASSERT_TRUE(Running(card));
  ASSERT_TRUE(TapOn(Button(card, true)));
  ASSERT_TRUE(Gone());
  ASSERT_TRUE(RunUntil([this] { return Posted("add_coins.php"); }));
  EXPECT_EQ(Field(Calls("add_coins.php").at(0), "c"), "35");
  // The extra second gives a second payment time to show up, so the count of one also rules out
  // paying twice.
  RunFor(1);
  EXPECT_EQ(TimesPosted("add_coins.php"), 1);
}

// One case lets the freeze run out and the other answers during it. In both the music has to
// return to pitch 1, and the effect has to be gone along with the card.
TEST_F(OlderStreetQuestionTest, AFreezeHoldsTheTimerTenSecondsAndSlowsTheCityMusic) {
  const struct {
    const char* name;
    bool answerDuringFreeze;
  } cases[] = {{"runs out", false}, {"answered during it", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectQuestion(812, 2);
    Old* card = Open();
    ASSERT_TRUE(Running(card));
    engine::Ref<Old> p(card);
    ASSERT_TRUE(TapOn(card->boosterFreeze.get()));
    ASSERT_TRUE(RunUntil([p] { return p->GameTimer->timeIsFrozen; }));
    // Taken just after the freeze took hold; the later checks compare against it to show whether
    // time stood still or ran on.
    const float held = card->GameTimer->timeLeft;
    RunFor(Old::kPitchDownSeconds + 0.05);
    EXPECT_NEAR(card->musicPitch, Old::kFrozenPitch, 0.01);
    EXPECT_FLOAT_EQ(card->GameTimer->timeLeft, held);
    ASSERT_NE(card->freezeAnimationObj, nullptr);
    // The Ref is taken while the card still exists. It turns null when the effect is destroyed,
    // which is what the last check of the case reads.
    engine::Ref<GameObject> effect = card->freezeAnimationObj;
    if (c.answerDuringFreeze) {
      ASSERT_TRUE(TapOn(Button(card, true)));
      EXPECT_FLOAT_EQ(effect->GetComponent<engine::Animator>()->speed, Old::kFrozenEffectSpeed);
      EXPECT_FLOAT_EQ(card->smokeParticles->main.simulationSpeed, Old::kFrozenEffectSpeed);
      RunFor(Old::kPitchBackSeconds + 0.05);
      EXPECT_NEAR(card->musicPitch, 1, 0.001);
      EXPECT_EQ(QuestionEvent()["freeze_used"], "1");
    } else {
      // Together with the pitch wait above, this comes to about 9.85 s of freeze (0.05 + 10 -
      // 0.2), just short of its end, so the time left must still be the held value.
      RunFor(10 - Old::kPitchDownSeconds - 0.2);
      EXPECT_FLOAT_EQ(card->GameTimer->timeLeft, held);
      // Now about 10.25 s have passed, so the timer has run for roughly 0.25 s. That is why the
      // time left must be below the held value, but by less than 0.5.
      RunFor(0.4);
      EXPECT_NEAR(card->musicPitch, 1, 0.001);
      EXPECT_LT(card->GameTimer->timeLeft, held);
      EXPECT_GT(card->GameTimer->timeLeft, held - 0.5f);
      ASSERT_TRUE(TapOn(Button(card, false)));
    }
    ASSERT_TRUE(Gone());
    // The effect stood beside the card and goes with it.
    Frames(2);
    EXPECT_EQ(effect.get(), nullptr);
  }
}

// The dart gives the answer itself, with no tap on an alternative. The question then ends like one
// answered by hand: the event carries index 1, the right answer's, and the salary is paid.
TEST_F(OlderStreetQuestionTest, TheBullseyeHoldsTheTimerAndItsDartAnswersRight) {
  Old* card = Open();
  ASSERT_TRUE(Running(card));
  engine::Ref<Old> p(card);
  SingleQuestionAnswer* right = Button(card, true);
  ASSERT_TRUE(TapOn(card->boosterBullseye.get()));
  ASSERT_TRUE(RunUntil([p] { return p->GameTimer->timeIsFrozen; }));
  // The other answers take no taps while the dart flies.
  EXPECT_FALSE(TapOn(Button(card, false)));
  ASSERT_TRUE(RunUntil([p] { return !p->mayClick; }, 2));
  EXPECT_EQ(right->Sprite()->sprite, right->correctTargetSprite);
  // An instantiated object gets "(Clone)" after its template's name, so the dart has to be looked
  // up that way.
  GameObject* dart = GameObject::Find("BullseyeDart(Clone)");
  ASSERT_NE(dart, nullptr);
  EXPECT_NEAR(dart->transform()->position().x, right->transform()->position().x, 0.01);
  EXPECT_NEAR(dart->transform()->position().y, right->transform()->position().y, 0.01);
  EXPECT_EQ(QuestionEvent()["answer"], "1");
  EXPECT_EQ(QuestionEvent()["bullseye_used"], "1");
  ASSERT_TRUE(Gone());
  EXPECT_EQ(Result(Street::kEarnedCashResult), "35");
}

// A try bought with tickets, as the popup lets the ticket offer sell one.
TEST_F(OlderStreetQuestionTest, AnAcceptedTicketSpendBuysOneMoreTryAtTheNextWrongAnswer) {
  const struct {
    const char* name;
    int backendTickets;
    bool tryGiven;
  } cases[] = {
      {"accepted", 5, true},
      // The backend holds none: the spend is refused and buys nothing.
      {"refused", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    ParameterPassing::ClearResults();
    SelectQuestion(812, 2);
    // The client's record holds 5 in both cases, so the offer can be tapped either way; the
    // backend's count alone decides whether the try is given.
    CurrencyManager::Data().tickets = 5;
    *heldTickets_ = c.backendTickets;
    Old* card = Open();
    ASSERT_TRUE(Running(card));
    ASSERT_NO_FATAL_FAILURE(BuyTry(card));
    EXPECT_EQ(card->extraTries, c.tryGiven ? 1 : 0);
    EXPECT_EQ(Logged(engine::LogLevel::Warning, GameTicket::kRefusedLog), !c.tryGiven);
    SingleQuestionAnswer* wrong = Button(card, false);
    ASSERT_TRUE(TapOn(wrong));
    // The try is settled within the tap itself: with one in hand the question stays open, without
    // one this wrong answer ends it.
    EXPECT_EQ(card->mayClick, c.tryGiven);
    if (c.tryGiven) {
      // The alternative greys out and the question goes on.
      RunFor(SingleQuestionAnswer::kFadedDelaySeconds + 0.05);
      EXPECT_EQ(wrong->Sprite()->sprite, wrong->fadedSprite);
      EXPECT_FALSE(TapOn(wrong));
      EXPECT_FALSE(card->GameTimer->isPaused);
      EXPECT_EQ(card->extraTries, 0);
      EXPECT_FALSE(Posted(Street::kAnsweredScript));
      // Only one try was bought: the next wrong answer ends the question.
      SingleQuestionAnswer* another = Button(card, false);
      ASSERT_NE(another, wrong);
      ASSERT_TRUE(TapOn(another));
      EXPECT_FALSE(card->mayClick);
      EXPECT_EQ(QuestionEvent()["answer"], std::to_string(another->answer.index));
    }
    ASSERT_TRUE(Gone());
    // In the accepted case two wrong answers were tapped, yet one report goes out, since the one
    // covered by the try is not an answer given.
    EXPECT_EQ(TimesPosted(Street::kAnsweredScript), 1);
    EXPECT_EQ(Result(Street::kEarnedCashResult), "0");
    Frames(30);
  }
}

TEST_F(OlderStreetQuestionTest, AWrongAnswerTappedWhileATryIsBoughtWaitsForTheBackendsWord) {
  const struct {
    const char* name;
    int backendTickets;
    bool tryGiven;
  } cases[] = {{"accepted", 5, true}, {"refused", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    SelectQuestion(812, 2);
    CurrencyManager::Data().tickets = 5;
    *heldTickets_ = c.backendTickets;
    // The hold must be in place before the ticket is tapped, or the spend would be answered before
    // the wrong answer could be given.
    HoldTicketSpends();
    Old* card = Open();
    ASSERT_TRUE(Running(card));
    ASSERT_TRUE(TapOn(card->gameTicketObject.get()));
    // The request counts as posted when it arrives, while its reply is still held at the gate.
    // This is the moment between purchase and confirmation that the test needs.
    ASSERT_TRUE(RunUntil([this] { return Posted(kAddTickets); }));
    SingleQuestionAnswer* wrong = Button(card, false);
    ASSERT_TRUE(TapOn(wrong));
    RunFor(1);
    // The question stands still, its boosters too, and nothing is reported.
    EXPECT_FALSE(card->mayClick);
    EXPECT_TRUE(card->GameTimer->timeIsFrozen);
    EXPECT_FALSE(TapOn(card->booster5050.get()));
    EXPECT_FALSE(Posted(Street::kAnsweredScript));
    gate_->Open();
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    Frames(2);
    // The waiting answer is now decided. If the spend was accepted, it uses up the try and the
    // question goes on; if refused, the same tap becomes the final wrong answer, and no further
    // tap is made before the card goes.
    EXPECT_EQ(card->mayClick, c.tryGiven);
    if (c.tryGiven) {
      EXPECT_TRUE(wrong->hasBeenRemoved);
      EXPECT_FALSE(card->GameTimer->timeIsFrozen);
      EXPECT_TRUE(TapOn(card->booster5050.get()));
      ASSERT_TRUE(TapOn(Button(card, true)));
    }
    ASSERT_TRUE(Gone());
    EXPECT_EQ(TimesPosted(Street::kAnsweredScript), 1);
    EXPECT_EQ(Field(Calls(Street::kAnsweredScript).at(0), "c"), c.tryGiven ? "1" : "0");
    Frames(30);
  }
}

// A wrong answer covered by a try leaves no trace in the outcome: the report, the event and the
// full 35 coins are those of a question answered right the first time.
TEST_F(OlderStreetQuestionTest, ATryThenTheRightAnswerPays) {
  Old* card = Open();
  ASSERT_TRUE(Running(card));
  ASSERT_NO_FATAL_FAILURE(BuyTry(card));
  ASSERT_TRUE(TapOn(Button(card, false)));
  ASSERT_TRUE(card->mayClick);
  ASSERT_TRUE(TapOn(Button(card, true)));
  ASSERT_TRUE(Gone());
  EXPECT_EQ(Field(Calls(Street::kAnsweredScript).at(0), "c"), "1");
  EXPECT_EQ(QuestionEvent()["answer"], "1");
  EXPECT_EQ(Result(Street::kEarnedCashResult), "35");
}

TEST_F(OlderStreetQuestionTest, FiftyFiftyRemovesWrongAlternativesOnlyAmongThoseLeft) {
  // Of three wrong alternatives, the 50/50 leaves 3 - 0 - 2 = 1 in the first case and 3 - 2 - 1 =
  // 0 in the second.
  const struct {
    const char* name;
    int triesSpent;
    int removedByBooster;
  } cases[] = {
      {"none tried", 0, 2},
      // Two tried and greyed: one wrong alternative is left to take.
      {"two tried", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectQuestion(812, 2);
    CurrencyManager::Data().tickets = 5;
    *heldTickets_ = 5;
    Old* card = Open();
    ASSERT_TRUE(Running(card));
    for (int i = 0; i < c.triesSpent; ++i) {
      ASSERT_NO_FATAL_FAILURE(BuyTry(card));
      ASSERT_TRUE(TapOn(Button(card, false)));
    }
    // Alternatives greyed by tries count as removed too, so they are subtracted later. With two
    // tries, before is 2 and removed is 3, which leaves 1 for the booster.
    int before = 0;
    for (auto& a : card->textAnswerObjects) before += a->hasBeenRemoved ? 1 : 0;
    ASSERT_TRUE(TapOn(card->booster5050.get()));
    ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kAddBoostersScript); }));
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    // The booster takes its two alternatives a frame apart.
    Frames(4);
    int removed = 0;
    for (auto& a : card->textAnswerObjects) {
      if (a->answer.correct) {
        EXPECT_FALSE(a->hasBeenRemoved);
      }
      removed += a->hasBeenRemoved ? 1 : 0;
    }
    EXPECT_EQ(removed - before, c.removedByBooster);
    EXPECT_EQ(WrongLeft(card), 3 - c.triesSpent - c.removedByBooster);
    // With every wrong alternative covered, the offer sells no more tries.
    if (WrongLeft(card) > 0) {
      // One wrong alternative is left in the first case. Buying a try for it covers the last
      // possible mistake, so here too the offer must have nothing more to sell.
      ASSERT_NO_FATAL_FAILURE(BuyTry(card));
    }
    EXPECT_FALSE(card->gameTicketObject->isClickable);
    ASSERT_TRUE(TapOn(Button(card, true)));
    ASSERT_TRUE(Gone());
    EXPECT_EQ(QuestionEvent()["5050_used"], "1");
    EXPECT_EQ(QuestionEvent()["answer"], "1");
    // Without this, the next case's wait for the booster request would be satisfied by the one
    // from this case.
    server().ClearReceived();
    Frames(30);
  }
}

TEST_F(OlderStreetQuestionTest, WithTheHelpFlagAFingerPointsAtTheRightAnswerASecondLater) {
  Old* card = Open(false, true);
  // The help flag is used up as the card opens, so it cannot carry over to the next card.
  EXPECT_FALSE(ParameterPassing::GetParameterBundle()->contains(PinPointScript::kHelpKey));
  engine::Ref<Old> p(card);
  // The second is counted from the moment the answers are filled in, not from the opening. The
  // checks at 0.9 s and 1.1 s then bracket the finger's appearance.
  ASSERT_TRUE(RunUntil([p] { return !p->textAnswerObjects[0]->answer.answer.empty(); }));
  RunFor(0.9);
  for (auto& a : card->textAnswerObjects) EXPECT_FALSE(a->Finger->activeSelf());
  RunFor(0.2);
  for (auto& a : card->textAnswerObjects) EXPECT_EQ(a->Finger->activeSelf(), a->answer.correct);
  ASSERT_TRUE(TapOn(Button(card, true)));
  EXPECT_FALSE(Button(card, true)->Finger->activeSelf());
}

TEST_F(OlderStreetQuestionTest, AFlaggedQuestionOpensTheReportsPopupAsTheCardGoes) {
  Old* card = Open();
  ASSERT_TRUE(Running(card));
  GameObject* flag = card->rqGo.get();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->transform()->parent(), card->Content->transform());
  EXPECT_NEAR(flag->transform()->localPosition().x, Old::kFlagX, 1e-4);
  EXPECT_NEAR(flag->transform()->localPosition().y, Old::kFlagY, 1e-4);
  EXPECT_FLOAT_EQ(flag->transform()->localScale().x, Old::kFlagScale);
  // Sent directly instead of through TapOn, so the flag's collider plays no part here. The flag
  // just notes the question; the popup comes later, when the answer sends the card out.
  flag->SendMessage("Clicked");
  Frames(1);
  ASSERT_EQ(ReportQuestion::QuestionsToReport().size(), 1u);
  EXPECT_EQ(ReportQuestion::QuestionsToReport()[0].id, 812);
  ASSERT_TRUE(TapOn(Button(card, false)));
  ASSERT_TRUE(
      RunUntil([] { return GameObject::Find(ReportQuestionsPopup::kSceneName) != nullptr; }));
  ASSERT_TRUE(Gone());
}

// The card needs about 0.6 s from showing its content to starting the timer. A picture delayed by
// 1500 ms arrives after that and sets the start itself; one without delay arrives earlier, and the
// timing is that of a text question.
TEST_F(OlderStreetQuestionTest, APictureQuestionStartsItsTimerAfterTheLaterOfCardAndPicture) {
  const struct {
    const char* name;
    const char* file;
    std::chrono::milliseconds pictureDelay;
  } cases[] = {{"picture first", "red.png", std::chrono::milliseconds(0)},
               // Another picture: a loaded one comes from the memory cache.
               {"card first", "wide.png", std::chrono::milliseconds(1500)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().bundles().ClearFaults();
    SelectQuestion(812, 2);
    if (c.pictureDelay.count() > 0)
      server().bundles().InjectFault(std::string("images/") + c.file,
                                     backend::Fault::Delay(c.pictureDelay));
    SetQuestionReply(QuestionReply(ImageUrl(c.file)));
    Old* card = Open();
    engine::Ref<Old> p(card);
    ASSERT_TRUE(RunUntil([p] { return !p || p->Content->activeSelf(); }));
    ASSERT_NE(p.get(), nullptr);
    EXPECT_TRUE(card->imageQuestionObject->activeSelf());
    EXPECT_FALSE(card->questionObject->activeSelf());
    EXPECT_EQ(card->shortQuestionText->text, "Which river runs here?");
    const double contentAt = Now();
    double loadedAt = -1;
    // Polled as the wait's condition, this also notes the first moment the picture is seen loaded;
    // -1 means not yet. The capture by reference holds because the wait ends before loadedAt goes
    // out of scope.
    auto running = [p, &loadedAt] {
      if (p->imageLoaded && loadedAt < 0) loadedAt = Now();
      return p->mayClick;
    };
    ASSERT_TRUE(RunUntil(running, 15));
    EXPECT_FALSE(card->ImageLoadingObject->activeSelf());
    if (c.pictureDelay.count() > 0) {
      // More than 0.6 s proves that the picture really came after the card's own start time;
      // otherwise the next check would not tell the two waits apart.
      EXPECT_GT(loadedAt - contentAt, 0.6);
      EXPECT_NEAR(Now() - loadedAt, Old::kActivateSeconds, 0.05);
    } else {
      EXPECT_LT(loadedAt - contentAt, 0.5);
      EXPECT_NEAR(Now() - contentAt, 0.6, 0.05);
    }
    // A tap on the picture zooms it and retires its hint finger.
    auto* zoom = card->imageObject->GetComponent<SingleQuestionImageZoomScript>();
    zoom->gameObject()->SendMessage("Clicked");
    RunFor(0.3);
    EXPECT_NEAR(zoom->transform()->localScale().x, SingleQuestionImageZoomScript::kZoomInScale,
                1e-4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SingleQuestionImageZoomScript::kFingerSeenKey), 1);
    // The picture is still zoomed in at this point, so this also shows that the question can be
    // answered in that state.
    ASSERT_TRUE(TapOn(Button(card, true)));
    ASSERT_TRUE(Gone());
    Frames(30);
  }
}

}  // namespace
