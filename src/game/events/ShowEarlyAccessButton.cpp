#include "game/events/ShowEarlyAccessButton.h"

#include "game/city/EarlyAccessPopup.h"
#include "game/common/Messages.h"

namespace game {

void ShowEarlyAccessButton::Awake() { Handle(messages::kClicked, &ShowEarlyAccessButton::Clicked); }

void ShowEarlyAccessButton::Clicked() {
  // No city set: nothing to announce.
  if (LocationId.empty()) return;
  EarlyAccessPopup::Show(LocationId, "0", /*inGlobe=*/false);
}

}  // namespace game
