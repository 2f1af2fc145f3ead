#include "game/jobs/ExitGamePopupScript.h"

namespace game {

void ExitGamePopupScript::Show(Callback /*yesCallback*/, Callback /*noCallback*/) {}
bool ExitGamePopupScript::Showing() { return false; }
void ExitGamePopupScript::YesClicked() {}
void ExitGamePopupScript::NoClicked() {}

}  // namespace game
