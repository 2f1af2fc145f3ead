/*
 * Carries a mini game's end into its popup scene and then leads out of it, either to the city or
 * back into the game. Open puts the values into the parameter bundle before it shows the scene,
 * and ReadParameters copies them into the fields that the layout, the diploma and EndGame work
 * from. EndGame and ResumeOnContinue share ended_, so whichever gets through first shuts out the
 * other.
 */
#include "game/minigames/framework/EndPopupBase.h"

#include <optional>

#include "engine/Debug.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/JobResults.h"

namespace game {
namespace {

constexpr const char* kNoControllerLog =
    "The ended game is gone; its continue cannot resume it, the popup stays";

}  // namespace

void EndPopupBase::Open(const char* sceneName, engine::Ref<engine::GameObject>& controllerSlot,
                        engine::GameObject* gameController, const EndPopupParameters& values) {
  controllerSlot = gameController;
  EndPopupParameters::Put(values);
  ShowEndPopupScene(sceneName);
}

void EndPopupBase::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void EndPopupBase::ReadParameters() {
  const std::optional<EndPopupParameters> values = EndPopupParameters::Read();
  // Without values the fields keep what they held; with the defaults IsGame is false, so ShowEnded
  // takes the job as ended.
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

bool EndPopupBase::ShowEnded() {
  // Only a game without success counts as missed; with IsGame false the ended layout shows
  // whatever Success says.
  const bool ended = Success || !IsGame;
  SetShown(EndedContainer, ended);
  if (FailGameDiploma) FailGameDiploma->gameObject()->SetActive(!ended);
  return ended;
}

void EndPopupBase::ShowFailDiploma() {
  if (FailGameDiploma)
    FailGameDiploma->sprite =
        JobLevel == 3 ? FailDiploma3 : (JobLevel == 2 ? FailDiploma2 : FailDiploma1);
}

void EndPopupBase::EndGame() {
  if (ended_) return;
  ended_ = true;
  // The result is written before both ways out, so the city loads or refreshes with it in place.
  JobResults::Write(Earned, JobId, UserJobId, Success);
  if (IsGame || JobResults::PuzzleGameInScene()) {
    JobResults::LoadCity();
    return;
  }
  JobResults::RefreshCityInPlace();
  ClosePopupObject(gameObject());
}

void EndPopupBase::ResumeOnContinue(std::initializer_list<const char*> flags,
                                    const engine::Ref<engine::GameObject>& game, int32_t amount) {
  if (ended_) return;
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  auto flagged = [&results](const char* key) {
    const auto it = results->find(key);
    return it != results->end() && it->second == "1";
  };
  // One flag holding exactly "1" is enough; other values count as not granted.
  bool granted = false;
  for (const char* flag : flags) granted = granted || flagged(flag);
  if (!granted) return;
  for (const char* flag : flags) ParameterPassing::ClearResultParameter(flag);
  engine::GameObject* target = game.get();
  // ended_ is still false here, so EndGame can finish the popup that stays.
  if (!target) {
    engine::Debug::LogError(kNoControllerLog);
    return;
  }
  ended_ = true;
  target->SendMessage(kContinueGame, amount);
  ClosePopupObject(gameObject());
}

}  // namespace game
