// The rows of the two shortcuts to a city: unlocking it for tickets and
// travelling there now for coins. Spoiled on every try, the purchase is
// told, the popup goes, no trip starts and nothing is charged; spoiled
// once, it is asked again with its request id and bought once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "LockedCity.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;    // open to him: 100 coins to fly there now
constexpr int64_t kNewYork = 88;  // locked below: 8 tickets to open it
// The purchase waits half a second, an unlock its animation too.
constexpr double kPurchaseSeconds = 8;

UnlockCityPopup* Shown() { return engine::FindObjectOfType<UnlockCityPopup>(); }

int64_t TicketsHeld(BadReplyTest& test) {
  return test.server()
      .Db()
      .Query("SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ?", {test.account_})
      .at(0)["n"]
      .get<int64_t>();
}

// Opens the popup in the mode and taps its button; true once it was up.
bool Buy(BadReplyTest& test, bool unlock) {
  if (unlock)
    UnlockCityPopup::ShowUnlockPopup(kNewYork, "New York", 8);
  else
    UnlockCityPopup::ShowTravelNowPopup(kLisbon, "Lisbon", 100);
  if (!test.RunUntil([] { return Shown() != nullptr; }, 5)) return false;
  test.RunFor(0.5);
  Shown()->Unlock();
  test.RunFor(kPurchaseSeconds);
  test.Settle();
  return true;
}

void Drive(BadReplyTest& test, const BadReply& kind, bool unlock) {
  const char* script = unlock ? UnlockCityPopup::kUnlockScript : UnlockCityPopup::kVipScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  if (unlock) {
    ASSERT_TRUE(testing_support::LockNewYork(test.server().Db()));
  }
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;

  // Spoiled on every try: told, no trip, nothing charged.
  test.Spoil(script, kind, std::nullopt);
  const size_t from = test.Calls(script).size();
  ASSERT_TRUE(Buy(test, unlock));
  test.Heal();
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField),
              calls[from].Field(WwwManager::kRequestIdField))
        << "one request id";
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(GlobeScript::RequestedTrip().has_value()) << "no trip";
  EXPECT_EQ(TicketsHeld(test), 0);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 1000);
  EXPECT_EQ(test.ServerTotals().tickets, 20);
  if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
  test.RunFor(1);

  // Spoiled once: bought once, and the trip starts.
  test.Spoil(script, kind, 1);
  ASSERT_TRUE(Buy(test, unlock));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "no word needed";
  EXPECT_EQ(TicketsHeld(test), 1) << "bought once";
  ASSERT_TRUE(GlobeScript::RequestedTrip().has_value());
  EXPECT_EQ(GlobeScript::RequestedTrip()->destinationId, unlock ? kNewYork : kLisbon);
  EXPECT_EQ(test.ServerTotals().coins, unlock ? 1000 : 900);
  EXPECT_EQ(test.ServerTotals().tickets, unlock ? 12 : 20);
}

BAD_REPLY_DRIVER(UnlockCityPopup::kUnlockScript) { Drive(test, kind, true); }

BAD_REPLY_DRIVER(UnlockCityPopup::kVipScript) { Drive(test, kind, false); }

}  // namespace
