/*
 * A two-state switch whose changes go through Set, which flips the state, lets an enabled group
 * object, and then runs the listeners. Join moves the switch between groups and is also how
 * enabling puts it back in its own.
 */
#include "engine/Toggle.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/ToggleGroup.h"
#include "engine/World.h"

namespace engine {

int Toggle::ValueChangedEvent::AddListener(std::function<void(bool)> fn) {
  // Ids start at 1, so 0 tells the caller nothing was added.
  if (!fn) return 0;
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Toggle::ValueChangedEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Toggle::ValueChangedEvent::Invoke(Component* owner, bool value) const {
  // A listener may add or remove others, which would invalidate iterators into the live list.
  auto copy = listeners_;
  for (auto& listener : copy)
    World::Current().Guard(owner, "onValueChanged", [&] { listener.second(value); });
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableInHierarchy(gameObject());
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
  // Only clicks are barred here; set_isOn still works on a locked switch.
  if (IsInteractable()) set_isOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Written before asking the group, because AnyTogglesOn must see the new state: switching off
  // the last one finds none on and is put back.
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off is no change.
  if (notify && isOn_ == on) onValueChanged.Invoke(this, isOn_);
}

void Toggle::Join(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    // Comes after registering, so the group counts this switch as on and lets the others go off.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::set_group(ToggleGroup* group) {
  Join(group);
  // Assigned last, since Join reads group_ as the group to leave.
  group_ = group;
}

void Toggle::OnEnable() { Join(group_.get()); }

void Toggle::OnDisable() {
  // Stays in its group's keeping, and joins it again when enabled.
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine
