// More of the city diploma's rows: the claim of a completed level's chest,
// a step that grants, and the toplist and the progress it opens. A claim
// spoiled for good is told, the chest's overlay closes and the totals are
// the server's; spoiled once, the same request (same request id) is asked
// again and the rewards show. A list that cannot be read is told and
// closes; the next opening shows it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../jobs/JobRowChecks.h"
#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/quiz/diploma/CityDiplomaProgress.h"
#include "game/quiz/diploma/CityDiplomaToplist.h"
#include "game/ui/FullScreenClaimController.h"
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

FullScreenClaimController* Overlay() {
  return engine::FindObjectOfType<FullScreenClaimController>();
}

// The diploma opened with its first level completed, its chest tapped and
// the claim answered `times` times in a row with the kind (every time when
// not given).
void ClaimFirstChest(BadReplyTest& test, const BadReply& kind, std::optional<int> times) {
  if (CityDiplomaPopup* open = Diploma()) engine::Destroy(open->gameObject());
  test.Settle();
  CityDiplomaPopup* diploma = OpenDiploma(test);
  ASSERT_NE(diploma, nullptr);
  ASSERT_FALSE(diploma->Claimed1);
  test.server().ClearReceived();
  test.Spoil(CityDiplomaPopup::kClaimScript, kind, times);
  diploma->OpenChest(1);
  test.Settle();
}

BAD_REPLY_DRIVER(CityDiplomaPopup::kClaimScript) {
  const char* script = CityDiplomaPopup::kClaimScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  Player::Data().currentCityId = 42;
  test.server().Handle(CityDiplomaPopup::kInfoScript, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"diploma":{"name":"Lisbon",)"
                                R"("city_diploma_price_1":3,"requirement_1":4,"completed_1":1}}})",
                                backend::kJsonType);
  });
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"success":true,"code":0,"data":[{"type":"ITEM","name":"Tram hat","image_url":"",)"
        R"("amount":1}]})",
        backend::kJsonType);
  });

  if (!kind.transport) {
    // Spoiled for good: told, the overlay closes and the totals are read.
    ASSERT_NO_FATAL_FAILURE(ClaimFirstChest(test, kind, std::nullopt));
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return Overlay() == nullptr; }, 5)) << "the overlay stays";
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    test.Heal();
    test.ExpectTotalsAsTheServers();
  }

  // Spoiled once: the same request asked again shows the rewards.
  const int attempts = job_rows::OneAttempt(kind);
  ASSERT_NO_FATAL_FAILURE(ClaimFirstChest(test, kind, attempts));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_NE(Overlay(), nullptr) << "no rewards for a claim that went through";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr)
      << "no error for a claim that went through";
  test.Heal();
  test.ExpectTotalsAsTheServers();
}

// ---- the lists the diploma opens ----

// The list opened from the diploma cannot be read: told, it closes, the
// diploma under it stays, and the next opening shows the list.
void DriveList(BadReplyTest& test, const BadReply& kind, const char* script, const char* name,
               void (CityDiplomaPopup::*open)()) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  Player::Data().currentCityId = 42;
  test.server().Handle(CityDiplomaPopup::kInfoScript, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"diploma":{"name":"Lisbon",)"
                                R"("city_diploma_price_1":3,"requirement_1":4}}})",
                                backend::kJsonType);
  });
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":[]})", backend::kJsonType);
  });
  engine::Ref<CityDiplomaPopup> diploma(OpenDiploma(test));
  ASSERT_TRUE(diploma);
  auto openList = [&]() -> engine::GameObject* {
    test.RunFor(0.5);
    ((*diploma).*open)();
    test.Settle();
    test.RunFor(1);
    return engine::GameObject::Find(name);
  };

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(openList(), nullptr) << "an unread list stays";
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(diploma) << "the diploma went with its list";
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening shows the list.
  EXPECT_NE(openList(), nullptr);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

BAD_REPLY_DRIVER(CityDiplomaToplist::kScript) {
  DriveList(test, kind, CityDiplomaToplist::kScript, CityDiplomaPopup::kToplistPopup,
            &CityDiplomaPopup::OpenToplist);
}

BAD_REPLY_DRIVER(CityDiplomaProgress::kScript) {
  DriveList(test, kind, CityDiplomaProgress::kScript, CityDiplomaPopup::kProgressPopup,
            &CityDiplomaPopup::OpenProgress);
}

}  // namespace
