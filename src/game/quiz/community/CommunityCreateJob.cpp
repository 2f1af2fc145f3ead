/*
 * Checks the job name, creates the job on the backend and hands the returned id to the writer. A
 * tap goes through the length check, hides the naming view and sends one request; the reply either
 * opens the writer or leaves the player where they are.
 */
#include "game/quiz/community/CommunityCreateJob.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/ui/GeneralInputTextField.h"
#include "game/ui/InputTextField.h"

namespace game {

void CommunityCreateJob::Awake() { Handle(messages::kClicked, &CommunityCreateJob::Clicked); }

void CommunityCreateJob::Clicked() {
  if (creating_) return;
  const std::string name = JobNameField ? JobNameField->GetText() : std::string();
  // Two characters show the error and send nothing; three are enough.
  if (text_entry::CharacterCount(name) < kMinimumNameLength) {
    if (NameError) NameError->gameObject()->SetActive(true);
    return;
  }
  if (NameError) NameError->gameObject()->SetActive(false);
  if (auto* animator = gameObject()->GetComponentInParent<engine::Animator>())
    animator->SetBool(kHideFlag, true);
  FormFields fields;
  fields.Set(kNameField, name);
  engine::Ref<CommunityCreateJob> self(this);
  engine::Ref<CommunityController> hub =
      CreatingController ? CreatingController->CommunityController : nullptr;
  // Read at the tap, so the reply can tell whether the player has moved on since.
  const uint64_t generation = hub ? hub->ViewGeneration() : 0;
  creating_ = true;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kScript, fields,
      [self, name, hub, generation](const std::optional<Json>& reply) {
        // Cleared before the reply is examined, so a refused or missing reply also allows another
        // attempt.
        if (self) self->creating_ = false;
        const Json* data =
            CommunityReplyAccepted(reply) ? JsonReader::Find(*reply, "data") : nullptr;
        // The id is the `data` value itself, not a member inside it.
        const auto jobId = ReadWholeNumber(data);
        if (!jobId) {
          engine::Debug::LogWarning(std::string(kRefusedLog) + (reply ? "refused" : "no reply"));
          // No reply has been shown by the request client; a reply without
          // the job is told here. The way back to the start view stays.
          if (reply) WwwManager::ReportUnusableReply(kScript, "no job id");
          return;
        }
        if (!self) return;
        // The job exists on the backend by now; a player who has left is just not pulled into the
        // writer.
        if (hub && !hub->StillInView(generation, kScript)) return;
        if (self->JobNameField) self->JobNameField->ResetField();
        // Uses the name captured at the tap, because the field has just been reset.
        if (self->CreatingController) self->CreatingController->StartCreation(*jobId, name);
      });
}

}  // namespace game
