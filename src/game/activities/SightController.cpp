/*
 * Sets up the sight scene, and builds and removes the photo display in it. Start measures the
 * camera, shows the purse, draws the sight and places its picture; showPhoto later relies on that
 * picture and those camera figures. The display is a group of separate objects that closePhoto
 * clears together. Buttons reach the controller through Find and poll for their own presses with
 * PressedOn, so they need no registration here.
 */
#include "game/activities/SightController.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"

namespace game {
namespace {

constexpr int kFountainBelow = 26;
constexpr int kTowerAbove = 75;
// Higher orders draw in front: the sight's picture lies behind, then the frame, then the photo.
constexpr int kHolderOrder = -5;
constexpr int kFrameOrder = 5;
constexpr int kPhotoOrder = 7;
constexpr float kHolderShare = 0.6f;
constexpr float kFrameMargin = 1.3f;
constexpr float kPhotoRaise = 0.05f;
constexpr float kButtonOffset = 0.8f;
constexpr engine::Vector3 kCashAt{0.5f, 0.05f, 0};

engine::GameObject* Shown(const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                          int order) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return go;
}

void Gone(engine::Ref<engine::GameObject>& go) {
  if (go) engine::Destroy(go.get());
  // Clearing the reference at once makes photoShown false as soon as closePhoto returns.
  go = nullptr;
}

}  // namespace

SightController* SightController::Find() {
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  return go ? go->GetComponent<SightController>() : nullptr;
}

bool SightController::PressedOn(const engine::GameObject* go) {
  if (!go || !engine::Input::GetMouseButtonDown(0)) return false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(ray);
  return hit && hit.collider->gameObject() == go;
}

const char* SightController::SightOf(int draw) {
  // Of the 99 draws, 1 to 25 give the fountain, 26 to 75 the Colosseum and 76 to 99 the tower.
  if (draw < kFountainBelow) return kFountain;
  if (draw > kTowerAbove) return kTower;
  return kColosseum;
}

void SightController::Start() {
  if (engine::Camera* camera = engine::Camera::main()) {
    // orthographicSize is half the view's height, hence the doubling.
    cameraHeight = 2 * camera->orthographicSize;
    cameraWidth = cameraHeight * camera->aspect();
    const engine::Vector3 at = camera->transform()->position();
    cameraPositionX = at.x;
    cameraPositionY = at.y;
  }
  if (engine::GameObject* copy = engine::Instantiate(cashTextLink, transform())) {
    copy->transform()->set_localPosition(kCashAt);
    cashText = copy->GetComponent<engine::TextLabel>();
  }
  ShowCash();

  draw = std::uniform_int_distribution<int>(1, 99)(engine::World::Current().random());
  imageName = SightOf(draw);
  // The same bound as in SightOf, so donating is possible exactly when the fountain was drawn.
  canDonateCash = draw < kFountainBelow;

  const std::vector<std::shared_ptr<engine::Sprite>> pictures =
      engine::Resources::LoadAllSprites(kSpriteFolder + imageName);
  imageSprite = pictures.empty() ? nullptr : pictures.front();
  if (!imageSprite) {
    // A blank of the sight's name keeps the scene usable without its art.
    engine::Debug::LogError(kNoPictureLog + (kSpriteFolder + imageName));
    imageSprite = scene::Art(imageName);
  }
  imageHolder = Shown("ImageHolder", imageSprite, kHolderOrder);
  const engine::Vector2 size = imageSprite->size();
  // The tighter side ends up 1.2 times the view. For a view 5 wide and 10 high and a 4 by 5
  // sprite: min(10 / 4, 20 / 5) = 2.5, times 0.6 is 1.5.
  const float scale = kHolderShare * std::min(2 * cameraWidth / size.x, 2 * cameraHeight / size.y);
  imageHolder->transform()->set_localScale({scale, scale, 1});
  // The height by which the picture falls short of the view; in the example 10 - 1.5 * 5 = 2.5, so
  // it moves up 2.5. A picture taller than the view stays put.
  const float raise = cameraHeight - scale * size.y;
  if (raise > 0) {
    const engine::Vector3 at = imageHolder->transform()->position();
    imageHolder->transform()->set_position({at.x, at.y + raise, at.z});
  }
}

void SightController::ShowCash() {
  if (cashText) cashText->text = "$" + std::to_string(currentCash);
}

void SightController::addCash(int cash) {
  currentCash += cash;
  ShowCash();
  // Zero counts as a drop too. The sum has no lower limit here; canAfford is the separate check.
  engine::AudioSource* sound = cash < 1 ? soundCashDrop.get() : soundCash.get();
  if (sound) sound->Play();
}

void SightController::showPhoto() {
  if (!imageSprite) return;
  // Has to come before the new objects are made: the assignments below would overwrite the
  // references to the old ones and leave those on screen.
  closePhoto();
  const std::shared_ptr<engine::Sprite> frameSprite =
      whiteRectSprite ? whiteRectSprite : scene::Art("WhiteRect");
  whiteFrame = Shown("WhiteFrame", frameSprite, kFrameOrder);
  photo = Shown("Photo", imageSprite, kPhotoOrder);
  const engine::Vector2 photoSize = imageSprite->size();
  const engine::Vector2 frameSize = frameSprite->size();
  // The margin is added to the scale, so it is measured in frame sprites: a photo 4 wide on a
  // frame sprite 1 wide gives 5.3, which leaves 0.65 on each side.
  whiteFrame->transform()->set_localScale(
      {photoSize.x / frameSize.x + kFrameMargin, photoSize.y / frameSize.y + kFrameMargin, 1});
  const float y = cameraPositionY + kPhotoRaise * cameraHeight;
  for (engine::GameObject* go : {whiteFrame.get(), photo.get()}) {
    const engine::Vector3 at = go->transform()->position();
    go->transform()->set_position({at.x, y, at.z});
  }
  // Both buttons sit 0.8 beyond the photo's upper corners: for a 4 by 5 photo at y 0.5 that is
  // height 3.8, with x at 2.8 and -2.8.
  const float buttonsY = y + 0.5f * photoSize.y + kButtonOffset;
  if (engine::GameObject* close = engine::Instantiate(redCrossLink)) {
    close->transform()->set_position({0.5f * photoSize.x + kButtonOffset, buttonsY, 1});
    redCross = close;
  }
  if (engine::GameObject* share = engine::Instantiate(facebookShareLink)) {
    share->transform()->set_position({-kButtonOffset - 0.5f * photoSize.x, buttonsY, 1});
    facebookShare = share;
  }
}

void SightController::closePhoto() {
  Gone(whiteFrame);
  Gone(photo);
  Gone(redCross);
  Gone(facebookShare);
}

}  // namespace game
