#pragma once
// Fades the one sprite of its own object; the alpha is applied on the frame
// after it changes.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SingleAlphaScript : public engine::Behaviour {
 public:
  float alpha = 1;
  // The alpha last applied; -1 forces the next application.
  float lastSetValue = -1;
  engine::Ref<engine::SpriteRenderer> sprite;

  void Start() override;
  void Update() override;

  // A linear fade on game time; does nothing on an inactive object.
  void Animate(float from, float to, float time);
  // Finds the sprite again and applies the current alpha on the next frame.
  void Refresh();

 private:
  engine::Routine Fade(float from, float to, float time);
};

}  // namespace game
