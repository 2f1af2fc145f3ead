// The Pad's other pages in Rome on the loopback backend: a milestone
// claimed once, souvenirs claimed in order, a sight claim cut short by
// closing the Pad, the news hearts, the city switcher, and the overlay of
// a newly earned star. Below them the rows' drawing rules as tables.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/activities/pad/PadController.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/PassportCloseButton.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;

class PadPagesTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    // The backend follows the world clock from here on, so this comes before the player is created
    // 20 days back from kNoon.
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<int64_t>();
  }

  // The account id is the only bound value, so the statement must have exactly one placeholder,
  // and it must be meant for the account.
  void Sql(const std::string& sql) { server().Db().Execute(sql, {account_}); }
  int64_t Count(const std::string& sql) {
    // The query has to name its result n, and it must return a row even for nothing found, as
    // COUNT does.
    return server().Db().Query(sql, {account_}).at(0)["n"].get<int64_t>();
  }
  void SetCounter(const std::string& counter, int64_t value) {
    server().Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {account_, counter, value});
  }
  void CompleteSight(int sight) {
    server().Db().Execute(
        "INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, ?, 0)",
        {account_, sight});
  }
  int64_t ServerTickets() {
    // COALESCE turns a missing wallet row into 0, so a player who never had tickets can be
    // compared before and after a reward.
    return Count(
        "SELECT COALESCE((SELECT tickets FROM ticket_wallets WHERE account_id = ?), 0) AS n");
  }

  PadController* CachedPad() {
    PadController* pad = nullptr;
    RunUntil(
        [&] {
          auto* popups = PopupsManager::Existing();
          if (!popups) return false;
          for (auto& cached : popups->CachedPopups)
            if (cached)
              if (auto* c = cached->GetComponent<PadController>(); c && c->Pad) pad = c;
          return pad != nullptr;
        },
        kLimit);
    return pad;
  }
  PadController* ShowPad(int tab) {
    // Enters the city itself, so counters, sights and visited cities must be written to the
    // database before this call to appear in the first model.
    EnterCity(CityArrival::FromStartScreen);
    PadController* pad = CachedPad();
    if (!pad) return nullptr;
    PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
    Settle();
    RunFor(2);
    // The tab is chosen after the load has settled and the opening has had time to run, then two
    // frames let the page draw.
    pad->SelectedTab(tab);
    Frames(2);
    return pad;
  }
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  }
  // A press where a player sees the object: only on the screen, and read
  // back by the tap dispatcher through the city's camera.
  bool TapOnScreen(GameObject* go) {
    engine::Camera* cam = engine::Camera::main();
    // Null is accepted and reported as a failed tap, so callers can pass on the result of a search
    // unchecked.
    if (!go || !cam) return false;
    const engine::Vector3 at = cam->WorldToScreenPoint(go->transform()->position());
    const engine::DeviceInfo& device = world().device();
    // A press outside the screen is refused here, because no player could make it. True means only
    // that the press was sent; the caller must check that something reacted to it.
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(device.screenWidth) ||
        at.y > static_cast<float>(device.screenHeight))
      return false;
    world().input().PointerDown({at.x, at.y});
    world().input().PointerUp({at.x, at.y});
    Frames(2);
    return true;
  }
  // Returns null once the row is gone, which the claim test uses as its sign that the slide has
  // ended. Do not keep the pointer past a claim.
  static PadMilestone* Milestone(PadController* pad, int64_t id) {
    for (auto& row : pad->Milestones)
      if (row && row->Achievement.Id == id) return row.get();
    return nullptr;
  }

  std::string uid_;
  int64_t account_ = 0;
};

TEST_F(PadPagesTest, AMilestoneAtItsGoalIsClaimedOnceAndLeavesThePage) {
  // One job meets the goal of achievement 1 and gives achievement 3 its 2%, so one row can be
  // claimed and the other cannot.
  SetCounter("jobs", 1);
  PadController* pad = ShowPad(PadController::kMilestonesTab);
  ASSERT_NE(pad, nullptr);
  PadMilestone* first = Milestone(pad, 1);
  PadMilestone* fifty = Milestone(pad, 3);
  ASSERT_TRUE(first && fifty);
  EXPECT_EQ(pad->Milestones.front().get(), first) << "the most progress first";
  EXPECT_TRUE(first->ClaimableButton->activeSelf());
  EXPECT_TRUE(first->TicketsAndCoinsReward->activeSelf());
  EXPECT_EQ(fifty->ProgressPercent->text, "2%");
  EXPECT_TRUE(fifty->UnclaimableButton->activeSelf());
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 1);
  EXPECT_TRUE(pad->Buttons[PadController::kTasksTab]->Finger->activeSelf() ||
              !pad->Buttons[PadController::kMilestonesTab]->Finger->activeSelf())
      << "no finger on the open tab";
  // Read before the claim so that the reward is measured as a difference, whatever the player
  // started with.
  const int64_t coins = CurrencyManager::Coins();

  // Both taps fall before any reply. One post and one row in achievement_claims show that the
  // second did nothing.
  first->Claim();
  first->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(PadMilestone::kClaimScript), 1) << "one claim on two taps";
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM achievement_claims WHERE account_id = ?"), 1);
  ASSERT_TRUE(RunUntil([&] { return Milestone(pad, 1) == nullptr; }, kLimit))
      << "the claimed row slides away";
  // The click block covers the page during a claim; left on, it would keep the remaining rows from
  // being tapped.
  EXPECT_FALSE(pad->ClaimClickBlock->activeSelf());
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 0);
  EXPECT_EQ(pad->Milestones.front().get(), Milestone(pad, 2)) << "the rest moved up";
  // Calls may still be pending after the row has gone, so they are let through before the coin
  // total is compared.
  Settle();
  EXPECT_EQ(CurrencyManager::Coins(), coins + 100) << "the totals follow the server";
}

TEST_F(PadPagesTest, SouvenirsAreClaimedInOrderAndTheNextCardUnlocks) {
  // Both sights are won on the server, so the second card is held back only by the first one's
  // unclaimed souvenir.
  CompleteSight(1);
  CompleteSight(2);
  PadController* pad = ShowPad(PadController::kSightsTab);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->Sight1->ClaimButton->activeSelf());
  EXPECT_TRUE(pad->Sight2->LockedBackground->activeSelf()) << "won, but the first is unclaimed";
  // A locked card hides its sight's name behind the translated locked term; the real name appears
  // after the unlock below.
  EXPECT_EQ(pad->Sight2->SightName->text,
            TrekvaleManager::GetTranslatedTerm(PadSight::kLockedTerm));
  EXPECT_FALSE(pad->Sight2->ClaimButton->activeSelf());
  EXPECT_TRUE(pad->SightsNotification->activeSelf() ||
              pad->Buttons[PadController::kSightsTab]->IsOpen());
  const int64_t tickets = ServerTickets();

  // The second call meets both a locked card and a running claim, and must not post.
  pad->Sight1->Claim();
  pad->Sight2->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(PadSight::kClaimScript), 1) << "one sight claim at a time";
  EXPECT_EQ(ServerTickets(), tickets + 3);
  // The reply arrives before the card's animation is over. The second card is checked only after
  // the lock is released and two frames have redrawn the page.
  ASSERT_TRUE(RunUntil([] { return !PadSight::Claiming(); }, kLimit));
  Frames(2);
  EXPECT_TRUE(pad->Sight1->CompletedBackground->activeSelf());
  EXPECT_TRUE(pad->Sight2->ClaimButton->activeSelf()) << "unlocked with its claim shown";
  EXPECT_EQ(pad->Sight2->SightName->text, "Trevi Fountain");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PadSight::kClaimPref), 1);

  pad->Sight2->Claim();
  Settle();
  // The server stores the claim under souvenir_2_claimed, while the Pad's reply spells its flag
  // souvenir2_claimed. Finding this counter shows that the post carried order 2 and did not repeat
  // 1.
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM city_counters WHERE account_id = ? AND counter = "
                  "'souvenir_2_claimed'"),
            1)
      << "the second card sends its order";
}

TEST_F(PadPagesTest, ClosingThePadDuringASightClaimReleasesTheLock) {
  CompleteSight(1);
  PadController* pad = ShowPad(PadController::kSightsTab);
  ASSERT_NE(pad, nullptr);
  pad->Sight1->Claim();
  Settle();
  RunFor(0.5);  // the card wobbles
  // Makes sure the claim is still animating, so that the close really interrupts it.
  ASSERT_TRUE(PadSight::Claiming());
  pad->Close();
  RunFor(1);
  EXPECT_FALSE(pad->gameObject()->activeSelf()) << "closed into the cache";
  EXPECT_FALSE(PadSight::Claiming()) << "the lock goes with the card";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, PadSight::kCutShortLog));
  // The close must also lift the click block, or the cached Pad would come back with its page
  // covered.
  EXPECT_FALSE(pad->ClaimClickBlock->activeSelf());
}

TEST_F(PadPagesTest, TheHeartLikesOnceAtATimeAndTakesItBack) {
  // Removed first so that the value read below was written by this opening of the news tab.
  engine::PlayerPrefs::DeleteKey(PadController::kLastSeenNewsPref);
  PadController* pad = ShowPad(PadController::kNewsTab);
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->News.size(), 3u);
  EXPECT_EQ(engine::PlayerPrefs::GetString(PadController::kLastSeenNewsPref), "3")
      << "the newest seen";
  EXPECT_FALSE(pad->NewsfeedNotification->activeSelf());
  PadNews* item = pad->News.front().get();
  // The item starts at 1500 likes, shown as 1.5K; a like makes the stored number 1501 and leaves
  // the text the same, so the count is checked on the model.
  EXPECT_EQ(item->NewsLikes->text, "1.5K");
  // Positions go down as y falls, so the second item must sit lower than the first by more than
  // the first one's height.
  EXPECT_LT(pad->News[1]->transform()->localPosition().y,
            item->transform()->localPosition().y - item->SizeY())
      << "stacked one under the other";
  const auto likes = [&] {
    return Count("SELECT COUNT(*) AS n FROM pad_news_likes WHERE account_id = ? AND news_id = 3");
  };

  // If the second tap counted, it would take the like back at once and leave Liked false. It is
  // ignored while the first call is out, although the heart has already changed.
  item->HeartClicked();
  item->HeartClicked();
  EXPECT_TRUE(item->News.Liked) << "shown at once";
  EXPECT_EQ(item->News.Likes, 1501);
  Settle();
  EXPECT_EQ(TimesPosted(PadNews::kLikeScript), 1) << "the second tap waited for the reply";
  EXPECT_EQ(likes(), 1);
  // The earlier reply has arrived, so this tap is heard and goes to the unlike script.
  item->HeartClicked();
  Settle();
  EXPECT_FALSE(item->News.Liked);
  EXPECT_EQ(TimesPosted(PadNews::kUnlikeScript), 1);
  EXPECT_EQ(likes(), 0);
}

TEST_F(PadPagesTest, TheSwitcherShowsTheCitiesFourToARowAndAVisitedOnesPad) {
  // City 1 is added as visited, and city 6 is the one the player enters, so exactly these two
  // tiles should take taps.
  Sql("INSERT INTO visited_cities (account_id, city_id, visited_at) VALUES (?, 1, 0)");
  SetCounter("star3_claimed", 1);
  PadController* pad = ShowPad(PadController::kTasksTab);
  ASSERT_NE(pad, nullptr);
  pad->ChangeLocation();
  Settle();
  RunFor(1);
  for (auto& b : pad->Buttons) EXPECT_FALSE(b->IsOpen()) << "no tab is open";
  auto* switcher = pad->ChangeLocationContainer->GetComponent<PadChangeLocationContainer>();
  ASSERT_NE(switcher, nullptr);
  // Fatal because the fifth tile is read below.
  ASSERT_GE(switcher->Tiles.size(), 5u);
  const engine::Vector3 first = switcher->Tiles[0]->transform()->localPosition();
  const engine::Vector3 fifth = switcher->Tiles[4]->transform()->localPosition();
  // Columns are 2.94 apart and rows 2.6. With four to a row, index 4 returns to column 0 one row
  // down, at first.x and first.y - 2.6.
  EXPECT_FLOAT_EQ(switcher->Tiles[1]->transform()->localPosition().x, first.x + 2.94f);
  EXPECT_FLOAT_EQ(fifth.x, first.x) << "the fifth starts the second row";
  EXPECT_FLOAT_EQ(fifth.y, first.y - 2.6f);
  PadChangeLocationItem* lisbon = nullptr;
  for (auto& tile : switcher->Tiles) {
    const bool visited = tile->LocationId == 1 || tile->LocationId == 6;
    // An unvisited city's tile is still shown, but its collider is off, so a tap cannot select it.
    EXPECT_EQ(tile->GetComponent<engine::Collider2D>()->enabled(), visited) << tile->LocationId;
    if (tile->LocationId == 6) {
      // One claimed star lights the first slot, although the star claimed is number 3: the tile
      // shows how many, not which.
      EXPECT_TRUE(tile->Stars[0]->activeSelf() && !tile->Stars[1]->activeSelf());
    }
    if (tile->LocationId == 1) lisbon = tile.get();
  }
  ASSERT_NE(lisbon, nullptr);

  lisbon->Clicked();
  Settle();
  RunFor(2);
  EXPECT_FALSE(pad->ChangeLocationContainer->activeSelf());
  ASSERT_NE(pad->Location(), nullptr);
  EXPECT_EQ(pad->Location()->LocationId, 1);
  pad->Close();
  // Closing while another city is shown starts a load of the player's own city, which has to
  // finish before the location is checked.
  Settle();
  RunFor(1);
  ASSERT_NE(pad->Location(), nullptr);
  EXPECT_EQ(pad->Location()->LocationId, 6) << "the cached Pad shows his city again";
}

// The tabs, the switcher's button and a city's tile are on the screen and
// in front of the Pad's board, so a player's taps reach them.
TEST_F(PadPagesTest, ThePadsTabsSwitcherAndTilesTakeAPlayersTaps) {
  Sql("INSERT INTO visited_cities (account_id, city_id, visited_at) VALUES (?, 1, 0)");
  PadController* pad = ShowPad(PadController::kTasksTab);
  ASSERT_NE(pad, nullptr);
  // The Pad opens on the tasks tab, so that tab is tapped last and every tap has to change the
  // open page.
  for (int tab : {PadController::kSightsTab, PadController::kMilestonesTab, PadController::kNewsTab,
                  PadController::kTasksTab}) {
    ASSERT_TRUE(TapOnScreen(pad->Buttons[tab]->gameObject())) << "tab " << tab << " off the screen";
    EXPECT_TRUE(pad->Buttons[tab]->IsOpen()) << "tab " << tab;
  }
  // Found by the child's name under the container, so renaming or moving that object breaks this
  // test.
  engine::Transform* change = pad->Container->transform()->Find("ChangeLocationButton");
  ASSERT_NE(change, nullptr);
  ASSERT_TRUE(TapOnScreen(change->gameObject())) << "the switcher's button off the screen";
  Settle();
  RunFor(1);
  // Fatal, because without an open switcher there is no tile to tap.
  ASSERT_TRUE(pad->ChangeLocationContainer->activeSelf());
  auto* switcher = pad->ChangeLocationContainer->GetComponent<PadChangeLocationContainer>();
  ASSERT_NE(switcher, nullptr);
  GameObject* lisbon = nullptr;
  for (auto& tile : switcher->Tiles)
    if (tile->LocationId == 1) lisbon = tile->gameObject();
  ASSERT_TRUE(TapOnScreen(lisbon)) << "Lisbon's tile off the screen";
  Settle();
  RunFor(2);
  ASSERT_NE(pad->Location(), nullptr);
  EXPECT_EQ(pad->Location()->LocationId, 1);
}

TEST_F(PadPagesTest, TheStarOverlayTakesATapAfterItsWaitAndFliesToThePad) {
  EnterCity(CityArrival::FromStartScreen);
  ASSERT_NE(CachedPad(), nullptr);
  // The city may have announced its completed star already.
  for (auto* up : engine::FindObjectsOfType<ReceivedCityStar>()) engine::Destroy(up->gameObject());
  Frames(1);
  ReceivedCityStar::Show();
  EXPECT_TRUE(ReceivedCityStar::Shown());
  Frames(2);
  // Held by reference: the overlay goes once its star has flown.
  engine::Ref<ReceivedCityStar> overlay = engine::FindObjectOfType<ReceivedCityStar>();
  ASSERT_TRUE(overlay);
  RunFor(1);
  // About one second in, the tap must be ignored; the same call a second later is accepted and
  // hides the overlay.
  overlay->Clicked();
  EXPECT_FALSE(overlay->hidden) << "too early for a tap";
  RunFor(1);
  overlay->Clicked();
  EXPECT_TRUE(overlay->hidden);
  RunFor(2);
  // The reference may be empty by now, as the overlay can have gone with its star, so it is tested
  // before use.
  EXPECT_TRUE(!overlay || !overlay->TapToContinue->activeSelf())
      << "the hint never comes after the tap";
  // The flight's end destroys the overlay; the Pad is looked for only after that and after its
  // calls have settled.
  ASSERT_TRUE(
      RunUntil([] { return engine::FindObjectOfType<ReceivedCityStar>() == nullptr; }, kLimit));
  Settle();
  RunFor(1);
  auto* popups = PopupsManager::Existing();
  ASSERT_TRUE(popups && !popups->Popups.empty());
  EXPECT_NE(popups->Popups.back()->GetComponent<PadController>(), nullptr) << "the Pad opened";

  // Closing the passport lets the next star be announced.
  GameObject::Create("PassportClose")->AddComponent<PassportCloseButton>()->Clicked();
  EXPECT_FALSE(ReceivedCityStar::Shown());
}

// ---- drawing rules ----------------------------------------------------------------

class PadRowsTest : public testing_support::GameTest {};

TEST_F(PadRowsTest, AMilestoneRowDrawsItsBarPercentButtonAndRewardLayout) {
  struct Case {
    float progress;
    bool completed;
    int coins, tickets;
    float width;
    const char* percent;
    bool claimable;
    const char* layout;
  };
  // The full bar is 4.52 wide and 50% gives 2.26. By the same rule 3% would be about 0.14, but the
  // row draws 0.36, so small progress keeps a minimum width. The percent is cut off, not rounded:
  // 99.9 shows 99% and cannot be claimed. At 100 the button depends on Completed, which marks a
  // milestone already claimed.
  const Case cases[] = {
      {3, false, 100, 0, 0.36f, "3%", false, "CoinsOnlyReward"},
      {50, false, 0, 2, 2.26f, "50%", false, "TicketsOnlyReward"},
      {99.9f, false, 100, 2, 4.5154800f, "99%", false, "TicketsAndCoinsReward"},
      {100, false, 100, 2, 4.52f, "100%", true, "TicketsAndCoinsReward"},
      {100, true, 0, 0, 4.52f, "100%", false, ""},
  };
  auto* parent = GameObject::Create("Rows")->transform();
  for (const Case& c : cases) {
    PadMilestone* row = PadMilestone::Build(parent, nullptr);
    row->gameObject()->SetActive(true);
    PadAchievement a;
    a.Progress = c.progress;
    a.Completed = c.completed;
    a.CoinsGained = c.coins;
    a.TicketsGained = c.tickets;
    row->SetMilestone(a);
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(row->Progress->size.x, c.width, 1e-4f);
    EXPECT_EQ(row->ProgressPercent->text, c.percent);
    EXPECT_EQ(row->ClaimableButton->activeSelf(), c.claimable);
    EXPECT_EQ(row->UnclaimableButton->activeSelf(), !c.claimable);
    // Layouts are told apart by object name, so the names in the table must match those of the
    // built objects.
    for (auto* layout : {row->CoinsOnlyReward.get(), row->TicketsOnlyReward.get(),
                         row->TicketsAndCoinsReward.get()})
      EXPECT_EQ(layout->activeSelf(), layout->name() == c.layout) << layout->name();
  }
}

TEST_F(PadRowsTest, LikesShowInThousandsAndMillionsAboveThem) {
  // Both limits are exclusive: 1000 is still written out and 1001 becomes 1.0K, and 1000000 is
  // still in thousands while 1000001 becomes 1.0M. Rounding to one decimal turns 999999 into
  // 1000.0K.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {1000, "1000"},      {1001, "1.0K"},
      {1500, "1.5K"},    {999999, "1000.0K"}, {1000000, "1000.0K"},
      {1000001, "1.0M"}, {2500000, "2.5M"}};
  for (const auto& [likes, shown] : cases) {
    PadNewsModel n;
    n.Likes = likes;
    EXPECT_EQ(n.LikesString(), shown) << likes;
  }
}

TEST_F(PadRowsTest, ANewsItemWithAPictureStartsLowerAndShowsItsUtcDate) {
  auto* parent = GameObject::Create("News")->transform();
  // Both items are built at the same position, so any difference in height comes from the picture
  // alone.
  PadNews* plain = PadNews::Build(parent, {0, 0, 0});
  PadNews* pictured = PadNews::Build(parent, {0, 0, 0});
  PadNewsModel n;
  n.Title = "Hello";
  n.Text = "World";
  plain->SetNews(n);
  // No frame runs before the checks, so the room for a picture must be made by SetNews itself,
  // without waiting for the image to load.
  n.ImageUrl = "http://127.0.0.1:1/none.png";
  pictured->SetNews(n);
  EXPECT_FLOAT_EQ(pictured->NewsTitle->transform()->localPosition().y,
                  plain->NewsTitle->transform()->localPosition().y - PadNews::kImageRoom);
  EXPECT_GT(pictured->SizeY(), plain->SizeY());
  EXPECT_EQ(plain->NewsCreated->text, "01/01/1970, 00:00") << "Unix time 0 as such";
}

}  // namespace
