#pragma once
// An interface switch. A click flips it while it is interactable; every
// change of isOn runs the onValueChanged listeners with the new value,
// unless set without notifying. In an enabled group, switching one on
// switches the others off, and switching the last one off is refused
// unless the group allows it.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/EventSystems.h"

namespace engine {

class ToggleGroup;

class Toggle : public Behaviour, public IPointerClickHandler {
 public:
  class ValueChangedEvent {
   public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(bool)> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener in the order added; listeners added or removed
    // meanwhile take effect from the next call.
    void Invoke(Component* owner, bool value) const;

   private:
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextId_ = 1;
  };

  bool interactable = true;
  ValueChangedEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Leaves the old group and joins the new one (null: none); a switch
  // that is on switches the new group's others off.
  void set_group(ToggleGroup* group);

  // Interactable itself, enabled on an active object, and not locked by a
  // canvas group above it.
  bool IsInteractable() const;
  // A click flips the switch when it is interactable.
  void OnPointerClick(const PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Join(ToggleGroup* group);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
