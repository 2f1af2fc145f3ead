/*
 * Reads the promoted app from JSON and opens its Google Play address on a click. Click also
 * empties the cache in Kelm, which may hold the very object it runs on.
 */
#include "game/services/KelmCrosspromoApp.h"

#include "engine/Debug.h"
#include "game/services/GDPRPopup.h"
#include "game/services/Kelm.h"
#include "platform/SystemServices.h"

namespace game {

std::optional<KelmCrosspromoApp> KelmCrosspromoApp::FromJson(const Json& object, std::string* why) {
  if (!object.is_object()) {
    if (why) *why = "the app is not an object";
    return std::nullopt;
  }
  KelmCrosspromoApp app;
  // Pairs each key with a field of the local app, so one loop can fill them all. The pointers are
  // used only before app is returned.
  const struct {
    const char* key;
    std::string* field;
  } members[] = {{"name", &app.Name},
                 {"app_icon_url", &app.AppIconUrl},
                 {"google_play_url", &app.GooglePlayUrl},
                 {"appstore_url", &app.AppstoreUrl}};
  for (const auto& member : members) {
    const Json* value = JsonReader::Find(object, member.key);
    if (!value || value->is_null()) continue;
    if (!value->is_string()) {
      if (why) *why = std::string("the member \"") + member.key + "\" is not text";
      return std::nullopt;
    }
    *member.field = value->get<std::string>();
  }
  return app;
}

void KelmCrosspromoApp::Click() const {
  // The caller may hold the cached app itself: copy the address first.
  const std::string url = GooglePlayUrl;
  // From here on this object may be destroyed, so only the copied url may be used. The reset comes
  // before the address check, so a refused address drops the cached app too.
  Kelm::cachedCpApp().reset();
  if (!GDPRPopup::IsWebAddress(url)) {
    engine::Debug::LogWarning(kRefusedAddressLog);
    return;
  }
  platform::SystemServices::Current().OpenUrl(url);
}

}  // namespace game
