/*
 * Holds the enabled switches in joining order and keeps their states exclusive. It changes a
 * switch through that switch's own setters, which call back into AnyTogglesOn and NotifyToggleOn
 * here, so the order of changes matters.
 */
#include "engine/ToggleGroup.h"

#include <algorithm>

#include "engine/Toggle.h"

namespace engine {

// Returns a copy without dead references, so callers can keep looping while a callback registers
// or unregisters switches.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (Toggle* p = t.get()) out.push_back(p);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles_.begin(), toggles_.end(),
                   [toggle](const Ref<Toggle>& t) { return t.get() == toggle; }))
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

// The given switch must already be on, or the last other one would refuse to go off.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : Members()) {
    if (t == toggle) continue;
    if (sendCallback)
      t->set_isOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Members())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : Members())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // With switching off disallowed, the last switch would turn itself back on, so the rule is
  // lifted for the loop and then restored.
  const bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : Members()) {
    if (sendCallback)
      t->set_isOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = Members();
  if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) members.front()->set_isOn(true);
  std::vector<Toggle*> on = ActiveToggles();
  // Keeps the earliest joined: with A and C on, C goes off, which is accepted because A is still
  // on.
  for (size_t i = 1; i < on.size(); ++i) on[i]->set_isOn(false);
}

}  // namespace engine
