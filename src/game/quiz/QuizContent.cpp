#include "game/quiz/QuizContent.h"

#include "engine/SceneManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/ReportContent.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/quiz/diploma/DiplomaContent.h"
#include "game/quiz/street/StreetQuestionContent.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterQuizContent() {
  PopupsManager::Hooks().quizShown = [] { return QuestionController::IsShown(); };
  engine::Resources::Register(QuestionController::kTemplatePath,
                              &QuestionController::BuildTemplate);
  RegisterReportContent();
  RegisterStreetQuestionContent();
  RegisterCommunityContent();
  RegisterCityDiplomaContent();
}

}  // namespace game
