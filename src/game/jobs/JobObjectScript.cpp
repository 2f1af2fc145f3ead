/*
 * Fills a job card and sends its application, keeping the card usable whatever the backend
 * answers. SetJob must come first, since Apply does nothing without a stored job. Apply posts the
 * city and job ids, and Applied sorts the reply into no answer, a refusal shown to the player, an
 * accepted reply without a job id, and a hire. A hire writes the unlock prefs and then loads the
 * city scene.
 */
#include "game/jobs/JobObjectScript.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/net/WwwManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::GameObject>& o, const std::string& text) {
  if (!o) return;
  auto* label = o->GetComponent<engine::TextLabel>();
  if (label) label->text = text;
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

std::string Term(const char* term) { return TrekvaleManager::GetTranslatedTerm(term); }

// The player is told, not only the log: he holds a job already, or the
// application did not go through.
void ShowRefusal(const std::optional<Json>& reply) {
  // A reply that is no JSON object, has no code or has one that is no number ends up as -1, which
  // matches neither refusal code, so the general script error is shown.
  const Json* codeValue = reply ? JsonReader::Find(*reply, "code") : nullptr;
  const int64_t code = codeValue ? JsonReader::ToLong(*codeValue).value_or(-1) : -1;
  const std::string ok = Term(JobNewsJobPrefab::kOkTerm);
  if (code == JobObjectScript::kCodeTaken || code == JobObjectScript::kCodeJobWaiting) {
    TextPopupScript::Show(Term(JobNewsJobPrefab::kHasJobTitle), Term(JobNewsJobPrefab::kHasJobText),
                          ok, {});
    return;
  }
  TextPopupScript::Show(WwwManager::kErrorTitle, Term(WwwManager::kScriptErrorTerm), ok, {});
}

}  // namespace

void JobObjectScript::SetJob(const Job& JobObject) {
  job = JobObject;
  SetText(JobTitle, JobObject.getName());
  const bool quiz = JobObject.SceneName.value_or("") == kQuizScene;
  // The two groups are switched oppositely, so one look replaces the other when the card is filled
  // again. A job without a scene name counts as a mini game.
  for (const auto* o : {&QuestionText, &JobTypeQuizImage, &JobTypeQuizText}) SetShown(*o, quiz);
  for (const auto* o : {&MiniGameText, &JobTypeMiniGameImage, &JobTypeMiniGameText})
    SetShown(*o, !quiz);
  gameObject()->set_tag(quiz ? kQuizTag : kGameTag);
  // An empty short description leaves the label's earlier text in place.
  if (!JobObject.DescriptionShort.empty()) SetText(DescriptionText, JobObject.DescriptionShort);
  SetText(EnergyValueText, "-" + std::to_string(JobObject.Energy));
  SetText(MaxSalaryText, std::to_string(JobObject.MaxSalary));
}

void JobObjectScript::Apply() {
  if (!job || applying_) return;
  applying_ = true;
  engine::Ref<JobObjectScript> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kApplyScript,
                     FormFields{{"c", std::to_string(Player::Data().currentCityId)},
                                {"j", std::to_string(job->JobId)}},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Applied(reply);
                     });
}

void JobObjectScript::Applied(const std::optional<std::string>& reply) {
  // Cleared ahead of the checks, so that after a failed application the card can be tapped again.
  applying_ = false;
  if (!reply) {
    WwwManager::ReportUnusableReply(kApplyScript, "no answer to the application");
    return;
  }
  const std::optional<Json> json = JsonReader::ParseObject(*reply);
  const Json* ok = json ? JsonReader::Find(*json, "success") : nullptr;
  // A missing success field is treated like false, and the order of the tests keeps the null
  // pointer from being read.
  if (!ok || JsonReader::ToBool(*ok) != true) {
    engine::Debug::LogError(kFailureLog + *reply);
    ShowRefusal(json);
    return;
  }
  // A hire names the job he now holds; a yes without it keeps nothing.
  const Json* data = JsonReader::Object(*json, "data");
  const Json* userJob =
      data && data->is_object() ? JsonReader::Find(*data, "user_job_id") : nullptr;
  if (!userJob || !Job::WholeNumber(*userJob)) {
    WwwManager::ReportUnusableReply(kApplyScript, "no user job in the reply");
    return;
  }
  for (const char* key : kUnlockPrefs) engine::PlayerPrefs::SetInt(key, 1);
  const std::string city = Player::Data().currentCitySceneName.value_or("");
  // Without a city to go back to the card stays; the job is his either way.
  if (city.empty()) return;
  Player::Data().isLoadingNewSceneASync = true;
  engine::SceneManager::LoadSceneAsync(city);
}

}  // namespace game
