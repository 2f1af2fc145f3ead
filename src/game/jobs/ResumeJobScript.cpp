/*
 * Fills the résumé's rows from job data and turns a tap into the job's popup. SetJob on either
 * kind of row stores the job, picks the diploma pictures and marks, and lastly sets initiated,
 * which lets Update start hiding content outside the band. A single row handles its own tap; a
 * chain row gets its taps through the level buttons, and both end in OpenResumeJob. The pictures
 * must be in Diplomas before SetJob runs, since it reads them there.
 */
#include "game/jobs/ResumeJobScript.h"

#include <string>

#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Both edges count as inside, and y is the world position, so a row goes in and out as its list
// scrolls.
bool InBand(const engine::Transform* t) {
  const float y = t->position().y;
  return y >= kResumeBandBottom && y <= kResumeBandTop;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

}  // namespace

std::shared_ptr<engine::Sprite> ResumeDiplomaSprites::Of(int level, bool success) const {
  // Level 2 reads index 1; levels 0 and 4 get null instead of a read outside the array.
  if (level < 1 || level > 3) return nullptr;
  return (success ? Success : Fail)[static_cast<size_t>(level - 1)];
}

ResumeDiplomaSprites ResumeDiplomaSprites::Named() {
  ResumeDiplomaSprites out;
  for (int i = 0; i < 3; ++i) {
    out.Success[static_cast<size_t>(i)] = Picture("ResumeDiplomaSuccess" + std::to_string(i + 1));
    out.Fail[static_cast<size_t>(i)] = Picture("ResumeDiplomaFail" + std::to_string(i + 1));
  }
  return out;
}

void OpenResumeJob(const ResumeJob& job) {
  // The bundle is given strings, so numbers are written as digits and flags as 1 or 0; all five
  // are put before the popup is asked for.
  ParameterPassing::PutParameter(ResumeJobPopup::kJobIdKey, std::to_string(job.JobId));
  ParameterPassing::PutParameter(ResumeJobPopup::kJobLevelKey, std::to_string(job.JobLevel));
  ParameterPassing::PutParameter(ResumeJobPopup::kJobPlayedKey, job.Played() ? "1" : "0");
  ParameterPassing::PutParameter(ResumeJobPopup::kJobSuccessKey, job.Earned ? "1" : "0");
  ParameterPassing::PutParameter(ResumeJobPopup::kJobNameKey, job.Name);
  PopupsManager::Instance()->ShowPopup(ResumeJobPopup::kSceneName);
}

void ResumeJobScript::Awake() { Handle(messages::kClicked, &ResumeJobScript::Clicked); }

void ResumeJobScript::Update() {
  if (initiated && Content) Content->SetActive(InBand(transform()));
}

void ResumeJobScript::SetJob(const ResumeJob& j) {
  Job = j;
  if (NameText) NameText->text = j.Name;
  Show(Crown, j.Crown);
  Show(CompleteBackground, j.Earned);
  Show(IncompleteBackground, !j.Earned);
  if (Diploma) Diploma->sprite = Diplomas.Of(j.JobLevel, j.Earned);
  // Earned is tested before Played, so an earned job is not faded here. An unplayed one only fades
  // and leaves both marks as they were built.
  if (j.Earned) {
    Show(SuccessMark, true);
    Show(FailMark, false);
  } else if (!j.Played()) {
    if (Alpha) Alpha->alpha = kResumeUnplayedAlpha;
  } else {
    Show(FailMark, true);
    Show(SuccessMark, false);
  }
  initiated = true;
}

void ResumeJobScript::Clicked() {
  if (Job) OpenResumeJob(*Job);
}

void ResumeChainJobScript::Update() {
  if (initiated && Content) Content->SetActive(InBand(transform()));
}

void ResumeChainJobScript::SetJob(const ResumeChainJob& j, bool fromLeft) {
  Chain = j;
  FromLeft = fromLeft;
  if (NameText) NameText->text = j.Name;
  // Stays true only if all three levels exist and are earned: a chain with levels 1 and 2 earned
  // and no level 3 gets the failed name background.
  bool allEarned = true;
  for (int n = 1; n <= 3; ++n) {
    ResumeChainLevel& level = Levels[static_cast<size_t>(n - 1)];
    const ResumeJob* job = j.Level(n);
    // A level the chain lacks leaves its place empty.
    if (level.Root) level.Root->SetActive(job != nullptr);
    if (!job) {
      allEarned = false;
      continue;
    }
    allEarned = allEarned && job->Earned;
    Show(level.Crown, job->Crown);
    Show(level.SuccessBackground, job->Earned);
    Show(level.FailedBackground, !job->Earned);
    if (level.Diploma) level.Diploma->sprite = Diplomas.Of(job->JobLevel, job->Earned);
    if (job->Earned) {
      Show(level.SuccessMark, true);
      Show(level.FailMark, false);
    } else if (!job->Played()) {
      // An unplayed first level fades the whole chain.
      if (n == 1)
        SetAlpha(kResumeUnplayedAlpha);
      else if (level.Alpha)
        level.Alpha->alpha = kResumeUnplayedAlpha;
    } else {
      Show(level.FailMark, true);
      Show(level.SuccessMark, false);
    }
  }
  Show(NameSuccessBackground, allEarned);
  Show(NameFailedBackground, !allEarned);
  initiated = true;
}

void ResumeChainJobScript::Clicked(int jobNo) {
  if (!Chain) return;
  // A number the chain has no level for yields null, and the tap is dropped.
  if (const ResumeJob* job = Chain->Level(jobNo)) OpenResumeJob(*job);
}

void ResumeChainJobScript::SetAlpha(float alpha) {
  if (Alpha) Alpha->alpha = alpha;
}

void ResumeChainJobButtonScript::Awake() {
  Handle(messages::kClicked, &ResumeChainJobButtonScript::Clicked);
}

void ResumeChainJobButtonScript::Clicked() {
  if (Row) Row->Clicked(Level);
}

}  // namespace game
