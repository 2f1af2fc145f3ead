#include "game/services/LanguageChooser.h"

#include "game/services/LanguageSettings.h"

namespace game {

void LanguageChooser::Awake() { Handle("Clicked", &LanguageChooser::Clicked); }

void LanguageChooser::Clicked() {
  if (!Controller) return;
  Controller->SetLanguage(LanguageCode);
  Controller->Clicked();
}

}  // namespace game
