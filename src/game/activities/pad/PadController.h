#pragma once
// "Pad": the in-game device that follows one city's progress. It lives in
// the popup stack's cache: loaded hidden when the city has its data, filled
// at once, and refreshed from the backend each time it is shown again. Its
// header shows the city and the stars claimed; its tabs show the tasks that
// earn the stars (and the extra tasks after them), the sights, the news
// and the quest characters. Closing it after the city's last task row was
// claimed plays the city-completed celebration first.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/activities/pad/PadModel.h"
#include "game/common/JsonReader.h"
#include "game/common/UserPassMissionType.h"
#include "game/services/KelmCPECampaign.h"
#include "game/ui/PopupsManager.h"

namespace game {

class AsyncImageScript;
class CrosspromoCPEPadTask;
class InviteFriendsPadTask;
class ListScrollScript;
class PadButton;
class PadCharacter;
class PadController;
class PadMilestone;
class PadNews;
class PadSight;
class PadTask;

// One tab button: its page and its looks.
class PadButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> ActiveBackground;
  engine::Ref<engine::GameObject> InactiveBackground;
  engine::Ref<engine::GameObject> NotificationBall;
  engine::Ref<engine::GameObject> Finger;

  void Selected();
  void Deselected();
  void HeldDown();
  bool IsOpen() const { return ActiveBackground && ActiveBackground->activeSelf(); }
};

// A card of one of the city's three sights: claimed in order, each for
// the server's tickets once its souvenir is won.
class PadSight : public engine::Behaviour {
 public:
  static constexpr const char* kClaimScript = "claim_location_souvenir.php";
  static constexpr const char* kLockedTerm = "Common texts/COMMON_LOCKED";
  static constexpr const char* kReason = "sight";
  static constexpr const char* kClaimPref = "PASSPORT_SOUVENIR_CLAIM";
  static constexpr const char* kRefusedLog = "A sight claim was refused: ";
  static constexpr const char* kCutShortLog =
      "A sight claim was cut short; the next claim may start";

  // One sight claim at a time, shared by the three cards. Per world.
  static bool& Claiming();

  engine::Ref<PadController> Pad;
  std::optional<PadLocationSightModel> SightModel;
  engine::Ref<PadSight> PrevSight;
  engine::Ref<PadSight> NextSight;
  engine::Ref<engine::TextLabel> SightName;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::GameObject> CompletedBackground;
  engine::Ref<engine::GameObject> ActiveBackground;
  engine::Ref<engine::GameObject> LockedBackground;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> ClaimParticles;
  engine::Color IncompleteColor{0.35f, 0.35f, 0.35f, 1};
  int64_t receivedTickets = 0;

  void SetSight(const PadLocationSightModel& sight, bool caching = false);
  // Completed and claimed.
  bool Done() const { return SightModel && SightModel->Completed && SightModel->Claimed; }
  void render(bool caching = false);
  void Unlock();
  void Claim();
  // This card's claim is out or animating.
  bool ClaimRunning() const { return claimRunning_; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Reply(const std::optional<Json>& reply);
  void CutShort();
  engine::Routine ClaimAnimation();
  void Tint(const engine::Color& color);

  bool claimRunning_ = false;
};

// One milestone row: an achievement's progress, reward and claim.
class PadMilestone : public engine::Behaviour {
 public:
  static constexpr const char* kClaimScript = "claim_achievement.php";
  static constexpr const char* kReason = "achievement";
  static constexpr const char* kRefusedLog = "A milestone claim was refused: ";
  static constexpr float kBarWidth = 4.52f;
  static constexpr float kMinBarWidth = 0.36f;

  engine::Ref<PadController> Pad;
  PadAchievement Achievement;
  engine::Ref<engine::SpriteRenderer> Progress;
  engine::Ref<engine::TextLabel> ProgressPercent;
  engine::Ref<engine::TextLabel> MilestoneName;
  engine::Ref<engine::TextLabel> MilestoneDescription;
  engine::Ref<engine::TextLabel> RewardCoinsOnlyText;
  engine::Ref<engine::TextLabel> RewardTicketsOnlyText;
  engine::Ref<engine::TextLabel> RewardCoinsText;
  engine::Ref<engine::TextLabel> RewardTicketsText;
  engine::Ref<engine::GameObject> ClaimableButton;
  engine::Ref<engine::GameObject> UnclaimableButton;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> RewardContainer;
  engine::Ref<engine::GameObject> TicketsOnlyReward;
  engine::Ref<engine::GameObject> CoinsOnlyReward;
  engine::Ref<engine::GameObject> TicketsAndCoinsReward;
  bool claiming = false;

  void SetMilestone(const PadAchievement& a);
  void render();
  void Claim();
  bool Claimable() const { return !Achievement.Completed && Achievement.Progress == 100; }

  static PadMilestone* Build(engine::Transform* parent, PadController* pad);

 private:
  void Reply(const std::optional<Json>& reply);
  engine::Routine ClaimAnimation();
};

// One quest character's tile; unmet characters are black silhouettes.
class PadCharacter : public engine::Behaviour {
 public:
  static constexpr float kVisibleBand = 5;

  engine::Ref<engine::TextLabel> Name;
  engine::Ref<AsyncImageScript> Image;
  bool imageLoaded = false;
  PadCharacterModel model;

  void SetCharacter(const PadCharacterModel& record);
  void Update() override;

 private:
  void LoadImage();
};

// A news item with its picture, date and a heart the player toggles.
class PadNews : public engine::Behaviour {
 public:
  static constexpr const char* kLikeScript = "like_news.php";
  static constexpr const char* kUnlikeScript = "unlike_news.php";
  static constexpr float kImageRoom = 3.9f;

  PadNewsModel News;
  engine::Ref<engine::GameObject> ImageContainer;
  engine::Ref<AsyncImageScript> ImageLoader;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::TextLabel> NewsTitle;
  engine::Ref<engine::TextLabel> NewsText;
  engine::Ref<engine::TextLabel> NewsCreated;
  engine::Ref<engine::TextLabel> NewsLikes;
  engine::Ref<engine::SpriteRenderer> LikesHeart;
  engine::Ref<engine::GameObject> Footer;
  engine::Color LikedColor{0.9f, 0.2f, 0.3f, 1};
  bool pendingLike = false;

  void SetNews(const PadNewsModel& news);
  void render();
  float SizeY() const;
  void HeartClicked();
  // "d/m/yyyy, hh:mm" of the Unix time as such.
  static std::string DateText(int64_t created);

  static PadNews* Build(engine::Transform* parent, engine::Vector3 at);
};

// The news page: shown, it draws the news once and records the newest seen.
class PadNewsfeed : public engine::Behaviour {
 public:
  engine::Ref<PadController> Pad;
  void OnEnable() override;
};

// One city's tile on the switcher; unvisited cities take no taps.
class PadChangeLocationItem : public engine::Behaviour {
 public:
  engine::Ref<PadController> Pad;
  int64_t LocationId = 0;
  engine::Ref<engine::GameObject> CityBottomContainer;
  engine::Ref<engine::TextLabel> CityName;
  std::vector<engine::Ref<engine::GameObject>> Stars;

  void SetStars(int64_t stars);
  void Clicked();

  // An inactive tile under the parent.
  static PadChangeLocationItem* Build(engine::Transform* parent, PadController* pad);
};

// The city switcher: the player's cities as tiles, four to a row.
class PadChangeLocationContainer : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "get_pad_locations.php";
  static constexpr const char* kCityBottomAsset = "CityBottomPrefab";
  static constexpr const char* kBundle = "assets/common-assets";
  static constexpr const char* kFailedLog = "The city switcher has no cities to show: ";
  static constexpr float kStepX = 2.94f;
  static constexpr float kStepY = 2.6f;

  engine::Ref<engine::GameObject> CityBottom;
  engine::Ref<PadChangeLocationItem> LocationTemplate;
  engine::Ref<engine::GameObject> LocationsContainer;
  engine::Ref<ListScrollScript> LocationsScroller;
  bool cityBottomLoaded = false;
  std::vector<engine::Ref<PadChangeLocationItem>> Tiles;

  void Start() override;
  // Opened again after a list that failed: asks again.
  void OnEnable() override;
  void OnDisable() override;
  engine::Routine render(Json locations);

 private:
  void Request();
  void Loaded(const std::optional<Json>& reply);

  bool started_ = false;
  bool loading_ = false;
};

// The invite-friends row of the tasks page: the player shares his invite
// link, and each time enough friends joined through it he claims the
// server's tickets. It stays on the page and counts the friends left over.
class InviteFriendsPadTask : public engine::Behaviour {
 public:
  static constexpr const char* kTitleTerm = "Pad/PAD_INVITE_TASK_TITLE";
  static constexpr const char* kHelpTerm = "Pad/PAD_INVITE_TASK_HELP";
  static constexpr const char* kViaTerm = "Pad/PAD_INVITE_TASK_VIA";
  static constexpr const char* kShareTitleTerm = "Pad/PAD_INVITE_TASK_SHARE_TITLE";
  static constexpr const char* kShareTextTerm = "Pad/PAD_INVITE_TASK_SHARE_TEXT";
  static constexpr const char* kClaimScript = "claim_invite_friends_reward.php";
  static constexpr const char* kShareEvent = "app_share";
  static constexpr const char* kShareTypeKey = "share_type";
  static constexpr const char* kShareType = "task_lisk";
  static constexpr const char* kClaimedEvent = "claimed_invite_friends";
  static constexpr const char* kReason = "invite";
  static constexpr const char* kRefusedLog = "The invite reward was not paid: ";
  static constexpr const char* kCutShortLog =
      "The invite claim was cut short; the tasks page is rebuilt on the next showing";
  static constexpr float kBarSeconds = 1;

  engine::Ref<PadController> Pad;
  engine::Ref<engine::TextLabel> TaskName;
  engine::Ref<engine::SpriteRenderer> ProgressGreen;
  engine::Ref<engine::GameObject> HelpButton;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> InviteButton;
  engine::Ref<engine::GameObject> ClaimFinger;

  // Animated, the bar grows or shrinks to its new width over a second.
  void render(bool animated = false);
  void InviteFriends();
  void Claim();
  void ShowHelp();
  // The claim is out or its fly-in runs.
  bool ClaimRunning() const { return claimOut_ || animating_; }

  void OnEnable() override;
  void OnDisable() override;

  static InviteFriendsPadTask* Build(engine::Transform* parent, PadController* pad);

 private:
  void Reply(const std::optional<Json>& reply);
  void CutShort();
  engine::Routine ClaimRoutine();

  bool claimOut_ = false;
  bool animating_ = false;
  // The server lowered the count; the model follows once.
  bool countLowered_ = false;
  int64_t paidTickets_ = 0;
};

// A row of one of the maker's engagement campaigns: install another game,
// reach its goal there, and claim coins or tickets here. A claim asks the
// SDK service first, which records the campaign's own reward for this
// account; the currency change that follows is paid only from that record.
class CrosspromoCPEPadTask : public engine::Behaviour {
 public:
  static constexpr const char* kLevelTitleTerm = "CPE_CAMPAIGN_TITLE_LEVEL";
  static constexpr const char* kTaskTitleTerm = "CPE_CAMPAIGN_TITLE_TASK";
  static constexpr const char* kLevelHelpTerm = "CPE_HELP_LEVEL";
  static constexpr const char* kTaskHelpTerm = "CPE_HELP_TASK";
  static constexpr const char* kLevel = "LEVEL";
  static constexpr const char* kTask = "TASK";
  static constexpr const char* kCoins = "COINS";
  static constexpr const char* kTickets = "TICKETS";
  static constexpr const char* kReason = "cpe";
  static constexpr const char* kNotPaidLog =
      "The campaign's reward was not paid; its row stays for another claim: ";
  static constexpr const char* kNothingToPayLog = "The campaign pays nothing the game knows: ";
  static constexpr const char* kNotOpenedLog = "Nothing on the phone opened the campaign's link";
  static constexpr float kHalfBar = 3.2f;

  KelmCPECampaign Campaign;
  engine::Ref<PadController> Pad;
  engine::Ref<AsyncImageScript> IconImageLoader;
  engine::Ref<engine::TextLabel> CrosspromoTitle;
  std::vector<engine::Ref<engine::SpriteRenderer>> CoinImages;
  std::vector<engine::Ref<engine::SpriteRenderer>> TicketImages;
  std::vector<engine::Ref<engine::TextLabel>> AmountTexts;
  engine::Ref<engine::SpriteRenderer> ProgressGreen;
  engine::Ref<engine::GameObject> HelpButton;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> InviteButton;
  engine::Ref<engine::GameObject> UnclaimableButton;
  engine::Ref<engine::GameObject> ClaimFinger;
  bool claimed = false;

  void render();
  void Install();
  void Claim();
  void ShowHelp();
  // The title or help text of the campaign's goal; "" for a goal the game
  // does not know.
  std::string GoalText(const char* levelTerm, const char* taskTerm) const;
  // Paid and on its way off the page.
  bool Hiding() const { return hiding_; }

  void OnEnable() override;
  void OnDisable() override;

  static CrosspromoCPEPadTask* Build(engine::Transform* parent, PadController* pad);

 private:
  void Pay();
  void Paid(bool success);
  engine::Routine Hide();
  // Takes the row off the Pad's list; false when it was not on it.
  bool Leave();

  bool paying_ = false;
  bool hiding_ = false;
};

// Shows the start button of the first group of extra tasks when they can
// be started.
class PadStartExtraTasksButton : public engine::Behaviour {
 public:
  static constexpr const char* kTasksCompletedEvent = "city_tasks_completed";

  engine::Ref<engine::GameObject> StartButton;
  engine::Ref<PadController> Pad;

  void Start() override;
  void OnEnable() override;
};

// The row explaining extra tasks.
class PadTaskStartExtra : public engine::Behaviour {
 public:
  static constexpr const char* kHelpTerm = "Pad/PAD_EXTRA_TASKS_HELP";

  engine::Ref<engine::GameObject> HelpButton;
  void ShowHelp();
};

// One city-star or extra-task row of the tasks page.
class PadTask : public engine::Behaviour {
 public:
  static constexpr const char* kClaimStarScript = "claim_location_star.php";
  static constexpr const char* kClaimExtraStarScript = "claim_location_extra_star.php";
  static constexpr const char* kStarReason = "city_star";
  static constexpr const char* kExtraStarReason = "city_extra_star";
  static constexpr const char* kStarEvent = "qz_city_stars";
  static constexpr const char* kLevelEvent = "fb_mobile_level_achieved";
  static constexpr const char* kExtraStarEvent = "claimed_extra_star";
  static constexpr const char* kStarClaimPref = "PASSPORT_STAR_CLAIM";
  static constexpr const char* kLocationUnlocked = "location_unlocked";
  static constexpr const char* kRefusedLog = "A Pad claim was refused: ";
  static constexpr const char* kCutShortLog =
      "A Pad claim was cut short; the tasks page is rebuilt on the next showing";
  static constexpr const char* kUnvisitedName = "?";
  static constexpr float kBarWidth = 6.4f;

  // The claim lock of the whole tasks page: while set, claim taps are
  // ignored. Per world, as the game keeps it static.
  static bool& Claiming();

  engine::Ref<PadController> Pad;
  engine::Ref<engine::TextLabel> TaskName;
  engine::Ref<engine::SpriteRenderer> ProgressGreen;
  std::shared_ptr<PadLocationStarModel> StarModel;
  std::shared_ptr<PadLocationExtraStarModel> ExtraStarModel;
  engine::Ref<engine::GameObject> HelpButton;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> ClaimButtonStar;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> ClaimStar;
  engine::Ref<engine::SpriteRenderer> ClaimStarShine;
  engine::Ref<engine::TextLabel> RewardAmount1;
  engine::Ref<engine::TextLabel> RewardAmount2;
  engine::Ref<engine::SpriteRenderer> RewardSprite1;
  engine::Ref<engine::SpriteRenderer> RewardSprite2;
  engine::Ref<engine::GameObject> UnclaimableButton;
  int64_t ticketToReceive = 0;
  bool IsExtraStar = false;

  void SetStar(std::shared_ptr<PadLocationStarModel> starModel);
  void SetExtraStar(std::shared_ptr<PadLocationExtraStarModel> starModel);
  void render();
  void Claim();
  void ShowHelp();
  bool BoundClaimed() const;
  int64_t BoundStarId() const;
  // The claim animation is running on this row.
  bool Animating() const { return animating_; }
  // The page is rebuilt under this row: its claim ends with it.
  void DropClaim() { animating_ = false; }
  // This row's claim was posted and is not answered yet.
  bool ClaimOut() const { return claimOut_; }

  // A row, inactive, under the parent; the extra-task row shows a reward.
  static PadTask* Build(engine::Transform* parent, PadController* pad, bool extra);

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StarReply(const std::optional<Json>& reply);
  void ExtraStarReply(const std::optional<Json>& reply);
  // The lock's release when a claim cannot finish on this row.
  void CutShort();
  engine::Routine ClaimAnimation();

  bool animating_ = false;
  bool claimOut_ = false;
};

class PadController : public engine::Behaviour, public ICacheablePopup {
 public:
  static constexpr const char* kPopupName = "Pad";
  static constexpr const char* kPadScript = "get_pad.php";
  static constexpr const char* kStartExtraStarsScript = "start_location_extra_stars.php";
  static constexpr const char* kPadNullLog = "Pad is null";
  static constexpr const char* kUnreadableLog =
      "The Pad's reply is unreadable; the shown Pad stays";
  static constexpr const char* kSetLocationLog = "Should set location ";
  static constexpr const char* kStartableLog = "Pad.Location.StartableExtraStarsExist";
  static constexpr const char* kSeenPassportPref = "SEEN_PASSPORT";
  static constexpr const char* kLastSeenNewsPref = "PAD_LAST_SEEN_NEWS_ID";
  static constexpr const char* kCompletedAnimation = "animation";
  static constexpr int kTasksTab = 0;
  static constexpr int kSightsTab = 1;
  static constexpr int kMilestonesTab = 2;
  static constexpr int kNewsTab = 3;
  static constexpr int kCharactersTab = 4;
  static constexpr int kSlots = 5;
  static constexpr float kFirstSlotY = 4;
  static constexpr float kSlotStep = 2;
  static constexpr float kSlideOutX = 15;
  static constexpr float kFirstMilestoneY = 4.27f;
  static constexpr float kMilestoneStep = 1.72f;

  // What the areas above this one tell the Pad: the achievements waiting
  // to be claimed (the milestones badge).
  struct Hooks {
    std::function<int()> unclaimedAchievements;
    // The store's achievements, none when there is no store.
    std::function<std::optional<std::vector<PadAchievement>>()> achievements;
    // A claim the backend paid: the store marks it and recounts.
    std::function<void(const PadAchievement&)> achievementClaimed;
    // Makes sure the store exists.
    std::function<void()> ensureAchievements;
    // The season pass's missions count a campaign's coins.
    std::function<void(UserPassMissionType, int64_t)> collectPassMissionScores;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::TextLabel> CityName;
  engine::Ref<AsyncImageScript> CityImage;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::GameObject> NextTargetStar;
  engine::Ref<engine::GameObject> CityCompleted;
  engine::Ref<engine::GameObject> CityCompletedTitleContainer;
  engine::Ref<engine::GameObject> CityCompletedTitle;
  engine::Ref<engine::GameObject> TasksNotification;
  engine::Ref<engine::GameObject> SightsNotification;
  engine::Ref<engine::GameObject> MilestonesNotification;
  engine::Ref<engine::GameObject> NewsfeedNotification;
  std::vector<engine::Ref<PadButton>> Buttons;
  engine::Ref<PadTask> TaskTemplate;
  engine::Ref<PadTask> ExtraTaskTemplate;
  engine::Ref<InviteFriendsPadTask> InviteTaskTemplate;
  engine::Ref<CrosspromoCPEPadTask> CrosspromoTaskTemplate;
  engine::Ref<engine::GameObject> AllTasksCompleted;
  engine::Ref<PadSight> Sight1;
  engine::Ref<PadSight> Sight2;
  engine::Ref<PadSight> Sight3;
  engine::Ref<PadMilestone> MilestoneTemplate;
  engine::Ref<ListScrollScript> MilestoneScroller;
  std::vector<engine::Ref<PadMilestone>> Milestones;
  engine::Ref<PadNews> NewsTemplate;
  engine::Ref<ListScrollScript> NewsScroller;
  engine::Ref<PadCharacter> CharacterTemplate;
  engine::Ref<ListScrollScript> CharacterScroller;
  std::shared_ptr<PadModel> Pad;
  std::vector<engine::Ref<PadTask>> Tasks;
  std::vector<engine::Ref<InviteFriendsPadTask>> InviteTasks;
  std::vector<engine::Ref<CrosspromoCPEPadTask>> CrosspromoTasks;
  std::vector<engine::Ref<PadNews>> News;
  std::vector<engine::Ref<PadCharacter>> Characters;
  engine::Ref<engine::GameObject> ClaimClickBlock;
  engine::Ref<engine::GameObject> ChangeLocationContainer;
  bool ShouldShowCityCompleted = false;
  bool locationChanged = false;
  bool renderedNews = false;
  bool renderedCharacters = false;
  // A claim was cut short: the next showing rebuilds the tasks page.
  bool tasksStale = false;
  // Some "get_pad.php" was posted by this instance.
  bool loadRequested = false;
  // Stars the backend accepted as claimed, by city: a reply to a load
  // posted before the claim still shows them unclaimed.
  std::vector<std::pair<int64_t, int32_t>> acceptedStars;

  void LoadCache() override;
  void RefreshCache() override;
  void SetLocation(int64_t locationId);
  void ChangeLocation();
  void SelectedButton(PadButton* button);
  void SelectedTab(int index);
  void Close();
  void RefreshNotifications();
  void SetNextTargetStar();
  void renderTasks(bool fromCache);
  void ReorderTasks();
  void StartExtraTasks();
  void RenderNews();
  void ReorderMilestones();
  // The store's achievements not yet claimed, most progress first.
  std::vector<PadAchievement> MilestoneOrder() const;
  void RenderCharacters();
  void render(bool fromCache);
  // Reads a reply; false when it was unreadable and the model stays.
  bool ReadReply(const Json& reply);
  // The backend accepted the claim of that star: the model shown now and
  // every later one show it claimed.
  void StarAccepted(int64_t cityId, int32_t star);
  // The shown city, or none.
  PadLocationModel* Location() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The popup's scene: builds the whole Pad.
  static engine::GameObject* BuildScene();

 private:
  void Post(std::optional<int64_t> locationId, const std::function<void(const Json&)>& then);
  engine::Routine parseJson(Json reply, bool fromCache);
  engine::Routine renderEnum(bool fromCache);
  void fastRender(bool cache);
  void renderHeaderStars();
  void renderSights(bool loadImages);
  void renderHeader(bool loadImage);
  void renderMilestones(bool update, bool hidden);
  void ClearRows();
  PadTask* NewTaskRow(bool extra, float x, float y);
  InviteFriendsPadTask* NewInviteRow(float y);
  // Rows of the SDK's campaigns from slot n on while there is room; n and
  // y advance past them.
  void AddCrosspromoRows(int& n, float& y);
  void StopDrags();
  engine::Routine completedClose();
  void ClosePopup();
};

}  // namespace game
