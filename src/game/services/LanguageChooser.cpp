/*
 * A click sets the button's LanguageCode on its Controller and then passes the click on; without a
 * Controller nothing happens.
 */
#include "game/services/LanguageChooser.h"

#include "game/common/Messages.h"
#include "game/services/LanguageSettings.h"

namespace game {

void LanguageChooser::Awake() { Handle(messages::kClicked, &LanguageChooser::Clicked); }

void LanguageChooser::Clicked() {
  if (!Controller) return;
  Controller->SetLanguage(LanguageCode);
  Controller->Clicked();
}

}  // namespace game
