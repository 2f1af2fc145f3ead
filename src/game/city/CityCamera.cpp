/*
 * Assembles the movable view of the city and the small gauges of its HUD from code, as a tree of
 * objects with their components wired by pointer. Build first looks up the picture object by name
 * under the root and hands that one object to the drag, the pinch and the first-visit move, so all
 * three act on the same transform. The gauges then hang under the HUD, whose fields decide what
 * can be built. Places and HUD have to exist before Build runs, because they are looked up and not
 * created here.
 */
#include "game/city/CityCamera.h"

#include <cmath>
#include <memory>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/CityDragController.h"
#include "game/city/CityPinchController.h"
#include "game/city/CityPlaces.h"
#include "game/city/CityScene.h"
#include "game/city/TrekvaleDayMarker.h"
#include "game/city/XpLevelButton.h"
#include "game/city/XpProgressBar.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/ui/MoveCityFirstTime.h"

namespace game {
namespace {

using engine::GameObject;

// Shared by the gauge faces and labels; the energy needle takes one more, 11, so that it is drawn
// over its neighbours at 10.
constexpr int kHudSortingOrder = 10;
constexpr int kPicturePixelsPerUnit = 100;
constexpr float kDragAreaZ = 1;
// The gauges stand in the strip between the currency counters and the
// places, clear of the settings button and the sliding elements.
constexpr float kGaugeRowY = 2.8f;
constexpr engine::Vector3 kLevelButtonAt{-1.1f, kGaugeRowY, 0};
constexpr engine::Vector3 kLevelBarAt{-0.6f, kGaugeRowY, 0};
constexpr engine::Vector3 kDayMarkerAt{1.1f, kGaugeRowY, 0};
constexpr engine::Vector2 kGaugeButtonSize{0.6f, 0.6f};
constexpr engine::Vector3 kNeedleAt{-0.5f, 0, -0.01f};

// Makes a new Sprite at each call, with a name and no texture. A caller may therefore change its
// own sprite afterwards, as BuildLevel does with the pivot, without touching another face.
engine::SpriteRenderer* Face(GameObject* o, const std::string& name, int order) {
  auto* face = o->AddComponent<engine::SpriteRenderer>();
  face->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
  face->sortingOrder = order;
  return face;
}

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at) {
  auto* label = scene::Label(name, parent, at);
  label->sortingOrder = kHudSortingOrder;
  return label;
}

using scene::Child;

// The picture the player looks around: the first sprite of the dragged
// object, which bounds the drag.
void AddPicture(GameObject* drag) {
  // The pixel size is derived from the world size so that the two agree: 8.4 x 12.8 units at 100
  // pixels per unit give 840 x 1280. Rounding matters, since a float product a hair under 840
  // would be cut to 839 by a plain cast.
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = CityCamera::kPictureSprite;
  texture->width =
      static_cast<int>(std::lround(CityCamera::kPictureSize.x * kPicturePixelsPerUnit));
  texture->height =
      static_cast<int>(std::lround(CityCamera::kPictureSize.y * kPicturePixelsPerUnit));
  auto* picture = drag->AddComponent<engine::SpriteRenderer>();
  picture->sprite = std::make_shared<engine::Sprite>(
      engine::Sprite{CityCamera::kPictureSprite, texture, kPicturePixelsPerUnit});
}

// Two different names are in play: CityPlaces::kDragObject finds the existing picture object,
// while CityCamera::kDragObject names the new tap area. When the picture is not found, a warning
// is logged and the three components are still added, with a null target.
void BuildLook(GameObject* root) {
  engine::Transform* dragTransform = root->transform()->Find(CityPlaces::kDragObject);
  GameObject* picture = dragTransform ? dragTransform->gameObject() : nullptr;
  if (!picture)
    engine::Debug::LogWarning("The city has no picture to drag and pinch.");
  else
    AddPicture(picture);

  GameObject* dragObject = GameObject::Create(CityCamera::kDragObject, root->transform());
  // Behind the picture and all on it, so a tap on a place or a button hits
  // that and only a tap on the bare city hits the area.
  dragObject->transform()->set_localPosition({0, 0, kDragAreaZ});
  dragObject->AddComponent<engine::BoxCollider2D>()->size = CityCamera::kPictureSize;
  auto* drag = dragObject->AddComponent<CityDragController>();
  drag->DragObject = picture;

  GameObject::Create(CityScene::kPinchObject, root->transform())
      ->AddComponent<CityPinchController>()
      ->PinchObject = picture;

  GameObject::Create(CityCamera::kFirstMoveObject, root->transform())
      ->AddComponent<MoveCityFirstTime>()
      ->ObjectToMove = picture;
}

// Everything here hangs under the HUD's Energy element, so without that element there is no gauge,
// needle or weather effect, and Build goes on with the level and the day marker.
void BuildGauge(CityHUD* hud) {
  if (!hud->Energy) return;
  GameObject* gauge = GameObject::Create(CityCamera::kGaugeObject, hud->Energy->transform());
  GameObject* needleObject = GameObject::Create(CityCamera::kNeedleObject, gauge->transform());
  needleObject->transform()->set_localPosition(kNeedleAt);
  Face(needleObject, CityCamera::kNeedleObject, kHudSortingOrder + 1);
  // The needle component gets its three effects as siblings under the gauge, not as its own
  // children, so moving or turning the needle's transform does not carry them along.
  auto* needle = needleObject->AddComponent<EnergyProgressCircle>();
  needle->SunEffect = Child(CityCamera::kSunEffect, gauge->transform(), {0, 0, 0}, false);
  needle->RainEffect = Child(CityCamera::kRainEffect, gauge->transform(), {0, 0, 0}, false);
  needle->SnowEffect = Child(CityCamera::kSnowEffect, gauge->transform(), {0, 0, 0}, false);
}

void BuildLevel(engine::Transform* h) {
  GameObject* button = GameObject::Create(CityCamera::kLevelButtonObject, h);
  button->transform()->set_localPosition(kLevelButtonAt);
  Face(button, CityCamera::kLevelButtonObject, kHudSortingOrder);
  button->AddComponent<engine::BoxCollider2D>()->size = kGaugeButtonSize;
  button->AddComponent<XpLevelButton>();

  // The fill grows to the right from the bar's left end.
  GameObject* bar = GameObject::Create(CityCamera::kLevelBarObject, h);
  bar->transform()->set_localPosition(kLevelBarAt);
  GameObject* fill = GameObject::Create(CityCamera::kLevelBarFill, bar->transform());
  auto* face = Face(fill, CityCamera::kLevelBarFill, kHudSortingOrder);
  // A pivot at x = 0 pins the left edge to the object's position: scaled to half its width, the
  // fill loses its right half and the left end stays put. With a centred pivot it would shrink
  // from both sides.
  face->sprite->pivot = {0, 0.5f};
  fill->AddComponent<XpProgressBar>();
}

void BuildDayMarker(engine::Transform* h) {
  TrekvaleDayMarker::RegisterSprites();
  GameObject* o = GameObject::Create(CityCamera::kDayMarkerObject, h);
  o->transform()->set_localPosition(kDayMarkerAt);
  o->AddComponent<engine::BoxCollider2D>()->size = kGaugeButtonSize;
  auto* marker = o->AddComponent<TrekvaleDayMarker>();
  marker->Marker = Face(o, TrekvaleDayMarker::kMarkerSprite, kHudSortingOrder);
  marker->NumbersContainer = GameObject::Create("NumbersContainer", o->transform());
  marker->DigitContainers = GameObject::Create("DigitContainers", o->transform());
  // Both labels sit at z -0.01, slightly off the marker's own plane, since the face and the labels
  // share sorting order 10.
  marker->DayNumberText = Label(CityCamera::kDayNumberObject, o->transform(), {0, -0.05f, -0.01f});
  marker->DayText = Label(CityCamera::kDayTextObject, o->transform(), {0, 0.2f, -0.01f});
  marker->DayText->text = TrekvaleManager::GetTranslatedTerm(CityCamera::kDayTerm);
  // Shown with the first day the marker has to show.
  marker->DayText->gameObject()->SetActive(false);
}

}  // namespace

// Without a root nothing is built; without a HUD the city can still be dragged and pinched, and
// just the gauges are left out. BuildLook comes before the HUD test for that reason.
void CityCamera::Build(GameObject* root, CityHUD* hud) {
  if (!root) return;
  BuildLook(root);
  if (!hud) return;
  BuildGauge(hud);
  BuildLevel(hud->transform());
  BuildDayMarker(hud->transform());
}

}  // namespace game
