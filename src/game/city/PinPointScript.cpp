#include "game/city/PinPointScript.h"

namespace game {

bool PinPointScript::IsTypeUnlocked() const { return true; }
void PinPointScript::Show() {}
bool PinPointScript::IsShown() { return false; }
void PinPointScript::Hide(bool) {}
void PinPointScript::PopIn() {}
void PinPointScript::OpenJobPinpoint() {}

}  // namespace game
