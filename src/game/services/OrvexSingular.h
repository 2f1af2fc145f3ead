#pragma once
// The attribution fan-out: starts the attribution SDK once and sends each
// milestone event to the attribution service, analytics and the social
// network's app events; also forwards the revenue of paid ad impressions.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "game/common/MonoSingleton.h"
#include "platform/AdMediation.h"

namespace game {

// Event attributes in the order given.
using AttributionArgs = std::vector<std::pair<std::string, std::string>>;

class OrvexSingular : public MonoPersistentSingleton<OrvexSingular> {
 public:
  // The SDK's settings template, and the name of the object made from it.
  static constexpr const char* kSdkTemplate = "AttributionSDKObject";
  // The mediation platform as the attribution service knows it; the ad
  // wrapper reports the same name as "ad_platform".
  static constexpr const char* kMediationPlatform = "ad_mediation";
  static constexpr const char* kRevenueCurrency = "USD";

  // Creates the SDK's object once, then starts the SDK with the account's
  // keys from the game's settings; every call starts it again.
  static void InitSingular();
  static void CreateSingular();
  // Names and attributes pass through as given. Failures of one sink are
  // logged and never stop the next.
  static void LogEvent(const std::string& eventName,
                       const std::optional<AttributionArgs>& args = std::nullopt);
  static void LogAdRevenue(const platform::ImpressionData& impression);
  // Creates the SDK's object if needed, then answers false.
  static void RequestTracking(const std::function<void(bool)>& callback);

  static bool InstanceCreated();
  static void SetInstanceCreated(bool created);

  // The settings template: an object that carries the SDK's name.
  static engine::GameObject* BuildSdkTemplate();
};

}  // namespace game
