/*
 * Ties the report flag's template path and the reports popup's scene name to the functions that
 * build them, so both can be opened by name.
 */
#include "game/quiz/ReportContent.h"

#include "engine/SceneManager.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"

namespace game {

void RegisterReportContent() {
  engine::Resources::Register(ReportQuestion::kTemplatePath, &ReportQuestion::BuildTemplate);
  engine::SceneManager::Register(ReportQuestionsPopup::kSceneName,
                                 [](engine::Scene&) { ReportQuestionsPopup::BuildScene(); });
}

}  // namespace game
