/*
 * Runs a single newspaper ad from its first look to the answer on the phone. SetJob fills it and
 * picks frame, marks and header; Clicked opens the detail popup, whose button comes back to Apply.
 * Apply draws the outcome locally, posts only a hire to the backend, switches the controller to
 * the phone and updates the look after a delay. A refusal is kept in the player prefs for the day,
 * and CallAgain pays tickets to try once more. Ads with Twin set use their own odds and get no
 * state look from SetJob.
 */
#include "game/jobs/JobNewsJobPrefab.h"

#include <memory>
#include <random>

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/DateTime.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobNewsJobDiplomas.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

std::string Term(const char* term) { return TrekvaleManager::GetTranslatedTerm(term); }

// The title is a term that gets translated here, while the text must arrive translated already.
void ShowOkPopup(const char* title, const std::string& text) {
  TextPopupScript::Show(Term(title), text, Term(JobNewsJobPrefab::kOkTerm), {});
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// One child, picked at random, of a container of alternative marks.
void ShowOneMark(engine::GameObject* container) {
  if (!container) return;
  const auto& children = container->transform()->children();
  // An empty container has to be left out here, because size minus one would wrap around to a huge
  // upper bound.
  if (children.empty()) return;
  const auto pick = std::uniform_int_distribution<std::size_t>(
      0, children.size() - 1)(engine::World::Current().random());
  // Turns on one mark and leaves the others alone, so calling this twice can show two.
  children[pick]->gameObject()->SetActive(true);
}

// Declared early because both apply methods hand it to their requests before its definition
// further down.
void ApplyFinished(const std::optional<Json>& reply, bool golden);

}  // namespace

double JobNewsJobPrefab::RejectionChance(int searchPressure, bool chainJob, int64_t gameDay,
                                         bool callAgain) {
  double r = 0.2;
  if (searchPressure == 3) r = chainJob ? 0.75 : 0.65;
  if (searchPressure == 2) r = chainJob ? 0.5 : 0.4;
  // The upper limits are inclusive: day 30 is still free of refusals, day 31 has a quarter of the
  // base, and from day 61 the full base applies.
  if (gameDay <= 30) {
    r = 0;
  } else if (gameDay <= 40) {
    r *= 0.25;
  } else if (gameDay <= 50) {
    r /= 3;
  } else if (gameDay <= 60) {
    r *= 0.5;
  }
  if (callAgain) r *= 0.5;
  return r;
}

// A chain job is rated by its level and ignores the search pressure; other jobs use the pressure.
// A chain job of level 3 on day 5 gets 0.75 times 0.5, or 0.375, and the full 0.75 from day 6.
double JobNewsJobPrefab::AltRejectionChance(int searchPressure, bool chainJob, int jobLevel,
                                            int64_t gameDay) {
  const int step = chainJob ? jobLevel : searchPressure;
  double r = 0.2;
  if (step == 3) r = chainJob ? 0.75 : 0.65;
  if (step == 2) r = chainJob ? 0.5 : 0.4;
  if (gameDay <= 1) return 0;
  if (gameDay <= 3) return r / 3;
  if (gameDay <= 5) return r * 0.5;
  return r;
}

// Scales a raw number of the world's generator to 0 through 1, both ends included. The random
// marks use the same generator, so each draw also shifts what they pick.
double JobNewsJobPrefab::Draw() {
  std::mt19937& random = engine::World::Current().random();
  return static_cast<double>(random() - std::mt19937::min()) /
         static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

// The day is part of the key, so a refusal stops counting once the day changes. Job 345 on day 12
// ends in 12_345.
std::string JobNewsJobPrefab::CallFailedKey(int64_t jobId) {
  return kCallFailedPrefix + std::to_string(CurrencyManager::TrekvaleDay()) + "_" +
         std::to_string(jobId);
}

// Looks only at the step directly before: level 3 needs the second job passed and does not check
// the first. Level 1 and jobs outside a chain are not locked.
bool JobNewsJobPrefab::LockedChainStep(const Job& job) {
  if (job.JobChainId < 1) return false;
  return (job.JobLevel == 2 && !job.JobChainJob1Success) ||
         (job.JobLevel == 3 && !job.JobChainJob2Success);
}

void JobNewsJobPrefab::SetDiplomas(JobNewsJobDiplomas* diplomas, const Job& job, bool jobApplied) {
  if (!diplomas) return;
  diplomas->Set(job.JobLevel, job.JobPlayedBefore, job.DiplomaSuccess, job.JobChainId > 0,
                job.JobChainJob1Played, job.JobChainJob2Played, job.JobChainJob3Played,
                job.JobChainJob1Success, job.JobChainJob2Success, job.JobChainJob3Success,
                jobApplied);
}

bool JobNewsJobPrefab::CallFailedToday() const {
  return engine::PlayerPrefs::GetInt(CallFailedKey(job.JobId)) == 1;
}

// Turns all three off before showing one, so at most one header is visible. A null header leaves
// none.
void JobNewsJobPrefab::ShowHeader(engine::GameObject* header) {
  for (engine::GameObject* each : {GrayHeader.get(), GreenHeader.get(), RedHeader.get()})
    SetActive(each, false);
  SetActive(header, true);
}

void JobNewsJobPrefab::SetJob(const Job& jobObject, engine::Vector3 popupAt) {
  job = jobObject;
  popupPosition = popupAt;
  if (JobTitle) JobTitle->text = job.getName();
  if (JobType) JobType->text = job.SceneName.value_or("") == kQuizScene ? "Question" : "Game";
  if (CallAgainPrice && Controller)
    CallAgainPrice->text = std::to_string(Controller->CallAgainPrice);
  // Applied counts only until the job is played, so that a finished job shows its result marks.
  SetDiplomas(Diplomas.get(), job, job.Applied && !job.Played);
  // The twin's paper gives its ads their state looks itself; a second look
  // would show a second random mark.
  if (Twin) return;
  // The order decides which state wins: a played job shows its result even if applied is set, and
  // an applied one does not show a failed call.
  if (job.Played) {
    if (job.Success) {
      SetCompleted();
    } else {
      SetFailed();
    }
  } else if (job.Applied) {
    SetApplied();
  } else if (CallFailedToday()) {
    SetCallFailed();
  }
  // Has the last word on the header. A locked chain step turns gray here even if a failed call
  // today had just made it red.
  if (job.Played) {
    ShowHeader(job.Success ? GreenHeader.get() : RedHeader.get());
  } else if (LockedChainStep(job)) {
    ShowHeader(GrayHeader.get());
  } else {
    ShowHeader(CallFailedToday() ? RedHeader.get() : GreenHeader.get());
  }
}

void JobNewsJobPrefab::SetCompleted() {
  SetActive(GreenFrame.get(), true);
  ShowOneMark(GreenMarksContainer.get());
  ShowHeader(GreenHeader.get());
}

void JobNewsJobPrefab::SetFailed() {
  SetActive(RedFrame.get(), true);
  ShowOneMark(RedMarksContainer.get());
  ShowHeader(RedHeader.get());
}

void JobNewsJobPrefab::SetApplied() { SetActive(GrayFrame.get(), true); }

void JobNewsJobPrefab::SetCallFailed() {
  // From here on Clicked ignores the ad, which leaves the call-again button as the way to try
  // again.
  CallFailed = true;
  ShowHeader(RedHeader.get());
  // A red frame that is already on means a mark was picked before, so a second refusal does not
  // add another.
  if (RedFrame && !RedFrame->activeSelf()) {
    RedFrame->SetActive(true);
    ShowOneMark(RedMarksContainer.get());
  }
  // Calling again is offered only while the player holds no job, the same condition CallAgain
  // checks before it takes tickets.
  if (Controller && !Controller->HasActiveJob) {
    SetActive(CallAgainButton.get(), true);
    Controller->HasRejectedJob = true;
  }
}

void JobNewsJobPrefab::Clicked() {
  if (CallFailed) return;
  if (LockedChainStep(job)) {
    std::string text = Term(kNoExperienceText);
    // Names the step that must be passed first: the first job for level 2, the second for level 3.
    const std::string& before = job.JobLevel == 2 ? job.JobChainJob1Name : job.JobChainJob2Name;
    if (const auto at = text.find(kNameMark); at != std::string::npos)
      text.replace(at, std::string(kNameMark).size(), before);
    ShowOkPopup(kNoExperienceTitle, text);
    return;
  }
  if (job.Applied) return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(kButtonVolume);
  if (Controller && Controller->HasActiveJob) {
    ShowOkPopup(kHasJobTitle, Term(kHasJobText));
    return;
  }
  if (!JobDetailPopup) return;
  // Has to be read before Show, which sets this key and would make each opening look like a
  // repeat.
  const bool shownBefore = engine::PlayerPrefs::GetInt(JobNewsJobPopup::kShownPref) == 1;
  JobDetailPopup->transform()->set_localPosition(Twin && !shownBefore ? kTwinFirstPopupPosition
                                                                      : popupPosition);
  JobDetailPopup->Show(job, this);
}

// A repeated call passes true for better odds. The twin takes its own path, where callAgain has no
// effect.
void JobNewsJobPrefab::Apply(bool callAgain) {
  if (job.Applied) return;
  if (Twin) {
    TwinApply();
    return;
  }
  FormFields fields{{"j", std::to_string(job.JobId)}};
  const double r = RejectionChance(job.SearchPreassure, job.JobChainId >= 1,
                                   CurrencyManager::TrekvaleDay(), callAgain);
  const bool hired = Hired(Draw(), r, job.Golden);
  if (hired) {
    // Set before the backend answers, so other ads refuse a second application in the meantime.
    if (Controller) Controller->HasActiveJob = true;
    if (job.Golden) {
      TrekvaleManager::SchedulePush(kGoldenPushKey, kGoldenPushPrefix + Term(kGoldenPushTerm),
                                    DateTime::Now() + TimeSpan::FromHours(kGoldenPushHours));
      fields.Set("golden", "1");
    }
    // Copied so that the reply can be handled without touching the ad, which may be gone by then.
    const bool golden = job.Golden;
    WwwManager::DoPostJson(
        WwwManager::API_URL() + kApplyScript, std::move(fields),
        [golden](const std::optional<Json>& reply) { ApplyFinished(reply, golden); });
    Kelm::TrackParametricEvent(kHiredEvent, kJobIdParameter, job.JobId);
  } else {
    Kelm::TrackParametricEvent(kDeclinedEvent, kJobIdParameter, job.JobId);
  }
  if (Controller) Controller->SwitchToPhone(hired);
  if (!hired) {
    // Only a refusal is stored here; it is not sent to the backend, so this key is what SetJob
    // finds later the same day.
    engine::PlayerPrefs::SetInt(CallFailedKey(job.JobId), 1);
    CallFailed = true;
  }
  StartCoroutine(StateLookLater(hired));
}

void JobNewsJobPrefab::TwinApply() {
  const double r = AltRejectionChance(job.SearchPreassure, job.JobChainId >= 1, job.JobLevel,
                                      CurrencyManager::TrekvaleDay());
  // Draw does not go below 0, so a chance of 0 always hires. With a chance of 0.2, a draw of
  // exactly 0.2 is still a hire.
  const bool hired = Draw() >= r;
  if (hired) {
    if (Controller) Controller->HasActiveJob = true;
    WwwManager::DoPostJson(WwwManager::API_URL() + kApplyScript,
                           FormFields{{"j", std::to_string(job.JobId)}},
                           [](const std::optional<Json>& reply) { ApplyFinished(reply, false); });
  }
  if (Controller) Controller->SwitchToPhone(hired);
  if (!hired) {
    engine::PlayerPrefs::SetInt(CallFailedKey(job.JobId), 1);
    CallFailed = true;
  }
  StartCoroutine(StateLookLater(hired));
}

// Waits before changing the ad. A refusal gets the red look; a hire clears what an earlier refusal
// left behind, namely the red frame, its marks and the call-again button.
engine::Routine JobNewsJobPrefab::StateLookLater(bool hired) {
  co_await engine::WaitForSeconds(kStateLookDelay);
  if (!hired) {
    SetCallFailed();
    co_return;
  }
  SetActive(RedFrame.get(), false);
  if (RedMarksContainer)
    for (engine::Transform* child : RedMarksContainer->transform()->children())
      child->gameObject()->SetActive(false);
  SetActive(CallAgainButton.get(), false);
}

void JobNewsJobPrefab::CallAgain() {
  // Checked before paying, so no tickets are spent on a call that could not lead to a job.
  if (Controller && Controller->HasActiveJob) {
    ShowOkPopup(kHasJobTitle, Term(kHasJobText));
    return;
  }
  const int64_t price = Controller ? Controller->CallAgainPrice : 0;
  engine::Ref<JobNewsJobPrefab> self(this);
  // The negative amount takes tickets away, and the new attempt starts only once that is
  // confirmed. Without a controller the price is 0.
  CurrencyManager::AddTickets(-price, true, [self](bool ok) {
    if (!ok || !self) return;
    if (!self->Twin) Kelm::TrackEvent(kCallAgainEvent);
    // Removed before the new attempt, so a hire leaves no refusal for today. Another refusal
    // writes the key again.
    engine::PlayerPrefs::DeleteKey(CallFailedKey(self->job.JobId));
    self->Apply(true);
  });
}

namespace {

// A reply without a success field is reported, while a plain no ends here quietly. A yes must also
// carry a whole user_job_id before the push is scheduled and the unlock keys are saved.
void ApplyFinished(const std::optional<Json>& reply, bool golden) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  if (!success) {
    // The hire is not known to be kept: the player is told.
    WwwManager::ReportUnusableReply(JobNewsJobPrefab::kApplyScript, "no answer to the application");
    return;
  }
  if (JsonReader::ToBool(*success) != true) return;
  // A hire names the job he now holds; a yes without it keeps nothing.
  const Json* data = JsonReader::Object(*reply, "data");
  const Json* userJob =
      data && data->is_object() ? JsonReader::Find(*data, "user_job_id") : nullptr;
  if (!userJob || !Job::WholeNumber(*userJob)) {
    WwwManager::ReportUnusableReply(JobNewsJobPrefab::kApplyScript, "no user job in the reply");
    return;
  }
  // Uses the same key as the push scheduled in Apply, with the hours now counted from the reply.
  if (golden)
    TrekvaleManager::SchedulePush(
        JobNewsJobPrefab::kGoldenPushKey,
        JobNewsJobPrefab::kGoldenPushPrefix + Term(JobNewsJobPrefab::kGoldenPushTerm),
        DateTime::Now() + TimeSpan::FromHours(JobNewsJobPrefab::kGoldenPushHours));
  for (const char* key : {JobNewsJobPrefab::kQuizUnlockedPref, JobNewsJobPrefab::kGameUnlockedPref,
                          JobNewsJobPrefab::kNewspaperUnlockedPref})
    engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::Save();
}

}  // namespace

// Creates the ad with its frames, headers, marks and call-again button switched off. The state
// methods only have to turn on what applies.
JobNewsJobPrefab* JobNewsJobPrefab::Build(engine::GameObject* parent, JobNewsController* controller,
                                          JobNewsJobPopup* popup) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("JobNewsJobPrefab", parent ? parent->transform() : nullptr);
  auto* ad = root->AddComponent<JobNewsJobPrefab>();
  ad->Controller = controller;
  ad->JobDetailPopup = popup;
  root->AddComponent<engine::BoxCollider2D>()->size = {2.6f, 1.4f};
  engine::Ref<JobNewsJobPrefab> self(ad);
  root->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  ad->JobTitle =
      GameObject::Create("JobTitle", root->transform())->AddComponent<engine::TextLabel>();
  ad->JobType = GameObject::Create("JobType", root->transform())->AddComponent<engine::TextLabel>();
  ad->Diplomas = JobNewsJobDiplomas::Build(root);
  const auto hidden = [](const std::string& name, GameObject* under) {
    GameObject* object = GameObject::Create(name, under->transform());
    object->SetActive(false);
    return object;
  };
  ad->GrayFrame = hidden("GrayFrame", root);
  ad->GreenFrame = hidden("GreenFrame", root);
  ad->RedFrame = hidden("RedFrame", root);
  ad->GrayHeader = hidden("GrayHeader", root);
  ad->GreenHeader = hidden("GreenHeader", root);
  ad->RedHeader = hidden("RedHeader", root);
  // The containers stay on and only their marks start hidden, so switching on one child is enough
  // to show it.
  ad->GreenMarksContainer = GameObject::Create("GreenMarksContainer", root->transform());
  ad->RedMarksContainer = GameObject::Create("RedMarksContainer", root->transform());
  for (int i = 1; i <= 3; ++i) {
    hidden("Mark " + std::to_string(i), ad->GreenMarksContainer.get());
    hidden("Mark " + std::to_string(i), ad->RedMarksContainer.get());
  }
  GameObject* callAgain = hidden("CallAgainButton", root);
  callAgain->transform()->set_localPosition({0, -0.5f, -0.1f});
  callAgain->AddComponent<engine::BoxCollider2D>()->size = {1.2f, 0.4f};
  ad->CallAgainButton = callAgain;
  // Taps are ignored for a while after each one.
  auto guard = std::make_shared<double>(-1e9);
  callAgain->AddComponent<OnClickEvent>()->Receiver.push_back([self, guard] {
    // Uses unscaled time, so slowing or pausing the game does not stretch the block: a tap at 10
    // seconds holds off others until 12. The very low starting value lets the first tap through.
    const double now = engine::Time::unscaledTime();
    if (!self || now < *guard) return;
    *guard = now + 2;
    self->CallAgain();
  });
  ad->CallAgainPrice = GameObject::Create("CallAgainPrice", callAgain->transform())
                           ->AddComponent<engine::TextLabel>();
  return ad;
}

}  // namespace game
