#pragma once
// The standard objects of a job game scene, built under one root: the
// camera rig with the tap dispatcher, "GameHandler" (the caller adds its
// controller there), "CashCounter" with its bar and either "GameTimer" or a
// lives row "GameLives", the intro panel with its start button, the help
// hand and the quit button. The parts come back so that the controller's
// references can be set in one call. Build inside a BuildScope of your own,
// so that the controller's Awake runs after Wire:
//   engine::BuildScope scope;
//   MiniGameSceneParts parts = MiniGameSceneKit::Build("DartGame");
//   parts.Wire(parts.gameHandler->AddComponent<DartController>());
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class CashCounterScript;
class GameLivesScript;
class GameProgressBarScript;
class GameTimerScript;
class JobExitButton;
class MiniGameBehaviour;
class MiniGameHelp;
class MiniGameIntroduction;
class MiniGameStartButton;

struct MiniGameSceneOptions {
  // A timed game gets "GameTimer" under the counter; a lives game a lives
  // row "GameLives" with `lifeObject` as its icon (a default icon when
  // empty).
  bool timed = true;
  engine::Prefab lifeObject;
  bool helpHand = true;
  bool quitButton = true;
  // The camera rig and the tap dispatcher; off when the scene brings its
  // own.
  bool cameraRig = true;
};

struct MiniGameSceneParts {
  engine::GameObject* root = nullptr;
  // "GameHandler", a child of the root.
  engine::GameObject* gameHandler = nullptr;
  CashCounterScript* cashCounter = nullptr;
  GameProgressBarScript* progressBar = nullptr;
  // One of these two, by the options.
  GameTimerScript* gameTimer = nullptr;
  GameLivesScript* gameLives = nullptr;
  // Inactive until the controller fills and shows it.
  MiniGameIntroduction* intro = nullptr;
  MiniGameStartButton* startButton = nullptr;
  // Null when not asked for.
  MiniGameHelp* help = nullptr;
  // The quit button's object carries JobExitButton; hidden until play
  // begins. Null when not asked for.
  JobExitButton* exitButton = nullptr;

  // Sets the base's references of the controller: intro panel, help hand,
  // salary counter and quit button.
  void Wire(MiniGameBehaviour* controller) const;
};

class MiniGameSceneKit {
 public:
  // The world positions of the standard parts, for scenes and drivers.
  static constexpr engine::Vector3 kCashCounterAt{0, 4.2f, 0};
  static constexpr engine::Vector3 kExitButtonAt{2.4f, 4.6f, 0};
  static constexpr engine::Vector3 kStartButtonAt{0, -2, 0};
  // The animator controller of the intro panel ("Shown", "Hiding" with the
  // event "Hidden" at its end), registered with the mini-game content.
  static constexpr const char* kIntroController = "MiniGames/IntroPanel";
  static constexpr float kIntroHideSeconds = 0.5f;

  static MiniGameSceneParts Build(const std::string& rootName,
                                  const MiniGameSceneOptions& options = {});
  // The salary counter alone ("CashCounter" with its text, coin icon, bar,
  // diploma, halo, event icon loader and the timer or lives row) under
  // `parent`.
  static CashCounterScript* BuildCashCounter(engine::Transform* parent,
                                             const MiniGameSceneOptions& options = {});
  // The intro panel's animator controller.
  static std::shared_ptr<const engine::AnimatorController> IntroController();
  // The default life icon of a lives row.
  static engine::GameObject* BuildLifeIcon();
};

}  // namespace game
