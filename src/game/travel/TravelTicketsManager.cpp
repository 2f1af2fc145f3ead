/*
 * Fetches the active travel ticket and buys new ones, along two separate paths. Refresh posts the
 * city id, checks the reply and hands its record to RenderTicket, which stores it in
 * ActiveTravelWay and can pass it on to the HUD. Buy is static and needs no manager: it raises the
 * buying flag, posts the offer with retries and, once the ticket is bought, lets ReportPurchase
 * fetch its record before the caller's callback runs. Buy leaves ActiveTravelWay as it was, so a
 * bought ticket gets there through a later Refresh or RenderTicket.
 */
#include "game/travel/TravelTicketsManager.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/ui/CityHUDElement.h"

namespace game {
namespace {

struct PurchaseState {
  bool buying = false;
};
// The flag lives in the current World's state and not in the manager, so the static Buy and Buying
// share it without an instance.
bool& BuyingFlag() { return engine::World::Current().State<PurchaseState>().buying; }

// The reply carries a code that reads as the number 0.
bool CodeZero(const Json& reply) {
  const Json* code = JsonReader::Find(reply, "code");
  // A missing code fails here, while PurchaseCode below takes a missing one as 0.
  return code && JsonReader::ToLong(*code) == 0;
}

// After a purchase: the spend and the reminder follow the backend's record
// of the ticket, so a free intro ticket or a server-side price counts as
// the server decided.
void ReportPurchase(int64_t ticketId, TransportationTypes type, std::string cityName,
                    std::function<void()> done) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + TravelTicketsManager::kTicketScript,
      FormFields{{"t", std::to_string(ticketId)}},
      [type, cityName = std::move(cityName),
       done = std::move(done)](const std::optional<Json>& reply) {
        const Json* data =
            reply && JsonReader::Has(*reply, CurrencyReply::kSuccessKey) && CodeZero(*reply)
                ? JsonReader::Object(*reply, "data")
                : nullptr;
        // A missing record costs only the spend report and the reminder. The purchase itself
        // stands, so this branch still goes on to done().
        if (!data) {
          engine::Debug::LogWarning(std::string("The bought ticket's record of ") +
                                    TravelTicketsManager::kTicketScript +
                                    " did not arrive; its reminder waits for the HUD ticket.");
        } else {
          CurrencyManager::LogCoinsSpent(JsonReader::Long(*data, "purchase_coins"),
                                         CurrencyReasons::TravelCenter);
          const double left = JsonReader::Double(*data, "departure_time_left");
          // With no time left the ticket can be used already, so no reminder is scheduled. With 90
          // seconds left it is set for 90 seconds from now.
          if (left > 0)
            TrekvaleManager::SchedulePush(TravelWay::kTicketReadyPush,
                                          TravelWay::TicketReadyPushText(type, cityName),
                                          DateTime::Now().AddSeconds(left));
        }
        // Runs on both branches, because Buy's caller gets its answer and the buying flag is
        // lowered only through this call.
        done();
      });
}

// The purchase's code: 0 when there is none, none when it is no number.
std::optional<int64_t> PurchaseCode(const Json& reply) {
  const Json* code = JsonReader::Find(reply, "code");
  return code ? JsonReader::ToLong(*code) : std::optional<int64_t>(0);
}

// Zero and negative ids count as no ticket, the same as a missing or unreadable one.
std::optional<int64_t> PurchasedTicketId(const Json& reply) {
  const Json* id = JsonReader::Find(reply, "ticket_id");
  const std::optional<int64_t> value = id ? JsonReader::ToLong(*id) : std::nullopt;
  return value && *value > 0 ? value : std::nullopt;
}

// A refusal with a readable code, or a yes with the bought ticket's id.
// Anything else is asked again with its request id, so a purchase the
// server made is not lost to a bad answer.
bool PurchaseUsable(const Json& reply) {
  if (!JsonReader::Has(reply, CurrencyReply::kSuccessKey)) return false;
  const std::optional<int64_t> code = PurchaseCode(reply);
  if (!code) return false;
  // A refusal with code 2 is final and passes without a ticket. Success with code 0, or with no
  // code at all, goes on to the id check, so a "ticket_id" of 0 makes the reply unusable.
  if (!CurrencyReply::SuccessTrue(reply) || *code != 0) return true;
  return PurchasedTicketId(reply).has_value();
}

// Tests in the same order as PurchaseUsable, so the text names the first check that failed; what
// remains after the first two is the missing ticket id.
std::string PurchaseFault(const Json& reply) {
  if (!JsonReader::Has(reply, CurrencyReply::kSuccessKey)) return "it has no \"success\"";
  if (!PurchaseCode(reply)) return "its code is no number";
  return TravelTicketsManager::kBadPurchaseLog;
}

}  // namespace

TravelTicketsManager* TravelTicketsManager::Instance() {
  return engine::InstanceSlot<TravelTicketsManager>().get();
}

// One manager serves all cities: a second call finds it in the slot and only changes its city and
// object name.
TravelTicketsManager* TravelTicketsManager::Init(int64_t cityId) {
  if (TravelTicketsManager* manager = Instance()) {
    manager->SetCityId(cityId);
    return manager;
  }
  engine::GameObject* obj = engine::GameObject::Create(kObjectPrefix);
  auto* manager = obj->AddComponent<TravelTicketsManager>();
  engine::InstanceSlot<TravelTicketsManager>() = manager;
  manager->SetCityId(cityId);
  return manager;
}

// Keeps the object through scene changes, so ActiveTravelWay outlives the city scene that fetched
// it.
void TravelTicketsManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void TravelTicketsManager::SetCityId(int64_t id) {
  cityId = id;
  Rename();
}

void TravelTicketsManager::Rename() {
  // The prefix opens the bracket that the last piece closes: city 7 with uid u1 reads
  // "TravelTicketsManager (cityId: 7, uid: u1)".
  gameObject()->set_name(kObjectPrefix + std::to_string(cityId) + ", uid: " +
                         engine::PlayerPrefs::GetString(TrekvaleKeys::kUidPref, "") + ")");
}

void TravelTicketsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TravelTicketsManager::Refresh(bool renderTicket, std::function<void()> callback) {
  // The reply may come after the manager is destroyed; the Ref then tests false and the reply is
  // dropped, callback included.
  engine::Ref<TravelTicketsManager> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kTicketsScript, FormFields{{"c", std::to_string(cityId)}},
      [self, renderTicket, callback = std::move(callback)](const std::optional<Json>& reply) {
        if (!self || !reply || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey) ||
            !CodeZero(*reply))
          return;
        const Json* data = JsonReader::Find(*reply, "data");
        // The backend answers {} for no ticket: anything else that is no
        // ticket record is a reply the game cannot use.
        if (!data || !data->is_object())
          WwwManager::ReportUnusableReply(kTicketsScript, "its data is no ticket object");
        else if (!self->RenderTicket(*data, renderTicket))
          WwwManager::ReportUnusableReply(kTicketsScript, kBadTicketLog);
        // Runs after RenderTicket, so the callback already sees the new ActiveTravelWay. An empty
        // record leaves the earlier ticket in place.
        if (callback) callback();
      });
}

bool TravelTicketsManager::RenderTicket(const Json& ticketObject, bool renderTicket) {
  const Json* id = ticketObject.is_object() ? JsonReader::Find(ticketObject, "id") : nullptr;
  const std::optional<int64_t> ticketId = id ? JsonReader::ToLong(*id) : std::nullopt;
  if (!ticketId) {
    // The backend answers {} when he holds none: nothing to say then.
    if (ticketObject.is_object() && ticketObject.empty()) return true;
    engine::Debug::LogWarning(kBadTicketLog);
    return false;
  }
  const auto type =
      static_cast<TransportationTypes>(JsonReader::Int(ticketObject, "travel_type_id"));
  const double left = JsonReader::Double(ticketObject, "departure_time_left");
  // The departure is counted from this device's clock plus the remaining seconds, so the two
  // clocks need not agree.
  const DateTime departure = DateTime::Now().AddSeconds(left);
  const Json* prio = JsonReader::Find(ticketObject, "purchased_prio");
  // An unreadable "purchased_prio" compares unequal to 1 and so counts as not set.
  TravelWay way(*ticketId, type, JsonReader::Long(ticketObject, "to_location_id"),
                departure.Ticks(), prio && JsonReader::ToLong(*prio) == 1);
  way.DestinationCityName = JsonReader::String(ticketObject, "city_name");
  way.DestinationCountryName = JsonReader::String(ticketObject, "country_name");
  if (left <= 0) way.Ready = true;
  // Stored before the HUD is considered, so a call with renderTicket false still updates the
  // active ticket.
  ActiveTravelWay = std::move(way);
  if (!renderTicket) return true;
  if (DepartureTicket* hud = DepartureTicket::Instance()) {
    hud->SetTravelWay(*ActiveTravelWay);
    if (auto* element = hud->GetComponent<CityHUDElement>()) element->Show(false);
  }
  return true;
}

bool TravelTicketsManager::Buying() { return BuyingFlag(); }

void TravelTicketsManager::Buy(const TravelWay& way, BuyCallback callback, bool free) {
  // The callback of an ignored call never runs, so a caller that waits for it should ask Buying
  // first.
  if (BuyingFlag()) {
    engine::Debug::Log(kPurchaseRunningLog);
    return;
  }
  BuyingFlag() = true;
  // Departure in whole Unix seconds: at 1000 seconds after the epoch with a wait of 600, "dt" is
  // 1600 and "dtl" is 600.
  const int64_t departs = DateTime::Now().Ticks() / TimeSpan::TicksPerSecond -
                          DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond + way.WaitTimeSeconds;
  FormFields fields{{"c", std::to_string(Player::Data().currentCityId)},
                    {"d", std::to_string(way.DestinationId)},
                    {"t", std::to_string(static_cast<int>(way.TransportationType))},
                    {"dt", std::to_string(departs)},
                    {"dtl", std::to_string(way.WaitTimeSeconds)},
                    {"p", std::to_string(way.DiscountedPrice)},
                    {"it", free ? "1" : "0"}};
  // Copied out because way is the caller's reference and may be gone when the reply arrives.
  const TransportationTypes type = way.TransportationType;
  std::string cityName = way.DestinationCityName;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kPurchaseScript, std::move(fields), &PurchaseUsable,
      [type, cityName = std::move(cityName), callback = std::move(callback)](
          const std::optional<Json>& reply, bool usable) {
        auto finish = [callback](bool success, int code, int64_t ticketId) {
          // Lowered before the callback, so the callback itself may start the next purchase.
          BuyingFlag() = false;
          if (callback) callback(success, code, ticketId);
        };
        if (!reply) return finish(false, -1, -1);
        if (!usable) {
          WwwManager::ReportUnusableReply(kPurchaseScript, PurchaseFault(*reply));
          return finish(false, -1, -1);
        }
        const int code = static_cast<int>(PurchaseCode(*reply).value_or(-1));
        if (!CurrencyReply::SuccessTrue(*reply) || code != 0) return finish(false, code, -1);
        // PurchaseUsable lets success with code 0 through only with a positive id, which this
        // dereference relies on.
        const int64_t ticketId = *PurchasedTicketId(*reply);
        // The flag stays up until the record's request has ended too, so Buying is true a little
        // longer than the purchase post itself.
        ReportPurchase(ticketId, type, cityName, [finish, ticketId] { finish(true, 0, ticketId); });
      });
}

}  // namespace game
