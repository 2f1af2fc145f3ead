#pragma once
// Keeps at most one of its switches on: a switch that comes on turns the
// others off. Without allowSwitchOff one stays on: the last one on cannot
// be switched off, and when the group starts or is enabled with none on,
// its first switch comes on. Switches join while they are enabled on an
// active object, in the order they join.
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  // Switches every other member off, notifying them when asked.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  // The members that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  // Every member off, even without allowSwitchOff.
  void SetAllTogglesOff(bool sendCallback = true);
  // One on when the group needs one, and never more than one.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Toggle*> Members() const;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
