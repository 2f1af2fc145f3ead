/*
 * Decides whether a newspaper slot is locked, fills its faces and answers its taps. The lock is
 * worked out afresh from remote config and the street question count at each call, while the
 * played and replay marks live in PlayerPrefs, shared with the newspaper popup. SetJob fills the
 * slot, RefreshButtons redoes its buttons after a replay was unlocked, and Reset empties it before
 * a new set arrives.
 */
#include "game/jobs/NewspaperJob.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;

// The defaults describe an open slot without a requirement, which is what each empty return in
// RuleOf gives.
struct SlotRule {
  bool unlocked = true;
  int64_t requirement = 0;
  float factor = 1;
};

// The parts are views into text, so the caller has to keep that string alive while it uses them. A
// trailing separator yields one more, empty part: "5;10;" gives three.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The config string holds one requirement per slot, in slot order: with "0;10;25" slot 1 needs 10
// answers, while slot 3 has no part and is open. A part that can't be read leaves its slot open
// too.
SlotRule RuleOf(int slotIndex) {
  if (FirebaseManager::GetRemoteConfigValue(FirebaseManager::kJobSightUnlocksEnabled) == 0)
    return {};
  if (Player::Data().currentCityId == NewspaperJob::kStartCityId &&
      slotIndex > NewspaperJob::kStartCityOpenAfter)
    return {};
  const std::string unlocks =
      FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobSlotUnlocks).value_or("");
  const auto parts = Split(unlocks, ';');
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= parts.size()) return {};
  const std::string_view part = parts[static_cast<size_t>(slotIndex)];
  int64_t requirement = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), requirement);
  // from_chars stops at the first character that is not part of the number and still reports
  // success, so the check of end is what turns down "10x".
  if (ec != std::errc() || end != part.data() + part.size()) {
    engine::Debug::LogWarning("A newspaper slot's street-question requirement is not a number: " +
                              std::string(part));
    return {};
  }
  const int64_t answered = NewspaperJob::AnsweredStreetQuestions();
  SlotRule rule;
  rule.requirement = requirement;
  rule.unlocked = answered >= requirement;
  // With 5 of 20 answered the factor is 0.25, which SetJob turns into a bar 0.25 * 2.18 = 0.545
  // wide; 30 of 20 is capped at 1. A requirement of zero or less is taken out first, so nothing is
  // divided by zero.
  rule.factor =
      requirement <= 0
          ? 1.0f
          : std::min(static_cast<float>(answered) / static_cast<float>(requirement), 1.0f);
  return rule;
}

// The day is part of the key, so a mark from an earlier day is no longer found. Job 42 on day 7
// gives the prefix followed by "42_7". DaySuffix in the newspaper popup builds the same ending,
// and the two have to stay alike.
std::string DayKey(const char* prefix, int64_t jobId) {
  return prefix + std::to_string(jobId) + "_" + std::to_string(CurrencyManager::TrekvaleDay());
}

void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Restarts a button's shine now, or when its button next shows.
void EnableShine(ButtonShine* shine) {
  if (!shine) return;
  if (shine->gameObject()->activeInHierarchy())
    shine->Enable();
  else
    shine->stopped = false;
}

using scene::Child;

}  // namespace

// Without location data the count is 0, so a slot with a positive requirement counts as locked.
int64_t NewspaperJob::AnsweredStreetQuestions() {
  const auto& location = CurrencyManager::Data().userLocationData;
  return location ? location->SingleQuestions : 0;
}

bool NewspaperJob::IsSlotUnlocked() const { return RuleOf(SlotIndex).unlocked; }
int64_t NewspaperJob::SlotUnlockedReq() const { return RuleOf(SlotIndex).requirement; }
float NewspaperJob::SlotUnlockedFactor() const { return RuleOf(SlotIndex).factor; }

bool NewspaperJob::Played() const {
  return job && engine::PlayerPrefs::GetInt(DayKey(NewspaperPopup::kJobPlayedPrefix, job->Id)) != 0;
}

bool NewspaperJob::ReplayUnlocked() const {
  return job &&
         engine::PlayerPrefs::GetInt(DayKey(NewspaperPopup::kVideoJobUnlockedPrefix, job->Id)) != 0;
}

// Played and ReplayUnlocked read the stored job, so it has to be replaced before either is asked.
void NewspaperJob::SetJob(const JobModel& newJob, bool fromCache) {
  job = newJob;
  const SlotRule rule = RuleOf(SlotIndex);
  bool shine = false;
  if (!rule.unlocked) {
    SetActive(LockedContent, true);
    if (LockedContentText) {
      std::string text = TrekvaleManager::GetTranslatedTerm(kLockedTerm);
      if (size_t at = text.find(kRequirementMark); at != std::string::npos)
        text.replace(at, std::string(kRequirementMark).size(), std::to_string(rule.requirement));
      LockedContentText->text = text;
    }
    if (LockedContentBar) LockedContentBar->size = {rule.factor * kBarWidth, kBarHeight};
  } else {
    SetActive(LockedContent, false);
    if (JobName) JobName->text = newJob.Name;
    shine = !(Newspaper && Newspaper->InOnboarding);

    float scale = kDiplomasScale;
    float y = kDiplomasY;
    if (!Played()) {
      SetActive(PlayButton, true);
      SetActive(UnlockButton, false);
    } else {
      SetActive(PlayButton, false);
      // A replay is offered for a played job without its diploma, if a video is available and none
      // has unlocked the job today. With nothing to offer, the diplomas are drawn larger and
      // lower.
      const bool noReplay = newJob.DiplomaSuccess || !QzSupersonicManager::Instance() ||
                            !QzSupersonicManager::IsPlayAgainVideoAvailable() || ReplayUnlocked();
      SetActive(UnlockButton, !noReplay);
      if (noReplay) {
        scale = kDiplomasAloneScale;
        y = kDiplomasAloneY;
      }
    }
    if (DiplomasContainer) {
      DiplomasContainer->transform()->set_localScale({scale, scale, 1});
      DiplomasContainer->transform()->set_localPosition({0, y, kDiplomasZ});
    }

    for (size_t i = 0; i < 3; ++i) {
      // Levels count from 1 and the arrays from 0, so level 2 turns on index 1, and a level
      // outside 1 to 3 hides every diploma. A job not yet played shows neither the approved nor
      // the failed mark unless it has its diploma.
      const bool level = newJob.JobLevel == static_cast<int>(i) + 1;
      SetActive(Diplomas[i], level);
      SetActive(SuccessDiplomas[i], level && newJob.DiplomaSuccess);
      SetActive(Approved[i], level && newJob.DiplomaSuccess);
      SetActive(Failed[i], level && !newJob.DiplomaSuccess && newJob.Played);
    }

    if (Newspaper && CategorySprite) {
      const auto& sprites = Newspaper->CategoryIdSprites;
      auto it = std::find_if(sprites.begin(), sprites.end(), [&](const JobCategoryIdSprite& s) {
        return s.Id == newJob.CategoryId;
      });
      if (it != sprites.end()) CategorySprite->sprite = it->Sprite;
    }
    if (CategorySprite) CategorySprite->gameObject()->SetActive(true);
  }

  SetActive(Content, true);
  if (ContentFader) {
    if (fromCache)
      ContentFader->alpha = 1;
    else
      ContentFader->Animate(0, 1, kFadeInSeconds);
  }
  // EnableShine acts on whether the button is active in the hierarchy, so this has to come after
  // Content was turned on.
  if (shine) {
    EnableShine(UnlockShine);
    EnableShine(PlayShine);
  }
}

void NewspaperJob::RefreshButtons() {
  if (!job) return;
  // A locked slot offers nothing to play.
  if (!IsSlotUnlocked()) {
    SetActive(PlayButton, false);
    SetActive(UnlockButton, false);
    return;
  }
  if (Played()) {
    SetActive(PlayButton, false);
    SetActive(UnlockButton, !job->DiplomaSuccess && !ReplayUnlocked());
  } else {
    SetActive(PlayButton, true);
    SetActive(UnlockButton, false);
  }
}

void NewspaperJob::Reset() {
  // An inactive slot skips the reset and keeps its job and its marks.
  if (gameObject()->activeInHierarchy()) StartCoroutine(ResetRoutine());
}

engine::Routine NewspaperJob::ResetRoutine() {
  if (ContentFader) ContentFader->Animate(1, 0, kResetFadeSeconds);
  // The wait outlasts the fade, 0.35 against 0.3 seconds, so the faces are cleared once they have
  // faded out. What follows acts on the job held after the wait, so the next SetJob has to come
  // later or its job would be wiped.
  co_await engine::WaitForSeconds(kResetWaitSeconds);
  if (JobName) JobName->text.clear();
  SetActive(PlayButton, false);
  SetActive(UnlockButton, false);
  if (CategorySprite) CategorySprite->sprite = nullptr;
  const int level = job ? job->JobLevel : 0;
  for (size_t i = 0; i < 3; ++i) {
    // With a job held, only the diplomas of its level can be on, so the other levels are passed
    // over; without one all three are hidden.
    if (job && level != static_cast<int>(i) + 1) continue;
    SetActive(Diplomas[i], false);
    SetActive(SuccessDiplomas[i], false);
    SetActive(Approved[i], false);
    SetActive(Failed[i], false);
  }
  // The keys are built from the job's id, so they go before the job does. Without its marks, a job
  // dealt again on the same day can be played anew.
  if (job) {
    engine::PlayerPrefs::DeleteKey(DayKey(NewspaperPopup::kJobPlayedPrefix, job->Id));
    engine::PlayerPrefs::DeleteKey(DayKey(NewspaperPopup::kVideoJobUnlockedPrefix, job->Id));
  }
  job.reset();
  SetActive(Content, false);
}

void NewspaperJob::Play() {
  if (!job || !Newspaper) return;
  // With time-based energy on, too little energy for a job brings up the energy popup in place of
  // the job card, and the tap ends there.
  if (FirebaseManager::IsRemoteSettingEnabled(JobSpinnerSelectedJobOverlay::kTimeBasedEnergy) &&
      CurrencyManager::Energy() < CurrencyManager::JobEnergy()) {
    BuyEnergyPopup::AUTO() = true;
    if (PopupsManager* stack = PopupsManager::Instance())
      stack->ShowPopup(JobSpinnerSelectedJobOverlay::kBuyEnergyPopup, transform()->position(), true,
                       true, false, true, true, false, false);
    return;
  }
  // Newspaper->Play passes on the job alone, so the card's category picture is handed over here.
  if (JobSpinnerSelectedJobOverlay* card = Newspaper->SelectedJobOverlay.get())
    if (card->SelectedCategorySprite && CategorySprite)
      card->SelectedCategorySprite->sprite = CategorySprite->sprite;
  Newspaper->Play(*job);
}

void NewspaperJob::UnlockVideo() {
  if (!job || !QzSupersonicManager::Instance() || !QzSupersonicManager::IsPlayAgainVideoAvailable())
    return;
  // NewspaperPopup::UnlockedJob builds its keys from videoJobId, so the id has to be noted before
  // the video starts.
  if (Newspaper) Newspaper->videoJobId = job->Id;
  QzSupersonicManager::ShowPlayJobAgainVideo();
}

NewspaperJob* NewspaperJob::Build(GameObject* parent, NewspaperPopup* newspaper, int slotIndex) {
  GameObject* go = Child("Slot" + std::to_string(slotIndex), parent);
  auto* slot = go->AddComponent<NewspaperJob>();
  slot->SlotIndex = slotIndex;
  slot->Newspaper = newspaper;
  // The click handlers hold this Ref and test it, so a tap that arrives after the slot is gone
  // does nothing.
  engine::Ref<NewspaperJob> self(slot);
  auto tappable = [&](const char* name, GameObject* under, engine::Vector3 at,
                      void (NewspaperJob::*action)()) {
    GameObject* b = Child(name, under, at);
    b->AddComponent<engine::SpriteRenderer>();
    b->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
    b->AddComponent<OnClickEvent>()->Receiver.push_back([self, action] {
      if (self) (self.get()->*action)();
    });
    b->SetActive(false);
    return b;
  };

  GameObject* content = Child("Content", go);
  slot->Content = content;
  slot->ContentFader = content->AddComponent<AlphaScript>();
  slot->JobName = Child("JobName", content, {0, 0.5f, -0.1f})->AddComponent<engine::TextLabel>();
  slot->CategorySprite = Child("CategorySprite", content, {-0.9f, 0.2f, -0.1f})
                             ->AddComponent<engine::SpriteRenderer>();
  GameObject* play = tappable("PlayButton", content, {0.6f, -0.5f, -0.1f}, &NewspaperJob::Play);
  slot->PlayButton = play;
  slot->PlayShine = play->AddComponent<ButtonShine>();
  GameObject* unlock =
      tappable("UnlockButton", content, {0.6f, -0.5f, -0.1f}, &NewspaperJob::UnlockVideo);
  slot->UnlockButton = unlock;
  slot->UnlockShine = unlock->AddComponent<ButtonShine>();
  GameObject* diplomas = Child("DiplomasContainer", content, {0, kDiplomasY, kDiplomasZ});
  slot->DiplomasContainer = diplomas;
  for (int i = 0; i < 3; ++i) {
    const std::string level = std::to_string(i + 1);
    // For i = 1 this makes "Diploma2", "SuccessDiploma2" and so on at index 1, the place SetJob
    // looks in for level 2.
    for (auto [list, name] :
         {std::pair{&slot->Diplomas, "Diploma"},
          std::pair{&slot->SuccessDiplomas, "SuccessDiploma"},
          std::pair{&slot->Approved, "Approved"}, std::pair{&slot->Failed, "Failed"}}) {
      GameObject* o = Child(name + level, diplomas);
      o->SetActive(false);
      (*list)[static_cast<size_t>(i)] = o;
    }
  }
  content->SetActive(false);

  GameObject* locked = Child("LockedContent", go, {0, 0, -0.3f});
  slot->LockedContent = locked;
  slot->LockedContentText = Child("Text", locked)->AddComponent<engine::TextLabel>();
  auto* bar = Child("Bar", locked, {0, -0.4f, -0.1f})->AddComponent<engine::SpriteRenderer>();
  bar->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  bar->size = {0, kBarHeight};
  slot->LockedContentBar = bar;
  locked->SetActive(false);
  return slot;
}

}  // namespace game
