#pragma once
// The street-guitar popup; for now the wait a video shortens.
#include "engine/Behaviour.h"

namespace game {

class GuitarPopupScript : public engine::Behaviour {
 public:
  // The open screen, or null.
  static GuitarPopupScript* Instance();
  static constexpr const char* kRemoveGuitarTimeScript = "remove_guitar_time.php";

  void Awake() override;
  // Asks the backend to take the remote number of minutes off the wait.
  void Remove15MinDone();
};

}  // namespace game
