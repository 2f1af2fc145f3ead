#pragma once
// An interface button: a tap on it runs its click listeners while it is
// interactable. The world's pointer events click it (a release over the
// button the press went down on); tests may call Click() directly.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/EventSystems.h"

namespace engine {

class UIButton : public Behaviour, public IPointerClickHandler {
 public:
  class ClickEvent {
   public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener in the order added; listeners added or removed
    // meanwhile take effect from the next call.
    void Invoke(Component* owner) const;

   private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
  };

  bool interactable = true;
  ClickEvent onClick;

  // Interactable itself, enabled on an active object, and not locked by a
  // canvas group above it.
  bool IsInteractable() const;
  // A completed tap: runs the listeners when interactable; false otherwise.
  bool Click();
  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
