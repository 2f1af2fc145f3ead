/*
 * Drives a button's press animation and sounds from the pointer. Awake chooses an animator
 * controller and, for icon buttons, adds a copy of the icon. Update then follows each press:
 * mouseDown means the press began here, playedDown that the button is currently shown pressed, and
 * playedUp that the release sound was already given when the pointer slid off.
 */
#include "game/ui/SwingingButton.h"

#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PressFeedbackButton.h"

namespace game {

const char* SwingingButton::ControllerPath() const {
  // The first flag set wins, so a button marked both circle and icon gets the circle controller.
  if (CircleButton) return kCircleController;
  if (IconButton) return kIconController;
  if (JellyButton) return kJellyController;
  if (TrashCan) return kTrashCanController;
  return kDefaultController;
}

void SwingingButton::Awake() {
  if (IconButton) CopyIcon();
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) {
    animator = gameObject()->AddComponent<engine::Animator>();
    // Applies just to an animator added here; one already on the object keeps its enabled state.
    if (StartInactive) animator->set_enabled(false);
  }
  animator->set_controller(AnimatorControllers::Load(ControllerPath()));
  SwingingButtonAnimator = animator;
}

// The engine cannot clone a live object, so the copy carries what shows:
// the icon's sprite, tint and draw order, one step in front of it.
void SwingingButton::CopyIcon() {
  // An icon assigned beforehand takes precedence over the search by child names.
  if (!ButtonIconObject)
    if (engine::Transform* button = transform()->Find(kButtonChild))
      if (engine::Transform* icon = button->Find(kIconChild)) ButtonIconObject = icon->gameObject();
  if (!ButtonIconObject) return;
  engine::GameObject* copy =
      engine::GameObject::Create(kIconCopyName, ButtonIconObject->transform());
  copy->set_layer(ButtonIconObject->layer());
  copy->transform()->set_localPosition({0, 0, -0.1f});
  copy->transform()->set_localScale({1, 1, 1});
  copy->transform()->set_localEulerAngles({0, 0, 0});
  if (auto* source = ButtonIconObject->GetComponent<engine::SpriteRenderer>()) {
    auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = source->sprite;
    sprite->set_color(source->color());
    sprite->sortingLayerName = source->sortingLayerName;
    sprite->sortingOrder = source->sortingOrder;
    sprite->flipX = source->flipX;
    sprite->flipY = source->flipY;
  }
}

// A release that happens while the button is disabled goes unseen by Update, so an old press is
// dropped here.
void SwingingButton::OnEnable() { mouseDown = false; }

void SwingingButton::SetMouseIsDown(bool down) {
  if (SwingingButtonAnimator) SwingingButtonAnimator->SetBool(kMouseIsDown, down);
}

void SwingingButton::Update() {
  // The rig may change with every scene, so the camera is looked up anew.
  engine::Camera* cam = PressFeedbackButton::FindCamera(gameObject());
  AudioHandler* audio = nullptr;
  if (engine::Input::GetMouseButtonDown(0) && PressFeedbackButton::HitTest(cam, gameObject())) {
    mouseDown = true;
  } else if (mouseDown && engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    // False once the pointer has slid off, since that already ended the pressed look and gave the
    // sound. Pressing, sliding off and letting go outside therefore sounds once down and once up.
    if (playedDown) {
      playedDown = false;
      SetMouseIsDown(false);
      if (PrimarySound && !playedUp && (audio = AudioHandler::Instance()))
        audio->PlayPrimaryButtonUp(0.4f);
    }
  }
  if (!mouseDown) return;

  if (PressFeedbackButton::HitTest(cam, gameObject())) {
    SetMouseIsDown(true);
    // The branch runs every frame while held, and playedDown limits the sound to the first.
    // Sliding off clears it, so sliding back on sounds again.
    if (!playedDown && (audio = AudioHandler::Instance())) {
      if (PrimarySound)
        audio->PlayPrimaryButtonDown(0.4f);
      else if (!downRightMenu)
        audio->PlaySecondaryButton(0.5f);
    }
    playedDown = true;
    playedUp = false;
  } else {
    SetMouseIsDown(false);
    playedDown = false;
    if (PrimarySound && !playedUp) {
      playedUp = true;
      if ((audio = AudioHandler::Instance())) audio->PlayPrimaryButtonUp(0.4f);
    }
  }
}

}  // namespace game
