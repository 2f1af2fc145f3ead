// The tabbed travel center's destinations: a spoiled reply builds no card
// and is told, the layout still closes, and the next one lists the city's
// destinations.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterScript.h"
#include "game/travel/TravelCenterTabbedContent.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Runs for a fixed stretch around Settle and then takes whatever layout exists, so a null result
// means that none was up at that moment. Callers check it before use.
TravelCenterScript* OpenLayout(bad_replies::BadReplyTest& test) {
  PopupsManager::Instance()->ShowPopup(TravelCenterScript::kTemplate, true, false, false, false,
                                       true, false);
  test.RunFor(0.5);
  test.Settle();
  test.RunFor(0.5);
  return engine::FindObjectOfType<TravelCenterScript>();
}

// The billboard screen's row drives the same script. This one covers how the tabbed layout takes
// the reply, since each screen handles it with its own code.
BAD_REPLY_DRIVER(TravelCenter::kInfoScript) {
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = 6;
  TravelTicketsManager::Init(6);
  RegisterTravelCenterTabbedContent();
  // The city's destinations as the billboard screen reads them too.
  test.server().Handle(TravelCenter::kInfoScript, [](const backend::ScriptCall&) {
    // The well-formed answer for the opening after Heal. It lists a single flight and leaves the
    // other three ways of travel empty, so one destination is enough to bring the content up. Its
    // price and discounted price are both 120, in line with the empty discounts.
    return backend::Reply::Text(
        R"({"success":true,"code":0,"data":{"discounts":{},"flight":[{"id":1,"name":"Lisbon",)"
        R"("country_name":"Portugal","price":120,"discounted_price":120,"wait_time_seconds":300,)"
        R"("energy_gain":20}],"train":[],"boat":[],"bus":[]}})",
        "application/json");
  });

  test.Spoil(TravelCenter::kInfoScript, kind, std::nullopt);
  TravelCenterScript* center = OpenLayout(test);
  test.Heal();
  ASSERT_NE(center, nullptr);
  // Taken before the close button is pressed, so that the check afterwards can tell a destroyed
  // layout from a living one without touching the raw pointer.
  engine::Ref<GameObject> layout(center->gameObject());
  // The layout object itself is still there at this point; only its content stays inactive. That
  // is why the close button can be tried next.
  EXPECT_FALSE(center->Content->activeSelf()) << "no card is built";
  test.ExpectToldAndClosed(TravelCenter::kInfoScript);
  // Closed through its own button, as the player would do it, and not through the popups manager,
  // so the button is shown to work after a bad reply.
  GameObject::Find(TravelCenterScript::kCloseName)->SendMessage("Clicked");
  test.RunFor(1.5);
  EXPECT_FALSE(layout) << "the layout still closes";

  center = OpenLayout(test);
  ASSERT_NE(center, nullptr);
  EXPECT_TRUE(center->Content->activeSelf());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
