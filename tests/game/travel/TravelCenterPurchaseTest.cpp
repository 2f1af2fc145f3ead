// The travel center's ticket popup: what it shows for each ticket (the free
// intro ticket, a paid one, the card held or offered), the purchase and
// each of its answers, the card bought on the way, the late redraw after
// the screen closed, and the information popup's slide.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/NotEnoughPopup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

using namespace game;
using engine::GameObject;

namespace {

// The longest a RunUntil here may wait for server calls, in seconds of the world's clock.
constexpr double kLimit = 15;
constexpr int64_t kRome = 6;
constexpr const char* kPurchase = TravelTicketsManager::kPurchaseScript;
using Popup = TravelCenterConfirmationPopupScript;

// The default numbers come back in the expected texts: 500 less 400 is a saving of 100, 30 shows
// as "30%" and 300 seconds as "00 05 00". The record is shared so that a test can give the same
// one to the popup and to the controller's list.
std::shared_ptr<TravelWay> Way(TransportationTypes type, int64_t destination, int32_t price = 500,
                               int32_t discounted = 400) {
  return std::make_shared<TravelWay>(type, destination, "New York", "USA", price, discounted, 30,
                                     300);
}

// Success is true for code 0 alone, and the ticket id is left out when it is 0. Bought(0, 77)
// gives success true, code 0 and ticket_id 77; Bought(1) gives success false and code 1.
std::string Bought(int code, int64_t ticketId = 0) {
  std::string body = R"({"success":)" + std::string(code == 0 ? "true" : "false") + R"(,"code":)" +
                     std::to_string(code);
  if (ticketId > 0) body += R"(,"ticket_id":)" + std::to_string(ticketId);
  return body + "}";
}

// The controller's reply with the train to 88 at `discounted` and the train
// card's discount.
std::string Info(int32_t discounted, int trainDiscount) {
  // Only the train list has an entry, and its id, price, wait and energy are those of Way(TRAIN,
  // 88). A reload can thus match it to that record and differ from it in the discounted price
  // alone.
  return R"({"success":true,"code":0,"data":{"total_travels":0,"discounts":{)"
         R"("travel_discount_flight":0,"travel_discount_train":)" +
         std::to_string(trainDiscount) +
         R"(,"travel_discount_boat":0,"travel_discount_bus":0},"flight":[],"bus":[],"boat":[],)"
         R"("train":[{"id":88,"name":"New York","country_name":"USA","price":500,)"
         R"("discounted_price":)" +
         std::to_string(discounted) + R"(,"wait_time_seconds":300,"energy_gain":30}]}})";
}

class TravelCenterPurchaseTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The clock is set first, and the backend put on it, so that everything dated from here on,
    // including the tickets HeldTicket writes, is counted from the same noon.
    world().clock().Set(testing_support::kNoon);
    KeepBackendOnWorldClock();
    // The free term is looked up in these texts, and the tests compare the shown cost with its
    // translation.
    ASSERT_TRUE(LoadSeededTexts());
    const std::string uid = GiveDevice();
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    ASSERT_TRUE(RegisterInStartCity());
    // Rome is the current city for the whole fixture. The intro test expects the scene "Rome" to
    // be reloaded, and the ticket test expects Rome's guide.
    Player::Data().currentCityId = kRome;
    Player::Data().currentCitySceneName = "Rome";
    TravelTicketsManager::Init(kRome);
    SetCoins(1000);
    // The controller's first load is refused, so it draws nothing of its own.
    Answer(TravelCenter::kInfoScript, R"({"success":true,"code":3})");
    // Empty data means that no ticket is held at the start. Both answers have to be in place
    // before the popup and the controller are built below.
    Answer(TravelTicketsManager::kTicketScript, R"({"success":true,"code":0,"data":{}})");
    GameObject* screen = GameObject::Create("TravelCenterScreen");
    popup_ = Popup::Build(screen->transform());
    // Apart from the popup, so that the screen's controller can go first.
    center_ = GameObject::Create("TravelCenterController")->AddComponent<TravelCenter>();
    // Linked by hand, as the two are built under separate roots. One test takes this link away
    // again.
    popup_->TravelCenter = center_.get();
    Settle();
    // Drops the calls made while setting up, so the tests count only their own.
    server().ClearReceived();
  }

  void SetCoins(int64_t coins) {
    // Writes the wallet on the server, whether or not it has a row, and then has the client read
    // it, so both sides agree when this returns.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account_, coins});
    bool read = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    // The callback writes to a local variable, so the wait also keeps that variable alive until
    // the callback has run.
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
  }
  // A ticket of his on the server, to Kyoto by plane, as a purchase
  // answered with its id would have made it.
  int64_t HeldTicket() {
    // The ticket leaves 600 seconds after noon, so it is still waiting to depart while the tests
    // run.
    server().Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, 2, 1, 120, 0, ?, ?)",
        {account_, kRome, testing_support::kNoon, testing_support::kNoon + 600});
    // Ids grow with each insert, so the highest one of this account is the row just written.
    return server()
        .Db()
        .Query("SELECT MAX(id) AS id FROM travel_tickets WHERE account_id = ?", {account_})
        .at(0)["id"]
        .get<int64_t>();
  }
  // The server's coins only: the client still counts the old total.
  void SetServerCoinsAfterPurchase(int64_t coins) {
    // An update only, so the account must already have a wallet row; SetCoins in SetUp made it.
    // The client is deliberately not refreshed.
    server().Db().Execute("UPDATE wallets SET coins = ? WHERE account_id = ?", {coins, account_});
  }
  // Waits until no call is pending and then lets 1.2 s pass, long enough for a slide started by
  // the last answer to finish.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(1.2);
  }
  // Shows the ticket and lets it rise.
  void Open(std::shared_ptr<TravelWay> way) {
    popup_->SetTravelWay(std::move(way));
    RunFor(1.2);
  }
  // 0 when the popup is fully up and TravelCenterSlide::kHiddenY when it is fully out.
  float PopupY() const { return popup_->transform()->localPosition().y; }
  static std::string Text(const engine::Ref<engine::TextLabel>& l) { return l ? l->text : ""; }
  // False for a missing object as well as for a hidden one. It reads the object's own flag, so an
  // object under a hidden parent can still count as on.
  static bool On(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
  // Looks for the popup's object by name first and gives null while it is not open, so the tests
  // can poll it until it appears.
  static NotEnoughPopup* NotEnough() {
    return GameObject::Find(CurrencyWallet::kNotEnoughCoinsPopup)
               ? engine::FindObjectOfType<NotEnoughPopup>()
               : nullptr;
  }

  int64_t account_ = 0;
  engine::Ref<Popup> popup_;
  engine::Ref<TravelCenter> center_;
};

// What the popup shows for each ticket.
TEST_F(TravelCenterPurchaseTest, ShowsTheTicketWithItsCardHeldOrOffered) {
  struct Case {
    const char* name;
    bool intro;
    bool hasTrain, hasBus, hasFlight;
    TransportationTypes type;
    int64_t destination;
    bool introTicket;
    const char* cost;
    bool close, offer, held, ownedLook;
    int64_t itemId;
    engine::Ref<GameObject> Popup::*top;
  };
  // Kept in a variable for the whole test, because the cases hold only a pointer to its
  // characters.
  const std::string free = TrekvaleManager::GetTranslatedTerm(Popup::kFreeTerm);
  // A ticket is free only when the controller's intro flag is set and the ticket is one of the two
  // intro trips, the boat to 3 or the train to 88; the boat to 1 is paid with the same flag. An
  // item id of 0 means that no card is for sale, as when it is held.
  const Case cases[] = {
      // The card's id stays set, but its button is hidden.
      {"intro boat to 3", true, false, false, false, TransportationTypes::BOAT, 3, true,
       free.c_str(), false, false, false, false, 9, &Popup::FerryTicketTop},
      {"intro train to 88", true, false, false, false, TransportationTypes::TRAIN, 88, true,
       free.c_str(), false, false, false, false, 8, &Popup::TrainTicketTop},
      {"boat to 3 without the intro", false, false, false, false, TransportationTypes::BOAT, 3,
       false, "400", true, true, false, false, 9, &Popup::FerryTicketTop},
      {"intro flag, another destination", true, false, false, false, TransportationTypes::BOAT, 1,
       false, "400", true, true, false, false, 9, &Popup::FerryTicketTop},
      {"train without its card", false, false, false, false, TransportationTypes::TRAIN, 88, false,
       "400", true, true, false, false, 8, &Popup::TrainTicketTop},
      {"train with its card", false, true, false, false, TransportationTypes::TRAIN, 88, false,
       "400", true, true, true, true, 0, &Popup::TrainTicketTop},
      {"bus with its card", false, false, true, false, TransportationTypes::BUS, 1, false, "400",
       true, true, true, false, 0, &Popup::BusTicketTop},
      {"flight without its card", false, false, false, false, TransportationTypes::FLIGHT, 2, false,
       "400", true, true, false, false, 2, &Popup::FlightTicketTop},
      {"flight with its card", false, false, false, true, TransportationTypes::FLIGHT, 2, false,
       "400", true, true, true, true, 0, &Popup::FlightTicketTop},
  };
  // Were the text missing and the key returned in its place, the checks of the free tickets would
  // only compare the key with itself.
  ASSERT_NE(free, Popup::kFreeTerm) << "the free term has its text";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags must be set before Open, since filling in the ticket reads them. All four are
    // written each time, so nothing carries over from the case before.
    center_->IsIntro = c.intro;
    center_->HasTrainCard = c.hasTrain;
    center_->HasBusCard = c.hasBus;
    center_->HasFlightCard = c.hasFlight;
    // Each fill starts from the last one's look.
    Open(Way(c.type, c.destination));
    EXPECT_EQ(popup_->IsIntroTicket, c.introTicket);
    EXPECT_EQ(Text(popup_->TicketCost), c.cost);
    EXPECT_EQ(Text(popup_->PopupCost), c.cost);
    // The saving is worked out from the two prices even on the free intro ticket.
    EXPECT_EQ(Text(popup_->PopupTicketDiscount), "100") << "500 less 400";
    EXPECT_EQ(Text(popup_->TicketDestinationName), "New York, USA");
    EXPECT_EQ(Text(popup_->TicketEnergy), "30%");
    EXPECT_EQ(Text(popup_->TicketDeparture), "00 05 00");
    EXPECT_EQ(On(popup_->CloseButton), c.close);
    EXPECT_EQ(popup_->ItemButton->gameObject()->activeSelf(), c.offer);
    EXPECT_EQ(On(popup_->HasCardObject), c.held);
    // This follows the item id and not the button: on an intro ticket the object is on by its own
    // flag, while the button itself is hidden.
    EXPECT_EQ(On(popup_->BuyCardObject), c.itemId > 0);
    EXPECT_EQ(popup_->ItemButton->ItemId, c.itemId);
    // The owned look swaps one background for the other and disables the button. The held bus card
    // is the exception in the table: it shows as held but keeps the normal look.
    EXPECT_EQ(popup_->OwnedButtonBackground->enabled(), c.ownedLook);
    EXPECT_EQ(popup_->ButtonBackground->enabled(), !c.ownedLook);
    EXPECT_EQ(popup_->Button->enabled(), !c.ownedLook);
    EXPECT_EQ(On(popup_->LuigiIcon), c.introTicket) << "Rome's guide";
    EXPECT_EQ(On(popup_->LuigiFinger), c.introTicket);
    EXPECT_EQ(popup_->ButtonIcon->gameObject()->activeSelf(), !c.introTicket);
    // All four tops are checked, so one left on from the previous case would fail here.
    for (auto top : {&Popup::FlightTicketTop, &Popup::TrainTicketTop, &Popup::FerryTicketTop,
                     &Popup::BusTicketTop})
      EXPECT_EQ(On((*popup_).*top), top == c.top);
    EXPECT_TRUE(popup_->Shown());
    EXPECT_FLOAT_EQ(PopupY(), 0) << "risen";
  }
}

// The tabbed layout has no controller: no intro, nothing held or offered.
TEST_F(TravelCenterPurchaseTest, WithoutTheControllerNoCardIsHeldOrOffered) {
  // With the controller this boat to 3 would be the free intro ticket. Setting the flag before
  // removing the link shows that the popup learns of the intro only through that link.
  center_->IsIntro = true;
  popup_->TravelCenter = nullptr;
  Open(Way(TransportationTypes::BOAT, 3));
  EXPECT_FALSE(popup_->IsIntroTicket);
  EXPECT_EQ(Text(popup_->TicketCost), "400");
  EXPECT_FALSE(popup_->ItemButton->gameObject()->activeSelf());
  EXPECT_FALSE(On(popup_->HasCardObject));
  EXPECT_FALSE(On(popup_->BuyCardObject));
  EXPECT_EQ(popup_->ItemButton->ItemId, 0);
  EXPECT_TRUE(On(popup_->CloseButton));
}

// The intro ticket is free even with no coins, cannot be closed, and its
// purchase reloads the city.
TEST_F(TravelCenterPurchaseTest, TheIntroTicketIsFreeWithNoCoinsAndReloadsTheCity) {
  SetCoins(0);
  std::optional<std::string> reloaded;
  // Replaces the scene load by a note of the scene's name, so the test stays in its own scene.
  SceneLoadingScript::Handlers().load = [&](const std::string& scene, bool) { reloaded = scene; };
  center_->IsIntro = true;
  Open(Way(TransportationTypes::BOAT, 3));
  // The button is hidden on an intro ticket, so inactive children must be searched too. Clicking
  // it anyway shows that the refusal does not rest on hiding alone.
  popup_->gameObject()->GetComponentInChildren<BuyTicketCloseButton>(true)->Clicked();
  RunFor(1.2);
  EXPECT_TRUE(popup_->Shown()) << "the close button does not take the intro ticket away";
  EXPECT_FLOAT_EQ(PopupY(), 0);

  Answer(kPurchase, Bought(0, 77));
  GameObject::Find(Popup::kYesName)->SendMessage("Clicked");
  // Read before Settle: this preference is set by the click itself, not by the server's answer.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Popup::kBuyPref, 0), 1);
  Settle();
  ASSERT_EQ(TimesPosted(kPurchase), 1);
  // The call marks the trip as intro with "1" and carries the destination's id.
  EXPECT_EQ(Calls(kPurchase)[0].Field("it"), "1");
  EXPECT_EQ(Calls(kPurchase)[0].Field("d"), "3");
  EXPECT_EQ(NotEnough(), nullptr);
  EXPECT_EQ(reloaded, "Rome");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Popup::kBoughtTicketPref, 0), 1);
  // The intro purchase goes on by reloading the city and not through the popup that follows a paid
  // one.
  EXPECT_EQ(GameObject::Find(DepartureTicket::kPurchasePrioPopup), nullptr);
}

// A paid ticket beyond his coins opens the not-enough popup for the
// difference and sends nothing; the ticket stays up.
TEST_F(TravelCenterPurchaseTest, TooFewCoinsOpenTheNotEnoughPopupAndSendNothing) {
  // The ticket costs 400, so 150 coins leave 250 missing, the number looked for in the popup's
  // text.
  SetCoins(150);
  Open(Way(TransportationTypes::BOAT, 3));
  popup_->BuyTicket();
  RunFor(1.2);
  EXPECT_EQ(TimesPosted(kPurchase), 0);
  ASSERT_TRUE(RunUntil([] { return NotEnough() != nullptr; }, 5));
  EXPECT_NE(NotEnough()->Amount->text.find("250"), std::string::npos) << NotEnough()->Amount->text;
  EXPECT_TRUE(popup_->Shown());
  // The client turned the purchase down by itself, so there is no answer to wait for and no
  // indicator.
  EXPECT_FALSE(On(popup_->LoadingContainer));
}

// Each purchase answer.
TEST_F(TravelCenterPurchaseTest, EachPurchaseAnswerHasItsOwnWayOn) {
  struct Case {
    const char* name;
    std::string reply;
    bool boughtPref;
    bool prioPopup;
    std::optional<int64_t> shortBy;
  };
  // One real ticket serves the "bought" case, so the fetch that follows can find the id the answer
  // named.
  const int64_t ticket = HeldTicket();
  // Codes 0 and 1 both mark a ticket as bought, but only 0 opens the popup that follows a
  // purchase. Code 2 leads to the not-enough popup, and the last two cases end with the ticket
  // slid out.
  const Case cases[] = {
      {"bought", Bought(0, ticket), true, true, std::nullopt},
      {"a ticket held already", Bought(1), true, false, std::nullopt},
      // The server's coins are fewer than the client thought.
      {"short of coins on the backend", Bought(2), false, false, 300},
      {"an unknown code", Bought(5), false, false, std::nullopt},
      {"a no without a code", R"({"success":false})", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preference and the open popups outlast a case, so both are cleared before the next one
    // is judged.
    engine::PlayerPrefs::DeleteKey(Popup::kBoughtTicketPref);
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
    // Also restores the coins that the short case took from the server; without it the client
    // would count too few for the next case.
    SetCoins(1000);
    Open(Way(TransportationTypes::TRAIN, 88));
    // Must come after SetCoins and Open, so that the Posted checks below see only what the
    // purchase sent.
    server().ClearReceived();
    Answer(kPurchase, c.reply);
    // Done after SetCoins, so the client still counts 1000 and lets the purchase go out. The
    // ticket costs 400 and the server has 100, so the popup must ask for 300, which it can only
    // know by reading the server's coins again.
    if (c.shortBy) SetServerCoinsAfterPurchase(100);
    popup_->BuyTicket();
    // Checked before any time passes: the indicator is shown by the call to BuyTicket itself.
    EXPECT_TRUE(On(popup_->LoadingContainer)) << "waiting";
    Settle();
    EXPECT_FALSE(On(popup_->LoadingContainer)) << "the indicator is gone";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Popup::kBoughtTicketPref, 0), c.boughtPref ? 1 : 0);
    EXPECT_EQ(GameObject::Find(DepartureTicket::kPurchasePrioPopup) != nullptr, c.prioPopup);
    EXPECT_FALSE(popup_->Shown()) << "slid out at the purchase";
    EXPECT_FLOAT_EQ(PopupY(), TravelCenterSlide::kHiddenY);
    if (c.prioPopup) {
      EXPECT_EQ(popup_->TravelWay->TicketId, ticket);
      EXPECT_TRUE(Posted(TravelTicketsManager::kTicketsScript)) << "the tickets are fetched";
    }
    if (c.shortBy) {
      ASSERT_TRUE(RunUntil([] { return NotEnough() != nullptr; }, 5));
      EXPECT_NE(NotEnough()->Amount->text.find(std::to_string(*c.shortBy)), std::string::npos)
          << NotEnough()->Amount->text;
    } else {
      EXPECT_EQ(NotEnough(), nullptr);
    }
    // For the unknown code and the answer without one, even the tickets are not fetched again.
    if (!c.boughtPref && !c.shortBy) {
      EXPECT_FALSE(Posted(TravelTicketsManager::kTicketsScript)) << "nothing more happens";
    }
  }
}

// The rows are redrawn after the tickets are fetched; a screen closed by
// then is left alone.
TEST_F(TravelCenterPurchaseTest, TheLateRedrawSkipsAClosedScreen) {
  Answer(kPurchase, Bought(0, HeldTicket()));
  // The open screen has to come first: the closed pass destroys the controller, and the log it
  // leaves would spoil the check that an open screen writes none.
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Open(Way(TransportationTypes::TRAIN, 88));
    popup_->BuyTicket();
    // Destroyed while the purchase is still under way. The popup lives under another object and
    // goes on to handle the answer.
    if (closed) engine::Destroy(center_->gameObject());
    Settle();
    EXPECT_EQ(Logged(engine::LogLevel::Info, Popup::kClosedLog), closed);
    if (closed) {
      EXPECT_EQ(TravelCenter::Instance(), nullptr);
    }
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }
}

// A card bought on the way brings the ticket back with the card held and
// its new price; a purchase of something else changes nothing.
TEST_F(TravelCenterPurchaseTest, ACardBoughtOnTheWayReturnsWithTheNewPrice) {
  // The same record goes to the popup and to the controller's list, so a price that the reload
  // writes into it is also the popup's price.
  auto way = Way(TransportationTypes::TRAIN, 88);
  center_->travelWaysTrain.push_back(way);
  // The card on offer, so the buy-item popup stays up.
  Answer(BuyItemPopup::kItemInfoScript,
         R"({"success":true,"code":0,"data":{"coins_price":250,"description":"Train card"}})");
  // Item 9 is not the card on offer and must change nothing, so it goes first. After item 8 the
  // card is held and the item id is 0, which would fail the assertion at the start of a further
  // pass.
  for (const char* boughtId : {"9", "8"}) {
    SCOPED_TRACE(std::string("bought item ") + boughtId);
    // Left from the pass before, this key would make the check that the popup is not yet open
    // fail.
    ParameterPassing::ClearParameter(BuyItemPopup::kItemIdKey);
    Open(way);
    ASSERT_EQ(popup_->ItemButton->ItemId, 8);
    // The new price is ready in both passes, so a cost still at 400 after item 9 shows that it was
    // not taken over.
    Answer(TravelCenter::kInfoScript, Info(300, 25));
    popup_->ItemButton->Clicked();
    RunFor(0.1);
    EXPECT_FALSE(popup_->Shown()) << "out of the way of the buy-item popup";
    EXPECT_FALSE(ParameterPassing::GetParameterBundle() &&
                 ParameterPassing::GetParameterBundle()->count(BuyItemPopup::kItemIdKey))
        << "opened after 0.2 s";
    // Together with the 0.1 s above this makes 0.3 s, past the delay of 0.2 s after which the
    // buy-item popup opens.
    RunFor(0.2);
    const auto params = ParameterPassing::GetParameterBundle();
    ASSERT_TRUE(params && params->count(BuyItemPopup::kItemIdKey));
    EXPECT_EQ(params->at(BuyItemPopup::kItemIdKey), "8");
    // The buy-item popup reports its purchase and closes.
    ParameterPassing::PutResult(BuyItemPopup::kItemBoughtResult, "1");
    // The bought id decides the outcome: the popup compares what was bought with the card it
    // offered, and the bought flag alone is not enough.
    ParameterPassing::PutResult(BuyItemPopup::kItemIdResult, boughtId);
    // The callback is taken out before the popups are closed, so closing them finds it empty and
    // the test runs it exactly once, when the results are already in place.
    auto closing = std::exchange(BuyItemPopup::Callback(), {});
    ASSERT_TRUE(closing);
    PopupsManager::Instance()->CloseAllPopups();
    closing();
    Settle();
    EXPECT_TRUE(popup_->Shown()) << "back up";
    EXPECT_FALSE(ParameterPassing::GetResultBundle() &&
                 !ParameterPassing::GetResultBundle()->empty())
        << "results cleared";
    const bool card = std::string(boughtId) == "8";
    EXPECT_EQ(On(popup_->HasCardObject), card);
    EXPECT_EQ(On(popup_->BuyCardObject), !card);
    EXPECT_EQ(popup_->ItemButton->ItemId, card ? 0 : 8);
    EXPECT_EQ(Text(popup_->TicketCost), card ? "300" : "400");
    EXPECT_EQ(Text(popup_->PopupCost), card ? "300" : "400");
    // 500 less the new 300 would be 200, but only the costs are refreshed on the way back.
    EXPECT_EQ(Text(popup_->PopupTicketDiscount), "100") << "the saving is left as it was";
  }
  // A second entry here would mean that the reload had added its own record, and the popup would
  // be holding one no longer kept up to date.
  EXPECT_EQ(center_->travelWaysTrain.size(), 1u) << "the record was updated in place";
}

// The information popup slides in and out with its backdrop.
TEST_F(TravelCenterPurchaseTest, TheInformationPopupSlidesInAndOut) {
  auto* info =
      TravelCenterInformationPopupScript::Build(GameObject::Create("InfoScreen")->transform());
  // The backdrop's collider follows the popup: off while it is out, on as soon as it starts to
  // rise.
  auto* box = info->Background->GetComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(box->enabled());
  info->ShowPopup();
  RunFor(0.5);
  EXPECT_TRUE(box->enabled());
  // Half a second is within the slide, so the height must lie strictly between the two ends; a
  // popup that jumped into place would fail here.
  const float halfway = info->transform()->localPosition().y;
  EXPECT_GT(halfway, TravelCenterSlide::kHiddenY);
  EXPECT_LT(halfway, 0);
  // Brings the total to 1.2 s, the time the other tests also allow for a full slide.
  RunFor(0.7);
  EXPECT_FLOAT_EQ(info->transform()->localPosition().y, 0);
  GameObject::Find(TravelCenterInformationPopupScript::kCloseName)->SendMessage("Clicked");
  RunFor(1.2);
  EXPECT_FALSE(box->enabled());
  EXPECT_FLOAT_EQ(info->transform()->localPosition().y, TravelCenterSlide::kHiddenY);
}

}  // namespace
