/*
 * Gives both calls empty bodies, so neither changes anything here.
 */
#include "game/city/CityHUDElement.h"

namespace game {

void CityHUDElement::Show(bool) {}
void CityHUDElement::Hide(bool) {}

}  // namespace game
