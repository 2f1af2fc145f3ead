#pragma once
// Asks whether to leave a running job game; knows nothing of jobs, only
// the two answers' callbacks.
#include <functional>

#include "engine/Behaviour.h"

namespace game {

class ExitGamePopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ExitGamePopup";
  using Callback = std::function<void()>;

  // Keeps both callbacks and loads the popup scene on top of the game.
  static void Show(Callback yesCallback, Callback noCallback);
  // From the popup's start until its close begins.
  static bool Showing();

  void YesClicked();
  void NoClicked();
};

}  // namespace game
