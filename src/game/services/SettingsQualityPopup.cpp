#include "game/services/SettingsQualityPopup.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void SettingsQualityPopup::SetClose(bool value) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetBool(kCloseParameter, value);
}

void SettingsQualityPopup::Show() {
  SetClose(false);
  gameObject()->SetActive(true);
}

void SettingsQualityPopup::Close() {
  if (!gameObject()->activeInHierarchy()) return;
  SetClose(true);
  StartCoroutine(Closing());
}

engine::Routine SettingsQualityPopup::Closing() {
  co_await Yielders::Get(kCloseSeconds);
  // The routine ends with the panel, so the flag goes back first.
  SetClose(false);
  gameObject()->SetActive(false);
}

}  // namespace game
