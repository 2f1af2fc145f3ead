/*
 * Passes a sort order on to the list, if one is set.
 */
#include "game/jobs/BackpackResume.h"

#include "game/jobs/ResumePopup.h"

namespace game {

void BackpackResume::SetSortOrder(ResumePopupOrder order) {
  if (List) List->SetSortOrder(order);
}

}  // namespace game
