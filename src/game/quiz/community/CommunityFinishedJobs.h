#pragma once
// The list of the player's finished jobs, asked of the backend each time:
// those waiting for review, then the approved ones, each with its approved
// count. The view shows itself only once a usable reply is in.
#include <optional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityJob.h"

namespace game {

class CommunityController;
class CommunityJobListItem;
class ListScrollScript;

class CommunityFinishedJobs : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "get_finished_jobs.php";
  static constexpr const char* kNoListLog = "The finished jobs stay hidden: no usable reply of ";

  engine::Ref<CommunityController> Controller;
  engine::Ref<ListScrollScript> ScrollContainer;
  engine::Ref<engine::GameObject> ListItemsContainer;
  engine::Ref<CommunityJobListItem> UnderReviewJobTemplate;
  engine::Ref<CommunityJobListItem> FinishedJobTemplate;
  engine::Ref<engine::GameObject> NoJobsContainer;
  engine::Ref<engine::GameObject> UnderReviewJobsHeader;
  engine::Ref<engine::GameObject> FinishedJobsHeader;

  // The two lists of a "get_finished_jobs.php" reply (waiting for review,
  // approved); none when the reply is refused, has no data object, or a
  // list holds something other than job objects. A missing list is empty.
  static std::optional<std::pair<std::vector<Json>, std::vector<Json>>> ReadLists(
      const std::optional<Json>& reply);

  void ShowFinishedJobs();
  engine::Routine renderFinishedJobs(std::vector<Json> waitingForControl,
                                     std::vector<Json> approvedJobs);
  engine::GameObject* SetUpHeader(engine::GameObject* header, float currentY);
  engine::GameObject* SetUpItem(CommunityJobListItem* jobTemplate, const Json& dict,
                                float currentY);
};

}  // namespace game
