#pragma once
// The analytics SDK's configuration for the current world. Token and secret
// start from the game's settings; neither ever reaches a log line.
#include <functional>
#include <string>

namespace game {

struct KelmConfig {
  // Turns on the SDK's informational log lines. Errors are always logged.
  bool Logging = false;
  // Sent as "token" with every request.
  std::string AppToken;
  // Mixed into every request's digest; never sent.
  std::string AppSecret;
  // Start-up stores the game's attribution handler here; the SDK never calls it.
  std::function<void(const std::string&)> AttributionCallback;

  // The current world's configuration, read from GameSettings on first use.
  static KelmConfig& Current();
  // The text with the token and secret replaced, for log lines.
  static std::string Redact(std::string text);
};

}  // namespace game
