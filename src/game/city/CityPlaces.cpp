/*
 * Lays out the city's tappable places, its weather object and the night and sun overlays, all from
 * constants and one small table. Build registers two resource builders, for the camera flash and
 * the souvenir store, and then fills a drag object with the places and the weather. MakePinPoint
 * is the one route by which a place is made, so its sprite, collider, animator and highlight are
 * alike for each kind. Positions come from a running slot number, which makes the order of the
 * calls part of the layout.
 */
#include "game/city/CityPlaces.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/PinPointManager.h"
#include "game/city/SightSeeingAnimations.h"
#include "game/city/SouvenirStorePinpoint.h"
#include "game/city/WeatherScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr engine::Vector2 kPlaceSize{0.8f, 0.8f};
constexpr engine::Vector2 kWeatherSize{0.6f, 0.6f};
constexpr int kPlaceSortingOrder = 5;
constexpr int kOverlaySortingOrder = 8;
constexpr double kFlashSeconds = 4;
constexpr double kFlashRate = 20;
constexpr double kRainLoopSeconds = 30;
constexpr Vector3 kWeatherAt{-3.5f, 2.6f, 0};
constexpr Vector3 kSunAt{0, 3, 0};
// Six to a row, so that every place stands within the width of the
// portrait screen (2.8 units either side of the centre) where a tap
// reaches it; the last row's right end stays free for the souvenir store.
constexpr float kPlacesLeft = -2.8f;
constexpr float kPlacesTop = 2;
// Five steps of 1.12 make 5.6 units, exactly from -2.8 to 2.8. A wider step or a seventh column
// would put places beyond the reach of taps.
constexpr float kPlacesStepX = 1.12f;
constexpr float kPlacesStepY = 1.2f;
constexpr int kPlacesPerRow = 6;

using scene::Child;
using scene::Sprite;

// Emitters made here do not start by themselves; a caller that wants one running from the start
// turns playOnAwake on afterwards.
engine::ParticleSystem* Particles(GameObject* o, bool loop) {
  auto* p = o->AddComponent<engine::ParticleSystem>();
  p->main.loop = loop;
  p->main.playOnAwake = false;
  p->main.duration = kFlashSeconds;
  p->emission.rateOverTime = kFlashRate;
  return p;
}

// Where the n-th place of the default layout stands.
Vector3 Slot(int n) {
  // Slot 8 falls in row 1, column 2, which gives x = -2.8 + 2 * 1.12 = -0.56 and y = 2 - 1.2 =
  // 0.8.
  const int row = n / kPlacesPerRow;
  return {kPlacesLeft + kPlacesStepX * static_cast<float>(n % kPlacesPerRow),
          kPlacesTop - kPlacesStepY * static_cast<float>(row), 0};
}

struct PlaceLayout {
  PinPointTypes type;
  bool night;
  const char* scene;
  bool opensPopup;
};

// One of each kind; the street questions, held jobs and sights come more
// than once below.
constexpr PlaceLayout kPlaces[] = {
    {PinPointTypes::TRAVEL_CENTER, false, "TravelCenterPopup", false},
    {PinPointTypes::TOURIST_CENTER, false, "TouristCenterScene", false},
    {PinPointTypes::HOTEL, true, "HotelPopup", true},
    {PinPointTypes::SLEEP_ON_STREET, true, "SleepOnStreetPopup", true},
    {PinPointTypes::NEWSPAPER, false, "NewspaperPopup", true},
    {PinPointTypes::GUITAR, false, "GuitarPopup", true},
    {PinPointTypes::MOVIES_CLOSED, true, "", false},
    {PinPointTypes::MOVIES_OPEN, true, "", false},
    {PinPointTypes::CITY_DIPLOMA, false, "CityDiplomaPopup", true},
};

// The cities whose travel place opens a travel center rather than the
// travel pad, and the layout it opens.
struct TravelCenterCity {
  int cityId;
  const char* scene;
};
constexpr TravelCenterCity kTravelCenters[] = {
    {34, "TravelCenterPopup"},
    {88, "TravelCenterTabbedPopup"},
};

void BuildPlaces(engine::Transform* container, int cityId) {
  // Shared by all the loops below: a place added in the middle moves every later one on by a slot.
  int n = 0;
  for (int i = 1; i <= CityPlaces::kStreetQuestions; ++i) {
    PinPointScript* q =
        CityPlaces::MakePinPoint(container, PinPointTypes::SINGLEQUESTION,
                                 "SingleQuestion " + std::to_string(i), Slot(n++), false, "");
    // Built after the place woke: a key waits inactive until a roll.
    GameObject* key = Child(CityPlaces::kKeyObject, q->transform(), {0, 0, 0}, false);
    q->KeyObject = key;
  }
  // Quiz and game jobs take turns until the shorter kind runs out. Counts of 2 and 3, for example,
  // would give quiz 1, game 1, quiz 2, game 2, game 3.
  for (int i = 1; i <= std::max(CityPlaces::kQuizJobs, CityPlaces::kGameJobs); ++i) {
    if (i <= CityPlaces::kQuizJobs)
      CityPlaces::MakePinPoint(container, PinPointTypes::JOB_QUIZ, "JobQuiz " + std::to_string(i),
                               Slot(n++), false, "PreJobPopup");
    if (i <= CityPlaces::kGameJobs)
      CityPlaces::MakePinPoint(container, PinPointTypes::JOB_GAME, "JobGame " + std::to_string(i),
                               Slot(n++), false, "PreJobPopup");
  }
  // The sight's number, counted from 1, is also passed on as ObjectExtra, so it tells the sights
  // apart by more than their names.
  for (int i = 1; i <= CityPlaces::kSights; ++i)
    CityPlaces::MakePinPoint(container, PinPointTypes::SIGHT, "Sight " + std::to_string(i),
                             Slot(n++), false, "SouvenirPopup", true, i);
  // The quest character is no place of the city: the quests put him where
  // his quest says. His slot stays free.
  ++n;
  // Each row is copied, because the travel place is changed for some cities while the table itself
  // is constant.
  for (PlaceLayout place : kPlaces) {
    if (place.type == PinPointTypes::TRAVEL_CENTER)
      for (const TravelCenterCity& center : kTravelCenters)
        if (center.cityId == cityId) {
          // City 88 gets the tabbed layout. City 34 keeps the scene name of the table row, but its
          // place now opens that scene as a popup. In other cities the row stays as written.
          place.scene = center.scene;
          place.opensPopup = true;
        }
    CityPlaces::MakePinPoint(container, place.type, PinPointTypeName(place.type), Slot(n++),
                             place.night, place.scene, place.opensPopup);
  }
}

void BuildWeather(engine::Transform* drag) {
  GameObject* weather = GameObject::Create(WeatherScript::kWeatherObject, drag);
  weather->transform()->set_localPosition(kWeatherAt);
  Sprite(weather, WeatherScript::kWeatherObject, kPlaceSortingOrder);
  weather->AddComponent<engine::BoxCollider2D>()->size = kWeatherSize;
  auto* script = weather->AddComponent<WeatherScript>();
  // The effects start inactive and carry the names WeatherScript declares for them, so a renamed
  // effect has to change there.
  for (const char* effect :
       {WeatherScript::kCloudObject, WeatherScript::kRainObject, WeatherScript::kSnowObject})
    Sprite(Child(effect, weather->transform(), {0, 0, 0}, false), effect, kPlaceSortingOrder);
  auto* rain = GameObject::Create(CityPlaces::kRainSound, weather->transform())
                   ->AddComponent<engine::AudioSource>();
  // The rain loops without an end but is silent at first; it sounds only after something plays it.
  rain->loop = true;
  rain->playOnAwake = false;
  rain->clip = engine::AudioClip::Create(CityPlaces::kRainSound, kRainLoopSeconds);
  script->soundRain = rain;

  // The overlay waits inactive: it shows only once night falls.
  engine::Transform* root = drag->root();
  GameObject* overlay = Child(CityPlaces::kNightOverlay, root, {0, 0, 0}, false);
  Sprite(overlay, CityPlaces::kNightOverlay, kOverlaySortingOrder)
      ->set_alpha(CityPlaces::kNightAlpha);
  overlay->AddComponent<AlphaScript>();
  script->NightOverlay = overlay;
  GameObject* sunrise = Child(CityPlaces::kSunriseObject, root, {0, 0, 0}, false);
  sunrise->transform()->set_localPosition(kSunAt);
  Sprite(sunrise, CityPlaces::kSunriseObject, kOverlaySortingOrder);
  script->SunriseObject = sunrise;
  GameObject* sunset = Child(CityPlaces::kSunsetObject, root, {0, 0, 0}, false);
  sunset->transform()->set_localPosition(kSunAt);
  Sprite(sunset, CityPlaces::kSunsetObject, kOverlaySortingOrder);
  script->SunsetObject = sunset;
  GameObject* sleeping = Child(CityPlaces::kSunriseParticles, root, {0, 0, 0}, false);
  // Plays a single 4-second run when started, unlike the looping sleep particles at the hotel and
  // street places.
  script->SunriseSleepingParticles = Particles(sleeping, false);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CityPlaces::PinPointController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "PinPoint";
  c->AddState("Shown", 1, true);
  c->AddState("PopIn", 0.3, false);
  c->AddState("Hidden", 1, true);
  for (const char* p : {PinPointScript::kHideParam, PinPointScript::kPopInParam,
                        PinPointScript::kClickedParam, PinPointScript::kMouseIsDownParam})
    c->AddParameter(p, engine::AnimatorParameterType::Bool);
  c->AddParameter(PinPointScript::kSuperHighlightTrigger, engine::AnimatorParameterType::Trigger);
  // The three conditions exclude one another, so the two flags settle the state: hide wins even
  // when pop-in is also set, pop-in alone gives PopIn, and neither gives Shown. A new state needs
  // conditions that keep this split.
  c->AddAnyStateTransition("Hidden").When(Mode::If, PinPointScript::kHideParam);
  c->AddAnyStateTransition("PopIn")
      .When(Mode::If, PinPointScript::kPopInParam)
      .When(Mode::IfNot, PinPointScript::kHideParam);
  c->AddAnyStateTransition("Shown")
      .When(Mode::IfNot, PinPointScript::kHideParam)
      .When(Mode::IfNot, PinPointScript::kPopInParam);
  return c;
}

PinPointScript* CityPlaces::MakePinPoint(engine::Transform* parent, PinPointTypes type,
                                         const std::string& name, Vector3 at, bool nightObject,
                                         const std::string& sceneToOpen, bool opensPopup,
                                         int64_t objectExtra) {
  // The place wakes when this scope closes, at the return, so its type, flags and highlight are in
  // place by then. Whatever a caller adds to the returned place comes after that.
  engine::BuildScope scope;
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  Sprite(o, "PinPoint " + PinPointTypeName(type), kPlaceSortingOrder);
  o->AddComponent<engine::BoxCollider2D>()->size = kPlaceSize;
  o->AddComponent<engine::Animator>()->set_controller(PinPointController());
  auto* pin = o->AddComponent<PinPointScript>();
  pin->PinpointType = type;
  pin->nightObject = nightObject;
  pin->sceneToOpen = sceneToOpen;
  pin->opensPopup = opensPopup;
  pin->ObjectExtra = objectExtra;
  // The registry decides what shows; only the newspaper stands in the
  // street from the start.
  pin->hiddenByDefault = type != PinPointTypes::NEWSPAPER;
  // Only the two places to sleep get these particles; for other types the field stays unset.
  if (type == PinPointTypes::HOTEL || type == PinPointTypes::SLEEP_ON_STREET) {
    GameObject* sleeping = GameObject::Create(kSleepingParticles, o->transform());
    // Particles turned this off, so it is switched back on to let the effect run as soon as its
    // object is active.
    Particles(sleeping, true)->main.playOnAwake = true;
    pin->SleepingParticleSystem = sleeping;
  }
  GameObject* highlight = GameObject::Create(kHighlight, o->transform());
  auto* effects = highlight->AddComponent<PinPointHighLight>();
  // The particles sit on the highlight object itself, while the glow is a child of its own that
  // starts inactive.
  effects->ParticleHighlight = Particles(highlight, true);
  effects->RotatingGlow = Child(kRotatingGlow, highlight->transform(), {0, 0, 0}, false);
  pin->HighlightObject = effects;
  return pin;
}

engine::GameObject* CityPlaces::BuildCameraFlash() {
  engine::BuildScope scope;
  // Made without a parent, with both emitters looping and waiting to be played; whoever asks for
  // the resource decides where it goes.
  GameObject* flash = GameObject::Create("PinPointSightSeeingCameraFlash");
  flash->transform()->set_localPosition({0, 0.4f, 0});
  Particles(flash, true);
  GameObject* child = GameObject::Create(kFlashChild, flash->transform());
  Particles(child, true);
  flash->AddComponent<SightSeeingAnimations>()->Child = child;
  return flash;
}

engine::GameObject* CityPlaces::BuildSouvenirStore() {
  engine::BuildScope scope;
  // The two doors stand at -0.56 and 0.56 around the store's own position, one grid step apart, so
  // moving the store moves both. Only the open door has a scene to open.
  GameObject* store = GameObject::Create(kSouvenirStore);
  // Side by side: the shut door and the open one; the refresh shows one.
  MakePinPoint(store->transform(), PinPointTypes::SOUVENIR_STORE_CLOSED,
               PinPointTypeName(PinPointTypes::SOUVENIR_STORE_CLOSED), {-kPlacesStepX / 2, 0, 0},
               true, "", false)
      ->gameObject()
      ->AddComponent<SouvenirStorePinpoint>();
  MakePinPoint(store->transform(), PinPointTypes::SOUVENIR_STORE_OPEN,
               PinPointTypeName(PinPointTypes::SOUVENIR_STORE_OPEN), {kPlacesStepX / 2, 0, 0}, true,
               "SouvenirStorePopup", true);
  return store;
}

void CityPlaces::Build(engine::GameObject* root, int cityId) {
  // Without a root nothing is built, and the two resource builders are not registered either.
  if (!root) return;
  // Every city has the same layout but for its travel place; the start
  // city's onboarding locks come from the places' own flags.
  engine::Resources::Register(CityPlaces::kCameraFlashTemplate, &CityPlaces::BuildCameraFlash);
  engine::Resources::Register(PinPointManager::kSouvenirStoreTemplate,
                              &CityPlaces::BuildSouvenirStore);
  GameObject* drag = GameObject::Create(kDragObject, root->transform());
  // Places go into a container of their own, while the weather sits beside it under the same drag
  // object, so both follow the picture but a walk through the container meets places only.
  GameObject* container = GameObject::Create(kContainer, drag->transform());
  BuildPlaces(container->transform(), cityId);
  BuildWeather(drag->transform());
}

}  // namespace game
