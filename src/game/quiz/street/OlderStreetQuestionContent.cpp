/*
 * Links the street question card's resource path to its builder function, which is registered here
 * but not run.
 */
#include "game/quiz/street/OlderStreetQuestionContent.h"

#include "engine/SceneManager.h"
#include "game/quiz/street/SingleQuestionController.h"

namespace game {

void RegisterOlderStreetQuestionContent() {
  engine::Resources::Register(SingleQuestionController::kTemplatePath,
                              &SingleQuestionController::BuildTemplate);
}

}  // namespace game
