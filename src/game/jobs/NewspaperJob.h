#pragma once
// One slot of the job newspaper: a job's face with its play and play-again
// buttons and diplomas, or the locked face until the player has answered
// enough street questions in the city.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobModel.h"

namespace game {

class AlphaScript;
class ButtonShine;
class NewspaperPopup;

class NewspaperJob : public engine::Behaviour {
 public:
  static constexpr const char* kLockedTerm = "JOB_LOCKED_DESC";
  static constexpr const char* kRequirementMark = "[0]";
  static constexpr int64_t kStartCityId = 6;
  // Slots after this one are always open in the start city.
  static constexpr int kStartCityOpenAfter = 2;
  static constexpr float kBarWidth = 2.18f;
  static constexpr float kBarHeight = 0.17f;
  static constexpr float kDiplomasScale = 0.6435f;
  static constexpr float kDiplomasY = 0.128f;
  static constexpr float kDiplomasAloneScale = 0.9f;
  static constexpr float kDiplomasAloneY = -0.2f;
  static constexpr float kDiplomasZ = -0.2f;
  static constexpr float kFadeInSeconds = 0.2f;
  static constexpr float kResetFadeSeconds = 0.3f;
  static constexpr double kResetWaitSeconds = 0.35;

  int32_t SlotIndex = 0;
  engine::Ref<NewspaperPopup> Newspaper;
  std::optional<JobModel> job;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<AlphaScript> ContentFader;
  engine::Ref<engine::GameObject> LockedContent;
  engine::Ref<engine::TextLabel> LockedContentText;
  engine::Ref<engine::SpriteRenderer> LockedContentBar;
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::SpriteRenderer> CategorySprite;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> UnlockButton;
  engine::Ref<ButtonShine> PlayShine;
  engine::Ref<ButtonShine> UnlockShine;
  // By job level 1 to 3.
  std::array<engine::Ref<engine::GameObject>, 3> Diplomas;
  std::array<engine::Ref<engine::GameObject>, 3> SuccessDiplomas;
  std::array<engine::Ref<engine::GameObject>, 3> Approved;
  std::array<engine::Ref<engine::GameObject>, 3> Failed;
  engine::Ref<engine::GameObject> DiplomasContainer;

  // Street questions answered in the current city.
  static int64_t AnsweredStreetQuestions();
  bool IsSlotUnlocked() const;
  int64_t SlotUnlockedReq() const;
  float SlotUnlockedFactor() const;

  void SetJob(const JobModel& job, bool fromCache);
  void RefreshButtons();
  // Starts the slot's reset routine.
  void Reset();
  void Play();
  void UnlockVideo();

  // A slot with every face and button, all hidden.
  static NewspaperJob* Build(engine::GameObject* parent, NewspaperPopup* newspaper, int slotIndex);

 private:
  bool Played() const;
  bool ReplayUnlocked() const;
  engine::Routine ResetRoutine();
};

}  // namespace game
