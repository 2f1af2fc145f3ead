#pragma once
// The community scene's hub: the start view with its entry buttons, the
// start data (the minimum of questions a job needs, the player's unfinished
// and declined jobs), and the switching between the writer, the reviewer,
// the job lists and the overlay's messages.
//
// The reviewer and the list views are built beside the hub; their builders
// set the view objects below and the calls the hub makes into them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityJob.h"

namespace game {

class CommunityIntro;
class CommunityUnfinishedJobsButton;
class CommunityCreatingController;

class CommunityController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ContentCommunity";
  static constexpr const char* kStartViewScript = "get_content_community_startview.php";
  static constexpr int kDefaultMinimumQuestions = 10;
  static constexpr double kMessageSeconds = 4;
  static constexpr const char* kRefusedStartLog = "The community's start data was not read: ";
  static constexpr const char* kStaleReplyLog = "A reply came after its view was left: ";

  engine::Ref<CommunityIntro> IntroContainer;
  engine::Ref<engine::GameObject> GoToStartViewButton;
  engine::Ref<engine::GameObject> CityButton;
  engine::Ref<engine::GameObject> MenuButton;
  engine::Ref<engine::GameObject> StartView;
  engine::Ref<engine::GameObject> CreateView;
  engine::Ref<engine::GameObject> CreateJobView;
  engine::Ref<engine::GameObject> NewJobCreated;
  engine::Ref<engine::GameObject> NoQuestionsToControl;
  // The objects of the list views (CommunityUnfinishedJobs,
  // CommunityFinishedJobs, CommunityCommentsView).
  engine::Ref<engine::GameObject> UnfinishedJobsView;
  engine::Ref<engine::GameObject> FinishedJobsView;
  engine::Ref<engine::GameObject> CommentsView;
  std::vector<CommunityJob> UnfinishedJobs;
  std::vector<CommunityJob> DeclinedJobs;
  int32_t UnfinishedJobsNumber = 0;
  engine::Ref<CommunityUnfinishedJobsButton> UnfinishedJobsButton;
  engine::Ref<CommunityCreatingController> ContentCreating;
  // The reviewer's object (CommunityControllingController).
  engine::Ref<engine::GameObject> ContentControlling;

  // Into the list views: the unfinished-jobs view renders the hub's two
  // lists; the finished-jobs view requests its jobs (and shows itself on
  // the reply); the comments view lays out the comments.
  std::function<void()> ShowUnfinishedJobslist;
  std::function<void()> ShowFinishedJobsList;
  std::function<void(const std::vector<std::string>&)> RenderComments;
  // Into the reviewer: an answer was tapped in review mode.
  std::function<void()> ReviewAnswerClicked;

  void Start() override;

  void ShowStartMenu();
  void GetStartView();
  void ResetEverything();
  void SetAllViewsInactive();
  void CreateButtonClicked();
  void CreateJobButtonClicked();
  void ShowUnfinishedJobs();
  void ShowFinishedJobs();
  void ShowCommentsPopup(const std::vector<std::string>& comments);
  void EndJobCreating();
  void EndQuestionControlling();
  engine::Routine SwitchToStartView(double delay);
  void GoBackToGame();

  // Reads a start-data reply into the hub; false, changing nothing, when
  // it is not usable.
  bool ReadStartView(const std::optional<Json>& reply);

  // Counts the times the hub left its views: a reply asked for under an
  // older count belongs to a view the player has left.
  uint64_t ViewGeneration() const { return viewGeneration_; }
  // Whether a reply asked for under `generation` may still open its view;
  // logs `script` when it may not.
  bool StillInView(uint64_t generation, const char* script) const;

 private:
  uint64_t viewGeneration_ = 0;

  // Switches the 2D tap colliders under `root` on or off, except those of
  // the navigation buttons, which switch their own.
  static void SetTapColliders(engine::GameObject* root, bool on);
};

}  // namespace game
