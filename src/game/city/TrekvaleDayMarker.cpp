/*
 * Polls the HUD every frame and, once it has stayed up long enough with a day not yet handled,
 * plays a scale pulse whose callbacks swap the frame and the number. Refresh starts the pulse and
 * ShowDay lands it; isRefreshing is set by the one and cleared by the other.
 */
#include "game/city/TrekvaleDayMarker.h"

#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/city/SpriteSets.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {
namespace {
constexpr const char* kTiers[] = {"Wood", "Bronze", "Silver", "Gold"};

// The currency HUD is on screen.
bool HudShown() {
  CurrencyManager* currency = CurrencyManager::Instance();
  return currency && currency->IsMenuShown();
}
}  // namespace

std::string TrekvaleDayMarker::Tier(int64_t day) {
  // Each bound already belongs to the next tier: day 49 is Wood, 50 is Bronze, 250 is Silver and
  // 500 is Gold.
  if (day < 50) return kTiers[0];
  if (day < 250) return kTiers[1];
  if (day < 500) return kTiers[2];
  return kTiers[3];
}

void TrekvaleDayMarker::RegisterSprites() {
  for (const char* tier : kTiers)
    SpriteSets::Register(
        std::string(kSpriteFolder) + tier,
        {std::make_shared<engine::Sprite>(engine::Sprite{kMarkerSprite, nullptr})});
}

void TrekvaleDayMarker::Awake() {
  Handle(messages::kClicked, &TrekvaleDayMarker::Clicked);
  // Taken before the first pulse, because pulses start from this scale and return to it.
  origScale = transform()->localScale();
}

void TrekvaleDayMarker::Start() { Refresh(); }

void TrekvaleDayMarker::Update() {
  if (!HudShown()) {
    // Hiding the HUD restarts the count, so the wait is one unbroken stretch on screen.
    shownTime = 0;
    return;
  }
  shownTime += static_cast<float>(engine::Time::deltaTime());
  const int64_t day = CurrencyManager::TrekvaleDay();
  // Start leaves lastSeenDay alone, so the day it showed pulses once more here.
  if (shownTime > kShownSeconds && day > 0 && day != lastSeenDay) {
    lastSeenDay = day;
    Refresh();
  }
}

void TrekvaleDayMarker::Refresh() {
  const int64_t day = CurrencyManager::TrekvaleDay();
  if (isRefreshing || day == 0) return;
  if (DayText) DayText->gameObject()->SetActive(true);
  isRefreshing = true;
  // The first landing clears isRefreshing while the marker is still shrinking, so a pulse may be
  // running here. Without the kill and the reset to origScale the new one would start from a
  // half-grown size.
  pulse_.Kill();
  engine::Tweens::Kill(gameObject());
  engine::Transform* t = transform();
  t->set_localScale(origScale);
  // Out and back; the new frame and number land at the end of each swing.
  engine::Ref<TrekvaleDayMarker> self(this);
  auto land = [self, day] {
    if (self) self->ShowDay(day);
  };
  pulse_ = engine::Tweens::NewSequence();
  pulse_
      .Append(engine::Tweens::Scale(t, origScale * kPulseScale, kPulseSeconds)
                  .SetEase(engine::Ease::InSine))
      .AppendCallback(land)
      .Append(engine::Tweens::Scale(t, origScale, kPulseSeconds).SetEase(engine::Ease::InSine))
      .AppendCallback(land);
}

void TrekvaleDayMarker::ShowDay(int64_t day) {
  MarkerSprites = SpriteSets::LoadAll(kSpriteFolder + Tier(day));
  if (Marker) Marker->sprite = SpriteSets::Find(MarkerSprites, kMarkerSprite);
  if (DayNumberText) DayNumberText->text = std::to_string(day);
  isRefreshing = false;
}

void TrekvaleDayMarker::Clicked() {
  TooltipInfoScript::Show(this, TrekvaleManager::GetTranslatedTerm(kTooltipTerm),
                          transform()->position() + kTooltipOffset, true, 1, 1, kTooltipArrowX);
}

}  // namespace game
