/*
 * Fires the hunter's gun from a button and animates a pressed button. FireButtonScript takes the
 * clicked message or an extra finger landing on its sprite, and both ways meet in Fire.
 * FireButtonSwingScript fires nothing: it follows a mouse press that began on its object until the
 * release, setting the animator's flag and playing each sound at most once a press.
 */
#include "game/minigames/action/hunter/FireButtonScript.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

engine::Camera* RigCamera(engine::GameObject* go) {
  CameraHandler* rig = CameraHandler::Instance(go);
  return rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
}

}  // namespace

void FireButtonScript::Awake() { Handle(messages::kClicked, &FireButtonScript::Clicked); }

void FireButtonScript::Start() {
  if (!cam) cam = RigCamera(gameObject());
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

void FireButtonScript::Clicked() { Fire(); }

void FireButtonScript::Update() {
  if (!cam || !renderer) return;
  // Starts at index 1 because touch 0 is the one CrosshairScript aims with. Only a touch that has
  // just begun counts, so a held finger fires once.
  for (int i = 1; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase != engine::TouchPhase::Began) continue;
    const engine::Vector3 p = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    const engine::Vector3 c = renderer->boundsCenter();
    const engine::Vector3 half = renderer->boundsSize() * 0.5f;
    if (std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y) Fire();
  }
}

void FireButtonScript::Fire() {
  // Checked before anything else, so a paused game gives no shot, no animation and no sound.
  if (!Controller || Controller->isPaused) return;
  Controller->FireGun();
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kClick);
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void FireButtonSwingScript::Start() {
  if (!SwingingButtonAnimator) SwingingButtonAnimator = GetComponent<engine::Animator>();
}

bool FireButtonSwingScript::PointerOver() const {
  engine::Camera* cam = RigCamera(gameObject());
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  // All colliders along the ray are searched, so the button counts as hit even when another one
  // lies in front.
  for (const engine::RaycastHit2D& hit : engine::Physics2D::GetRayIntersectionAll(ray))
    if (hit.collider && hit.collider->gameObject() == gameObject()) return true;
  return false;
}

void FireButtonSwingScript::Update() {
  if (engine::Input::GetMouseButtonDown(0) && PointerOver()) {
    mouseDown = true;
    playedDown = playedUp = false;
  }
  if (!mouseDown) return;
  const bool held = engine::Input::GetMouseButton(0);
  const bool over = held && PointerOver();
  if (SwingingButtonAnimator) SwingingButtonAnimator->SetBool(kMouseIsDown, over);
  if (over && !playedDown) {
    playedDown = true;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  }
  // Letting go and sliding off both end up here, and whichever comes first uses up the sound;
  // sliding back on and off again stays silent.
  if (!over && !playedUp) {
    playedUp = true;
    if (PrimarySound)
      if (AudioHandler* audio = AudioHandler::Instance())
        audio->PlayPrimaryButtonUp(kButtonUpVolume);
  }
  // Cleared last, so that the frame of the release still lowers the animator's flag and can play
  // the up sound.
  if (!held) mouseDown = false;
}

}  // namespace game
