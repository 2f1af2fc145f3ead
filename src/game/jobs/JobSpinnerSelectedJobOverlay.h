#pragma once
// The selected-job card of the job wheel or the newspaper: shows one job
// and starts it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobModel.h"

namespace game {

class AlphaScript;
class ButtonShine;
class JobsController;
class NewspaperPopup;

class JobSpinnerSelectedJobOverlay : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SelectedJobOverlay";
  static constexpr const char* kApplyAndStartScript = "apply_and_start_job.php";
  static constexpr const char* kJobField = "j";
  // The start's analytics event, spelt as the reports know it.
  static constexpr const char* kReceivedJobEvent = "received_jod";
  static constexpr const char* kJobIdParameter = "job_id";
  static constexpr const char* kInsufficientEnergyLog = "Insufficient energy.";
  static constexpr const char* kBuyEnergyPopup = "BuyEnergyPopup";
  static constexpr const char* kTimeBasedEnergy = "time_based_energy";
  // A job whose scene is this is a quiz; any other scene is a mini game.
  static constexpr const char* kQuizScene = "Question";
  static constexpr const char* kJobPlayedPrefix = "JOB_PLAYED_";
  static constexpr const char* kCategoryUsedPrefix = "JOB_CATEGORY_USED_";
  static constexpr const char* kUnlockKeys[] = {"JOB_QUIZ_UNLOCKED", "JOB_GAME_UNLOCKED",
                                                "NEWSPAPER_UNLOCKED"};
  // The job start keys of the parameter bundle.
  static constexpr const char* kJobNameKey = "job_name";
  static constexpr const char* kJobIdKey = "job_id";
  static constexpr const char* kUserJobIdKey = "user_job_id";
  static constexpr const char* kSalaryPerItemKey = "salary_per_item";
  static constexpr const char* kDescriptionKey = "description";
  static constexpr const char* kMinSuccessSalaryKey = "min_success_salary";
  static constexpr const char* kJobLevelKey = "job_level";
  static constexpr const char* kUnlockDayTerm = "Common texts/COMMON_UNLOCK_DAY";
  static constexpr const char* kDayMark = "[0]";
  // The salary video's unlock text is fixed, not a term.
  static constexpr const char* kVideoUnlockText = "Unlock\nDay ";
  static constexpr const char* kCloseParameter = "close";
  static constexpr const char* kVideoBoostType = "video_boost";

  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kWheelOverlayAlpha = 0.6f;
  static constexpr float kNewspaperOverlayAlpha = 0.25f;
  static constexpr double kHideSeconds = 0.5;
  static constexpr double kToplistSeconds = 1;
  // Where Play sits when the spin-again booster stands beside it.
  static constexpr float kPlayBesideBoosterX = 1.11f;
  // Below the first a job is hard, below the second medium.
  static constexpr float kHardBelow = 0.33f;
  static constexpr float kMediumBelow = 0.66f;

  // A booster the card offers, or the container saying when it unlocks.
  struct BoosterOffer {
    engine::Ref<engine::GameObject> Button;
    engine::Ref<engine::GameObject> UnlockContainer;
    engine::Ref<engine::TextLabel> UnlockText;
  };

  // The card showing a job, or null.
  static JobSpinnerSelectedJobOverlay* Instance();
  // The quiz a quiz job opens, filled in by the quiz's registration;
  // without it a quiz job opens nothing.
  struct Hooks {
    // Shows the quiz, made when missing, for the job in the launch keys.
    std::function<void(bool onboarding, bool help)> openQuiz;
  };
  static Hooks& hooks();
  // Builds a card, inactive, under parent for the given host (exactly one
  // of the two is set).
  static JobSpinnerSelectedJobOverlay* Create(engine::GameObject* parent,
                                              JobsController* controller,
                                              NewspaperPopup* newspaper);

  engine::Ref<JobsController> Controller;
  engine::Ref<NewspaperPopup> Newspaper;
  // The wheel puts the landed band's symbol here.
  engine::Ref<engine::SpriteRenderer> SelectedCategorySprite;
  std::optional<JobModel> Job;
  int64_t categoryId = 0;
  bool playing = false;
  bool loading = false;
  // The extra-salary video has been paid on this card.
  bool videoEarned = false;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::Animator> ContentAnimator;
  engine::Ref<AlphaScript> Overlay;
  engine::Ref<engine::Collider2D> TapCollider;
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::GameObject> Easy;
  engine::Ref<engine::GameObject> Medium;
  engine::Ref<engine::GameObject> Hard;
  engine::Ref<engine::GameObject> DiplomasContainer;
  engine::Ref<engine::GameObject> Approved;
  engine::Ref<engine::GameObject> Failed;
  // By level 1 to 3.
  std::array<engine::Ref<engine::GameObject>, 3> Diplomas;
  std::array<engine::Ref<engine::GameObject>, 3> SuccessDiplomas;
  engine::Ref<engine::GameObject> Toplist;
  BoosterOffer Booster5050;
  BoosterOffer BoosterFreeze;
  BoosterOffer BoosterBullseye;
  // The extra-salary video, unlocked like a booster.
  BoosterOffer SalaryVideo;
  engine::Ref<engine::GameObject> SpinAgainBoosterButton;
  engine::Ref<engine::SpriteRenderer> SpinAgainVideoButton;
  engine::Ref<engine::Collider2D> SpinAgainVideoCollider;
  engine::Ref<ButtonShine> SpinAgainVideoShine;
  std::shared_ptr<engine::Sprite> SpinAgainEnabledSprite;
  std::shared_ptr<engine::Sprite> SpinAgainDisabledSprite;
  engine::Ref<engine::SpriteRenderer> ExtraSalaryButton;
  engine::Ref<engine::Collider2D> ExtraSalaryCollider;
  engine::Ref<engine::GameObject> ExtraSalaryTick;
  std::shared_ptr<engine::Sprite> ExtraSalaryEnabledSprite;
  std::shared_ptr<engine::Sprite> ExtraSalaryEarnedSprite;
  std::shared_ptr<engine::Sprite> ExtraSalaryDisabledSprite;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> PlayFinger;
  engine::Ref<engine::GameObject> CloseButton;

  void SetCategory(int64_t categoryId);
  void SetJob(std::optional<JobModel> job, bool showBg);
  void Play();
  void Skip();
  void WatchToSpin();
  void UseSpinAgainBooster();
  void Buy5050();
  void BuyFreeze();
  void BuyBullseye();
  void VideoEarnMore();
  // Goes back so that the wheel can spin again.
  void GrantRespin();
  // Turns the salary boost on and shows the card's earned mark.
  void VideoEarnMoreEarned();

 private:
  bool InOnboarding() const;
  void Render();
  void BackToWheel();
  // A start or a refusal, with a whole code and any "data" an object.
  static bool Answered(const std::optional<Json>& reply);
  void StartReplied(const Json& reply);
  // The start did not happen: the spin is offered again.
  void StartFailed();
  void StartJob();
  void ShowBooster(BoosterOffer& offer, const std::string& type, const std::string& unlockText);
  engine::Routine ShowToplist();
  engine::Routine Hide();

  engine::Coroutine toplist_;
  engine::Coroutine hide_;
};

}  // namespace game
