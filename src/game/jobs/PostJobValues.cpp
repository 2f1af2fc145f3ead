/*
 * Counts the salary, the wallet's share and the total up one after another, in a coroutine paced
 * by fixed waits and not by the end of the tweens. Changing a duration therefore means checking
 * the wait that follows it. A missing label skips its own step, but the waits still run, so the
 * whole count keeps its length of about 3.8 s.
 */
#include "game/jobs/PostJobValues.h"

#include <string>

#include "engine/Tween.h"
#include "game/common/Yielders.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

constexpr float kSalarySeconds = 0.5f;
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyScaleSeconds = 0.25f;
constexpr float kFlyFadeSeconds = 0.25f;
constexpr float kPercentPulse = 0.1f;
constexpr float kTotalSeconds = 1;
constexpr const char* kCloneSuffix = "(Clone)";
constexpr const char* kZero = "0";

}  // namespace

void PostJobValues::Awake() {
  for (engine::TextLabel* t :
       {SalaryValueObject.get(), SalaryWalletValueObject.get(), TotalValueObject.get()})
    if (t) t->text = std::string(kZero);
}

engine::Coroutine PostJobValues::CountUpValues() { return StartCoroutine(Count()); }

// The copy takes the text shown at the moment of the call, so a number must have finished counting
// before it flies.
void PostJobValues::Fly(engine::TextLabel* from, engine::TextLabel* to) {
  if (!from || !to) return;
  std::string name = from->gameObject()->name();
  name.append(kCloneSuffix);
  // Sharing the source's parent makes the copied local position and scale give the same place and
  // size on screen.
  engine::GameObject* copy = engine::GameObject::Create(name, from->transform()->parent());
  engine::Transform* t = copy->transform();
  t->set_localPosition(from->transform()->localPosition());
  t->set_localScale(from->transform()->localScale());
  auto* label = copy->AddComponent<engine::TextLabel>();
  label->text = from->text;
  label->fontSize = from->fontSize;
  label->worldSpace = from->worldSpace;
  label->set_color(from->color());
  // Uses the world position, since the target may have another parent.
  engine::Tweens::Move(t, to->transform()->position(), kFlySeconds)
      .SetEase(engine::Ease::InOutSine);
  engine::Ref<engine::GameObject> ref(copy);
  // Growing and fading take 0.25 s each, together the 0.5 s of the flight, so the copy vanishes as
  // it arrives. Keep that sum equal to the flight time, because the copy is destroyed at its end.
  engine::Tweens::Scale(t, {1, 1, 1}, kFlyScaleSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([ref] {
        engine::GameObject* o = ref.get();
        if (!o) return;
        if (auto* l = o->GetComponent<engine::TextLabel>())
          engine::Tweens::Alpha(l, 0, kFlyFadeSeconds).SetEase(engine::Ease::InOutSine);
        engine::Tweens::Scale(o->transform(), {0, 0, 1}, kFlyFadeSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([ref] {
              if (ref) engine::Destroy(ref.get());
            });
      });
}

engine::Routine PostJobValues::Count() {
  if (SalaryValueObject)
    TextMeshProAnimator::Init(SalaryValueObject->gameObject(), SalaryValue, kSalarySeconds, "",
                              true);
  co_await Yielders::Get(kSalarySeconds);
  Fly(SalaryValueObject.get(), SalaryWalletPercentValueObject.get());
  co_await Yielders::Get(1);
  // Two yoyo loops of 0.1 s go to full scale and back, which fills the 0.2 s wait below.
  if (SalaryWalletPercentValueObject)
    engine::Tweens::Scale(SalaryWalletPercentValueObject->transform(), {1, 1, 1}, kPercentPulse)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo);
  co_await Yielders::Get(0.2f);
  if (SalaryWalletValueObject)
    TextMeshProAnimator::Init(SalaryWalletValueObject->gameObject(), SalaryWalletValue,
                              kSalarySeconds, "", true);
  co_await Yielders::Get(kSalarySeconds);
  Fly(SalaryValueObject.get(), TotalValueObject.get());
  co_await Yielders::Get(0.4f);
  // Leaves 0.4 s after the salary's copy, just before that one lands, and the total starts
  // counting at the same time.
  Fly(SalaryWalletValueObject.get(), TotalValueObject.get());
  if (TotalValueObject)
    TextMeshProAnimator::Init(TotalValueObject->gameObject(), TotalValue, kTotalSeconds, "", true);
  // Outlasts the total's 1 s count by 0.2 s, so whoever awaits the routine resumes with the final
  // number shown.
  co_await Yielders::Get(1.2f);
}

}  // namespace game
