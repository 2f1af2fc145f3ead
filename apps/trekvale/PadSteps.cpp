/*
 * Gives the rounds their common view of the Pad and the routine that opens it. The lookups read
 * the live scene at each call, so they can be polled inside a wait. OpenPad belongs to Round and
 * reports through `why`: empty means the Pad was asked to open, not that it is up, so callers
 * still wait for ShownPad.
 */
#include "PadSteps.h"

#include "Round.h"
#include "Shown.h"
#include "game/activities/pad/PadController.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"

namespace trekvale {
namespace {
// Game seconds a tap has to reach the Pad button.
constexpr double kReachSeconds = 3;
}  // namespace

game::PadController* ShownPad() {
  game::PadController* pad = Shown<game::PadController>();
  // A Pad without a city counts as not shown, so callers can read Location() from the result
  // without testing it.
  return pad && pad->Location() ? pad : nullptr;
}

bool PadLoading() {
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call) continue;
    // Compared by script name, since the address of a call holds more than that.
    const std::string script = game::WwwManager::ScriptName(call->url);
    if (script == game::PadController::kPadScript ||
        script == game::PadChangeLocationContainer::kScript)
      return true;
  }
  return false;
}

std::string WithoutPadPrefix(std::string line) {
  if (line.rfind("Pad: ", 0) == 0) line.erase(0, 5);
  // Takes the indent off the row lines: "  star 2" becomes "star 2". A line of blanks only ends up
  // empty.
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

game::PadChangeLocationItem* PadTile(int64_t city) {
  game::PadController* pad = ShownPad();
  if (!pad || !pad->ChangeLocationContainer) return nullptr;
  auto* switcher = pad->ChangeLocationContainer->GetComponent<game::PadChangeLocationContainer>();
  if (!switcher) return nullptr;
  // A tile that exists but is not drawn does not count, so a result can be tapped.
  for (const auto& tile : switcher->Tiles)
    if (tile && tile->LocationId == city && Up(tile->gameObject())) return tile.get();
  return nullptr;
}

engine::Routine Round::OpenPad(std::string& why) {
  why.clear();
  game::CityHUD* hud = game::CityHUD::Instance();
  engine::Ref<game::CityHUDElement> element = hud ? hud->Pad : nullptr;
  if (!element) {
    why = "the HUD has no Pad button";
    co_return;
  }
  // Tested again at each check, because a popup may cover the button or the HUD may drop it during
  // the wait.
  auto button = [&element]() -> engine::GameObject* {
    return element && element->IsVisible && element->ButtonActive() && NoPopup()
               ? element->gameObject()
               : nullptr;
  };
  if (button() &&
      !co_await engine::WithTimeout(TapWhenSeen("the Pad button", button), kReachSeconds)) {
    Say("tapped the HUD's Pad button");
  } else {
    // Rome hides the button from a new player until he may leave; the
    // round opens the Pad as the button does.
    element->TutorialClicked();
    Say("the Pad button is hidden here; opened the Pad as its button does");
  }
}

}  // namespace trekvale
