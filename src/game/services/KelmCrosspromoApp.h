#pragma once
// The one app the SDK service promotes, and its store addresses.
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct KelmCrosspromoApp {
  static constexpr const char* kRefusedAddressLog =
      "Kelm: The promoted app's store address is not a web address; not opened";

  std::string Name;
  std::string AppIconUrl;
  std::string GooglePlayUrl;
  std::string AppstoreUrl;

  // A missing member reads as ""; a member that is not text makes the app
  // unreadable (none, with why).
  static std::optional<KelmCrosspromoApp> FromJson(const Json& object, std::string* why = nullptr);

  // Forgets the cached app and opens its store page. The address comes from
  // the service, so only an http or https address is handed to the phone.
  void Click() const;
};

}  // namespace game
