/*
 * Passes a tap on to the button's page as its own order, if a page is set.
 */
#include "game/jobs/ResumeSortButton.h"

#include "game/common/Messages.h"
#include "game/jobs/BackpackResume.h"

namespace game {

void ResumeSortButton::Awake() { Handle(messages::kClicked, &ResumeSortButton::Clicked); }

void ResumeSortButton::Clicked() {
  if (Page) Page->SetSortOrder(Order);
}

}  // namespace game
