#pragma once
// The list of the player's declined and unfinished jobs, from the hub's
// start data: declined ones first with their approved count, then the
// unfinished ones with their count against the minimum.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/quiz/community/CommunityJob.h"

namespace game {

class CommunityController;
class CommunityJobListItem;
class ListScrollScript;

class CommunityUnfinishedJobs : public engine::Behaviour {
 public:
  engine::Ref<CommunityController> Controller;
  engine::Ref<ListScrollScript> ScrollContainer;
  engine::Ref<engine::GameObject> ListItemsContainer;
  engine::Ref<CommunityJobListItem> RejectedJobTemplate;
  engine::Ref<CommunityJobListItem> UnfinishedJobTemplate;
  engine::Ref<engine::GameObject> NoJobsContainer;
  engine::Ref<engine::GameObject> UnfinishedJobHeader;
  engine::Ref<engine::GameObject> RejectedHeader;

  void ShowUnfinishedJobslist();
  engine::Routine renderUnfinishedJobs(std::vector<CommunityJob> declinedJobs,
                                       std::vector<CommunityJob> unfinishedJobs);
  engine::GameObject* SetUpHeader(engine::GameObject* header, float currentY);
  engine::GameObject* SetUpItem(CommunityJobListItem* listTemplate, const CommunityJob& j,
                                float currentY, bool isUnfinishedJob);
};

}  // namespace game
