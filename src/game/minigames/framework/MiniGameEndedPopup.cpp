#include "game/minigames/framework/MiniGameEndedPopup.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/JobResults.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/Kelm.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kNoControllerLog =
    "The ended game is gone; its continue cannot resume it, the popup stays";

struct EndedPopupState {
  engine::Ref<engine::GameObject> gameController;
  int32_t continueLives = 0;
  int32_t continueTime = 0;
};
EndedPopupState& S() { return engine::World::Current().State<EndedPopupState>(); }

}  // namespace

engine::Ref<engine::GameObject>& MiniGameEndedPopup::GameController() { return S().gameController; }
int32_t& MiniGameEndedPopup::ContinueGameLives() { return S().continueLives; }
int32_t& MiniGameEndedPopup::ContinueGameTime() { return S().continueTime; }

MiniGameEndedPopup* MiniGameEndedPopup::Instance() {
  return engine::InstanceSlot<MiniGameEndedPopup>().get();
}

void MiniGameEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame,
                                   int32_t jobLevel, int64_t jobId, int64_t userJobId,
                                   int64_t earned, bool success, int32_t extraTime,
                                   int32_t extraLives) {
  ContinueGameLives() = extraLives;
  ContinueGameTime() = extraTime;
  ShowPopup(gameController, isGame, jobLevel, jobId, userJobId, earned, success);
}

void MiniGameEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame,
                                   int32_t jobLevel, int64_t jobId, int64_t userJobId,
                                   int64_t earned, bool success) {
  GameController() = gameController;
  EndPopupParameters::Put({jobLevel, jobId, userJobId, earned, success, isGame});
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kSceneName, true, true, false, false, false, false);
}

void MiniGameEndedPopup::Awake() {
  engine::InstanceSlot<MiniGameEndedPopup>() = this;
  Handle(Popup::kRefreshPopup, &MiniGameEndedPopup::RefreshPopup);
  ReadParameters();
  SendEvent();
  IsTime = ContinueGameTime() > ContinueGameLives();
}

void MiniGameEndedPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void MiniGameEndedPopup::ReadParameters() {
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

void MiniGameEndedPopup::SendEvent() const {
  std::string gameScene;
  if (engine::SceneManager::sceneCount() > 0)
    if (engine::Scene* first = engine::SceneManager::GetSceneAt(0)) gameScene = first->name();
  KelmEventParameters parameters{{"m_id", std::to_string(JobId)},
                                 {"m_type", gameScene},
                                 {"m_is_game", IsGame ? "1" : "0"},
                                 {"score", std::to_string(Earned)},
                                 {"success", Success ? "1" : "0"}};
  engine::GameObject* game = GameController().get();
  if (const auto* behaviour = game ? game->GetComponent<MiniGameBehaviour>() : nullptr) {
    parameters.emplace_back("target_score", std::to_string(behaviour->MinSuccessSalary));
    parameters.emplace_back("time", std::to_string(behaviour->TimeAvailable));
  }
  Kelm::TrackMultiParametricEvent(kEventName, parameters, false);
}

bool MiniGameEndedPopup::OffersContinue() const {
  // A continue of nothing is no offer.
  return (IsTime ? ContinueGameTime() : ContinueGameLives()) > 0;
}

void MiniGameEndedPopup::Start() {
  auto show = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  show(TitleGameTime, IsGame && IsTime);
  show(TitleGameLives, IsGame && !IsTime);
  show(TitleQuiz, !IsGame);
  const bool ended = Success || !IsGame;
  show(EndedContainer, ended);
  if (FailGameDiploma) FailGameDiploma->gameObject()->SetActive(!ended);
  show(GameTimeFailContainer, !ended && IsTime);
  show(GameLivesFailContainer, !ended && !IsTime);
  if (ended) return;
  if (FailGameDiploma)
    FailGameDiploma->sprite =
        JobLevel == 3 ? FailDiploma3 : (JobLevel == 2 ? FailDiploma2 : FailDiploma1);
  const engine::Ref<engine::GameObject>& layout =
      IsTime ? GameTimeFailContainer : GameLivesFailContainer;
  if (layout)
    for (auto* button : layout->GetComponentsInChildren<MiniGameEndedBuyContinueButtonScript>(true))
      button->gameObject()->SetActive(OffersContinue());
}

void MiniGameEndedPopup::EndGame() {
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

void MiniGameEndedPopup::RefreshPopup() {
  if (ended_) return;
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  auto flagged = [&results](const char* key) {
    const auto it = results->find(key);
    return it != results->end() && it->second == "1";
  };
  if (!flagged(kPurchasedContinue) && !flagged(kWatchedAdContinue)) return;
  ParameterPassing::ClearResultParameter(kPurchasedContinue);
  ParameterPassing::ClearResultParameter(kWatchedAdContinue);
  engine::GameObject* game = GameController().get();
  if (!game) {
    engine::Debug::LogError(kNoControllerLog);
    return;
  }
  ended_ = true;
  game->SendMessage(kContinueGame, IsTime ? ContinueGameTime() : ContinueGameLives());
  ClosePopupObject(gameObject());
}

void MiniGameEndedBuyContinueButtonScript::Awake() {
  Handle("Clicked", &MiniGameEndedBuyContinueButtonScript::Clicked);
}

void MiniGameEndedBuyContinueButtonScript::Start() {
  if (!buttonText) return;
  const int32_t amount =
      isTime ? MiniGameEndedPopup::ContinueGameTime() : MiniGameEndedPopup::ContinueGameLives();
  ReplacePlaceholder(buttonText->text, kPlaceholder, amount);
}

void MiniGameEndedBuyContinueButtonScript::Clicked() { TryAgainScript::ShowTryAgainPopup(); }

void MiniGameEndedFinishButtonScript::Awake() {
  Handle("Clicked", &MiniGameEndedFinishButtonScript::Clicked);
}

void MiniGameEndedFinishButtonScript::Clicked() {
  if (MiniGameEnded) MiniGameEnded->EndGame();
}

}  // namespace game
