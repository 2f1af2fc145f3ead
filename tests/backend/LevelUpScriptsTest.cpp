// The player levels on the server: what each seeded level brings, the
// levels it refuses, and the level a player's stars reach in his currency
// record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/LevelUpScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::LevelUpScripts;
using raw_post::Answer;
using raw_post::Success;

class LevelUpScriptsTest : public raw_post::ScriptTest {
 protected:
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    const Answer a = Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return uid;
  }
  void SetStars(const std::string& uid, std::int64_t stars) {
    server_.Db().Execute(
        "UPDATE accounts SET stars = ? WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
        {stars, std::stoll(uid)});
  }
};

TEST_F(LevelUpScriptsTest, EachSeededLevelGivesItsTextsAndReward) {
  const std::string uid = Player();
  struct Case {
    std::string n, subtitle, reward;
    bool image;
  };
  // Tickets follow the coins only when there are any.
  const Case cases[] = {{"1", "Welcome, traveller", "0", false},
                        {"2", "Level 2: on the road", "250", true},
                        {"3", "Level 3: seasoned guest", "250;3", false},
                        {"4", "Level 4: city hopper", "0;2", false},
                        {"5", "Level 5: globetrotter", "500;5", false}};
  for (const Case& c : cases) {
    const Answer a = Call(LevelUpScripts::kLevelUpScript, uid, {{"n", c.n}});
    ASSERT_TRUE(Success(a)) << c.n << ": " << a.body;
    const auto& data = a.json["data"];
    EXPECT_EQ(data["subtitle"], c.subtitle);
    EXPECT_FALSE(data["unlocked_text"].get<std::string>().empty()) << c.n;
    EXPECT_EQ(data["reward"], c.reward) << c.n;
    EXPECT_EQ(data.contains("unlocked_image"), c.image) << c.n;
    if (c.image) {
      EXPECT_NE(data["unlocked_image"].get<std::string>().find("images/red.png"),
                std::string::npos);
    }
  }
}

TEST_F(LevelUpScriptsTest, ALevelOutsideTheSeededOnesOrAStrangerIsRefused) {
  const std::string uid = Player();
  for (const char* n : {"0", "6", "-1", "x", "", "2.5"}) {
    ExpectRefused(Call(LevelUpScripts::kLevelUpScript, uid, {{"n", n}}),
                  AccountScripts::kCodeBadFields, std::string("n=") + n);
  }
  ExpectRefused(Call(LevelUpScripts::kLevelUpScript, uid), AccountScripts::kCodeBadFields,
                "no level");
  const std::string unregistered = NewDevice("device-B");
  ExpectRefused(Call(LevelUpScripts::kLevelUpScript, unregistered, {{"n", "1"}}),
                AccountScripts::kCodeNotRegistered, "not registered");
  ExpectRefused(Call(LevelUpScripts::kLevelUpScript, {{"uid", uid}, {"n", "1"}, {"st", "forged"}}),
                AccountScripts::kCodeBadSession, "without his session");
}

TEST_F(LevelUpScriptsTest, HisCurrencyRecordCarriesTheLevelHisStarsReach) {
  const std::string uid = Player();
  struct Case {
    std::int64_t stars, level;
  };
  const Case cases[] = {{0, 1}, {2, 1}, {3, 2}, {14, 3}, {15, 4}, {25, 5}, {400, 5}};
  for (const Case& c : cases) {
    SetStars(uid, c.stars);
    const Answer a = Call("get_user_currency.php", uid, {{"tbe", "0"}});
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["level"], c.level) << c.stars << " stars";
  }
}

}  // namespace
