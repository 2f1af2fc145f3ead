#pragma once
// A sprite button that swings while pressed. Its controller is chosen by
// its kind; the primary sound plays a press when the pointer comes onto the
// pressed button and a release when it leaves or lets go.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SwingingButton : public engine::Behaviour {
 public:
  static constexpr const char* kCircleController =
      "GlobalResources/All/Buttons/Animators/SwingingCircleButton";
  static constexpr const char* kIconController =
      "GlobalResources/All/Buttons/Animators/SwingingIconButton";
  static constexpr const char* kJellyController =
      "GlobalResources/All/Buttons/Animators/SwingingJellyButton";
  static constexpr const char* kTrashCanController =
      "GlobalResources/All/Buttons/Animators/SwingingTrashCanButton";
  static constexpr const char* kDefaultController =
      "GlobalResources/All/Buttons/Animators/SwingingButton";
  static constexpr const char* kMouseIsDown = "mouseIsDown";
  static constexpr const char* kButtonChild = "Button";
  static constexpr const char* kIconChild = "ButtonIcon";
  static constexpr const char* kIconCopyName = "ButtonIconCopy";

  bool CircleButton = false;
  bool IconButton = false;
  bool JellyButton = false;
  bool TrashCan = false;
  bool PrimarySound = false;
  bool StartInactive = false;
  bool downRightMenu = false;
  engine::Ref<engine::GameObject> ButtonIconObject;
  engine::Ref<engine::Animator> SwingingButtonAnimator;
  bool mouseDown = false;
  // The press and release sounds of this press have played.
  bool playedDown = false;
  bool playedUp = false;

  // The controller path its flags choose.
  const char* ControllerPath() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SetMouseIsDown(bool down);
  void CopyIcon();
};

}  // namespace game
