#pragma once
// A clickable place of the city: shown by day or by night, locked in the
// onboarding cities until its storage flag is set, and routing a tap to its
// popup or scene.
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/city/PinPointTypes.h"

namespace game {

class PinPointScript : public engine::Behaviour {
 public:
  PinPointTypes PinpointType = PinPointTypes::SINGLEQUESTION;
  bool nightObject = false;
  // The backend object bound to the place; 0 = free.
  int64_t ObjectId = 0;
  int64_t ObjectExtra = 0;

  bool IsTypeUnlocked() const;
  void Show();
  bool IsShown();
  void Hide(bool temporaryHide = false);
  void PopIn();
  // Opens the held job bound to this place as a tap would.
  void OpenJobPinpoint();
};

}  // namespace game
