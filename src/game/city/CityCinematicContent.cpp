/*
 * Adds the objects that a sight's cinematic and the suggested weather item need to an already
 * built city. Build finds the place container and the background by path, gives each place of type
 * SIGHT its signs, halo and prefabs, and then adds one suggested item under the root. Frame,
 * spotlight and particles are not placed in the scene: they are handed to SightPinPointScript as
 * prefabs whose factories are the builder functions here. The spotlight and particle factories
 * also schedule the removal of what they make.
 */
#include "game/city/CityCinematicContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/SuggestedWeatherItem.h"
#include "game/common/SceneKit.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/KeepScale.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The three orders stack the layers: signs at 6, cinematic parts at 9 above them, the suggested
// item at 11 above both. The item's picture uses 12 to lie over its own halo and sparkles.
constexpr int kSignOrder = 6;
constexpr int kCinematicOrder = 9;
constexpr int kItemOrder = 11;
constexpr float kSignRise = 0.5f;
constexpr engine::Vector2 kItemSize{0.8f, 0.8f};
// Off the left edge, so that the item slides in and goes back out of view.
constexpr Vector3 kItemAnchorAt{-5.5f, 0.6f, 0};
// Two spotlights either side of the sight and one below it.
constexpr Vector3 kSpotlightOffsets[] = {{-0.7f, -0.2f, 0}, {0.7f, -0.2f, 0}, {0, -0.5f, 0}};
// The effects clear up once the camera has left them.
constexpr double kParticleSeconds = 3;
// Twice the life of the particles, so a spotlight made together with a burst is still there for
// three seconds after the burst has gone.
constexpr double kSpotlightSeconds = 6;

using scene::Child;
using scene::Sprite;

// Sets up a system that plays once and by itself: no loop, started on awake, with the emission
// time and the particle life both equal to the given seconds.
engine::ParticleSystem* Burst(GameObject* o, double seconds) {
  auto* p = o->AddComponent<engine::ParticleSystem>();
  p->main.loop = false;
  p->main.playOnAwake = true;
  p->main.duration = seconds;
  p->main.startLifetime = seconds;
  p->sortingOrder = kCinematicOrder;
  return p;
}

std::shared_ptr<const engine::AnimatorController> WideScreenController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = CityCinematicContent::kWideScreenTemplate;
  c->AddState("Shown", 1, true);
  c->AddState("Hidden", 0.5, false);
  c->AddParameter(SightPinPointScript::kHideWideScreenTrigger,
                  engine::AnimatorParameterType::Trigger);
  // The transition leaves from any state, so the hide trigger works whether or not the frame has
  // finished its Shown state.
  c->AddAnyStateTransition("Hidden").When(Mode::If, SightPinPointScript::kHideWideScreenTrigger);
  return c;
}

// The frame is created without a parent and its bars lie at y 4.2 and -4.2, mirrored about the
// frame's own origin. Whoever instantiates the prefab decides where that origin is.
GameObject* BuildWideScreen() {
  GameObject* frame = GameObject::Create(CityCinematicContent::kWideScreenTemplate);
  frame->AddComponent<engine::Animator>()->set_controller(WideScreenController());
  Sprite(Child("TopBar", frame->transform(), {0, 4.2f, -9}), "WideScreenBar", kCinematicOrder);
  Sprite(Child("BottomBar", frame->transform(), {0, -4.2f, -9}), "WideScreenBar", kCinematicOrder);
  return frame;
}

GameObject* BuildSpotlight() {
  GameObject* light = GameObject::Create(CityCinematicContent::kSpotlightTemplate);
  Sprite(light, CityCinematicContent::kSpotlightTemplate, kCinematicOrder);
  // The timer is set in the factory together with the object it ends, so the code that plays the
  // cinematic does not have to keep track of the lights.
  engine::Destroy(light, kSpotlightSeconds);
  return light;
}

// The lambda keeps the bare name pointer, not a copy of the text, so the name must outlive the
// prefab. Both callers pass string constants of the class, which last for the whole run.
engine::Prefab Particles(const char* name) {
  return engine::Prefab(name, [name] {
    GameObject* o = GameObject::Create(name);
    Burst(o, kParticleSeconds);
    engine::Destroy(o, kParticleSeconds);
    return o;
  });
}

// The sight places' sign plays the two sight triggers besides the usual.
std::shared_ptr<const engine::AnimatorController> SightPlaceController() {
  // Dereferencing makes a copy of the common place controller. The new name and the two triggers
  // go to that copy; added to the common one, they would turn up at places that are no sights.
  auto c = std::make_shared<engine::AnimatorController>(*CityPlaces::PinPointController());
  c->name = "SightPinPoint";
  c->AddParameter(SightPinPointScript::kSightCompletedTrigger,
                  engine::AnimatorParameterType::Trigger);
  c->AddParameter(SightPinPointScript::kSightUnlockedTrigger,
                  engine::AnimatorParameterType::Trigger);
  return c;
}

// The sight's parts live under a child object of the place, while the animator that plays its
// triggers sits on the place itself. A place without an animator still gets its signs and prefabs.
void BuildSight(PinPointScript* place, engine::Transform* background) {
  if (auto* animator = place->GetComponent<engine::Animator>())
    animator->set_controller(SightPlaceController());
  GameObject* o = GameObject::Create(CityCinematicContent::kSightObject, place->transform());
  auto* sight = o->AddComponent<SightPinPointScript>();
  engine::Transform* t = o->transform();
  const Vector3 rise{0, kSignRise, 0};
  sight->LockedObject = Child(CityCinematicContent::kLockedObject, t, rise);
  Sprite(sight->LockedObject.get(), "SightLocked", kSignOrder);
  sight->UnlockedObject = Child(CityCinematicContent::kUnlockedObject, t, rise, false);
  Sprite(sight->UnlockedObject.get(), "SightUnlocked", kSignOrder);
  sight->CompletedObject = Child(CityCinematicContent::kCompletedObject, t, rise, false);
  Sprite(sight->CompletedObject.get(), "SightCompleted", kSignOrder);
  GameObject* halo = Child(CityCinematicContent::kHaloObject, t, {0, 0, 0}, false);
  Sprite(halo, "SightHalo", kSignOrder);
  auto* keep = halo->AddComponent<KeepScale>();
  // The halo's scale is held relative to the sight object, with the same value on all three axes,
  // so it stays evenly scaled when that object is resized.
  keep->RelativeParent = o;
  keep->sizeToKeepX = keep->sizeToKeepY = keep->sizeToKeepZ = SightPinPointScript::kHaloScale;
  sight->Halo = halo;

  sight->WideScreen = engine::Prefab(CityCinematicContent::kWideScreenTemplate, &BuildWideScreen);
  sight->Spotlight = engine::Prefab(CityCinematicContent::kSpotlightTemplate, &BuildSpotlight);
  sight->Particle1 = Particles(CityCinematicContent::kCompletedParticles);
  sight->Particle2 = Particles(CityCinematicContent::kUnlockedParticles);
  // The spotlights stand in the background's space.
  const Vector3 at = place->transform()->position() - background->position();
  // Example: a place at (3, 2) and a background at (1, 0) give the base (2, 2), hence spotlights
  // at (1.3, 1.8), (2.7, 1.8) and (2, 1.5). The plain subtraction takes a background that is
  // neither scaled nor turned.
  for (const Vector3& offset : kSpotlightOffsets) sight->SpotlightPositions.push_back(at + offset);
}

// Nests anchor, suggestion object, item and image. The anchor fixes the place off screen, the
// suggestion object has its rest position inside it, and halo and sparkles are siblings of the
// item, so they can be switched or moved apart from the picture.
void BuildSuggestedItem(engine::Transform* root) {
  GameObject* anchor = Child(CityCinematicContent::kItemAnchor, root, kItemAnchorAt);
  GameObject* o =
      Child(SuggestedWeatherItem::kObjectName, anchor->transform(), SuggestedWeatherItem::kRestAt);
  GameObject* halo = Child(CityCinematicContent::kItemHalo, o->transform(), {0, 0, 0.05f});
  Sprite(halo, CityCinematicContent::kItemHalo, kItemOrder);
  GameObject* sparkles = Child(CityCinematicContent::kItemParticles, o->transform());
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  particles->main.loop = true;
  particles->main.playOnAwake = true;
  particles->sortingOrder = kItemOrder;
  GameObject* item = Child(CityCinematicContent::kItemObject, o->transform());
  GameObject* image = Child(CityCinematicContent::kItemImage, item->transform());
  auto* picture = Sprite(image, CityCinematicContent::kItemImage, kItemOrder + 1);
  // The loader is pointed at the sprite renderer on its own object, and the suggestion in turn
  // holds the loader, which gives it a way to change the picture without knowing the renderer.
  auto* loader = image->AddComponent<AsyncImageScript>();
  loader->Image = picture;
  image->AddComponent<engine::BoxCollider2D>()->size = kItemSize;
  auto* suggestion = o->AddComponent<SuggestedWeatherItem>();
  suggestion->ItemObject = item;
  suggestion->ItemHalo = halo;
  suggestion->Image = loader;
  // The button sits on the image because the collider is there too; it passes taps on to the
  // suggestion two levels up through this pointer.
  image->AddComponent<SuggestedWeatherItemButton>()->WeatherItem = suggestion;
}

}  // namespace

void CityCinematicContent::Build(GameObject* root) {
  if (!root) return;
  // Declared before the first object is made and alive until the function returns, so all the
  // creating and wiring below happens inside the scope.
  engine::BuildScope scope;
  engine::Transform* places =
      root->transform()->Find(std::string(CityPlaces::kDragObject) + "/" + CityPlaces::kContainer);
  engine::Transform* drag = root->transform()->Find(CityPlaces::kDragObject);
  engine::Transform* background = root->transform()->Find(SightPinPointScript::kBackgroundObjects);
  // A missing background is made under the dragged object, so that what stands in it moves with
  // the picture. Just when there is no dragged object either does it fall back to the root.
  if (!background)
    background =
        GameObject::Create(SightPinPointScript::kBackgroundObjects, drag ? drag : root->transform())
            ->transform();
  if (!places) {
    engine::Debug::LogWarning("The city has no places; its sights get no cinematic.");
  } else {
    // Passing true takes in places that are inactive at this moment, so a sight that is still
    // hidden gets its parts as well.
    for (auto* place : places->gameObject()->GetComponentsInChildren<PinPointScript>(true))
      if (place->PinpointType == PinPointTypes::SIGHT) BuildSight(place, background);
  }
  // Runs even when the place container is missing, since the item depends on nothing but the root.
  BuildSuggestedItem(root->transform());
}

}  // namespace game
