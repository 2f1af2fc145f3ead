#pragma once
// One tile of the backpack's résumé grid: a job chain with the diploma,
// stamp and crown of each of its three levels, or a single job with its
// level's diploma. A single job's tile opens the job's popup; a chain's
// body only pulses its diplomas, and each of its levels opens its job.
#include <array>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class BackpackJobItem : public engine::Behaviour {
 public:
  // The tile's content is drawn only inside this band of world y.
  static constexpr float kBandTop = 6;
  static constexpr float kBandBottom = -6;
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseSeconds = 0.1f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> JobName;
  std::optional<ResumeChainJob> ChainJob;
  std::optional<ResumeJob> Job;
  engine::Ref<engine::GameObject> JobCrown;
  engine::Ref<engine::GameObject> JobChainCrown1;
  engine::Ref<engine::GameObject> JobChainCrown2;
  engine::Ref<engine::GameObject> JobChainCrown3;
  engine::Ref<engine::GameObject> JobDiplomas;
  engine::Ref<engine::GameObject> JobChainDiplomas;
  engine::Ref<engine::GameObject> SuccessStamp;
  engine::Ref<engine::GameObject> FailStamp;
  std::array<engine::Ref<engine::GameObject>, 3> JobFailDiplomas;
  std::array<engine::Ref<engine::GameObject>, 3> JobSuccessDiplomas;
  std::array<engine::Ref<engine::GameObject>, 3> JobChainSuccessDiplomas;
  std::array<engine::Ref<engine::GameObject>, 3> ChainSuccessStamps;
  std::array<engine::Ref<engine::GameObject>, 3> ChainFailStamps;

  void Awake() override;
  void Update() override;

  void SetChainJob(const ResumeChainJob& chainJob);
  void SetJob(const ResumeJob& job) { Job = job; }
  void JobClicked();
  // 1, 2 or 3: that level of a chain tile.
  void JobChainClicked(int order);

  // A tile with all its parts, inactive, under the parent.
  static BackpackJobItem* BuildTemplate(engine::Transform* parent);

 private:
  void ResetParts();
};

// A level of a chain tile; a tap opens that level's job.
class BackpackJobLevelButton : public engine::Behaviour {
 public:
  int Order = 1;
  engine::Ref<BackpackJobItem> Tile;

  void Awake() override;
  void Clicked();
};

}  // namespace game
