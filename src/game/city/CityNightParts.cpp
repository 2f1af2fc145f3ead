/*
 * Builds the evening's objects in code and wires them into the components that run them. The
 * fireworks overlay starts with its tap cover off and its background transparent, and
 * CityFireworks changes both during a show. The owl is attached to a CityMusic found under the
 * root, so the music has to exist before Build runs; without it no owl is made.
 */
#include "game/city/CityNightParts.h"

#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityMusic.h"
#include "game/city/CityScene.h"
#include "game/city/PopUpScript.h"
#include "game/city/WeatherPopUpController.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/ui/CityHUD.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kHudSortingOrder = 10;
constexpr int kFireworksSortingOrder = 40;
constexpr float kFireworksZ = -5;
// Over the whole view, so that no tap reaches the city during a show.
constexpr engine::Vector2 kFireworksCover{20, 20};
constexpr engine::Vector3 kWeatherDisplayAt{2.2f, 1.4f, 0};
constexpr engine::Vector2 kWeatherDisplaySize{0.9f, 0.9f};
constexpr double kFanfareSeconds = 4;
constexpr double kBurstSoundSeconds = 6;
constexpr double kOwlLoopSeconds = 30;
constexpr double kBurstSeconds = 1.5;
constexpr double kBurstRate = 80;

using scene::Sprite;

engine::Prefab Firework(int n) {
  const std::string name = CityNightParts::kFireworkPrefix + std::to_string(n);
  // The builder runs later, at instantiation, so it keeps its own copy of the name.
  return engine::Prefab(name, [name] {
    GameObject* o = GameObject::Create(name);
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = kBurstSeconds;
    particles->main.startLifetime = kBurstSeconds;
    // At 80 particles a second for 1.5 seconds, a burst gives off about 120.
    particles->emission.rateOverTime = kBurstRate;
    particles->sortingOrder = kFireworksSortingOrder + 1;
    // Copies start inactive; the show places each one first and then activates it.
    o->SetActive(false);
    return o;
  });
}

void BuildFireworks(GameObject* root) {
  GameObject* overlay = GameObject::Create(CityScene::kFireworksObject, root->transform());
  overlay->transform()->set_localPosition({0, 0, kFireworksZ});
  auto* cover = overlay->AddComponent<engine::BoxCollider2D>();
  cover->size = kFireworksCover;
  // Left on, the cover would swallow the city's taps before any show; BlockTaps switches it.
  cover->set_enabled(false);
  auto* fireworks = overlay->AddComponent<CityFireworks>();

  GameObject* background =
      GameObject::Create(CityNightParts::kFireworksBackground, overlay->transform());
  Sprite(background, CityNightParts::kFireworksBackground, kFireworksSortingOrder)
      ->set_color(engine::Color{0, 0, 0, 1});
  auto* dim = background->AddComponent<AlphaScript>();
  // The sprite is opaque black, so its darkness comes from this alpha alone: 0 at rest and 0.5
  // during a show.
  dim->alpha = 0;
  fireworks->Background = dim;

  fireworks->NoOfFireworks = CityNightParts::kFireworksPerShow;
  // Of the four templates made here the show draws from the first three, so adding a look means
  // raising the count and keeping a spare at the end.
  for (int n = 1; n <= CityNightParts::kFireworkTemplates; ++n)
    fireworks->Fireworks.push_back(Firework(n));
  // The sounds sit on the city's root: the show clears the overlay's
  // children after it.
  fireworks->fanfareSource = scene::Sound(CityNightParts::kFanfareObject, root->transform(),
                                          CityNightParts::kFanfareObject, kFanfareSeconds, false);
  fireworks->Sound1 = scene::Sound(CityNightParts::kBurstSoundObject, root->transform(),
                                   CityNightParts::kBurstSoundObject, kBurstSoundSeconds, false);
}

void BuildWeatherDisplay(CityHUD* hud) {
  GameObject* display = GameObject::Create(CityNightParts::kWeatherDisplayObject, hud->transform());
  display->transform()->set_localPosition(kWeatherDisplayAt);
  Sprite(display, CityNightParts::kWeatherDisplayObject, kHudSortingOrder);
  display->AddComponent<engine::BoxCollider2D>()->size = kWeatherDisplaySize;
  display->AddComponent<PopUpScript>()->sceneToOpen = WeatherPopUpController::kSceneName;
}

}  // namespace

void CityNightParts::Build(GameObject* root, CityHUD* hud) {
  BuildFireworks(root);
  if (hud) BuildWeatherDisplay(hud);
  if (auto* music = root->GetComponentInChildren<CityMusic>(true)) {
    engine::AudioSource* owl =
        scene::Sound(kOwlObject, music->transform(), kOwlObject, kOwlLoopSeconds, /*loop=*/true);
    // TuneDownNight fades from the current volume, so starting at 0 lets the owl rise gently to
    // its night level.
    owl->set_volume(0);
    music->OwlSource = owl;
  }
}

}  // namespace game
