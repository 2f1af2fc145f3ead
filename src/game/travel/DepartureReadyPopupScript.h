#pragma once
// "DepartureReadyPopup": the ticket whose wait is over, loaded from the
// backend by the "ticket_id" parameter, and the button that starts the
// trip. A popup that cannot load its ticket removes itself.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/common/TransportationTypes.h"

namespace game {

class DepartureReadyPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "DepartureReadyPopup";
  static constexpr const char* kTicketScript = "get_ticket.php";
  static constexpr const char* kTravelNowObject = "TravelNowButton";
  static constexpr const char* kDescriptionTerm = "Travel/DEPARTURE_READY_TEXT";
  static constexpr const char* kTravelNowTerm = "Travel/DEPARTURE_TRAVEL_NOW";

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::SpriteRenderer> TravelTypeImage;
  // Flight, train, boat, bus.
  std::array<std::shared_ptr<engine::Sprite>, 4> transportSprites;
  int64_t userTicketId = 0;
  int64_t originId = 0;
  int64_t destinationId = 0;
  TransportationTypes transportationType = TransportationTypes::FLIGHT;
  int64_t purchaseCoins = 0;

  // Starts the trip, without the one-tap guard of the button.
  void StartTravelling();

  void Start() override;

  static void BuildScene();

 private:
  void Loaded(const std::optional<Json>& reply);
};

// The popup's button: one trip per popup, however often it is tapped.
class TravelNowButton : public engine::Behaviour {
 public:
  engine::Ref<DepartureReadyPopupScript> DepartureReadyPopup;
  bool hasClicked = false;

  void Clicked();
  void Awake() override;
};

// What both departure popups read: the ticket id of the parameter bundle,
// and the destination's names from a ticket record.
struct DepartureTicketRecord {
  // None when the bundle has no "ticket_id" or it is not a number.
  static std::optional<int64_t> TicketIdParameter();
  // "local_city_name" unless empty, else "city_name"; the same for the
  // country.
  static std::string CityName(const Json& data);
  static std::string CountryName(const Json& data);
  // The reply has "success" and a code that reads as the number 0.
  static bool Usable(const std::optional<Json>& reply);
  // The ticket of a usable reply; none when it is not, and a "data" that is
  // no ticket with a numeric "id" is told as a reply the game cannot use.
  static const Json* Data(const std::optional<Json>& reply, const std::string& script);
  // Replaces the first "[n]" with the text.
  static void Fill(std::string& text, int n, const std::string& value);
};

// The frame both departure popups are built in: the popup object, inactive
// until its builder has wired it; a backdrop; the content, hidden until the
// ticket is loaded, with the description's text and the action button; and
// a close button that closes the popup.
struct DeparturePopupFrame {
  engine::GameObject* root = nullptr;
  engine::GameObject* content = nullptr;
  engine::TextLabel* description = nullptr;
  engine::GameObject* button = nullptr;

  static DeparturePopupFrame Build(const char* popupName, const char* descriptionTerm,
                                   const char* buttonName, const char* buttonTerm);
};

}  // namespace game
