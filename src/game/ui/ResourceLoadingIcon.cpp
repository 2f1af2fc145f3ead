/*
 * Turns the spinner with half-turn tweens chained by a coroutine, while LateUpdate polls both
 * resources for a picture. Starting hides the pictures and stopping shows them again. The
 * spinning_ flag keeps both the coroutine and the polling going, and turn_ holds the running tween
 * so that it can be killed.
 */
#include "game/ui/ResourceLoadingIcon.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"

namespace game {

namespace {
constexpr float kHalfTurn = -180.0f;
}

void ResourceLoadingIcon::Awake() {
  if (engine::GameObject* icon = loadingIcon.get()) icon->SetActive(false);
  if (startOnAwake) StartLoadingIcon(removeValueOnStart);
}

void ResourceLoadingIcon::StartLoadingIcon(bool removeCurrent, bool local) {
  ShowPictures(false, removeCurrent);
  if (engine::GameObject* icon = loadingIcon.get()) icon->SetActive(true);
  spinning_ = true;
  // Ending the old tween and coroutine first lets a second start replace the spin, not add another
  // to it.
  turn_.Kill();
  StopAllCoroutines();
  StartCoroutine(Spin(local));
}

void ResourceLoadingIcon::StopLoadingIcon(bool destroy) {
  spinning_ = false;
  turn_.Kill();
  StopAllCoroutines();
  ShowPictures(true, false);
  if (destroy)
    engine::Destroy(gameObject());
  else if (engine::GameObject* icon = loadingIcon.get())
    icon->SetActive(false);
}

void ResourceLoadingIcon::LateUpdate() {
  if (!spinning_) return;
  // A picture left uncleared at the start counts too, so the spin then ends at the next
  // LateUpdate.
  if (HasPicture()) StopLoadingIcon(destroyOnStop);
}

void ResourceLoadingIcon::ShowPictures(bool show, bool clear) {
  if (engine::UIImage* image = imageResource.get()) {
    image->gameObject()->SetActive(show);
    if (clear) image->sprite.reset();
  }
  if (engine::SpriteRenderer* sprite = spriteResource.get()) {
    sprite->gameObject()->SetActive(show);
    if (clear) sprite->sprite = nullptr;
  }
}

bool ResourceLoadingIcon::HasPicture() const {
  const engine::UIImage* image = imageResource.get();
  const engine::SpriteRenderer* sprite = spriteResource.get();
  return (image && image->sprite) || (sprite && sprite->sprite);
}

void ResourceLoadingIcon::OnDisable() { turn_.Kill(); }

engine::Routine ResourceLoadingIcon::Spin(bool local) {
  while (spinning_) {
    turn_ = HalfTurn(local, engine::Ease::InCirc);
    // Without a spinner HalfTurn returns an inactive tween, and the routine ends instead of
    // looping with nothing to turn.
    if (!turn_.IsActive()) co_return;
    auto turned = [this] { return !turn_.IsActive(); };
    co_await engine::WaitUntil(turned);
    turn_ = HalfTurn(local, engine::Ease::OutCirc);
    if (!turn_.IsActive()) co_return;
    co_await engine::WaitUntil(turned);
  }
}

// Half a turn from wherever the spinner stands, about its forward vector.
engine::Tweener ResourceLoadingIcon::HalfTurn(bool local, engine::Ease ease) {
  engine::GameObject* icon = loadingIcon.get();
  if (!icon) return {};
  engine::Transform* t = icon->transform();
  const engine::Vector3 axis = t->rotation() * engine::Vector3(0, 0, 1);
  const engine::Quaternion startWorld = t->rotation();
  const engine::Quaternion startLocal = t->localRotation();
  engine::Ref<engine::GameObject> target = icon;
  // Each step turns from the captured start rotation, so rounding does not build up over the
  // frames. At the default duration, two halves of -180 degrees take 0.4 s each and make one full
  // turn. The Ref lets a step do nothing once the spinner is gone.
  auto apply = [target, axis, startWorld, startLocal, local](float degrees) {
    engine::GameObject* o = target.get();
    if (!o) return;
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), axis);
    if (local)
      o->transform()->set_localRotation(startLocal * turn);
    else
      o->transform()->set_rotation(turn * startWorld);
  };
  return engine::Tweens::Value(0, kHalfTurn, animationDuration / 2, apply).SetEase(ease);
}

}  // namespace game
