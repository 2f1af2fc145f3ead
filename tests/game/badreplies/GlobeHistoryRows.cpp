// The globe's history row: opened from the city with a leg travelled, a
// history that cannot be read is told and closes, nothing is drawn, and
// the globe's way back still leads to the city.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/Player.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/ui/SceneLoadingScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr double kLimit = 30;

GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }

BAD_REPLY_DRIVER(GlobeScript::kTripScript) {
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Db().Execute(
      "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
      "purchase_coins, intro, purchased_at, departs_at, used_at) VALUES (?, ?, ?, 4, 0, 0, 0, 0, "
      "1)",
      {test.account_, kRome, kLisbon});
  Player::Data().currentCityId = kRome;
  Player::Data().currentCitySceneName = "Rome";
  test.Spoil(GlobeScript::kTripScript, kind, std::nullopt);
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(test.RunUntil([] { return Globe() && Globe()->Loaded; }, kLimit));
  ASSERT_TRUE(
      test.RunUntil([&test] { return test.TimesPosted(GlobeScript::kTripScript) > 0; }, kLimit));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(GlobeScript::kTripScript);
  test.ExpectTotalsAsTheServers();

  GlobeTraveler* traveler = engine::FindObjectOfType<GlobeTraveler>(true);
  ASSERT_NE(traveler, nullptr);
  EXPECT_TRUE(traveler->DrawnLegs.empty()) << "nothing drawn";
  EXPECT_FALSE(traveler->TripPathsContainer->activeSelf());
  // The way back is there and takes him to his city.
  std::vector<std::string> loads;
  SceneLoadingScript::Loaders& loaders = SceneLoadingScript::Handlers();
  const auto kept = loaders.load;
  loaders.load = [&loads](const std::string& scene, bool) { loads.push_back(scene); };
  ASSERT_TRUE(Globe()->BackButton->activeInHierarchy());
  Globe()->BackButton->SendMessage("Clicked");
  loaders.load = kept;
  EXPECT_EQ(loads, std::vector<std::string>{"Rome"});
}

}  // namespace
