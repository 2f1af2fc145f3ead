#pragma once
// The older result popup of a held job: saves the job's earnings, fills a
// bar with the salary against the job's maximum, shows the diploma award,
// counts salary, wallet bonus and total up, lifts the player's row in the
// friends' toplist and offers the extra-salary video. Nothing is shown that
// the backend has not kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class JobToplistController;
class PostJobCollectButton;
class PostJobValues;
class ProgressBar;

class UpgradeWalletScript;

class PostJobControllerOld : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "PostJobPopUpSceneOld";
  static constexpr const char* kSaveScript = "save_job_earnings.php";
  static constexpr const char* kUserJobIdKey = "user_job_id";
  static constexpr const char* kJobIdKey = "job_id";
  static constexpr const char* kEarnedCashKey = "earned_cash";
  static constexpr const char* kHasPlayedJobPref = "HAS_PLAYED_JOB";
  static constexpr const char* kReceivedDiplomaPrefix = "ReceivedDiploma_";
  static constexpr const char* kFastForwardPref = "FAST_FORWARD_POST_JOB";
  static constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
  static constexpr const char* kMenuEnergyPref = "MENU_ENERGY";
  static constexpr const char* kOnlyShowCash = "only_show_cash";
  static constexpr const char* kOnlyShowTickets = "only_show_tickets";
  static constexpr const char* kOnlyShowItem = "only_show_item";
  static constexpr const char* kRefreshAchievements = "refresh_achievements";
  static constexpr const char* kItemBought = "item_bought";
  static constexpr const char* kSuccessEvent = "job_diploma_success";
  static constexpr const char* kFailEvent = "job_diploma_fail";
  static constexpr const char* kQuizScene = "Question";
  static constexpr const char* kCloseFlag = "close";
  static constexpr const char* kNoJobLog = "The older result popup got no user job id; it closes";
  static constexpr const char* kNoSaveLog =
      "The job's earnings were not saved; the older result popup closes";
  static constexpr double kFastForwardSpeed = 3;

  // The open popup, or null.
  static PostJobControllerOld* Instance();
  // The quiz's header bar and diploma award, which the popup shows; filled
  // in by the quiz's registration. Without it the popup has no header bar
  // and no award to wait for.
  struct HeaderBar {
    engine::GameObject* award = nullptr;
    engine::GameObject* x2 = nullptr;
  };
  struct Hooks {
    // Builds the bar with its award and its x2 on header, the award's run
    // spanning the popup's progress bar.
    std::function<HeaderBar(engine::GameObject* header, float barLeft, float barWidth)>
        buildHeaderBar;
    // The bar leaves its x2 alone from now on.
    std::function<void(engine::GameObject* header)> releaseX2;
    // The result on the bar: the diploma's level and whether it was won,
    // the share of the maximum salary required, and whether the x2 shows.
    std::function<void(engine::GameObject* header, int level, bool success, float required,
                       bool showX2)>
        showResult;
    // Whether the award stamps the diploma when it shows.
    std::function<void(engine::GameObject* award, bool stamp)> setAwardStamp;
    std::function<void(engine::GameObject* award, bool success, float delay)> showAward;
    std::function<bool(engine::GameObject* award)> awardDone;
  };
  static Hooks& hooks();
  // Set by the quiz when its double-salary booster was received; read and
  // cleared when the popup is created.
  static bool& HideX2();
  // A quarter of the total in single precision, halves to the even
  // neighbour.
  static int32_t VideoBonus(int32_t total);

  int32_t totalEarnings = 0;
  std::optional<std::string> nextWalletImageUrl;
  bool adWatched = false;

  // The scene's elements.
  engine::Ref<engine::GameObject> ExtraSalaryButton;
  engine::Ref<engine::GameObject> PopUpContentObject;
  engine::Ref<JobToplistController> JobToplistControllerObject;
  engine::Ref<engine::GameObject> HeaderBarObject;
  engine::Ref<PostJobValues> PostJobValuesObject;
  engine::Ref<engine::GameObject> DiplomaAwardObject;
  engine::Ref<ProgressBar> ProgressBar_;
  engine::Ref<PostJobCollectButton> AcceptSalaryButton;
  engine::Ref<engine::GameObject> FastForwardButton;
  engine::Ref<engine::GameObject> X2Object;
  engine::Ref<engine::GameObject> Highlight;
  engine::Ref<UpgradeWalletScript> UpgradeWalletButton;
  engine::Ref<engine::TextLabel> JobNameText;
  engine::Ref<engine::TextLabel> SalaryWalletPercentObject;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void WatchAd();
  // The extra-salary reward for a video started here.
  void WatchedAd();
  void RefreshPopup();

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void Save();
  // Reveals a usable save; false for a reply that is none.
  bool Saved(const Json& reply);
  // Ends the popup when there is nothing to show: closable, normal speed.
  void Abandon(const std::string& why);
  engine::Routine CloseWhenAllowed();
  engine::Routine Reveal(Json data);
  void Finish();

  bool closing_ = false;
};

}  // namespace game
