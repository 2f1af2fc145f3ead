#pragma once
// The fire button: a tap fires, and so does a second finger that comes
// down on it while the first one aims.
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class HunterGameController;

class FireButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kClick = "click";

  engine::Ref<HunterGameController> Controller;
  // Not used.
  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpriteRenderer> renderer;

  // Fires the gun (when it has a round), animates and sounds; nothing out
  // of play.
  void Fire();
  void Clicked();

  void Awake() override;
  void Start() override;
  void Update() override;
};

// The button's press look: held down while the pointer that pressed it is
// over it, with its sound once a press and the hub's button-up sound as
// the press leaves it.
class FireButtonSwingScript : public engine::Behaviour {
 public:
  static constexpr const char* kMouseIsDown = "mouseIsDown";
  static constexpr float kButtonUpVolume = 0.4f;

  bool PrimarySound = true;
  bool StartInactive = false;
  engine::Ref<engine::Animator> SwingingButtonAnimator;
  bool mouseDown = false;
  bool playedDown = false;
  bool playedUp = false;

  void Start() override;
  void Update() override;

 private:
  bool PointerOver() const;
};

}  // namespace game
