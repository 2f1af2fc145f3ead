#pragma once
// The résumé's rows: a single job (two to a line) and a job chain (a line
// of its own, one diploma per level). A row draws its content only while it
// is inside the visible band, and a tap on a job opens the job's popup.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class AlphaScript;

// The diploma pictures by job level (index level − 1).
struct ResumeDiplomaSprites {
  std::array<std::shared_ptr<engine::Sprite>, 3> Success;
  std::array<std::shared_ptr<engine::Sprite>, 3> Fail;

  // The picture of the level; none for a level outside 1 to 3.
  std::shared_ptr<engine::Sprite> Of(int level, bool success) const;
  // "ResumeDiplomaSuccess1" … "ResumeDiplomaFail3".
  static ResumeDiplomaSprites Named();
};

// Puts the job's keys into the parameter bundle and opens its popup.
void OpenResumeJob(const ResumeJob& job);

// Rows are drawn only inside this band of world y.
inline constexpr float kResumeBandTop = 5;
inline constexpr float kResumeBandBottom = -5;
// A job never played is drawn faded.
inline constexpr float kResumeUnplayedAlpha = 0.4f;

class ResumeJobScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::GameObject> Crown;
  engine::Ref<engine::GameObject> CompleteBackground;
  engine::Ref<engine::GameObject> IncompleteBackground;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<engine::GameObject> SuccessMark;
  engine::Ref<engine::GameObject> FailMark;
  engine::Ref<AlphaScript> Alpha;
  ResumeDiplomaSprites Diplomas;

  std::optional<ResumeJob> Job;
  bool initiated = false;

  void Awake() override;
  void Update() override;
  void SetJob(const ResumeJob& j);
  void Clicked();

  // A row with every element it drives, inactive, under the parent.
  static ResumeJobScript* Build(engine::Transform* parent, const std::string& name);
};

// One level of a chain row.
struct ResumeChainLevel {
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::GameObject> Crown;
  engine::Ref<engine::GameObject> SuccessBackground;
  engine::Ref<engine::GameObject> FailedBackground;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<engine::GameObject> SuccessMark;
  engine::Ref<engine::GameObject> FailMark;
  engine::Ref<AlphaScript> Alpha;
};

class ResumeChainJobScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::GameObject> NameSuccessBackground;
  engine::Ref<engine::GameObject> NameFailedBackground;
  // The whole row: the three levels and the name.
  engine::Ref<AlphaScript> Alpha;
  std::array<ResumeChainLevel, 3> Levels;
  ResumeDiplomaSprites Diplomas;

  std::optional<ResumeChainJob> Chain;
  // The row was laid out from the left (an even line).
  bool FromLeft = true;
  bool initiated = false;

  void Update() override;
  void SetJob(const ResumeChainJob& j, bool fromLeft);
  // The job of level jobNo (1 to 3); other numbers do nothing.
  void Clicked(int jobNo);
  void SetAlpha(float alpha);

  // A row with every element it drives, inactive, under the parent.
  static ResumeChainJobScript* Build(engine::Transform* parent, const std::string& name);
};

// A level's tap area on a chain row.
class ResumeChainJobButtonScript : public engine::Behaviour {
 public:
  int Level = 1;
  engine::Ref<ResumeChainJobScript> Row;

  void Awake() override;
  void Clicked();
};

}  // namespace game
