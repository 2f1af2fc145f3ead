/*
 * Keeps click listeners under numeric ids and runs them when a pointer click or a direct Click()
 * finds the button interactable.
 */
#include "engine/UIButton.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

int UIButton::ClickEvent::AddListener(std::function<void()> fn) {
  // Ids start at 1, so 0 tells the caller that nothing was added.
  if (!fn) return 0;
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void UIButton::ClickEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UIButton::ClickEvent::Invoke(Component* owner) const {
  // A listener may change listeners_ while running, which would invalidate iterators into it.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) World::Current().Guard(owner, "onClick", fn);
}

bool UIButton::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableInHierarchy(gameObject());
}

bool UIButton::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke(this);
  return true;
}

void UIButton::OnPointerClick(const PointerEventData& /*eventData*/) { Click(); }

}  // namespace engine
