// The tourist center's scripts: the guide's welcome of a seeded city, with
// or without a speaker, and the gift shop's goods of each weather, each
// id once and nothing he may own only once and owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/StoreScripts.h"
#include "backend/TouristCenterScripts.h"

namespace {

using backend::AccountScripts;
using backend::StoreScripts;
using backend::TouristCenterScripts;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kSunHat = 17;

class TouristCenterScriptsTest : public raw_post::ScriptTest {
 protected:
  TouristCenterScriptsTest() : ScriptTest(kStart) {}

  std::string Player(const std::string& key) {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
    return uid;
  }
  static std::vector<std::int64_t> Ids(const nlohmann::json& list) {
    std::vector<std::int64_t> ids;
    for (const auto& e : list) ids.push_back(e["id"].get<std::int64_t>());
    return ids;
  }
};

TEST_F(TouristCenterScriptsTest, AnIntroIsTheSeededTextsWithTheirSpeakerWhereOneIsNamed) {
  const std::string uid = Player("device-A");
  const TouristCenterScripts::Seeded seed = TouristCenterScripts::Load(TREKVALE_SEED_DIR);
  const struct {
    const char* city;
    bool named;
  } cases[] = {{"1", true}, {"3", false}, {"6", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    const Answer a = Call(TouristCenterScripts::kIntroScript, uid, {{"c", c.city}});
    ASSERT_TRUE(Success(a)) << a.body;
    ASSERT_TRUE(a.json["data"].is_array());
    const auto it = seed.intros.find(std::stoll(c.city));
    const std::vector<std::string> expected =
        it == seed.intros.end() ? std::vector<std::string>{} : it->second.texts;
    EXPECT_EQ(a.json["data"].get<std::vector<std::string>>(), expected);
    EXPECT_EQ(a.json.contains("character_name"), c.named) << a.body;
  }
  EXPECT_FALSE(seed.intros.at(1).texts.empty());
}

TEST_F(TouristCenterScriptsTest, AnIntroOfNoSeededCityOrForAStrangerIsRefused) {
  const std::string uid = Player("device-A");
  for (const char* city : {"", "5", "0", "-1", "x", "06"}) {
    SCOPED_TRACE(city);
    ExpectRefused(Call(TouristCenterScripts::kIntroScript, uid, {{"c", city}}),
                  AccountScripts::kCodeBadFields, city);
  }
  EXPECT_FALSE(Success(Call(TouristCenterScripts::kIntroScript, "999999", {{"c", "1"}})))
      << "a stranger";
}

TEST_F(TouristCenterScriptsTest, TheGiftShopHasEachWeathersGoodsOnceAndNotWhatHeOwnsForGood) {
  const std::string uid = Player("device-A");
  const TouristCenterScripts::Seeded seed = TouristCenterScripts::Load(TREKVALE_SEED_DIR);
  for (std::int64_t weather = 1; weather <= 4; ++weather) {
    SCOPED_TRACE(weather);
    const Answer a = Call(StoreScripts::kStoreScript, uid, {{"wt", std::to_string(weather)}});
    ASSERT_TRUE(Success(a)) << a.body;
    const std::vector<std::int64_t> ids = Ids(a.json["data"]);
    EXPECT_FALSE(ids.empty());
    EXPECT_LE(ids.size(), StoreScripts::kGiftShopSlots);
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), ids.size()) << "unique";
    for (const auto& e : a.json["data"]) {
      EXPECT_TRUE(e["image_url"].is_string());
      EXPECT_EQ(e["pivot_x"], "0.5");
      EXPECT_EQ(e["pivot_y"], "0.5");
    }
    const std::vector<std::int64_t>& goods = seed.giftShop.at(weather);
    for (const std::int64_t id : ids)
      EXPECT_NE(std::find(goods.begin(), goods.end(), id), goods.end()) << id;
  }
  // The sun hat is sold once; its buyer no longer finds it on the shelf.
  auto sunny = [&] {
    return Ids(Call(StoreScripts::kStoreScript, uid, {{"wt", "1"}}).json["data"]);
  };
  const std::vector<std::int64_t> before = sunny();
  ASSERT_NE(std::find(before.begin(), before.end(), kSunHat), before.end());
  server_.Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES ((SELECT "
      "account_id FROM devices WHERE uid = ?), ?, 0, 1)",
      {std::stoll(uid), kSunHat});
  const std::vector<std::int64_t> after = sunny();
  EXPECT_EQ(std::find(after.begin(), after.end(), kSunHat), after.end());
}

TEST_F(TouristCenterScriptsTest, TheGiftShopRefusesABadWeatherOrBothForms) {
  const std::string uid = Player("device-A");
  const backend::Fields cases[] = {
      {{"wt", "0"}}, {{"wt", "5"}}, {{"wt", ""}}, {{"wt", "sun"}}, {{"wt", "1"}, {"weather", "1"}}};
  for (const auto& fields : cases) {
    SCOPED_TRACE(fields.front().second);
    ExpectRefused(Call(StoreScripts::kStoreScript, uid, fields), AccountScripts::kCodeBadFields,
                  "bad weather");
  }
}

}  // namespace
