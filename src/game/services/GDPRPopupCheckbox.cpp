/*
 * Each click message flips Checked through Select, which keeps the flag, both sprites and the
 * finger in step.
 */
#include "game/services/GDPRPopupCheckbox.h"

#include "game/common/Messages.h"

namespace game {

void GDPRPopupCheckbox::Awake() { Handle(messages::kClicked, &GDPRPopupCheckbox::Clicked); }

void GDPRPopupCheckbox::Select(bool selected) {
  if (SelectedSprite) SelectedSprite->SetActive(selected);
  if (UnselectedSprite) UnselectedSprite->SetActive(!selected);
  if (Finger) Finger->SetActive(!selected);
  Checked = selected;
}

void GDPRPopupCheckbox::Clicked() { Select(!Checked); }

// Shows the finger even on a ticked box, until the next Select.
void GDPRPopupCheckbox::ShowFinger() {
  if (Finger) Finger->SetActive(true);
}

}  // namespace game
