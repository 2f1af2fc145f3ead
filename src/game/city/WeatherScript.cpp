/*
 * Turns the stored phase of the day into what the city shows. Update compares the player's
 * timeStatus with shownDayTime and, on a difference, runs makeNight or makeDay, which start the
 * overlay fades, bring the map pins into line, ask for new weather and count the turn. Weather
 * arrives by two paths, the loaded city data through SetWeather and the roll's callback through
 * RollWeather, and both end in activateWeather and an item offer. Start has to run before the
 * first fade, because it reads the overlay's full darkness from the scene.
 */
#include "game/city/WeatherScript.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/city/SuggestedWeatherItem.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

using engine::GameObject;

constexpr const char* kClicked = messages::kClicked;
constexpr float kSunriseFromX = 42.1f;
constexpr float kSunriseToX = -6.5f;
constexpr float kSunriseMoveSeconds = 2.4f;
constexpr float kSunsetFromX = -33.3f;
constexpr float kSunsetToX = -1.4f;
constexpr float kSunsetMoveSeconds = 1.8f;

// Kept in the current World, so a roll set there is shared by the WeatherScripts that run in it.
struct WeatherState {
  WeatherScript::WeatherRoll roll;
};

// Entries whose object is gone test false and do not count, so a list of empty references is the
// same as no popup. Without a manager nothing holds the day back.
bool PopupsOpen() {
  PopupsManager* popups = PopupsManager::Existing();
  if (!popups) return false;
  return std::any_of(popups->Popups.begin(), popups->Popups.end(),
                     [](const engine::Ref<GameObject>& p) { return static_cast<bool>(p); });
}

void SetSleepingOfNightPlaces(bool on) {
  PinPointManager* registry = PinPointManager::Instance();
  if (!registry) return;
  for (auto& p : registry->pinPoints)
    if (p &&
        (p->PinpointType == PinPointTypes::HOTEL ||
         p->PinpointType == PinPointTypes::SLEEP_ON_STREET) &&
        p->SleepingParticleSystem)
      p->SleepingParticleSystem->SetActive(on);
}

// Skips the call when the pins already stand at that phase, so a repeated turn does not run their
// change twice. Without a registry nothing is told.
void TimeChangedUnlessThere(DayTime to) {
  if (PinPointManager* registry = PinPointManager::Instance();
      registry && registry->PinPointsTime != to)
    PinPointManager::TimeChanged(to);
}

// Moves the picture along local x over the time, its world y as local y.
engine::Routine MoveAlongX(engine::Ref<GameObject> picture, float fromX, float toX, float seconds) {
  // The reference is tested again after each frame's wait, so a picture destroyed on the way ends
  // the move. For the sunrise, 1.2 of 2.4 seconds gives k = 0.5 and x = 42.1 - 48.6 * 0.5 = 17.8.
  for (float t = 0; picture; t += static_cast<float>(engine::Time::deltaTime())) {
    const float k = std::min(1.0f, t / seconds);
    engine::Transform* tr = picture->transform();
    tr->set_localPosition({fromX + (toX - fromX) * k, tr->position().y, tr->localPosition().z});
    if (k >= 1) break;
    co_await engine::NextFrame{};
  }
  if (picture) picture->SetActive(false);
}

}  // namespace

// An empty slot is filled from the hook on first use and then keeps that copy, so a hook changed
// later has no effect in this World. The result can still be empty, and callers have to test it.
WeatherScript::WeatherRoll& WeatherScript::RollForWeather() {
  WeatherRoll& roll = engine::World::Current().State<WeatherState>().roll;
  // The game's own roll asks the backend for the day's weather.
  if (!roll) roll = hooks().rollForWeather;
  return roll;
}

WeatherScript::Hooks& WeatherScript::hooks() {
  static Hooks h;
  return h;
}

WeatherScript* WeatherScript::Instance() { return engine::InstanceSlot<WeatherScript>().get(); }

void WeatherScript::Awake() {
  engine::InstanceSlot<WeatherScript>() = this;
  Handle(kClicked, &WeatherScript::Clicked);
}

void WeatherScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

engine::SpriteRenderer* WeatherScript::OverlaySprite() const {
  return NightOverlay ? NightOverlay->GetComponent<engine::SpriteRenderer>() : nullptr;
}

AlphaScript* WeatherScript::OverlayFader() const {
  return NightOverlay ? NightOverlay->GetComponent<AlphaScript>() : nullptr;
}

void WeatherScript::Start() {
  // The alpha set in the scene is the darkness of full night, so it is read before it is cleared.
  // A sprite placed at 0.7 makes later fades run between 0 and 0.7; without a sprite the maximum
  // stays 1.
  if (engine::SpriteRenderer* sprite = OverlaySprite()) {
    maxAlphaValueNight = sprite->alpha();
    sprite->set_alpha(0);
  }
  if (NightOverlay) {
    AlphaScript* fader = OverlayFader();
    if (!fader) fader = NightOverlay->AddComponent<AlphaScript>();
    // A fader starts with alpha 1 and would paint the overlay opaque on its first update, undoing
    // the 0 set on the sprite above.
    fader->alpha = 0;
  } else {
    engine::Debug::LogWarning("The city has no night overlay; night shows no darkness.");
  }
  if (SunsetObject) SunsetObject->SetActive(false);
  if (SunriseObject) SunriseObject->SetActive(false);
}

void WeatherScript::SetWeather(const std::string& weather, int64_t weatherItem,
                               float weatherFactor) {
  PlayerRecord& player = Player::Data();
  // On day 14 a "rain" with factor 0.8 is stored as Cloud with factor 1; on day 15 it is stored as
  // Rain with 0.8. A word not listed here counts as Sun. The item is offered on either side of the
  // limit.
  if (CurrencyManager::TrekvaleDay() >= kWeatherFromDay) {
    player.weatherEnergyFactor = weatherFactor;
    player.weather = weather == "cloud"  ? WeatherTypes::Cloud
                     : weather == "rain" ? WeatherTypes::Rain
                     : weather == "snow" ? WeatherTypes::Snow
                                         : WeatherTypes::Sun;
  } else {
    player.weather = WeatherTypes::Cloud;
    player.weatherEnergyFactor = 1;
  }
  activateWeather(player.weather);
  SuggestedWeatherItem::Offer(weatherItem);
}

void WeatherScript::activateWeather(WeatherTypes weather) {
  GameObject* weatherObject = GameObject::Find(kWeatherObject);
  if (!weatherObject) {
    engine::Debug::LogWarning("The city has no weather object to show the weather on.");
  } else {
    if (GameObject* drag = GameObject::Find(kDragObject))
      weatherObject->transform()->SetParent(drag->transform(), true);
    const std::pair<const char*, WeatherTypes> effects[] = {{kCloudObject, WeatherTypes::Cloud},
                                                            {kRainObject, WeatherTypes::Rain},
                                                            {kSnowObject, WeatherTypes::Snow}};
    // At most one effect stays on. Sun has no entry, so it switches all three off.
    for (auto& [child, type] : effects)
      if (engine::Transform* t = weatherObject->transform()->Find(child))
        t->gameObject()->SetActive(weather == type);
  }
  if (soundRain) {
    if (weather == WeatherTypes::Rain)
      soundRain->Play();
    else
      soundRain->Stop();
  }
}

void WeatherScript::RollWeather() {
  // The answer may come after this object is gone, so the callback holds a reference and tests it.
  // The item is offered even then, as that does not need the city's view.
  engine::Ref<WeatherScript> self(this);
  const WeatherRoll& roll = RollForWeather();
  if (!roll) return;
  roll(Player::Data().currentCityId, [self](WeatherTypes weather, int64_t item) {
    if (self) self->activateWeather(weather);
    SuggestedWeatherItem::Offer(item);
  });
}

void WeatherScript::Clicked() { SceneLoadingScript::Load(kGlobeScene, false, false); }

void WeatherScript::RefreshTutorial() {
  CityController* city = CityController::Instance();
  if (city && city->Tutorial) city->Tutorial->Refresh();
}

// Acts only when the stored phase differs from the shown one. shownDayTime starts as NONE, so the
// first day or night after loading also makes a turn. Day is tried again each frame until no popup
// is open.
void WeatherScript::Update() {
  const DayTime status = Player::Data().timeStatus;
  if (shownDayTime != DayTime::Night && status == DayTime::Night) {
    makeNight();
    RefreshTutorial();
    return;
  }
  if (shownDayTime == DayTime::Day) return;
  if (status == DayTime::Day && !PopupsOpen()) {
    makeDay();
    RefreshTutorial();
  }
}

void WeatherScript::makeNight() {
  PlayerRecord& player = Player::Data();
  if (shownDayTime != DayTime::Night) {
    StartCoroutine(fadeInNight());
    // Only a real change from day tells the pins. A city that opens at night comes here from NONE
    // and skips it.
    if (shownDayTime == DayTime::Day) {
      player.timeStatus = DayTime::Night;
      TimeChangedUnlessThere(DayTime::Night);
    }
  }
  RollWeather();
  shownDayTime = DayTime::Night;
  player.timeStatus = DayTime::Night;
  ++nightsMade;
}

void WeatherScript::makeDay() {
  PlayerRecord& player = Player::Data();
  engine::PlayerPrefs::SetInt(kMoviesFilmAvailablePref, 1);
  // Decides who tells the pins about the day: with the overlay visible, fadeOutNight does it late
  // in the sunrise; otherwise makeDay does it at once.
  const bool overlayShown = NightOverlay && NightOverlay->activeInHierarchy();
  if (overlayShown) StartCoroutine(fadeOutNight());
  // Runs only when night was really shown, so a city that opens by day does not fire the daybreak
  // hook or reset the low energy popup.
  if (shownDayTime == DayTime::Night) {
    if (!overlayShown) TimeChangedUnlessThere(DayTime::Day);
    player.timeStatus = DayTime::Day;
    player.hasShownEnergyLowPopUp = false;
    if (hooks().daybreak) hooks().daybreak();
  }
  shownDayTime = DayTime::Day;
  player.timeStatus = DayTime::Day;
  ++daysMade;
}

engine::Routine WeatherScript::fadeInNight() {
  // The overlay has to be active before the fade below, because Animate on an inactive object
  // jumps straight to the end value.
  if (NightOverlay) NightOverlay->SetActive(true);
  co_await Yielders::Get(kNightDelaySeconds);
  if (SunsetObject) {
    engine::Ref<engine::SpriteRenderer> sun = SunsetObject->GetComponent<engine::SpriteRenderer>();
    if (sun && !SunsetObject->activeInHierarchy())
      sun->set_alpha(0);
    else if (sun)
      OrvexTween::Value(1, 0, kNightFadeSeconds, OrvexTweenEase::Linear, [sun](float a) {
        if (sun) sun->set_alpha(a);
      });
  }
  if (AlphaScript* fader = OverlayFader()) fader->Animate(0, maxAlphaValueNight, kNightFadeSeconds);
  co_await Yielders::Get(kNightEndSeconds);
}

// Plays the sunrise in timed steps. The pins learn of the day 2.4 + 0.4 + 0.4 = 3.2 seconds in,
// when the overlay starts to clear, and RunningDayShift is true until that moment.
engine::Routine WeatherScript::fadeOutNight() {
  RunningDayShift = true;
  if (PinPointManager* registry = PinPointManager::Instance())
    for (auto& p : registry->pinPoints)
      if (p) p->PopIn();
  SetSleepingOfNightPlaces(false);
  if (SunriseSleepingParticles) {
    // Disabled before the particles' object is activated, so their own sound does not play over
    // the one from AudioHandler. The search includes inactive children, since the object may still
    // be off.
    if (auto* sound =
            SunriseSleepingParticles->gameObject()->GetComponentInChildren<engine::AudioSource>(
                true))
      sound->set_enabled(false);
  }
  AudioHandler::Instance()->PlaySleepingSound(kSleepingVolume);
  if (SunriseSleepingParticles) {
    SunriseSleepingParticles->gameObject()->SetActive(true);
    SunriseSleepingParticles->Play();
  }
  co_await Yielders::Get(kSunriseParticlesSeconds);

  // The advert gate comes with the ads' own rules; until then no advert
  // interrupts the sunrise.
  co_await Yielders::Get(kAfterAdSeconds);

  if (SunriseSleepingParticles) SunriseSleepingParticles->Stop();
  RollWeather();
  co_await Yielders::Get(kWeatherRollSeconds);

  if (AlphaScript* fader = OverlayFader()) fader->Animate(maxAlphaValueNight, 0, kDayFadeSeconds);
  TimeChangedUnlessThere(DayTime::Day);
  RunningDayShift = false;
  co_await Yielders::Get(kSunriseStepSeconds);

  // Night may have returned during the waits. The overlay then belongs to the new night and has to
  // stay active.
  if (Player::Data().timeStatus == DayTime::Day && NightOverlay) NightOverlay->SetActive(false);
  co_await Yielders::Get(kSunriseStepSeconds);

  if (SunriseSleepingParticles) SunriseSleepingParticles->gameObject()->SetActive(false);
  co_await engine::NextFrame{};
}

engine::Routine WeatherScript::SunriseAnimation() {
  if (!SunriseObject) co_return;
  engine::Ref<engine::SpriteRenderer> sun = SunriseObject->GetComponent<engine::SpriteRenderer>();
  // The previous run left the picture at alpha 0, so full white is restored before it is shown.
  // The fade ends after 1.4 seconds while the move lasts 2.4, so the last second of the move is
  // invisible.
  if (sun) sun->set_color(engine::Color{1, 1, 1, 1});
  SunriseObject->SetActive(true);
  OrvexTween::Value(1, 0, kDayFadeSeconds, OrvexTweenEase::Linear, [sun](float a) {
    if (sun) sun->set_alpha(a);
  });
  co_await MoveAlongX(SunriseObject, kSunriseFromX, kSunriseToX, kSunriseMoveSeconds);
}

// Only shows and moves the picture; its alpha stays as it stands, unlike in SunriseAnimation.
// fadeInNight is what fades it.
engine::Routine WeatherScript::SunsetAnimation() {
  if (!SunsetObject) co_return;
  SunsetObject->SetActive(true);
  co_await MoveAlongX(SunsetObject, kSunsetFromX, kSunsetToX, kSunsetMoveSeconds);
}

void WeatherButton::Awake() { Handle(kClicked, &WeatherButton::Clicked); }

void WeatherEffectAnimation::Awake() { Handle("Done", &WeatherEffectAnimation::Done); }

void WeatherEffectAnimation::Done() { gameObject()->SetActive(false); }

}  // namespace game
