#pragma once
// The player's active travel ticket, fetched from the backend and handed to
// the ticket on the city HUD, and the purchase of a ticket. One manager for
// the whole run; each city only gives it its id.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"
#include "game/common/TravelWay.h"

namespace game {

class TravelTicketsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "TravelTicketsManager (cityId: ";
  static constexpr const char* kTicketsScript = "get_travel_tickets.php";
  static constexpr const char* kPurchaseScript = "purchase_travel_ticket.php";
  // Names a bought ticket's record: what the backend charged and waits.
  static constexpr const char* kTicketScript = "get_ticket.php";
  static constexpr const char* kBadTicketLog = "A travel ticket without a numeric id is ignored.";
  static constexpr const char* kBadPurchaseLog =
      "The ticket purchase was answered without a numeric ticket id.";
  static constexpr const char* kPurchaseRunningLog =
      "A ticket purchase is under way; the second one is ignored.";

  int64_t cityId = 0;
  // The active ticket, or none; only the end of a trip clears it.
  std::optional<TravelWay> ActiveTravelWay;

  static TravelTicketsManager* Instance();
  // Makes the manager on the first call; later calls only change its city.
  static TravelTicketsManager* Init(int64_t cityId);
  void SetCityId(int64_t cityId);

  // Fetches the active ticket and renders it; `callback` runs after every
  // reply with code 0, also one whose record cannot be used (told as such).
  void Refresh(bool renderTicket = true, std::function<void()> callback = {});
  // Builds the active ticket from a ticket record and, when asked, shows it
  // on the HUD; a record without a numeric "id" is logged and ignored
  // (false; an empty record, the backend's "none", is no fault).
  bool RenderTicket(const Json& ticketObject, bool renderTicket = true);

  // success is true only for a bought ticket: "success" true, code 0 and a
  // numeric "ticket_id". A refusal brings its code (2: short of coins), no
  // reply or an unusable one code -1; the ticket id is -1 unless bought.
  using BuyCallback = std::function<void(bool success, int code, int64_t ticketId)>;
  // Buys the offer; a call while a purchase runs is ignored. The coins
  // reported spent and the reminder's moment are those of the backend's
  // ticket record.
  static void Buy(const TravelWay& way, BuyCallback callback, bool free = false);
  // A purchase is waiting for its reply.
  static bool Buying();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Rename();
};

}  // namespace game
