// The travel center over a scripted destinations reply: the billboards and
// their rows, a refresh merging into the same records, the early-access
// no-wait, the first-trip tutorial's gates, the rows of a held ticket up to
// the trip, the tab flags, and the city places that open the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/activities/QuestManager.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/ShowEarlyAccessButton.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelCenterItem.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using Json = nlohmann::json;

namespace {

constexpr double kLimit = 15;
constexpr const char* kScript = TravelCenter::kInfoScript;

// Mixes numbers and text on purpose: the id and the discounted price go out as strings, the price
// as a number, so the reader has to take both. The discounted price is 10 below the price, which
// lets a test tell them apart. A nonzero unlock price makes the row a locked one.
Json Destination(int64_t id, const std::string& name, int price, int wait, int unlock = 0) {
  return {{"id", std::to_string(id)},
          {"name", name},
          {"country_name", "Land"},
          {"airport_code", name.substr(0, 3)},
          {"flag_image", ""},
          {"price", price},
          {"discounted_price", std::to_string(price - 10)},
          {"wait_time_seconds", wait},
          {"energy_gain", 20},
          {"unlock_price", unlock}};
}

// Three flights, a train, a boat and no bus.
Json Data() {
  // Built anew on each call, so a test can change its copy freely. The discounts cover a zero, a
  // number sent as text and a null. Boston's id, 88, is also the destination of the ticket held in
  // a later test.
  return {{"total_travels", "0"},
          {"discounts",
           {{"travel_discount_flight", 0},
            {"travel_discount_train", "15"},
            {"travel_discount_boat", nullptr},
            {"travel_discount_bus", 0}}},
          {"flight", Json::array({Destination(2, "Kyoto", 120, 3725), Destination(7, "Oslo", 90, 0),
                                  Destination(9, "Quito", 80, 60, 5)})},
          {"train", Json::array({Destination(88, "Boston", 40, 30)})},
          {"bus", Json::array()},
          {"boat", Json::array({Destination(3, "Mombasa", 60, 45)})}};
}

// Adds the envelope of a successful reply around the data; a nonzero code in its place makes the
// refresh fail.
std::string Reply(const Json& data) {
  return Json{{"success", true}, {"code", 0}, {"data", data}}.dump();
}

class TravelCenterTest : public testing_support::GameTest {
 protected:
  // Sets a neutral start: a fixed clock, city 34 and a quest id that matches neither tutorial, so
  // no tutorial starts unless a test sets its gates. Tests that need another city or quest change
  // it after this and before opening the screen.
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(testing_support::kNoon);
    Player::Data().currentCityId = 34;
    QuestManager::ActiveQuestId() = -1;
  }

  // Looks the screen up by its template name each time and gives null while it is not there, so it
  // can serve as a wait condition.
  static TravelCenter* Center() {
    GameObject* go = GameObject::Find(TravelCenter::kTemplate);
    return go ? go->GetComponent<TravelCenter>() : nullptr;
  }
  // Opens the screen over the reply and lets every billboard fill.
  TravelCenter* Open(const Json& data, bool fill = true) {
    // The answer must be set before the popup is shown, because the screen asks for its
    // destinations as it opens.
    Answer(kScript, Reply(data));
    return OpenAnswered(fill);
  }
  // Uses whatever answer is already set. With fill, the extra time lets the rows appear, since
  // they are added one by one and one billboard after another; without it, the caller sees the
  // filling in progress. Returns null when the screen never appears.
  TravelCenter* OpenAnswered(bool fill = true) {
    PopupsManager::Instance()->ShowPopup(TravelCenter::kTemplate, false, false, false, false, true,
                                         false);
    if (!RunUntil([] { return Center() != nullptr; }, kLimit)) return nullptr;
    Settle();
    if (fill) RunFor(4);
    return Center();
  }
  // The short run after the last call gives the screen time to act on the reply. A failed ASSERT
  // leaves only this function, so the calling test goes on.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.1);
  }
  // Gives null past the end, so a row that was never built can be caught by an assertion and not
  // by an out-of-range read.
  static TravelCenterItemScript* Row(TravelCenterBillboardScript* tab, size_t i) {
    return i < tab->items.size() ? tab->items[i].get() : nullptr;
  }
  static engine::CircleCollider2D* TabCollider(TravelCenterBillboardScript* tab) {
    return tab->BillboardButton->GetComponentInChildren<engine::CircleCollider2D>(true);
  }
};

TEST_F(TravelCenterTest, FillsTheBillboardsAndGreysTheEmptyBus) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  ASSERT_EQ(Calls(kScript).size(), 1u);
  EXPECT_EQ(Calls(kScript)[0].Field("c"), "34");
  EXPECT_FALSE(center->HasFlightCard);
  EXPECT_TRUE(center->HasTrainCard) << "a discount sent as text";
  EXPECT_EQ(center->TrainDiscount, 15);
  EXPECT_FALSE(center->HasBoatCard) << "a null discount is no discount";

  struct Case {
    TravelCenterBillboardScript* tab;
    size_t rows;
  };
  // The row counts mirror the lists in Data. Each check below compares against the empty flag, so
  // it proves both sides: the bus must be greyed and the other three must not.
  for (const Case& c : {Case{center->flightTab.get(), 3}, Case{center->trainTab.get(), 1},
                        Case{center->boatTab.get(), 1}, Case{center->busTab.get(), 0}}) {
    SCOPED_TRACE(c.tab->gameObject()->name());
    EXPECT_EQ(c.tab->items.size(), c.rows);
    const bool empty = c.rows == 0;
    EXPECT_EQ(TabCollider(c.tab)->enabled(), !empty) << "an empty billboard takes no taps";
    // Compares two booleans: the billboard sits at the empty depth exactly when it has no rows.
    EXPECT_EQ(c.tab->transform()->localPosition().z == TravelCenterBillboardScript::kEmptyZ, empty);
    auto* sprite = c.tab->BillboardButton->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->sprite, empty ? c.tab->ButtonInactiveSprite : c.tab->ButtonActiveSprite);
    EXPECT_FLOAT_EQ(c.tab->BillboardButton->transform()->localPosition().y, 0) << "revealed";
  }
  EXPECT_EQ(center->busTab->travelWays.size(), 0u);
}

TEST_F(TravelCenterTest, RowsAreNamedPlacedAndAddedOneAfterAnother) {
  // Opened without the fill time, as the test measures when each row arrives.
  TravelCenter* center = Open(Data(), false);
  ASSERT_NE(center, nullptr);
  TravelCenterBillboardScript* flights = center->flightTab.get();
  std::vector<double> at;
  for (size_t n = 1; n <= 3; ++n) {
    // Waits for at least n rows and then demands exactly n, so two rows added in the same frame
    // would fail.
    ASSERT_TRUE(RunUntil([&] { return flights->items.size() >= n; }, kLimit));
    EXPECT_EQ(flights->items.size(), n) << "one row at a time";
    at.push_back(engine::Time::time());
  }
  // The rows come 0.2 apart; the tolerance leaves room for the length of a frame.
  EXPECT_NEAR(at[1] - at[0], 0.2, 0.02);
  EXPECT_NEAR(at[2] - at[1], 0.2, 0.02);
  EXPECT_TRUE(center->trainTab->items.empty()) << "the train billboard waits for the flights";
  // Rows are placed relative to the ticket prefab, each 3.3 below the one before, so the third
  // sits at -6.6 from the prefab's own position.
  const engine::Vector3 origin = flights->TicketPrefab->transform()->localPosition();
  const float ys[] = {0, -3.3f, -6.6f};
  for (size_t i = 0; i < 3; ++i) {
    TravelCenterItemScript* row = Row(flights, i);
    EXPECT_EQ(row->gameObject()->name(), "Ticket " + std::to_string(i + 1));
    EXPECT_EQ(row->transform()->parent(), flights->TicketPrefab->transform()->parent());
    EXPECT_NEAR(row->transform()->localPosition().y - origin.y, ys[i], 1e-4);
    // Compares the shared pointers and not their contents. A refresh that changes the controller's
    // record therefore reaches the row without any copying.
    EXPECT_EQ(row->TravelWay, center->travelWaysFlight[i]) << "the controller's own record";
  }
}

TEST_F(TravelCenterTest, DrawsPriceAndWaitOfEachRow) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  struct Case {
    size_t row;
    const char* cost;
    const char* departure;
    bool locked;
  };
  // Kyoto costs 120 - 10 = 110 and waits 3725 seconds. Oslo costs 90 - 10 = 80 and has no wait, so
  // it is boarding. Quito is locked: it shows its unlock price of 5 in place of 70, and "Boarding"
  // in spite of its 60-second wait.
  for (const Case& c : {Case{0, "110", "01:02:05", false}, Case{1, "80", "Boarding", false},
                        Case{2, "5", "Boarding", true}}) {
    TravelCenterItemScript* row = Row(center->flightTab.get(), c.row);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->TravelWay->DestinationCityName);
    EXPECT_EQ(row->Cost->text, c.cost);
    EXPECT_EQ(row->DepartureTime->text, c.departure);
    EXPECT_EQ(row->UnlockIcon->activeSelf(), c.locked);
    EXPECT_EQ(row->TicketSymbol->activeSelf(), c.locked);
    EXPECT_EQ(row->CoinsSymbol->activeSelf(), !c.locked);
    EXPECT_TRUE(row->PurchaseButton->activeSelf());
  }
}

TEST_F(TravelCenterTest, ReadsAnIdThatIsNoNumberAsZero) {
  Json data = Data();
  // A bad id and a missing name do not drop the record: they become 0 and an empty string, while
  // the transport type still comes out as boat, the list the entry stands in.
  data["boat"][0]["id"] = "harbour";
  data["boat"][0].erase("name");
  TravelCenter* center = Open(data);
  ASSERT_NE(center, nullptr);
  ASSERT_EQ(center->travelWaysBoat.size(), 1u);
  EXPECT_EQ(center->travelWaysBoat[0]->DestinationId, 0);
  EXPECT_EQ(center->travelWaysBoat[0]->DestinationCityName, "");
  EXPECT_EQ(center->travelWaysBoat[0]->TransportationType, TransportationTypes::BOAT);
}

TEST_F(TravelCenterTest, AReplyWithoutDiscountsShowsNothingAndStillCloses) {
  Json data = Data();
  // Unlike a null or zero discount, a missing discounts object makes the whole reply unusable:
  // nothing is rendered and an error naming the script is logged.
  data.erase("discounts");
  TravelCenter* center = Open(data);
  ASSERT_NE(center, nullptr);
  EXPECT_FALSE(center->Rendered);
  for (auto* tab : {center->flightTab.get(), center->trainTab.get(), center->boatTab.get(),
                    center->busTab.get()})
    EXPECT_TRUE(tab->items.empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, kScript));
  engine::Ref<GameObject> screen(center->gameObject());
  GameObject* close = nullptr;
  // Searches only this screen's direct children, so a button of the same name elsewhere cannot be
  // picked up.
  for (engine::Transform* t : screen->transform()->children())
    if (t->gameObject()->name() == "CloseButton") close = t->gameObject();
  ASSERT_NE(close, nullptr);
  close->SendMessage("Clicked");
  RunFor(2);
  EXPECT_FALSE(screen) << "the screen closes";
}

TEST_F(TravelCenterTest, ARefreshUpdatesTheSameRecordInPlace) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  // Holds the record itself, so the check after the refresh can tell an update in place from a
  // replacement with equal values.
  const std::shared_ptr<TravelWay> kyoto = center->travelWaysFlight[0];
  TravelCenterItemScript* row = Row(center->flightTab.get(), 0);

  Json data = Data();
  // Sent as a number this time, where Data sends text; both forms must be read.
  data["flight"][0]["discounted_price"] = 70;
  data["flight"][0]["wait_time_seconds"] = 59;
  // A destination the screen has not seen is appended to the records, but the rows already built
  // are not extended: four records, three rows.
  data["flight"].push_back(Destination(11, "Lima", 99, 10));
  // Leaving a discount out means no change, which differs from sending a zero or a null.
  data["discounts"].erase("travel_discount_train");
  Answer(kScript, Reply(data));
  bool refreshed = false;
  center->Refresh([&] { refreshed = true; });
  Settle();
  RunFor(1);
  ASSERT_TRUE(refreshed);
  ASSERT_EQ(center->travelWaysFlight.size(), 4u) << "Kyoto once, Lima appended";
  EXPECT_EQ(center->travelWaysFlight[0], kyoto);
  EXPECT_EQ(kyoto->DiscountedPrice, 70);
  EXPECT_EQ(row->Cost->text, "70");
  EXPECT_EQ(row->DepartureTime->text, "00:00:59");
  EXPECT_EQ(center->flightTab->items.size(), 3u) << "a new destination gets no row here";
  EXPECT_EQ(center->TrainDiscount, 15) << "an absent discount keeps its value";
  EXPECT_TRUE(center->HasTrainCard);

  // A failed refresh runs no callback and keeps the records.
  Answer(kScript, R"({"success":true,"code":3})");
  bool again = false;
  center->Refresh([&] { again = true; });
  Settle();
  EXPECT_FALSE(again);
  EXPECT_EQ(center->travelWaysFlight.size(), 4u);
}

TEST_F(TravelCenterTest, TheEarlyAccessCityHasNoWaitWhileItsNoWaitLasts) {
  CurrencyState& currency = CurrencyManager::Data();
  // The id matches Kyoto. The access and its no-wait end at different times, two hours and one
  // hour from now, and here only the no-wait decides whether the wait is dropped.
  currency.pendingEarlyAccessId = 2;
  currency.pendingEarlyAccessEnds = DateTime::Now().AddSeconds(7200);
  currency.pendingEarlyAccessNoWaitEnds = DateTime::Now().AddSeconds(3600);
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->travelWaysFlight[0]->WaitTimeSeconds, 0);
  EXPECT_EQ(Row(center->flightTab.get(), 0)->DepartureTime->text, "Boarding");
  EXPECT_EQ(center->travelWaysFlight[1]->WaitTimeSeconds, 0) << "Oslo has none anyway";
  EXPECT_EQ(center->travelWaysTrain[0]->WaitTimeSeconds, 30) << "another city waits";
  ASSERT_TRUE(center->EarlyAccessButton->activeSelf());
  // The button carries the city's id as text.
  EXPECT_EQ(center->EarlyAccessButton->GetComponent<ShowEarlyAccessButton>()->LocationId, "2");

  // Once the no-wait is over the backend's wait stands again.
  currency.pendingEarlyAccessNoWaitEnds = DateTime::Now().AddSeconds(-1);
  center->Refresh({});
  Settle();
  EXPECT_EQ(center->travelWaysFlight[0]->WaitTimeSeconds, 3725);
}

TEST_F(TravelCenterTest, NoPendingEarlyAccessHidesItsButton) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  EXPECT_FALSE(center->EarlyAccessButton->activeSelf());
}

// One set of gates, with the tutorial expected to start for it. All three values must fit: the
// city, its quest and no travels so far.
struct TutorialCase {
  int64_t city;
  int64_t quest;
  const char* totalTravels;
  const char* tutorial;  // none: no tutorial
};

class TravelCenterTutorialTest : public TravelCenterTest,
                                 public testing::WithParamInterface<TutorialCase> {};

TEST_P(TravelCenterTutorialTest, StartsOnlyInTheStartCitiesOnTheirQuest) {
  const TutorialCase& c = GetParam();
  // City and quest are set before the screen opens, because the screen decides on the tutorial
  // while it handles its first reply.
  Player::Data().currentCityId = c.city;
  QuestManager::ActiveQuestId() = c.quest;
  // Both flags are set beforehand, so finding the key gone later proves that starting the tutorial
  // removed it and not that it had never been there.
  engine::PlayerPrefs::SetInt(TravelCenterBillboardsScript::kFerryViewPref, 1);
  engine::PlayerPrefs::SetInt(TravelCenterBillboardsScript::kTrainViewPref, 1);
  Json data = Data();
  data["total_travels"] = c.totalTravels;
  TravelCenter* center = Open(data);
  ASSERT_NE(center, nullptr);
  const bool expected = c.tutorial != nullptr;
  // The expected flag comes first in the conditions below because a std::string must not be built
  // from a null pointer.
  EXPECT_EQ(center->IsIntro, expected);
  EXPECT_EQ(center->RomeTutorial->gameObject()->activeSelf(),
            expected && std::string(c.tutorial) == "Rome");
  EXPECT_EQ(center->WashingtonTutorial->gameObject()->activeSelf(),
            expected && std::string(c.tutorial) == "Washington");
  if (!expected) return;
  const bool rome = std::string(c.tutorial) == "Rome";
  TutorialScript* tutorial = (rome ? center->RomeTutorial : center->WashingtonTutorial).get();
  TravelCenterBillboardScript* tab = (rome ? center->boatTab : center->trainTab).get();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(rome ? TravelCenterBillboardsScript::kFerryViewPref
                                                : TravelCenterBillboardsScript::kTrainViewPref))
      << "the view flag starts unset";
  // The second step's last part has its first highlight filled in at run time with the purchase
  // button of the tab's first row. It can only point there once that row exists, so the screen is
  // opened with the fill time.
  const TutorialChainItemPart& slot = tutorial->TutorialChain.at(1).Parts.back();
  ASSERT_FALSE(slot.HighlightedObjects.empty());
  EXPECT_EQ(slot.HighlightedObjects[0].get(), Row(tab, 0)->PurchaseButton.get());
}

// The first two cases start a tutorial. The others each break one gate: a wrong quest in city 6,
// the other city's quest in city 34, and the right city and quest with 2 travels already made.
INSTANTIATE_TEST_SUITE_P(Gates, TravelCenterTutorialTest,
                         testing::Values(TutorialCase{6, 1, "0", "Rome"},
                                         TutorialCase{34, 37, "0", "Washington"},
                                         TutorialCase{6, 5, "0", nullptr},
                                         TutorialCase{34, 1, "0", nullptr},
                                         TutorialCase{6, 1, "2", nullptr}));

TEST_F(TravelCenterTest, TheRomeTutorialPointsAtTheFirstBoatOnceTheFerriesWereShown) {
  Player::Data().currentCityId = 6;
  QuestManager::ActiveQuestId() = 1;
  // The tutorial walks once the totals are in, as they are in a city.
  CurrencyManager::Data().initiated = true;
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  TravelCenterItemScript* boat = Row(center->boatTab.get(), 0);
  ASSERT_NE(boat, nullptr);
  // The first step (the ferry tab) is read; the second waits for the view.
  RunFor(1);
  // Clicks the first step's bubble away if it is up, so that only the view flag holds the second
  // step back.
  if (GameObject* bubble = GameObject::Find(SpeechBubble::kObjectName))
    bubble->SendMessage("Clicked");
  RunFor(1);
  // The negative check comes before the ferries are shown; without it, a highlight that ignored
  // the flag would pass as well.
  EXPECT_EQ(boat->PurchaseButton->GetComponent<TutorialHighlight>(), nullptr);
  // Showing the boat billboard sets the ferry flag, and that is what lets the second step
  // highlight the purchase button.
  center->Billboards->ShowBillboard(center->boatTab->gameObject());
  RunFor(1.5);
  EXPECT_NE(boat->PurchaseButton->GetComponent<TutorialHighlight>(), nullptr);
}

TEST_F(TravelCenterTest, TheBoatBillboardSetsTheFerryFlagEveryTime) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  for (int i = 0; i < 2; ++i) {
    // Removes the flag in each pass, so the second pass shows that the billboard sets it again
    // although it is already in front.
    engine::PlayerPrefs::DeleteKey(TravelCenterBillboardsScript::kFerryViewPref);
    center->Billboards->ShowBillboard(center->boatTab->gameObject());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelCenterBillboardsScript::kFerryViewPref, 0), 1);
  }
  // The boat billboard must leave the train's flag alone, as each tutorial waits for its own.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(TravelCenterBillboardsScript::kTrainViewPref));
  center->Billboards->ShowBillboard(center->trainTab->gameObject());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelCenterBillboardsScript::kTrainViewPref, 0), 1);
}

TEST_F(TravelCenterTest, ATabSlidesItsBillboardInFrontAndIgnoresTapsMeanwhile) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  GameObject* container = center->Billboards->gameObject();
  EXPECT_NEAR(container->transform()->localPosition().x, 0, 0.05) << "the flights in front";
  auto button = [](TravelCenterBillboardScript* tab) {
    return tab->BillboardButton->GetComponentInChildren<TravelCenterBillboardButtonScript>(true);
  };
  // Goes through the tab's button and not ShowBillboard, because the button's path is where taps
  // during a change are dropped.
  button(center->boatTab.get())->gameObject()->SendMessage("Clicked");
  // A second tab's tap during the change is dropped.
  button(center->trainTab.get())->gameObject()->SendMessage("Clicked");
  RunFor(1.5);
  const float boatX = center->boatTab->transform()->localPosition().x;
  // The container slides and the billboards keep their places in it: moved by -boatX, it brings
  // the boat's billboard to x = 0.
  EXPECT_NEAR(container->transform()->localPosition().x, -boatX, 0.05);
  EXPECT_NEAR(center->boatTab->BillboardButton->transform()->localScale().x, 1.3, 1e-4);
  EXPECT_NEAR(center->flightTab->BillboardButton->transform()->localScale().x, 1, 1e-4);
  // Showing the train billboard would have set this flag, so its absence proves that the second
  // tap was dropped and not just carried out later.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelCenterBillboardsScript::kTrainViewPref, 0), 0);
}

TEST_F(TravelCenterTest, AHeldTicketCancelsTheOtherRowsAndCountsDownItsOwn) {
  TravelTicketsManager* tickets = TravelTicketsManager::Init(34);
  const int64_t departs = DateTime::Now().AddSeconds(3725).Ticks();
  // Ticket 41 for a train to city 88, which is Boston's row. It must be held before the screen
  // opens, so that the rows are built with it.
  tickets->ActiveTravelWay = TravelWay(41, TransportationTypes::TRAIN, 88, departs, false);
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  TravelCenterItemScript* own = Row(center->trainTab.get(), 0);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->purchased);
  EXPECT_EQ(own->TravelWay->TicketId, 41);
  EXPECT_TRUE(own->PurchasePrioButton->activeSelf());
  EXPECT_FALSE(own->PurchaseButton->activeSelf());
  EXPECT_FALSE(own->TravelNowButton->activeSelf());
  // Compared with the manager's own text, since the exact value depends on the time that has
  // passed. The next check makes sure that it has moved on from the full 3725 seconds.
  EXPECT_EQ(own->DepartureTime->text, tickets->ActiveTravelWay->getDepartureTimeTextLong(":"));
  EXPECT_NE(own->DepartureTime->text, "01:02:05") << "counting down";
  // Covers an open flight, the locked one and the boat, so a held ticket cancels a row whatever
  // its state or transport.
  for (TravelCenterItemScript* other :
       {Row(center->flightTab.get(), 0), Row(center->flightTab.get(), 2),
        Row(center->boatTab.get(), 0)}) {
    SCOPED_TRACE(other->TravelWay->DestinationCityName);
    EXPECT_FALSE(other->purchased);
    EXPECT_EQ(other->DepartureTime->text, "Canceled");
    EXPECT_EQ(other->Cost->text, "N/A");
    // Colour channels run from 0 to 1, so the red of 190, 38, 46 is divided by 255.
    for (const engine::Color& color : {other->DepartureTime->color(), other->Cost->color()}) {
      EXPECT_NEAR(color.r, 190 / 255.f, 1e-4);
      EXPECT_NEAR(color.g, 38 / 255.f, 1e-4);
      EXPECT_NEAR(color.b, 46 / 255.f, 1e-4);
    }
    EXPECT_FALSE(other->PurchaseButton->activeSelf());
    EXPECT_FALSE(other->PurchasePrioButton->activeSelf());
  }

  // Ready: to the gate, and one tap starts the trip at the full price.
  tickets->ActiveTravelWay->PurchasedPrio = true;
  Frames(2);
  EXPECT_EQ(own->DepartureTime->text, "Go to gate");
  EXPECT_FALSE(own->PurchasePrioButton->activeSelf());
  ASSERT_TRUE(own->TravelNowButton->activeSelf());
  // The request is static and could be left over from elsewhere; clearing it proves that this tap
  // made the trip.
  GlobeScript::RequestedTrip().reset();
  own->TravelNowButton->SendMessage("Clicked");
  ASSERT_TRUE(GlobeScript::RequestedTrip().has_value());
  // Copied, because the request is cleared again before the second tap.
  const GlobeScript::Trip trip = *GlobeScript::RequestedTrip();
  EXPECT_EQ(trip.userTicketId, 41);
  EXPECT_EQ(trip.originId, 34);
  EXPECT_EQ(trip.destinationId, 88);
  EXPECT_EQ(trip.transportationType, TransportationTypes::TRAIN);
  // Boston's price is 40 and its discounted price 30; the trip carries the first.
  EXPECT_EQ(trip.coinsPrice, 40) << "the full price";
  EXPECT_EQ(trip.ticketsPrice, -1);
  GlobeScript::RequestedTrip().reset();
  // With the request cleared, a second tap that still worked would set it again, so an empty one
  // shows that the button fires once.
  own->TravelNowButton->SendMessage("Clicked");
  EXPECT_FALSE(GlobeScript::RequestedTrip().has_value()) << "a second tap does nothing";
}

TEST_F(TravelCenterTest, BuyOpensThePurchaseForAnOpenCity) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  TravelCenterItemScript* kyoto = Row(center->flightTab.get(), 0);
  // Kyoto has no unlock price, so the tap leads to the purchase. The popup must receive the row's
  // own record, which the pointer comparison checks.
  kyoto->PurchaseButton->SendMessage("Clicked");
  EXPECT_EQ(center->ConfirmationPopupScript->TravelWay, kyoto->TravelWay);
}

TEST_F(TravelCenterTest, TheControllerIsGoneOnceItsScreenClosed) {
  TravelCenter* center = Open(Data());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(TravelCenter::Instance(), center);
  // The pause after closing matters, as the screen is not gone at once. The check uses the
  // controller's own Instance and not the lookup by name, because that is what other code would
  // reach it through.
  PopupsManager::Instance()->CloseAllPopups();
  RunFor(2);
  EXPECT_EQ(TravelCenter::Instance(), nullptr) << "a late redraw finds no screen";
}

// The scene is compared only when the place opens a popup, so the empty one given for city 6 is
// never checked.
struct PlaceCase {
  int city;
  bool opensPopup;
  const char* scene;
};

class TravelPlaceTest : public testing_support::WorldTest,
                        public testing::WithParamInterface<PlaceCase> {};

TEST_P(TravelPlaceTest, TheTravelPlaceOpensItsCitysScreen) {
  const PlaceCase& c = GetParam();
  GameObject* root = GameObject::Create("City");
  CityPlaces::Build(root, c.city);
  PinPointScript* travel = nullptr;
  // Searches the whole built city for the travel pin by its type, so the test does not depend on
  // the pin's name or place in the tree.
  for (auto* pin : root->GetComponentsInChildren<PinPointScript>(true))
    if (pin->PinpointType == PinPointTypes::TRAVEL_CENTER) travel = pin;
  ASSERT_NE(travel, nullptr);
  EXPECT_EQ(travel->opensPopup, c.opensPopup);
  if (c.opensPopup) {
    EXPECT_EQ(travel->sceneToOpen, c.scene);
  }
}

// One city for each outcome: the billboard screen, the tabbed layout, and a travel place that
// opens no popup.
INSTANTIATE_TEST_SUITE_P(Cities, TravelPlaceTest,
                         testing::Values(PlaceCase{34, true, "TravelCenterPopup"},
                                         PlaceCase{88, true, "TravelCenterTabbedPopup"},
                                         PlaceCase{6, false, ""}));

}  // namespace
