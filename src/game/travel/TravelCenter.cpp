// A minimal stand-in for the billboard screen's controller, so that the
// purchase popup and the tabbed layout link and run before the controller
// itself lands: it loads and merges the records and the card flags, and
// draws nothing. The controller's own file replaces this one whole.
#include "game/travel/TravelCenter.h"

#include <string>
#include <utility>

#include "game/common/CurrencyReply.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"

namespace game {
namespace {

// One slot for the whole program. Awake overwrites it, so the controller that woke last is the one
// Instance returns.
engine::Ref<TravelCenter>& Live() {
  static engine::Ref<TravelCenter> live;
  return live;
}

}  // namespace

TravelCenter* TravelCenter::Instance() { return Live().get(); }

void TravelCenter::Awake() { Live() = this; }

void TravelCenter::Start() { loadTravelInfo(false); }

void TravelCenter::Update() {
  // The label's text is built only when the balance differs from the last one seen, not on every
  // frame.
  if (SeenCoins == CurrencyManager::Coins()) return;
  SeenCoins = CurrencyManager::Coins();
  if (Coins) Coins->text = std::to_string(SeenCoins);
}

void TravelCenter::OnDestroy() {}

void TravelCenter::loadTravelInfo(bool isRefreshing, std::function<void()> callback) {
  // The reply may come after the screen has closed, so the handler holds a reference it can test
  // instead of a bare this.
  engine::Ref<TravelCenter> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kInfoScript,
      FormFields{{"c", std::to_string(Player::Data().currentCityId)}},
      [self, isRefreshing, callback = std::move(callback)](const std::optional<Json>& reply) {
        if (!self) return;
        // A first load empties the lists before the reply is checked, so a failed one leaves them
        // empty. A refresh keeps the records and merges into them.
        if (!isRefreshing) {
          self->travelWaysBus.clear();
          self->travelWaysTrain.clear();
          self->travelWaysBoat.clear();
          self->travelWaysFlight.clear();
        }
        if (!reply || !reply->is_object() || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey))
          return;
        const Json* code = JsonReader::Find(*reply, "code");
        // A missing code, or one that cannot be read as a number, counts as 0 and passes; any
        // other value ends the load without the callback.
        if (code && JsonReader::ToLong(*code).value_or(0) != 0) return;
        const Json* data = JsonReader::Object(*reply, "data");
        const Json* discounts = data ? JsonReader::Object(*data, "discounts") : nullptr;
        if (!discounts) return;
        self->TotalTravels = JsonReader::Int(*data, "total_travels");
        self->FlightDiscount = JsonReader::Int(*discounts, "travel_discount_flight");
        self->TrainDiscount = JsonReader::Int(*discounts, "travel_discount_train");
        self->BoatDiscount = JsonReader::Int(*discounts, "travel_discount_boat");
        self->BusDiscount = JsonReader::Int(*discounts, "travel_discount_bus");
        // The card flags follow the discounts on every load: a discount of 10 sets the flag, and a
        // later 0 clears it again.
        self->HasFlightCard = self->FlightDiscount > 0;
        self->HasTrainCard = self->TrainDiscount > 0;
        self->HasBoatCard = self->BoatDiscount > 0;
        self->HasBusCard = self->BusDiscount > 0;
        const std::pair<const char*, TransportationTypes> lists[] = {
            {"flight", TransportationTypes::FLIGHT},
            {"train", TransportationTypes::TRAIN},
            {"bus", TransportationTypes::BUS},
            {"boat", TransportationTypes::BOAT}};
        for (const auto& [key, type] : lists) {
          const Json* ways = JsonReader::Array(*data, key);
          // One missing list ends the whole merge. Without "bus", flight and train are already
          // merged, boat is not read and the callback does not run.
          if (!ways) return;
          auto& list = type == TransportationTypes::FLIGHT  ? self->travelWaysFlight
                       : type == TransportationTypes::TRAIN ? self->travelWaysTrain
                       : type == TransportationTypes::BUS   ? self->travelWaysBus
                                                            : self->travelWaysBoat;
          for (const Json& way : *ways) {
            const Json* id = JsonReader::Find(way, "id");
            const int64_t destination = id ? JsonReader::ToLong(*id).value_or(0) : 0;
            std::shared_ptr<TravelWay> found;
            // Matching by destination keeps one record for each. If the list holds 6 and 34 and
            // the reply brings 34 and 12, 34 is updated in place and 12 is appended. A record the
            // reply no longer mentions stays in the list.
            for (const auto& record : list)
              if (record && record->DestinationId == destination) found = record;
            if (found)
              self->getTravelWayFromJson(type, way, found);
            else
              list.push_back(self->getTravelWayFromJson(type, way));
          }
        }
        if (callback) callback();
      });
}

std::shared_ptr<TravelWay> TravelCenter::getTravelWayFromJson(
    TransportationTypes type, const Json& travelObject, std::shared_ptr<TravelWay> travelWay) {
  const Json* id = JsonReader::Find(travelObject, "id");
  const int64_t destination = id ? JsonReader::ToLong(*id).value_or(0) : 0;
  // A record passed in is filled and returned as the same object, which is why the merge can
  // ignore the result. A new one is made only when none is given.
  if (!travelWay) travelWay = std::make_shared<TravelWay>();
  // Several neighbouring arguments share a type, so two swapped prices or texts would still
  // compile; keep their order in step with SetData.
  travelWay->SetData(type, destination, JsonReader::String(travelObject, "name"),
                     JsonReader::String(travelObject, "country_name"),
                     JsonReader::Int(travelObject, "price"),
                     JsonReader::Int(travelObject, "discounted_price"),
                     JsonReader::Int(travelObject, "energy_gain"),
                     JsonReader::Int(travelObject, "wait_time_seconds"),
                     JsonReader::String(travelObject, "flag_image"),
                     JsonReader::String(travelObject, "airport_code"),
                     JsonReader::Int(travelObject, "unlock_price"));
  return travelWay;
}

void TravelCenter::Refresh(std::function<void()> callback) {
  engine::Ref<TravelCenter> self(this);
  // loadTravelInfo calls this as its last step, so an incomplete reply reaches neither
  // RefreshAllTickets nor the caller's callback.
  loadTravelInfo(true, [self, callback = std::move(callback)] {
    if (self) self->RefreshAllTickets();
    if (callback) callback();
  });
}

void TravelCenter::RefreshAllTickets() {}

void TravelCenter::ShowInfoPopup() {
  if (InformationPopup) InformationPopup->ShowPopup();
}

void TravelCenter::Buy(const std::shared_ptr<TravelWay>& t) {
  // Nothing is bought at this point: the chosen record only goes to the confirmation popup, and
  // without a popup the call does nothing.
  if (ConfirmationPopupScript) ConfirmationPopupScript->SetTravelWay(t);
}

engine::Routine TravelCenter::renderTickets() { co_return; }

}  // namespace game
