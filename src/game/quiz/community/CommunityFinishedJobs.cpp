/*
 * Fetches the finished jobs from the backend and turns the reply into rows. ShowFinishedJobs
 * clears the old rows and posts the request; its callback passes the reply through ReadLists and
 * starts renderFinishedJobs with the two lists. That routine hands two groups to
 * LayOutCommunityList, which calls back into SetUpHeader and SetUpItem for the rows. Both groups
 * take their x, z and scale from FinishedJobTemplate, so they line up in one column.
 */
#include "game/quiz/community/CommunityFinishedJobs.h"

#include <string>

#include "engine/Debug.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityJobListItem.h"
#include "game/quiz/community/CommunityListLayout.h"

namespace game {

// The result is all or nothing: a bad entry in either list refuses the whole reply, so a half-read
// list is never shown.
std::optional<std::pair<std::vector<Json>, std::vector<Json>>> CommunityFinishedJobs::ReadLists(
    const std::optional<Json>& answer) {
  if (!CommunityReplyAccepted(answer)) return std::nullopt;
  const Json* data = JsonReader::Find(*answer, "data");
  if (!data || !data->is_object()) return std::nullopt;
  std::pair<std::vector<Json>, std::vector<Json>> lists;
  const auto read = [data](const char* key, std::vector<Json>& into) {
    const Json* list = JsonReader::Find(*data, key);
    // A null list counts as empty, like a missing one; any other value that is not an array
    // refuses the reply.
    if (!list || list->is_null()) return true;
    if (!list->is_array()) return false;
    for (const Json& job : *list) {
      if (!job.is_object()) return false;
      into.push_back(job);
    }
    return true;
  };
  if (!read("waiting_for_control", lists.first) || !read("approved_jobs", lists.second))
    return std::nullopt;
  return lists;
}

// The rows go before the request is sent, because the layout expects an empty container and does
// not clear it itself.
void CommunityFinishedJobs::ShowFinishedJobs() {
  RemoveCommunityRows(ListItemsContainer.get());
  engine::Ref<CommunityFinishedJobs> self(this);
  // The generation is taken now and compared when the reply arrives, so a reply that comes after
  // the view has changed is dropped. Without a controller that check is skipped.
  const uint64_t generation = Controller ? Controller->ViewGeneration() : 0;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kScript, FormFields{},
      [self, generation](const std::optional<Json>& answer) {
        // The reply may arrive after this object is gone, so the reference is tested before any
        // member is used.
        if (!self) return;
        if (self->Controller && !self->Controller->StillInView(generation, kScript)) return;
        auto lists = ReadLists(answer);
        if (!lists) {
          engine::Debug::LogWarning(
              std::string(kNoListLog) + kScript + ": " +
              (answer ? WwwManager::LoggedBody(answer->dump()) : std::string("no reply")));
          // No reply has been shown by the request client; an object without
          // the lists is told here.
          if (answer) WwwManager::ReportUnusableReply(kScript, "no lists of jobs");
          return;
        }
        self->gameObject()->SetActive(true);
        self->StartCoroutine(
            self->renderFinishedJobs(std::move(lists->first), std::move(lists->second)));
      });
}

// The lists come by value: the routine runs on over several frames, after the callback that read
// them has returned.
engine::Routine CommunityFinishedJobs::renderFinishedJobs(std::vector<Json> waitingForControl,
                                                          std::vector<Json> approvedJobs) {
  // The template is hidden but stays in use: its local position and scale are still read for each
  // row.
  if (FinishedJobTemplate) FinishedJobTemplate->gameObject()->SetActive(false);
  if (NoJobsContainer)
    NoJobsContainer->SetActive(waitingForControl.empty() && approvedJobs.empty());
  CommunityListLayout layout;
  layout.Scroll = ScrollContainer;
  if (FinishedJobTemplate) layout.FirstRow = FinishedJobTemplate->gameObject();
  engine::Ref<CommunityFinishedJobs> self(this);
  layout.SetUpHeader = [self](engine::GameObject* header, float y) {
    return self ? self->SetUpHeader(header, y) : nullptr;
  };
  const auto group = [&](engine::GameObject* header,
                         const engine::Ref<CommunityJobListItem>& pattern, std::vector<Json> jobs) {
    CommunityListGroup g;
    g.Header = header;
    g.Entries = static_cast<int>(jobs.size());
    // The closure owns its jobs and a reference to the view, since it is called from the layout on
    // later frames. Once the view is gone it gives null, and the layout makes no row.
    g.SetUpEntry = [self, pattern, jobs = std::move(jobs)](int i, float y) {
      return self ? self->SetUpItem(pattern.get(), jobs[static_cast<size_t>(i)], y) : nullptr;
    };
    return g;
  };
  layout.Groups.push_back(
      group(UnderReviewJobsHeader.get(), UnderReviewJobTemplate, std::move(waitingForControl)));
  layout.Groups.push_back(
      group(FinishedJobsHeader.get(), FinishedJobTemplate, std::move(approvedJobs)));
  co_await LayOutCommunityList(std::move(layout));
}

// The copy's height comes from the layout, and the rest of its placing from the finished row
// template, not from the header template.
engine::GameObject* CommunityFinishedJobs::SetUpHeader(engine::GameObject* header, float currentY) {
  if (!header) return nullptr;
  engine::GameObject* copy = CopyCommunityHeader(*header);
  engine::GameObject* like = FinishedJobTemplate ? FinishedJobTemplate->gameObject() : nullptr;
  PlaceCommunityRow(copy, ListItemsContainer.get(), like, like, currentY);
  return copy;
}

engine::GameObject* CommunityFinishedJobs::SetUpItem(CommunityJobListItem* jobTemplate,
                                                     const Json& dict, float currentY) {
  if (!jobTemplate) return nullptr;
  // ReadLists lets only objects through, so the empty job is just a fallback for other callers.
  const CommunityJob job = CommunityJob::FromJson(dict).value_or(CommunityJob{});
  CommunityJobListItem* row = CommunityJobListItem::CopyOf(*jobTemplate);
  engine::GameObject* like = FinishedJobTemplate ? FinishedJobTemplate->gameObject() : nullptr;
  PlaceCommunityRow(row->gameObject(), ListItemsContainer.get(), like, like, currentY);
  // SetJob leaves this label alone, so it is filled here: 7 approved of 10 questions reads "7/10".
  if (row->FinishedQuestions)
    row->FinishedQuestions->text =
        std::to_string(job.ApprovedQuestions) + "/" + std::to_string(job.NumberOfQuestions);
  row->SetJob(job);
  return row->gameObject();
}

}  // namespace game
