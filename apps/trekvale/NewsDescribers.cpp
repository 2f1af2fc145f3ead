/*
 * Words the job-finding screens: the newspapers with their ads, details and phone call, the older
 * post-job popup, the tourist center and the wheel onboarding. NewsScreenLines builds the header
 * lines and Control says what a single object does when tapped; AddNewsDescribers hands both to
 * the view. AdState is the shared core: AdLine prints its answer, and AdOpen compares it with one
 * exact text, which Control uses to tell ads that open their details from the rest. The scene is
 * read anew on each call, with no state kept here.
 */
#include "NewsDescribers.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/city/ProgressBar.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/JobCallController.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobNewsGoldenJob.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/jobs/JobObjectScript.h"
#include "game/jobs/JobsControllerOnboarding.h"
#include "game/jobs/JobsControllerOnboardingCategory.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/jobs/PostJobValues.h"

namespace trekvale {
namespace {

// A job with this scene name is told as a quiz; any other name is told as a game.
constexpr const char* kQuizScene = "Question";

std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label && Up(label->gameObject()) ? label->text : std::string();
}

// The text of a label on a scene object, as the card's fields are.
std::string TextOn(const engine::Ref<engine::GameObject>& object) {
  // Here the reference is to the object and not to the label, so the label is looked up; a hidden
  // object or one without a label gives an empty text.
  if (!Up(object)) return "";
  auto* label = object->GetComponent<engine::TextLabel>();
  return label ? label->text : "";
}

// A label's text without its rich-text tags, on one line.
std::string Plain(const std::string& text) {
  std::string out;
  bool tag = false;
  for (char c : text) {
    // The opening bracket sets the flag before the character is tested and the closing one clears
    // it after, so both brackets are dropped with the tag: "<b>Now</b>" gives "Now". A '<' that is
    // never closed drops the rest of the text.
    if (c == '<') tag = true;
    if (!tag) out += c == '\n' ? ' ' : c;
    if (c == '>') tag = false;
  }
  return out;
}

std::string Kind(const game::Job& job) {
  const std::string scene = job.SceneName.value_or("");
  return scene == kQuizScene ? std::string("quiz") : "game " + scene;
}

bool IsTwin(const game::JobNewsController& paper) { return paper.Twin; }

// The paper whose page is up, or whose call is.
bool PaperUp(const game::JobNewsController* paper) {
  // The call page counts as well as the paper's own, so a paper can be up here while PaperLines
  // finds its content hidden and adds nothing.
  return paper && paper->gameObject()->alive() && (Up(paper->Content) || Up(paper->JobCallContent));
}

// Gives null for an object that is no ad and for an ad that is not shown, so callers need one
// test.
game::JobNewsJobPrefab* AdOf(const engine::GameObject& go) {
  auto* ad = go.GetComponent<game::JobNewsJobPrefab>();
  return ad && Up(ad->gameObject()) ? ad : nullptr;
}

void PaperLines(const game::JobNewsController& paper, std::vector<std::string>& lines) {
  const char* name = IsTwin(paper) ? "Twin newspaper: " : "Older newspaper: ";
  if (!Up(paper.Content)) return;
  std::ostringstream head;
  // A paper whose name is empty or hidden is told as loading.
  head << name << (Text(paper.NewspaperName).empty() ? "loading" : Text(paper.NewspaperName))
       << "; " << paper.jobObjects.size() << " ads";
  if (paper.HasActiveJob) head << "; holds a job";
  if (Up(paper.NewNewspaperContainer))
    head << "; a new paper for " << paper.NewPaperPrice << " tickets";
  // Just the older paper gets the hint about back, and just while it shows no close button.
  if (!Up(paper.CloseButton) && !IsTwin(paper)) head << "; back closes it";
  lines.push_back(head.str());
  // The number is the ad's place in the list and not a running count: with the second of three ads
  // hidden the lines read Ad 1 and Ad 3, while the heading still says 3 ads.
  for (size_t i = 0; i < paper.jobObjects.size(); ++i) {
    engine::GameObject* o = paper.jobObjects[i].get();
    auto* ad = o ? AdOf(*o) : nullptr;
    if (ad) lines.push_back("Ad " + std::to_string(i + 1) + ": " + AdLine(*ad));
  }
  game::JobNewsGoldenJob* golden = paper.GoldenJob.get();
  if (!golden || !Up(golden->gameObject())) return;
  // The locked container is asked first, so while it is up the countdown and price are told even
  // if the unlocked ad is up as well.
  if (Up(golden->LockedContainer)) {
    lines.push_back("Golden job: " + Plain(Text(golden->CountdownText)) + "; unlock now for " +
                    std::to_string(golden->UnlockNowPrice) + " tickets");
  } else if (golden->UnlockedContainer && Up(golden->UnlockedContainer->gameObject())) {
    lines.push_back("Golden job: " + AdLine(*golden->UnlockedContainer) + "; always hired");
  }
}

void DetailLines(const game::JobNewsController& paper, std::vector<std::string>& lines) {
  game::JobNewsJobPopup* popup = paper.DetailPopup.get();
  if (!popup || !Up(popup->gameObject())) return;
  std::ostringstream line;
  line << "Job details: " << Text(popup->JobName) << ": " << Text(popup->JobDescription)
       << "; search pressure ";
  // The pressure comes from the job itself, and the label's text follows in brackets, so the two
  // can be compared; without a job the number is a question mark.
  if (popup->JobItem)
    line << popup->JobItem->job.SearchPreassure;
  else
    line << "?";
  const std::string picture = Text(popup->JobPreassure);
  line << (picture.empty() ? " (no picture)" : " (" + picture + ")");
  lines.push_back(line.str());
}

// Collects the parts of the call that show at this moment, in the order a call goes through them,
// and joins them into one line.
void CallLines(const game::JobNewsController& paper, std::vector<std::string>& lines) {
  if (!Up(paper.JobCallContent)) return;
  auto* call = paper.JobCallContent->GetComponent<game::JobCallController>();
  if (!call) return;
  std::vector<std::string> parts;
  // With no number shown and no speech bubble up, the phone is still being picked up; once the
  // bubble is up this part is left out.
  if (const std::string number = Text(call->PhoneNumber); !number.empty())
    parts.push_back("dialling " + number);
  else if (!Up(call->SpeechBubble))
    parts.push_back("picking up the phone");
  if (Up(call->CallingText)) parts.push_back("ringing " + Text(call->CallingDots));
  if (const std::string timer = Text(call->DuringCallCounterText); !timer.empty())
    parts.push_back("talking " + timer);
  if (Up(call->CallEndedText)) parts.push_back("call ended");
  // The result text on screen wins over the employer's answer, so the outcome is told once.
  if (Up(call->AfterCallYesText))
    parts.push_back("hired");
  else if (Up(call->AfterCallNoText))
    parts.push_back("rejected");
  else if (!call->Answer.empty())
    parts.push_back(call->GotJob ? "the employer answers: yes, the job is yours"
                                 : "the employer answers: no, not this time");
  if (call->allowClick) parts.push_back("a tap speeds it up");
  std::string line = "Phone call:";
  // The first part follows the colon after a space, the later ones after a semicolon; with no
  // parts the line is the heading alone.
  for (size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : " ") + parts[i];
  lines.push_back(line);
}

void OldPostJobLines(std::vector<std::string>& lines) {
  game::PostJobControllerOld* post = game::PostJobControllerOld::Instance();
  if (!post || !Up(post->gameObject())) return;
  // The popup is up but its content is not: that is told as saving, and none of the fields are
  // read.
  if (!Up(post->PopUpContentObject)) {
    lines.push_back("Older post-job: saving");
    return;
  }
  std::ostringstream line;
  line << "Older post-job: " << Text(post->JobNameText);
  if (post->ProgressBar_) {
    // Two decimals keep the bar's value short and steady, so 0.5 reads as 0.50; snprintf never
    // writes past the 16 bytes.
    char bar[16];
    std::snprintf(bar, sizeof bar, "%.2f", static_cast<double>(post->ProgressBar_->FillFactor));
    line << "; bar " << bar;
  }
  if (game::PostJobValues* values = post->PostJobValuesObject.get())
    line << "; salary " << Text(values->SalaryValueObject) << ", wallet "
         << Text(values->SalaryWalletValueObject) << " (" << Text(post->SalaryWalletPercentObject)
         << "), total " << Text(values->TotalValueObject);
  if (Up(post->ExtraSalaryButton)) line << "; extra-salary video";
  lines.push_back(line.str());
}

void TouristCenterLines(std::vector<std::string>& lines) {
  game::TouristCenterController* center = game::TouristCenterController::Find();
  if (!center || !Up(center->Container)) return;
  lines.push_back("Tourist center" + (center->CityName.empty() ? "" : ": " + center->CityName));
  game::JobObjectScript* card = center->JobCard.get();
  // The center's own line is added already, so a card that is hidden or has no job leaves just
  // that line.
  if (!card || !Up(card->gameObject()) || !card->job) return;
  std::ostringstream line;
  line << "Job card: " << TextOn(card->JobTitle) << "; "
       << (Up(card->QuestionText) ? "quiz" : "game " + card->job->SceneName.value_or("")) << "; "
       << TextOn(card->DescriptionText) << "; energy " << TextOn(card->EnergyValueText)
       << "; max salary " << TextOn(card->MaxSalaryText);
  lines.push_back(line.str());
}

void OnboardingLines(std::vector<std::string>& lines) {
  game::JobsControllerOnboarding* overlay = Shown<game::JobsControllerOnboarding>();
  if (!overlay) return;
  int cards = 0;
  // The template is a card object too and would be counted as one more card if it were up.
  for (game::JobsControllerOnboardingCategory* card :
       engine::FindObjectsOfType<game::JobsControllerOnboardingCategory>())
    if (Up(card->gameObject()) && card != overlay->CategoryTemplate.get()) ++cards;
  std::ostringstream line;
  line << "Wheel onboarding: " << cards << (cards == 1 ? " card" : " cards") << " flying";
  if (Up(overlay->Step2)) line << "; the second step shows";
  if (overlay->closed) line << "; closing";
  lines.push_back(line.str());
}

// Says what a tap on this object does, or gives nothing when it is none of the known controls. Ads
// are tried first, then the parts of each paper that is up, then the call-again and apply buttons
// outside those checks.
std::optional<std::string> Control(const engine::GameObject& go) {
  if (game::JobNewsJobPrefab* ad = AdOf(go)) {
    // An ad that is not open tells its state in place of an action, which also says why it cannot
    // be applied for.
    if (AdOpen(*ad)) return "opens its details";
    return AdState(*ad);
  }
  for (game::JobNewsController* paper : engine::FindObjectsOfType<game::JobNewsController>()) {
    // A paper that is not up is passed over, so its buttons are not described.
    if (!PaperUp(paper)) continue;
    if (paper->CloseButton.get() == &go) return std::string("closes the newspaper");
    if (paper->NewNewspaperContainer.get() == &go)
      return "buys a new paper for " + std::to_string(paper->NewPaperPrice) + " tickets";
    if (game::JobNewsJobPopup* popup = paper->DetailPopup.get()) {
      if (popup->gameObject() == &go) return std::string("closes the details");
      // The name alone is not enough, as the tourist center's card has an ApplyButton too; the
      // parent tells which job the button belongs to.
      if (popup->JobItem && go.name() == "ApplyButton" && go.transform()->parent() &&
          go.transform()->parent()->gameObject() == popup->gameObject())
        return "applies for " + popup->JobItem->job.getName();
    }
    if (paper->JobCallContent.get() == &go) {
      // The whole call page is the control, and a tap on it does something just while allowClick
      // is set.
      auto* call = go.GetComponent<game::JobCallController>();
      return std::string(call && call->allowClick ? "speeds the call up" : "the call");
    }
    if (game::JobNewsGoldenJob* golden = paper->GoldenJob.get())
      if (go.name() == "UnlockButton" && go.transform()->parent() && golden->LockedContainer &&
          go.transform()->parent()->gameObject() == golden->LockedContainer.get())
        return "unlocks the golden job for " + std::to_string(golden->UnlockNowPrice) + " tickets";
  }
  // The call-again button of a rejected ad.
  if (go.name() == "CallAgainButton" && go.transform()->parent())
    if (auto* ad = go.transform()->parent()->gameObject()->GetComponent<game::JobNewsJobPrefab>();
        ad && ad->Controller)
      return "calls again for " + std::to_string(ad->Controller->CallAgainPrice) + " tickets";
  // This ApplyButton must sit directly under the center's job card, and the card must hold a job,
  // whose name is read for the text.
  if (game::TouristCenterController* center = game::TouristCenterController::Find();
      center && center->JobCard && center->JobCard->job && go.name() == "ApplyButton" &&
      go.transform()->parent() &&
      go.transform()->parent()->gameObject() == center->JobCard->gameObject())
    return "applies for " + center->JobCard->job->getName() + " at once";
  return std::nullopt;
}

}  // namespace

// The first state that holds is told, so the order counts: a played job that was also applied for
// reads as played, and a failed call is told before a locked chain step or a job already held.
std::string AdState(const game::JobNewsJobPrefab& ad) {
  const game::Job& job = ad.job;
  if (job.Played) return job.Success ? "played, passed" : "played, failed";
  if (job.Applied) return "applied";
  if (ad.CallFailed) {
    std::string s = "rejected by phone";
    if (Up(ad.CallAgainButton) && ad.Controller)
      s += "; call again for " + std::to_string(ad.Controller->CallAgainPrice) + " tickets";
    return s;
  }
  // Names the job that has to come first: a step of level 2 needs the chain's first job, and any
  // other locked level needs its second.
  if (game::JobNewsJobPrefab::LockedChainStep(job))
    return "needs " + (job.JobLevel == 2 ? job.JobChainJob1Name : job.JobChainJob2Name) + " first";
  if (ad.Controller && ad.Controller->HasActiveJob) return "open; a job is held";
  return "open";
}

// Compares the whole text, so "open; a job is held" is not open. Changing the word in AdState
// without changing it here would make every ad read as closed.
bool AdOpen(const game::JobNewsJobPrefab& ad) { return AdState(ad) == "open"; }

std::string AdLine(const game::JobNewsJobPrefab& ad) {
  const game::Job& job = ad.job;
  std::string s = job.getName() + "; " + Kind(job);
  // A chain id of 0 or less means the job is in no chain, and the step is left out.
  if (job.JobChainId > 0) s += "; chain step " + std::to_string(job.JobLevel);
  return s + "; " + AdState(ad);
}

std::vector<std::string> NewsScreenLines() {
  std::vector<std::string> lines;
  // More than one paper can be in the scene; each one that is up adds its page, details and call
  // together, before the other screens.
  for (game::JobNewsController* paper : engine::FindObjectsOfType<game::JobNewsController>()) {
    if (!PaperUp(paper)) continue;
    PaperLines(*paper, lines);
    DetailLines(*paper, lines);
    CallLines(*paper, lines);
  }
  OldPostJobLines(lines);
  TouristCenterLines(lines);
  OnboardingLines(lines);
  return lines;
}

void AddNewsDescribers(TextView& view) {
  view.AddHeader(NewsScreenLines);
  view.AddDescriber(Control);
}

}  // namespace trekvale
