/*
 * Shows one résumé job: its diploma and stamp from the launch parameters, then its locations from
 * the backend. Awake hides the content and reads the parameters, Start sets the pictures and sends
 * the request, and Replied shows the content once the locations are read. The toplist is allowed
 * to load only after that and a short wait. Closing waits until the popup stack accepts it.
 */
#include "game/jobs/ResumeJobPopup.h"

#include <charconv>

#include "engine/Debug.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// A whole decimal number and nothing else.
std::optional<int64_t> Whole(const std::string& text) {
  // "12" and "-3" pass; "12a", " 12", "+12", an empty text and a number too large for 64 bits give
  // none.
  int64_t out = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return out;
}

}  // namespace

void ResumeJobPopup::Awake() {
  if (Content) Content->SetActive(false);
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  const auto idText = bundle ? bundle->find(kJobIdKey) : Bundle::const_iterator();
  const std::optional<int64_t> id =
      bundle && idText != bundle->end() ? Whole(idText->second) : std::nullopt;
  // The id is the one parameter the popup cannot do without. Leaving here keeps valid_ false,
  // which stops Start from asking for a job that is not known.
  if (!id) {
    engine::Debug::LogWarning(kNoJobLog);
    engine::Destroy(gameObject());
    return;
  }
  const auto text = [&](const char* key) {
    const auto it = bundle->find(key);
    return it == bundle->end() ? std::string() : it->second;
  };
  JobId = *id;
  // A missing or unreadable level counts as 0 and does not stop the popup.
  JobLevel = static_cast<int>(Whole(text(kJobLevelKey)).value_or(0));
  JobPlayed = text(kJobPlayedKey) == "1";
  JobSuccess = text(kJobSuccessKey) == "1";
  JobName = text(kJobNameKey);
  valid_ = true;
}

void ResumeJobPopup::Start() {
  if (!valid_) return;
  const bool success = JobPlayed && JobSuccess;
  if (Diploma) Diploma->sprite = Diplomas.Of(JobLevel, success);
  if (SuccessStamp) SuccessStamp->SetActive(success);
  // A job never played gets neither stamp.
  if (FailStamp) FailStamp->SetActive(JobPlayed && !JobSuccess);
  if (Toplist) {
    Toplist->JobId = JobId;
    Toplist->JobLevel = JobLevel;
  }
  // The reply can arrive after the popup has closed; the Ref is tested then, so a late reply is
  // dropped.
  engine::Ref<ResumeJobPopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kJobLocationsScript,
                     FormFields{{kJobField, std::to_string(JobId)}},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
}

void ResumeJobPopup::Replied(const std::optional<std::string>& reply) {
  if (!reply) {
    ClosePopup();
    return;
  }
  // None came with its popup already; a reply without the locations is
  // told here. Unreadable, nothing is shown, and the player closes it.
  const std::optional<Json> root = JsonReader::Parse(*reply);
  if (!root) {
    WwwManager::ReportUnusableReply(kJobLocationsScript, "no JSON in the reply");
    return;
  }
  const Json* success = JsonReader::Find(*root, "success");
  // A flag that cannot be read counts as a refusal, just like false.
  if (!success || JsonReader::ToBool(*success) != true) {
    engine::Debug::LogWarning(kRefusedLog);
    ClosePopup();
    return;
  }
  const std::string wholeWorld = TrekvaleManager::GetTranslatedTerm(kWholeWorldTerm);
  std::optional<std::vector<ResumeJobLocation>> locations = ReadJobLocations(*root, wholeWorld);
  if (!locations) {
    WwwManager::ReportUnusableReply(kJobLocationsScript, "no locations in the reply");
    return;
  }
  Locations = std::move(*locations);
  if (LocationsText)
    LocationsText->text = game::LocationsText(Locations, wholeWorld,
                                              TrekvaleManager::GetTranslatedTerm(kAvailableInTerm),
                                              TrekvaleManager::GetTranslatedTerm(kAndTerm));
  if (NameText) NameText->text = JobName;
  if (Content) Content->SetActive(true);
  // Started only after the content is active, so the toplist's wait runs from the moment the
  // player sees the job.
  StartCoroutine(AllowToplist());
}

engine::Routine ResumeJobPopup::AllowToplist() {
  co_await engine::WaitForSeconds(kToplistWaitSeconds);
  if (Toplist) Toplist->AllowLoad = true;
}

void ResumeJobPopup::ClosePopup() { StartCoroutine(CloseWhenAllowed()); }

// The stack refuses to close anything for a moment after an opening.
engine::Routine ResumeJobPopup::CloseWhenAllowed() {
  // Without a stack nothing is blocked, and the popup then destroys itself. The stack is looked up
  // again after the wait, as it may have gone meanwhile.
  auto blocked = [] {
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

}  // namespace game
