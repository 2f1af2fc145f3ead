// The street question's two requests answered with every kind of bad reply:
// the question that takes energy and the answer that pays. Spoiled once, the
// same request (same request id) is asked again and the question goes on;
// spoiled for good, the player sees the error popup, it closes, the question
// closes with no pay shown and his totals are the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../jobs/BadReplyKinds.h"
#include "StreetQuestionFixture.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIButton.h"
#include "game/common/ParameterPassing.h"
#include "game/net/WwwManager.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using job_bad_replies::BadKind;
using Popup2 = SingleQuestion2Controller;

namespace {

using street_question::kCity;

constexpr const char* kQuestion =
    R"({"success": true, "code": 0, "data": {"question_id": 812, "question": "Which river?",)"
    R"( "salary": 35, "image_url": null, "correct_alternative": "Tiber",)"
    R"( "wrong_alternative1": "Seine", "wrong_alternative2": "Thames",)"
    R"( "wrong_alternative3": "Danube"}})";

class StreetQuestionBadReply
    : public job_bad_replies::BadReplyFixture<street_question::StreetQuestionFixture> {
 protected:
  StreetQuestionBadReply() : BadReplyFixture(kQuestion) {}

  void SetUp() override {
    BadReplyFixture::SetUp();
    // Energy the question's cost shows against.
    server().Db().Execute(
        "UPDATE accounts SET energy = 50 WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
        {std::stoll(engine::PlayerPrefs::GetString("uid"))});
    // The client's record starts as the server's.
    CurrencyManager::Refresh(false);
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }));
  }

  static Popup2* Shown() { return engine::FindObjectOfType<Popup2>(); }
  void Open() {
    ParameterPassing::PutParameter("single_question", "1");
    ParameterPassing::PutParameter("city_id", std::to_string(kCity));
    ParameterPassing::PutParameter("key_question", "0");
    PopupsManager::Instance()->ShowPopup(Popup2::kTemplateName, true, false, false, false, true,
                                         true);
    Frames(1);
  }
  bool Started() {
    return RunUntil([] { return Shown() && Shown()->QuestionStarted; });
  }
  void AnswerRight() {
    for (auto& a : Shown()->Answers)
      if (a->IsCorrect) a->GetComponent<engine::UIButton>()->Click();
  }

  // The question asked with `times` bad replies in a row (every one when
  // not given).
  void DriveQuestion(const BadKind& kind, std::optional<int> times) {
    Inject(Popup2::kGetQuestionScript, kind, times);
    Open();
  }
  // A right answer with `times` bad replies in a row.
  void DriveAnswer(const BadKind& kind, std::optional<int> times) {
    Open();
    ASSERT_TRUE(Started());
    Inject(Popup2::kAnsweredScript, kind, times);
    AnswerRight();
  }
};

class StreetQuestionSpoiledOnce : public StreetQuestionBadReply,
                                  public ::testing::WithParamInterface<BadKind> {};

TEST_P(StreetQuestionSpoiledOnce, TheSameRequestIsAskedAgainAndTheQuestionGoesOn) {
  const BadKind& kind = GetParam();
  const int attempts = OneAttempt(kind);
  DriveQuestion(kind, attempts);
  ASSERT_TRUE(Started());
  EXPECT_TRUE(OneRequestId(Popup2::kGetQuestionScript, attempts + 1));

  server().ClearReceived();
  Inject(Popup2::kAnsweredScript, kind, attempts);
  AnswerRight();
  ASSERT_TRUE(RunUntil([] { return Shown() == nullptr; }, 15));
  EXPECT_TRUE(OneRequestId(Popup2::kAnsweredScript, attempts + 1));
  EXPECT_EQ(Popup(), nullptr) << "no error for a step that went through";
  EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{})[Popup2::kEarnedCashResult],
            "35");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreetQuestionSpoiledOnce,
                         ::testing::ValuesIn(job_bad_replies::Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

class StreetQuestionSpoiled : public StreetQuestionBadReply,
                              public ::testing::WithParamInterface<BadKind> {};

TEST_P(StreetQuestionSpoiled, NoQuestionSaysSoClosesAndShowsTheServersEnergy) {
  DriveQuestion(GetParam(), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(AnswerErrorPopup());
  EXPECT_TRUE(LoggedError(Popup2::kGetQuestionScript));
  EXPECT_TRUE(RunUntil([] { return Shown() == nullptr; }, 5));
  EXPECT_TRUE(OneRequestId(Popup2::kGetQuestionScript, 2));
  EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{}).count(Popup2::kEarnedCashResult),
            0u);
  ExpectTotalsAsServer();
}

TEST_P(StreetQuestionSpoiled, AnAnswerNotRecordedShowsNoPay) {
  ASSERT_NO_FATAL_FAILURE(DriveAnswer(GetParam(), std::nullopt));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorPopup(15));
  EXPECT_TRUE(LoggedError(Popup2::kAnsweredScript));
  EXPECT_TRUE(RunUntil([] { return Shown() == nullptr; }, 5));
  EXPECT_TRUE(OneRequestId(Popup2::kAnsweredScript, 2));
  EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{}).count(Popup2::kEarnedCashResult),
            0u);
  ExpectTotalsAsServer();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreetQuestionSpoiled,
                         ::testing::ValuesIn(job_bad_replies::ReplyKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
