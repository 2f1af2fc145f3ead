#include "game/quiz/QuizContent.h"

#include "engine/SceneManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/ReportContent.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/quiz/diploma/DiplomaContent.h"
#include "game/quiz/street/StreetQuestionContent.h"

namespace game {

void RegisterQuizContent() {
  engine::Resources::Register(QuestionController::kTemplatePath,
                              &QuestionController::BuildTemplate);
  RegisterReportContent();
  RegisterStreetQuestionContent();
  RegisterCommunityContent();
  RegisterCityDiplomaContent();
}

}  // namespace game
