// The city cinema on the real backend and the ad stand-in: its three pages,
// the film's reward the server pays once a UTC day, a second film that day
// refused with nothing paid, and the reward types the reply may name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameTest.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/events/MoviesManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "platform/AdMediationStandIn.h"

using namespace game;

namespace {

// Fourteen hours before the next UTC midnight, so the server's day cannot turn in the middle of a
// test.
constexpr int64_t kNow = 1709546400;  // 2024-03-04 10:00 UTC
constexpr int64_t kDay = 86400;
using Page = MoviesManager::Page;

class MoviesPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    world().clock().Set(kNow);
    KeepBackendOnWorldClock();
    GiveLoggedInPlayer(kNow - 20 * kDay, 40);
    // The newest account is the player just logged in; Coins() needs its id to find the wallet.
    account_ = server()
                   .Db()
                   .Query("SELECT id FROM accounts ORDER BY id DESC LIMIT 1")
                   .at(0)["id"]
                   .get<int64_t>();
  }
  static MoviesManager* Cinema() { return engine::FindObjectOfType<MoviesManager>(); }
  MoviesManager* Open() {
    PopupsManager::Instance()->ShowPopup(MoviesManager::kSceneName);
    EXPECT_TRUE(RunUntil([] { return Cinema() != nullptr; }, 10));
    Frames(2);
    return Cinema();
  }
  // The stack may not exist yet, in which case there is nothing to close. The time run afterwards
  // lets the closing finish before the cinema is opened again.
  void CloseAll() {
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1.5);
  }
  // Reads the page from the objects on screen and not from the page field, so comparing the two
  // catches a cinema that changes one without the other. The three flags add up as 0 or 1.
  static Page Shown(MoviesManager* m) {
    EXPECT_EQ(m->canWatchMoviesPage->activeSelf() + m->afterMoviePage->activeSelf() +
                  m->outOfMoviesPage->activeSelf(),
              1)
        << "exactly one page";
    if (m->afterMoviePage->activeSelf()) return Page::AFTER_MOVIE;
    return m->canWatchMoviesPage->activeSelf() ? Page::CAN_WATCH_MOVIES : Page::OUT_OF_MOVIES;
  }
  // Reads the wallet in the server's database, so it shows what was paid and not what the client
  // displays. A player without a wallet row has 0.
  int64_t Coins() {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account_});
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  int64_t account_ = 0;
};

TEST_F(MoviesPopupTest, TheStandInsFilmPaysTheServersRewardOnceADay) {
  QzSupersonicManager::Init();
  Frames(3);
  MoviesManager* cinema = Open();
  ASSERT_NE(cinema, nullptr);
  EXPECT_EQ(Shown(cinema), Page::CAN_WATCH_MOVIES) << "a missing flag counts as a film";
  // The player may already own coins, so payments are checked as a difference from this balance.
  const int64_t before = Coins();
  cinema->WatchClicked();
  ASSERT_TRUE(RunUntil([cinema] { return cinema->page == Page::AFTER_MOVIE; }, 40));
  EXPECT_EQ(Shown(cinema), Page::AFTER_MOVIE);
  EXPECT_EQ(Coins(), before + backend::RewardScripts::kFilmCoins);
  EXPECT_EQ(cinema->CoinsAmount->text, std::to_string(backend::RewardScripts::kFilmCoins));
  // The default of 1 matters: it makes a missing flag fail the check, so 0 proves that the cinema
  // wrote it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MoviesManager::kFilmAvailablePref, 1), 0);

  // A second film the same day, asked for as though the day had come
  // round, is refused: the out-of-movies page, nothing paid.
  engine::PlayerPrefs::SetInt(MoviesManager::kFilmAvailablePref, 1);
  // The flag and the page are both put back by hand, which leaves the refusal to the server.
  // Without the reset page the wait below would have no change to see if the cinema were already
  // out of films.
  cinema->page = Page::CAN_WATCH_MOVIES;
  cinema->ShowAfterMovie();
  ASSERT_TRUE(RunUntil([cinema] { return cinema->page == Page::OUT_OF_MOVIES; }, 20));
  EXPECT_EQ(Shown(cinema), Page::OUT_OF_MOVIES);
  EXPECT_EQ(Coins(), before + backend::RewardScripts::kFilmCoins);
}

TEST_F(MoviesPopupTest, WithoutAVideoThePlayerIsToldAndTheCinemaClosesForTheDay) {
  // Must come before the click, which is when the cinema looks for a video.
  platform::AdMediationStandIn::Current().SetRewardedVideoLoaded(false);
  MoviesManager* cinema = Open();
  ASSERT_NE(cinema, nullptr);
  cinema->WatchClicked();
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<TextPopupScript>() != nullptr; }, 5));
  // The notice has to be answered before the cinema moves on to its last page.
  engine::FindObjectOfType<TextPopupScript>()->YesClicked();
  ASSERT_TRUE(RunUntil([cinema] { return cinema->page == Page::OUT_OF_MOVIES; }, 5));
  EXPECT_EQ(Shown(cinema), Page::OUT_OF_MOVIES);
  // The day's film is used up although none was shown and nothing was paid.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MoviesManager::kFilmAvailablePref, 1), 0);
  CloseAll();
  // Reopened the same day, the cinema shows it is out of films.
  cinema = Open();
  ASSERT_NE(cinema, nullptr);
  EXPECT_EQ(Shown(cinema), Page::OUT_OF_MOVIES);
}

TEST_F(MoviesPopupTest, TheRewardPageShowsWhatTheReplyNames) {
  ASSERT_TRUE(LoadSeededTexts());
  // An amount may come as a string, as in "150", and must still be read as a number. The case with
  // code 5 names a full reward, yet none of it may be shown.
  const struct {
    const char* name;
    const char* reply;
    Page page;
    const char* text;
    bool coins, item;
  } cases[] = {
      {"coins", R"({"success":true,"code":0,"data":{"type":"COINS","amount":"150"}})",
       Page::AFTER_MOVIE, "Thanks for watching! Your reward:", true, false},
      {"item",
       R"({"success":true,"code":0,"data":{"type":"ITEM","item_id":3,"item_name":"Umbrella",)"
       R"("item_image_url":"u.png"}})",
       Page::AFTER_MOVIE, "Thanks for watching! You get: Umbrella", false, true},
      {"refused", R"({"success":false,"code":2})", Page::OUT_OF_MOVIES, "", false, false},
      {"code not 0", R"({"success":true,"code":5,"data":{"type":"COINS","amount":1}})",
       Page::OUT_OF_MOVIES, "", false, false},
      {"no data", R"({"success":true,"code":0})", Page::OUT_OF_MOVIES, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(MoviesManager::kVideoRewardScript, c.reply);
    MoviesManager* cinema = Open();
    ASSERT_NE(cinema, nullptr);
    // Goes straight to the step after the film, so no ad is needed to ask for the reward.
    cinema->ShowAfterMovie();
    ASSERT_TRUE(RunUntil([cinema] { return cinema->page != Page::CAN_WATCH_MOVIES; }, 20));
    EXPECT_EQ(Shown(cinema), c.page);
    EXPECT_EQ(cinema->AfterMovieText->text, c.text);
    EXPECT_EQ(cinema->CoinsImage->activeSelf(), c.coins);
    EXPECT_EQ(cinema->ItemImage->activeSelf(), c.item);
    if (c.coins) {
      EXPECT_EQ(cinema->CoinsAmount->text, "150");
      // One field serves both kinds of reward: the amount for coins, 150 here, and the item's id
      // for an item, 3 for the umbrella.
      EXPECT_EQ(cinema->receivedIdOrAmount, 150);
    }
    if (c.item) {
      EXPECT_EQ(cinema->receivedIdOrAmount, 3);
    }
    CloseAll();
    // A shown or refused film leaves the flag at 0. Without the reset the next cinema would open
    // out of films, and the wait for its page to change would end before the reply was in.
    engine::PlayerPrefs::SetInt(MoviesManager::kFilmAvailablePref, 1);
  }
}

}  // namespace
