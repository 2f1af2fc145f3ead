/*
 * Carries one grocery from spawn to removal. The activate coroutine moves it by tweens as far as
 * the band, then sets the flags that hand it over to Update, which rides it left, follows the
 * pointer and pulls it back into its lane. The end of a touch goes to Release, which picks the
 * nearest container and leaves the rest to Remove. From then on removing keeps Update off, and the
 * closing tween destroys the object.
 */
#include "game/minigames/action/storesorter/StoreSorterItem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"
#include "game/minigames/action/storesorter/StoreSorterContainer.h"
#include "game/minigames/action/storesorter/StoreSorterController.h"
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"
#include "game/ui/AudioHandler.h"

namespace game {

void StoreSorterItem::Activate() { StartCoroutine(activate()); }

engine::Routine StoreSorterItem::activate() {
  // Rising takes as long as the gap between items, so one reaches the top at about the time the
  // next sets out.
  const float rise =
      bandHandler ? bandHandler->spawnRate : StoreSorterItemSpawner::kFirstItemSeconds;
  engine::Tweens::MoveLocal(transform(), {0, 0, 0}, rise);
  co_await engine::WaitForSeconds(rise);
  // Without a landing point the hop ends where it began.
  engine::Vector3 landing = transform()->position();
  if (bandHandler && bandHandler->transform()->childCount() > 0)
    landing = bandHandler->transform()->GetChild(0)->position();
  engine::Tweens::Move(transform(), landing, kHopSeconds).SetEase(engine::Ease::InOutSine);
  // Two loops of half the hop's length: 0.175 seconds growing to 1.5, 0.175 shrinking back, done
  // just as the move ends.
  engine::Tweens::Scale(transform(), {kHopScale, kHopScale, 1}, kHopSeconds / 2)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
  co_await engine::WaitForSeconds(kHopSeconds);
  // Set only after the hop; earlier, Update would write the position against the running tweens.
  canClick = true;
  useBandSpeed = true;
}

engine::Vector3 StoreSorterItem::Pointer() const {
  return cam ? cam->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vector3{0, 0, 0};
}

void StoreSorterItem::Update() {
  if (removing || !useBandSpeed) return;
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  engine::Transform* t = transform();
  // Here speedX is this frame's step in local units, not a speed: at band speed 2 and a frame of
  // 0.02 seconds it is 2 * 1.375 * 0.02 = 0.055.
  speedX = (bandHandler ? bandHandler->speedX : 0) * kBandFactor * dt;
  engine::Vector3 local = t->localPosition();
  local.x -= speedX;
  t->set_localPosition(local);
  // Tested before the check for play, so items still leave while the band runs down after the end.
  // Local -12 is world x 2.4 - 6 = -3.6.
  if (local.x < kEndX) {
    engine::Destroy(gameObject());
    return;
  }
  const StoreSorterController* game = itemSpawner ? itemSpawner->controller.get() : nullptr;
  if (!game || !game->canClick) return;

  // Two flags share a name: the controller's canClick means play is on, the item's own that it has
  // landed.
  if (engine::Input::GetMouseButtonDown(0) && canClick) {
    mousePosition = Pointer();
    savedX = local.x;
    if (collider && collider->isActiveAndEnabled() &&
        collider->OverlapPoint({mousePosition.x, mousePosition.y})) {
      followMouse = true;
      if (audioSource) audioSource->Play();
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    // Runs on every landed item, dragged or not. Those in the lane are about 3.6 units above the
    // containers, beyond the drop distance of 1.8, so they ride on.
    Release();
    if (removing) return;
  }
  if (followMouse) {
    const engine::Vector3 at = Pointer();
    t->set_position({at.x, at.y + kAboveFinger, 0});
    return;
  }
  // The share of the remaining way closed this frame: 0.1 for a frame of 0.02 seconds. Capped at
  // 1, a frame longer than 0.2 seconds lands on the lane instead of overshooting it.
  const float pull = std::clamp(dt * kBandPull, 0.0f, 1.0f);
  local = t->localPosition();
  local.x += (std::clamp(local.x, kBandLeftX, kBandRightX) - local.x) * pull;
  local.y += (kBandY - local.y) * pull;
  t->set_localPosition(local);
}

StoreSorterContainer* StoreSorterItem::GetClosestContainer() const {
  if (!itemSpawner) return nullptr;
  StoreSorterContainer* nearest = nullptr;
  float best = 0;
  const engine::Vector3 here = transform()->position();
  for (const auto& container : itemSpawner->containers) {
    if (!container) continue;
    const float d = glm::distance(container->transform()->position(), here);
    // best means nothing until a container is held, hence the test of nearest first.
    if (!nearest || d < best) {
      nearest = container.get();
      best = d;
    }
  }
  return nearest;
}

void StoreSorterItem::Release() {
  const bool dragged = followMouse;
  followMouse = false;
  StoreSorterContainer* nearest = GetClosestContainer();
  if (nearest &&
      glm::distance(nearest->transform()->position(), transform()->position()) < kDropDistance) {
    if (nearest->Takes(type)) {
      if (itemSpawner && itemSpawner->controller) itemSpawner->controller->AddCash(1);
      Remove(nearest, true);
    } else {
      Remove(nearest, false);
      if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayWrongSound(1);
    }
    return;
  }
  // Let go beside the containers: lost, at no cost.
  if (!dragged) return;
  // Held as a Ref because Update keeps running during the fade and may destroy the item at the
  // band's end first.
  engine::Ref<engine::GameObject> self = gameObject();
  if (!sprite) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Tweens::Alpha(sprite.get(), 0, kFadeSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self) engine::Destroy(self.get());
      });
}

void StoreSorterItem::Remove(StoreSorterContainer* container, bool correct) {
  // Set before the tweens start, so Update neither moves the item against them nor releases and
  // pays for it twice.
  removing = true;
  engine::Transform* t = transform();
  if (container)
    engine::Tweens::Move(t, container->transform()->position(), kRemoveMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
  engine::Tweens::Scale(t, {0, 0, 1}, kRemoveScaleSeconds).SetEase(engine::Ease::InOutSine);
  if (sprite)
    engine::Tweens::Alpha(sprite.get(), 0, kOutlineSeconds).SetEase(engine::Ease::InOutSine);
  engine::Ref<engine::SpriteRenderer> outline = correct ? spriteGreenOutline : spriteRedOutline;
  engine::Ref<engine::GameObject> self = gameObject();
  // Empty for a wrong drop, so no slot is filled.
  engine::Ref<StoreSorterContainer> into = correct ? container : nullptr;
  std::shared_ptr<engine::Sprite> picture = sprite ? sprite->sprite : nullptr;
  // This tween sets how long the item lasts: 0.3 seconds in and 0.3 out, then the slot is filled
  // and the item destroyed. The picture is captured by itself, so the slot gets it even if the
  // item has gone.
  engine::Tweens::Value(0, 1, kOutlineSeconds,
                        [outline](float a) {
                          if (outline) outline->set_alpha(a);
                        })
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, into, picture] {
        if (into) into->ActivateCollectedItem(picture);
        if (self) engine::Destroy(self.get());
      });
}

}  // namespace game
