#include "game/jobs/JobsController.h"

namespace game {

void JobsController::RefreshPopup() {}
void JobsController::SelectedCategory(int64_t /*categoryId*/) {}
void JobsController::EnableRespin() {}
void JobsController::ShowCategories() {}
void JobsController::Skip() {}
void JobsController::SpinSwapArrows() {}

}  // namespace game
