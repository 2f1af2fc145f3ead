/*
 * Carries the result of a finished game from the static ShowPopup calls into a popup scene and, if
 * the player continues, back to the game. The continue values are stored first, then the scene is
 * opened; Awake reads the parameters, reports the event and settles IsTime, and Start picks titles
 * and layout from that. A buy button only opens the offer; its outcome is picked up in
 * RefreshPopup.
 */
#include "game/minigames/framework/MiniGameEndedPopup.h"

#include <string>

#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/Kelm.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

// Kept in the current World and not in the popup, because ShowPopup writes it before the popup's
// Awake can read it.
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

// Time comes before lives, and both are int32_t, so swapped arguments would still compile and turn
// a timed game into a lives game.
void MiniGameEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame,
                                   int32_t jobLevel, int64_t jobId, int64_t userJobId,
                                   int64_t earned, bool success, int32_t extraTime,
                                   int32_t extraLives) {
  // Both values must be stored before the popup opens, as Awake compares them to set IsTime.
  ContinueGameLives() = extraLives;
  ContinueGameTime() = extraTime;
  ShowPopup(gameController, isGame, jobLevel, jobId, userJobId, earned, success);
}

void MiniGameEndedPopup::ShowPopup(engine::GameObject* gameController, bool isGame,
                                   int32_t jobLevel, int64_t jobId, int64_t userJobId,
                                   int64_t earned, bool success) {
  Open(kSceneName, GameController(), gameController,
       {jobLevel, jobId, userJobId, earned, success, isGame});
}

void MiniGameEndedPopup::Awake() {
  engine::InstanceSlot<MiniGameEndedPopup>() = this;
  Handle(Popup::kRefreshPopup, &MiniGameEndedPopup::RefreshPopup);
  ReadParameters();
  // Comes after ReadParameters, since the event is built from JobId, IsGame, Earned and Success.
  SendEvent();
  // 30 seconds with 0 lives gives a timed game, 0 seconds with 1 life a lives game. Equal values,
  // such as 0 and 0, count as a lives game.
  IsTime = ContinueGameTime() > ContinueGameLives();
}

void MiniGameEndedPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void MiniGameEndedPopup::SendEvent() const {
  std::string gameScene;
  // With no scene loaded, m_type is sent as an empty string.
  if (engine::SceneManager::sceneCount() > 0)
    if (engine::Scene* first = engine::SceneManager::GetSceneAt(0)) gameScene = first->name();
  KelmEventParameters parameters{{"m_id", std::to_string(JobId)},
                                 {"m_type", gameScene},
                                 {"m_is_game", IsGame ? "1" : "0"},
                                 {"score", std::to_string(Earned)},
                                 {"success", Success ? "1" : "0"}};
  engine::GameObject* game = GameController().get();
  // The target and the time are added only if the controller's object still exists and has a
  // MiniGameBehaviour; otherwise the event goes out with the five values above.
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

// The three title conditions exclude each other: a quiz gets TitleQuiz whatever IsTime says. The
// fail containers depend on IsTime alone, and only when ShowEnded returns false.
void MiniGameEndedPopup::Start() {
  SetShown(TitleGameTime, IsGame && IsTime);
  SetShown(TitleGameLives, IsGame && !IsTime);
  SetShown(TitleQuiz, !IsGame);
  const bool ended = ShowEnded();
  SetShown(GameTimeFailContainer, !ended && IsTime);
  SetShown(GameLivesFailContainer, !ended && !IsTime);
  if (ended) return;
  ShowFailDiploma();
  const engine::Ref<engine::GameObject>& layout =
      IsTime ? GameTimeFailContainer : GameLivesFailContainer;
  // The layout itself stays up when nothing is on offer; just its buy buttons are switched off.
  if (layout)
    for (auto* button : layout->GetComponentsInChildren<MiniGameEndedBuyContinueButtonScript>(true))
      button->gameObject()->SetActive(OffersContinue());
}

void MiniGameEndedPopup::RefreshPopup() {
  // Either result key resumes the game with the same amount: a timed game stored with 30 seconds
  // passes 30.
  ResumeOnContinue({kPurchasedContinue, kWatchedAdContinue}, GameController(),
                   IsTime ? ContinueGameTime() : ContinueGameLives());
}

void MiniGameEndedBuyContinueButtonScript::Awake() {
  Handle(messages::kClicked, &MiniGameEndedBuyContinueButtonScript::Clicked);
}

// Uses the button's own isTime, not the popup's IsTime, so the scene must set it to match the
// layout the button sits in. With 30 stored, "+[0]" becomes "+30".
void MiniGameEndedBuyContinueButtonScript::Start() {
  if (!buttonText) return;
  const int32_t amount =
      isTime ? MiniGameEndedPopup::ContinueGameTime() : MiniGameEndedPopup::ContinueGameLives();
  ReplacePlaceholder(buttonText->text, kPlaceholder, amount);
}

void MiniGameEndedBuyContinueButtonScript::Clicked() { TryAgainScript::ShowTryAgainPopup(); }

void MiniGameEndedFinishButtonScript::Awake() {
  Handle(messages::kClicked, &MiniGameEndedFinishButtonScript::Clicked);
}

void MiniGameEndedFinishButtonScript::Clicked() {
  if (MiniGameEnded) MiniGameEnded->EndGame();
}

}  // namespace game
