/*
 * Plays one gain or loss as a coroutine on its own template instance, which it destroys at the
 * end. The static Init instantiates the template and calls the member Init, which checks the type
 * and starts FlyIn. FlyIn sets up the label, releases one icon copy a frame, waits for the
 * arrival, then starts the burst, the pulse and the label's fade together and refreshes the wallet
 * display. The target, particles and HUD icon can vanish during the waits, so they are held as
 * Refs.
 */
#include "game/ui/FastCurrencyReceived.h"

#include <algorithm>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/FlyInTweens.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr const char* kRootName = "FastCurrencyReceived";
constexpr const char* kAmountName = "Amount";
constexpr const char* kSoundName = "CurrencyReceivedSound";
constexpr double kSoundSeconds = 1;
constexpr int kSortingOrder = 20;

// Relies on values that run from 0 without a gap and on EnergyDecrease being the last: 3 passes,
// while -1 and 4 do not. A type added after it needs this bound moved.
bool Known(FastCurrencyReceivedType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value <= static_cast<int>(FastCurrencyReceivedType::EnergyDecrease);
}

// Null without a HUD and for a loss, which has no button to pulse; FlyIn then leaves the pulse
// out.
ButtonTemplate* HudButton(FastCurrencyReceivedType type) {
  CityHUD* hud = CityHUD::Instance();
  if (!hud) return nullptr;
  switch (type) {
    case FastCurrencyReceivedType::Coins:
      return hud->Coins.get();
    case FastCurrencyReceivedType::Tickets:
      return hud->Tickets.get();
    case FastCurrencyReceivedType::Energy:
      return hud->Energy.get();
    case FastCurrencyReceivedType::EnergyDecrease:
      break;
  }
  return nullptr;
}

// An unset hook counts the same as one that returns null: no burst.
engine::ParticleSystem* Particles(FastCurrencyReceivedType type) {
  const auto& burst = FastCurrencyReceived::hooks().arrivalBurst;
  return burst ? burst(type) : nullptr;
}

// Inactive because it is only copied from. The CurrencyReceivedItem is what FlyIn looks up to make
// the copies, so without it no icon would appear.
GameObject* Icon(const char* name, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetActive(false);
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
  sprite->sortingOrder = kSortingOrder;
  o->AddComponent<CurrencyReceivedItem>();
  return o;
}

engine::TextLabel* Text(const char* name, engine::Transform* parent) {
  auto* label = scene::Child(name, parent, {0, 0, 0}, false)->AddComponent<engine::TextLabel>();
  label->sortingOrder = kSortingOrder + 1;
  return label;
}

}  // namespace

FastCurrencyReceived::Hooks& FastCurrencyReceived::hooks() {
  // Built on the first call and shared by all effects until the program ends, so a hook set once
  // serves the later ones too.
  static Hooks h;
  return h;
}

// Takes the amount before the position, while the member overload takes them the other way round;
// that order is what tells the two apart.
void FastCurrencyReceived::Init(FastCurrencyReceivedType type, int64_t amount,
                                const Vector3& startPos, GameObject* targetPos, float timeScale) {
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* effect = obj ? obj->GetComponent<FastCurrencyReceived>() : nullptr;
  if (!effect) {
    engine::Debug::LogError(std::string("Missing template ") + kTemplatePath);
    // An instance without the component has no coroutine to destroy it later, so it goes here.
    if (obj) engine::Destroy(obj);
    return;
  }
  effect->Init(type, startPos, amount, targetPos, timeScale);
}

void FastCurrencyReceived::Init(FastCurrencyReceivedType type, const Vector3& startPos,
                                int64_t amount, GameObject* targetPos, float timeScale) {
  if (!Known(type)) {
    // One-shot effects: one that has nothing to show goes at once.
    engine::Debug::LogError(kUnknownTypeError + std::to_string(static_cast<int>(type)));
    engine::Destroy(gameObject());
    return;
  }
  // Kept for others to read; FlyIn works from its own Ref, so changing Target later does not
  // redirect icons of this run.
  Target = targetPos;
  StartCoroutine(
      FlyIn(type, startPos, amount, Ref<GameObject>(targetPos), flyin::SafeTimeScale(timeScale)));
}

// Takes its parameters by value, because they are read after the first wait, when the caller's
// arguments may no longer exist.
engine::Routine FastCurrencyReceived::FlyIn(FastCurrencyReceivedType type, Vector3 startPos,
                                            int64_t amount, Ref<GameObject> target, float ts) {
  const bool decrease = type == FastCurrencyReceivedType::EnergyDecrease;
  // A loss falls through to the energy icon, since it has no template of its own.
  GameObject* icon = type == FastCurrencyReceivedType::Coins     ? CoinItem.get()
                     : type == FastCurrencyReceivedType::Tickets ? TicketItem.get()
                                                                 : EnergyItem.get();
  if (Amount) {
    const Vector3 at = Amount->transform()->position();
    // Only x and y follow the start; the label keeps its own z and with it its depth in the scene.
    Amount->transform()->set_position({startPos.x, startPos.y, at.z});
  }

  // Filled for gains only. A loss leaves both empty, and so the burst and the pulse further down
  // skip themselves.
  Ref<engine::ParticleSystem> particles;
  Ref<GameObject> hudIcon;
  if (!decrease) {
    engine::TextLabel* label = type == FastCurrencyReceivedType::Coins     ? AmountCoins.get()
                               : type == FastCurrencyReceivedType::Tickets ? AmountTickets.get()
                                                                           : AmountEnergy.get();
    if (label) {
      label->gameObject()->SetActive(true);
      label->text = "+" + std::to_string(amount);
    }
    if (Amount) {
      const Vector3 from = Amount->transform()->localPosition();
      // Tickets are the one gain whose label moves down, by the same 0.4 units.
      const float rise = type == FastCurrencyReceivedType::Tickets ? -kLabelRise : kLabelRise;
      const Vector3 to = from + Vector3(0, rise, 0);
      Ref<GameObject> amountRef = Amount;
      // Runs to 2 over the time, so the label has arrived half way and
      // stays there.
      OrvexTween::Value(
          0, 2, kLabelSeconds / ts, OrvexTweenEase::EaseOut, [amountRef, from, to](float v) {
            if (!amountRef) return;
            amountRef->transform()->set_localPosition(from +
                                                      (to - from) * std::clamp(v, 0.0f, 1.0f));
          });
    }
    if (type != FastCurrencyReceivedType::Energy && audioSource) audioSource->Play();
    if (type == FastCurrencyReceivedType::Coins) {
      AudioHandler* audio = AudioHandler::Instance();
      if (audio) {
        // These times are passed undivided, so the counting sound keeps its own pace at other time
        // scales.
        audio->PlayCoinsCountingSound(1, kCountingSoundDelay);
        audio->StopCoinsCountingSound(kCountingSoundStop, kCountingSoundFade);
      }
    }
    particles = Particles(type);
    if (ButtonTemplate* button = HudButton(type); button && button->Icon)
      hudIcon = button->Icon->gameObject();
  } else {
    if (AmountEnergyDecrease) {
      AmountEnergyDecrease->gameObject()->SetActive(true);
      AmountEnergyDecrease->text = "-" + std::to_string(amount);
    }
    if (icon) icon->transform()->set_localScale({kDecreaseIconScale, kDecreaseIconScale, 1});
  }

  AlphaScript* fader = Amount ? Amount->GetComponent<AlphaScript>() : nullptr;
  if (fader) fader->Animate(0, 1, kFadeInSeconds / ts);

  const int64_t cap = decrease ? kMaxDecreaseIcons : kMaxIcons;
  // A gain of 500 shows 20 icons and a loss of 500 shows 10, while 3 shows 3 and a negative amount
  // none. The clamp comes before the cast, so large amounts cannot overflow the int.
  const int count = static_cast<int>(std::clamp<int64_t>(amount, 0, cap));
  // A Ref, because the loop waits a frame between copies and has to test the template again each
  // time.
  Ref<CurrencyReceivedItem> item = icon ? icon->GetComponent<CurrencyReceivedItem>() : nullptr;
  for (int i = 0; i < count; ++i) {
    if (item) {
      CurrencyReceivedItem* copy = item->Copy();
      copy->transform()->set_position(startPos);
      if (decrease)
        copy->StartDecreaseAnim(ts);
      else
        copy->StartAnim(target.get(), ts);
    }
    // Waits a frame per icon even when there is no template to copy, so the later steps keep the
    // same timing.
    co_await engine::NextFrame{};
  }

  // Counted from the frame after the last icon's start: 1.5 s at time scale 1, 0.75 s at 2.
  co_await engine::WaitForSeconds(kArrivalWaitSeconds / ts);

  if (particles) {
    particles->gameObject()->SetActive(true);
    particles->Play();
  }
  if (hudIcon) {
    // A pulse still running from an earlier effect ends first, so the icon
    // never keeps a pulse's size.
    engine::Tweens::Kill(hudIcon.get(), true);
    // The scale is read after the pulse before it has been finished, so it is the resting size: 1
    // goes to 1.1 and back twice in 0.4 s. Read half way through a pulse, at 1.05, it would peak
    // at 1.155 and settle at 1.05.
    engine::Transform* t = hudIcon->transform();
    engine::Tweens::Scale(t, t->localScale() * kPulseScale, kPulseLegSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
  }
  if (fader) fader->Animate(1, 0, kFadeOutSeconds / ts);
  // Runs for losses as well as gains, and only after the arrival wait, so the counters do not
  // change ahead of the icons.
  CurrencyWallet::RefreshDisplay(true);

  // The fader sits on a child, so the effect has to outlive the fade. At time scale 1 the fade
  // takes 1 s of these 2; at 0.5 it takes both.
  co_await engine::WaitForSeconds(kLingerSeconds);
  engine::Destroy(gameObject());
}

GameObject* FastCurrencyReceived::BuildTemplate() {
  GameObject* root = GameObject::Create(kRootName);
  auto* effect = root->AddComponent<FastCurrencyReceived>();
  engine::Transform* r = root->transform();
  effect->CoinItem = Icon("CoinItem", r);
  effect->TicketItem = Icon("TicketItem", r);
  effect->EnergyItem = Icon("EnergyItem", r);

  GameObject* amount = GameObject::Create(kAmountName, r);
  // Has to sit on the label root itself, where FlyIn looks for it; the fade is skipped without it.
  amount->AddComponent<AlphaScript>();
  effect->Amount = amount;
  effect->AmountCoins = Text("AmountCoins", amount->transform());
  effect->AmountTickets = Text("AmountTickets", amount->transform());
  effect->AmountEnergy = Text("AmountEnergy", amount->transform());
  effect->AmountEnergyDecrease = Text("AmountEnergyDecrease", amount->transform());

  auto* source = GameObject::Create(kSoundName, r)->AddComponent<engine::AudioSource>();
  // FlyIn decides when to play it, and energy gains and losses have to stay silent.
  source->playOnAwake = false;
  source->clip = engine::AudioClip::Create(kSoundName, kSoundSeconds);
  effect->audioSource = source;
  return root;
}

}  // namespace game
