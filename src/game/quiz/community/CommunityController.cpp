/*
 * Switches the community scene between its views and keeps the start data. Most switches hide
 * everything first and then show their own view; those through ResetEverything also raise the view
 * generation, which makes replies requested earlier count as stale. Controllers read the
 * generation before a request and pass it to StillInView in the reply. The start data is fetched
 * separately from the switching, so a view can be on screen before its numbers arrive.
 */
#include "game/quiz/community/CommunityController.h"

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityUnfinishedJobsButton.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

constexpr const char* kNoCityLog = "The community has no city to go back to";

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The jobs of one list; none when the member is there but is no list of
// objects.
std::optional<std::vector<CommunityJob>> Jobs(const Json& data, const char* key) {
  std::vector<CommunityJob> jobs;
  const Json* list = JsonReader::Find(data, key);
  // A missing or null list counts as empty, while a value of another type gives no result, so the
  // caller can tell "no jobs" from "malformed".
  if (!list || list->is_null()) return jobs;
  if (!list->is_array()) return std::nullopt;
  for (const Json& entry : *list) {
    auto job = CommunityJob::FromJson(entry);
    // One unreadable job rejects the whole list instead of showing a shortened one.
    if (!job) return std::nullopt;
    jobs.push_back(std::move(*job));
  }
  return jobs;
}

}  // namespace

void CommunityController::Start() { ShowStartMenu(); }

void CommunityController::ShowStartMenu() {
  // A pending switch to the start view would show it a second time.
  StopAllCoroutines();
  // The reset has to come before the start view is shown, since it hides that view too.
  ResetEverything();
  GetStartView();
  SetActive(StartView, true);
  SetActive(MenuButton, false);
  SetActive(CityButton, true);
  // The intro opens with its text and a way to close it.
  if (IntroContainer) {
    if (IntroContainer->IntroText) IntroContainer->IntroText->gameObject()->SetActive(true);
    SetActive(IntroContainer->CloseButton, true);
    if (!IntroContainer->gameObject()->activeInHierarchy())
      IntroContainer->gameObject()->SetActive(true);
  }
}

void CommunityController::GetStartView() {
  // Only the count is cleared here; the job lists and the number on the button keep their old
  // content until a usable reply replaces them.
  UnfinishedJobsNumber = 0;
  engine::Ref<CommunityController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kStartViewScript, std::nullopt,
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ReadStartView(reply);
                         });
}

bool CommunityController::ReadStartView(const std::optional<Json>& reply) {
  if (!CommunityReplyAccepted(reply)) {
    engine::Debug::LogWarning(std::string(kRefusedStartLog) + (reply ? "refused" : "no reply"));
    return false;
  }
  const Json* data = JsonReader::Find(*reply, "data");
  const Json* settings = data ? JsonReader::Find(*data, "community_settings") : nullptr;
  const auto unfinished = data && data->is_object() ? Jobs(*data, "unfinished_jobs") : std::nullopt;
  const auto declined = data && data->is_object() ? Jobs(*data, "declined_jobs") : std::nullopt;
  // Both lists and the settings are checked before the first member is written, so a malformed
  // reply leaves the earlier lists intact. Missing settings are accepted.
  if (!unfinished || !declined || (settings && !settings->is_object())) {
    engine::Debug::LogWarning(std::string(kRefusedStartLog) + "malformed data");
    WwwManager::ReportUnusableReply(kStartViewScript, "malformed start data");
    return false;
  }
  // The default of 10 stands when the settings, or a readable number in them, are missing.
  int32_t minimum = kDefaultMinimumQuestions;
  if (settings)
    minimum = ReadWholeNumber(JsonReader::Find(*settings, "minimum_questions")).value_or(minimum);
  if (ContentCreating) ContentCreating->MinimumQuestions = minimum;
  UnfinishedJobs = *unfinished;
  DeclinedJobs = *declined;
  // Declined jobs count as unfinished: two unfinished and one declined job show 3 on the button.
  // At 0 the number's container is hidden.
  UnfinishedJobsNumber = static_cast<int32_t>(UnfinishedJobs.size() + DeclinedJobs.size());
  if (UnfinishedJobsButton) {
    if (UnfinishedJobsButton->UnfishedJobsNumber)
      UnfinishedJobsButton->UnfishedJobsNumber->text = std::to_string(UnfinishedJobsNumber);
    SetActive(UnfinishedJobsButton->UnfishedJobsNumberContainer, UnfinishedJobsNumber > 0);
  }
  return true;
}

void CommunityController::SetTapColliders(engine::GameObject* root, bool on) {
  if (!root) return;
  // The search includes inactive objects, because ResetEverything calls this after the views have
  // been hidden.
  for (auto* collider : root->GetComponentsInChildren<engine::Collider2D>(true))
    if (!collider->gameObject()->GetComponent<CommunityNextQuestionButton>())
      collider->set_enabled(on);
}

bool CommunityController::StillInView(uint64_t generation, const char* script) const {
  // Generations are compared for equality, so a single reset between request and reply is enough
  // to drop the reply.
  if (generation == viewGeneration_) return true;
  engine::Debug::Log(std::string(kStaleReplyLog) + script);
  return false;
}

void CommunityController::ResetEverything() {
  // Raised on every full reset, even one that leads back to the same view, so a reply from an
  // earlier visit cannot open anything in the new one.
  ++viewGeneration_;
  SetAllViewsInactive();
  if (ContentCreating) SetTapColliders(ContentCreating->gameObject(), false);
  SetTapColliders(ContentControlling.get(), false);
}

// Hides the views without touching the generation or the tap colliders. Switches that call it
// directly therefore keep pending replies valid.
void CommunityController::SetAllViewsInactive() {
  SetActive(GoToStartViewButton, false);
  if (IntroContainer) {
    if (IntroContainer->IntroText) IntroContainer->IntroText->gameObject()->SetActive(false);
    SetActive(IntroContainer->CloseButton, false);
  }
  if (ContentCreating) ContentCreating->gameObject()->SetActive(false);
  for (const auto* view :
       {&ContentControlling, &StartView, &CreateView, &CreateJobView, &NewJobCreated,
        &UnfinishedJobsView, &FinishedJobsView, &NoQuestionsToControl, &CommentsView})
    SetActive(*view, false);
}

void CommunityController::CreateButtonClicked() {
  SetAllViewsInactive();
  SetActive(CreateView, true);
}

void CommunityController::CreateJobButtonClicked() {
  SetAllViewsInactive();
  SetActive(CreateJobView, true);
  SetActive(GoToStartViewButton, true);
}

void CommunityController::ShowUnfinishedJobs() {
  ResetEverything();
  SetActive(UnfinishedJobsView, true);
  if (ShowUnfinishedJobslist) ShowUnfinishedJobslist();
  SetActive(GoToStartViewButton, true);
}

// No view is activated here: the list callback sends the request, and until its reply only the way
// back to the start view is shown.
void CommunityController::ShowFinishedJobs() {
  ResetEverything();
  if (ShowFinishedJobsList) ShowFinishedJobsList();
  SetActive(GoToStartViewButton, true);
}

void CommunityController::ShowCommentsPopup(const std::vector<std::string>& comments) {
  // The lighter reset is deliberate: a full one would switch off the writer's tap colliders and
  // make the reply to a save in progress stale, although the writer stays on screen.
  SetAllViewsInactive();
  // The question in hand stays in view behind the comments.
  if (ContentCreating) ContentCreating->gameObject()->SetActive(true);
  if (IntroContainer) {
    if (IntroContainer->IntroText) IntroContainer->IntroText->gameObject()->SetActive(true);
    IntroContainer->gameObject()->SetActive(true);
    SetActive(IntroContainer->CloseButton, true);
  }
  SetActive(CommentsView, true);
  if (RenderComments) RenderComments(comments);
}

void CommunityController::EndJobCreating() {
  // The writer's buttons are hidden one by one, so they do not reappear by themselves when the
  // writer's object is activated again.
  if (ContentCreating) ContentCreating->InactivateAllButtons();
  ResetEverything();
  SetActive(NewJobCreated, true);
  if (IntroContainer) IntroContainer->gameObject()->SetActive(true);
  // Requested while the message is still showing, so the start data has the length of the message
  // to arrive. SwitchToStartView itself requests nothing.
  GetStartView();
  StartCoroutine(SwitchToStartView(kMessageSeconds));
}

void CommunityController::EndQuestionControlling() {
  ResetEverything();
  SetActive(NoQuestionsToControl, true);
  if (IntroContainer) IntroContainer->gameObject()->SetActive(true);
  GetStartView();
  StartCoroutine(SwitchToStartView(kMessageSeconds));
}

// Shows the start view after the delay, 4 seconds for both end messages. ShowStartMenu cancels a
// pending switch.
engine::Routine CommunityController::SwitchToStartView(double delay) {
  SetActive(MenuButton, false);
  co_await Yielders::Get(static_cast<float>(delay));
  // Resets again because the message and the intro are still on screen at this point.
  ResetEverything();
  SetActive(StartView, true);
  SetActive(CityButton, true);
}

void CommunityController::GoBackToGame() {
  const auto& city = Player::Data().currentCitySceneName;
  // Without a stored city the scene stays as it is and only a log line is written.
  if (!city) {
    engine::Debug::LogWarning(kNoCityLog);
    return;
  }
  SceneLoadingScript::Load(*city, true, false);
}

}  // namespace game
