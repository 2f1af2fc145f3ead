/*
 * Hides its content when enabled and shows it after Order steps of 0.15 seconds, so an entry with
 * Order 2 appears after 0.3 seconds.
 */
#include "game/ui/AppearAnim.h"

#include "engine/Transform.h"
#include "game/common/Yielders.h"

namespace game {

void AppearAnim::Awake() {
  if (Content) Content->SetActive(false);
}

void AppearAnim::OnEnable() {
  if (Content) Content->SetActive(false);
  StartCoroutine(Show());
}

engine::Routine AppearAnim::Show() {
  co_await Yielders::Get(static_cast<float>(Order) * kStepSeconds);
  if (Content) Content->SetActive(true);
}

}  // namespace game
