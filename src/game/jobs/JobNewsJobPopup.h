#pragma once
// The job detail popup of an older-newspaper ad: the description, the
// search-pressure gauge and the apply button.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/Job.h"

namespace game {

class JobNewsJobDiplomas;
class JobNewsJobPrefab;
class SingleAlphaScript;

class JobNewsJobPopup : public engine::Behaviour {
 public:
  static constexpr const char* kShownPref = "JOB_NEWS_POPUP_SHOWN";
  static constexpr const char* kApplyFingerPref = "ApplyButtonFinger";
  static constexpr const char* kTwinApplyFingerPref = "JobNewsApplyButtonFinger";
  static constexpr int kPressures = 3;
  static constexpr double kApplyBlockSeconds = 0.5;
  static constexpr double kOverlaySeconds = 0.5;
  // The animator's bool, and the message the end of its hide animation sends.
  static constexpr const char* kHideParameter = "Hide";
  static constexpr const char* kHiddenMessage = "Hidden";
  static constexpr double kHideSeconds = 0.5;

  engine::Ref<JobNewsJobPrefab> JobItem;
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::TextLabel> JobDescription;
  // The gauge's picture: "Pressure 1" to "Pressure 3", or empty for a
  // search pressure outside them.
  engine::Ref<engine::TextLabel> JobPreassure;
  // The gauge's background: "Pressure background 1" to 3, or empty.
  engine::Ref<engine::TextLabel> JobPreassureBg;
  engine::Ref<JobNewsJobDiplomas> Diplomas;
  // Dims the newspaper behind the popup.
  engine::Ref<SingleAlphaScript> DarkOverlay;
  bool clicked = false;

  // The gauge picture of a search pressure; none outside 1 to 3.
  static std::string PressureSprite(int searchPressure);
  static std::string PressureBgSprite(int searchPressure);

  void Awake() override;
  void Show(const Job& j, JobNewsJobPrefab* jobItem);
  // Fades the overlay out and plays the hide animation, whose end hides
  // the popup (Hidden).
  void Hide();
  void Hidden();
  // A tap on the popup outside its button.
  void Clicked() { Hide(); }
  void Apply();
  // The apply button: ignored for a while after each tap.
  void ApplyClicked();

  static JobNewsJobPopup* Build(engine::GameObject* parent);

 private:
  engine::Routine Unblock();
};

}  // namespace game
