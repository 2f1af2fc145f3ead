// The travel center's destinations: a spoiled reply draws no billboard, is
// told, and leaves the screen closable; the next screen lists them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BadReplies.h"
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

constexpr int64_t kRome = 6;

// Null covers both cases: no object of that name, or one without the component.
TravelCenter* Center() {
  GameObject* go = GameObject::Find(TravelCenter::kTemplate);
  return go ? go->GetComponent<TravelCenter>() : nullptr;
}

// Opens the screen and lets its request finish. The screen is looked up again at the end instead
// of reusing an earlier pointer, because it may have closed while the reply was handled; null
// therefore means it never came up or did not stay.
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
  Player::Data().currentCityId = kRome;

  test.Spoil(script, kind, std::nullopt);
  TravelCenter* center = Open(test);
  // Healing can wait until here because Open has already settled the spoiled request.
  test.Heal();
  ASSERT_NE(center, nullptr) << "the screen stays up to be closed";
  // The Ref turns false once the object is destroyed, which the raw center pointer cannot show. It
  // is taken while the screen is still up and read after the popups are closed.
  engine::Ref<GameObject> screen(center->gameObject());
  // Both the drawn items and the flight data behind them must be empty, so a reply that was half
  // taken is noticed either way.
  EXPECT_TRUE(center->flightTab->items.empty()) << "nothing drawn";
  EXPECT_TRUE(center->travelWaysFlight.empty());
  test.ExpectToldAndClosed(script);
  PopupsManager::Instance()->CloseAllPopups();
  test.RunFor(2);
  EXPECT_FALSE(screen) << "and it closes";

  // The earlier pointer belongs to the closed screen, so it is replaced before anything more is
  // read through it.
  center = Open(test);
  ASSERT_NE(center, nullptr);
  EXPECT_FALSE(center->flightTab->items.empty()) << "Rome's flights are listed";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
