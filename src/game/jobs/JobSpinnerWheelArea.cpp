/*
 * Keeps the state of one category's band on the wheel: the range of rotation it covers, whether it
 * is locked, and whether it holds a magnet. Awake and Start derive the range from the band's
 * order, and Start also restores a lock stored for the current day. Locking changes the grey area
 * and the symbol, while the magnet slides to and from the resting place that Awake records.
 */
#include "game/jobs/JobSpinnerWheelArea.h"

#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSymbol.h"
#include "game/jobs/JobsController.h"

namespace game {

std::string JobSpinnerWheelArea::LockedKey(int64_t categoryId) {
  // The day is part of the key, so a lock stored on one day is not found on the next.
  return std::string(kLockedPrefix) + std::to_string(categoryId) + "_" +
         std::to_string(CurrencyManager::TrekvaleDay());
}

bool JobSpinnerWheelArea::LockedToday(int64_t categoryId) {
  return engine::PlayerPrefs::GetInt(LockedKey(categoryId)) == 1;
}

void JobSpinnerWheelArea::Awake() {
  MinRotation = static_cast<float>(WheelOrder) * kBandDegrees;
  MaxRotation = static_cast<float>(WheelOrder + 1) * kBandDegrees;
  if (Magnet) magnetPlace_ = Magnet->transform()->localPosition();
}

void JobSpinnerWheelArea::Start() {
  // The band may have been wired after it woke.
  MinRotation = static_cast<float>(WheelOrder) * kBandDegrees;
  MaxRotation = static_cast<float>(WheelOrder + 1) * kBandDegrees;
  if (LockedToday(CategoryId)) Lock();
}

bool JobSpinnerWheelArea::IsRotationInArea(float rotation) const {
  // The lower edge is excluded and the upper included, so a rotation on the border of two
  // neighbouring bands belongs to just one: kBandDegrees itself falls in order 0, not order 1.
  return MinRotation < rotation && rotation <= MaxRotation;
}

void JobSpinnerWheelArea::Lock() {
  Locked = true;
  if (GreyArea) {
    GreyArea->SetActive(true);
    if (auto* fade = GreyArea->GetComponent<AlphaScript>()) fade->Animate(0, 1, kLockFadeSeconds);
  }
  if (Symbol && Symbol->Sprite) Symbol->Sprite->set_color({1, 1, 1, kLockedSymbolAlpha});
}

void JobSpinnerWheelArea::Unlock() {
  Locked = false;
  if (GreyArea) {
    if (auto* fade = GreyArea->GetComponent<AlphaScript>()) fade->alpha = 0;
    GreyArea->SetActive(false);
  }
  if (Symbol && Symbol->Sprite) Symbol->Sprite->set_color({1, 1, 1, 1});
}

void JobSpinnerWheelArea::SetMagnet() {
  HasMagnet = true;
  if (!Magnet) return;
  engine::Transform* t = Magnet->transform();
  t->set_localPosition(magnetPlace_ + engine::Vector3{0, kMagnetDrop, 0});
  Magnet->SetActive(true);
  engine::Tweens::MoveLocal(t, magnetPlace_, kMagnetSeconds).SetEase(engine::Ease::InExpo);
}

void JobSpinnerWheelArea::RemoveMagnet() {
  if (!HasMagnet) return;
  HasMagnet = false;
  if (!Magnet) return;
  engine::Transform* t = Magnet->transform();
  // The tween ends later, so the callback holds its own reference and checks that the magnet still
  // exists.
  engine::Ref<engine::GameObject> magnet = Magnet.get();
  const engine::Vector3 place = magnetPlace_;
  engine::Tweens::MoveLocal(t, place + engine::Vector3{0, kMagnetDrop, 0}, kMagnetSeconds)
      .SetEase(engine::Ease::InExpo)
      .OnComplete([magnet, place] {
        if (!magnet) return;
        magnet->SetActive(false);
        // Back at rest while hidden, so the slide's offset does not stay on the magnet.
        magnet->transform()->set_localPosition(place);
      });
}

void JobSpinnerWheelArea::MagnetPlaced() {
  // A locked band takes no magnet, and the spinner is not told of one.
  if (Locked) return;
  SetMagnet();
  if (Controller && Controller->Spinner) Controller->Spinner->MagnetPlaced();
}

}  // namespace game
