#pragma once
// The shut souvenir store's place: a tap tells why it is shut, before the
// first trip that it opens after travelling, later that it is closed.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class SouvenirStorePinpoint : public engine::Behaviour {
 public:
  static constexpr const char* kTitleTerm = "Souvenir store/SOUVENIR_STORE_CLOSED_TITLE";
  static constexpr const char* kClosedTerm = "Souvenir store/SOUVENIR_STORE_CLOSED_TEXT";
  static constexpr const char* kAfterTravelTerm =
      "Souvenir store/SOUVENIR_STORE_WILL_OPEN_AFTER_TRAVEL";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";

  std::string textToShow;

  void Awake() override;
  void Clicked();
};

}  // namespace game
