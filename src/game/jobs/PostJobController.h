#pragma once
// The post-job result popup: saves the job's result, reveals the diploma
// and the salary on a timed sequence the player may speed up, offers the
// extra-salary video and, on the tap to continue, flies the coins to the
// HUD and closes. Counters, the piggy bank and the pass move only once the
// backend has kept the result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/JsonReader.h"
#include "game/common/UserPassMissionType.h"

namespace game {

class AnimatedSkewText;
class AsyncImageScript;
class PostJobDiploma;

class PostJobController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "PostJobPopUpScene";
  static constexpr const char* kSaveScript = "save_job_results.php";
  static constexpr const char* kJobIdKey = "job_id";
  static constexpr const char* kEarnedCashKey = "earned_cash";
  static constexpr const char* kReceivedDiplomaKey = "received_diploma";
  static constexpr const char* kHasPlayedJobPref = "HAS_PLAYED_JOB";
  static constexpr const char* kLastJobPlayedPref = "LAST_JOB_PLAYED";
  static constexpr const char* kJobsCompletedPref = "JOBS_COMPLETED";
  static constexpr const char* kReceivedDiplomaPrefix = "ReceivedDiploma_";
  static constexpr const char* kLevelPassed20 = "Level_Passed_20";
  static constexpr const char* kLevelPassed30 = "Level_Passed_30";
  static constexpr const char* kSuccessEvent = "job_diploma_success";
  static constexpr const char* kFailEvent = "job_diploma_fail";
  static constexpr const char* kRefreshAchievements = "refresh_achievements";
  static constexpr const char* kNoSaveLog = "The job result was not saved; the result popup closes";
  static constexpr const char* kBadJobIdLog = "The result popup got no usable job id";

  // The open screen, or null.
  static PostJobController* Instance();

  // What a saved result reports to the areas above; an empty slot is skipped.
  struct Hooks {
    // Adds to the season pass's unfinished missions of that type.
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
  };
  static Hooks& hooks();
  // The +25 % salary boost watched on the job card; the next result popup
  // takes it for its save.
  static bool& VideoExtraBoost();
  // A quarter of the earnings in single precision, halves to the even
  // neighbour.
  static int32_t VideoBoost(int32_t earnings);

  int64_t JobId = 0;
  int32_t earnings = 0;
  int32_t videoBoostEarnings = 0;
  int32_t walletEarnings = 0;
  bool shouldFastForward = false;
  bool ended = false;

  // The scene's elements.
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> EarningsContainer;
  engine::Ref<engine::GameObject> TapToContinue;
  engine::Ref<engine::GameObject> DiplomaHalo;
  engine::Ref<AsyncImageScript> WalletImage;
  engine::Ref<engine::TextLabel> WalletAmount;
  engine::Ref<engine::GameObject> WalletContainer;
  engine::Ref<engine::TextLabel> VideoBoostAmount;
  engine::Ref<engine::GameObject> VideoBoostContainer;
  engine::Ref<engine::GameObject> VideoBoostEarnings;
  engine::Ref<engine::GameObject> VideoBoostButton;
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<AnimatedSkewText> JobNameSkew;
  engine::Ref<engine::GameObject> JobNameContainer;
  engine::Ref<engine::TextLabel> JobEarnings;
  engine::Ref<engine::GameObject> Diploma1, Diploma2, Diploma3;
  engine::Ref<engine::GameObject> Diploma1Earned, Diploma2Earned, Diploma3Earned;
  engine::Ref<engine::GameObject> SingleCoin;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  engine::Ref<engine::GameObject> SelectedDiplomaInactive;
  engine::Ref<engine::GameObject> Toplist;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A tap on the popup: the first one during the reveal makes it run five
  // times as fast.
  void Clicked();
  void WatchVideo();
  // The extra-salary reward for a video watched on this screen.
  void WatchedVideo();
  void TappedToContinue();

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  // Whether the reply is a kept result; only then is it shown.
  bool Saved(const std::optional<Json>& reply);
  // Takes the popup down when there is nothing to show: closable again,
  // normal speed.
  void Abandon(const std::string& why);
  void CloseSelf();
  void FeedCounters(int32_t coins, bool success);
  int32_t ShownTotal() const;
  engine::Routine Reveal(Json data);
  engine::Routine ShowTapToContinue();
  engine::Routine Closing();
  engine::Routine CloseWhenAllowed();
  engine::Routine StopParticlesLater();

  bool success_ = false;
  bool imagePending_ = false;
  // The boost came from a video on this screen and is inside earnings.
  bool boostedHere_ = false;
  // The salary text shows the whole total (wallet and video merged in).
  bool merged_ = false;
  bool revealed_ = false;
  bool closing_ = false;
  // A tap sped the reveal up and its end has not set the speed back yet.
  bool spedUp_ = false;
  engine::Ref<engine::GameObject> chosenEarned_;
  std::vector<engine::Tweener> diplomaTweens_;
};

}  // namespace game
