#include "game/minigames/framework/JobEndedPopup.h"

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/JobResults.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kNoControllerLog =
    "The ended game is gone; its continue cannot resume it, the popup stays";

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
  if (extraTime > 0) ContinueGameTime() = extraTime;
  ShowPopup(gameController, isGame, jobLevel, jobId, userJobId, earned, success);
}

void JobEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                              int64_t jobId, int64_t userJobId, int64_t earned, bool success) {
  GameController() = gameController;
  EndPopupParameters::Put({jobLevel, jobId, userJobId, earned, success, isGame});
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kSceneName, true, true, false, false, false, false);
}

void JobEndedPopup::Awake() {
  engine::InstanceSlot<JobEndedPopup>() = this;
  Handle(Popup::kRefreshPopup, &JobEndedPopup::RefreshPopup);
  const std::optional<EndPopupParameters> values = EndPopupParameters::Read();
  if (!values) {
    engine::Debug::LogError(kMissingParametersLog);
    return;
  }
  JobLevel = values->jobLevel;
  JobId = values->jobId;
  UserJobId = values->userJobId;
  Earned = values->earned;
  Success = values->success;
  IsGame = values->isGame;
}

void JobEndedPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void JobEndedPopup::Start() {
  auto show = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  show(TitleGame, IsGame);
  show(TitleQuiz, !IsGame);
  const bool ended = Success || !IsGame;
  show(EndedContainer, ended);
  if (FailGameDiploma) FailGameDiploma->gameObject()->SetActive(!ended);
  show(GameFailContainer, !ended);
  if (ended || !FailGameDiploma) return;
  FailGameDiploma->sprite =
      JobLevel == 3 ? FailDiploma3 : (JobLevel == 2 ? FailDiploma2 : FailDiploma1);
}

void JobEndedPopup::EndGame() {
  if (ended_) return;
  ended_ = true;
  JobResults::Write(Earned, JobId, UserJobId, Success);
  if (IsGame || JobResults::PuzzleGameInScene()) {
    JobResults::LoadCity();
    return;
  }
  JobResults::RefreshCityInPlace();
  ClosePopupObject(gameObject());
}

// Only a purchase resumes the game here: this popup sells no video.
void JobEndedPopup::RefreshPopup() {
  if (ended_) return;
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  const auto it = results->find(kPurchasedContinue);
  if (it == results->end() || it->second != "1") return;
  ParameterPassing::ClearResultParameter(kPurchasedContinue);
  engine::GameObject* game = GameController().get();
  if (!game) {
    engine::Debug::LogError(kNoControllerLog);
    return;
  }
  ended_ = true;
  game->SendMessage(kContinueGame, ContinueGameTime());
  ClosePopupObject(gameObject());
}

void JobEndedBuyContinueButtonScript::Awake() {
  Handle("Clicked", &JobEndedBuyContinueButtonScript::Clicked);
}

void JobEndedBuyContinueButtonScript::Start() {
  if (buttonText)
    ReplacePlaceholder(buttonText->text, kPlaceholder, JobEndedPopup::ContinueGameTime());
}

void JobEndedBuyContinueButtonScript::Clicked() { BuyContinueScript::ShowBuyContinuePopup(); }

void JobEndedFinishButtonScript::Awake() {
  Handle("Clicked", &JobEndedFinishButtonScript::Clicked);
}
void JobEndedFinishButtonScript::Clicked() {
  if (JobEnded) JobEnded->EndGame();
}

}  // namespace game
