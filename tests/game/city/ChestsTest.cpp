// The key chest on the client against the real backend: the state it keeps
// and shows on the HUD button (keys, countdown, tier), the taps on the
// button, the reports of found keys (a key found during a report follows
// it) and the claim on the full-screen overlay; and the back key and the
// early-access popup, which wait while a chest is being opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/city/ChestMenuItem.h"
#include "game/city/ChestsManager.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/common/JsonReader.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/ChestKeyReceived.h"
#include "game/net/WwwManager.h"
#include "game/ui/ChestScript.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TooltipInfoScript.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// This is the world's clock, which the fixture also gives to the backend, so starts worked out in
// a test can be compared to the second with those of the game.
int64_t Now() { return engine::World::Current().clock().LocalUnixNow(); }

// A chest lives on two sides: ServerChest writes the backend's row and ParseResults feeds the
// client as a reply would. Tests that make a real call set both to matching numbers first, act
// through the button or the manager, let the calls finish with Settle, and then check both sides.
class ChestsTest : public testing_support::GameTest {
 protected:
  // The order counts: the device must be registered before its account can be looked up, and the
  // HUD and chest button are built before ChestsManager starts, so the first state finds a button
  // to show.
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    ASSERT_FALSE(uid.empty());
    ASSERT_TRUE(RegisterInStartCity());
    ASSERT_TRUE(LoadSeededTexts());
    KeepBackendOnWorldClock();
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    TrekvaleManager::SetNotificationSetting(1);
    hud_ = GameObject::Create("HUD")->AddComponent<CityHUD>();
    chest_ = ChestMenuItem::Build(hud_, {0, 0, 0}, {-2.5f, 0, 0});
    ChestsManager::Init();
    Frames(1);
  }

  // An account has one chest row, so a second call overwrites its keys and chances instead of
  // adding a row. The tests give as many chances as they will report keys: 2 for two keys, 1 for
  // one, 0 for a full chest.
  void ServerChest(int keys, int chances) {
    server().Db().Execute(
        "INSERT INTO chests (account_id, found_keys, chances) VALUES (?, ?, ?) ON "
        "CONFLICT(account_id) DO UPDATE SET found_keys = excluded.found_keys, chances = "
        "excluded.chances",
        {account_, keys, chances});
  }
  // The query must take the account as its single parameter and name its result n. No row counts
  // as 0.
  int64_t ServerNumber(const char* sql) {
    const auto rows = server().Db().Query(sql, {account_});
    return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
  }
  // Waits for the calls in flight, then gives two frames for what follows their replies. A reply
  // may start another call, so tests that expect a chain settle twice.
  void Settle() {
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30);
    Frames(2);
  }
  std::string Details() const { return chest_->ChestButton->DetailsText->text; }
  // Finds the first scheduled notification whose text begins with the given sign, and returns the
  // whole text so that its number can be checked.
  static std::optional<std::string> Pushed(const std::string& start) {
    for (const auto& n : platform::LocalNotificationsStandIn::Current().Scheduled())
      if (n.notification.text.rfind(start, 0) == 0) return n.notification.text;
    return std::nullopt;
  }

  // The two pointers are only borrowed; the objects belong to the engine's world.
  int64_t account_ = 0;
  CityHUD* hud_ = nullptr;
  ChestMenuItem* chest_ = nullptr;
};

TEST_F(ChestsTest, AStartMovesOnlyWithAPositiveWaitAndKeysShowNoMoreThanTheGoal) {
  ChestsManager::ParseResults(true, Json{{"prefab_name", ChestsManager::kSilverTier},
                                         {"current_keys", 1},
                                         {"keys", 3},
                                         {"next_start_seconds", 600}});
  // No frame runs between the reply and this line, so both count the 600 seconds from the same
  // moment.
  const int64_t start = Now() + 600;
  EXPECT_EQ(ChestsManager::NextStart(), start);
  EXPECT_FALSE(ChestsManager::Active());
  EXPECT_TRUE(chest_->gameObject()->activeSelf()) << "the first state brings the button";
  EXPECT_EQ(chest_->ChestButton->Icon->sprite, chest_->SilverChest);
  EXPECT_EQ(chest_->ChestButton->DetailsIcon->sprite, chest_->Timer);

  const struct {
    const char* what;
    std::optional<Json> wait;
  } keeps[] = {{"a wait of 0", Json(0)}, {"no wait", std::nullopt}, {"an unreadable one", "soon"}};
  // Each state brings 5 keys but no usable wait, and the start from the first reply must survive
  // all three.
  for (const auto& c : keeps) {
    SCOPED_TRACE(c.what);
    Json state{{"current_keys", "5"}, {"keys", "3"}};
    // With no value the field is left out entirely, which is a different case from a wait of 0.
    if (c.wait) state["next_start_seconds"] = *c.wait;
    ChestsManager::ParseResults(false, state);
    EXPECT_EQ(ChestsManager::NextStart(), start) << "the start it had";
    EXPECT_EQ(ChestsManager::CurrentKeys(), 5) << "numbers come as text";
    // A state without a tier empties the stored name, while the icon keeps the last tier it was
    // given.
    EXPECT_EQ(ChestsManager::ChestTierName(), "");
  }
  EXPECT_EQ(chest_->ChestButton->Icon->sprite, chest_->SilverChest) << "no tier leaves the icon";

  // The start is moved to this second by hand, which makes the chest active without a new reply;
  // RefreshChest then redraws the button.
  ChestsManager::NextStart() = Now();
  chest_->RefreshChest(false);
  // The client holds 5 keys for a goal of 3, so the label is capped while CurrentKeys keeps the
  // real number.
  EXPECT_EQ(Details(), "3/3") << "more keys than the goal show as the goal";
  EXPECT_EQ(chest_->ChestButton->DetailsIcon->sprite, chest_->Key);
  EXPECT_TRUE(chest_->ChestButton->Exclamation->activeSelf());
  EXPECT_TRUE(chest_->ChestButton->Particles->isPlaying());
}

TEST_F(ChestsTest, TheCountdownShowsTheTwoLargestUnitsThenReady) {
  // Worked through: 3900 is 1 hour and 300 seconds, so 1H 5M; 3570 is 59 times 60 plus 30, so 59M
  // 30S. The 26 hours show that hours do not roll over into days.
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {3900, "1<size=-0.5>H</size> 5<size=-0.5>M</size>"},
      {3570, "59<size=-0.5>M</size> 30<size=-0.5>S</size>"},
      {30, "30<size=-0.5>S</size>"},
      {26 * 3600 + 60, "26<size=-0.5>H</size> 1<size=-0.5>M</size>"},
      {0, "Ready!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    ChestsManager::NextStart() = Now() + c.seconds;
    chest_->setCountdownText();
    EXPECT_EQ(Details(), c.text);
  }

  // A running countdown gives way to the keys when the chest starts.
  ChestsManager::ParseResults(true,
                              Json{{"current_keys", 0}, {"keys", 3}, {"next_start_seconds", 2}});
  EXPECT_TRUE(chest_->CountingDown());
  EXPECT_EQ(Details(), "2<size=-0.5>S</size>");
  // Half a second past the start. No further reply comes in, so the button has to change from
  // countdown to keys by itself.
  RunFor(2.5);
  EXPECT_FALSE(chest_->CountingDown());
  EXPECT_EQ(Details(), "0/3");
}

TEST_F(ChestsTest, ATapOnAChestThatIsNotFullShowsWhatItWaitsForAndCallsNothing) {
  const struct {
    const char* what;
    int64_t wait;
    const char* term;
  } cases[] = {{"not started", 600, ChestMenuItem::kSoonTooltipTerm},
               {"keys missing", 0, ChestMenuItem::kActiveTooltipTerm}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 2 of 3 keys in both cases; only the start differs. With 600 seconds to go the chest is not
    // active yet, and with 0 it is active but short of one key.
    ChestsManager::ParseResults(true, Json{{"current_keys", 2}, {"keys", 3}});
    ChestsManager::NextStart() = Now() + c.wait;
    const size_t posted = ScriptsPosted().size();
    chest_->Clicked();
    EXPECT_TRUE(WwwManager::PendingCalls().empty());
    // A frame passes so that a call queued by the tap would have been posted by the time the count
    // is compared.
    Frames(1);
    EXPECT_EQ(ScriptsPosted().size(), posted) << "no call";
    bool shown = false;
    const std::string text = TrekvaleManager::GetTranslatedTerm(c.term);
    // All tooltips are searched, because the one from the first case may still be there in the
    // second.
    for (TooltipInfoScript* tip : engine::FindObjectsOfType<TooltipInfoScript>())
      for (const auto& label : tip->uiTexts) shown = shown || (label && label->text == text);
    EXPECT_TRUE(shown) << text;
    // If the lookup handed back the term itself, the label could match it without any real text
    // being shown.
    EXPECT_NE(text, c.term) << "the term has its text";
    EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
  }
}

TEST_F(ChestsTest, AKeyFoundWhileTheLastReportRunsIsReportedAfterIt) {
  ServerChest(0, 2);
  ChestsManager::ParseResults(true, Json{{"current_keys", 0}, {"keys", 3}});
  // Both keys are found with no frame between them: the first is being reported, so the second is
  // only counted as pending.
  ChestsManager::EarnedKey();
  ChestsManager::EarnedKey();
  EXPECT_EQ(ChestsManager::PendingKeys(), 1);
  // The first wait covers the report in flight, the second the report that its reply sets off for
  // the pending key.
  Settle();
  Settle();
  EXPECT_EQ(TimesPosted(ChestsManager::kEarnedKeyScript), 2);
  EXPECT_EQ(ServerNumber("SELECT found_keys AS n FROM chests WHERE account_id = ?"), 2);
  EXPECT_EQ(ChestsManager::CurrentKeys(), 2);
  EXPECT_EQ(ChestsManager::PendingKeys(), 0);
  EXPECT_FALSE(ChestsManager::EarnedLoading());
  EXPECT_EQ(Details(), "2/3");
  const auto reminder = Pushed(ChestsManager::kPushSign);
  ASSERT_TRUE(reminder);
  // The goal of 3 less the 2 keys found leaves 1, which must stand in the text in place of the
  // number mark.
  EXPECT_NE(reminder->find('1'), std::string::npos) << *reminder << ": one key missing";
  EXPECT_EQ(reminder->find(ChestsManager::kNumberMark), std::string::npos) << *reminder;
}

TEST_F(ChestsTest, AFoundKeyFliesToTheChestButtonAndIsReportedWhenItLands) {
  ServerChest(0, 1);
  ChestsManager::ParseResults(true, Json{{"current_keys", 0}, {"keys", 3}});
  ChestKeyReceived* key = ChestKeyReceived::Show({2, 1, 0});
  ASSERT_NE(key, nullptr);
  // Stops 0.2 seconds before the landing; the 0.4 seconds run below end 0.2 after it, so the
  // report is pinned between the two.
  RunFor(ChestKeyReceived::kReportAt - 0.2);
  EXPECT_FALSE(key->Reported());
  EXPECT_FALSE(Posted(ChestsManager::kEarnedKeyScript)) << "not before it lands";
  // The target is read from the small key icon beside the count, not from the chest's own icon.
  const engine::Vector3 icon = chest_->ChestButton->DetailsIcon->transform()->position();
  RunFor(0.4);
  EXPECT_TRUE(key->Reported());
  EXPECT_NEAR(key->transform()->position().x, icon.x, 0.05);
  EXPECT_NEAR(key->transform()->position().y, icon.y, 0.05);
  Settle();
  EXPECT_EQ(ChestsManager::CurrentKeys(), 1);
  EXPECT_EQ(Details(), "1/3");
}

TEST_F(ChestsTest, AFullChestOpensOnceOnTheOverlayAndTheNextChestWaits) {
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  // The backend must hold the 3 keys as well, since it decides on the claim and pays the coins.
  ServerChest(3, 0);
  // The wallet may already hold coins, so later checks compare with this amount instead of a fixed
  // total.
  const int64_t coins = ServerNumber("SELECT coins AS n FROM wallets WHERE account_id = ?");
  ChestsManager::ParseResults(
      true, Json{{"prefab_name", ChestsManager::kBronzeTier}, {"current_keys", 3}, {"keys", 3}});
  // Two taps within one frame: the first starts the claim, and the second must find it running and
  // start no other.
  chest_->Clicked();
  chest_->Clicked();
  auto* overlay = engine::FindObjectOfType<FullScreenClaimController>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(hud_->Hidden());
  EXPECT_TRUE(ChestsManager::ClaimingLoading());
  Settle();
  Settle();
  EXPECT_EQ(TimesPosted(ChestsManager::kClaimScript), 1) << "one claim in flight";
  EXPECT_EQ(ServerNumber("SELECT coins AS n FROM wallets WHERE account_id = ?"), coins + 100);
  RunFor(1);
  EXPECT_TRUE(overlay->Ready()) << "the overlay reveals the rewards";
  // The claim on a bronze chest brings the state of the next one, a silver chest with a start
  // still to come.
  EXPECT_EQ(ChestsManager::ChestTierName(), ChestsManager::kSilverTier);
  EXPECT_FALSE(ChestsManager::Active()) << "the next chest waits";
  EXPECT_TRUE(chest_->CountingDown());
  EXPECT_TRUE(Pushed(ChestsManager::kPushSign)) << "the next chest's reminder";
  EXPECT_TRUE(Posted(ChestsManager::kChestScript)) << "the new chest is asked for";

  // Another claim now is refused, and its overlay goes.
  engine::Destroy(overlay->gameObject());
  // The old overlay must be gone before the next claim, so that finding none afterwards speaks for
  // the refused claim's own overlay.
  Frames(1);
  // Called directly, because a tap on a waiting chest would only show its tooltip and never reach
  // the claim.
  ChestsManager::ClaimChest();
  Settle();
  Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
  EXPECT_FALSE(hud_->Hidden());
  EXPECT_EQ(ServerNumber("SELECT coins AS n FROM wallets WHERE account_id = ?"), coins + 100);
}

TEST_F(ChestsTest, TheBackKeyAndTheEarlyAccessPopupWaitWhileAChestIsOpened) {
  PopupsManager::Instance();
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(2);
  // Claiming comes first on purpose: the second pass leaves the exit question on screen, where it
  // would spoil a later check that none is showing.
  for (bool claiming : {true, false}) {
    SCOPED_TRACE(claiming ? "claiming" : "not claiming");
    ChestScript::Claiming() = claiming;
    // The key counts from the frame after the flag changed.
    Frames(1);
    world().input().PressBack();
    Frames(2);
    EXPECT_EQ(TextPopupScript::Showing(), !claiming) << "the exit question";
  }
  ChestScript::Claiming() = false;

  // The popup's seen preference, ending in its id, serves as the trace that it was really shown; a
  // call held back must not leave it.
  const std::string seen = std::string(EarlyAccessPopup::kSeenPrefPrefix) + "7";
  ChestScript::Claiming() = true;
  EarlyAccessPopup::Show("7", "0");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(seen)) << "not while the chest is revealed";
  ChestScript::Claiming() = false;
  ServerChest(3, 0);
  ChestsManager::ParseResults(true, Json{{"current_keys", 3}, {"keys", 3}});
  // The reveal flag is off by now, so the running claim alone has to hold the popup back. No frame
  // passes before the next call, so the claim is still unanswered.
  ChestsManager::ClaimChest();
  EarlyAccessPopup::Show("7", "0");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(seen)) << "not while the claim is asked";
  Settle();
  // The same call with the same arguments now goes through, so the earlier ones were held back by
  // the chest and not by the id.
  EarlyAccessPopup::Show("7", "0");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(seen));
}

}  // namespace
