#pragma once
// The ticket on the city HUD while a bought ticket waits for boarding: the
// destination, a countdown to the departure and the reminder kept at that
// moment. Once the wait is over it shines, and a tap opens the departure
// popup; before that a tap offers to skip the wait for tickets.
//
// It is the city's departure board (the quiz and the tourist center hide
// and show it by that type), filled in by travel.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/TravelWay.h"

namespace game {

class BaseButton;

// The hours, minutes and seconds labels of the HUD ticket.
class DepartureTicketCountdownScript : public engine::Behaviour {
 public:
  static constexpr const char* kNoTicket = "99";
  static constexpr const char* kZero = "00";

  engine::Ref<engine::TextLabel> CountDownHoursText;
  engine::Ref<engine::TextLabel> CountDownMinutesText;
  engine::Ref<engine::TextLabel> CountDownSecondsText;
  std::optional<TravelWay> travelWay;
  // The ready hand-over has happened; a countdown hands over only once.
  bool readyChecked = false;

  void SetTravelWay(const TravelWay& way);
  void Update() override;

 private:
  void Write(const std::string& hours, const std::string& minutes, const std::string& seconds);
};

class DepartureTicket : public DepartureSystemScript {
 public:
  static constexpr const char* kTravelButtonObject = "TravelButton";
  static constexpr const char* kReadyObject = "Ready";
  static constexpr const char* kVipObject = "Vip";
  static constexpr const char* kCountdownObject = "Countdown";
  static constexpr const char* kDestinationObject = "Destination";
  static constexpr const char* kTicketIdParameter = "ticket_id";
  static constexpr const char* kReadyPopup = "DepartureReadyPopup";
  static constexpr const char* kPurchasePrioPopup = "DeparturePurchasePrioPopup";

  std::optional<game::TravelWay> TravelWay;
  engine::Ref<engine::TextLabel> DestinationText;
  engine::Ref<BaseButton> TravelButton;
  engine::Ref<engine::SpriteRenderer> TicketTop;
  engine::Ref<DepartureTicketCountdownScript> Countdown;
  engine::Ref<engine::GameObject> Ready;
  // The ticket pictures and top strips, by transport: flight, train, boat,
  // bus.
  std::array<engine::Ref<engine::GameObject>, 4> ticketSprites;
  std::array<std::shared_ptr<engine::Sprite>, 4> ticketTopSprites;
  // The skip-the-wait badge, shown while the ticket waits.
  engine::Ref<engine::GameObject> vipSprite;

  // The HUD ticket of the current city, or null.
  static DepartureTicket* Instance();
  // The ticket, hidden until a ticket is rendered, under the city's HUD.
  static DepartureTicket* Build(engine::Transform* hud);

  void SetTravelWay(const game::TravelWay& way);
  void ShowTravelPopup();
  // Whatever the argument, the popup opens at its city-view size.
  void ShowPurchasePrio(bool inCityView = false);
  // The countdown ran out: the backend's record makes it ready.
  void TicketBecameReady();
  void Clicked();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
