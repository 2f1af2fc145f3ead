#pragma once
// What the jobs' and quizzes' rows of the table of bad replies check beyond
// the table's own: the number of tries a spoiled step takes, one request id
// across them, an error line naming the script, and the error popup waited
// for and closed with its OK.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../badreplies/BadReplies.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

namespace job_rows {

// A transport kind fails the first attempt and the client's own silent
// retry; a reply kind spoils one attempt.
inline int OneAttempt(const bad_replies::BadReply& kind) { return kind.transport ? 2 : 1; }

// The script was posted `calls` times since the record was emptied, every
// time with one request id.
inline ::testing::AssertionResult OneRequestId(bad_replies::BadReplyTest& test,
                                               const std::string& script, int calls) {
  const auto sent = test.Calls(script);
  if (static_cast<int>(sent.size()) != calls)
    return ::testing::AssertionFailure() << script << " posted " << sent.size() << " times";
  std::set<std::string> ids;
  for (const auto& c : sent) ids.insert(c.Field(game::WwwManager::kRequestIdField).value_or(""));
  if (ids.size() != 1 || ids.begin()->empty())
    return ::testing::AssertionFailure() << script << " carried " << ids.size() << " ids";
  return ::testing::AssertionSuccess();
}

// An error line names the script.
inline bool LoggedError(bad_replies::BadReplyTest& test, const std::string& script) {
  for (const auto& line : test.world().log().Lines())
    if (line.level >= engine::LogLevel::Error && line.text.find(script) != std::string::npos)
      return true;
  return false;
}

// The error popup comes within `within` seconds with its OK, and OK closes
// it. Whether all of that held.
inline ::testing::AssertionResult AnswerErrorPopup(bad_replies::BadReplyTest& test,
                                                   double within = 10) {
  using game::SimplePopupHandler;
  if (!test.RunUntil([] { return SimplePopupHandler::SimplePopupInstance() != nullptr; }, within))
    return ::testing::AssertionFailure() << "no error popup";
  test.Frames(3);
  SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance();
  if (!popup) return ::testing::AssertionFailure() << "the error popup went by itself";
  engine::GameObject* ok = popup->OkeyButton.get();
  if (!ok || !ok->activeInHierarchy()) return ::testing::AssertionFailure() << "no OK";
  engine::Ref<SimplePopupHandler> shown(popup);
  ok->SendMessage(game::messages::kClicked);
  if (!test.RunUntil([shown] { return !shown; }, 5))
    return ::testing::AssertionFailure() << "OK does not close the popup";
  return ::testing::AssertionSuccess();
}

}  // namespace job_rows
