#include "game/quiz/QuizContent.h"

#include "engine/SceneManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/DiplomaContent.h"

namespace game {

void RegisterQuizContent() {
  engine::Resources::Register(QuestionController::kTemplatePath,
                              &QuestionController::BuildTemplate);
  RegisterCityDiplomaContent();
}

}  // namespace game
