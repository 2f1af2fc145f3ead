#pragma once
// A sight's visual parts under its place (locked, open, completed, the
// halo) and the cinematic that plays when the sight is completed for the
// first time: the city dims into a wide-screen frame, the camera flies to
// the sight, spotlights and particles play, and the next sight is unveiled
// with a halo.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class PinPointScript;

class SightPinPointScript : public engine::Behaviour {
 public:
  // Triggers of the sight places' animators.
  static constexpr const char* kSightCompletedTrigger = "SightCompleted";
  static constexpr const char* kSightUnlockedTrigger = "SightUnlocked";
  static constexpr const char* kHideWideScreenTrigger = "HideWideScreen";
  // The sights manager shows the marks these keys allow.
  static constexpr const char* kAllowedUnlockedMarkPref = "ALLOWED_UNLOCKED_MARK_";
  static constexpr const char* kAllowedCheckMarkPref = "ALLOWED_CHECK_MARK_";
  static constexpr const char* kBackgroundObjects = "BackgroundObjects";
  static constexpr const char* kClickBlock = "ClickBlock(Clone)";
  static constexpr const char* kShouldShowLog = "Should show ";
  static constexpr const char* kDidShowLog = "Did show ";

  static constexpr float kPopupPollSeconds = 0.1f;
  static constexpr float kOwnPinpointSeconds = 2;
  static constexpr float kWideScreenSeconds = 0.5f;
  static constexpr float kZoomSeconds = 0.6f;
  static constexpr float kUnlockSoundSeconds = 2;
  static constexpr float kParticleSeconds = 0.5f;
  static constexpr float kMaxSpotlightDelaySeconds = 0.15f;
  static constexpr float kSpotlightsSeconds = 4;
  static constexpr float kNextSightSeconds = 2;
  static constexpr float kHaloSeconds = 3.5f;
  static constexpr float kCameraBackSeconds = 1;
  static constexpr float kHideWideScreenSeconds = 0.5f;
  static constexpr float kRefreshSeconds = 0.5f;
  // The camera looks a little above a sight and comes close.
  static constexpr float kZoomRise = 0.45f;
  static constexpr float kZoomScale = 3;
  static constexpr float kRestZoomScale = 5;
  static constexpr float kParticleRise = 0.5f;
  static constexpr float kParticleDepth = -8.5f;
  static constexpr float kSpotlightDepth = -0.5f;
  // A spotlight position this near (0, 0) is an unset one.
  static constexpr float kUnsetSpotlight = 0.001f;
  static constexpr float kHaloScale = 0.7f;

  // Filled in by the activities, whose sights manager redraws the sights.
  struct Hooks {
    std::function<void()> refreshSightsDayTime;
  };
  static Hooks& hooks();

  // Set in the scene.
  engine::Ref<engine::GameObject> UnlockedObject;
  engine::Ref<engine::GameObject> CompletedObject;
  engine::Ref<engine::GameObject> LockedObject;
  // Carries a KeepScale.
  engine::Ref<engine::GameObject> Halo;
  engine::Prefab Spotlight;
  // Its animator has the trigger "HideWideScreen".
  engine::Prefab WideScreen;
  engine::Prefab Particle1;
  // Optional: over the newly unveiled sight.
  engine::Prefab Particle2;
  std::vector<engine::Vector3> SpotlightPositions;

  // From the start of any sight's cinematic to its end; the HUD, the
  // tutorial and the passport's star notice wait for it.
  static bool& PendingCinematic();
  // This sight's cinematic runs; the sights manager leaves its place alone.
  bool RunningCinematic = false;

  // Starts the cinematic on this completed sight; `unlockedPinpoint` is the
  // place of the next sight, none or `isLastPinpoint` when there is none.
  void StartHalo(PinPointScript* unlockedPinpoint, bool isLastPinpoint);

 private:
  engine::Routine unlockCinematic(engine::Ref<PinPointScript> unlockedPinpoint,
                                  bool isLastPinpoint);
  void ZoomTo(engine::Vector3 at, float scale, bool clamp);
  void PlaceSpotlight(const engine::Vector3& at, bool mirrored);
};

}  // namespace game
