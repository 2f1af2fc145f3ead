/*
 * Fills the piggy bank popup from the stored record and the remote limits, and builds its scene.
 * Start shows the help on a first visit and then calls RefreshPopup, which restarts the count and
 * bar animations, places the lock, and picks the texts and visible parts. From then on Update
 * renews only the time left, while the TurnArm coroutine turns the timer's arm on its own.
 * BuildScene creates the objects and fills the fields that the other methods test before use.
 */
#include "game/economy/PiggybankPopup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/UserDataManager.h"
#include "game/services/PiggySettings.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

constexpr float kRevealSeconds = 0.5f;
constexpr float kRevealDelay = 0.25f;
constexpr float kArmPause = 0.3f;
constexpr float kArmTurnSeconds = 0.7f;
constexpr float kArmStepDegrees = -90;  // clockwise
constexpr float kStepFadeSeconds = 0.2f;
constexpr float kStepBounce = 20;
constexpr float kStepBounceSeconds = 0.25f;
constexpr float kHelpCountSeconds = 1;
constexpr float kHelpCountBefore = 0.3f;
constexpr float kCanvasScale = 0.01f;
constexpr float kBarHeight = 30;

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  // Only the first mark is replaced; a translation without it is returned unchanged.
  const size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), by);
  return text;
}

std::string Pretty(int64_t n) { return TrekvaleManager::GetPrettyNumber(n); }

// A counted value back to a whole number, inside the 64-bit range.
int64_t Whole(double v) {
  constexpr double kLimit = 9.2e18;
  return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

void Active(const engine::Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

float PiggybankPopup::FillWidth(int64_t amount, int64_t maxAmount) {
  // A quarter-full bank gives a quarter of kBarWidth, and more than the maximum still gives the
  // full width. A maximum of 0 or less counts as full, which avoids the division. The minimum
  // width also covers an empty or negative amount.
  const double share =
      maxAmount > 0 ? std::min(static_cast<double>(amount) / static_cast<double>(maxAmount), 1.0)
                    : 1.0;
  return std::max(kBarMinWidth, static_cast<float>(kBarWidth * share));
}

void PiggybankPopup::Start() {
  // The help opens by itself only until the preference is set, which ShowHelp does as its first
  // step.
  if (engine::PlayerPrefs::GetInt(kSeenHelpPref, 0) == 0) ShowHelp();
  RefreshPopup();
}

void PiggybankPopup::RefreshPopup() {
  PiggybankData* record = UserDataManager::GetPiggybankData();
  std::optional<PiggySettings> settings = PiggySettings::Settings();
  if (!record || !settings) {
    // Nothing to show yet: no piggy state at all.
    userPiggy.reset();
    // With userPiggy empty, Update returns early, so the hidden timer text is left alone.
    Active(TimerContainer, false);
    return;
  }
  userPiggy = *record;
  const int64_t amount = userPiggy->Amount;
  const bool full = userPiggy->Full();

  if (PiggybankAmount) {
    engine::Ref<engine::TextLabel> label = PiggybankAmount;
    label->text = Pretty(0);
    // A second refresh may come while the first count runs; without the kill two tweens would
    // write the same label.
    amount_.Kill();
    amount_ = Tweens::Value(0, static_cast<float>(amount), kRevealSeconds,
                            [label](float v) {
                              if (label) label->text = Pretty(Whole(v));
                            })
                  .SetDelay(kRevealDelay)
                  .SetEase(Ease::OutCubic);
    // The count runs in float, which is inexact above 16777216, so the last step writes the stored
    // integer itself.
    amount_.OnComplete([label, amount] {
      if (label) label->text = Pretty(amount);
    });
  }
  if (ProgressFill) {
    engine::Ref<engine::RectTransform> fill = ProgressFill;
    // Unlike the amount, which counts from 0, the bar moves on from its present width, so a
    // refresh does not make it jump.
    const float from = fill->sizeDelta().x;
    const float to = FillWidth(amount, settings->MaxAmount);
    fill_.Kill();
    fill_ = Tweens::Value(from, to, kRevealSeconds,
                          [fill](float w) {
                            if (fill) fill->set_sizeDelta({w, fill->sizeDelta().y});
                          })
                .SetDelay(kRevealDelay)
                .SetEase(Ease::OutCubic);
  }
  if (ProgressLock) {
    // The lock marks the minimum on the bar: 500 of 2000 puts it at a quarter of kBarWidth, less
    // kLockShift. The share is capped at 1, so a minimum above the maximum stays at the bar's end.
    const double share = settings->MaxAmount > 0
                             ? std::min(static_cast<double>(settings->MinAmount) /
                                            static_cast<double>(settings->MaxAmount),
                                        1.0)
                             : 1.0;
    Vector3 at = ProgressLock->localPosition();
    at.x = static_cast<float>(kBarWidth * share) - kLockShift;
    ProgressLock->set_localPosition(at);
  }
  Active(FullLabel, full);
  Active(LockedLock, amount < settings->MinAmount);
  Active(UnlockedLock, amount >= settings->MinAmount);
  // The coroutine does not end by itself, so the check keeps a further refresh from starting a
  // second one on the same arm.
  if (TimerArm && !arm_.running()) arm_ = StartCoroutine(TurnArm());
  // The text is written before the container appears, so no old time is shown until Update's next
  // turn.
  if (userPiggy->ExpiresAt > 0) ShowTimeLeft();
  Active(TimerContainer, full && userPiggy->ExpiresAt > 0);
  if (DescriptionText) {
    // Full is tested first. With limits of 500 and 2000, a bank of 300 names the 500 to reach, one
    // of 800 names the 2000, and one of 2000 takes the full text.
    if (full)
      DescriptionText->text = TrekvaleManager::GetTranslatedTerm(kFullTerm);
    else if (amount < settings->MinAmount)
      DescriptionText->text = Replaced(TrekvaleManager::GetTranslatedTerm(kEmptyTerm),
                                       kMinCoinsMark, Pretty(settings->MinAmount));
    else
      DescriptionText->text = Replaced(TrekvaleManager::GetTranslatedTerm(kNotFullTerm),
                                       kMaxCoinsMark, Pretty(settings->MaxAmount));
  }
}

void PiggybankPopup::ShowTimeLeft() {
  if (TimerText && userPiggy)
    TimerText->text =
        DateTimeExtension::GetTimeLeftString(LongExtension::ToLocalDateTime(userPiggy->ExpiresAt));
}

void PiggybankPopup::Update() {
  if (!userPiggy || !userPiggy->Full() || userPiggy->ExpiresAt <= 0) return;
  if (engine::Time::frameCount() % kTimerFrames == 0) ShowTimeLeft();
}

// Quarter turns clockwise, each after a pause, for as long as the popup is up.
engine::Routine PiggybankPopup::TurnArm() {
  // The angle is tracked here and not read back from the transform, so each turn starts from an
  // exact quarter step.
  float angle = TimerArm ? TimerArm->localEulerAngles().z : 0;
  for (;;) {
    co_await Yielders::Get(kArmPause);
    engine::Ref<engine::Transform> arm = TimerArm;
    const float start = angle;
    const float end = angle + kArmStepDegrees;
    // OutBack carries t past 1 for a moment, so the arm overshoots its quarter turn and settles
    // back.
    Tweens::Value(0, 1, kArmTurnSeconds, [arm, start, end](float t) {
      if (arm) arm->set_localEulerAngles({0, 0, start + (end - start) * t});
    }).SetEase(Ease::OutBack);
    co_await Yielders::Get(kArmTurnSeconds);
    // Keeps the angle bounded: from 0 it goes to -90, -180, -270 and then -360, which fmod turns
    // back to zero.
    angle = std::fmod(end, 360.0f);
  }
}

void PiggybankPopup::ShowHelp() {
  // Stored on opening, so the help counts as seen even if the popup is closed before it finishes.
  engine::PlayerPrefs::SetInt(kSeenHelpPref, 1);
  Active(HelpContent, true);
  std::optional<PiggySettings> settings = PiggySettings::Settings();
  const int64_t minAmount = settings ? settings->MinAmount : 0;
  if (HelpFillText)
    HelpFillText->text =
        Replaced(TrekvaleManager::GetTranslatedTerm(kEmptyTerm), kMinCoinsMark, Pretty(minAmount));
  if (HelpMaxText) HelpMaxText->text = Pretty(0);

  float d = 0;
  for (PiggyHelpStep& step : HelpSteps) {
    // Delays add up, also across a step without a container: 0.3, 0.6 and 0.6 start the steps at
    // 0.3, 0.9 and 1.5 seconds.
    d += step.Delay;
    if (!step.Container) continue;
    engine::Ref<engine::CanvasGroup> group = step.Container;
    group->gameObject()->SetActive(true);
    group->alpha = 0;
    step.fade.Kill();
    step.fade = Tweens::Value(0, 1, kStepFadeSeconds,
                              [group](float a) {
                                if (group) group->alpha = a;
                              })
                    .SetDelay(d)
                    .SetEase(Ease::OutSine);
    step.bounce.Kill();
    engine::Transform* t = group->transform();
    step.bounce =
        Tweens::MoveLocal(t, t->localPosition() + Vector3{0, kStepBounce, 0}, kStepBounceSeconds)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(d)
            .SetEase(Ease::InOutSine);
  }
  helpCount_.Kill();
  if (HelpMaxText) {
    engine::Ref<engine::TextLabel> label = HelpMaxText;
    // The count begins 0.3 seconds before the last step appears, at 1.2 seconds with the delays
    // from BuildScene. The lower bound of 0 covers a shorter total delay.
    helpCount_ = Tweens::Value(0, static_cast<float>(minAmount), kHelpCountSeconds,
                               [label](float v) {
                                 if (label) label->text = Pretty(Whole(v));
                               })
                     .SetDelay(std::max(0.0f, d - kHelpCountBefore))
                     .SetEase(Ease::InSine);
    helpCount_.OnComplete([label, minAmount] {
      if (label) label->text = Pretty(minAmount);
    });
  }
}

void PiggybankPopup::HideHelp() {
  Active(HelpContent, false);
  // The tweens are stopped before the values are reset, or one still waiting on its delay would
  // later write over them.
  helpCount_.Kill();
  if (HelpMaxText) HelpMaxText->text = Pretty(0);
  for (PiggyHelpStep& step : HelpSteps) {
    step.fade.Kill();
    step.bounce.Kill();
    if (!step.Container) continue;
    step.Container->alpha = 0;
    step.Container->gameObject()->SetActive(false);
  }
}

void PiggybankPopup::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<PiggybankPopup>();
  GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6.5f, 8};

  // Canvas units from here down.
  GameObject* canvas = GameObject::Create("PiggyCanvas", root->transform());
  canvas->transform()->set_localScale({kCanvasScale, kCanvasScale, 1});
  engine::Transform* c = canvas->transform();
  const auto object = [](const char* name, engine::Transform* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    return o;
  };
  const auto label = [&object](const char* name, engine::Transform* parent, Vector3 at) {
    return object(name, parent, at)->AddComponent<engine::TextLabel>();
  };
  const auto picture = [&object](const char* name, engine::Transform* parent, Vector3 at) {
    GameObject* o = object(name, parent, at);
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
    return o;
  };

  popup->PiggybankAmount = label("PiggybankAmount", c, {0, 180, 0});
  // The bar's origin is its left end, so child x positions run from 0 to kBarWidth, as
  // RefreshPopup assumes for the lock.
  GameObject* bar = object("ProgressBar", c, {-kBarWidth / 2, 100, 0});
  GameObject* fill = picture("ProgressFill", bar->transform(), {0, 0, 0});
  popup->ProgressFill = fill->AddComponent<engine::RectTransform>();
  popup->ProgressFill->set_sizeDelta({kBarMinWidth, kBarHeight});
  popup->ProgressLock = picture("ProgressLock", bar->transform(), {0, 0, -0.01f})->transform();
  popup->LockedLock = picture("LockedLock", popup->ProgressLock.get(), {0, 0, 0});
  popup->UnlockedLock = picture("UnlockedLock", popup->ProgressLock.get(), {0, 0, 0});
  popup->UnlockedLock->SetActive(false);
  popup->FullLabel = label("FullLabel", c, {0, 140, 0})->gameObject();
  popup->FullLabel->SetActive(false);
  GameObject* timer = object("TimerContainer", c, {0, 40, 0});
  popup->TimerArm = picture("TimerArm", timer->transform(), {-80, 0, 0})->transform();
  popup->TimerText = label("TimerText", timer->transform(), {20, 0, 0});
  popup->TimerContainer = timer;
  timer->SetActive(false);
  popup->DescriptionText = label("DescriptionText", c, {0, -40, 0});

  GameObject* close = picture("CloseButton", root->transform(), {2.8f, 3.6f, -0.01f});
  close->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  engine::Ref<GameObject> self(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    // Closing goes through the popup stack; without a manager the tap does nothing.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });

  // The help lies over the rest until its close control is tapped.
  GameObject* help = object("HelpContent", root->transform(), {0, 0, -0.1f});
  // As large as the backdrop and in front of it, so a tap anywhere on the help closes it.
  help->AddComponent<engine::BoxCollider2D>()->size = {6.5f, 8};
  engine::Ref<PiggybankPopup> owner(popup);
  help->AddComponent<OnClickEvent>()->Receiver.push_back([owner] {
    if (owner) owner->HideHelp();
  });
  GameObject* helpCanvas = object("HelpCanvas", help->transform(), {0, 0, 0});
  helpCanvas->transform()->set_localScale({kCanvasScale, kCanvasScale, 1});
  engine::Transform* h = helpCanvas->transform();
  const struct {
    const char* name;
    float delay;
    float y;
  } steps[] = {{"HelpStep1", 0.3f, 150}, {"HelpStep2", 0.6f, 0}, {"HelpStep3", 0.6f, -150}};
  for (const auto& s : steps) {
    GameObject* step = object(s.name, h, {0, s.y, 0});
    PiggyHelpStep entry;
    entry.Delay = s.delay;
    entry.Container = step->AddComponent<engine::CanvasGroup>();
    entry.Container->alpha = 0;
    step->SetActive(false);
    popup->HelpSteps.push_back(entry);
  }
  // The indexes rely on the three steps built above: the first holds the goal text, the third the
  // number that counts up.
  popup->HelpFillText = label("HelpFillText", popup->HelpSteps[0].Container->transform(), {});
  popup->HelpMaxText = label("HelpMaxText", popup->HelpSteps[2].Container->transform(), {});
  help->SetActive(false);
  popup->HelpContent = help;
}

}  // namespace game
