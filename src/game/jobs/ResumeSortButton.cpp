#include "game/jobs/ResumeSortButton.h"

#include "game/items/BackpackResume.h"

namespace game {

void ResumeSortButton::Awake() { Handle("Clicked", &ResumeSortButton::Clicked); }

void ResumeSortButton::Clicked() {
  if (Page) Page->SetSortOrder(Order);
}

}  // namespace game
