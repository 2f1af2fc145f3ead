#pragma once
// The help hand of a job game: a looping drag, tap or hold hint that goes
// away when the player presses near where it starts, and the guide's speech
// bubble on the help object.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class MiniGameHelp : public engine::Behaviour {
 public:
  static constexpr float kDefaultMaxClickDistance = 3;

  engine::Ref<engine::GameObject> handObject;
  engine::Coroutine dragRoutine;
  engine::Coroutine clickRoutine;
  // Where the hint starts; a press near it cancels the hint.
  engine::Vector3 checkPos{0, 0, 0};
  bool active = false;
  float MaxClickDistance = kDefaultMaxClickDistance;

  // A looping drag from `from` to `to`, 0.5 s per unit.
  void ShowDrag(const engine::Vector3& from, const engine::Vector3& to);
  // A tapping pulse, or with `hold` a press held for 2 s.
  void ShowClick(const engine::Vector3& worldPosition, bool hold = false);
  void ShowSpeechBubble(const std::string& text, std::function<void()> onClick);
  // Stops every hint and fades the hand out (then hides it, when asked).
  void CancelAll(bool disableAfterFade = true);

  void Update() override;

 private:
  void FadeHand(float to, float seconds, std::function<void()> done = {});
  engine::Routine Drag(engine::Vector3 from, engine::Vector3 to);
  engine::Routine Click(engine::Vector3 at, bool hold);
};

// Marks the guide's speech bubble of a help object.
class MiniGameHelpSpeechBubble : public engine::Behaviour {};

}  // namespace game
