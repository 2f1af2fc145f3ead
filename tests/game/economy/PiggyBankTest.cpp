// The piggy bank against the loopback backend: filling to the brim with its
// purchase window and reminder kept across a reload, the HUD button before
// and from its first game day, its badge, label and countdown for each
// state of the record, the coin copies that fly in, the tap that opens the
// popup, and the popup's bar, lock, texts and first-time help.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/CityScene.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PiggyHUDButton.h"
#include "game/economy/PiggybankData.h"
#include "game/economy/PiggybankPopup.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/ShineUIFx.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr const char* kSave = "set_user_additional_info.php";
constexpr const char* kOtherPopup = "PiggyTestPopup";
constexpr int64_t kHour = 3600;
// The brim: at this amount the piggy bank is full and its purchase window starts.
constexpr int64_t kMax = 10000;
// The amount from which the popup shows its lock open.
constexpr int64_t kMin = 7000;

// Builds the same text as the "[0] coins" translation set up in SetUp, so label checks follow the
// game's own number format.
std::string Coins(int64_t n) { return TrekvaleManager::GetPrettyNumber(n) + " coins"; }

// Most tests put a known record in place with Record, build a HUD around the button with Hud, and
// let the virtual clock run. Record has to come before Hud, because the button reads the record
// and the last seen amount when it starts. Shown, Hidden, Details, Badge and Copies then read the
// button as a player would see it.
class PiggyBankTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    RegisterGameContent();
    // A zone away from UTC shows which clock the stored times follow.
    world().clock().Set(1'700'000'000, 2 * 3600);
    FirebaseManager::EnsureCreated();
    // Day 15 is the first on which the button shows, so tests start with it available and one goes
    // back to 14 to see it held off.
    CurrencyManager::SetTrekvaleDay(15);
    Player::Data().timeStatus = DayTime::Day;
    engine::LanguageSource src;
    // Short texts with the placeholders the game fills in, so the tests can compare whole strings.
    src.AddLanguage("English", "en");
    src.SetTranslation("Common texts/COMMON_COINS", "en", "[0] coins");
    src.SetTranslation("PIGGY_PUSH", "en", "Your piggy bank is full!");
    src.SetTranslation("PIGGY_EMPTY_DESCRIPTION", "en", "Unlocks at [MIN_COINS]");
    src.SetTranslation("PIGGY_NOT_FULL_DESCRIPTION", "en", "Room up to [MAX_COINS]");
    src.SetTranslation("PIGGY_FULL_DESCRIPTION", "en", "Full!");
    engine::LocalizationManager::AddSource(std::move(src));
    // A bare popup for the tests to hold open, since the fly-in of new coins waits until the
    // popups have closed.
    engine::SceneManager::Register(kOtherPopup, [](engine::Scene&) {
      GameObject* o = GameObject::Create(kOtherPopup);
      o->AddComponent<Popup>();
      o->AddComponent<engine::SpriteRenderer>();
    });
  }

  static UserDataManager* M() { return UserDataManager::Instance(); }
  // Expiry times are stored on the local clock, here two hours off UTC, so times in the tests are
  // built from this one.
  static int64_t LocalNow() { return engine::World::Current().clock().LocalUnixNow(); }

  // Loads the player's record from the backend.
  void Load() {
    UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return !M()->pendingInit; }, 30)) << "the load never answered";
    ASSERT_TRUE(UserDataManager::Initialized());
  }
  // A loaded record holding this piggy bank (none: no piggy part), last
  // seen on the HUD with `lastSeen` coins.
  void Record(std::optional<PiggybankData> piggy, int64_t lastSeen) {
    // The load comes first, since it fills the record that the next lines overwrite. IsDirty is
    // reset last, so a later true stems from what the test did.
    Load();
    UserDataManager::AdditionalData()->Piggybank = piggy;
    M()->IsDirty = false;
    PlayerPrefs::SetString(UserDataManager::kLastSeenPiggyScorePref, std::to_string(lastSeen));
  }

  // A shown HUD with the piggy button in it; the button starts on the next
  // frame.
  PiggyHUDButton* Hud() {
    // The camera rig is built once per test, while Hud may be called again for each case after the
    // old HUD is destroyed.
    if (!rig_) CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    rig_ = true;
    hud_ = GameObject::Create("HUD")->AddComponent<CityHUD>();
    hud_->Show();
    button_ = PiggyHUDButton::Build(hud_, kShownAt, kOffset);
    Frames(1);
    return button_;
  }
  static constexpr engine::Vector3 kShownAt{-2, 0, 0};
  static constexpr engine::Vector3 kOffset{-2.5f, 0, 0};

  CityHUDElement* Element() const { return button_->HUDElement.get(); }
  // Checks the flag, the active object and the place together, so a button that is marked visible
  // but still off to the side does not count as shown.
  bool Shown() const {
    return Element()->IsVisible && button_->Button->activeSelf() &&
           Element()->transform()->localPosition() == kShownAt;
  }
  bool Hidden() const {
    return !Element()->IsVisible && !button_->Button->activeSelf() &&
           Element()->transform()->localPosition() == kShownAt + kOffset;
  }
  std::string Details() const { return button_->Template->DetailsText->text; }
  bool Badge() const { return button_->Template->Exclamation->activeSelf(); }
  // The coin copies on their way.
  std::vector<GameObject*> Copies() const {
    // The copies are made beside the coin and named after it, so the siblings with the clone name
    // are the ones in flight.
    std::vector<GameObject*> out;
    for (engine::Transform* t : button_->Coin->transform()->parent()->children())
      if (t->gameObject()->name() == std::string(PiggyHUDButton::kCoinObject) + "(Clone)")
        out.push_back(t->gameObject());
    return out;
  }

  // Served by the remote service and held in the table now, so a fetch
  // during the test keeps it.
  static void Remote(const char* key, const std::string& value) {
    auto& served = platform::CloudServicesStandIn::Current().remoteValues;
    // Drops an earlier value of this key first, so that the service does not hold two entries for
    // it.
    std::erase_if(served, [key](const auto& kv) { return kv.first == key; });
    served.emplace_back(key, value);
    (*FirebaseManager::RemoteConfig())[key] = value;
  }

  CityHUD* hud_ = nullptr;
  PiggyHUDButton* button_ = nullptr;
  bool rig_ = false;
};

TEST_F(PiggyBankTest, FillsToTheBrimAndKeepsItsWindowAcrossAReload) {
  const struct {
    // From 9900, adding 99 stops at 9999, one short, and adding 100 lands exactly on the brim.
    int64_t add;
    int64_t amount;
    bool full;
  } cases[] = {{99, 9999, false}, {100, kMax, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.add);
    PiggybankData piggy;
    piggy.Amount = 9900;
    // Both flags start as true, so a SeenFull that reads false after the reload must have been
    // cleared by becoming full.
    piggy.Seen = piggy.SeenFull = true;
    Record(piggy, 0);
    const auto scheduledBefore =
        platform::LocalNotificationsStandIn::Current().calls().Count("Schedule");
    const int savesBefore = TimesPosted(kSave);
    UserDataManager::IncreasePiggy(c.add);
    // The write goes out once the save window has closed.
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(kSave) > savesBefore; }, 15));
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 15));

    // Clearing the flag makes Load fetch the record again; without it the checks would read the
    // values still held in memory.
    UserDataManager::Initialized() = false;  // as a new session does
    Load();
    const auto& stored = UserDataManager::AdditionalData()->Piggybank;
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Amount, c.amount);
    EXPECT_EQ(stored->Full(), c.full);
    EXPECT_EQ(stored->SeenFull, !c.full) << "becoming full asks to be looked at again";
    const auto& notes = platform::LocalNotificationsStandIn::Current();
    if (!c.full) {
      // The window starts on becoming full. Until then there is no expiry and no reminder.
      EXPECT_EQ(stored->ExpiresAt, 0);
      EXPECT_EQ(notes.calls().Count("Schedule"), scheduledBefore);
      continue;
    }
    // Roughly now: the reload took a few seconds of the virtual clock.
    EXPECT_NEAR(static_cast<double>(stored->ExpiresAt),
                static_cast<double>(LocalNow() + 72 * kHour), 30);
    ASSERT_EQ(notes.calls().Count("Schedule"), scheduledBefore + 1);
    const auto pending = notes.Scheduled();
    ASSERT_EQ(pending.size(), 1u);
    // The reminder is due three hours before the 72 hour window ends, so 69 hours after the piggy
    // bank became full.
    EXPECT_EQ(pending[0].notification.fireTime, stored->ExpiresAt - 3 * kHour);
    EXPECT_EQ(pending[0].notification.text, "🐷💰 Your piggy bank is full!");
    // Full: a further increase changes nothing and writes nothing.
    M()->IsDirty = false;
    UserDataManager::IncreasePiggy(50);
    EXPECT_EQ(UserDataManager::AdditionalData()->Piggybank->Amount, kMax);
    EXPECT_FALSE(M()->IsDirty);
  }
}

TEST_F(PiggyBankTest, TheButtonWaitsForTheFirstDayAndAnUsableSetting) {
  // No piggy part in the record, so the test can also see that a button that is off does not
  // create one.
  Record(std::nullopt, 0);
  CurrencyManager::SetTrekvaleDay(14);
  Hud();
  RunFor(1);
  EXPECT_TRUE(Hidden());
  // The HUD coming back does not bring it.
  hud_->Hide();
  hud_->Show();
  RunFor(1);
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(UserDataManager::AdditionalData()->Piggybank.has_value()) << "read while off";

  // The next redraw of the totals on day 15 slides it in.
  CurrencyManager::SetTrekvaleDay(15);
  // The message the HUD sends to redraw the button. The changed day takes effect here and not by
  // itself.
  hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
  RunFor(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Details(), Coins(0));

  // Settings that can't be read turn it off again.
  Remote(FirebaseManager::kPiggySettings, "{\"min_day\":\"soon\"}");
  hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
  RunFor(1);
  EXPECT_TRUE(Hidden());
  hud_->Hide();
  hud_->Show();
  RunFor(1);
  EXPECT_TRUE(Hidden()) << "the HUD brought back a button that is off";
}

TEST_F(PiggyBankTest, TheButtonShowsEachStateOfTheRecord) {
  // One row gives the record to start from, the amount last seen, and what the button must have
  // settled on.
  struct Case {
    const char* name;
    bool stored;
    int64_t expiresIn;  // seconds from now; 0 for no window
    int64_t amount;
    bool seen, seenFull;
    int64_t lastSeen;
    int64_t amountAfter;
    bool badge;
    bool timer;
    std::string details;  // once settled
  };
  // The badge shows for a piggy bank never seen, or for a full one not seen since it filled; an
  // unset seenFull does not matter while it is filling. The extra 30 s in the windows keep "2h 0m"
  // and "3d 0h" stable while the test runs for a second or so.
  const Case cases[] = {
      {"none yet", false, 0, 0, false, false, 0, 0, true, false, Coins(0)},
      {"expired: a new one, unseen", true, -10, kMax, true, true, kMax, 0, true, false, Coins(0)},
      {"filling, seen", true, 0, 500, true, false, 500, 500, false, false, Coins(500)},
      {"full, not seen since", true, 2 * kHour + 30, kMax, true, false, kMax, kMax, true, true,
       "2h 0m"},
      {"full, seen", true, 3 * 24 * kHour + 30, kMax, true, true, kMax, kMax, false, true, "3d 0h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets Record load anew for each case, so nothing of the previous record remains.
    UserDataManager::Initialized() = false;
    std::optional<PiggybankData> piggy;
    if (c.stored)
      piggy =
          PiggybankData{c.expiresIn ? LocalNow() + c.expiresIn : 0, c.amount, c.seen, c.seenFull};
    Record(piggy, c.lastSeen);
    Hud();
    // Early enough to catch a falling count between its two ends, as in the expired case, which
    // goes from 10000 down to 0.
    RunFor(0.3);
    if (c.amountAfter < c.lastSeen) {
      // A drop counts down, without copies.
      EXPECT_TRUE(Copies().empty());
      EXPECT_NE(Details(), Coins(c.lastSeen));
      EXPECT_NE(Details(), Coins(c.amountAfter));
    }
    RunFor(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Copies().empty());
    ASSERT_TRUE(button_->piggy.has_value());
    EXPECT_EQ(button_->piggy->Amount, c.amountAfter);
    EXPECT_EQ(Badge(), c.badge);
    EXPECT_EQ(button_->PiggyHasTimer, c.timer);
    EXPECT_EQ(Details(), c.details);
    // The shine marks a full piggy bank, seen or not.
    EXPECT_EQ(button_->Template->ShineFx->IsEnabled, c.amountAfter == kMax);
    // Showing an amount also stores it as last seen, so the same coins do not fly in again next
    // time.
    EXPECT_EQ(PlayerPrefs::GetString(UserDataManager::kLastSeenPiggyScorePref),
              std::to_string(c.amountAfter));
    // The next case builds a HUD of its own, so this one has to go first.
    engine::Destroy(hud_->gameObject());
    Frames(1);
  }
}

TEST_F(PiggyBankTest, TheCountdownEndsInANewEmptyPiggyBank) {
  // Full and already seen, with five seconds left, so the badge that appears later can belong only
  // to the new piggy bank.
  Record(PiggybankData{LocalNow() + 5, kMax, true, true}, kMax);
  Hud();
  RunFor(1);
  EXPECT_TRUE(button_->PiggyHasTimer);
  // Under an hour the label shows minutes first. Only this prefix is compared, as the seconds
  // depend on the exact frame.
  EXPECT_EQ(Details().rfind("0m ", 0), 0u) << Details();
  EXPECT_FALSE(Badge());
  // Seven seconds in all, past the five of the window. No redraw message is sent: the button has
  // to notice the end itself.
  RunFor(6);
  EXPECT_FALSE(button_->PiggyHasTimer);
  EXPECT_EQ(UserDataManager::AdditionalData()->Piggybank->Amount, 0);
  EXPECT_TRUE(Badge()) << "the new piggy bank is unseen";
  EXPECT_EQ(Details(), Coins(0));
  EXPECT_FALSE(button_->Template->ShineFx->IsEnabled);
}

TEST_F(PiggyBankTest, NewCoinsFlyInAfterThePopupsHaveClosed) {
  // Each coin earned gets a copy up to five, so 3 coins fly as 3 and 240 as 5.
  const struct {
    int64_t earned;
    size_t copies;
  } cases[] = {{3, 3}, {240, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.earned);
    UserDataManager::Initialized() = false;
    // The record is already ahead of the last seen 100, so the gain is the difference: 3 or 240.
    Record(PiggybankData{0, 100 + c.earned, true, true}, 100);
    PopupsManager* stack = PopupsManager::Instance();
    stack->ShowPopup(kOtherPopup, true, false, false, true);
    RunFor(0.5);
    Hud();
    RunFor(1);
    EXPECT_TRUE(Copies().empty()) << "flew in while a popup was open";
    EXPECT_EQ(Details(), Coins(100));
    // The new amount is stored as seen while the fly-in still waits, so the stored number runs
    // ahead of the label for a while.
    EXPECT_EQ(PlayerPrefs::GetString(UserDataManager::kLastSeenPiggyScorePref),
              std::to_string(100 + c.earned));

    stack->ClosePopup();
    ASSERT_TRUE(RunUntil([this] { return !Copies().empty(); }, 2));
    // Taken the moment the copies appear, before they have travelled far: they start 200 to 225 to
    // the left of the coin and at most 50 above or below it.
    const std::vector<GameObject*> copies = Copies();
    EXPECT_EQ(copies.size(), c.copies);
    const engine::Vector3 coin = button_->Coin->transform()->localPosition();
    for (GameObject* copy : copies) {
      const engine::Vector3 at = copy->transform()->localPosition();
      EXPECT_GE(coin.x - at.x, 200);
      EXPECT_LE(coin.x - at.x, 225);
      EXPECT_LE(std::abs(at.y - coin.y), 50);
    }
    // Each copy lands on the icon and is gone; the first brings the count
    // and the rising "+N".
    const float restY = button_->IncreasedScore->transform()->localPosition().y;
    ASSERT_TRUE(RunUntil([this] { return button_->IncreasedScore->text != ""; }, 3));
    EXPECT_EQ(button_->IncreasedScore->text, "+" + std::to_string(c.earned));
    ASSERT_TRUE(RunUntil([this] { return Copies().empty(); }, 3));
    RunFor(1);
    EXPECT_EQ(Details(), Coins(100 + c.earned));
    // Two seconds into its three, the "+N" has risen most of the way.
    RunFor(1);
    EXPECT_GT(button_->IncreasedScore->transform()->localPosition().y, restY + 20) << "not rising";
    EXPECT_GT(button_->IncreasedScore->alpha(), 0.9f);
    // By now the rise is over, and the text must be empty and back at its starting height, ready
    // for the next gain.
    RunFor(3);
    EXPECT_EQ(button_->IncreasedScore->transform()->localPosition().y, restY);
    EXPECT_EQ(button_->IncreasedScore->text, "");
    // The icon's scale must be back at exactly 1, so that repeated landings do not leave it a
    // little larger or smaller.
    EXPECT_EQ(button_->Template->Icon->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    engine::Destroy(hud_->gameObject());
    RunFor(0.5);
  }
}

TEST_F(PiggyBankTest, IncreasesWhileAPopupIsOpenFlyInTogether) {
  Record(PiggybankData{0, 100, true, true}, 100);
  PopupsManager* stack = PopupsManager::Instance();
  stack->ShowPopup(kOtherPopup, true, false, false, true);
  RunFor(0.5);
  Hud();
  // A job's salary, then the redraws of the totals that follow it.
  for (int64_t earned : {3, 4}) {
    UserDataManager::IncreasePiggy(earned);
    hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
    RunFor(0.5);
    hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
    RunFor(0.5);
  }
  EXPECT_EQ(Details(), Coins(100)) << "counted before the coins came";
  stack->ClosePopup();
  ASSERT_TRUE(RunUntil([this] { return !Copies().empty(); }, 2));
  // The gains of 3 and 4 make 7, which is over the cap, so five copies fly. Two separate fly-ins
  // would have made 3 and 4 copies and two texts in place of "+7".
  EXPECT_EQ(Copies().size(), 5u);
  EXPECT_EQ(Details(), Coins(100));
  ASSERT_TRUE(RunUntil([this] { return button_->IncreasedScore->text != ""; }, 3));
  EXPECT_EQ(button_->IncreasedScore->text, "+7");
  RunFor(1);
  EXPECT_EQ(Details(), Coins(107));
}

TEST_F(PiggyBankTest, AFlyInCutShortByTheButtonGoingAwayLeavesTheCountToTheNextRedraw) {
  Record(PiggybankData{0, 100, true, true}, 100);
  PopupsManager* stack = PopupsManager::Instance();
  stack->ShowPopup(kOtherPopup, true, false, false, true);
  RunFor(0.5);
  Hud();
  UserDataManager::IncreasePiggy(30);
  hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
  // Gives the fly-in time to start waiting for the popup, so that there is something to cut short.
  Frames(2);
  hud_->PiggyButton->SetActive(false);  // its waiting fly-in ends here
  hud_->PiggyButton->SetActive(true);
  stack->ClosePopup();
  RunFor(2);
  // Switching the button back on does not resume the wait, so no copies come even though the popup
  // has closed.
  EXPECT_TRUE(Copies().empty());
  // The label still owes 30 coins at this point. The next redraw must bring it to 130 from the
  // record, without depending on the lost fly-in.
  hud_->PiggyButton->SendMessage(CityHUD::kRefreshButtonMessage);
  RunFor(1);
  EXPECT_EQ(Details(), Coins(130));
}

TEST_F(PiggyBankTest, AnUnreadableLastSeenAmountCountsAsNone) {
  // A text that is no number, the lowest signed 64-bit value, and a number too large for 64 bits.
  // The second one parses, but taking it from the amount would overflow, so it must be treated as
  // none as well.
  for (const char* stored : {"lots", "-9223372036854775808", "99999999999999999999"}) {
    SCOPED_TRACE(stored);
    UserDataManager::Initialized() = false;
    Record(PiggybankData{0, 2, true, true}, 0);
    // Has to follow Record, which writes a readable last seen amount itself.
    PlayerPrefs::SetString(UserDataManager::kLastSeenPiggyScorePref, stored);
    Hud();
    // Long enough for a fly-in of the two coins to finish if the amount counted as 0.
    RunFor(4);
    EXPECT_EQ(Details(), Coins(2));
    // The unreadable text has been replaced by the real amount, so the trouble does not last
    // beyond one showing.
    EXPECT_EQ(PlayerPrefs::GetString(UserDataManager::kLastSeenPiggyScorePref), "2");
    engine::Destroy(hud_->gameObject());
    Frames(1);
  }
}

TEST_F(PiggyBankTest, ATapMarksItSeenAndOpensThePopup) {
  // Last seen equals the amount, so no coins fly in and the badge is down to the two unset flags.
  Record(PiggybankData{LocalNow() + kHour * 10, kMax, false, false}, kMax);
  Hud();
  RunFor(1);
  ASSERT_TRUE(Badge());
  ASSERT_TRUE(Tap(PiggyHUDButton::kButtonObject));
  EXPECT_FALSE(Badge());
  // A reference into the live record: the tap must set the flags there, not in the button's own
  // copy, and mark the record for saving.
  const PiggybankData& piggy = *UserDataManager::AdditionalData()->Piggybank;
  EXPECT_TRUE(piggy.Seen);
  EXPECT_TRUE(piggy.SeenFull);
  EXPECT_TRUE(M()->IsDirty);
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<PiggybankPopup>() != nullptr; }, 3));
  PiggybankPopup* popup = engine::FindObjectOfType<PiggybankPopup>();
  RunFor(1);
  EXPECT_TRUE(popup->FullLabel->activeSelf());
  EXPECT_TRUE(popup->TimerContainer->activeSelf());
  // The ten hours have lost a second or more by now, and the label rounds down to 9h 59m.
  EXPECT_EQ(popup->TimerText->text, "9h 59m");
}

// Reuses the piggy bank setup and helpers, but builds the popup's scene directly, so these tests
// need no HUD and no tap.
class PiggybankPopupTest : public PiggyBankTest {
 protected:
  PiggybankPopup* Open() {
    {
      // The inner braces end the build scope before the frame below runs, so the popup is fully
      // built when it gets its first frame.
      engine::BuildScope scope;
      PiggybankPopup::BuildScene();
    }
    Frames(1);
    return engine::FindObjectOfType<PiggybankPopup>();
  }
};

TEST_F(PiggybankPopupTest, TheBarTheLockAndTheTextsFollowTheAmount) {
  // Marks the first-time help as seen, which keeps it from covering the popup in this test.
  PlayerPrefs::SetInt(PiggybankPopup::kSeenHelpPref, 1);
  struct Case {
    int64_t amount;
    float width;
    bool locked;
    bool full;
    std::string description;
  };
  const std::string unlocks = "Unlocks at " + TrekvaleManager::GetPrettyNumber(kMin);
  const std::string room = "Room up to " + TrekvaleManager::GetPrettyNumber(kMax);
  // The fill is 322 wide when full and follows the share of 10000: 3500 gives 112.7 and 7000 gives
  // 225.4. It never gets narrower than 18, so 50 coins show 18 and not 1.61. The lock opens at
  // exactly 7000.
  const Case cases[] = {
      {0, 18, true, false, unlocks},         {50, 18, true, false, unlocks},
      {3500, 112.7f, true, false, unlocks},  {7000, 225.4f, false, false, room},
      {9999, 321.9678f, false, false, room}, {kMax, 322, false, true, "Full!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    UserDataManager::Initialized() = false;
    const bool full = c.amount >= kMax;
    // A window is given only to a full piggy bank, as in play.
    Record(PiggybankData{full ? LocalNow() + 50 * kHour : 0, c.amount, true, true}, 0);
    PiggybankPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The popup opens at "0" and counts up, which is why the amount is compared again a second
    // later.
    EXPECT_EQ(popup->PiggybankAmount->text, "0");
    RunFor(1);
    EXPECT_EQ(popup->PiggybankAmount->text, TrekvaleManager::GetPrettyNumber(c.amount));
    EXPECT_NEAR(popup->ProgressFill->sizeDelta().x, c.width, 0.01);
    // The lock marks the minimum, so it stands in the same place for each amount.
    EXPECT_NEAR(popup->ProgressLock->localPosition().x, 222.4, 0.01);
    EXPECT_EQ(popup->LockedLock->activeSelf(), c.locked);
    EXPECT_EQ(popup->UnlockedLock->activeSelf(), !c.locked);
    EXPECT_EQ(popup->FullLabel->activeSelf(), c.full);
    EXPECT_EQ(popup->TimerContainer->activeSelf(), c.full);
    if (c.full) {
      // 50 hours are 2 days and 2 hours; a second or so has passed, so the label is already down
      // to 2d 1h.
      EXPECT_EQ(popup->TimerText->text, "2d 1h");
    }
    EXPECT_EQ(popup->DescriptionText->text, c.description);
    EXPECT_FALSE(popup->HelpContent->activeSelf());
    engine::Destroy(popup->gameObject());
    Frames(1);
  }
}

TEST_F(PiggybankPopupTest, TheHelpPlaysOnceAndHidesCleanly) {
  Record(PiggybankData{0, 1200, true, true}, 0);
  PiggybankPopup* popup = Open();
  ASSERT_TRUE(popup->HelpContent->activeSelf());
  // Stored as soon as the help opens, so closing the popup halfway through does not bring it back.
  EXPECT_EQ(PlayerPrefs::GetInt(PiggybankPopup::kSeenHelpPref, 0), 1);
  EXPECT_EQ(popup->HelpFillText->text, "Unlocks at " + TrekvaleManager::GetPrettyNumber(kMin));
  // The steps come one after another.
  float d = 0;
  // The containers are all active from the start and come in by alpha alone. The delays are added
  // up, as each step waits for those before it.
  for (const PiggyHelpStep& step : popup->HelpSteps) {
    EXPECT_TRUE(step.Container->gameObject()->activeSelf());
    d += step.Delay;
  }
  // A quarter of a second past the first delay, the first step has faded in while the last has not
  // begun and its number has not started to count.
  RunFor(popup->HelpSteps[0].Delay + 0.25);
  EXPECT_NEAR(popup->HelpSteps[0].Container->alpha, 1, 1e-4);
  EXPECT_LT(popup->HelpSteps.back().Container->alpha, 0.01);
  EXPECT_EQ(popup->HelpMaxText->text, "0");
  RunFor(d + 1);
  for (const PiggyHelpStep& step : popup->HelpSteps) EXPECT_NEAR(step.Container->alpha, 1, 1e-4);
  // The example number in the help counts up to the minimum of 7000, not to the brim.
  EXPECT_EQ(popup->HelpMaxText->text, TrekvaleManager::GetPrettyNumber(kMin));

  // Hiding has to undo everything the steps changed, the number and the alphas included, so a
  // replay would start from a blank state.
  popup->HideHelp();
  EXPECT_FALSE(popup->HelpContent->activeSelf());
  EXPECT_EQ(popup->HelpMaxText->text, "0");
  for (const PiggyHelpStep& step : popup->HelpSteps) {
    EXPECT_FALSE(step.Container->gameObject()->activeSelf());
    EXPECT_EQ(step.Container->alpha, 0);
  }
  engine::Destroy(popup->gameObject());
  Frames(1);
  popup = Open();
  EXPECT_FALSE(popup->HelpContent->activeSelf()) << "the help came a second time";
}

TEST_F(PiggybankPopupTest, BeforeTheUserDataHasLoadedItShowsNoPiggyState) {
  PlayerPrefs::SetInt(PiggybankPopup::kSeenHelpPref, 1);
  // No Load has been called in this test, so the popup opens without a record.
  PiggybankPopup* popup = Open();
  RunFor(1);
  EXPECT_FALSE(popup->userPiggy.has_value());
  // Empty and not "0", which is what a loaded but empty piggy bank shows.
  EXPECT_EQ(popup->PiggybankAmount->text, "");
  EXPECT_FALSE(popup->TimerContainer->activeSelf());
  EXPECT_FALSE(popup->FullLabel->activeSelf());
}

TEST_F(PiggyBankTest, TheCityHudCarriesTheButton) {
  // The city's real scene is built here instead of the small HUD from Hud, to see that the button
  // is part of it and wired to the popup.
  engine::SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
  engine::SceneManager::LoadScene("Lisbon");
  Frames(2);
  CityHUD* hud = CityHUD::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->PiggyButton);
  auto* button = hud->PiggyButton->GetComponent<PiggyHUDButton>();
  ASSERT_NE(button, nullptr);
  // The HUD element holds the name of the scene a tap opens; it must be the name the popup
  // registers under.
  EXPECT_EQ(button->HUDElement->SceneToOpen, PiggybankPopup::kSceneName);
}

}  // namespace
