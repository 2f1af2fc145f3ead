/*
 * Hands the backpack level as text to the level popup and blocks further taps with a flag that a
 * coroutine clears.
 */
#include "game/city/XpLevelButton.h"

#include <string>

#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"

namespace game {

void XpLevelButton::Awake() { Handle(messages::kClicked, &XpLevelButton::Clicked); }

void XpLevelButton::Clicked() {
  if (clicked) return;
  clicked = true;
  // Put before the popup is shown, so the level is already there when the popup first looks for
  // it.
  ParameterPassing::PutParameter(kLevelParameter,
                                 std::to_string(CurrencyManager::Data().backpackLevel));
  PopupsManager::Instance()->ShowPopup(kPopupName, transform()->position(), true, true);
  StartCoroutine(Unclick());
}

engine::Routine XpLevelButton::Unclick() {
  co_await Yielders::Get(kClickPauseSeconds);
  clicked = false;
}

}  // namespace game
