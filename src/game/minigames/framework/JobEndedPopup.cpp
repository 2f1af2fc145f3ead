/*
 * Opens the end popup with a job's result and lets a bought continue go back into play. ShowPopup
 * passes the controller's object and the result to Open; the popup takes its parameters in Awake,
 * and Start then chooses the title and the diploma or fail view. The controller and the continue
 * seconds sit in the world's state rather than in the popup, so the static calls, the button text
 * and RefreshPopup all work on the same values.
 */
#include "game/minigames/framework/JobEndedPopup.h"

#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

struct JobEndedState {
  engine::Ref<engine::GameObject> gameController;
  int32_t continueTime = JobEndedPopup::kDefaultContinueSeconds;
};
JobEndedState& S() { return engine::World::Current().State<JobEndedState>(); }

}  // namespace

engine::Ref<engine::GameObject>& JobEndedPopup::GameController() { return S().gameController; }
int32_t& JobEndedPopup::ContinueGameTime() { return S().continueTime; }

JobEndedPopup* JobEndedPopup::Instance() { return engine::InstanceSlot<JobEndedPopup>().get(); }

void JobEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                              int64_t jobId, int64_t userJobId, int64_t earned, bool success,
                              int32_t extraTime) {
  // Stored before the popup opens, because the continue button fills its text from this value in
  // its Start. After a call with 15, a later call with 0 still offers 15.
  if (extraTime > 0) ContinueGameTime() = extraTime;
  ShowPopup(gameController, isGame, jobLevel, jobId, userJobId, earned, success);
}

void JobEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                              int64_t jobId, int64_t userJobId, int64_t earned, bool success) {
  // The order differs from the arguments: isGame moves to the end of the list.
  Open(kSceneName, GameController(), gameController,
       {jobLevel, jobId, userJobId, earned, success, isGame});
}

void JobEndedPopup::Awake() {
  // While this slot holds a popup, JobExitButton ignores clicks.
  engine::InstanceSlot<JobEndedPopup>() = this;
  Handle(Popup::kRefreshPopup, &JobEndedPopup::RefreshPopup);
  ReadParameters();
}

void JobEndedPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void JobEndedPopup::Start() {
  SetShown(TitleGame, IsGame);
  SetShown(TitleQuiz, !IsGame);
  // The return value picks the view: true hides the fail container, false shows it and then its
  // diploma.
  const bool ended = ShowEnded();
  SetShown(GameFailContainer, !ended);
  if (!ended) ShowFailDiploma();
}

// Only a purchase resumes the game here: this popup sells no video.
void JobEndedPopup::RefreshPopup() {
  ResumeOnContinue({kPurchasedContinue}, GameController(), ContinueGameTime());
}

void JobEndedBuyContinueButtonScript::Awake() {
  Handle(messages::kClicked, &JobEndedBuyContinueButtonScript::Clicked);
}

void JobEndedBuyContinueButtonScript::Start() {
  if (buttonText)
    ReplacePlaceholder(buttonText->text, kPlaceholder, JobEndedPopup::ContinueGameTime());
}

void JobEndedBuyContinueButtonScript::Clicked() { BuyContinueScript::ShowBuyContinuePopup(); }

void JobEndedFinishButtonScript::Awake() {
  Handle(messages::kClicked, &JobEndedFinishButtonScript::Clicked);
}
void JobEndedFinishButtonScript::Clicked() {
  if (JobEnded) JobEnded->EndGame();
}

}  // namespace game
