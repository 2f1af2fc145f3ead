#pragma once
// The world fly-in: a label with the amount rises (or falls) at the place
// of a gain while up to 20 icons burst out one a frame and fly to the
// matching HUD button; then the currency's particles burst, the HUD icon
// pulses, the label fades and the totals are fetched again with the
// counters animated. An energy loss shows up to 10 icons that shrink away
// instead, with no burst and no pulse.
#include <cstdint>
#include <functional>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game {

enum class FastCurrencyReceivedType { Coins = 0, Tickets = 1, Energy = 2, EnergyDecrease = 3 };

class FastCurrencyReceived : public engine::Behaviour {
 public:
  // The economy's currency display holds the bursts; unset, none fires.
  struct Hooks {
    // The burst that greets a currency arriving in the HUD, or null.
    std::function<engine::ParticleSystem*(FastCurrencyReceivedType)> arrivalBurst;
  };
  static Hooks& hooks();

  static constexpr const char* kTemplatePath = "GlobalResources/All/FastCurrencyReceived";
  static constexpr int kMaxIcons = 20;
  static constexpr int kMaxDecreaseIcons = 10;
  // Seconds at time scale 1, except the last wait, which the time scale
  // leaves alone.
  static constexpr float kLabelSeconds = 1;
  static constexpr float kLabelRise = 0.4f;
  static constexpr float kFadeInSeconds = 0.4f;
  static constexpr float kArrivalWaitSeconds = 1.5f;
  static constexpr float kFadeOutSeconds = 1;
  static constexpr float kLingerSeconds = 2;
  static constexpr float kCountingSoundDelay = 1.8f;
  static constexpr float kCountingSoundStop = 2.3f;
  static constexpr float kCountingSoundFade = 0.1f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseLegSeconds = 0.1f;
  static constexpr int kPulseLegs = 4;
  static constexpr float kDecreaseIconScale = 0.75f;
  static constexpr const char* kUnknownTypeError = "FastCurrencyReceived: unknown type ";

  // Inactive icon templates, each a sprite with a CurrencyReceivedItem.
  engine::Ref<engine::GameObject> CoinItem;
  engine::Ref<engine::GameObject> TicketItem;
  engine::Ref<engine::GameObject> EnergyItem;
  // The label root (with an AlphaScript) and its four texts.
  engine::Ref<engine::GameObject> Amount;
  engine::Ref<engine::TextLabel> AmountCoins;
  engine::Ref<engine::TextLabel> AmountTickets;
  engine::Ref<engine::TextLabel> AmountEnergy;
  engine::Ref<engine::TextLabel> AmountEnergyDecrease;
  engine::Ref<engine::AudioSource> audioSource;
  // Where the icons fly; none for the world origin.
  engine::Ref<engine::GameObject> Target;

  // Makes an effect from the template at the scene root and runs it.
  // targetPos is what the icons fly to (the world origin when null);
  // timeScale divides the durations.
  static void Init(FastCurrencyReceivedType type, int64_t amount, const engine::Vector3& startPos,
                   engine::GameObject* targetPos, float timeScale = 1);
  // Runs the effect on this existing one.
  void Init(FastCurrencyReceivedType type, const engine::Vector3& startPos, int64_t amount,
            engine::GameObject* targetPos, float timeScale);

  static engine::GameObject* BuildTemplate();

 private:
  engine::Routine FlyIn(FastCurrencyReceivedType type, engine::Vector3 startPos, int64_t amount,
                        engine::Ref<engine::GameObject> target, float ts);
};

}  // namespace game
