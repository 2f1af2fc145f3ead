/*
 * Holds one configuration per world, filled from GameSettings on the first call of Current, and
 * uses its token and secret to mask log text.
 */
#include "game/services/KelmConfig.h"

#include "engine/World.h"
#include "game/common/GameSettings.h"

namespace game {
namespace {

constexpr const char* kRedacted = "<redacted>";

struct KelmConfigState {
  KelmConfig config;
  bool loaded = false;
};

void ReplaceAll(std::string& text, const std::string& what) {
  // An empty text is found at every position, so the loop would not end.
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.replace(at, what.size(), kRedacted);
}

}  // namespace

KelmConfig& KelmConfig::Current() {
  auto& state = engine::World::Current().State<KelmConfigState>();
  // Later calls skip this, so changes made through the returned reference stay.
  if (!state.loaded) {
    const GameSettings& settings = GameSettings::Current();
    state.config.AppToken = settings.kelmAppToken;
    state.config.AppSecret = settings.kelmAppSecret;
    state.loaded = true;
  }
  return state.config;
}

std::string KelmConfig::Redact(std::string text) {
  const KelmConfig& config = Current();
  // The secret first: a token could be part of it.
  ReplaceAll(text, config.AppSecret);
  // With token "ab" and secret "abcd", replacing the token first would leave "<redacted>cd".
  ReplaceAll(text, config.AppToken);
  return text;
}

}  // namespace game
