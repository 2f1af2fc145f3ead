// The level popup: the badge's level asked of the server, the reward laid
// out as coins alone, coins and tickets, or nothing, the picture of the
// level, and the popup going at once without a level it can read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/XpLevelButton.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/LevelUpPopup.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Puts the reward into the body as a quoted string, even when it looks like a number, as in "250"
// or "250;3". Nothing is escaped, so a reward must not contain quotes or backslashes.
std::string Reply(const std::string& reward) {
  return R"({"success":true,"code":0,"data":{"subtitle":"Level 3","unlocked_text":"Hotels",)"
         R"("reward":")" +
         reward + R"("}})";
}

class LevelUpPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    ASSERT_FALSE(uid_.empty());
    ASSERT_TRUE(RegisterInStartCity());
  }
  // Looks the account up by the device's uid. at(0) throws when there is no such row, so this is
  // only for use after SetUp has registered the device.
  int64_t AccountId() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
        .at(0)["account_id"]
        .get<int64_t>();
  }

  // Opens the popup with the level parameter (none for std::nullopt) and
  // runs until its reply was handled or it went.
  LevelUpPopup* Open(const std::optional<std::string>& level) {
    RunFor(0.5);  // the stack drops a popup opened right after another
    // The parameter has to be in the bundle before the popup is shown. std::nullopt puts nothing,
    // while an empty string is put as it is; the two are separate cases below.
    if (level) ParameterPassing::PutParameter(LevelUpPopup::kLevelParameter, *level);
    PopupsManager::Instance()->ShowPopup(LevelUpPopup::kPopupName);
    // A fixed time, not a wait for the request: a popup without a readable level never posts, and
    // such a wait could only run out.
    RunFor(0.5);
    EXPECT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    Frames(2);
    GameObject* root = GameObject::Find(LevelUpPopup::kPopupName);
    return root ? root->GetComponent<LevelUpPopup>() : nullptr;
  }

  // Closes the popup through its own button and waits until the object is gone, so the next
  // opening cannot find the old one. The popup pointer is dead afterwards. A failed ASSERT leaves
  // only this helper, not the calling test.
  void Close(LevelUpPopup* popup) {
    engine::Ref<GameObject> root(popup->gameObject());
    RunUntil([] { return !PopupsManager::Instance()->blockClicks; });
    root->transform()->Find("CloseButton")->gameObject()->GetComponent<OnClickEvent>()->Clicked();
    ASSERT_TRUE(RunUntil([&] { return !root; }));
  }

  std::string uid_;
};

TEST_F(LevelUpPopupTest, TheRewardTextDecidesTheLayout) {
  struct Case {
    std::string reward;
    // "" for a hidden layout.
    std::string onlyCoins, coins, tickets;
  };
  // The tickets decide: any ticket shows both amounts; else coins alone,
  // and no reward at all hides the heading too.
  const Case cases[] = {{"250", "250", "", ""}, {"250;3", "", "250", "3"},
                        {"0;2", "", "0", "2"},  {"0", "", "", ""},
                        {"", "", "", ""},       {"250;x", "250", "", ""}};
  // Two rows need a second look. "0;2" has tickets, so even its 0 coins are shown; "250;x" has no
  // readable ticket amount, so it counts as coins alone and shows 250.
  for (const Case& c : cases) {
    SCOPED_TRACE("reward \"" + c.reward + "\"");
    Answer(LevelUpPopup::kLevelUpScript, Reply(c.reward));
    LevelUpPopup* popup = Open("3");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Content->activeSelf());
    EXPECT_EQ(popup->SubtitleText->text, "Level 3");
    EXPECT_EQ(popup->UnlockedText->text, "Hotels");
    EXPECT_EQ(popup->RewardOnlyCoinsContainer->activeSelf(), !c.onlyCoins.empty());
    EXPECT_EQ(popup->RewardCoinsAndTicketsContainer->activeSelf(), !c.tickets.empty());
    EXPECT_EQ(popup->RewardTitle->activeSelf(), !c.onlyCoins.empty() || !c.tickets.empty());
    // Amounts are compared only in the layout that shows, because the labels of a hidden one do
    // not matter.
    if (!c.onlyCoins.empty()) {
      EXPECT_EQ(popup->RewardOnlyCoinsAmountText->text, c.onlyCoins);
    }
    if (!c.tickets.empty()) {
      EXPECT_EQ(popup->RewardCoinsAmountText->text, c.coins);
      EXPECT_EQ(popup->RewardTicketsAmountText->text, c.tickets);
    }
    Close(popup);
  }
}

TEST_F(LevelUpPopupTest, TheBadgeAsksTheServerForThePlayersLevelAndShowsItsBadge) {
  auto badge = std::make_shared<engine::Sprite>();
  badge->name = "QZLevelBadges_2";
  // The sprite has to be registered before the popup opens. Its name ends in the level, here 2,
  // and the pointer comparison below proves that this very sprite was taken and not the one from
  // the layout.
  engine::Resources::RegisterSprite(std::string(LevelUpPopup::kBadgeSheet) + "/QZLevelBadges_2",
                                    badge);
  // Three stars reach the seeded level 2, which pays 250 coins and has a
  // picture; the currency record brings the level.
  server().Db().Execute("UPDATE accounts SET stars = 3 WHERE id = ?", {AccountId()});
  CurrencyManager::Refresh();
  // The tap has to wait for the new currency record, since the level posted must be the 2 it
  // brings.
  ASSERT_TRUE(RunUntil([] { return CurrencyManager::Data().backpackLevel == 2; }));

  RunFor(0.5);
  GameObject* button = GameObject::Create("LevelButton");
  button->AddComponent<XpLevelButton>();
  // One frame lets the new component start before it gets the message.
  Frames(1);
  button->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return Posted(LevelUpPopup::kLevelUpScript); }));
  EXPECT_EQ(Calls(LevelUpPopup::kLevelUpScript).at(0).Field(LevelUpPopup::kLevelField), "2");
  // Set inside the wait, because the popup may not exist at the first looks. Its active Content
  // shows that the reply was handled.
  GameObject* root = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    root = GameObject::Find(LevelUpPopup::kPopupName);
    return root && root->GetComponent<LevelUpPopup>()->Content->activeSelf();
  }));
  auto* popup = root->GetComponent<LevelUpPopup>();
  EXPECT_EQ(popup->Level, 2);
  EXPECT_EQ(popup->LevelSprite->sprite, badge);
  EXPECT_EQ(popup->SubtitleText->text, "Level 2: on the road");
  EXPECT_TRUE(popup->RewardOnlyCoinsContainer->activeSelf());
  EXPECT_EQ(popup->RewardOnlyCoinsAmountText->text, "250");
  // The bundle may be missing altogether, which counts as empty here. A level left in it could be
  // read by a later opening.
  EXPECT_FALSE(ParameterPassing::GetParameterBundle().value_or(Bundle{}).contains(
      LevelUpPopup::kLevelParameter))
      << "the level stays in the bundle";
}

TEST_F(LevelUpPopupTest, WithoutALevelItReadsItGoesAtOnceAndAsksNothing) {
  // No parameter, a text that is no number, and an empty text all have to end the same way: the
  // popup removes itself and no request is sent.
  for (const std::optional<std::string>& level :
       {std::optional<std::string>(), std::optional<std::string>("x"),
        std::optional<std::string>("")}) {
    SCOPED_TRACE(level.value_or("(none)"));
    EXPECT_EQ(Open(level), nullptr) << "the popup stayed";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, LevelUpPopup::kNoLevelLog));
  }
  EXPECT_FALSE(Posted(LevelUpPopup::kLevelUpScript));
}

TEST_F(LevelUpPopupTest, ALevelTheServerRefusesKeepsTheBodyHiddenAndTheLayoutsBadge) {
  // No answer is canned, so the refusal comes from the backend. Unlike an unreadable level, a
  // refused one has been posted, and the popup stays until the player closes it.
  LevelUpPopup* popup = Open("99");
  ASSERT_NE(popup, nullptr) << "a refused level closed the popup";
  ASSERT_TRUE(Posted(LevelUpPopup::kLevelUpScript));
  EXPECT_FALSE(popup->Content->activeSelf());
  ASSERT_NE(popup->LevelSprite->sprite, nullptr);
  // No sprite is registered for level 99, so the picture set in the layout has to remain.
  EXPECT_EQ(popup->LevelSprite->sprite->name, "QZLevelBadge");
  Close(popup);
}

}  // namespace
