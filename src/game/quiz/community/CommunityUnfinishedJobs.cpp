/*
 * Turns two job lists into rows of one scrolling list. ShowUnfinishedJobslist hands the hub's
 * lists to the renderUnfinishedJobs coroutine, which clears the old rows and describes the new
 * ones as two groups of callbacks. LayOutCommunityList then runs that description, and the
 * callbacks lead back to SetUpHeader and SetUpItem, which copy a template and place the copy at
 * the height they are given.
 */
#include "game/quiz/community/CommunityUnfinishedJobs.h"

#include <string>
#include <utility>

#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityJobListItem.h"
#include "game/quiz/community/CommunityListLayout.h"

namespace game {

void CommunityUnfinishedJobs::ShowUnfinishedJobslist() {
  if (!Controller) return;
  StartCoroutine(renderUnfinishedJobs(Controller->DeclinedJobs, Controller->UnfinishedJobs));
}

// Both lists are taken by value, so the coroutine owns its copies and a change to the hub's lists
// while it is suspended can't reach them.
engine::Routine CommunityUnfinishedJobs::renderUnfinishedJobs(
    std::vector<CommunityJob> declinedJobs, std::vector<CommunityJob> unfinishedJobs) {
  RemoveCommunityRows(ListItemsContainer.get());
  // Emptiness has to be read here, as both vectors are moved into their groups further down.
  if (NoJobsContainer) NoJobsContainer->SetActive(declinedJobs.empty() && unfinishedJobs.empty());
  CommunityListLayout layout;
  layout.Scroll = ScrollContainer;
  if (UnfinishedJobTemplate) layout.FirstRow = UnfinishedJobTemplate->gameObject();
  // The callbacks hold this reference and test it on each call, so a list destroyed during the
  // layout yields null rows.
  engine::Ref<CommunityUnfinishedJobs> self(this);
  layout.SetUpHeader = [self](engine::GameObject* header, float y) {
    return self ? self->SetUpHeader(header, y) : nullptr;
  };
  // This helper captures by reference and is used only before the co_await. The SetUpEntry it
  // builds outlives that point, so it owns its jobs and its template reference.
  const auto group = [&](engine::GameObject* header,
                         const engine::Ref<CommunityJobListItem>& pattern,
                         std::vector<CommunityJob> jobs, bool unfinished) {
    CommunityListGroup g;
    g.Header = header;
    // The count is taken before the next statement moves the jobs away.
    g.Entries = static_cast<int>(jobs.size());
    g.SetUpEntry = [self, pattern, jobs = std::move(jobs), unfinished](int i, float y) {
      return self ? self->SetUpItem(pattern.get(), jobs[static_cast<size_t>(i)], y, unfinished)
                  : nullptr;
    };
    return g;
  };
  layout.Groups.push_back(
      group(RejectedHeader.get(), RejectedJobTemplate, std::move(declinedJobs), false));
  layout.Groups.push_back(
      group(UnfinishedJobHeader.get(), UnfinishedJobTemplate, std::move(unfinishedJobs), true));
  co_await LayOutCommunityList(std::move(layout));
}

engine::GameObject* CommunityUnfinishedJobs::SetUpHeader(engine::GameObject* header,
                                                         float currentY) {
  if (!header) return nullptr;
  engine::GameObject* copy = CopyCommunityHeader(*header);
  engine::GameObject* placeAs =
      UnfinishedJobTemplate ? UnfinishedJobTemplate->gameObject() : nullptr;
  PlaceCommunityRow(copy, ListItemsContainer.get(), placeAs, header, currentY);
  return copy;
}

// Declined rows copy their own template but are placed by the unfinished one, so both groups line
// up alike.
engine::GameObject* CommunityUnfinishedJobs::SetUpItem(CommunityJobListItem* listTemplate,
                                                       const CommunityJob& j, float currentY,
                                                       bool isUnfinishedJob) {
  if (!listTemplate) return nullptr;
  CommunityJobListItem* row = CommunityJobListItem::CopyOf(*listTemplate);
  engine::GameObject* placeAs =
      UnfinishedJobTemplate ? UnfinishedJobTemplate->gameObject() : nullptr;
  PlaceCommunityRow(row->gameObject(), ListItemsContainer.get(), placeAs, placeAs, currentY);
  // Without a hub or its creating controller the minimum falls back to 0.
  const int minimum =
      Controller && Controller->ContentCreating ? Controller->ContentCreating->MinimumQuestions : 0;
  // An unfinished job with 4 questions and a minimum of 10 reads "4/10"; a declined one with 7 of
  // its 12 approved reads "7/12".
  if (row->FinishedQuestions)
    row->FinishedQuestions->text =
        isUnfinishedJob
            ? std::to_string(j.NumberOfQuestions) + "/" + std::to_string(minimum)
            : std::to_string(j.ApprovedQuestions) + "/" + std::to_string(j.NumberOfQuestions);
  row->SetJob(j);
  return row->gameObject();
}

}  // namespace game
