/*
 * Assembles the piggy bank button and keeps its label, badge, shine and coin animation in step
 * with the stored record. Refresh is the centre: it copies the record into piggy, compares the
 * amount with the last one kept in PlayerPrefs, and picks a countdown, a plain count or a fly-in.
 * A fly-in passes through FlyIn, SendCopy, Fly and Arrive, where the first landing starts the
 * label count and the rising gain text. Update drives only the countdown and calls Refresh when it
 * ends. The fields flying_, flyStart_ and arrived_ tie overlapping refreshes to coins already
 * under way.
 */
#include "game/economy/PiggyHUDButton.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/UserDataManager.h"
#include "game/services/PiggySettings.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/FlyInTweens.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ShineUIFx.h"

namespace game {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

constexpr int kSortingOrder = 10;
constexpr float kCountSeconds = 0.5f;
constexpr float kCountDelay = 0.1f;
// Where a copy starts, left of the coin and a little up or down.
constexpr float kCopyMinLeft = 200;
constexpr float kCopyMaxLeft = 225;
constexpr float kCopySpread = 50;
constexpr float kCopyStagger = 0.1f;
constexpr float kCopyFadeSeconds = 0.25f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.25f;
constexpr int kPulseLoops = 3;
constexpr Vector3 kSquash{1.2f, 0.8f, 1};
constexpr float kSquashSeconds = 0.2f;
constexpr float kFlightSeconds = 0.5f;
// The curve's control points lie this far beside and above its ends.
constexpr float kCurveSide = 40;
constexpr float kCurveHeight = 150;
constexpr Vector3 kStretch{0.9f, 1.3f, 1};
constexpr float kStretchSeconds = 0.2f;
constexpr float kFadeOutFrom = 0.35f;
constexpr float kPunchScale = 1.2f;
constexpr float kPunchSeconds = 0.3f;
constexpr float kIncreaseSeconds = 3;
constexpr float kIncreaseRise = 30;
constexpr float kIncreaseFadeIn = 0.25f;  // of the rise
constexpr float kIncreaseFadeOut = 0.9f;  // of the rise

// The stack can still hold references whose objects are gone, so its size proves nothing; only a
// live entry counts. Without a manager nothing is open.
bool AnyPopupOpen() {
  PopupsManager* stack = PopupsManager::Existing();
  if (!stack) return false;
  return std::any_of(stack->Popups.begin(), stack->Popups.end(),
                     [](const engine::Ref<GameObject>& p) { return static_cast<bool>(p); });
}

int64_t LastSeen() {
  // The value is kept as text, which can hold a full 64-bit amount. Unparsable or out-of-range
  // text makes stoll throw, and trailing characters leave used short of the length: "12x" gives
  // used 2 against size 3. Each of these cases yields 0.
  const std::string text =
      engine::PlayerPrefs::GetString(UserDataManager::kLastSeenPiggyScorePref, "0");
  try {
    size_t used = 0;
    const long long value = std::stoll(text, &used);
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// Amount minus last seen, held inside the 64-bit range whatever was stored.
int64_t Difference(int64_t amount, int64_t last) {
  int64_t diff = 0;
  // Overflow needs operands of opposite sign, so comparing them tells the direction: amount 1 with
  // the smallest int64 as last gives the largest int64.
  if (__builtin_sub_overflow(amount, last, &diff))
    diff =
        amount > last ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return diff;
}

// A counted value back to a whole number, inside the 64-bit range.
int64_t Whole(double v) {
  // The limit sits just below 2^63, about 9.22e18, because converting a double outside the int64
  // range is undefined behaviour.
  constexpr double kLimit = 9.2e18;
  return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

Vector3 Scaled(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Cubic curve from s at t 0 to e at t 1. At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vector3 Bezier(const Vector3& s, const Vector3& c1, const Vector3& c2, const Vector3& e, float t) {
  const float u = 1 - t;
  return s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + e * (t * t * t);
}

engine::TextLabel* Label(const char* name, engine::Transform* parent, Vector3 at) {
  auto* label = scene::Label(name, parent, at);
  label->sortingOrder = kSortingOrder;
  return label;
}

engine::UIImage* Image(const char* name, engine::Transform* parent, Vector3 at,
                       engine::Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  o->AddComponent<engine::RectTransform>()->set_sizeDelta(size);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
  image->sortingOrder = kSortingOrder;
  image->raycastTarget = false;
  return image;
}

}  // namespace

PiggyHUDButton* PiggyHUDButton::Build(CityHUD* hud, const Vector3& shownAt,
                                      const Vector3& hiddenOffset) {
  engine::BuildScope scope;
  GameObject* root = GameObject::Create(kObjectName, hud->transform());
  root->transform()->set_localPosition(shownAt + hiddenOffset);
  auto* element = root->AddComponent<CityHUDElement>();
  element->SceneToOpen = kPopupName;
  element->VisiblePosition = shownAt;
  element->HiddenPositionOffset = hiddenOffset;
  auto* button = root->AddComponent<PiggyHUDButton>();
  button->HUDElement = element;

  // The face is a separate child, so Refresh can switch it off while the object that carries this
  // component is left alone.
  GameObject* face = GameObject::Create(kButtonObject, root->transform());
  face->AddComponent<engine::SpriteRenderer>()->sprite =
      std::make_shared<engine::Sprite>(engine::Sprite{kButtonObject, nullptr});
  face->GetComponent<engine::SpriteRenderer>()->sortingOrder = kSortingOrder;
  face->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
  // The click handler may run after the button is destroyed, so it holds a Ref and tests it; the
  // tween callbacks below do the same.
  engine::Ref<PiggyHUDButton> self(button);
  face->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  button->Button = face;

  // Canvas units from here down.
  GameObject* canvas = GameObject::Create("PiggyCanvas", face->transform());
  canvas->transform()->set_localScale({kCanvasScale, kCanvasScale, 1});
  engine::Transform* c = canvas->transform();
  auto* look = face->AddComponent<ButtonTemplate>();
  look->Icon = Image("PiggyIcon", c, {0, 0, 0}, {70, 70});
  GameObject* details = GameObject::Create("PiggyDetails", c);
  details->transform()->set_localPosition({0, -55, 0});
  look->DetailsContainer = details;
  look->DetailsText = Label("PiggyDetailsText", details->transform(), {0, 0, 0});
  details->SetActive(false);
  GameObject* mark = GameObject::Create("PiggyExclamation", c);
  mark->transform()->set_localPosition({35, 35, 0});
  mark->SetActive(false);
  look->Exclamation = mark;
  GameObject* shine = GameObject::Create("PiggyShine", c);
  auto* shineRect = shine->AddComponent<engine::RectTransform>();
  shineRect->set_sizeDelta({20, 90});
  auto* fx = GameObject::Create("PiggyShineFx", c)->AddComponent<ShineUIFx>();
  fx->shine = shineRect;
  look->ShineFx = fx;
  button->Template = look;
  // The coin beside the details; the fly-in copies it.
  button->Coin = Image(kCoinObject, c, {-30, -55, 0}, {30, 30});
  button->IncreasedScore = Label(kIncreasedScoreObject, c, {0, 45, 0});
  button->IncreasedScore->set_alpha(0);

  hud->PiggyButton = root;
  return button;
}

void PiggyHUDButton::Awake() {
  Handle(CityHUD::kRefreshButtonMessage, &PiggyHUDButton::Refresh);
  // Resting values are taken here, before any punch or rise can change them; later animations
  // return to them.
  if (Template && Template->Icon) iconScale_ = Template->Icon->transform()->localScale();
  if (IncreasedScore) {
    increaseRest_ = IncreasedScore->transform()->localPosition();
    increaseColor_ = IncreasedScore->color().WithAlpha(1);
  }
}

void PiggyHUDButton::Start() { Refresh(); }

// A waiting fly-in ends with the object; the next refresh counts instead.
void PiggyHUDButton::OnDisable() { flying_ = false; }

void PiggyHUDButton::SetAmountText(int64_t amount) {
  if (!Template || !Template->DetailsText) return;
  std::string text = TrekvaleManager::GetTranslatedTerm(kCoinsTerm);
  const std::string number = TrekvaleManager::GetPrettyNumber(amount);
  // The translated phrase carries the mark where the number goes, as in "[0] coins". A translation
  // without it is replaced by the bare number, so the amount still shows.
  const size_t at = text.find(kNumberMark);
  if (at == std::string::npos)
    text = number;
  else
    text.replace(at, std::string(kNumberMark).size(), number);
  Template->DetailsText->text = text;
}

// Counts the details label; a newer count replaces one still running.
void PiggyHUDButton::CountLabel(int64_t from, int64_t to) {
  count_.Kill();
  SetAmountText(from);
  engine::Ref<PiggyHUDButton> self(this);
  count_ = Tweens::Value(static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                         [self](float v) {
                           if (self) self->SetAmountText(Whole(v));
                         })
               .SetDelay(kCountDelay)
               .SetEase(Ease::OutSine);
  // The tween runs in float, which holds whole numbers exactly only up to 16777216; 16777217 would
  // end one short. Writing the int64 target at the end makes the final text exact.
  flyin::Then(count_, [self, to] {
    if (self) self->SetAmountText(to);
  });
}

// The last seen amount must be read before it is overwritten near the end, or no gain would be
// found.
void PiggyHUDButton::Refresh() {
  CityHUDElement* element = HUDElement.get();
  if (!PiggySettings::Enabled()) {
    PiggyHasTimer = false;
    if (element) {
      // Off for now: the HUD must not bring it back either.
      element->SelfShow = false;
      element->Hide(/*immediate=*/true);
    }
    if (Button) Button->SetActive(false);
    return;
  }
  if (Button) Button->SetActive(true);
  if (element) element->Show();
  PiggybankData* record = UserDataManager::GetPiggybankData();
  if (!record) {
    piggy.reset();
    return;
  }
  piggy = *record;

  bool counting = true;
  PiggyHasTimer = false;
  // A full bank with a running window shows the time left. Once the window has run out, counting
  // stays true and the label goes back to the amount.
  if (piggy->Full() && piggy->ExpiresAt > 0) {
    PiggyHasTimer = !piggy->Expired();
    // The countdown of the next frames fills the label.
    counting = !PiggyHasTimer;
  }
  if (counting) {
    // For example, 100 was seen and 130 arrives while a popup is open: 130 is stored as seen and
    // flyStart_ is 100. At 150 the stored value would give a gain of 20, but flyStart_ gives 50,
    // and one fly-in shows it all.
    int64_t last = LastSeen();
    // Coins still waiting for the popups to close fly in together with these.
    if (flyIn_.running()) last = flyStart_;
    const int64_t diff = Difference(piggy->Amount, last);
    if (diff >= 1) {
      SetAmountText(last);
      if (flyIn_.running()) StopCoroutine(flyIn_);
      // Set before the coroutine starts, because without a Coin and with no popup open FlyIn can
      // reach Arrive without waiting, and Arrive clears flying_.
      flying_ = true;
      flyStart_ = last;
      flyIn_ = StartCoroutine(FlyIn(diff, last));
    } else if (!flying_) {
      // Coins on their way count the label themselves when they land.
      CountLabel(last, piggy->Amount);
    }
  }
  // Written even while coins wait or the countdown hides the amount, so the same gain is not
  // animated twice.
  engine::PlayerPrefs::SetString(UserDataManager::kLastSeenPiggyScorePref,
                                 std::to_string(piggy->Amount));
  if (Template && Template->DetailsContainer) Template->DetailsContainer->SetActive(true);
  const bool full = piggy->Full();
  // Refresh only switches the badge on; Clicked takes it off. Filling up clears SeenFull, so a
  // player who has already looked once gets the badge again.
  if (Template && (!piggy->Seen || (full && !piggy->SeenFull))) Template->EnableExclamation(true);
  if (Template && Template->ShineFx) {
    if (full)
      Template->ShineFx->StartShine(Template->Icon ? Template->Icon->gameObject() : nullptr,
                                    iconScale_);
    else
      Template->ShineFx->StopShine(false);
  }
}

void PiggyHUDButton::Update() {
  if (!PiggyHasTimer || !piggy || !Template) return;
  const DateTime ends = LongExtension::ToLocalDateTime(piggy->ExpiresAt);
  // Checked ahead of the frame filter below, so the end of the window is noticed on the first
  // frame after it.
  if (!(ends > DateTime::Now())) {
    if (Template->DetailsText) Template->DetailsText->text = kExpiredText;
    if (Template->DetailsContainer) Template->DetailsContainer->SetActive(false);
    PiggyHasTimer = false;
    Refresh();
    return;
  }
  // The text is rebuilt on one frame in fifteen, about four times a second at 60 frames per
  // second.
  if (engine::Time::frameCount() % kTimerFrames != 0) return;
  if (Template->DetailsText)
    Template->DetailsText->text = DateTimeExtension::GetTimeLeftString(ends, " ");
  if (Template->DetailsContainer) Template->DetailsContainer->SetActive(true);
}

void PiggyHUDButton::Clicked() {
  if (Template) Template->EnableExclamation(false);
  // Works on the stored record, not on the copy in piggy. SeenFull is set only when the bank is
  // full; an early tap would otherwise use up the badge for filling.
  if (PiggybankData* record = UserDataManager::GetPiggybankData()) {
    if (!record->Seen) UserDataManager::SetPiggySeen();
    if (!record->SeenFull && record->Full()) UserDataManager::SetPiggyFullSeen();
  }
  if (HUDElement) HUDElement->OpenPopup();
}

engine::Routine PiggyHUDButton::FlyIn(int64_t diff, int64_t start) {
  while (AnyPopupOpen()) co_await engine::NextFrame{};
  arrived_ = false;
  if (!Coin) {
    Arrive(nullptr, diff, start);
    co_return;
  }
  // The minimum is taken in 64 bits before narrowing, so a huge gain cannot wrap. A gain of 3
  // sends 3 copies, 500 sends 5.
  const int copies = static_cast<int>(std::min<int64_t>(diff, kMaxCopies));
  for (int i = 0; i < copies; ++i) SendCopy(i, diff, start);
}

void PiggyHUDButton::SendCopy(int index, int64_t diff, int64_t start) {
  if (!Coin) return;
  engine::Transform* coin = Coin->transform();
  GameObject* copy = GameObject::Create(Coin->gameObject()->name() + kCopySuffix, coin->parent());
  if (auto* rect = Coin->GetComponent<engine::RectTransform>())
    copy->AddComponent<engine::RectTransform>()->set_sizeDelta(rect->sizeDelta());
  auto* image = copy->AddComponent<engine::UIImage>();
  image->sprite = Coin->sprite;
  image->sortingOrder = Coin->sortingOrder;
  image->raycastTarget = false;
  image->set_color(Coin->color().WithAlpha(0));
  const Vector3 scale = coin->localScale();
  copy->transform()->set_localScale(scale);
  copy->transform()->set_localPosition(coin->localPosition() +
                                       Vector3{-flyin::Range(kCopyMinLeft, kCopyMaxLeft),
                                               flyin::Range(-kCopySpread, kCopySpread), 0});

  // Copies leave 0.1 seconds apart: index 4 waits 0.4. Each then pulses for 0.75 seconds, squashes
  // for 0.2 and flies for 0.5.
  const float delay = kCopyStagger * static_cast<float>(index);
  Tweens::Alpha(image, 1, kCopyFadeSeconds).SetDelay(delay);
  engine::Tweener pulse = Tweens::Scale(copy->transform(), scale * kPulseScale, kPulseSeconds)
                              .SetEase(Ease::InOutSine)
                              .SetLoops(kPulseLoops, engine::LoopType::Yoyo)
                              .SetDelay(delay);
  engine::Ref<PiggyHUDButton> self(this);
  engine::Ref<GameObject> held(copy);
  flyin::Then(pulse, [self, held, scale, diff, start] {
    if (!self || !held) return;
    engine::Tweener squash =
        Tweens::Scale(held->transform(), Scaled(scale, kSquash), kSquashSeconds)
            .SetEase(Ease::InOutSine);
    flyin::Then(squash, [self, held, diff, start] {
      if (self && held) self->Fly(held, diff, start);
    });
  });
}

void PiggyHUDButton::Fly(const engine::Ref<GameObject>& copy, int64_t diff, int64_t start) {
  engine::Transform* t = copy->transform();
  engine::Transform* parent = t->parent();
  const Vector3 s = t->localPosition();
  Vector3 e = s;
  if (Template && Template->Icon) {
    const Vector3 icon = Template->Icon->transform()->position();
    // The icon's world position is brought into the space of the copy's parent, in which the curve
    // is computed.
    e = parent ? parent->InverseTransformPoint(icon) : icon;
  }
  e.z = s.z;
  // Both control points sit above their ends, giving an arch. From (-240, -55) to (0, 0) they are
  // (-200, 95) and (-40, 150).
  const Vector3 c1{s.x + kCurveSide, s.y + kCurveHeight, s.z};
  const Vector3 c2{e.x - kCurveSide, e.y + kCurveHeight, s.z};
  const Vector3 scale = Coin ? Coin->transform()->localScale() : Vector3{1, 1, 1};

  engine::Tweener flight = Tweens::Value(0, 1, kFlightSeconds, [copy, s, c1, c2, e](float v) {
                             if (copy)
                               copy->transform()->set_localPosition(Bezier(s, c1, c2, e, v));
                           }).SetEase(Ease::InQuad);
  engine::Sequence stretch = Tweens::NewSequence();
  stretch.Append(Tweens::Scale(t, Scaled(scale, kStretch), kStretchSeconds).SetEase(Ease::InSine))
      .Append(Tweens::Scale(t, scale, kStretchSeconds).SetEase(Ease::InSine));
  // Fades from 0.35 to 0.5 seconds, so the copy is transparent just as it lands. The stretch and
  // return take 0.4 of that half second.
  if (auto* image = copy->GetComponent<engine::UIImage>())
    Tweens::Alpha(image, 0, kFlightSeconds - kFadeOutFrom).SetDelay(kFadeOutFrom);
  engine::Ref<PiggyHUDButton> self(this);
  flyin::Then(flight, [self, copy, diff, start] {
    if (self) self->Arrive(copy.get(), diff, start);
  });
}

// Runs once for each copy that lands, or once with null when there is no Coin. Each landing
// removes its copy and may punch the icon, but only the first one of a flight goes on to the
// label.
void PiggyHUDButton::Arrive(GameObject* copy, int64_t diff, int64_t start) {
  if (copy) engine::Destroy(copy);
  if (Template && Template->Icon && !punch_.IsActive()) {
    engine::Transform* icon = Template->Icon->transform();
    icon->set_localScale(iconScale_);
    punch_ = Tweens::Scale(icon, iconScale_ * kPunchScale, kPunchSeconds / 2)
                 .SetLoops(2, engine::LoopType::Yoyo);
  }
  if (arrived_) return;
  arrived_ = true;
  flying_ = false;
  // The current amount is preferred to start + diff, as a refresh may have changed it during the
  // flight.
  CountLabel(start, piggy ? piggy->Amount : start + diff);
  ShowIncrease(diff);
}

void PiggyHUDButton::ShowIncrease(int64_t diff) {
  if (!IncreasedScore) return;
  increase_.Kill();
  IncreasedScore->text = "+" + std::to_string(diff);
  IncreasedScore->transform()->set_localPosition(increaseRest_);
  IncreasedScore->set_color(increaseColor_.WithAlpha(0));
  engine::Ref<engine::TextLabel> label = IncreasedScore;
  const Vector3 rest = increaseRest_;
  const engine::Color colour = increaseColor_;
  increase_ = Tweens::Value(0, 1, kIncreaseSeconds, [label, rest, colour](float t) {
    if (!label) return;
    const float rise = engine::EvaluateEase(Ease::InOutQuint, t) * kIncreaseRise;
    label->transform()->set_localPosition(rest + Vector3{0, rise, 0});
    float alpha = 1;
    // Linear fades at both ends of the 3 seconds: t 0.125 gives 0.125 / 0.25 = 0.5, and t 0.95
    // gives 0.05 / 0.1 = 0.5. In between the label is opaque.
    if (t < kIncreaseFadeIn) alpha = t / kIncreaseFadeIn;
    if (t > kIncreaseFadeOut) alpha = (1 - t) / (1 - kIncreaseFadeOut);
    label->set_color(colour.WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
  });
  flyin::Then(increase_, [label, rest, colour] {
    if (!label) return;
    label->transform()->set_localPosition(rest);
    // The colour is restored opaque, so clearing the text is what hides the label.
    label->text.clear();
    label->set_color(colour);
  });
}

}  // namespace game
