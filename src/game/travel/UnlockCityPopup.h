#pragma once
// "UnlockCityPopup": two shortcuts to a city that both end in a flight
// there at once: opening it early for tickets ("unlock_city.php", after
// the unlock animation) or travelling there now for coins
// ("buy_vip_ticket.php"). One purchase runs at a time; a not-enough popup
// or the reply ends it, and a trip once started is not bought again.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class UnlockCityPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "UnlockCityPopup";
  static constexpr const char* kUnlockScript = "unlock_city.php";
  static constexpr const char* kVipScript = "buy_vip_ticket.php";
  static constexpr const char* kCityIdKey = "city_id";
  static constexpr const char* kCityNameKey = "city_name";
  static constexpr const char* kPriceKey = "unlock_price";
  static constexpr const char* kWithTicketsKey = "with_tickets";
  static constexpr const char* kWithCoinsKey = "with_coins";
  static constexpr const char* kUnlockDescriptionTerm = "Unlock city/UNLOCK_CITY_DESCRIPTION";
  static constexpr const char* kCoinsDescriptionTerm = "Unlock city/UNLOCK_CITY_COINS_DESCRIPTION";
  static constexpr const char* kUnlockTitleTerm = "Unlock city/UNLOCK_CITY_TITLE";
  static constexpr const char* kTicketTitleTerm = "Unlock city/UNLOCK_CITY_TICKET_TITLE";
  static constexpr const char* kButtonTerm = "Unlock city/UNLOCK_CITY_BUTTON";
  static constexpr const char* kCityPrefix = "City_";
  static constexpr const char* kButtonObject = "UnlockCityButton";
  static constexpr const char* kNoCityLog = "UnlockCityPopup opened without a city";
  static constexpr const char* kBusyLog = "A purchase of the city runs already";
  static constexpr const char* kRefusedLog = "The shortcut to the city was refused with code ";
  static constexpr int kCodeBought = 0;
  static constexpr int kCodeShort = 1;
  static constexpr float kWaitSeconds = 0.5f;
  static constexpr float kUnlockAnimSeconds = 7;

  int64_t CityId = 0;
  std::string CityName;
  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::GameObject> UnlockTitle;
  engine::Ref<engine::GameObject> TicketTitle;
  engine::Ref<engine::TextLabel> CityDescriptionText;
  engine::Ref<engine::TextLabel> PriceText;
  engine::Ref<engine::GameObject> CitiesContainer;
  engine::Ref<engine::GameObject> TicketsContainer;
  engine::Ref<engine::GameObject> CoinsContainer;
  engine::Ref<engine::GameObject> UnlockAnim;
  int32_t cityPrice = 0;
  bool withTickets = false;
  bool shouldShowUnlockAnimation = false;
  // A purchase routine runs; further taps are ignored.
  bool purchasing = false;
  // The trip has been started; the popup goes with the scene.
  bool startedTravel = false;

  // Open the popup to unlock the city for tickets, or to travel there now
  // for coins; the price is the one shown, the backend decides the charge.
  static void ShowUnlockPopup(int64_t cityId, const std::string& cityName, int32_t price);
  static void ShowTravelNowPopup(int64_t cityId, const std::string& cityName, int32_t price);

  // Starts the purchase unless one runs or the trip has started.
  void Unlock();

  void Awake() override;
  void Start() override;

  static void BuildScene();

 private:
  static void Open(int64_t cityId, const std::string& cityName, int32_t price, const char* mode);
  engine::Routine Purchase();
  void Answered(const std::optional<Json>& reply, bool usable);
  void Remove();
};

class UnlockCityButton : public engine::Behaviour {
 public:
  engine::Ref<UnlockCityPopup> Unlock;

  void Awake() override;
  void Clicked();
};

}  // namespace game
