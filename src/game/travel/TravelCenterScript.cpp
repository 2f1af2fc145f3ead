/*
 * Runs a travel popup with four tabs of ticket cards, filled from a server reply. Start shows the
 * balances and sends the request; Loaded checks the reply and sorts its entries into one list per
 * transport; Render then hands the lists to the tabs, one a frame, and each tab makes its cards. A
 * tapped card passes its trip to the one confirmation popup that the cards share. The tabs receive
 * copies of the lists, but the trips inside them are shared. BuildTemplate makes the whole tree
 * under an inactive root and wakes it at the end.
 */
#include "game/travel/TravelCenterScript.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopUpTabScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr engine::Vector2 kBoardSize{18, 10};
constexpr engine::Vector2 kCardSize{8, 3};
constexpr engine::Vector2 kTabSize{3, 0.9f};
constexpr engine::Vector3 kCloseAt{8.4f, 4.4f, -0.1f};
constexpr engine::Vector2 kCloseSize{0.8f, 0.8f};
constexpr float kTabsY = 4.3f;
constexpr float kTabStepX = 3.2f;
// The grid's first card, at the content's top left.
constexpr engine::Vector3 kGridAt{-4.2f, 1.2f, -0.1f};
constexpr float kCardZ = -0.1f;
// Turns the 18 by 10 board into 5.4 by 3 world units. Positions and sizes inside the layout are
// given before this scaling.
constexpr float kLayoutScale = 0.3f;

// Null means that no ticket is held or that there is no manager. The pointer leads into the
// manager's data, so it is used at once and not stored.
const TravelWay* ActiveTicket() {
  TravelTicketsManager* tickets = TravelTicketsManager::Instance();
  return tickets && tickets->ActiveTravelWay ? &*tickets->ActiveTravelWay : nullptr;
}

void OnTap(engine::GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// For fields that hold the label's object and not the label itself. A missing object or component
// is passed over.
void SetLabel(const engine::Ref<engine::GameObject>& go, int64_t value) {
  if (!go) return;
  if (auto* label = go->GetComponent<engine::TextLabel>()) label->text = std::to_string(value);
}

}  // namespace

// ---- a card -------------------------------------------------------------------

void TravelCenterPopUpTicket::Awake() {
  Handle(messages::kClicked, &TravelCenterPopUpTicket::Clicked);
}

// Fills the card once from its trip. A null trip is stored and the rest of the card left alone,
// and Clicked then ignores taps.
void TravelCenterPopUpTicket::SetTravelWay(std::shared_ptr<game::TravelWay> t) {
  TravelWay = std::move(t);
  if (!TravelWay) return;
  const game::TravelWay& way = *TravelWay;
  const game::TravelWay* active = ActiveTicket();
  purchased = active && way.Equals(*active);

  std::shared_ptr<engine::Sprite> picture;
  std::shared_ptr<engine::Sprite> fallback;
  // The city's picture is found by name, the prefix followed by the city name as the server sent
  // it, so a differently spelled city gets the fallback picture.
  const std::string own = kPicturePrefix + way.DestinationCityName;
  // The loop runs to the end, because the fallback may come before or after the city's own
  // picture. If neither turns up, the image is set to no sprite.
  for (const auto& sprite : engine::Resources::LoadAllSprites(kPictureFolder)) {
    if (!sprite) continue;
    if (sprite->name == own) picture = sprite;
    if (sprite->name == kFallbackPicture) fallback = sprite;
  }
  if (DestinationImage) DestinationImage->sprite = picture ? picture : fallback;

  SetText(DestinationText, way.DestinationCityName + ", " + way.DestinationCountryName);
  SetText(CoinsText, std::to_string(way.Price));
  SetText(EnergyText, "+" + std::to_string(way.EnergyGain) + "%");
  SetText(DepartureText, way.getWaitTimeTextLong(":"));
  // One ticket at a time.
  if (active) isClickable = false;
  if (purchased && ticketPurchased) ticketPurchased->SetActive(true);
}

// Replaces the trip's general waiting time with the held ticket's remaining time, on the card of
// that ticket alone.
void TravelCenterPopUpTicket::Update() {
  if (!purchased) return;
  if (const game::TravelWay* active = ActiveTicket())
    SetText(DepartureText, active->getDepartureTimeTextLong(":"));
}

void TravelCenterPopUpTicket::Clicked() {
  // Four things must hold before a tap counts: the card is clickable, it has a trip, and it knows
  // a controller that has a confirmation popup. SetTravelWay clears the first while a ticket is
  // held, so even the bought card does not react.
  if (!isClickable || !TravelWay || !TravelCenter || !TravelCenter->ConfirmationPopup) return;
  engine::GameObject* popup = TravelCenter->ConfirmationPopup.get();
  popup->SetActive(true);
  if (auto* script = popup->GetComponent<TravelCenterConfirmationPopupScript>())
    script->SetTravelWay(TravelWay);
}

engine::GameObject* TravelCenterPopUpTicket::BuildTemplate() {
  using engine::GameObject;
  // The template has no parent; the cast gives the bare null the type of a transform pointer. Each
  // copy gets its parent later, in renderTravelWays.
  GameObject* card =
      scene::Button("TicketPrefab", static_cast<engine::Transform*>(nullptr), {0, 0, 0}, kCardSize);
  scene::Sprite(card, "TravelCenterPopUpTicket", 5);
  auto* ticket = card->AddComponent<TravelCenterPopUpTicket>();
  engine::Transform* t = card->transform();
  ticket->DestinationImage =
      scene::SpriteOrBlank(scene::Child("DestinationImage", t, {-2.8f, 0, -0.01f}), "", 6);
  ticket->DestinationText = scene::Label("DestinationText", t, {0.8f, 0.9f, -0.01f});
  ticket->CoinsText = scene::Label("CoinsText", t, {-0.6f, -0.6f, -0.01f});
  ticket->EnergyText = scene::Label("EnergyText", t, {1.2f, -0.6f, -0.01f});
  ticket->DepartureText = scene::Label("DepartureText", t, {3, -0.6f, -0.01f});
  // Hidden in the template, so a new card shows this mark only after SetTravelWay has matched it
  // with the held ticket.
  GameObject* bought = scene::Child("ticketPurchased", t, {3, 0.9f, -0.02f}, false);
  scene::Sprite(bought, "TicketPurchased", 7);
  ticket->ticketPurchased = bought;
  return card;
}

// ---- a tab --------------------------------------------------------------------

void TravelCenterTabScript::SetTravelWays(std::vector<std::shared_ptr<game::TravelWay>> ways) {
  travelWays = std::move(ways);
  renderTravelWays();
}

void TravelCenterTabScript::renderTravelWays() {
  // The header script is looked up on this same object, which is why BuildTemplate adds both
  // scripts to the tab's button.
  auto* header = GetComponent<PopUpTabScript>();
  if (travelWays.empty()) {
    // Greyed, and its content hidden: there is nothing to open.
    if (header) header->SetTabActive(false);
    return;
  }
  for (size_t i = 0; i < travelWays.size(); ++i) {
    engine::GameObject* card =
        engine::Instantiate(TicketPrefab, content ? content->transform() : nullptr);
    // A card that could not be made is skipped, and its place in the grid stays empty, since the
    // position comes from the loop index.
    if (!card) continue;
    auto* ticket = card->GetComponent<TravelCenterPopUpTicket>();
    if (ticket) {
      // The controller has to be handed over here, as the template knows none and Clicked refuses
      // to work without one.
      ticket->TravelCenter = TravelCenter;
      ticket->SetTravelWay(travelWays[i]);
    }
    // Card names count from 1 while the loop counts from 0: the first trip's card ends in "1".
    card->set_name(kCardPrefix + std::to_string(i + 1));
    // Made after the popup took its layer: taps reach it on the same one.
    PopupsManager::SetLayerRecursively(card, gameObject()->layer());
    // Two columns; every card from the third on sits on the second row.
    const float x = i % 2 == 1 ? ticketDiffX : 0;
    const float y = i < 2 ? 0 : ticketDiffY;
    // Positions are relative to the tab's content. Index 0 lands at x 0 and y 0, index 1 at x
    // ticketDiffX, index 2 at y ticketDiffY, and index 3 is moved by both.
    card->transform()->set_localPosition({x, y, kCardZ});
  }
  if (header) header->SetTabActive(true);
}

// ---- the controller -------------------------------------------------------------

void TravelCenterScript::Start() {
  // The balances come from the currency manager, not from the reply, so they are shown even if the
  // request fails.
  SetLabel(currentCoins, CurrencyManager::Coins());
  SetLabel(currentQzTickets, CurrencyManager::Tickets());
  loadTravelInfo();
}

void TravelCenterScript::loadTravelInfo() {
  // The reply can arrive after the popup was closed, so the callback holds a checked reference and
  // drops the reply when the controller is gone.
  engine::Ref<TravelCenterScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + TravelCenter::kInfoScript,
                         FormFields{{"c", std::to_string(Player::Data().currentCityId)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply);
                         });
}

// The transport type is passed in because the reply gives it by the list an entry stands in, not
// in the entry itself. A missing or unreadable id becomes 0.
std::shared_ptr<game::TravelWay> TravelCenterScript::getTravelWayFromJson(
    TransportationTypes type, const Json& travelObject) {
  const Json* id = JsonReader::Find(travelObject, "id");
  return std::make_shared<game::TravelWay>(
      type, id ? JsonReader::ToLong(*id).value_or(0) : 0, JsonReader::String(travelObject, "name"),
      JsonReader::String(travelObject, "country_name"), JsonReader::Int(travelObject, "price"),
      JsonReader::Int(travelObject, "discounted_price"),
      JsonReader::Int(travelObject, "energy_gain"),
      JsonReader::Int(travelObject, "wait_time_seconds"));
}

// Checks the reply step by step and starts Render only when the whole of it can be used. Each
// early return leaves the cards unmade and Content hidden, as it was built.
void TravelCenterScript::Loaded(const std::optional<Json>& reply) {
  travelWaysBus.clear();
  travelWaysTrain.clear();
  travelWaysBoat.clear();
  travelWaysFlight.clear();
  // No reply: the request client has told the player.
  if (!reply) return;
  // Just the presence of the success key is tested here, to tell a real answer from something
  // else. Whether the server refused is decided by the code below.
  if (!reply->is_object() || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey)) {
    WwwManager::ReportUnusableReply(TravelCenter::kInfoScript, "it has no \"success\"");
    return;
  }
  const Json* code = JsonReader::Find(*reply, "code");
  // A missing code, one that is not a number, and 0 all count as accepted. A code of 5, say, is
  // logged as a refusal and ends the loading.
  if (code && JsonReader::ToLong(*code).value_or(0) != 0) {
    engine::Debug::LogWarning(std::string(kRefusedLog) + ": " +
                              WwwManager::LoggedBody(reply->dump()));
    return;
  }
  const Json* data = JsonReader::Object(*reply, "data");
  struct List {
    const char* key;
    TransportationTypes type;
    std::vector<std::shared_ptr<game::TravelWay>>* ways;
  };
  // Ties each key in the reply to its type and its target list. A new transport needs an entry
  // here, one in Render and one in BuildTemplate.
  const List lists[] = {
      {"flight", TransportationTypes::FLIGHT, &travelWaysFlight},
      {"train", TransportationTypes::TRAIN, &travelWaysTrain},
      {"bus", TransportationTypes::BUS, &travelWaysBus},
      {"boat", TransportationTypes::BOAT, &travelWaysBoat},
  };
  for (const List& list : lists) {
    // An absent list and an empty one differ. Without "bus" the whole reply is reported and
    // nothing is rendered, even though flight and train are already read; an empty "bus" is fine
    // and just greys that tab. With no data object the first key, "flight", is the one reported.
    const Json* ways = data ? JsonReader::Array(*data, list.key) : nullptr;
    if (!ways) {
      WwwManager::ReportUnusableReply(TravelCenter::kInfoScript,
                                      std::string("its data has no \"") + list.key + "\" list");
      return;
    }
    for (const Json& way : *ways)
      if (way.is_object()) list.ways->push_back(getTravelWayFromJson(list.type, way));
  }
  // Raised before the coroutine starts and lowered by Render as its last step, so it covers the
  // whole time the cards are being made.
  rendering = true;
  StartCoroutine(Render());
}

// Spreads the work so that the cards of four tabs are not all made in one frame. Flights are
// filled after the first wait, buses after the fourth, and the content appears after a fifth. The
// table holds pointers to the members, so each list is read when its turn comes.
engine::Routine TravelCenterScript::Render() {
  const std::pair<engine::Ref<engine::GameObject>*, std::vector<std::shared_ptr<game::TravelWay>>*>
      tabs[] = {{&flightTab, &travelWaysFlight},
                {&trainTab, &travelWaysTrain},
                {&boatTab, &travelWaysBoat},
                {&busTab, &travelWaysBus}};
  for (const auto& [tab, ways] : tabs) {
    co_await engine::NextFrame{};
    if (*tab)
      if (auto* grid = (*tab)->GetComponent<TravelCenterTabScript>()) grid->SetTravelWays(*ways);
  }
  co_await engine::NextFrame{};
  if (Content) Content->SetActive(true);
  rendering = false;
}

void TravelCenterScript::Buy(const std::shared_ptr<game::TravelWay>& t) {
  if (!t) return;
  engine::Ref<TravelCenterScript> self(this);
  TravelTicketsManager::Buy(
      *t,
      [self](bool success, int code, int64_t) {
        // No reply, or one that could not be used: the player has been told.
        if (!success && code < kCodeBought) return;
        // Done before the controller is checked, so the held ticket is refreshed even if the popup
        // was closed during the request.
        if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
          tickets->Refresh(false);
        if (!self) return;
        // Already holding a ticket ends the same way as buying one: the preference is set and the
        // popup closes. When coins are short the popup stays open under the notice, and other
        // codes leave it unchanged.
        if (success || code == kCodeHeldTicket) {
          engine::PlayerPrefs::SetInt(kBoughtTicketPref, 1);
          self->Close();
        } else if (code == kCodeShortOfCoins && self->InsufficientFundsPopup) {
          self->InsufficientFundsPopup->SetActive(true);
        }
      },
      false);
}

void TravelCenterScript::Close() {
  // A popup stack closes the popup itself. Without one, the object is destroyed directly.
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

// Makes the scaled layout first, then the tabs, then the two small popups. The root is inactive
// meanwhile, so no script starts before its references are set.
engine::GameObject* TravelCenterScript::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kTemplate);
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* center = root->AddComponent<TravelCenterScript>();
  engine::Ref<TravelCenterScript> self(center);
  engine::Transform* t = root->transform();
  // The board is laid out wide; shrunk, it fits a phone held upright.
  GameObject* layout = scene::Child("Layout", t);
  layout->transform()->set_localScale({kLayoutScale, kLayoutScale, 1});
  engine::Transform* l = layout->transform();
  // Takes the taps that would reach the city behind.
  GameObject* board = scene::Button("Board", l, {0, 0, 0.5f}, kBoardSize);
  scene::Sprite(board, "TravelCenterBoard");
  GameObject* close = scene::Button(kCloseName, l, kCloseAt, kCloseSize);
  scene::Sprite(close, "CloseButton");
  OnTap(close, [self] {
    if (self) self->Close();
  });

  center->currentCoins = scene::Label("currentCoins", l, {-7.5f, 4.4f, -0.1f}, "0")->gameObject();
  center->currentQzTickets =
      scene::Label("currentQzTickets", l, {-5.5f, 4.4f, -0.1f}, "0")->gameObject();

  // Built hidden: shown once every tab has its cards. The headers stay
  // outside it, so each has started (and taken its state) before its tab
  // is built.
  GameObject* content = scene::Child("Content", l, {0, 0, -0.1f}, false);
  center->Content = content;
  GameObject* tabs = scene::Child("Tabs", l, {0, 0, -0.1f});
  // `slot` points at the controller's field for this tab, so the loop can store the header there
  // without a case for each transport.
  struct Tab {
    const char* name;
    const char* label;
    engine::Ref<GameObject>* slot;
  };
  const Tab list[] = {{"flightTab", "Flight", &center->flightTab},
                      {"trainTab", "Train", &center->trainTab},
                      {"boatTab", "Boat", &center->boatTab},
                      {"busTab", "Bus", &center->busTab}};
  // Centres four headers 3.2 apart: the loop places them at -4.8, -1.6, 1.6 and 4.8.
  float x = -1.5f * kTabStepX;
  // True for the flight tab alone: its cards' parent is built active and its header opens on
  // start. The other three parents begin hidden.
  bool first = true;
  for (const Tab& tab : list) {
    GameObject* header =
        scene::Button(tab.name, tabs->transform(), {x, kTabsY - 0.9f, -0.1f}, kTabSize);
    x += kTabStepX;
    scene::Sprite(header, "TravelCenterTab", 6);
    // The art follows the tab's name: "flightTab" asks for "flightTabIcon" here and
    // "flightTabIconGrey" for the greyed state, so renaming a tab needs renamed art.
    scene::Sprite(scene::Child(PopUpTabScript::kVehicleIcon, header->transform(), {-1, 0, -0.01f}),
                  std::string(tab.name) + "Icon", 7);
    scene::Label("Text", header->transform(), {0.3f, 0, -0.01f}, tab.label);
    GameObject* cards =
        scene::Child(std::string(tab.name) + "Content", content->transform(), kGridAt, first);
    auto* tabHeader = header->AddComponent<PopUpTabScript>();
    tabHeader->openedOnStart = first;
    tabHeader->openSprite = scene::Art("TravelCenterTabOpen");
    tabHeader->activeSprite = scene::Art("TravelCenterTab");
    tabHeader->inactiveSprite = scene::Art("TravelCenterTabGrey");
    tabHeader->inactiveIconSprite = scene::Art(std::string(tab.name) + "IconGrey");
    // Header and grid are given the same object: the grid puts the cards into it, and the header
    // has it as the content of its tab.
    tabHeader->content = cards;
    auto* grid = header->AddComponent<TravelCenterTabScript>();
    grid->TravelCenter = center;
    grid->content = cards;
    grid->travelType = tab.label;
    grid->TicketPrefab = engine::Prefab("TicketPrefab", &TravelCenterPopUpTicket::BuildTemplate);
    *tab.slot = header;
    first = false;
  }

  // Hung on the root and not on the layout, so the popup is not shrunk with the board.
  auto* popup = TravelCenterConfirmationPopupScript::Build(t);
  // The tabbed layout has no billboard controller: no intro ticket, no card.
  popup->TravelCenter = nullptr;
  // With no controller set on it, the popup reports a purchase through this callback, which closes
  // the whole travel popup. The number passed along is not needed.
  popup->Bought = [self](int) {
    if (self) self->Close();
  };
  center->ConfirmationPopup = popup->gameObject();

  // Built once and hidden. Buy shows it and its OK button hides it again without destroying it, so
  // it can appear as often as needed.
  GameObject* poor = scene::Child("InsufficientFundsPopup", t, {0, 0, -3}, false);
  scene::Sprite(poor, "InsufficientFundsPopup", 30);
  GameObject* ok = scene::Button("OkButton", poor->transform(), {0, -1, -0.01f}, {2, 0.8f});
  scene::Label("Text", ok->transform(), {0, 0, -0.01f}, "OK");
  engine::Ref<GameObject> poorRef(poor);
  OnTap(ok, [poorRef] {
    if (poorRef) poorRef->SetActive(false);
  });
  center->InsufficientFundsPopup = poor;
  // Wakes once everything is wired.
  root->SetActive(true);
  return root;
}

}  // namespace game
