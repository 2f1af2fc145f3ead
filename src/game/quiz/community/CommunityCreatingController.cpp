#include "game/quiz/community/CommunityCreatingController.h"

namespace game {

void CommunityCreatingController::Awake() {}
void CommunityCreatingController::StartCreation(int32_t, const std::string&,
                                                const std::optional<CommunityJob>&) {}
void CommunityCreatingController::LoadQuestion() {}
void CommunityCreatingController::LoadNextQuestion() {}
void CommunityCreatingController::LoadPreviousQuestion() {}
void CommunityCreatingController::SaveQuestion(bool, bool) {}
void CommunityCreatingController::FieldChanged() {}
void CommunityCreatingController::InactivateAllButtons() {}
void CommunityCreatingController::SetAllQuestionIconsInactive() {}

}  // namespace game
