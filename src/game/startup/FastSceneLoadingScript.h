#pragma once
// The animated cover every change of the main scene goes behind. It comes
// down, swaps the open scene for the loading scene, waits for the new scene
// to say it is ready, optionally shows the city timeline, and lifts.
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class FastSceneLoadingScript;

// The cover's moving pattern: its height runs from 100 down to 15 over
// 400 s, then starts again; stopping freezes it.
class FastSceneLoadingAnimatorScript : public engine::Behaviour {
 public:
  static constexpr float kFullHeight = 100;
  static constexpr float kHeightDrop = 85;

  engine::Ref<FastSceneLoadingScript> SceneLoading;
  engine::Ref<engine::SpriteRenderer> Pattern;
  double startTime = 0;
  double animTime = 400;
  bool stopped = false;

  void Stop() { stopped = true; }

  void Start() override;
  void Update() override;
};

class FastSceneLoadingScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Loading/FastSceneLoader";
  // Animation event: the cover has covered the screen.
  static constexpr const char* kShownEvent = "Shown";
  static constexpr const char* kHideParameter = "hide";
  static constexpr const char* kHideSomeParameter = "hideSome";
  static constexpr const char* kTimelinePopup = "TimelinePopup";
  static constexpr const char* kTimelineNotOpenedLog =
      "The timeline did not open; the cover lifts without it";
  static constexpr const char* kArenaScene = "TrekvaleArena";
  static constexpr const char* kNewArenaScene = "TrekvaleArenaNew";
  // Above the fade screen and the popup stack.
  static constexpr int kSortingOrder = 6000;
  // Under the timeline popup while it shows.
  static constexpr int kTimelineBackgroundOrder = 199;
  static constexpr int kTimelineSortOrder = 1000;

  // The current cover, or null.
  static FastSceneLoadingScript* Instance();
  static bool& IsShown();
  static bool& IsHiding();
  // False from the start of a load until the cover starts to lift.
  static bool& TimelineLoadingDone();
  // The timeline popup is to be shown or is showing; the timeline clears it
  // when it closes.
  static bool& PendingTimeline();

  // Starts a scene change behind a new cover; null when the cover's
  // template is missing (nothing happens then).
  static FastSceneLoadingScript* Load(const std::string& sceneName, bool endWithTimeline);
  static engine::GameObject* BuildTemplate();

  std::string SceneToLoad;
  bool EndWithTimeline = false;
  engine::Ref<FastSceneLoadingAnimatorScript> Pattern;
  std::vector<engine::Ref<engine::SpriteRenderer>> Background;
  std::vector<engine::Ref<engine::Animator>> Animators;

  // Run by the animation event once the screen is covered; the first call
  // only.
  void Shown();
  // Starts the lifting routine; a second call does nothing.
  void Hide();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowRoutine();
  engine::Routine Lifting();
  engine::Routine ShowTimeline();
  void SetOnAnimators(const char* parameter);

  bool lifting_ = false;
};

}  // namespace game
