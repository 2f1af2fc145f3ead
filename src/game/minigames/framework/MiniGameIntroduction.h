#pragma once
// The intro panel of a job game: the job's title and description and the
// start button. Its hide animation (the bool "Hide" of its animator) ends
// with the event `Hidden`, which sends "StartGame" to the controller.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class MiniGameStartButton;

class MiniGameIntroduction : public engine::Behaviour {
 public:
  static constexpr const char* kHideParameter = "Hide";
  static constexpr const char* kHiddenEvent = "Hidden";

  // Gets "StartGame".
  engine::Ref<engine::GameObject> Controller;
  engine::Ref<engine::TextLabel> IntroTitle;
  engine::Ref<engine::TextLabel> IntroText;
  engine::Ref<MiniGameStartButton> StartButton;

  // Fills the labels (an empty text keeps the scene's), remembers the
  // controller and shows the panel.
  void SetIntroContainer(const std::string& introText, const std::string& jobDescription,
                         engine::GameObject* controller);
  // Starts the hide animation.
  void Close();
  // The hide animation's end.
  void Hidden();

  void Awake() override;
};

}  // namespace game
