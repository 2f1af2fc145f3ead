/*
 * Puts the older travel scenes and the sight photo scene into words for the text view.
 * AddOlderTravelDescribers registers two functions: Control says what a tap on a single object
 * does, and OlderTravelScreenLines gives the header lines. Both read the live game objects at each
 * call and keep no state, so the text follows whatever is shown at that moment.
 */
#include "OlderTravelDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/activities/SightBackToCityButton.h"
#include "game/activities/SightCameraButton.h"
#include "game/activities/SightCloseButton.h"
#include "game/activities/SightController.h"
#include "game/activities/SightFacebookShareButton.h"
#include "game/activities/SightGiveButton.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/Transportation.h"
#include "game/travel/TransportationTowards.h"

namespace trekvale {
namespace {

// A fade in progress, as the cover's alpha shows it.
std::optional<std::string> Fade(const engine::Ref<engine::GameObject>& cover) {
  // A cover that is hidden, has no sprite or is fully clear gives no line. Otherwise alpha 0.4
  // reads as a fade and alpha 1 as a black screen.
  if (!Up(cover)) return std::nullopt;
  auto* sprite = cover->GetComponent<engine::SpriteRenderer>();
  if (!sprite || sprite->alpha() <= 0) return std::nullopt;
  return std::string(sprite->alpha() >= 1 ? "the screen is black" : "the screen fades");
}

// Any number without a case of its own, 3 or 0 for instance, is told as a boat.
const char* VehicleName(int travelWay) {
  switch (travelWay) {
    case 2:
      return "train";
    case 4:
      return "bus";
    case 1:
      return "airplane";
    default:
      return "boat";
  }
}

// The first matching component decides, and an object with none of them gives no value, which
// leaves it without words from here.
std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* camera = go.GetComponent<game::SightCameraButton>())
    return std::string(camera->isActive ? "takes a photo" : "flashing");
  // A button worth 5 reads "gives $5", with the red note added when the purse does not cover it.
  if (auto* give = go.GetComponent<game::SightGiveButton>())
    return "gives $" + std::to_string(give->value) + (give->canAfford ? "" : " (red: too little)");
  if (go.GetComponent<game::SightCloseButton>()) return std::string("closes the photo");
  if (go.GetComponent<game::SightFacebookShareButton>()) return std::string("shares the photo");
  if (go.GetComponent<game::SightBackToCityButton>()) return std::string("back to the city");
  return std::nullopt;
}

}  // namespace

// Each screen is tested on its own rather than as one choice, so two that are shown together both
// get their lines, in this order. With none shown the list is empty.
std::vector<std::string> OlderTravelScreenLines() {
  std::vector<std::string> lines;
  if (auto* towards = Shown<game::TransportationTowards>()) {
    std::string line = "Travel: the globe ";
    line += towards->turned ? "has turned to its target, the bulls-eye shows"
                            : "turns towards its target";
    line += towards->sceneName.empty() ? "; waiting for the destination"
                                       : "; bound for " + towards->sceneName;
    lines.push_back(line);
    if (auto fade = Fade(towards->fadeInCover)) lines.push_back("Travel: " + *fade);
  }
  if (auto* transportation = Shown<game::Transportation>()) {
    lines.push_back(transportation->done ? "Travel: arriving"
                                         : "Travel: on the way, waiting for the trip's end");
    if (auto fade = Fade(transportation->fadeInCover)) lines.push_back("Travel: " + *fade);
  }
  if (auto* arrival = Shown<game::ArrivingToCity>()) {
    // Once the tourist center is loaded the vehicle no longer matters, so only the city is named.
    if (arrival->touristCenterLoaded)
      lines.push_back("Arrival: at the tourist center of " + arrival->citySceneName);
    else
      lines.push_back("Arrival: the " + std::string(VehicleName(arrival->travelWay)) +
                      " arrives in " + arrival->citySceneName);
  }
  if (auto* sight = Shown<game::SightController>()) {
    lines.push_back("Sight photo: " + sight->imageName + ", purse $" +
                    std::to_string(sight->currentCash) +
                    (sight->canDonateCash ? ", gifts welcome" : ""));
    if (sight->photoShown()) lines.push_back("Sight photo: a photo of " + sight->imageName);
    // The flash is found by its object's name, not through the controller, and a clear sprite
    // means that no flash is going on.
    if (engine::GameObject* flash = engine::GameObject::Find(game::SightController::kFlashRectName))
      if (auto* sprite = flash->GetComponent<engine::SpriteRenderer>();
          sprite && sprite->alpha() > 0)
        lines.push_back("Sight photo: the camera flashes");
  }
  return lines;
}

void AddOlderTravelDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(OlderTravelScreenLines);
}

}  // namespace trekvale
