// The night places on the loopback backend: a night in each hotel room at
// the server's price, the street with its robbery of coins, of an item or
// none thanks to a protective item, and the robbery popup the city opens
// after it. Also the chest key's rules, the protective items' looks, and
// what the popups do with lost, refused and unreadable replies.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "WorldTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/RobbedPopupScript.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/city/ChestsManager.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/ChestKeyReceived.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"
#include "platform/AdMediationStandIn.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// The limit for the waits in these tests, apart from the one for the rewarded video, which needs
// longer.
constexpr double kLimit = 20;
constexpr int64_t kRome = 6;
constexpr int64_t kNewYork = 88;  // the seeded street that always robs
// Both items keep the robber off, but the padlock is used up by doing so and the alarm is not.
constexpr int64_t kPadlock = 70;
constexpr int64_t kAlarm = 71;
constexpr int64_t kRainPoncho = 3;

// Looks the popup up afresh on each call, so the tests also use a null result to tell that the
// hotel has closed.
HotelPopUpController* Hotel() {
  GameObject* go = GameObject::Find(HotelPopUpController::kPopupName);
  return go ? go->GetComponent<HotelPopUpController>() : nullptr;
}
SleepOnStreetController* Street() {
  GameObject* go = GameObject::Find(SleepOnStreetController::kPopupName);
  return go ? go->GetComponent<SleepOnStreetController>() : nullptr;
}
RobbedPopupScript* Robbed() {
  GameObject* go = GameObject::Find(RobbedPopupScript::kPopupName);
  return go ? go->GetComponent<RobbedPopupScript>() : nullptr;
}
// An unset or destroyed object counts as not up, and so does one that is active itself under an
// inactive parent.
bool Up(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The wallet, energy, items and city are read and written straight in the backend's database, so
// the tests can compare what the server holds with what the client shows.
class LodgingTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The tests compare whole sentences and labels such as "Free", so the seeded texts must be
    // loaded first.
    ASSERT_TRUE(LoadSeededTexts());
    // The clock is fixed before the backend is tied to it and the player is made, so both sides
    // agree on the day and the player is 20 days old.
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 10);
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    // Done before the city is entered, so the game starts out with a known 1000 coins on the
    // server.
    SetCoins(1000);
    // A set value puts the hotel past its onboarding; the tests about onboarding turn it back to 0
    // before opening the popup.
    engine::PlayerPrefs::SetInt(HotelPopUpController::kMenuPassportPref, 1);
    EnterCity(CityArrival::FromStartScreen);
    Settle();
    // Entering the city posts requests of its own. Forgetting them here lets Posted and
    // TimesPosted count only what the test sets off.
    server().ClearReceived();
  }
  // Waits until no call is open, then half a second more for what the last reply started. The
  // assertion inside leaves only this function: the test goes on after a timeout, though it is
  // marked as failed.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }
  void SetCoins(int64_t coins) {
    // Works whether or not the account has a wallet row yet. Only the server's total changes; the
    // client learns of it with its next refresh.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) ON CONFLICT(account_id) DO UPDATE "
        "SET coins = excluded.coins",
        {account_, coins});
  }
  // The query must take the account as its only parameter and name its result n. No row reads as
  // 0.
  int64_t Read(const char* sql) {
    const auto rows = server().Db().Query(sql, {account_});
    return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
  }
  int64_t Coins() { return Read("SELECT coins AS n FROM wallets WHERE account_id = ?"); }
  int64_t Energy() { return Read("SELECT energy AS n FROM accounts WHERE id = ?"); }
  int64_t Owned(int64_t item) {
    const auto rows = server().Db().Query(
        "SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = ?",
        {account_, item});
    return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
  }
  // Server and client each keep the current city, so both are changed together; otherwise the
  // popup and the night could go by different cities.
  void MoveTo(int64_t city) {
    server().Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?", {city, account_});
    Player::Data().currentCityId = city;
  }
  HotelPopUpController* OpenHotel() {
    PopupsManager::Instance()->ShowPopup(HotelPopUpController::kPopupName, true, false, false,
                                         false, true, false);
    // A function that returns a value cannot use the fatal assertions, so a timeout gives null and
    // the caller asserts on it.
    if (!RunUntil([] { return Hotel() && Up(Hotel()->Content); }, kLimit)) return nullptr;
    RunFor(1);  // taps reach a popup once the stack's click block is over
    return Hotel();
  }
  SleepOnStreetController* OpenStreet() {
    PopupsManager::Instance()->ShowPopup(SleepOnStreetController::kPopupName, true, false, false,
                                         false, true, false);
    if (!RunUntil([] { return Street() && Up(Street()->Content); }, kLimit)) return nullptr;
    RunFor(1);
    return Street();
  }
  static GameObject* SleepButton(HotelPopUpController* hotel, SleepTypes type) {
    // The search takes in inactive children too, so a button is found even while its room is not
    // shown.
    for (auto* b : hotel->gameObject()->GetComponentsInChildren<SleepInHotelButton>(true))
      if (b->SleepType == type) return b->gameObject();
    return nullptr;
  }
  int64_t account_ = 0;
};

// A night in each room: the server's price (the first one-star night is
// free), the energy, the popup closed and the pass counted.
struct RoomCase {
  const char* name;
  SleepTypes type;
  const char* priceShown;
  // Counted from the 1000 coins of the set-up: three stars leave 1000 - 150 = 850, five stars 1000
  // - 300 = 700.
  int64_t coinsAfter;
};

class HotelRoomTest : public LodgingTest, public testing::WithParamInterface<RoomCase> {};

TEST_P(HotelRoomTest, ANightInTheRoomCostsTheServersPriceAndClosesTheHotel) {
  const RoomCase& c = GetParam();
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  // Any type other than five or three stars falls through to the one-star label.
  const engine::Ref<engine::TextLabel>& price =
      c.type == SleepTypes::Hotel5Star   ? hotel->Room5StarsPrice
      : c.type == SleepTypes::Hotel3Star ? hotel->Room3StarsPrice
                                         : hotel->Room1StarPrice;
  EXPECT_EQ(price->text, c.priceShown);
  // Read before the taps, because the test asks only that the night raises the energy, not by how
  // much.
  const int64_t energy = Energy();
  // Both taps come before any frame runs, so the second finds the first night still waiting for
  // its reply.
  SleepButton(hotel, c.type)->SendMessage("Clicked");
  SleepButton(hotel, c.type)->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(TimesPosted("sleep.php"), 1) << "a second tap while sleeping does nothing";
  EXPECT_EQ(Hotel(), nullptr) << "the hotel closes";
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_GT(Energy(), energy);
  EXPECT_EQ(CurrencyManager::Coins(), c.coinsAfter) << "the totals come from the backend";
  EXPECT_TRUE(Posted("get_chest.php")) << "the chests are refreshed";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, HotelRoomTest,
    testing::Values(RoomCase{"OneStarFirstNightFree", SleepTypes::Hotel1Star, "Free", 1000},
                    RoomCase{"ThreeStars", SleepTypes::Hotel3Star, "150", 850},
                    RoomCase{"FiveStars", SleepTypes::Hotel5Star, "300", 700}),
    [](const testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

TEST_F(LodgingTest, ShortOfCoinsOpensTheNotEnoughPopupAndTheHotelStaysUsable) {
  SetCoins(100);
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  SleepButton(hotel, SleepTypes::Hotel5Star)->SendMessage("Clicked");
  Settle();
  ASSERT_NE(Hotel(), nullptr);
  EXPECT_FALSE(Hotel()->sleeping);
  // The popup learns the missing sum through the shared parameters, as text: the room costs 300
  // and the wallet holds 100, so 200 are short.
  const auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle && bundle->count("amount"));
  EXPECT_EQ(bundle->at("amount"), "200");
  EXPECT_EQ(Coins(), 100);
}

TEST_F(LodgingTest, InOnboardingTheOneStarRoomShowsFreeAndIsTheOnlyWay) {
  engine::PlayerPrefs::SetInt(HotelPopUpController::kMenuPassportPref, 0);
  // Three rows, one of them good: id 2 is the one-star room, "x" is no number, and 9 is a number
  // that no room has. The reply must be in place before the popup opens, since that is when the
  // prices are fetched.
  Answer("get_hotel_info.php",
         R"({"success":true,"code":0,"data":[{"id":2,"energy":40,"price":60},)"
         R"({"id":"x","energy":1,"price":1},{"id":9,"energy":1,"price":1}]})");
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  EXPECT_EQ(hotel->Room1StarPrice->text, "Free");
  EXPECT_EQ(hotel->hotel1Price, 60) << "the price kept is the one received";
  // With no close button and the three-star room darkened, the one-star room the finger points out
  // is the way on.
  EXPECT_FALSE(Up(hotel->CloseButton));
  EXPECT_TRUE(Up(hotel->Room3DarkOverlay));
  EXPECT_TRUE(Up(hotel->Finger));
  EXPECT_TRUE(
      Logged(engine::LogLevel::Warning, std::string(HotelPopUpController::kBadRoomLog) + "9"))
      << "a room that is not ours is told";
  EXPECT_EQ(hotel->Room3StarsEnergy->text, "") << "nothing of it kept";
}

// A night whose reply never comes, or comes with a code of its own, used to
// leave the hotel sleeping for good, and in onboarding without a way out.
struct LostNightCase {
  const char* name;
  bool drop;
  // Used only when drop is false; a dropped reply has no body.
  const char* body;
};

class LostNightTest : public LodgingTest, public testing::WithParamInterface<LostNightCase> {};

TEST_P(LostNightTest, TheHotelMayBeTriedAgainAndLeft) {
  // In onboarding the close button starts hidden, so seeing it afterwards proves that the failed
  // night brought it back.
  engine::PlayerPrefs::SetInt(HotelPopUpController::kMenuPassportPref, 0);
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  ASSERT_FALSE(Up(hotel->CloseButton));
  // The two ways a night gets lost: a reply with an empty body, and one that reads well and claims
  // success but carries the code 7. Both must end in the same state.
  if (GetParam().drop)
    server().InjectFault("sleep.php", backend::Fault::EmptyBody());
  else
    Answer("sleep.php", GetParam().body);
  SleepButton(hotel, SleepTypes::Hotel1Star)->SendMessage("Clicked");
  Settle();
  ASSERT_NE(Hotel(), nullptr);
  EXPECT_FALSE(Hotel()->sleeping);
  EXPECT_TRUE(Hotel()->CloseButton->activeSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, HotelPopUpController::kSleepLostLog));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LostNightTest,
    testing::Values(LostNightCase{"NoReply", true, ""},
                    LostNightCase{"AnotherCode", false, R"({"success":true,"code":7,"data":{}})"}),
    [](const testing::TestParamInfo<LostNightCase>& info) { return info.param.name; });

TEST_F(LodgingTest, AHotelShownAgainFromTheCacheStartsOver) {
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  // Leftovers planted by hand: a night that seems under way would block every tap, and the old
  // text would show a stale value. Both have to be gone on the second opening.
  hotel->sleeping = true;
  hotel->Room3StarsEnergy->text = "old";
  PopupsManager::Instance()->ClosePopup(hotel->gameObject(), true);
  RunFor(1);
  ASSERT_FALSE(hotel->gameObject()->activeSelf()) << "cached";
  ASSERT_TRUE(OpenHotel());
  // The same pointer shows that no new popup was built, so the clean state comes from the reset on
  // showing and not from a fresh object.
  EXPECT_EQ(Hotel(), hotel) << "the cached popup itself";
  EXPECT_FALSE(hotel->sleeping);
  EXPECT_EQ(hotel->Room3StarsEnergy->text, "+70%");
}

// Where the chest key lies: the first of five, three and one stars whose
// roll is below its chance, while the chests run and none was claimed today.
struct KeyCase {
  const char* name;
  bool chestsRun;
  bool claimedToday;
  const char* reply;
  // Empty when no room holds the key.
  std::optional<SleepTypes> room;
};

class ChestKeyTest : public testing_support::WorldTest,
                     public testing::WithParamInterface<KeyCase> {};

TEST_P(ChestKeyTest, TheKeyLiesInTheRoomTheRulesName) {
  const KeyCase& c = GetParam();
  // Three keys out of three is how a case switches the chests off; none out of three, with no wait
  // before the next start, has them running.
  Json chest = {{"current_keys", c.chestsRun ? 0 : 3},
                {"keys", 3},
                {"next_start_seconds", 0},
                {"hotel1_chance", 30},
                {"hotel3_chance", 30},
                {"hotel5_chance", 100}};
  ChestsManager::ParseResults(false, chest);
  if (c.claimedToday) engine::PlayerPrefs::SetInt(HotelPopUpController::ClaimedKeyPref(), 1);
  EXPECT_EQ(HotelPopUpController::ChestKeyRoom(Json::parse(c.reply)), c.room);
}

// The roll must be strictly below the chance, here 30, 30 and 100. In OneStarLast 100 < 100 fails
// for five stars, 30 < 30 fails for three, and 29 < 30 holds for one. A roll written as text, such
// as "2", is read as a number. A missing or unreadable one becomes 100, which fails even against a
// chance of 100.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChestKeyTest,
    testing::Values(
        KeyCase{"AllRollsLowGiveTheFiveStarRoom", true, false,
                R"({"room1_rand":1,"room3_rand":1,"room5_rand":1})", SleepTypes::Hotel5Star},
        KeyCase{"ThreeStarsBeforeOne", true, false,
                R"({"room1_rand":1,"room3_rand":"2","room5_rand":100})", SleepTypes::Hotel3Star},
        KeyCase{"OneStarLast", true, false, R"({"room1_rand":29,"room3_rand":30,"room5_rand":100})",
                SleepTypes::Hotel1Star},
        KeyCase{"ChestsOffGiveNone", false, false,
                R"({"room1_rand":1,"room3_rand":1,"room5_rand":1})", std::nullopt},
        KeyCase{"ClaimedTodayGivesNone", true, true,
                R"({"room1_rand":1,"room3_rand":1,"room5_rand":1})", std::nullopt},
        KeyCase{"MissingRollsCountAsOneHundred", true, false, R"({"room1_rand":"x"})",
                std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(LodgingTest, ASleepInTheKeysRoomClaimsItOnceAndAnotherRoomsKeyStays) {
  // Only the one-star room can hold the key: its roll of 1 is below 50, while a chance of 0 lets
  // no roll pass. The chances must be refreshed before the hotel opens, because the room is chosen
  // from what ChestsManager holds by then.
  Answer("get_chest.php",
         R"({"success":true,"code":0,"data":{"current_keys":0,"keys":3,)"
         R"("next_start_seconds":0,"hotel1_chance":50,"hotel3_chance":0,"hotel5_chance":0}})");
  ChestsManager::Refresh(false);
  Settle();
  // The rolls stand beside the data list, not inside it, and come with the same reply as the
  // prices.
  Answer("get_hotel_info.php",
         R"({"success":true,"code":0,"room1_rand":1,"room3_rand":99,"room5_rand":99,)"
         R"("data":[{"id":2,"energy":40,"price":0},{"id":3,"energy":70,"price":150}]})");
  HotelPopUpController* hotel = OpenHotel();
  ASSERT_NE(hotel, nullptr);
  ASSERT_TRUE(Up(hotel->Room1Key));
  EXPECT_FALSE(Up(hotel->Room3Key));
  HotelRoomKey* key = hotel->KeyOf(SleepTypes::Hotel1Star);
  // The second tap lands while the key is still there, and must not claim it again.
  key->gameObject()->SendMessage("Clicked");
  key->gameObject()->SendMessage("Clicked");
  Frames(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(HotelPopUpController::ClaimedKeyPref()), 1);
  EXPECT_EQ(engine::FindObjectsOfType<ChestKeyReceived>().size(), 1u) << "claimed once";
  RunFor(1);
  EXPECT_FALSE(Up(hotel->Room1Key)) << "the key goes after its half second";
}

// ---- the street ----

// A night on the street in New York, where the robber always comes: what he
// takes, or the item that keeps him off, then the popup that tells it.
struct StreetCase {
  const char* name;
  int64_t item;
  // Counts only when an item is given; an item of 0 means the player owns nothing the robber could
  // take or fear.
  int64_t amount;
  const char* type;
  const char* text;
  int64_t coinsAfter;
  int64_t itemAfter;
};

class StreetRobberyTest : public LodgingTest, public testing::WithParamInterface<StreetCase> {};

TEST_P(StreetRobberyTest, TheRobberyIsTheServersAndTheCityShowsIt) {
  const StreetCase& c = GetParam();
  // The city has to change before the popup opens, since the risk text checked below is that of
  // the current city.
  MoveTo(kNewYork);
  SetCoins(500);
  if (c.item)
    server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?)",
        {account_, c.item, c.amount});
  (*FirebaseManager::RemoteConfig())[SleepOnStreetController::kVideoSetting] = "0";
  SleepOnStreetController* street = OpenStreet();
  ASSERT_NE(street, nullptr);
  EXPECT_EQ(street->RobberyText->text, "Very high risk of robbery");
  // The setting above is "0", so no video is offered and the tap below goes straight to the sleep
  // request.
  EXPECT_FALSE(Up(street->SleepButtonVideo));
  street->SleepButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Robbed() != nullptr; }, kLimit)) << "the city opens the robbery";
  EXPECT_EQ(Street(), nullptr);
  EXPECT_EQ(Coins(), c.coinsAfter);
  // Without an item there is no row to look at; the coins alone tell the robbery.
  if (c.item) {
    EXPECT_EQ(Owned(c.item), c.itemAfter);
  }
  // The popup exists before its content is shown, so a second wait is needed before the text can
  // be read.
  ASSERT_TRUE(RunUntil([] { return Robbed() && Up(Robbed()->Content); }, kLimit));
  EXPECT_EQ(Robbed()->Text->text, c.text);
  // The mark must be cleared once the popup is up, so that the same robbery is not told again.
  EXPECT_FALSE(CurrencyState::Current().pendingRobbed);
  // The game must run at normal speed after the popup has come up.
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  Settle();
  EXPECT_EQ(CurrencyManager::Coins(), c.coinsAfter);
}

// Starting from 500 coins, only a player without items pays: 500 - 50 = 450. The poncho is taken
// (1 to 0), the padlock is spent on the rescue (1 to 0), and the alarm stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Robberies, StreetRobberyTest,
    testing::Values(StreetCase{"Coins", 0, 0, "COINS", "A robber took 50 coins while you slept!",
                               450, 0},
                    StreetCase{"AnItem", kRainPoncho, 1, "ITEM",
                               "A robber took your Rain poncho while you slept!", 500, 0},
                    StreetCase{"SavedByThePadlock", kPadlock, 1, "SAVED",
                               "Your Padlock scared the robber away!", 500, 0},
                    StreetCase{"SavedByTheAlarm", kAlarm, 1, "SAVED",
                               "Your Street alarm scared the robber away!", 500, 1}),
    [](const testing::TestParamInfo<StreetCase>& info) { return info.param.name; });

TEST_F(LodgingTest, ASleepReplyWithoutRobbedIsANightWithoutRobbery) {
  (*FirebaseManager::RemoteConfig())[SleepOnStreetController::kVideoSetting] = "0";
  SleepOnStreetController* street = OpenStreet();
  ASSERT_NE(street, nullptr);
  // The reply succeeds but its data has no robbed entry. The popup must still close, log the lack,
  // and leave nothing behind that would make the city open the robbery popup.
  Answer("sleep.php", R"({"success":true,"code":0,"data":{}})");
  street->SleepButton->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(Street(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, SleepOnStreetController::kNotRobbedLog));
  const auto results = ParameterPassing::GetResultBundle();
  EXPECT_FALSE(results && results->count("robbed"));
  EXPECT_FALSE(CurrencyState::Current().pendingRobbed);
  EXPECT_EQ(Robbed(), nullptr);
}

TEST_F(LodgingTest, ARefusedStreetNightIsToldAndMayBeTriedAgain) {
  (*FirebaseManager::RemoteConfig())[SleepOnStreetController::kVideoSetting] = "0";
  SleepOnStreetController* street = OpenStreet();
  ASSERT_NE(street, nullptr);
  Answer("sleep.php", R"({"success":false,"code":2})");
  street->SleepButton->SendMessage("Clicked");
  Settle();
  // The same popup stays open. The refusal ends the sleeping state, so that another tap is
  // possible, and is remembered in sleptToday.
  ASSERT_EQ(Street(), street);
  EXPECT_FALSE(street->sleeping);
  EXPECT_TRUE(street->sleptToday);
  ASSERT_TRUE(TextInfoScript::Current());
  EXPECT_EQ(TextInfoScript::Current()->Text->text,
            "You have slept on the street today already. Come back tomorrow.");
}

TEST_F(LodgingTest, WithTheVideoOnAndLoadedTheSleepFollowsItsReward) {
  // The other street tests switch the video off; this one leaves the setting at its default. The
  // ad manager gets a few frames to start, and the video is marked as loaded before the popup
  // opens and chooses its button.
  QzSupersonicManager::Init();
  Frames(3);
  platform::AdMediationStandIn::Current().SetRewardedVideoLoaded(true);
  SleepOnStreetController* street = OpenStreet();
  ASSERT_NE(street, nullptr);
  ASSERT_TRUE(street->WillPlayVideo()) << "the remote default plays it";
  EXPECT_TRUE(Up(street->SleepButtonVideo));
  street->SleepButton->SendMessage("Clicked");
  Frames(3);
  EXPECT_FALSE(Posted("sleep.php")) << "the sleep waits for the video";
  // The limit is higher than elsewhere because the video has to play to its end before the reward
  // arrives.
  ASSERT_TRUE(RunUntil([this] { return Posted("sleep.php"); }, 60)) << "and follows its reward";
  Settle();
  EXPECT_EQ(TimesPosted("sleep.php"), 1);
}

// The protective item's looks as its amount changes.
class StreetItemTest : public testing_support::WorldTest {
 protected:
  // Builds the button by hand, without the street popup around it. The flag also picks the id: the
  // padlock for a consumable, the alarm otherwise.
  StreetItemButton* Item(bool consumable, int32_t amount) {
    GameObject* go = GameObject::Create("Item");
    auto* item = go->AddComponent<StreetItemButton>();
    for (auto* slot : {&item->BuySymbol, &item->BoughtSymbol, &item->AmountSymbol}) {
      GameObject* child = GameObject::Create("Symbol", go->transform());
      // All marks start hidden, so one that is seen active was switched on by the button's own
      // code.
      child->SetActive(false);
      *slot = child;
    }
    item->AmountText = item->AmountSymbol->AddComponent<engine::TextLabel>();
    // Called last, because it sets the looks and needs the marks and the label in place.
    item->SetItem("", consumable ? kPadlock : kAlarm, amount, consumable);
    return item;
  }
};

TEST_F(StreetItemTest, AConsumableShowsItsCountAndANonConsumableItsOwnedLook) {
  StreetItemButton* padlock = Item(true, 0);
  EXPECT_TRUE(padlock->BuySymbol->activeSelf());
  // At 0 the buy mark shows; from 1 on the count takes its place, and further amounts change only
  // its text.
  padlock->SetItemAmount(1);
  EXPECT_FALSE(padlock->BuySymbol->activeSelf()) << "the buy mark closes";
  EXPECT_TRUE(padlock->AmountSymbol->activeSelf());
  EXPECT_EQ(padlock->AmountText->text, "1");
  padlock->SetItemAmount(3);
  EXPECT_EQ(padlock->AmountText->text, "3");

  StreetItemButton* alarm = Item(false, 0);
  alarm->SetItemAmount(1);
  EXPECT_TRUE(alarm->BoughtSymbol->activeSelf());
  EXPECT_FALSE(alarm->AmountSymbol->activeSelf());
  // Clears what an earlier click may have left, so an item_id found afterwards can only come from
  // the taps below.
  ParameterPassing::ClearParameter("item_id");
  alarm->Clicked();
  const auto bundle = ParameterPassing::GetParameterBundle();
  EXPECT_FALSE(bundle && bundle->count("item_id")) << "an owned alarm buys nothing";
  // Three padlocks are owned by now and the tap still asks for another: owning a consumable does
  // not stop the buying, as owning the alarm does.
  padlock->Clicked();
  const auto after = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(after && after->count("item_id"));
  EXPECT_EQ(after->at("item_id"), std::to_string(kPadlock)) << "one more padlock";
}

}  // namespace
