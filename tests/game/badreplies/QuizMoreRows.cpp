// More of the quizzes' rows: the report flag on a question card. A report
// the reply does not take is told and the flag takes another tap, which
// reports it; a yes, whatever its data, takes the flag away.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionItem.h"
#include "game/quiz/ReportQuestion.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

BAD_REPLY_DRIVER(ReportQuestion::kScript) {
  const char* script = ReportQuestion::kScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0})", backend::kJsonType);
  });
  Question question;
  question.id = 812;
  engine::Ref<GameObject> flag(ReportQuestion::Show(question, {0, 0, 0}));
  ASSERT_TRUE(flag);
  test.Frames(1);
  // A yes with no usable data is still a yes: the report was taken.
  const std::string name = kind.name;
  const bool readsAsYes = name == "DataNull" || name == "WrongType";

  test.Spoil(script, kind, std::nullopt);
  flag->SendMessage(messages::kClicked);
  test.Settle();
  test.Heal();
  if (readsAsYes) {
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_FALSE(flag) << "a taken report leaves its flag";
    return;
  }
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(flag) << "a report not taken took its flag";
  EXPECT_FALSE(flag->GetComponent<ReportQuestion>()->clicked) << "the flag stays locked";
  test.ExpectTotalsAsTheServers();

  // The way on: another tap reports the question.
  const int posted = test.TimesPosted(script);
  flag->SendMessage(messages::kClicked);
  test.Settle();
  EXPECT_EQ(test.TimesPosted(script), posted + 1);
  EXPECT_EQ(test.Calls(script).back().Field("q"), "812");
  EXPECT_FALSE(flag);
  EXPECT_EQ(ErrorPopup(), nullptr);
}

}  // namespace
