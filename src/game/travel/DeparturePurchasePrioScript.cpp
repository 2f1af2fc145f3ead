/*
 * Sells the skip of a ticket's wait in two requests. Start asks for the ticket's price, Loaded
 * stores the trip's data and fills the popup, the button calls PurchasePrio, and Purchased sorts
 * the answer and starts the trip. The stored ids and prices go unchanged into both the purchase
 * and the trip, so Loaded must have run before a purchase. The replies may come after the popup is
 * gone, so their callbacks hold a reference that they test first.
 */
#include "game/travel/DeparturePurchasePrioScript.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/GlobeScript.h"

namespace game {
namespace {
// World state, because the flag is set before the popup it is meant for exists.
struct PrioState {
  bool openFromCityView = false;
};
}  // namespace

namespace {
// A refusal with a readable code, or a yes that names the tickets he has
// left; anything else is asked again with its request id.
bool PrioUsable(const Json& reply) {
  // Even a refusal needs the success key. Code 1 is then usable without data, while code 0 also
  // needs a readable "tickets" in its data.
  if (!JsonReader::Has(reply, CurrencyReply::kSuccessKey)) return false;
  const Json* code = JsonReader::Find(reply, "code");
  const std::optional<int64_t> value = code ? JsonReader::ToLong(*code) : std::nullopt;
  if (!value) return false;
  // Unknown codes pass as well: they are readable answers, so asking again would not help, and
  // Purchased deals with them.
  if (*value != DeparturePurchasePrioScript::kCodeBought) return true;
  const Json* data = JsonReader::Find(reply, "data");
  const Json* left = data && data->is_object() ? JsonReader::Find(*data, "tickets") : nullptr;
  return left && JsonReader::ToLong(*left).has_value();
}
}  // namespace

bool& DeparturePurchasePrioScript::OpenFromCityView() {
  return engine::World::Current().State<PrioState>().openFromCityView;
}

void DeparturePurchasePrioScript::Remove() { engine::Destroy(gameObject()); }

void DeparturePurchasePrioScript::Start() {
  // Cleared as soon as it is used, so it shrinks one popup and not the ones after it.
  if (OpenFromCityView()) {
    transform()->set_localScale({kCityViewScale, kCityViewScale, 1});
    OpenFromCityView() = false;
  }
  const std::optional<int64_t> id = DepartureTicketRecord::TicketIdParameter();
  if (!id) {
    engine::Debug::LogWarning(std::string(kPopupName) + " opened without a ticket id");
    return Remove();
  }
  engine::Ref<DeparturePurchasePrioScript> self = this;
  WwwManager::DoPostJson(WwwManager::API_URL() + kPriceScript,
                         FormFields{{"t", std::to_string(*id)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply);
                         });
}

void DeparturePurchasePrioScript::Loaded(const std::optional<Json>& reply) {
  const Json* data = DepartureTicketRecord::Data(reply, kPriceScript);
  const Json* type = data ? JsonReader::Find(*data, "travel_type_id") : nullptr;
  const std::optional<int64_t> typeValue = type ? JsonReader::ToLong(*type) : std::nullopt;
  // Without a travel type no trip could be started, so the popup goes before anything is shown.
  if (!data || !typeValue) return Remove();
  transportationType = static_cast<TransportationTypes>(*typeValue);
  userTicketId = JsonReader::Long(*data, "id");
  originId = JsonReader::Long(*data, "from_location_id");
  destinationId = JsonReader::Long(*data, "to_location_id");
  ticketsPrice = JsonReader::Long(*data, "tickets_price");
  coinsPrice = JsonReader::Long(*data, "purchase_coins");
  if (TicketsPriceText) TicketsPriceText->text = std::to_string(ticketsPrice);
  // Shown only once the price is known and its label is set.
  if (Content) Content->SetActive(true);
  if (DescriptionText) {
    // Slots 0, 1 and 2 of the translated text take the city, the country and the price.
    DepartureTicketRecord::Fill(DescriptionText->text, 0, DepartureTicketRecord::CityName(*data));
    DepartureTicketRecord::Fill(DescriptionText->text, 1,
                                DepartureTicketRecord::CountryName(*data));
    DepartureTicketRecord::Fill(DescriptionText->text, 2, std::to_string(ticketsPrice));
  }
}

// The lock is set before the request goes out, so a double tap buys once. Only a shortage of
// tickets releases it; the other refusals remove the popup, and after a purchase it stays set.
void DeparturePurchasePrioScript::PurchasePrio() {
  if (purchasing) return;
  purchasing = true;
  engine::Ref<DeparturePurchasePrioScript> self = this;
  // The price sent is the one the backend named; it decides the charge.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kPurchaseScript,
      FormFields{{"t", std::to_string(userTicketId)}, {"p", std::to_string(ticketsPrice)}},
      &PrioUsable, [self](const std::optional<Json>& reply, bool usable) {
        if (self) self->Purchased(reply, usable);
      });
}

// The checks go from no answer to a good one, so the code is read only from a usable reply.
void DeparturePurchasePrioScript::Purchased(const std::optional<Json>& reply, bool usable) {
  if (!reply) return Remove();
  if (!usable) {
    WwwManager::ReportUnusableReply(kPurchaseScript,
                                    "it has no readable code, or a yes without his tickets");
    return Remove();
  }
  const Json* code = JsonReader::Find(*reply, "code");
  // The -1 matches neither known code, so a missing code would end in the unknown branch and never
  // pass as bought.
  const int64_t codeValue = code ? JsonReader::ToLong(*code).value_or(-1) : -1;
  if (codeValue == kCodeShortOfTickets) {
    // Released so that the player can get tickets and tap again in the same popup. At a price of 5
    // with 3 tickets held, the shortage shown is 2.
    purchasing = false;
    CurrencyManager::Refresh(true);
    CurrencyManager::ShowInsufficientTicketsPopUp(ticketsPrice - CurrencyManager::Tickets());
    return;
  }
  if (codeValue != kCodeBought) {
    // An answer the game does not know must not lock the button for good.
    engine::Debug::LogWarning(kUnknownCodeLog + std::to_string(codeValue));
    return Remove();
  }
  // A second guard beside the purchase lock: the spending is logged and the trip started at most
  // once per popup.
  if (startedTravel) return;
  startedTravel = true;
  CurrencyManager::LogTicketsSpent(ticketsPrice, CurrencyReasons::PurchasePrio);
  CurrencyManager::Refresh(true);
  GlobeScript::Travel(userTicketId, originId, destinationId, transportationType, coinsPrice,
                      ticketsPrice);
}

void DeparturePurchasePrioButtonScript::Awake() {
  Handle(messages::kClicked, &DeparturePurchasePrioButtonScript::Clicked);
}

void DeparturePurchasePrioButtonScript::Clicked() {
  if (PurchasePrio) PurchasePrio->PurchasePrio();
}

// Activation comes last, after the labels, the content and the button have been connected, since
// Loaded skips any label that is not set.
void DeparturePurchasePrioScript::BuildScene() {
  const DeparturePopupFrame frame =
      DeparturePopupFrame::Build(kPopupName, kDescriptionTerm, kBuyObject, kBuyTerm);
  auto* popup = frame.root->AddComponent<DeparturePurchasePrioScript>();
  popup->Content = frame.content;
  popup->DescriptionText = frame.description;
  popup->TicketsPriceText =
      scene::Label("TicketsPriceText", frame.content->transform(), {0, 0.1f, 0});
  frame.button->AddComponent<DeparturePurchasePrioButtonScript>()->PurchasePrio = popup;
  frame.root->SetActive(true);
}

}  // namespace game
