/*
 * Fetches a job's stored questions when its row is tapped and starts the writer on them. SetButton
 * has to fill in the job first; Clicked then posts the id, and ReadResumed checks the reply and
 * builds the job from it. The reply arrives later, when the row may be gone or the player may have
 * moved on, so the callback works on copies and tested references.
 */
#include "game/quiz/community/CommunityResumeJobButton.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreatingController.h"

namespace game {

void CommunityResumeJobButton::Awake() {
  Handle(messages::kClicked, &CommunityResumeJobButton::Clicked);
}

void CommunityResumeJobButton::SetButton(int32_t jobId, int32_t numberOfQuestions,
                                         const std::string& jobName) {
  JobId = jobId;
  NumberOfQuestions = numberOfQuestions;
  JobName = jobName;
  // A row given another job accepts taps again.
  isClicked = false;
}

std::optional<CommunityJob> CommunityResumeJobButton::ReadResumed(const std::optional<Json>& reply,
                                                                  int32_t jobId,
                                                                  const std::string& jobName,
                                                                  int32_t numberOfQuestions) {
  if (!CommunityReplyAccepted(reply)) return std::nullopt;
  const Json* data = JsonReader::Find(*reply, "data");
  if (!data || !data->is_array()) return std::nullopt;
  CommunityJob job;
  job.JobId = jobId;
  job.JobName = jobName;
  job.NumberOfQuestions = numberOfQuestions;
  for (const Json& entry : *data) {
    auto question = CommunityQuestion::FromResumed(entry);
    // One unreadable entry rejects the whole reply, so the writer is not opened on a job with a
    // question silently left out.
    if (!question) return std::nullopt;
    job.Questions.push_back(std::move(*question));
  }
  // The declined questions wait at the end for their rewrite.
  std::stable_partition(job.Questions.begin(), job.Questions.end(), [](const CommunityQuestion& q) {
    // True keeps a question in the front part, and the stable form preserves the order within both
    // parts: with B declined, A B C becomes A C B.
    return q.Status != QuestionStatus::Declined;
  });
  return job;
}

void CommunityResumeJobButton::Clicked() {
  if (isClicked) return;
  isClicked = true;
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetBool(kHideFlag, true);
  FormFields fields;
  fields.Set("ji", std::to_string(JobId));
  // The row may be rebuilt meanwhile; the writer stays.
  engine::Ref<CommunityCreatingController> writer = CreatingController;
  // The hub is reached through the writer, so without a writer both are empty.
  engine::Ref<CommunityController> hub = writer ? writer->CommunityController : nullptr;
  engine::Ref<CommunityResumeJobButton> self(this);
  // Taken before the request goes out, so that the reply can tell whether the view has changed
  // since.
  const uint64_t generation = hub ? hub->ViewGeneration() : 0;
  // The job's id, name and count are copied at the tap, since SetButton may give the row another
  // job before the reply comes.
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kScript, fields,
      [self, writer, hub, generation, jobId = JobId, jobName = JobName,
       count = NumberOfQuestions](const std::optional<Json>& reply) {
        auto job = ReadResumed(reply, jobId, jobName, count);
        // Failure is handled before the view check, so the row is freed for another tap even if
        // the player has left the view.
        if (!job) {
          engine::Debug::LogWarning(std::string(kRefusedLog) + (reply ? "refused" : "no reply"));
          // None has been shown by the request client already; the row's
          // button comes back for another tap.
          if (reply) WwwManager::ReportUnusableReply(kScript, "no questions of the job");
          if (self) {
            self->isClicked = false;
            if (auto* animator = self->gameObject()->GetComponent<engine::Animator>())
              animator->SetBool(kHideFlag, false);
          }
          return;
        }
        // A late reply must not open the writer over another view. Without a hub there is no
        // generation to compare, and the check is skipped.
        if (hub && !hub->StillInView(generation, kScript)) return;
        if (writer) writer->StartCreation(jobId, jobName, *job);
      });
}

}  // namespace game
