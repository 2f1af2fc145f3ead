#pragma once
// The city's places as scene data: the "PinPoints" container with its
// places, the weather under "DragObject" and the night overlay.
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/city/PinPointScript.h"

namespace game {

class CityPlaces {
 public:
  static constexpr const char* kDragObject = "DragObject";
  static constexpr const char* kContainer = "PinPoints";
  static constexpr const char* kNightOverlay = "NightOverlay";
  static constexpr const char* kSunriseObject = "Sunrise";
  static constexpr const char* kSunsetObject = "Sunset";
  static constexpr const char* kSunriseParticles = "SunriseSleepingParticles";
  static constexpr const char* kSleepingParticles = "SleepingParticles";
  static constexpr const char* kRainSound = "RainSound";
  static constexpr const char* kKeyObject = "Key";
  static constexpr const char* kAttention = "Attention";
  static constexpr const char* kHighlight = "Highlight";
  static constexpr const char* kRotatingGlow = "RotatingGlow";
  static constexpr const char* kFlashChild = "Flash";
  static constexpr const char* kSouvenirStore = "SouvenirStorePinPoint";
  // The flash over an open sight, which the sights manager puts there.
  static constexpr const char* kCameraFlashTemplate =
      "GlobalResources/All/PinPoints/PinPointSightSeeingCameraFlash";
  // The night overlay's full darkness.
  static constexpr float kNightAlpha = 0.6f;
  // How many places of a kind the default layout holds; a held job without
  // a free place of its kind is not shown, and the start city hands out
  // three starter quiz jobs and four starter game jobs.
  static constexpr int kStreetQuestions = 3;
  static constexpr int kQuizJobs = 3;
  static constexpr int kGameJobs = 4;
  static constexpr int kSights = 3;

  // Builds the places of city `cityId` under the scene's root.
  static void Build(engine::GameObject* root, int cityId);

  // The sign animation every place plays: shown, folded away, hidden.
  static std::shared_ptr<const engine::AnimatorController> PinPointController();
  // One place of a kind under `parent`, with its sign, collider and
  // animator; its fields are set before it wakes.
  static PinPointScript* MakePinPoint(engine::Transform* parent, PinPointTypes type,
                                      const std::string& name, engine::Vector3 at, bool nightObject,
                                      const std::string& sceneToOpen, bool opensPopup = true,
                                      int64_t objectExtra = 0);
  // The camera flash a visitable sight wears.
  static engine::GameObject* BuildCameraFlash();
  // The souvenir store's two places, which the registry puts where the
  // city data says.
  static engine::GameObject* BuildSouvenirStore();
};

}  // namespace game
