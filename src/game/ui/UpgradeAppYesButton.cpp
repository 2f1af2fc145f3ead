/*
 * Answers a tap on the yes button by opening the store address from the game settings, once its
 * scheme has been checked. A refused address and a failed opening each end in their own warning.
 */
#include "game/ui/UpgradeAppYesButton.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Debug.h"
#include "game/common/GameSettings.h"
#include "game/common/Messages.h"
#include "platform/SystemServices.h"

namespace game {
namespace {
// Only the browser or the store app may be handed the address.
bool IsWebAddress(const std::string& url) {
  // Only this copy is lowered for the comparison; the address is opened as it was written.
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* scheme : {"https://", "http://"}) {
    const std::string s = scheme;
    if (lower.size() > s.size() && lower.compare(0, s.size(), s) == 0) return true;
  }
  return false;
}
}  // namespace

void UpgradeAppYesButton::Awake() { Handle(messages::kClicked, &UpgradeAppYesButton::Clicked); }

void UpgradeAppYesButton::Clicked() {
  const std::string& url = GameSettings::Current().storeUrl;
  if (!IsWebAddress(url)) {
    engine::Debug::LogWarning(kRefusedAddressLog);
    return;
  }
  if (!platform::SystemServices::Current().OpenUrl(url)) engine::Debug::LogWarning(kNotOpenedLog);
}

}  // namespace game
