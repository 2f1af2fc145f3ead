// The quiz's boosters: the 50/50 takes two wrong alternatives away, the
// freeze holds the question's clock, the bullseye answers by itself; each
// spends one booster on the backend first, a refusal applies nothing, and
// a booster the player has none of offers the shop once per quiz.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuizBoosters.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kSpend = CurrencyManager::kAddBoostersScript;

// One question whose alternatives in the listed slots are right.
std::string QuestionJson(int id, const std::set<int>& right) {
  std::ostringstream q;
  q << R"({"id": ")" << id << R"(", "question": "Q)" << id << R"(?", "alternatives": [)";
  for (int k = 0; k < 4; ++k)
    q << (k ? ", " : "") << R"({"i": ")" << (id * 10 + k + 1) << R"(", "answer": "A)" << k
      << R"(", "correct": )" << (right.count(k) ? "1" : "0") << "}";
  q << "]}";
  return q.str();
}

std::string QuizJson(int n, const std::set<int>& right = {2}) {
  std::string list;
  for (int i = 0; i < n; ++i) list += (i ? ", " : "") + QuestionJson(100 + i, right);
  return R"({"job": {"name": "Guide", "salary_per_item_float": 10, "max_salary": 100, )"
         R"("min_success_salary_float": 40}, "questions": [)" +
         list + "]}";
}

// Spend replies held back until opened, as on a slow network. Each says
// the spend went through and one booster is left.
class HeldSpends {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  backend::Reply Answer() {
    std::unique_lock lock(mutex_);
    // Bounded, so that a failing test cannot keep the server from stopping.
    opened_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    return backend::Reply::Json(backend::Envelope({{"amount", 1}}));
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

class BoosterTest : public testing_support::GameTest {
 protected:
  ~BoosterTest() override {
    if (held_) held_->Open();
  }
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    // A registered player holds two of each booster on the backend.
    ASSERT_TRUE(RegisterInStartCity());
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_FALSE(rows.empty());
    account_ = rows[0]["account_id"].get<int64_t>();
    GameObject::Create("CityMenu");
    for (const char* type :
         {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze, BoosterTypes::BoosterBullseye})
      SetStock(type, 2);
  }

  // The stock of a type, on the backend and as the client knows it.
  void SetStock(const std::string& type, int64_t backend, int64_t client = -1) {
    // After the totals that a closing quiz asks for.
    Settle();
    server().Db().Execute(
        "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = excluded.amount",
        {account_, type, backend});
    auto& owned = CurrencyManager::Data().boosters;
    if (!owned) owned.emplace();
    (*owned)[type] = client < 0 ? backend : client;
  }
  int64_t Backend(const std::string& type) {
    const auto rows = server().Db().Query(
        "SELECT amount FROM boosters WHERE account_id = ? AND booster_type = ?", {account_, type});
    return rows.empty() ? 0 : rows[0]["amount"].get<int64_t>();
  }

  static QuestionController* Quiz() { return QuestionController::Instance(); }
  // Every booster is unlocked from day 20.
  void StartQuiz(const std::string& reply, int64_t day = 30) {
    // The totals a closing quiz asked for brought the backend's game day.
    CurrencyManager::SetTrekvaleDay(day);
    GameTest::Answer(QuestionController::kQuestionsScript, reply);
    for (const auto& [k, v] : std::map<std::string, std::string>{{"job_id", "7"},
                                                                 {"salary_per_item", "10"},
                                                                 {"min_success_salary", "40"},
                                                                 {"job_level", "1"}})
      ParameterPassing::PutParameter(k, v);
    Quiz()->Show();
    ASSERT_TRUE(Asks());
  }
  bool Asks(int number = 0) {
    return RunUntil(
        [number] {
          return Quiz()->started && Quiz()->mayClick && Quiz()->currentQuestionNumber == number;
        },
        15);
  }
  static QuestionAnswer* Button(int k) {
    return Quiz()->answerObjects[static_cast<size_t>(k)]->GetComponent<QuestionAnswer>();
  }
  static QuizBoosterButton* Booster(const std::string& type) {
    if (type == BoosterTypes::Booster5050) return Quiz()->booster5050.get();
    if (type == BoosterTypes::BoosterFreeze) return Quiz()->boosterFreeze.get();
    return Quiz()->boosterBullseye.get();
  }
  static void Tap(QuizBoosterButton* b) { b->gameObject()->SendMessage("Clicked"); }
  void Settle() {
    Frames(2);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
  static int Removed() {
    int n = 0;
    for (int k = 0; k < 4; ++k) n += Button(k)->hasBeenRemoved ? 1 : 0;
    return n;
  }
  // A parameter of the last "question" event.
  static std::string Reported(const std::string& key) {
    std::string value = "<none>";
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == QuestionController::kQuestionEvent)
        for (const auto& [k, v] : e.params)
          if (k == key) value = v;
    return value;
  }
  static BuyBoostersPopup* Shop() {
    GameObject* go = GameObject::Find(BuyBoostersPopup::kTemplateName);
    return go ? go->GetComponent<BuyBoostersPopup>() : nullptr;
  }

  // From now on the spends' replies wait for held_->Open().
  void HoldSpends() {
    held_ = std::make_shared<HeldSpends>();
    server().Handle(kSpend, [held = held_](const backend::ScriptCall&) { return held->Answer(); });
  }

  int64_t account_ = 0;
  std::shared_ptr<HeldSpends> held_;
};

TEST_F(BoosterTest, FiftyFiftyTakesTwoWrongAlternativesAwayAndNeverARightOne) {
  const struct {
    const char* name;
    std::set<int> right;
    int removed;
  } cases[] = {
      {"one right", {2}, 2},
      {"right first", {0}, 2},
      // A reply may mark several alternatives right: only those left go.
      {"three right", {0, 1, 3}, 1},
      {"all right", {0, 1, 2, 3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetStock(BoosterTypes::Booster5050, 2);
    StartQuiz(QuizJson(1, c.right));
    Tap(Quiz()->booster5050.get());
    Settle();
    RunFor(0.5);
    EXPECT_EQ(Removed(), c.removed);
    for (int k = 0; k < 4; ++k) {
      QuestionAnswer* b = Button(k);
      if (b->answer.correct) {
        EXPECT_FALSE(b->hasBeenRemoved) << k;
      }
      if (b->hasBeenRemoved) {
        EXPECT_FALSE(b->boxCollider->enabled()) << k;
        EXPECT_EQ(b->sprite->sprite, b->fadedSprite) << k;
      }
    }
    EXPECT_EQ(Backend(BoosterTypes::Booster5050), 1);
    EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::Booster5050), 1);
    EXPECT_EQ(Quiz()->booster5050->BoostersText->text, "1");
    EXPECT_EQ(Calls(kSpend).back().Field("b"), "5050");
    EXPECT_EQ(Calls(kSpend).back().Field("a"), "-1");
    // Used once per question: a second tap spends nothing.
    const int spends = TimesPosted(kSpend);
    Tap(Quiz()->booster5050.get());
    Settle();
    EXPECT_EQ(TimesPosted(kSpend), spends);

    // A removed alternative takes no tap; a right one answers.
    for (int k = 0; k < 4; ++k)
      if (Button(k)->hasBeenRemoved) Button(k)->gameObject()->SendMessage("Clicked");
    EXPECT_TRUE(Quiz()->mayClick);
    for (int k = 0; k < 4; ++k)
      if (Button(k)->answer.correct) {
        Button(k)->gameObject()->SendMessage("Clicked");
        break;
      }
    EXPECT_EQ(Reported("answer"), "1");
    EXPECT_EQ(Reported("5050_used"), "1");
    EXPECT_EQ(Reported("freeze_used"), "0");
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

TEST_F(BoosterTest, AFreezeHoldsTheClockForTenSecondsOfRealTimeAndEndsWithTheAnswer) {
  StartQuiz(QuizJson(2));
  RunFor(8);
  Tap(Quiz()->boosterFreeze.get());
  ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
  const float held = Quiz()->currentTime;
  const std::string shown = Quiz()->counterText->text;
  EXPECT_EQ(shown, "12");
  const engine::AudioSource* music = Quiz()->MusicSource.get();
  EXPECT_EQ(music->pitch(), 1.0f);
  // The music slows down to 0.4 within 3 s and holds there.
  RunFor(3.2);
  EXPECT_NEAR(music->pitch(), 0.4f, 0.01f);
  RunFor(3.6);
  EXPECT_NEAR(music->pitch(), 0.4f, 0.01f);
  RunFor(3);
  EXPECT_TRUE(Quiz()->timeIsPaused);
  EXPECT_FLOAT_EQ(Quiz()->currentTime, held);
  EXPECT_EQ(Quiz()->counterText->text, shown);
  // It picks up again over the last seconds, and is back at 1 when the
  // freeze ends.
  EXPECT_GT(music->pitch(), 0.4f);
  EXPECT_LT(music->pitch(), 1.0f);
  RunFor(0.4);
  EXPECT_FALSE(Quiz()->timeIsPaused);
  EXPECT_NEAR(music->pitch(), 1.0f, 0.01f);
  RunFor(1);
  // It counts on from where it stood.
  EXPECT_NEAR(Quiz()->currentTime, held - 1.2f, 0.1f);
  EXPECT_EQ(Quiz()->counterText->text, "11");
  EXPECT_EQ(Backend(BoosterTypes::BoosterFreeze), 1);

  // The next question: a freeze answered early ends with the answer.
  Button(2)->gameObject()->SendMessage("Clicked");
  EXPECT_EQ(Reported("freeze_used"), "1");
  ASSERT_TRUE(Asks(1));
  Tap(Quiz()->boosterFreeze.get());
  ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
  RunFor(3.2);
  Button(2)->gameObject()->SendMessage("Clicked");
  EXPECT_FLOAT_EQ(Quiz()->freezeTime, 10);
  EXPECT_EQ(Reported("freeze_used"), "1");
  // The answer brings the music back to 1 over 2 s.
  RunFor(1);
  EXPECT_GT(music->pitch(), 0.4f);
  EXPECT_LT(music->pitch(), 1.0f);
  RunFor(1.1);
  EXPECT_NEAR(music->pitch(), 1.0f, 0.01f);
}

TEST_F(BoosterTest, AFreezeOfOneQuestionDoesNotReleaseTheNextQuestionsBullseyePause) {
  StartQuiz(QuizJson(2));
  Tap(Quiz()->boosterFreeze.get());
  ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
  Button(2)->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(Asks(1));
  Quiz()->NonBoosterPauseTime(true);
  // The first freeze's ten seconds run out during this question.
  RunFor(9);
  EXPECT_TRUE(Quiz()->timeIsPaused);
  EXPECT_TRUE(Quiz()->mayClick);
}

// The shop or a dart holds the clock when the freeze's ten seconds run out:
// the clock stays held until they let go.
TEST_F(BoosterTest, AFreezeRunningOutLeavesAnotherHoldOnTheClock) {
  const struct {
    const char* name;
    bool shop;
  } cases[] = {{"shop", true}, {"dart", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetStock(BoosterTypes::BoosterFreeze, 2);
    SetStock(BoosterTypes::BoosterBullseye, 0);
    StartQuiz(QuizJson(1));
    Tap(Quiz()->boosterFreeze.get());
    ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
    RunFor(2);
    if (c.shop) {
      Tap(Quiz()->boosterBullseye.get());
      ASSERT_TRUE(RunUntil([] { return Shop() && Shop()->Content->activeSelf(); }, 10));
      EXPECT_TRUE(Quiz()->buyBoostersIsOpen);
    } else {
      Quiz()->NonBoosterPauseTime(true);
    }
    const float held = Quiz()->currentTime;
    RunFor(12);
    EXPECT_TRUE(Quiz()->timeIsPaused);
    EXPECT_FLOAT_EQ(Quiz()->currentTime, held);
    if (c.shop)
      engine::Destroy(Shop()->gameObject());
    else
      Quiz()->NonBoosterPauseTime(false);
    // What is left of the freeze runs out after them.
    RunFor(9);
    EXPECT_FALSE(Quiz()->timeIsPaused);
    EXPECT_LT(Quiz()->currentTime, held);
    Button(2)->gameObject()->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

TEST_F(BoosterTest, TheBullseyeAnswersTheQuestionRightByItself) {
  StartQuiz(QuizJson(2, {3}));
  Tap(Quiz()->boosterBullseye.get());
  ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
  // The question holds still for the dart: no taps, no clock.
  EXPECT_TRUE(Quiz()->notBoosterPaused);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Button(k)->boxCollider->enabled()) << k;
  EXPECT_TRUE(Button(3)->isTargetAnswer);
  const float held = Quiz()->currentTime;
  ASSERT_TRUE(RunUntil([] { return !Quiz()->mayClick; }, 2));
  EXPECT_FLOAT_EQ(Quiz()->currentTime, held);
  EXPECT_EQ(Button(3)->sprite->sprite, Button(3)->correctTargetSprite);
  EXPECT_EQ(Quiz()->correctAnswers, 1);
  EXPECT_EQ(Reported("answer"), "1");
  EXPECT_EQ(Reported("bullseye_used"), "1");
  EXPECT_EQ(Reported("5050_used"), "0");
  EXPECT_EQ(Backend(BoosterTypes::BoosterBullseye), 1);
  // The next question runs its clock again.
  ASSERT_TRUE(Asks(1));
  EXPECT_FALSE(Quiz()->timeIsPaused);
  EXPECT_FALSE(Quiz()->notBoosterPaused);
  EXPECT_TRUE(Quiz()->boosterBullseye->isClickable);
}

TEST_F(BoosterTest, ABullseyeOnSeveralRightAlternativesAnswersItsOwnQuestionOnly) {
  StartQuiz(QuizJson(2, {0, 3}));
  Tap(Quiz()->boosterBullseye.get());
  ASSERT_TRUE(RunUntil([] { return !Quiz()->mayClick; }, 5));
  EXPECT_EQ(Quiz()->correctAnswers, 1);
  ASSERT_TRUE(Asks(1));
  // The darts of the first question are long gone by now.
  RunFor(8);
  EXPECT_TRUE(Quiz()->mayClick);
  EXPECT_EQ(Quiz()->correctAnswers, 1);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Button(k)->isTargetAnswer) << k;
}

// The spend's reply comes after the question was answered, before or after
// the next one opened: the booster applies to neither, and the button comes
// back for the next question once the reply is in.
TEST_F(BoosterTest, ASpendAnsweredAfterItsQuestionAppliesToNoQuestion) {
  const struct {
    const char* type;
    bool nextOpened;
  } cases[] = {
      {BoosterTypes::Booster5050, true},     {BoosterTypes::BoosterFreeze, true},
      {BoosterTypes::BoosterBullseye, true}, {BoosterTypes::Booster5050, false},
      {BoosterTypes::BoosterFreeze, false},  {BoosterTypes::BoosterBullseye, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.nextOpened ? ", next question open" : ", between"));
    SetStock(c.type, 2);
    engine::World::Current().log().Clear();
    HoldSpends();
    StartQuiz(QuizJson(2));
    QuizBoosterButton* b = Booster(c.type);
    const int spends = TimesPosted(kSpend);
    Tap(b);
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(kSpend) == spends + 1; }, 5));
    Button(2)->gameObject()->SendMessage("Clicked");
    EXPECT_EQ(Reported(std::string(c.type) + "_used"), "0");
    if (c.nextOpened) {
      ASSERT_TRUE(Asks(1));
      // Still waiting for its reply: not usable again yet.
      EXPECT_FALSE(b->isClickable);
      Tap(b);
      Frames(3);
      EXPECT_EQ(TimesPosted(kSpend), spends + 1);
    }
    held_->Open();
    ASSERT_TRUE(RunUntil([&] { return CurrencyManager::GetBoosters(c.type) == 1; }, 5));
    if (!c.nextOpened) {
      ASSERT_FALSE(Quiz()->mayClick);
      EXPECT_FALSE(Quiz()->notBoosterPaused);
      ASSERT_TRUE(Asks(1));
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "came after its question"));
    const float from = Quiz()->currentTime;
    RunFor(1.5);
    EXPECT_EQ(Removed(), 0);
    EXPECT_FALSE(Quiz()->timeIsPaused);
    EXPECT_FALSE(Quiz()->notBoosterPaused);
    EXPECT_LT(Quiz()->currentTime, from - 1);
    EXPECT_TRUE(Quiz()->mayClick);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Button(k)->boxCollider->enabled()) << k;
    EXPECT_TRUE(b->isClickable);
    Button(2)->gameObject()->SendMessage("Clicked");
    EXPECT_EQ(Reported(std::string(c.type) + "_used"), "0");
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

// The backend refuses the spend (its stock is gone although the client
// still counts one), or the button has no receiver: the question plays
// on untouched and the button stays used for it.
TEST_F(BoosterTest, ARefusedSpendOrAMissingReceiverAppliesNothing) {
  const struct {
    const char* type;
    bool receiver;
    const char* log;
  } cases[] = {
      {BoosterTypes::Booster5050, true, nullptr},
      {BoosterTypes::BoosterFreeze, true, nullptr},
      {BoosterTypes::BoosterBullseye, true, nullptr},
      {BoosterTypes::Booster5050, false, Booster5050::kNoReceiverLog},
      {BoosterTypes::BoosterFreeze, false, BoosterFreeze::kNoReceiverLog},
      {BoosterTypes::BoosterBullseye, false, BoosterBullseye::kNoReceiverLog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.receiver ? "" : ", no receiver"));
    SetStock(c.type, c.receiver ? 0 : 2, 1);
    StartQuiz(QuizJson(1));
    QuizBoosterButton* b = Booster(c.type);
    engine::Ref<GameObject> receiver = b->EventReceiver;
    if (!c.receiver) b->EventReceiver = nullptr;
    const int spends = TimesPosted(kSpend);
    Tap(b);
    Settle();
    RunFor(1.5);
    EXPECT_EQ(TimesPosted(kSpend), spends + (c.receiver ? 1 : 0));
    if (c.log) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, c.log));
    } else {
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, "booster's spend was refused"));
    }
    EXPECT_EQ(Backend(c.type), c.receiver ? 0 : 2);
    if (c.receiver) {
      EXPECT_EQ(CurrencyManager::GetBoosters(c.type), 0);
    }
    EXPECT_EQ(Removed(), 0);
    EXPECT_FALSE(Quiz()->timeIsPaused);
    EXPECT_TRUE(Quiz()->mayClick);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Button(k)->boxCollider->enabled()) << k;
    EXPECT_TRUE(b->hasBeenUsed);
    EXPECT_FALSE(b->isClickable);
    b->EventReceiver = receiver;
    Button(2)->gameObject()->SendMessage("Clicked");
    EXPECT_EQ(Reported("answer"), "1");
    EXPECT_EQ(Reported(std::string(c.type) + "_used"), "0");
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

// With none owned, the first tap of the quiz offers the shop and holds the
// clock; closed without a purchase, every button without stock is faded
// for the rest of the quiz. A purchase makes the button usable again.
TEST_F(BoosterTest, WithNoneOwnedTheFirstTapOffersTheShopOncePerQuiz) {
  const struct {
    const char* type;
    bool buy;
  } cases[] = {
      {BoosterTypes::Booster5050, false},
      {BoosterTypes::BoosterFreeze, false},
      {BoosterTypes::BoosterBullseye, false},
      {BoosterTypes::Booster5050, true},
  };
  server().Db().Execute(
      "INSERT INTO wallets (account_id, coins) VALUES (?, 1000) "
      "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
      {account_});
  CurrencyManager::Data().coins = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.buy ? ", bought" : ""));
    for (const char* type :
         {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze, BoosterTypes::BoosterBullseye})
      SetStock(type, 0);
    StartQuiz(QuizJson(2));
    QuizBoosterButton* b = Booster(c.type);
    EXPECT_TRUE(b->isClickable);
    RunFor(0.5);
    Tap(b);
    EXPECT_TRUE(Quiz()->hasOpenedBuyBoosters);
    EXPECT_TRUE(Quiz()->timeIsPaused);
    ASSERT_TRUE(RunUntil([] { return Shop() && Shop()->Content->activeSelf(); }, 10));
    EXPECT_EQ(Shop()->BoosterType, c.type);
    const float held = Quiz()->currentTime;
    RunFor(3);
    EXPECT_FLOAT_EQ(Quiz()->currentTime, held);
    EXPECT_EQ(TimesPosted(kSpend), 0);

    if (c.buy) {
      engine::Ref<BuyBoostersPopup> shop(Shop());
      shop->Buy(1);
      ASSERT_TRUE(RunUntil([&] { return !shop; }, 10));
      Frames(2);
      EXPECT_EQ(CurrencyManager::GetBoosters(c.type), 1);
      EXPECT_FALSE(Quiz()->timeIsPaused);
      EXPECT_TRUE(b->isClickable);
      Tap(b);
      Settle();
      RunFor(0.5);
      EXPECT_EQ(Removed(), 2);
      EXPECT_EQ(Backend(c.type), 0);
      Button(2)->gameObject()->SendMessage("Clicked");
      ASSERT_TRUE(Asks(1));
      Button(2)->gameObject()->SendMessage("Clicked");
    } else {
      engine::Destroy(Shop()->gameObject());
      Frames(2);
      EXPECT_FALSE(Quiz()->timeIsPaused);
      EXPECT_FALSE(b->isClickable);
      EXPECT_FALSE(b->GetComponent<engine::Collider2D>()->enabled());
      EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->sprite, b->fadedSprite);
      // The offer was this quiz's one: taps on any button without stock do
      // nothing, on this question and the next.
      for (int question = 0; question < 2; ++question) {
        if (question == 1) {
          Button(2)->gameObject()->SendMessage("Clicked");
          ASSERT_TRUE(Asks(1));
        }
        for (const char* type : {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze,
                                 BoosterTypes::BoosterBullseye}) {
          // The others take the faded look with the next question.
          if (question == 1 || Booster(type) == b) {
            EXPECT_FALSE(Booster(type)->isClickable) << type;
          }
          RunFor(0.5);
          Tap(Booster(type));
          Frames(3);
          EXPECT_EQ(Shop(), nullptr) << type;
          EXPECT_FALSE(Quiz()->timeIsPaused) << type;
        }
      }
      EXPECT_EQ(TimesPosted(kSpend), 0);
      Button(2)->gameObject()->SendMessage("Clicked");
    }
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 20));
    // The next quiz offers the shop again.
    EXPECT_FALSE(Quiz()->hasOpenedBuyBoosters);
  }
}

TEST_F(BoosterTest, DuringAFreezeAFiftyFiftyWithoutStockIsFadedAndOffersNoShop) {
  SetStock(BoosterTypes::Booster5050, 0);
  StartQuiz(QuizJson(1));
  EXPECT_TRUE(Quiz()->booster5050->isClickable);
  Tap(Quiz()->boosterFreeze.get());
  ASSERT_TRUE(RunUntil([] { return Quiz()->timeIsPaused; }, 5));
  Frames(2);
  EXPECT_FALSE(Quiz()->booster5050->isClickable);
  RunFor(0.5);
  Tap(Quiz()->booster5050.get());
  Frames(5);
  EXPECT_FALSE(Quiz()->hasOpenedBuyBoosters);
  EXPECT_EQ(Shop(), nullptr);
  // Once the freeze is over the offer stands again.
  RunFor(10.5);
  EXPECT_FALSE(Quiz()->timeIsPaused);
  EXPECT_TRUE(Quiz()->booster5050->isClickable);
}

TEST_F(BoosterTest, ABoosterShowsOnlyOnceItsUnlockDayIsReached) {
  const struct {
    int64_t day;
    bool fifty, freeze, bullseye;
  } cases[] = {{4, false, false, false},
               {5, true, false, false},
               {10, true, true, false},
               {20, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    StartQuiz(QuizJson(1), c.day);
    EXPECT_EQ(Quiz()->Booster5050Container->activeSelf(), c.fifty);
    EXPECT_EQ(Quiz()->BoosterFreezeContainer->activeSelf(), c.freeze);
    EXPECT_EQ(Quiz()->BoosterBullseyeContainer->activeSelf(), c.bullseye);
    Button(2)->gameObject()->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

TEST_F(BoosterTest, TheBoltIsAimedByTheScreensShape) {
  const struct {
    int width, height, button;
    float speed, gravity, angle;
  } cases[] = {
      {2280, 1080, 1, 0, 4.6f, -343.77f},
      {2280, 1080, 3, 0, 6.2f, -348.2f},
      {1600, 1080, 0, 68, 6, -311.59f},
      {1600, 1080, 2, 69, 7, -311.59f},
      {1400, 1080, 3, 41, 6.4f, -348.2f},
      {1383, 1080, 1, 28, 4.3f, -343.77f},
      // Squarer screens keep the bolt as it is.
      {1080, 1080, 2, -1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " button " +
                 std::to_string(c.button));
    auto& device = engine::World::Current().device();
    device.safeAreaX = device.safeAreaY = 0;
    device.safeAreaWidth = c.width;
    device.safeAreaHeight = c.height;
    auto* bolt = GameObject::Create("Bolt")->AddComponent<Booster5050Bolt>();
    bolt->startSpeed = bolt->gravityModifier = -1;
    bolt->SetValues(c.button);
    EXPECT_FLOAT_EQ(bolt->startSpeed, c.speed);
    EXPECT_FLOAT_EQ(bolt->gravityModifier, c.gravity);
    const float z = bolt->transform()->localEulerAngles().z;
    // Angles read back in any turn.
    EXPECT_NEAR(std::fmod(z - c.angle + 720.0f, 360.0f), 0, 0.01f) << z;
  }
}

}  // namespace
