#pragma once
// Every change of the main scene starts here (Load), behind the loading
// cover. The component is the older full loading screen with a progress bar
// and texts; while one exists and is not fading out, taps are blocked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LoadingSceneProgressbar;
class LoadingSceneTextProgress;

class SceneLoadingScript : public engine::Behaviour {
 public:
  static constexpr const char* kShownEvent = "Shown";
  static constexpr const char* kHideParameter = "hide";

  // The older loading screen while one exists.
  static SceneLoadingScript* Instance();
  // That screen has started loading; it is fading out.
  static bool& IsShown();
  static bool& IsHiding();

  // Changes the scene behind the cover (the city HUD hides first); isFast
  // changes nothing, every load uses the cover.
  static void Load(const std::string& sceneName, bool isFast = false, bool endWithTimeline = false);

  // The cover and the loading scene live in the start-up, above every
  // caller; it fills these when it registers.
  struct Loaders {
    std::function<void(const std::string& sceneName, bool endWithTimeline)> load;
    // The loading scene this screen opens once it is up.
    std::function<engine::Routine(const std::string& sceneName)> openLoadingScene;
  };
  static Loaders& Handlers();

  std::string SceneToLoad;
  // Hidden until the target's bundle is known.
  engine::Ref<engine::GameObject> ProgressContainer;
  engine::Ref<LoadingSceneProgressbar> ProgressBar;
  engine::Ref<LoadingSceneTextProgress> TextProgressBar;
  std::vector<engine::Ref<engine::Animator>> Animators;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> loadingActive;
  std::shared_ptr<engine::AudioClip> loadingEnd;

  // Run by the animation event once the screen is up; the first call only.
  void Shown();
  // Fades the screen out and destroys it.
  void Hide();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenLoadingScene();
  engine::Routine Hiding();

  bool hiding_ = false;
};

}  // namespace game
