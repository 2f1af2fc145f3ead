#include "game/city/CityScene.h"

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/city/CityHUD.h"
#include "game/city/CityMusic.h"
#include "game/city/CityPlaces.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/EarlyAccessPopup.h"
#include "game/events/EventCityMenuButton.h"
#include "game/startup/Player.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CoinsText.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/ScaleTo16_9.h"
#include "game/ui/TicketsText.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kDayTrackSeconds = 150;
constexpr double kNoiseLoopSeconds = 40;
constexpr float kCounterY = 3.6f;
constexpr float kCounterSpacing = 2.2f;
constexpr float kCityNameY = 4.3f;
constexpr int kHudSortingOrder = 10;
constexpr engine::Vector2 kIconSize{0.6f, 0.6f};
constexpr engine::Vector2 kSettingsButtonSize{0.8f, 0.8f};
constexpr float kSettingsBelowCounters = 1.1f;
constexpr double kBurstSeconds = 0.5;
// The sliding elements stand in a column at the left edge and slide out to
// the left.
constexpr float kElementX = -2.3f;
constexpr float kElementTopY = 2.5f;
constexpr float kElementSpacing = 1.1f;
constexpr engine::Vector3 kElementHiddenOffset{-2.5f, 0, 0};
constexpr engine::Vector2 kElementSize{0.9f, 0.9f};
constexpr double kBurstRate = 60;

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  auto* label = o->AddComponent<engine::TextLabel>();
  label->sortingOrder = kHudSortingOrder;
  return label;
}

// A currency button: its icon, which reward fly-ins aim at, and its number.
ButtonTemplate* Counter(const char* name, engine::Transform* hud, float x) {
  GameObject* counter = GameObject::Create(name, hud);
  counter->transform()->set_localPosition({x, kCounterY, 0});
  auto* button = counter->AddComponent<ButtonTemplate>();
  GameObject* icon = GameObject::Create(CityScene::kIconObject, counter->transform());
  icon->transform()->set_localPosition({-0.5f, 0, 0});
  icon->AddComponent<engine::RectTransform>()->set_sizeDelta(kIconSize);
  auto* image = icon->AddComponent<engine::UIImage>();
  image->sortingOrder = kHudSortingOrder;
  image->raycastTarget = false;
  button->Icon = image;
  button->ButtonText = Label(CityScene::kCountObject, counter->transform(), {0.3f, 0, 0});
  return button;
}

// The burst a currency's fly-in sets off where its icons land; it waits
// inactive.
engine::ParticleSystem* Burst(const char* name, engine::Transform* parent,
                              const ButtonTemplate* at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_position(at->Icon->transform()->position());
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->main.loop = false;
  particles->main.playOnAwake = false;
  particles->main.duration = kBurstSeconds;
  particles->main.startLifetime = kBurstSeconds;
  particles->emission.rateOverTime = kBurstRate;
  particles->sortingOrder = kHudSortingOrder;
  o->SetActive(false);
  return particles;
}

struct ElementLayout {
  const char* name;
  const char* scene;
  const char* pref;
  bool autoShow;
  bool onlyDay;
  bool hideOnNight;
};

// A sliding HUD element: a button face with its collider, starting at its
// hidden place.
CityHUDElement* Element(const ElementLayout& layout, engine::Transform* hud, int row) {
  GameObject* o = GameObject::Create(layout.name, hud);
  auto* face = o->AddComponent<engine::SpriteRenderer>();
  face->sprite = std::make_shared<engine::Sprite>(engine::Sprite{layout.name, nullptr});
  face->sortingOrder = kHudSortingOrder;
  o->AddComponent<engine::BoxCollider2D>()->size = kElementSize;
  auto* button = o->AddComponent<ButtonTemplate>();
  GameObject* mark = GameObject::Create("Exclamation", o->transform());
  mark->transform()->set_localPosition({0.35f, 0.35f, 0});
  mark->SetActive(false);
  button->Exclamation = mark;
  auto* element = o->AddComponent<CityHUDElement>();
  element->SceneToOpen = layout.scene;
  element->RequiresPlayerPref = layout.pref;
  element->AutoShow = layout.autoShow;
  element->OnlyDay = layout.onlyDay;
  element->HideOnNight = layout.hideOnNight;
  element->VisiblePosition = {kElementX, kElementTopY - kElementSpacing * static_cast<float>(row),
                              0};
  element->HiddenPositionOffset = kElementHiddenOffset;
  o->transform()->set_localPosition(element->VisiblePosition + element->HiddenPositionOffset);
  return element;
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
  // The rig of the start scene goes with it; the city's hears the taps.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();

  GameObject* root = GameObject::Create(sceneName);
  auto* city = root->AddComponent<CityController>();
  city->cityId = cityId;
  city->sceneName = sceneName;

  // The city's managers gather under this one.
  GameObject::Create(kCityHandlerObject, root->transform());
  CityPlaces::Build(root, cityId);

  GameObject* hudObject = GameObject::Create(kHudObject, root->transform());
  auto* hud = hudObject->AddComponent<CityHUD>();
  // Screens wider than 16:9 shrink the HUD so its corners stay in view.
  hudObject->AddComponent<ScaleTo16_9>();
  engine::Transform* h = hudObject->transform();
  hud->Coins = Counter(kCoinsObject, h, -kCounterSpacing);
  hud->Coins->ButtonText->gameObject()->AddComponent<CoinsText>();
  hud->Tickets = Counter(kTicketsObject, h, 0);
  hud->Tickets->ButtonText->gameObject()->AddComponent<TicketsText>();
  hud->Energy = Counter(kEnergyObject, h, kCounterSpacing);
  hud->EnergyText = hud->Energy->ButtonText;
  GameObject* settings = GameObject::Create(kSettingsObject, h);
  // Under the energy, inside the narrowest screen the game runs on.
  settings->transform()->set_localPosition(
      {kCounterSpacing, kCounterY - kSettingsBelowCounters, 0});
  auto* gear = settings->AddComponent<engine::SpriteRenderer>();
  gear->sprite = std::make_shared<engine::Sprite>(engine::Sprite{kSettingsObject, nullptr});
  gear->sortingOrder = kHudSortingOrder;
  settings->AddComponent<engine::BoxCollider2D>()->size = kSettingsButtonSize;
  hud->SettingsButton = settings->AddComponent<OpenPopupButton>();
  hud->SettingsButton->SceneToOpen = kSettingsPopup;
  hud->CityName = Label(kCityNameObject, h, {0, kCityNameY, 0});
  hud->CityName->text = Player::Data().currentCityName.value_or(sceneName);

  hud->Pad = Element({kPadObject, kPadPopup, kPadPref, true, false, false}, h, 0);
  hud->NewsButton = Element({kNewsObject, kNewsPopup, kNewsPref, true, true, false}, h, 1);
  // Shown by the city data: the rewards when the month has some, the
  // event while one runs; the early access by the currency record.
  hud->MonthlyRewards = Element(
      {kMonthlyRewardsObject, kMonthlyRewardsPopup, kMonthlyRewardsPref, false, false, false}, h,
      2);
  hud->SimpleEvent = Element({kEventObject, kEventPopup, "", false, false, false}, h, 3);
  auto* event = hud->SimpleEvent->gameObject()->AddComponent<EventCityMenuButton>();
  event->Template = hud->SimpleEvent->gameObject()->GetComponent<ButtonTemplate>();
  event->TimeText = Label(kEventTimeObject, hud->SimpleEvent->transform(), {0, -0.6f, 0});
  hud->SimpleEvent->gameObject()->SetActive(false);
  hud->EarlyAccessButton =
      Element({kEarlyAccessObject, EarlyAccessPopup::kPopupName, "", false, false, false}, h, 4);

  GameObject* musicObject = GameObject::Create(kMusicObject, root->transform());
  auto* music = musicObject->AddComponent<CityMusic>();
  music->Source = Loop(kMusicSourceObject, musicObject->transform());
  music->NoiceSource = Loop(kNoiseSourceObject, musicObject->transform());
  music->NoiceSource->clip = engine::AudioClip::Create(kNoiseSourceObject, kNoiseLoopSeconds);
  music->Clips = {engine::AudioClip::Create(sceneName + kDayTrackSuffix, kDayTrackSeconds)};

  GameObject::Create(kPinchObject, root->transform())->AddComponent<CityPinchController>();
  GameObject::Create(kFireworksObject, root->transform())->AddComponent<CityFireworks>();
  // The currency display: the result hints ask for it, and its bursts
  // greet the fly-ins.
  GameObject* currencyObject = GameObject::Create(kCurrencyObject, root->transform());
  auto* currency = currencyObject->AddComponent<CurrencyManager>();
  currency->CoinParticleSystem = Burst(kCoinBurstObject, currencyObject->transform(), hud->Coins);
  currency->TicketParticleSystem =
      Burst(kTicketBurstObject, currencyObject->transform(), hud->Tickets);
  currency->EnergyParticleSystem =
      Burst(kEnergyBurstObject, currencyObject->transform(), hud->Energy);
  return city;
}

}  // namespace game
