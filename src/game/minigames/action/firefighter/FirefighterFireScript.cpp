/*
 * Animates one fire's size in a single routine, burn(), which lives from StartFire until the scale
 * reaches zero. ReduceFire moves nothing itself: it sets the factor and pause that the routine
 * picks up, and has to be called again for each further shrinking step. At zero, firePutOut
 * reports the window and the paid size to the controller.
 */
#include "game/minigames/action/firefighter/FirefighterFireScript.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/minigames/action/firefighter/FirefighterController.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"

namespace game {

void FirefighterFireScript::Awake() { Handle(kClicked, &FirefighterFireScript::Clicked); }

void FirefighterFireScript::StartFire() {
  // A second start would run two growth routines on one fire.
  if (Burning) return;
  Burning = true;
  burnFactor = kGrowth;
  StartCoroutine(burn());
}

void FirefighterFireScript::ReduceFire() {
  if (!Burning) return;
  if (!reducing) {
    reducing = true;
    // The size the step is heading for, not the one on screen: water during growth from 0.4 to 0.5
    // pays for 0.5.
    startPutOutFactor = to.x;
  }
  burnFactor = kShrink;
  waitTime = kWaterPause;
}

engine::Routine FirefighterFireScript::burn() {
  engine::Transform* t = transform();
  while (true) {
    if (burnFactor != 0) {
      reducing = burnFactor < 0;
      const engine::Vector3 scale = t->localScale();
      to = {scale.x + burnFactor, scale.y + burnFactor, 1};
      // Shrinking from 0.1 would give -0.1, a mirrored flame.
      if (to.x < 0 || to.y < 0) to = {0, 0, 1};
      const double start = engine::Time::time();
      while (engine::Time::time() - start < kStepSeconds) {
        const float f = std::clamp(
            static_cast<float>((engine::Time::time() - start) / kStepSeconds), 0.0f, 1.0f);
        const engine::Vector3 now = t->localScale();
        t->set_localScale(now + (to - now) * f);
        co_await engine::NextFrame{};
      }
      t->set_localScale(to);
    }
    // The shrink is used up here; unless water comes during the pause below, the next step grows
    // again.
    burnFactor = kGrowth;
    if (t->localScale().x <= 0) {
      t->set_localScale({0, 0, 0});
      firePutOut();
      co_return;
    }
    if (t->localScale().x >= kMaxSize) burnFactor = 0;
    co_await engine::WaitForSeconds(waitTime);
    waitTime = kPause;
  }
}

void FirefighterFireScript::firePutOut() {
  Burning = false;
  reducing = false;
  if (!Controller) return;
  Controller->LastWindow = Window;
  Controller->AddCash(startPutOutFactor);
}

}  // namespace game
