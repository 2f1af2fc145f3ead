// The night rows: the hotel's rooms, the street's items, the chest state and
// a night itself. A spoiled load closes its popup and is told; a spoiled
// chest keeps the state it had; a spoiled night leaves the popup usable and
// its way out shown, and one that went through on its retry was slept once.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/city/ChestsManager.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;
constexpr int64_t kRome = 6;

// Puts the server's clock and the game's clock at the same noon, so both sides agree on the time
// of the night. The 1000 coins given here are the base for the price sums in the sleep row.
void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
}

// Looks the popup up afresh on each call, so null is how the rows see that it has closed.
HotelPopUpController* Hotel() {
  GameObject* go = GameObject::Find(HotelPopUpController::kPopupName);
  return go ? go->GetComponent<HotelPopUpController>() : nullptr;
}

SleepOnStreetController* Street() {
  GameObject* go = GameObject::Find(SleepOnStreetController::kPopupName);
  return go ? go->GetComponent<SleepOnStreetController>() : nullptr;
}

// Returns nothing on purpose: after a spoiled load the popup may already be gone, so each caller
// asks Hotel or Street what is left.
void Open(BadReplyTest& test, const char* name) {
  PopupsManager::Instance()->ShowPopup(name, true, false, false, false, true, false);
  test.RunFor(0.5);
  test.Settle();
}

// Gives the hotel only once its Content is shown. A popup that is missing or still hides its rooms
// comes back as null, so one null check covers both.
HotelPopUpController* ReadyHotel(BadReplyTest& test) {
  Open(test, HotelPopUpController::kPopupName);
  return Hotel() && Hotel()->Content->activeSelf() ? Hotel() : nullptr;
}

// Finds the button by its SleepType, inactive ones included, so the row does not depend on object
// names.
GameObject* ThreeStars(HotelPopUpController* hotel) {
  for (auto* b : hotel->gameObject()->GetComponentsInChildren<SleepInHotelButton>(true))
    if (b->SleepType == SleepTypes::Hotel3Star) return b->gameObject();
  return nullptr;
}

BAD_REPLY_DRIVER(HotelPopUpController::kInfoScript) {
  const char* script = HotelPopUpController::kInfoScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  test.Spoil(script, kind, std::nullopt);
  Open(test, HotelPopUpController::kPopupName);
  test.RunFor(0.5);
  test.Heal();
  EXPECT_EQ(Hotel(), nullptr) << "the hotel closes";
  test.ExpectToldAndClosed(script);
  ASSERT_NE(ReadyHotel(test), nullptr) << "the next hotel shows its rooms";
  // The same 150 is taken from the coins in the sleep row, where 1000 becomes 850.
  EXPECT_EQ(Hotel()->Room3StarsPrice->text, "150");
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(SleepOnStreetController::kInfoScript) {
  const char* script = SleepOnStreetController::kInfoScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  test.Spoil(script, kind, std::nullopt);
  Open(test, SleepOnStreetController::kPopupName);
  test.Heal();
  EXPECT_EQ(Street(), nullptr) << "the street closes";
  test.ExpectToldAndClosed(script);
  Open(test, SleepOnStreetController::kPopupName);
  ASSERT_NE(Street(), nullptr);
  EXPECT_TRUE(Street()->Content->activeSelf()) << "the next street shows its items";
  // The item id comes with the reply, so this shows that the healed answer was read and not merely
  // that the popup opened.
  EXPECT_EQ(Street()->LeftItem->ItemId, 70);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(ChestsManager::kChestScript) {
  const char* script = ChestsManager::kChestScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Seven is a marker unlike the 50 the server answers with. A failed refresh that reset the value
  // or wrote something else would show, and so would a healed one that wrote nothing.
  ChestsManager::Hotel5Chance() = 7;
  test.Spoil(script, kind, std::nullopt);
  ChestsManager::Refresh(false);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(ChestsManager::Hotel5Chance(), 7) << "the state it had";
  ChestsManager::Refresh(false);
  test.Settle();
  EXPECT_EQ(ChestsManager::Hotel5Chance(), 50) << "the healed reply is read";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

// The hotel and the street post their nights to the same script, so this one row drives both
// popups, the hotel first.
BAD_REPLY_DRIVER(HotelPopUpController::kSleepScript) {
  const char* script = HotelPopUpController::kSleepScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Opened before the spoil: the rooms load from kInfoScript, and only the night itself is to
  // fail.
  HotelPopUpController* hotel = ReadyHotel(test);
  ASSERT_NE(hotel, nullptr);

  // Spoiled on every try: told, the hotel stays usable, nothing paid.
  test.Spoil(script, kind, std::nullopt);
  ThreeStars(hotel)->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // Compares pointers, so a hotel that closed and was opened anew would not pass. The lines below,
  // and the second click, go on using this object.
  ASSERT_EQ(Hotel(), hotel) << "the hotel stays";
  EXPECT_FALSE(hotel->sleeping) << "it may be tried again";
  EXPECT_TRUE(hotel->CloseButton->activeSelf());
  test.ExpectTotalsAsTheServers();
  // Checked on the server's side as well, since shown totals that merely match the server's would
  // not reveal a night charged on both.
  EXPECT_EQ(test.ServerTotals().coins, 1000);

  // Spoiled once: slept once on its retry.
  test.Spoil(script, kind, 1);
  ThreeStars(hotel)->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  // Here a closed hotel means success, the reverse of the info row, where it closes because its
  // load failed.
  EXPECT_EQ(Hotel(), nullptr) << "the night was booked";
  test.ExpectTotalsAsTheServers();
  // One night at 150 leaves 1000 - 150 = 850. Had the spoiled try and its retry both been charged,
  // 700 would be left.
  EXPECT_EQ(test.ServerTotals().coins, 850) << "paid once";

  // The street's night, spoiled on every try, may be tried again.
  (*FirebaseManager::RemoteConfig())[SleepOnStreetController::kVideoSetting] = "0";
  Open(test, SleepOnStreetController::kPopupName);
  ASSERT_NE(Street(), nullptr);
  test.Spoil(script, kind, std::nullopt);
  Street()->SleepButton->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // Must be an ASSERT, as the next line reads the popup's sleeping flag through the pointer.
  ASSERT_NE(Street(), nullptr) << "the street stays";
  EXPECT_FALSE(Street()->sleeping);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
