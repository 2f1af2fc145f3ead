#pragma once
// Asks whether to leave a running job game; knows nothing of jobs, only
// the two answers' callbacks. The popup sits on top of the game scene, out
// of the popup stack, and closes itself after either answer.
#include <functional>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class ExitGamePopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ExitGamePopup";
  static constexpr const char* kCloseParameter = "close";
  static constexpr int kBaseOrder = 200;
  static constexpr int kOrderStep = 100;
  static constexpr float kZ = -6;
  static constexpr float kCloseSeconds = 0.6f;
  using Callback = std::function<void()>;

  // Keeps both callbacks and loads the popup scene on top of the game.
  static void Show(Callback yesCallback, Callback noCallback);
  // From the popup's start until its close begins.
  static bool Showing();
  // The callbacks of the current showing; either may be empty.
  static Callback& YesCallback();
  static Callback& NoCallback();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::Animator> ContentAnimator;
  engine::Ref<engine::GameObject> OneButtonContainer;
  engine::Ref<engine::GameObject> TwoButtonsContainer;
  engine::Ref<engine::TextLabel> TitleText;
  engine::Ref<engine::TextLabel> MessageText;
  engine::Ref<engine::TextLabel> YesButtonText;
  engine::Ref<engine::TextLabel> NoButtonText;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void YesClicked();
  void NoClicked();

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void Answer(const Callback& callback);
  engine::Routine DestroyLater();

  bool answered_ = false;
};

class ExitGamePopupYesButton : public engine::Behaviour {
 public:
  engine::Ref<ExitGamePopupScript> Popup;
  void Awake() override;
  void Clicked();
};

class ExitGamePopupNoButton : public engine::Behaviour {
 public:
  engine::Ref<ExitGamePopupScript> Popup;
  void Awake() override;
  void Clicked();
};

class ExitGamePopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<ExitGamePopupScript> Popup;
  void Awake() override;
  void Clicked();
};

}  // namespace game
