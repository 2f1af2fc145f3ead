#include "GlobeSteps.h"

#include "Round.h"
#include "Shown.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeZoomer.h"
#include "game/ui/SceneLoadingScript.h"

namespace trekvale {
namespace {

constexpr const char* kMenuGlobeObject = "GlobeButton";
// Game seconds the globe has to load and come to rest, and a tap to reach
// a button.
constexpr double kOpenSeconds = 15;
constexpr double kReachSeconds = 3;
// The globe shows an early-access city by itself once it has loaded.
constexpr double kGlobeShowsSeconds = 5;

}  // namespace

game::GlobeScript* ShownGlobe() {
  game::GlobeScript* globe = engine::FindObjectOfType<game::GlobeScript>();
  return globe && Up(globe->gameObject()) ? globe : nullptr;
}

game::GlobeLocationPopupScript* ShownGlobePanel() {
  game::GlobeLocationPopupScript* panel = game::GlobeLocationPopupScript::Instance();
  return panel && Up(panel->gameObject()) ? panel : nullptr;
}

bool GlobeStill() {
  game::GlobeScript* globe = ShownGlobe();
  if (!globe || !globe->Loaded) return false;
  if (globe->Zoomer && globe->Zoomer->IsAnimating) return false;
  for (auto* r : engine::FindObjectsOfType<game::GlobeRotator>())
    if (r->IsAnimating) return false;
  return true;
}

bool GlobeAtRest() { return GlobeStill() && !game::GlobeLocationPopupScript::IsShowing(); }

engine::Routine Round::OpenGlobe(std::string& why) {
  why.clear();
  auto menu = []() -> engine::GameObject* {
    engine::GameObject* button = engine::GameObject::Find(kMenuGlobeObject);
    return Up(button) && NoPopup() ? button : nullptr;
  };
  if (menu() &&
      !co_await engine::WithTimeout(TapWhenSeen("the globe button", menu), kReachSeconds)) {
    Say("tapped the city menu's globe button");
  } else {
    // The menu keeps its globe hidden from a new player; the round opens
    // the globe as the button does.
    game::SceneLoadingScript::Load(game::GlobeScript::kSceneName, false, false);
    Say("the city menu keeps its globe hidden here; opened " +
        std::string(game::GlobeScript::kSceneName) + " as its button does");
  }
  auto loaded = [] { return ShownGlobe() && ShownGlobe()->Loaded; };
  if (co_await engine::WithTimeout(engine::WaitUntil(loaded), kOpenSeconds)) {
    why = "the globe did not load";
    co_return;
  }
  co_await engine::WaitForSeconds(kGlobeShowsSeconds);
  // What the globe showed by itself (an early-access city) goes first.
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    why = "the globe's popups did not close";
    co_return;
  }
  auto panel = []() -> engine::GameObject* {
    game::GlobeLocationPopupScript* p = ShownGlobePanel();
    return p && NoPopup() ? p->gameObject() : nullptr;
  };
  if (ShownGlobePanel()) {
    const std::string shown = ShownGlobePanel()->Location.Name;
    if (!co_await TapOnceUp("the city panel", panel, kReachSeconds)) {
      why = "the panel of " + shown + " is out of reach";
      co_return;
    }
    Say("closed the panel of " + shown + " the globe showed");
  }
  auto rest = [] { return GlobeAtRest() && !ShownGlobePanel(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(rest), kOpenSeconds))
    why = "the globe did not come to rest";
}

}  // namespace trekvale
