#include "game/travel/TravelTicketsManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"

namespace game {

TravelTicketsManager* TravelTicketsManager::Instance() {
  return engine::InstanceSlot<TravelTicketsManager>().get();
}

TravelTicketsManager* TravelTicketsManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  engine::GameObject* obj = engine::GameObject::Create(kObjectPrefix + std::to_string(cityId) + ")",
                                                       handler ? handler->transform() : nullptr);
  auto* manager = obj->AddComponent<TravelTicketsManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<TravelTicketsManager>() = manager;
  return manager;
}

void TravelTicketsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TravelTicketsManager::RenderTicket(const Json& ticketObject, bool /*renderTicket*/) {
  const Json* id = JsonReader::Find(ticketObject, "id");
  std::optional<int64_t> ticketId = id ? JsonReader::ToLong(*id) : std::nullopt;
  if (!ticketId) {
    engine::Debug::LogWarning("A travel ticket without a numeric id is ignored.");
    return;
  }
  TravelWay way;
  way.Id = *ticketId;
  const int64_t type = JsonReader::Long(ticketObject, "travel_type_id", 1);
  way.TransportationType =
      type >= 1 && type <= 4 ? static_cast<TransportationTypes>(type) : TransportationTypes::FLIGHT;
  way.ToLocationId = JsonReader::Long(ticketObject, "to_location_id");
  way.TimestampDate = DateTime::Now().AddSeconds(
      static_cast<double>(JsonReader::Long(ticketObject, "departure_time_left")));
  way.PurchasedPrio = JsonReader::Bool(ticketObject, "purchased_prio");
  way.DestinationCityName = JsonReader::String(ticketObject, "city_name");
  way.DestinationCountryName = JsonReader::String(ticketObject, "country_name");
  ActiveTravelWay = way;
}

}  // namespace game
