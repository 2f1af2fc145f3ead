#include "game/city/CityScene.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/city/CityHUD.h"
#include "game/city/CityMusic.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/startup/Player.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kDayTrackSeconds = 150;
constexpr double kNoiseLoopSeconds = 40;
constexpr float kCounterY = 3.6f;
constexpr float kCounterSpacing = 2.2f;
constexpr float kCityNameY = 4.3f;
constexpr int kHudSortingOrder = 10;

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  auto* label = o->AddComponent<engine::TextLabel>();
  label->sortingOrder = kHudSortingOrder;
  return label;
}

// A counter: its icon, which reward fly-ins aim at, and its number.
GameObject* Counter(const char* name, engine::Transform* hud, float x,
                    engine::Ref<engine::TextLabel>& text) {
  GameObject* counter = GameObject::Create(name, hud);
  counter->transform()->set_localPosition({x, kCounterY, 0});
  GameObject* icon = GameObject::Create(CityScene::kIconObject, counter->transform());
  icon->transform()->set_localPosition({-0.5f, 0, 0});
  icon->AddComponent<engine::SpriteRenderer>()->sortingOrder = kHudSortingOrder;
  text = Label(CityScene::kCountObject, counter->transform(), {0.3f, 0, 0});
  return counter;
}

engine::AudioSource* Loop(const char* name, engine::Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->playOnAwake = false;
  source->set_volume(0);
  return source;
}

}  // namespace

CityController* CityScene::Build(const std::string& sceneName, int cityId) {
  // Wired before any of them wakes, also when built outside a scene load.
  engine::BuildScope scope;
  CameraHandler::BuildRig();

  GameObject* root = GameObject::Create(sceneName);
  auto* city = root->AddComponent<CityController>();
  city->cityId = cityId;
  city->sceneName = sceneName;

  GameObject* hudObject = GameObject::Create(kHudObject, root->transform());
  auto* hud = hudObject->AddComponent<CityHUD>();
  engine::Transform* h = hudObject->transform();
  hud->Coins = Counter(kCoinsObject, h, -kCounterSpacing, hud->CoinsText);
  hud->Tickets = Counter(kTicketsObject, h, 0, hud->TicketsText);
  hud->Energy = Counter(kEnergyObject, h, kCounterSpacing, hud->EnergyText);
  hud->CityName = Label(kCityNameObject, h, {0, kCityNameY, 0});
  hud->CityName->text = Player::Data().currentCityName.value_or(sceneName);

  GameObject* musicObject = GameObject::Create(kMusicObject, root->transform());
  auto* music = musicObject->AddComponent<CityMusic>();
  music->Source = Loop(kMusicSourceObject, musicObject->transform());
  music->NoiceSource = Loop(kNoiseSourceObject, musicObject->transform());
  music->NoiceSource->clip = engine::AudioClip::Create(kNoiseSourceObject, kNoiseLoopSeconds);
  music->Clips = {engine::AudioClip::Create(sceneName + kDayTrackSuffix, kDayTrackSeconds)};

  GameObject::Create(kPinchObject, root->transform())->AddComponent<CityPinchController>();
  GameObject::Create(kFireworksObject, root->transform())->AddComponent<CityFireworks>();
  // The currency display: the result hints ask for it.
  GameObject::Create(kCurrencyObject, root->transform())->AddComponent<CurrencyManager>();
  return city;
}

}  // namespace game
