// The early-access popup: the countdown from the backend's seconds, the go
// button at once for an open city, the star celebration's length, nothing
// over a chest being opened, and a failed reply that closes it.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/events/EarlyAccessTimer.h"
#include "game/ui/ChestScript.h"
#include "game/ui/PopupsManager.h"
#include "tests/support/GameTest.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kScript = EarlyAccessPopup::kInfoScript;

// secondsLeft goes into the JSON as it stands, without quotes, so a case can pass a number or,
// with quotes of its own, a string.
std::string Reply(const std::string& secondsLeft) {
  return R"({"success":true,"code":0,"data":{"id":7,"name":"Athens",)"
         R"("early_access_image_url":"","early_access_seconds_left":)" +
         secondsLeft + "}}";
}

class EarlyAccessPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveLoggedInPlayer(0, 40).empty());
  }
  static EarlyAccessPopup* Shown() {
    GameObject* go = GameObject::Find(EarlyAccessPopup::kPopupName);
    return go ? go->GetComponent<EarlyAccessPopup>() : nullptr;
  }
  // Null when the popup isn't there and set up within 5 s. The wait tests Shown() first because
  // the popup may not exist yet while it polls.
  EarlyAccessPopup* OpenSetUp(const std::string& stars = "0") {
    EarlyAccessPopup::Show("7", stars);
    if (!RunUntil([] { return Shown() && Shown()->setUp; }, 5)) return nullptr;
    return Shown();
  }
};

// Zero, a negative number and a value that is no number lead to the go button alike; 5400 s reads
// 1h 30m.
TEST_F(EarlyAccessPopupTest, TheCountdownOrTheGoButtonFollowsTheSecondsLeft) {
  const struct {
    const char* seconds;
    const char* timer;  // none: the go button at once
  } cases[] = {
      {"5400", "1h 30m"}, {"59", "0m 59s"}, {"0", nullptr}, {"-20", nullptr}, {"\"x\"", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Answer(kScript, Reply(c.seconds));
    EarlyAccessPopup* popup = OpenSetUp();
    ASSERT_NE(popup, nullptr);
    Frames(2);
    EXPECT_FALSE(popup->StarsView->gameObject()->activeSelf()) << "no stars to celebrate";
    EXPECT_EQ(popup->TimerObject->activeSelf(), c.timer != nullptr);
    EXPECT_EQ(popup->BuyButtonUnlocked->activeSelf(), c.timer == nullptr);
    if (c.timer) {
      EXPECT_EQ(popup->TimerText->text, c.timer);
    } else {
      EXPECT_EQ(popup->BuyButtonUnlocked->transform()->position().x, 0) << "centred";
    }
    // Shown() finds the popup by name, so the old one must be gone before the next case opens its
    // own.
    engine::Destroy(popup->gameObject());
    RunFor(1);
  }
  // The last minute runs out into the go button.
  Answer(kScript, Reply("59"));
  EarlyAccessPopup* popup = OpenSetUp();
  ASSERT_NE(popup, nullptr);
  // The 59 s of the timer and 2 s to spare.
  RunFor(61);
  EXPECT_FALSE(popup->TimerObject->activeSelf());
  EXPECT_TRUE(popup->BuyButtonUnlocked->activeSelf());
}

// The lengths fit 1 s plus a hundredth per star, held at 2 s: 40 stars take 1.4 s, while 250 would
// take 3.5 s and stop at 2.
TEST_F(EarlyAccessPopupTest, TheStarsCountForLongerTheMoreThereAreUpToTwoSeconds) {
  for (const auto& [stars, seconds] : {std::pair{40, 1.4f}, {250, 2.0f}, {1, 1.01f}})
    EXPECT_FLOAT_EQ(EarlyAccessStarsView::CountSeconds(stars), seconds) << stars;
  // With no seconds left the city is already open, so it is the stars that hold the go button
  // back.
  Answer(kScript, Reply("0"));
  EarlyAccessPopup* popup = OpenSetUp("40");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->StarsView->gameObject()->activeSelf());
  EXPECT_FALSE(popup->BuyButtonUnlocked->activeSelf()) << "the stars first";
  // One second before the count, 1.4 s for 40 stars and a tenth to spare.
  RunFor(1 + 1.4 + 0.1);
  EXPECT_EQ(popup->StarsView->CountText->text, "x 40");
  RunFor(2.5 + 7 + 0.5 + 0.2);
  EXPECT_TRUE(popup->BuyButtonUnlocked->activeSelf()) << "then the open city";
}

// Claiming() gives access to shared state, so the flag is put back at the end. The checks in
// between are EXPECTs, which don't leave the test on failure, so the reset is still reached.
TEST_F(EarlyAccessPopupTest, NothingOpensOverAChestBeingClaimed) {
  ChestScript::Claiming() = true;
  EarlyAccessPopup::Show("7", "0");
  RunFor(2);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(EarlyAccessPopup::kSeenPrefPrefix) + "7", 0), 0)
      << "the city is not marked announced";
  EXPECT_FALSE(Posted(kScript));
  ChestScript::Claiming() = false;
}

TEST_F(EarlyAccessPopupTest, AFailedReplyClosesThePopupWithALogLine) {
  // Three ways to fail: no success field, data that is a list instead of an object, and a body
  // that isn't JSON.
  for (const char* reply : {R"({"code":0})", R"({"success":true,"code":0,"data":[1]})", "<html>"}) {
    SCOPED_TRACE(reply);
    Answer(kScript, reply);
    EarlyAccessPopup::Show("7", "0");
    RunFor(3);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, kScript));
  }
}

}  // namespace
