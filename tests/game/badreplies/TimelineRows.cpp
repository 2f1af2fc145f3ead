// The timeline's row: a spoiled fetch closes the timeline, releases the
// loading cover and keeps no timeline; the next opening fetches it and
// builds the strip.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/travel/TimelineController.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

// Upper bound for the wait on the second opening. RunUntil returns as soon as its condition holds,
// so a healthy run ends well before it.
constexpr double kLimit = 30;

// Looks the popup up by name on each call and keeps no pointer, so it gives null both before the
// timeline is built and after it has closed itself.
TimelineController* Timeline() {
  GameObject* go = GameObject::Find(TimelineController::kPopupName);
  return go ? go->GetComponent<TimelineController>() : nullptr;
}

void OpenTimeline() {
  PopupsManager::Instance()->ShowPopup(TimelineController::kPopupName, false, true, true, false,
                                       true, false);
}

BAD_REPLY_DRIVER(TimelineController::kTimelineScript) {
  const char* script = TimelineController::kTimelineScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  int released = 0;
  // The hook holds a reference to the local counter, so it has to be emptied before the driver
  // returns. The checks from here on are EXPECTs, which let a failing run still reach that line.
  TimelineController::hooks().released = [&released] { ++released; };
  // A model left from earlier would make the null check after the spoiled fetch fail.
  TimelineController::Model().reset();

  test.Spoil(script, kind, std::nullopt);
  OpenTimeline();
  test.RunFor(1);
  test.Settle();
  test.Heal();
  EXPECT_EQ(Timeline(), nullptr) << "the timeline closes";
  // Counted before the second opening, so the one release belongs to the spoiled fetch alone.
  EXPECT_EQ(released, 1) << "and lets the cover lift";
  EXPECT_EQ(TimelineController::Model(), nullptr) << "no timeline kept";
  test.ExpectToldAndClosed(script);
  test.RunFor(1);

  OpenTimeline();
  EXPECT_TRUE(test.RunUntil([] { return Timeline() && Timeline()->rendered; }, kLimit));
  EXPECT_NE(TimelineController::Model(), nullptr);
  TimelineController::hooks().released = {};
}

}  // namespace
