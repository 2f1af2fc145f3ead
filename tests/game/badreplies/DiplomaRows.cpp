// The city diploma's rows. Its opening reply cannot be read: the player is
// told, the popup closes (an empty diploma would say nothing of what
// failed) and the next opening shows the diploma. A run's questions cannot
// be read: told, the run closes back to the city, and the next run plays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

CityDiplomaPopup* Diploma() {
  engine::GameObject* go = engine::GameObject::Find(CityDiplomaPopup::kTemplateName);
  return go ? go->GetComponent<CityDiplomaPopup>() : nullptr;
}

CityDiplomaPopup* OpenDiploma(BadReplyTest& test) {
  test.RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(CityDiplomaPopup::kTemplateName, true, false, false, false,
                                       true);
  test.Settle();
  test.RunFor(1.5);
  return Diploma();
}

BAD_REPLY_DRIVER(CityDiplomaPopup::kInfoScript) {
  const char* script = CityDiplomaPopup::kInfoScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  Player::Data().currentCityId = 42;
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"diploma":{"name":"Lisbon",)"
                                R"("city_diploma_price_1":3,"requirement_1":4}}})",
                                backend::kJsonType);
  });

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(OpenDiploma(test), nullptr) << "an unreadable diploma stays open";
  test.Heal();
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening shows the diploma.
  CityDiplomaPopup* diploma = OpenDiploma(test);
  ASSERT_NE(diploma, nullptr);
  EXPECT_EQ(diploma->CityName->text, "Lisbon");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

BAD_REPLY_DRIVER(QuestionController::kCityDiplomaScript) {
  const char* script = QuestionController::kCityDiplomaScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  engine::Ref<engine::GameObject> menu(engine::GameObject::Create("CityMenu"));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"data": [{"id": 1, "question": "Q", "alternatives": [{"i": 1, "answer": "A",)"
        R"( "correct": 1}, {"i": 2, "answer": "B", "correct": 0}, {"i": 3, "answer": "C",)"
        R"( "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})",
        backend::kJsonType);
  });
  QuestionController* quiz = QuestionController::Instance();
  ASSERT_NE(quiz, nullptr);

  test.Spoil(script, kind, std::nullopt);
  quiz->ShowCityDiploma(8, 1);
  EXPECT_TRUE(test.RunUntil([] { return !QuestionController::IsShown(); }, 15)) << "the run stays";
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(menu->activeSelf()) << "the city's menu is not back";
  EXPECT_FALSE(quiz->started);
  test.ExpectTotalsAsTheServers();

  // The way on: the next run plays.
  quiz->ShowCityDiploma(8, 1);
  EXPECT_TRUE(test.RunUntil([quiz] { return quiz->started && quiz->mayClick; }, 20));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

}  // namespace
