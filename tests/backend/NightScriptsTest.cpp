// Ending the day early: by day only, once per game day, and the currency
// object and the start-up scene say night until the next morning.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/NightScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Seed.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::NightScripts;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kHour = 3600;
// 2024-03-04 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1709510400;

class NightScriptsTest : public raw_post::ScriptTest {
 protected:
  // Each test starts at 10:00 UTC, ten hours past kMidnight, so with the default offset of 0 it is
  // day and a switch can be granted. Tests move the clock by assigning now_.
  NightScriptsTest() : ScriptTest(kMidnight + 10 * kHour) {}

  // The raw answer comes back unchecked, so the same helper serves the tests that expect a grant
  // and those that expect a refusal.
  Answer GoToNight(const std::string& uid, const std::string& utc = "0") {
    return Call(NightScripts::kGoToNightScript, uid, {{"utc", utc}});
  }
  // The currency object gives is_night as the text "0" or "1", unlike the scene, which gives a
  // number. A body that is no JSON object yields "", which equals neither.
  std::string CurrencyNight(const std::string& uid, const std::string& utc = "0") {
    const Answer a =
        Call(backend::RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}, {"utc", utc}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"].value("is_night", "") : "";
  }
  // The fallback of -1 can match neither day (0) nor night (1), so a missing field fails the
  // comparison instead of passing for day.
  int SceneNight(const std::string& uid, const std::string& utc = "0") {
    const Answer a = Call("get_current_scene.php", uid, {{"utc", utc}});
    return a.json.is_object() ? a.json["data"].value("is_night", -1) : -1;
  }
  // Counts the rows of all accounts together, so a row written under the wrong player would show
  // up too.
  std::size_t Switches() { return server_.Db().Query("SELECT * FROM night_switches").size(); }
};

TEST_F(NightScriptsTest, ByDayTheNightLastsUntilTheNextMorning) {
  const std::string uid = Player();
  ASSERT_EQ(CurrencyNight(uid), "0");
  const Answer a = GoToNight(uid);
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(CurrencyNight(uid), "1");
  EXPECT_EQ(SceneNight(uid), 1);

  // Through the evening and the natural night, up to 06:00.
  now_ = kMidnight + 29 * kHour + 59 * 60;
  // 29:59 after the first midnight is 05:59 the next day, the last minute of the night.
  EXPECT_EQ(CurrencyNight(uid), "1");
  // 30 hours after the first midnight is 06:00 the next day. The end is exclusive: at that very
  // second it is already day.
  now_ = kMidnight + 30 * kHour;
  EXPECT_EQ(CurrencyNight(uid), "0");
  EXPECT_EQ(SceneNight(uid), 0);

  // A new game day allows a new switch; another player's day is his own.
  EXPECT_TRUE(Success(GoToNight(uid)));
  const std::string other = Player("device-B");
  EXPECT_EQ(CurrencyNight(other), "0");
}

// Calls MorningAfter directly with a time and an offset, so neither the clock nor a stored switch
// plays a part.
TEST_F(NightScriptsTest, TheMorningComesOnTheCallersClock) {
  struct Case {
    const char* what;
    std::int64_t at;
    std::int64_t utc;
    std::int64_t morning;
  } cases[] = {
      {"midday in London", kMidnight + 12 * kHour + 1234, 0, kMidnight + 30 * kHour},
      {"just before the evening", kMidnight + 20 * kHour - 1, 0, kMidnight + 30 * kHour},
      {"inside the night", kMidnight + 2 * kHour, 0, kMidnight + 6 * kHour},
      // 10:00 UTC is 20:00 in Sydney: its morning is 20:00 UTC.
      {"an evening at +10", kMidnight + 10 * kHour, 10, kMidnight + 20 * kHour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The result is a UTC time, though the morning is 06:00 on the caller's clock. At 02:00 that
    // is four hours on, the same day; at +10, 10:00 UTC reads 20:00, so the morning is ten hours
    // on, at 20:00 UTC.
    EXPECT_EQ(NightScripts::MorningAfter(c.at, c.utc), c.morning);
  }
}

TEST_F(NightScriptsTest, OnlyByDayAndOncePerGameDay) {
  const std::string uid = Player();
  // 00:30 UTC is 14:30 the day before at -10; the switched night ends at
  // 06:00 there, 16:00 UTC of the same game day.
  now_ = kMidnight + kHour / 2;
  ASSERT_TRUE(Success(GoToNight(uid, "-10")));
  // Both reasons to refuse hold here, since the switch is used and the night still runs. The night
  // is the one reported, so the order of the two checks matters to the code returned.
  ExpectRefused(GoToNight(uid, "-10"), NightScripts::kCodeNight, "already night");
  // 17:00 UTC is 07:00 at -10, an hour past the switched night's end. His local date has moved on
  // since the switch, yet the game day has not, so the game day does not follow the caller's date.
  now_ = kMidnight + 17 * kHour;
  // Makes sure that day has returned; otherwise the refusal below could come from the night and
  // not from the used switch.
  ASSERT_EQ(CurrencyNight(uid, "-10"), "0");
  ExpectRefused(GoToNight(uid, "-10"), NightScripts::kCodeSwitchedToday, "same game day");
  EXPECT_EQ(CurrencyNight(uid, "-10"), "0");
  EXPECT_EQ(Switches(), 1u);
}

TEST_F(NightScriptsTest, RefusalsWriteNothing) {
  const std::string registered = Player();
  // Has an id but no registered account, which must give a different code from an id without a
  // session.
  const std::string newcomer = NewDevice("device-new");
  struct Case {
    const char* what;
    std::string uid;
    std::int64_t at;
    std::string utc;
    int code;
  } cases[] = {
      {"a device without a session", "987654321", kMidnight + 10 * kHour, "0",
       AccountScripts::kCodeBadSession},
      {"not registered", newcomer, kMidnight + 10 * kHour, "0", AccountScripts::kCodeNotRegistered},
      {"an offset that is no number", registered, kMidnight + 10 * kHour, "1.5",
       AccountScripts::kCodeBadFields},
      {"an offset east of every clock", registered, kMidnight + 10 * kHour, "15",
       AccountScripts::kCodeBadFields},
      {"an offset west of every clock", registered, kMidnight + 22 * kHour, "-13",
       AccountScripts::kCodeBadFields},
      {"at night", registered, kMidnight + 23 * kHour, "0", NightScripts::kCodeNight},
      {"at night on his clock", registered, kMidnight + 10 * kHour, "11", NightScripts::kCodeNight},
  };
  // Each case differs from a grantable call in what it names. At 22:00 UTC an offset of -13 would
  // read 09:00, by day, so only the range can refuse it; 15 at 10:00 UTC would read 01:00, so the
  // range must be checked before the night.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.at;
    ExpectRefused(GoToNight(c.uid, c.utc), c.code, c.what);
    EXPECT_EQ(Switches(), 0u);
  }
  // Back to a daytime hour whatever the last case was, so a "1" here could only come from a switch
  // that a refused call left behind.
  now_ = kMidnight + 10 * kHour;
  EXPECT_EQ(CurrencyNight(registered), "0");
}

// The start-up scene and the currency object read the night switches; a
// backend set up with the scripts they need, but not the night script,
// still answers them.
TEST(NightSwitchTableTest, TheScriptsThatReadTheSwitchesWorkWithoutTheNightScript) {
  backend::Database db(backend::Database::kInMemory);
  backend::LoadSeed(db, TREKVALE_SEED_DIR);
  AccountScripts accounts(db, {}, [] { return std::string("http://127.0.0.1/"); });
  // Fixed at 10:00 UTC, so with no switch stored both readers must say day.
  accounts.SetClock([] { return kMidnight + 10 * kHour; });
  backend::RewardScripts rewards(db, accounts, TREKVALE_SEED_DIR);
  backend::ShopScripts shop(db, accounts);
  // Finds the handler by script name and calls it in process, without a server. An unknown name
  // gives a default Reply.
  const auto run = [&](const char* script, Fields fields) {
    for (auto& [name, handler] : accounts.Handlers())
      if (name == script) return handler(backend::ScriptCall{script, std::move(fields), {}, {}});
    return backend::Reply{};
  };
  const auto json = [](const backend::Reply& r) { return nlohmann::json::parse(r.body); };
  // The id handed out here, not the device's own "device-A", is what the later calls must send,
  // and the login must come before them.
  const std::string uid = json(run("get_unique_identifier.php", {{"uid", "device-A"}}))["data"];
  ASSERT_TRUE(json(run("login_quickstart.php", {{"uid", uid}, {"start_city", "6"}}))["success"]);

  const auto scene = json(run("get_current_scene.php", {{"uid", uid}, {"utc", "0"}}));
  EXPECT_EQ(scene["data"]["is_night"], 0) << scene.dump();
  // Called directly and without a "utc" field, so the currency object must also answer when no
  // offset is sent.
  const auto currency = json(rewards.UserCurrency(backend::ScriptCall{
      backend::RewardScripts::kUserCurrencyScript, {{"uid", uid}, {"tbe", "0"}}, {}, {}}));
  EXPECT_EQ(currency["data"]["is_night"], "0") << currency.dump();
}

}  // namespace
