// The tourist center's row: the guide's welcome after an arrival. Spoiled,
// it is told, the guide says nothing and the center stays usable; the next
// arrival hears the welcome.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kLisbon = 1;

// The city and the arriving flag are set before the scene is built, so that the center starts as
// one just arrived at. Both are set on every call, so the second visit counts as an arrival
// whatever the first one did with the flag.
TouristCenterController* Arrive() {
  Player::Data().currentCityId = kLisbon;
  TouristCenterController::FromArrivingScene() = true;
  TouristCenterController::BuildScene("LisbonTouristCenter", "Lisbon");
  return TouristCenterController::Find();
}

// The guide's speech is judged by whether the bubble object exists, not by its text.
bool Bubble() { return engine::GameObject::Find(SpeechBubble::kObjectName) != nullptr; }

BAD_REPLY_DRIVER(TouristCenterController::kIntroScript) {
  const char* script = TouristCenterController::kIntroScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  TouristCenterController* center = Arrive();
  ASSERT_NE(center, nullptr);
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  // Looked at only after the reply has settled and a further second has run, so a bubble that
  // appears a little late is caught too.
  EXPECT_FALSE(Bubble()) << "the guide says nothing";
  EXPECT_TRUE(center->Container->activeSelf());
  test.RunFor(1);
  auto* leave = engine::FindObjectOfType<TouristCenterLeaveButton>();
  ASSERT_NE(leave, nullptr);
  EXPECT_TRUE(leave->canClick) << "the way out stays open";
  test.ExpectTotalsAsTheServers();
  // The first center is removed, and two frames run, before the next arrival, so that Find returns
  // the newly built center and the bubble waited for is its own.
  engine::Destroy(center->gameObject());
  test.Frames(2);

  ASSERT_NE(Arrive(), nullptr);
  EXPECT_TRUE(test.RunUntil(Bubble, 10)) << "the next arrival hears the welcome";
}

}  // namespace
