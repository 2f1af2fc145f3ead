/*
 * Turns an energy fill into a needle angle and swings the needle there over animationTime.
 * SetCapacity starts the coroutine Move, which may first wait for popups to close, then sets the
 * new target, shows weather warnings and the number, and draws an angle each frame. Target, start
 * and times live in the World's state, so they outlast a single gauge.
 */
#include "game/economy/EnergyProgressCircle.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
struct EnergyGaugeState {
  bool waitForPopups = false;
  float rotation = -155;
  float startRotationX = 0;
  float startTime = 0;
  float endTime = 0;
};

// One state per World, created with the defaults above; the start angle equals minRotation's
// default.
EnergyGaugeState& Gauge() { return engine::World::Current().State<EnergyGaugeState>(); }

bool AnyPopupOpen() {
  PopupsManager* stack = PopupsManager::Existing();
  return stack && !stack->Popups.empty();
}

void SwitchOn(const engine::Ref<engine::GameObject>& effect) {
  if (effect) effect->SetActive(true);
}
}  // namespace

bool& EnergyProgressCircle::WaitForPopups() { return Gauge().waitForPopups; }
float& EnergyProgressCircle::Rotation() { return Gauge().rotation; }
float& EnergyProgressCircle::startRotationX() { return Gauge().startRotationX; }
float& EnergyProgressCircle::startTime() { return Gauge().startTime; }
float& EnergyProgressCircle::endTime() { return Gauge().endTime; }

// A new city shows the needle where the last one left it.
void EnergyProgressCircle::Awake() { ApplyAngle(Rotation()); }

void EnergyProgressCircle::SetCapacity(float fillFactor) {
  if (waitingForPopups) return;
  StartCoroutine(Move(fillFactor));
}

engine::Routine EnergyProgressCircle::Move(float fillFactor) {
  if (WaitForPopups() && PopupsManager::Existing()) {
    waitingForPopups = true;
    while (AnyPopupOpen()) co_await engine::NextFrame{};
  }
  // The old target must be saved as the start before it is overwritten below. It is a target, not
  // the angle drawn last, so a call during a running move starts from where that move was heading.
  waitingForPopups = false;
  startRotationX() = Rotation();
  WaitForPopups() = false;

  // Half full gives -155 + 0.5 * 145 = -82.5. Exactly 0 takes the empty base and gives -200.
  const float base = fillFactor == 0 ? kEmptyRotation : minRotation;
  Rotation() = base + std::clamp(fillFactor, 0.0f, 1.0f) * (maxRotation - base);

  // A smaller angle means less energy, so warnings come up on a drop and not on a refill.
  if (startRotationX() > Rotation()) {
    const PlayerRecord& player = Player::Data();
    if (player.weather == WeatherTypes::Sun && !player.HasSunItem) SwitchOn(SunEffect);
    if (player.weather == WeatherTypes::Rain && !player.HasRainItem) SwitchOn(RainEffect);
    if (player.weather == WeatherTypes::Snow && !player.HasSnowItem) SwitchOn(SnowEffect);
  }
  if (Text)
    Text->text = std::to_string(CurrencyManager::Energy()) + "/" +
                 std::to_string(CurrencyManager::MaxEnergy());

  const auto now = [] { return static_cast<float>(engine::Time::time()); };
  // The clock is read after the wait, so time spent behind popups does not shorten the swing.
  startTime() = now();
  endTime() = startTime() + animationTime;
  while (true) {
    // Tested before drawing, so the needle ends exactly on the target rather than on the last
    // frame's fraction.
    if (now() >= endTime()) {
      ApplyAngle(Rotation());
      co_return;
    }
    const float done =
        animationTime > 0 ? std::clamp((now() - startTime()) / animationTime, 0.0f, 1.0f) : 1.0f;
    ApplyAngle(startRotationX() + (Rotation() - startRotationX()) * done);
    co_await engine::NextFrame{};
  }
}

void EnergyProgressCircle::ApplyAngle(float degrees) {
  transform()->set_localEulerAngles({0, 0, degrees});
}

}  // namespace game
