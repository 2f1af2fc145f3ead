/*
 * Registration stores one sprite per sight and a builder for the photo scene. When the scene is
 * built, the SightController object comes first and is handed the cash text and the two photo
 * buttons as prefabs, along with its sounds. Then come the camera, giving and back buttons, and
 * last the flash rectangle. The buttons get no pointer to the controller here, while the flash
 * carries a name the controller declares.
 */
#include "game/activities/SightPhotoContent.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/activities/SightBackToCityButton.h"
#include "game/activities/SightCameraButton.h"
#include "game/activities/SightCloseButton.h"
#include "game/activities/SightController.h"
#include "game/activities/SightFacebookShareButton.h"
#include "game/activities/SightGiveButton.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using scene::Child;
using scene::Sprite;

// Sorting orders, the higher drawn over the lower: scene buttons at 3, their labels at 4, a
// photo's own buttons at 9 and the flash at 30. A new element needs an order that keeps this
// sequence.
constexpr int kButtonOrder = 3;
constexpr int kPhotoButtonOrder = 9;
constexpr int kFlashOrder = 30;
constexpr Vector2 kPhotoButtonSize{0.8f, 0.8f};

// Each sight's picture, its size in pixels at 100 to the unit: small
// enough that a photo's buttons stay on a phone's screen.
struct Picture {
  const char* sight;
  int width;
  int height;
};
// At 100 pixels to the unit the fountain's 360 by 480 becomes 3.6 by 4.8 units. A sight needs a
// row here to have its picture registered.
constexpr Picture kPictures[] = {{SightController::kFountain, 360, 480},
                                 {SightController::kColosseum, 380, 300},
                                 {SightController::kTower, 240, 480}};

std::shared_ptr<engine::Sprite> PictureSprite(const Picture& p) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = p.width;
  texture->height = p.height;
  texture->name = p.sight;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = p.sight;
  sprite->texture = texture;
  return sprite;
}

// A photo's button: its picture above the photo and a collider of its own.
template <typename ButtonT>
engine::Prefab PhotoButton(const char* name) {
  // The lambda keeps the bare pointer and runs when the prefab is instantiated, so name must
  // outlive the prefab; the callers pass string literals, which do.
  return engine::Prefab(name, [name] {
    GameObject* go = GameObject::Create(name);
    Sprite(go, name, kPhotoButtonOrder);
    go->AddComponent<engine::BoxCollider2D>()->size = kPhotoButtonSize;
    go->AddComponent<ButtonT>();
    return go;
  });
}

GameObject* LabelledButton(const std::string& name, GameObject* parent, engine::Vector3 at,
                           Vector2 size, const std::string& text) {
  GameObject* button = scene::Button(name, parent->transform(), at, size);
  Sprite(button, name, kButtonOrder);
  scene::Label("Text", button->transform(), {0, 0, -0.1f}, text, 28, kButtonOrder + 1);
  return button;
}

void BuildSightPhoto() {
  CameraHandler::BuildRig();
  // First, so that it has drawn the sight before the buttons start.
  GameObject* handler = GameObject::Create(SightController::kObjectName);
  auto* sight = handler->AddComponent<SightController>();
  sight->cashTextLink = engine::Prefab("CashText", [] {
    GameObject* go = GameObject::Create("CashText");
    go->AddComponent<engine::TextLabel>()->fontSize = 40;
    return go;
  });
  sight->soundCash = scene::Sound("SoundCash", handler->transform(), "Cash", 0.5);
  sight->soundCashDrop = scene::Sound("SoundCashDrop", handler->transform(), "CashDrop", 0.5);
  sight->whiteRectSprite = scene::Art("WhiteRect");
  sight->redCrossLink = PhotoButton<SightCloseButton>("RedCross");
  sight->facebookShareLink = PhotoButton<SightFacebookShareButton>("FacebookShare");

  GameObject* buttons = GameObject::Create("SightButtons");
  GameObject* camera =
      scene::Button("CameraButton", buttons->transform(), {0, -3.6f, 0}, {1.4f, 1.4f});
  Sprite(camera, "CameraButton", kButtonOrder);
  camera->AddComponent<SightCameraButton>()->soundCameraShutter =
      scene::Sound("SoundCameraShutter", camera->transform(), "CameraShutter", 0.4);
  struct Gift {
    const char* name;
    float x;
    int value;
  };
  // The labels get no text here because SightGiveButton::Start writes each value into its label;
  // value is therefore set right after the component is added, before that Start reads it.
  for (const Gift& gift : {Gift{"Give5", -1.9f, 5}, Gift{"Give10", 1.9f, 10}})
    LabelledButton(gift.name, buttons, {gift.x, -2.2f, 0}, {1.2f, 0.8f}, "")
        ->AddComponent<SightGiveButton>()
        ->value = gift.value;
  LabelledButton("BackToCity", buttons, {0, 4.4f, 0}, {2.4f, 0.8f},
                 TrekvaleManager::GetTranslatedTerm(SightBackToCityButton::kTextTerm))
      ->AddComponent<SightBackToCityButton>();

  // The camera's flash: white over everything, clear until a photo.
  GameObject* flash = GameObject::Create(SightController::kFlashRectName);
  flash->transform()->set_localScale({12, 20, 1});
  Sprite(flash, "WhiteRect", kFlashOrder)->set_color({1, 1, 1, 0});
}

}  // namespace

void RegisterSightPhotoContent() {
  // The sight's name stands twice in the key, as folder and as picture: kSpriteFolder, name,
  // slash, name. Whoever loads a picture must build the same path.
  for (const Picture& p : kPictures)
    engine::Resources::RegisterSprite(
        std::string(SightController::kSpriteFolder) + p.sight + "/" + p.sight, PictureSprite(p));
  engine::SceneManager::Register(kSightPhotoScene, [](engine::Scene&) { BuildSightPhoto(); });
}

}  // namespace game
