/*
 * Hides an overlay for good once it has been clicked, by storing 1 in PlayerPrefs under its key.
 * An overlay with an empty OverlayKey is not remembered and shows again when next enabled.
 */
#include "game/tutorial/IntroOverlayController.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"

namespace game {

// A key that already ends in the suffix is kept, so both spellings reach the same preference.
std::string IntroOverlayController::PrefKey(const std::string& overlayKey) {
  const std::string suffix = kSuffix;
  if (overlayKey.size() >= suffix.size() &&
      overlayKey.compare(overlayKey.size() - suffix.size(), suffix.size(), suffix) == 0)
    return overlayKey;
  return overlayKey + suffix;
}

bool IntroOverlayController::Seen(const std::string& overlayKey) {
  return engine::PlayerPrefs::GetInt(PrefKey(overlayKey), 0) == 1;
}

void IntroOverlayController::Awake() {
  Handle(messages::kClicked, &IntroOverlayController::Clicked);
}

void IntroOverlayController::OnEnable() {
  if (!OverlayKey.empty() && Seen(OverlayKey)) gameObject()->SetActive(false);
}

void IntroOverlayController::Clicked() {
  if (!OverlayKey.empty()) engine::PlayerPrefs::SetInt(PrefKey(OverlayKey), 1);
  gameObject()->SetActive(false);
}

}  // namespace game
