// The tabbed travel center: its cards in two columns with their city's
// picture or Rome's, a tab with no destinations greyed, a card opening the
// purchase popup, and a reply it cannot use, which builds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelCenterScript.h"
#include "game/travel/TravelCenterTabbedContent.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/PopUpTabScript.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Passed as the limit to every RunUntil here, so a condition that never comes true ends in a
// failed check and not in a hang.
constexpr double kLimit = 15;
constexpr int64_t kRome = 6;

// Joins the JSON by hand, so a name with a quote or a backslash would break the reply. Price and
// discounted price are the same, so these tests cannot tell which of the two a card shows. The
// wait of 3725 seconds is 1 hour, 2 minutes and 5 seconds, drawn as "01:02:05"; the gain of 20 is
// drawn as "+20%".
std::string Destination(int id, const char* name, int price) {
  return R"({"id":)" + std::to_string(id) + R"(,"name":")" + name +
         R"(","country_name":"Land","price":)" + std::to_string(price) + R"(,"discounted_price":)" +
         std::to_string(price) + R"(,"wait_time_seconds":3725,"energy_gain":20})";
}

// Four flights, one boat, one bus and no train.
std::string Reply() {
  // The train list is present but empty, which greys its tab; leaving a list out is a different
  // case, in which nothing is built. Lisbon and Mombasa each appear under two kinds of transport
  // with the same id, so an id alone does not pick out one card.
  return R"({"success":true,"code":0,"data":{"discounts":{},"flight":[)" +
         Destination(1, "Lisbon", 100) + "," + Destination(2, "Kyoto", 200) + "," +
         Destination(3, "Mombasa", 300) + "," + Destination(34, "Washington", 400) +
         R"(],"train":[],"boat":[)" + Destination(3, "Mombasa", 50) + R"(],"bus":[)" +
         Destination(1, "Lisbon", 20) + "]}}";
}

class TravelCenterTabbedTest : public testing_support::GameTest {
 protected:
  // The order matters: the wallet row is looked up through the device's uid, so the device and its
  // account must exist before the coins are written, and the client must read the coins before a
  // test buys with them.
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    // Writes the coins straight into the backend's database. The upsert covers an account that
    // already has a wallet row. The client knows nothing of the new balance until the refresh
    // below.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) "
        "SELECT account_id, 1000 FROM devices WHERE uid = ? "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {std::stoll(uid)});
    bool read = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
    // Set after the registration, and to the same city as the tickets manager, since the layout
    // sends the current city as field "c".
    Player::Data().currentCityId = kRome;
    TravelTicketsManager::Init(kRome);
    RegisterTravelCenterTabbedContent();
  }

  // Opens the layout as a city's travel place does and lets it build.
  TravelCenterScript* OpenLayout() {
    PopupsManager::Instance()->ShowPopup(TravelCenterScript::kTemplate, true, false, false, false,
                                         true, false);
    // Both conditions are needed: no call is pending before the layout sends its request either,
    // so an empty list alone could end the wait too early. A timeout only records a failure and
    // may return null, so callers assert on the pointer.
    EXPECT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty() && Center(); }, kLimit));
    RunFor(0.5);
    return Center();
  }
  static TravelCenterScript* Center() { return engine::FindObjectOfType<TravelCenterScript>(); }
  // Follows the order of the grid's children, which the tests rely on when they pick a card by
  // index, and skips children without a ticket component. The pointers are borrowed from the
  // layout and must not be used once it has closed.
  static std::vector<TravelCenterPopUpTicket*> Cards(const engine::Ref<GameObject>& tab) {
    std::vector<TravelCenterPopUpTicket*> out;
    auto* grid = tab->GetComponent<TravelCenterTabScript>();
    for (engine::Transform* t : grid->content->transform()->children())
      if (auto* card = t->gameObject()->GetComponent<TravelCenterPopUpTicket>())
        out.push_back(card);
    return out;
  }
};

TEST_F(TravelCenterTabbedTest, CardsSitInTwoColumnsWithTheirCitysPictureOrRomes) {
  // The answer has to be in place before the layout opens, because opening it sends the request.
  Answer(TravelCenter::kInfoScript, Reply());
  TravelCenterScript* center = OpenLayout();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(Calls(TravelCenter::kInfoScript).at(0).Field("c"), "6");
  EXPECT_TRUE(center->Content->activeSelf()) << "shown once every tab is built";

  struct Card {
    const char* name;
    float x, y;
    const char* text;
    const char* coins;
    const char* picture;
  };
  // Cards fill row by row: index i sits at x = 8.33 * (i % 2) and y = -3.3 * (i / 2), so index 3
  // lands at 8.33, -3.3. Mombasa is the one without a picture of its own and gets Rome's.
  const Card expected[] = {
      {"Ticket 1", 0, 0, "Lisbon, Land", "100", "Ticket_City_Lisbon"},
      {"Ticket 2", 8.33f, 0, "Kyoto, Land", "200", "Ticket_City_Kyoto"},
      {"Ticket 3", 0, -3.3f, "Mombasa, Land", "300", "Ticket_City_Rome"},
      {"Ticket 4", 8.33f, -3.3f, "Washington, Land", "400", "Ticket_City_Washington"},
  };
  const std::vector<TravelCenterPopUpTicket*> cards = Cards(center->flightTab);
  // Fatal, because the loop below indexes the expected table by card.
  ASSERT_EQ(cards.size(), 4u);
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const TravelCenterPopUpTicket& card = *cards[i];
    EXPECT_EQ(card.gameObject()->name(), expected[i].name);
    const engine::Vector3 at = card.transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, expected[i].x);
    EXPECT_FLOAT_EQ(at.y, expected[i].y);
    EXPECT_FLOAT_EQ(at.z, -0.1f);
    EXPECT_EQ(card.DestinationText->text, expected[i].text);
    EXPECT_EQ(card.CoinsText->text, expected[i].coins);
    EXPECT_EQ(card.EnergyText->text, "+20%");
    EXPECT_EQ(card.DepartureText->text, "01:02:05");
    ASSERT_TRUE(card.DestinationImage->sprite);
    EXPECT_EQ(card.DestinationImage->sprite->name, expected[i].picture);
    EXPECT_TRUE(card.isClickable);
  }
  EXPECT_EQ(Cards(center->boatTab).size(), 1u);
  EXPECT_EQ(Cards(center->busTab).size(), 1u);
}

TEST_F(TravelCenterTabbedTest, ATabWithoutDestinationsIsGreyedAndDoesNotOpen) {
  Answer(TravelCenter::kInfoScript, Reply());
  TravelCenterScript* center = OpenLayout();
  ASSERT_NE(center, nullptr);
  auto* train = center->trainTab->GetComponent<PopUpTabScript>();
  auto* boat = center->boatTab->GetComponent<PopUpTabScript>();
  EXPECT_FALSE(train->active);
  EXPECT_TRUE(boat->active);
  EXPECT_EQ(train->GetComponent<engine::SpriteRenderer>()->sprite, train->inactiveSprite);
  // Sends the message a tap would send, so the check covers the tab's own refusal to open.
  train->gameObject()->SendMessage("Clicked");
  RunFor(0.2);
  EXPECT_FALSE(train->content->activeSelf()) << "the greyed tab opens nothing";
  EXPECT_TRUE(center->flightTab->GetComponent<PopUpTabScript>()->content->activeSelf())
      << "the open tab stays open";
  // The same message does switch to the boat tab, which shows that the train tab stayed shut
  // because it is inactive and not because the message went astray.
  boat->gameObject()->SendMessage("Clicked");
  RunFor(0.2);
  EXPECT_TRUE(boat->content->activeSelf());
  EXPECT_FALSE(center->flightTab->GetComponent<PopUpTabScript>()->content->activeSelf());
}

// A card opens the shared popup, here with no card offer; a bought ticket
// closes the layout.
TEST_F(TravelCenterTabbedTest, ACardOpensThePurchaseWithoutACardOfferAndABuyClosesTheLayout) {
  Answer(TravelCenter::kInfoScript, Reply());
  TravelCenterScript* center = OpenLayout();
  ASSERT_NE(center, nullptr);
  // A Ref turns false once its object is destroyed, while the raw center pointer would dangle
  // after the layout closes.
  engine::Ref<GameObject> layout(center->gameObject());
  center->busTab->SendMessage("Clicked");
  RunFor(0.2);
  // The only bus card, Lisbon for 20 coins, well within the 1000 given in SetUp.
  Cards(center->busTab).at(0)->gameObject()->SendMessage("Clicked");
  RunFor(1.2);
  auto* popup = center->ConfirmationPopup->GetComponent<TravelCenterConfirmationPopupScript>();
  ASSERT_TRUE(popup->Shown());
  EXPECT_EQ(popup->TravelWay->DestinationCityName, "Lisbon");
  EXPECT_EQ(popup->TravelWay->TransportationType, TransportationTypes::BUS);
  EXPECT_FALSE(popup->ItemButton->gameObject()->activeSelf()) << "no card offer";
  EXPECT_FALSE(popup->IsIntroTicket);

  popup->BuyTicket();
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  RunFor(1.5);
  EXPECT_EQ(Calls(TravelTicketsManager::kPurchaseScript).at(0).Field("it"), "0");
  EXPECT_FALSE(layout) << "the layout closes after the purchase";
  // The ticket is held by the manager and not by the layout, so it outlives the layout that sold
  // it.
  ASSERT_TRUE(TravelTicketsManager::Instance()->ActiveTravelWay.has_value());

  // With a ticket held, the next layout's cards take no taps.
  center = OpenLayout();
  ASSERT_NE(center, nullptr);
  for (auto* card : Cards(center->flightTab)) EXPECT_FALSE(card->isClickable);
  auto* bus = Cards(center->busTab).at(0);
  EXPECT_TRUE(bus->purchased);
  EXPECT_TRUE(bus->ticketPurchased->activeSelf());
}

// A reply it cannot use builds nothing; the layout still closes.
TEST_F(TravelCenterTabbedTest, AReplyItCannotUseBuildsNothingAndTheLayoutCloses) {
  struct Case {
    const char* name;
    const char* reply;
  };
  // Each reply fails in one way. The first has a usable flight but no bus list, so it also shows
  // that the flights are not built on their own; the third claims success but carries a nonzero
  // code.
  const Case cases[] = {
      {"no bus list",
       R"({"success":true,"code":0,"data":{"flight":[{"id":1,"name":"Lisbon"}],"train":[],"boat":[]}})"},
      {"no success", R"({"code":0,"data":{"flight":[],"train":[],"boat":[],"bus":[]}})"},
      {"a refusal", R"({"success":true,"code":4})"},
      {"no data", R"({"success":true,"code":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(TravelCenter::kInfoScript, c.reply);
    TravelCenterScript* center = OpenLayout();
    ASSERT_NE(center, nullptr);
    // Each pass must close its layout before the next one opens; otherwise the search by type
    // could find the old one.
    engine::Ref<GameObject> layout(center->gameObject());
    RunFor(0.5);
    EXPECT_FALSE(center->Content->activeSelf());
    EXPECT_TRUE(Cards(center->flightTab).empty());
    GameObject* close = GameObject::Find(TravelCenterScript::kCloseName);
    ASSERT_NE(close, nullptr);
    close->SendMessage("Clicked");
    RunFor(1.5);
    EXPECT_FALSE(layout) << "closed";
  }
}

}  // namespace
