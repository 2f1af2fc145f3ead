// The arrival's row: the lookup of the tourist center's content bundle at
// the end of a trip. Spoiled once, it is told and asked again, and the
// tourist center opens; spoiled on every ask, it is told and the arrival
// goes on to the city.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/items/TouristCenterController.h"
#include "game/net/SimplePopupHandler.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/travel/ArrivingToCity.h"
#include "game/ui/CityHUD.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 40;

ArrivingToCity* Arrival() { return engine::FindObjectOfType<ArrivingToCity>(); }

// The older travel scenes load the arrival directly, without the loading
// scene's own lookup of it.
bool Arrive(BadReplyTest& test) {
  Player::Data().currentCityId = CityScene::kRomeCityId;
  Player::Data().currentCitySceneName = CityScene::kRomeScene;
  engine::SceneManager::LoadScene(std::string(ArrivingToCity::kScenePrefix) +
                                  CityScene::kRomeScene);
  return test.RunUntil([] { return Arrival() != nullptr; }, kLimit);
}

BAD_REPLY_DRIVER(ArrivingToCity::kAssetBundleScript) {
  const char* script = ArrivingToCity::kAssetBundleScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));

  // Spoiled once: told (a transport fault is retried unseen), asked again,
  // and the tourist center opens over the arrival.
  test.Spoil(script, kind, 1);
  ASSERT_TRUE(Arrive(test));
  ASSERT_TRUE(test.RunUntil([] { return TouristCenterController::Find() != nullptr; }, kLimit))
      << "the second ask loads the tourist center";
  EXPECT_TRUE(TouristCenterController::Find()->arrivedFromTrip);
  if (!kind.transport) test.ExpectToldAndClosed(script);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();

  // Spoiled on every ask: told, and the city loads instead.
  test.Spoil(script, kind, std::nullopt);
  ASSERT_TRUE(Arrive(test));
  ASSERT_TRUE(test.RunUntil([] { return Arrival() && Arrival()->wentToCity; }, kLimit));
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(test.RunUntil(
      [] {
        CityController* city = CityController::Instance();
        return city && city->initiated && CityHUD::Instance() && !CityHUD::Instance()->hidden &&
               !FastSceneLoadingScript::Instance();
      },
      kLimit))
      << "the city starts in the tourist center's place";
  EXPECT_FALSE(TouristCenterController::FromArrivingScene());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
