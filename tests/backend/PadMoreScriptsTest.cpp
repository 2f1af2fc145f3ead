// The rest of the Pad's scripts as a player in Rome uses them: souvenirs
// claimed in order once each for the server's tickets, milestones paid
// once by the server's own statistics, one like per news item, the city
// switcher's list, and extra tasks that count from their group's start.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/AchievementScripts.h"
#include "backend/PadScripts.h"

namespace {

using backend::AccountScripts;
using backend::AchievementScripts;
using backend::PadScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// Text, because form fields are sent as text; it must name the same city as the 6 written into the
// SQL of SetCounter.
constexpr const char* kRome = "6";

class PadMoreScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key) { return Registered(key, kRome); }
  // Sets the counter to a total and does not add to it: 7 followed by 12 leaves 12. The conflict
  // clause lets a test write the same counter twice.
  void SetCounter(const std::string& uid, const std::string& counter, std::int64_t value) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {AccountOf(uid), counter, value});
  }
  // Records the sight as completed straight in the table, so a souvenir can be won without playing
  // the sight. Unlike SetCounter it has no conflict clause, so use it once for each sight and
  // player.
  void CompleteSight(const std::string& uid, int sight) {
    server_.Db().Execute(
        "INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, ?, 0)",
        {AccountOf(uid), sight});
  }
  std::int64_t Tickets(const std::string& uid) {
    return Currency(uid)["tickets"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"].get<std::int64_t>(); }
  // Fetches the Pad afresh on each call, so a check after a claim sees the new state. A body that
  // is no object gives a null Json.
  Json Pad(const std::string& uid) {
    const Answer a = Call(PadScripts::kPadScript, uid, {});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  // The order is passed as text so that a test can also send one out of range.
  Answer Souvenir(const std::string& uid, const char* order) {
    return Call(PadScripts::kClaimSouvenirScript, uid, {{"s", order}, {"c", kRome}});
  }
};

TEST_F(PadMoreScriptsTest, SouvenirsAreClaimedInOrderOnceEachForTheServersTickets) {
  const std::string uid = Player("souvenir-claimer");
  // Payments are checked as differences from this balance, so the tests do not depend on what a
  // new player starts with.
  const std::int64_t tickets = Tickets(uid);
  ExpectRefused(Souvenir(uid, "1"), AccountScripts::kCodeNotAllowed, "a sight not completed");
  CompleteSight(uid, 1);
  CompleteSight(uid, 2);
  // Won and claimed are separate fields: souvenir_2 is set by the completed sight, while
  // souvenir2_claimed is set by the claim further down.
  EXPECT_EQ(Pad(uid)["location"]["souvenir_2"], 1) << "the Pad shows the won souvenirs";
  // The second sight is completed by now, so the order of claiming is the only thing that can
  // refuse this.
  ExpectRefused(Souvenir(uid, "2"), AccountScripts::kCodeNotAllowed, "before the first is claimed");
  // An order outside 1 to 3 is a bad field, while a valid order that he may not claim yet is not
  // allowed.
  ExpectRefused(Souvenir(uid, "4"), AccountScripts::kCodeBadFields, "an order past three");
  ExpectRefused(Call(PadScripts::kClaimSouvenirScript, uid, {{"s", "1"}, {"c", "2"}}),
                AccountScripts::kCodeNotAllowed, "a city he has not been in");
  EXPECT_EQ(Tickets(uid), tickets);

  const Answer first = Souvenir(uid, "1");
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["data"], PadScripts::kSouvenirTickets);
  ExpectRefused(Souvenir(uid, "1"), AccountScripts::kCodeNotAllowed, "the same souvenir again");
  EXPECT_TRUE(Success(Souvenir(uid, "2")));
  // The first two are claimed, so the order is right; this one fails because no third sight was
  // completed.
  ExpectRefused(Souvenir(uid, "3"), AccountScripts::kCodeNotAllowed, "the third, not won");
  EXPECT_EQ(Tickets(uid), tickets + 2 * PadScripts::kSouvenirTickets);
  EXPECT_EQ(Pad(uid)["location"]["souvenir2_claimed"], 1);
}

TEST_F(PadMoreScriptsTest, AMilestonePaysItsOwnRewardOnceWhenHisStatisticReachedIt) {
  const std::string uid = Player("milestone-claimer");
  // The claim sends only the milestone's id. Whether it is reached and what it pays is decided by
  // the server.
  const backend::Fields firstJob{{"a", "1"}};
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, firstJob),
                AccountScripts::kCodeNotAllowed, "below its goal");
  SetCounter(uid, "jobs", 1);
  const Answer stats = Call(AchievementScripts::kStatsScript, uid, {});
  ASSERT_TRUE(Success(stats)) << stats.body;
  EXPECT_EQ(stats.json["data"]["jobs"], 1);
  // Another player's jobs are not his.
  EXPECT_EQ(Call(AchievementScripts::kStatsScript, Player("other"), {}).json["data"]["jobs"], 0);

  // Taken after the refused claim and just before the paid one, so the differences below are this
  // milestone's reward alone.
  const std::int64_t coins = Coins(uid);
  const std::int64_t tickets = Tickets(uid);
  const Answer paid = Call(AchievementScripts::kClaimScript, uid, firstJob);
  ASSERT_TRUE(Success(paid)) << paid.body;
  EXPECT_EQ(paid.json["data"]["coins_gained"], 100);
  EXPECT_EQ(paid.json["data"]["tickets_gained"], 1);
  EXPECT_EQ(Coins(uid), coins + 100);
  EXPECT_EQ(Tickets(uid), tickets + 1);
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, firstJob),
                AccountScripts::kCodeNotAllowed, "the same milestone again");
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, {{"a", "3"}}),
                AccountScripts::kCodeNotAllowed, "50 jobs with one done");
  // An unknown id is not allowed, like a milestone not reached, while text that is no number is a
  // bad field.
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, {{"a", "999"}}),
                AccountScripts::kCodeNotAllowed, "no such milestone");
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, {{"a", "one"}}),
                AccountScripts::kCodeBadFields, "an id that is no number");
  // Still one reward of 100 coins after the four refusals above.
  EXPECT_EQ(Coins(uid), coins + 100);

  const Answer list = Call(AchievementScripts::kAchievementsScript, uid, {});
  ASSERT_TRUE(Success(list)) << list.body;
  // Fatal, because entries 0 and 2 are read below. An entry's "completed" stays null until its
  // milestone is claimed.
  ASSERT_GE(list.json["data"].size(), 3u);
  EXPECT_FALSE(list.json["data"][0]["completed"].is_null()) << "claimed";
  EXPECT_TRUE(list.json["data"][2]["completed"].is_null());
}

TEST_F(PadMoreScriptsTest, ANewsItemHasOneLikeOfHisAtMost) {
  const std::string uid = Player("news-liker");
  const auto news = [&] { return Pad(uid)["news"]; };
  // Must stop the test when the list is empty, since the first entry is read right after.
  ASSERT_FALSE(news().empty()) << "the seed's news";
  EXPECT_EQ(news()[0]["id"], 3) << "newest first";
  // The item may come with likes of its own, so the checks compare with this number and not with
  // 0.
  const std::int64_t likes = news()[0]["likes"].get<std::int64_t>();
  EXPECT_TRUE(Success(Call(PadScripts::kLikeNewsScript, uid, {{"n", "3"}})));
  // Liking again is answered with success but adds nothing. The same holds for the second unlike
  // below, which must not take the count under its starting value.
  EXPECT_TRUE(Success(Call(PadScripts::kLikeNewsScript, uid, {{"n", "3"}})));
  EXPECT_EQ(news()[0]["likes"], likes + 1) << "one like each";
  EXPECT_EQ(news()[0]["liked"], 1);
  // The count is shared by all players, while "liked" belongs to the one who asks.
  const std::string other = Player("news-other");
  EXPECT_EQ(Pad(other)["news"][0]["liked"], 0) << "his like is his";
  EXPECT_TRUE(Success(Call(PadScripts::kUnlikeNewsScript, uid, {{"n", "3"}})));
  EXPECT_TRUE(Success(Call(PadScripts::kUnlikeNewsScript, uid, {{"n", "3"}})));
  EXPECT_EQ(news()[0]["likes"], likes);
  ExpectRefused(Call(PadScripts::kLikeNewsScript, uid, {{"n", "77"}}),
                AccountScripts::kCodeNotAllowed, "no such item");
  ExpectRefused(Call(PadScripts::kLikeNewsScript, uid, {{"n", "-1"}}),
                AccountScripts::kCodeBadFields, "an id below 1");
}

TEST_F(PadMoreScriptsTest, TheSwitcherListsTheCitiesWithHisStarsAndVisits) {
  const std::string uid = Player("switcher");
  // One claimed star in Rome is all he has, so the list's "stars" of 1 must come from the city's
  // claimed counters.
  SetCounter(uid, "star3_claimed", 1);
  const Answer a = Call(PadScripts::kLocationsScript, uid, {});
  ASSERT_TRUE(Success(a)) << a.body;
  // Without this flag an empty list, or one without Rome, would pass the loop with nothing
  // checked.
  bool rome = false;
  for (const Json& city : a.json["data"]) {
    if (city["id"] == 6) {
      rome = true;
      EXPECT_EQ(city["stars"], 1);
      EXPECT_EQ(city["visited"], 1);
    } else {
      EXPECT_EQ(city["visited"], 0) << city.dump();
    }
  }
  EXPECT_TRUE(rome);
}

TEST_F(PadMoreScriptsTest, AnExtraTaskCountsWhatHeDidSinceItsGroupStarted) {
  const std::string uid = Player("extra-counter");
  // Starting the extra tasks needs all five stars claimed, so they are written straight into the
  // counters.
  for (int s = 1; s <= 5; ++s) SetCounter(uid, "star" + std::to_string(s) + "_claimed", 1);
  SetCounter(uid, "jobs", 7);  // done before the group started
  ASSERT_TRUE(Success(Call(PadScripts::kStartExtraStarsScript, uid, {{"c", kRome}})));
  // Reads his progress on task 2, the one that counts jobs. It gives -1 when the task is not
  // listed, so that a missing task is not taken for no progress.
  const auto jobsTask = [&] {
    // The Pad is kept in a variable because the loop walks a reference into it; looping over
    // Pad(uid) directly would leave that reference to a destroyed temporary.
    const Json pad = Pad(uid);
    for (const Json& e : pad["location"]["extra_stars"])
      if (e["id"] == 2) return e["user_value"].get<std::int64_t>();
    return std::int64_t{-1};
  };
  EXPECT_EQ(jobsTask(), 0) << "the city's earlier jobs do not count";
  // His total of 7 jobs would be enough, as 5 are below, so the refusal shows that the claim also
  // counts from the start of the group.
  ExpectRefused(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "2"}, {"c", kRome}}),
                AccountScripts::kCodeNotAllowed, "jobs from before the start");
  SetCounter(uid, "jobs", 12);
  // 12 jobs in all less the 7 done before the start.
  EXPECT_EQ(jobsTask(), 5);
  EXPECT_TRUE(Success(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "2"}, {"c", kRome}})));
}

}  // namespace
