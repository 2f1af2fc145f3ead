#pragma once
// What both end popups do with a game's end: they keep the game and carry
// its end into the popup scene, show the diploma earned or missed, finish
// to the city, and resume the game once the offer over them left a
// continue. Each popup keeps its titles, its failure layouts and what a
// continue grants.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/framework/ContinueOffer.h"
#include "game/minigames/framework/EndPopupSupport.h"

namespace game {

class EndPopupBase : public engine::Behaviour {
 public:
  static constexpr const char* kContinueGame = "ContinueGame";
  static constexpr const char* kMissingParametersLog = "Missing parameters, fix plz...";
  static constexpr const char* kPurchasedContinue = ContinueOffer::kPurchasedContinue;

  int32_t JobLevel = 0;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int64_t Earned = 0;
  bool Success = false;
  bool IsGame = false;

  engine::Ref<engine::GameObject> TitleQuiz;
  engine::Ref<engine::GameObject> EndedContainer;
  engine::Ref<engine::SpriteRenderer> FailGameDiploma;
  std::shared_ptr<engine::Sprite> FailDiploma1;
  std::shared_ptr<engine::Sprite> FailDiploma2;
  std::shared_ptr<engine::Sprite> FailDiploma3;

  // Finish: the result, then the city.
  void EndGame();

 protected:
  // Keeps the game in its popup's slot and opens the popup's scene with
  // the end's values.
  static void Open(const char* sceneName, engine::Ref<engine::GameObject>& controllerSlot,
                   engine::GameObject* gameController, const EndPopupParameters& values);
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  // The end's values from the parameters, or a log line when they are
  // missing.
  void ReadParameters();
  // Shows the ended layout or the missed diploma; whether the job ended.
  bool ShowEnded();
  // The missed diploma of the job's level.
  void ShowFailDiploma();
  // When one of the flags is in the result bundle, clears them all and
  // sends "ContinueGame" with the amount to the game, then goes away.
  void ResumeOnContinue(std::initializer_list<const char*> flags,
                        const engine::Ref<engine::GameObject>& game, int32_t amount);

  // Finished or resumed: neither may happen again.
  bool ended_ = false;
};

}  // namespace game
