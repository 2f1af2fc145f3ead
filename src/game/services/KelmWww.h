#pragma once
// The analytics SDK's own request client. Each request is a scene object
// that survives scene changes: the fields are signed with the app secret,
// posted as a form to the SDK service, and the reply object (or none) goes
// to the callback, after which the object removes itself.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

// Form fields in ascending key order; a field without a value is dropped
// before signing.
using KelmParameters = std::map<std::string, std::optional<std::string>>;

class KelmWww : public engine::Behaviour {
 public:
  // Gets the reply object, or none after a transport error or an unreadable
  // reply.
  using Callback = std::function<void(const std::optional<Json>&)>;

  static constexpr const char* kObjectPrefix = "KelmWww (";

  std::string url;
  KelmParameters parameters;
  Callback callback;

  // Starts one request for the script (which may carry its own query).
  static KelmWww* DoPost(const std::string& url, std::optional<KelmParameters> parameters = {},
                         Callback callback = {});

  // The SDK service's base address (ends in "/"). Unless set, the setting
  // kelmUrl, else "kelm/" beside the game backend's scripts folder.
  static std::string& API_URL();

  // SHA-1 of the text's UTF-8 bytes as 40 upper-case hex digits; "" for "".
  static std::string CalculateSHA1(std::string_view text);
  // The "auth" digest: lower-case SHA-1 of secret + values in key order + secret.
  static std::string Sign(const KelmParameters& fields, const std::string& secret);
  // "log_event.php" of ".../log_event.php?x=1".
  static std::string ScriptName(const std::string& url);

 private:
  engine::Routine Run();
  std::optional<Json> ReadReply(const std::string& name, const std::string& text) const;
};

}  // namespace game
