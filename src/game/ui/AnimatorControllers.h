#pragma once
// Animation controllers loaded by resource path, as the buttons ask for
// them. Content registers each controller once per world; a controller is
// shared data that every animation player of it reads.
#include <memory>
#include <string>

#include "engine/Animator.h"

namespace game {

class AnimatorControllers {
 public:
  using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

  static void Register(const std::string& path, ControllerPtr controller);
  // Null, with a warning, when nothing is registered under the path.
  static ControllerPtr Load(const std::string& path);

  // The press feedback of a sprite button: "Idle" and "Pressed" follow the
  // flag "mouseIsDown"; "Bounce" plays the bounce of a button's glint.
  static ControllerPtr PressFeedback(const std::string& name);
  // One pass of a glint's sparkle.
  static ControllerPtr Sparkle(const std::string& name);
  // A banner: "Appear" for half a second, then "Shown" until the trigger,
  // then "Disappear" for half a second, which ends with the event.
  static ControllerPtr Banner(const std::string& name, const std::string& disappearTrigger,
                              const std::string& completedEvent);
};

}  // namespace game
