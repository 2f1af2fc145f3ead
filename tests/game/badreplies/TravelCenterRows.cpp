// The travel center's destinations: a spoiled reply draws no billboard, is
// told, and leaves the screen closable; the next screen lists them.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

// A city with one flight and empty other lists, as the server of the
// travel center answers.
constexpr const char* kGoodReply =
    R"({"success":true,"code":0,"data":{"total_travels":3,"discounts":{},)"
    R"("flight":[{"id":2,"name":"Kyoto","price":120,"discounted_price":120,)"
    R"("wait_time_seconds":60}],"train":[],"bus":[],"boat":[]}})";

TravelCenter* Center() {
  GameObject* go = GameObject::Find(TravelCenter::kTemplate);
  return go ? go->GetComponent<TravelCenter>() : nullptr;
}

TravelCenter* Open(BadReplyTest& test) {
  PopupsManager::Instance()->ShowPopup(TravelCenter::kTemplate, false, false, false, false, true,
                                       false);
  if (!test.RunUntil([] { return Center() != nullptr; }, kLimit)) return nullptr;
  test.Settle();
  test.RunFor(2);
  return Center();
}

BAD_REPLY_DRIVER(TravelCenter::kInfoScript) {
  const char* script = TravelCenter::kInfoScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = 34;
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(kGoodReply, "application/json");
  });

  test.Spoil(script, kind, std::nullopt);
  TravelCenter* center = Open(test);
  test.Heal();
  ASSERT_NE(center, nullptr) << "the screen stays up to be closed";
  engine::Ref<GameObject> screen(center->gameObject());
  EXPECT_TRUE(center->flightTab->items.empty()) << "nothing drawn";
  EXPECT_TRUE(center->travelWaysFlight.empty());
  test.ExpectToldAndClosed(script);
  PopupsManager::Instance()->CloseAllPopups();
  test.RunFor(2);
  EXPECT_FALSE(screen) << "and it closes";

  center = Open(test);
  ASSERT_NE(center, nullptr);
  ASSERT_EQ(center->flightTab->items.size(), 1u);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
