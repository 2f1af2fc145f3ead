#include "game/ui/AboveInterfaceText.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"

namespace game {

void AboveInterfaceText::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->sortingOrder = sortingOrder;
}

// Once a frame in place of a GUI pass, which the engine does not have:
// something else may have reordered the text meanwhile.
void AboveInterfaceText::LateUpdate() {
  if (auto* label = GetComponent<engine::TextLabel>()) label->sortingOrder = sortingOrder;
}

}  // namespace game
