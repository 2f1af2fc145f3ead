#pragma once
// The job newspaper: today's jobs in fixed slots, the replay a video
// unlocks, and the swap of the whole set.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/PreferenceKeys.h"
#include "game/jobs/JobCategoryIdSprite.h"
#include "game/jobs/JobModel.h"

namespace game {

class JobSpinnerSelectedJobOverlay;
class NewspaperJob;
class WwwManager;

class NewspaperPopup : public engine::Behaviour, public NewspaperKeys {
 public:
  static constexpr const char* kNewspaperScript = "get_newspaper.php";
  // Asks for a new set of jobs after a swap.
  static constexpr const char* kNewSetField = "nk";
  static constexpr const char* kTitleTerm = "Newspaper/JOB_NEWSPAPER_TITLE";
  static constexpr const char* kCityMark = "[0]";
  static constexpr const char* kIntroPref = "NEWSPAPER_INTRO_1_PART";
  static constexpr int kIntroDone = 1000;
  static constexpr const char* kJobPlayedPrefix = "JOB_PLAYED_";
  static constexpr const char* kVideoJobUnlockedPrefix = "VIDEO_JOB_UNLOCKED_";
  static constexpr const char* kRefusedLog = "The newspaper's jobs could not be read; it closes.";
  static constexpr const char* kUnansweredLog = "The newspaper's jobs did not come; it closes.";
  static constexpr int kSlots = 6;
  static constexpr double kRenderWaitSeconds = 0.5;

  // One booster's counter: the count while he has some, else the plus.
  struct BoosterCounter {
    const char* Type = "";
    engine::Ref<engine::TextLabel> AmountText;
    engine::Ref<engine::GameObject> AmountContainer;
    engine::Ref<engine::GameObject> PlusContainer;
  };

  // The open screen, or null.
  static NewspaperPopup* Instance();
  // Today's jobs, kept across openings; none after a swap or a trip.
  static std::optional<std::vector<JobModel>>& JobModels();

  std::vector<engine::Ref<NewspaperJob>> Jobs;
  std::vector<JobCategoryIdSprite> CategoryIdSprites;
  engine::Ref<JobSpinnerSelectedJobOverlay> SelectedJobOverlay;
  // The newspaper's video job.
  int64_t videoJobId = 0;
  engine::Ref<engine::TextLabel> NewspaperName;
  engine::Ref<engine::GameObject> Tutorial;
  // The newspaper intro is not done.
  bool InOnboarding = false;
  // For "5050", "freeze", "bullseye" and "swap_jobs".
  std::array<BoosterCounter, 4> BoosterCounters;
  engine::Ref<engine::GameObject> SwapButtonContainer;
  bool swapping = false;

  void Awake() override;
  void Start() override;
  // Redraws the booster counters.
  void RefreshPopup();
  void SwitchJobs();
  // Shows the card with the job.
  void Play(const JobModel& job);
  // Lets the video job be played again today.
  void UnlockedJob();

  // The newspaper's template: six slots, the counters, the swap button, the
  // intro overlay and its card.
  static engine::GameObject* BuildTemplate();
  // The list of jobs of a usable reply; none for a refusal or a list that is
  // not a list of job objects.
  static std::optional<std::vector<JobModel>> JobsOfReply(const Json& reply);

 private:
  void LoadJobs(bool refresh);
  void Replied(const std::optional<Json>& reply);
  void Close();
  engine::Routine Render(bool fromCache);
  engine::Routine CloseUnanswered(engine::Ref<WwwManager> request, std::shared_ptr<bool> answered);
};

}  // namespace game
