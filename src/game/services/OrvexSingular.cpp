/*
 * Creates the attribution SDK's object once and fans events out to three services. InitSingular
 * makes sure the object exists before it starts the SDK with the keys from the settings. LogEvent
 * sends to attribution, analytics and the social network in turn, each inside its own Sink, while
 * LogAdRevenue goes to attribution alone. The created flag lives in the current World's state, not
 * in the singleton.
 */
#include "game/services/OrvexSingular.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/GameSettings.h"
#include "platform/Attribution.h"
#include "platform/CloudServices.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr const char* kInitialising = "OrvexSingular: initialising the attribution SDK.";
constexpr const char* kCreated = "OrvexSingular: the attribution SDK object was created.";
constexpr const char* kAnalyticsFailed = "OrvexSingular: analytics failed for event ";
constexpr const char* kSocialFailed = "OrvexSingular: the social-network app event failed for ";
constexpr const char* kAttributionFailed = "OrvexSingular: the attribution service failed for ";

struct OrvexSingularState {
  bool instanceCreated = false;
};

OrvexSingularState& S() { return engine::World::Current().State<OrvexSingularState>(); }

// Runs one sink; an exception is logged with the event's name.
template <class F>
void Sink(const char* failure, const std::string& eventName, F&& send) {
  // Nothing thrown by the send gets past this point, which is what lets LogEvent go on to its next
  // service.
  try {
    send();
  } catch (const std::exception& e) {
    engine::Debug::LogError(failure + eventName + ": " + e.what());
  } catch (...) {
    engine::Debug::LogError(failure + eventName + ": unknown exception");
  }
}

}  // namespace

bool OrvexSingular::InstanceCreated() { return S().instanceCreated; }
void OrvexSingular::SetInstanceCreated(bool created) { S().instanceCreated = created; }

engine::GameObject* OrvexSingular::BuildSdkTemplate() {
  return engine::GameObject::Create(kSdkTemplate);
}

void OrvexSingular::CreateSingular() {
  // The flag alone decides, so after SetInstanceCreated(false) the next call builds another
  // object.
  if (S().instanceCreated) return;
  const engine::Prefab prefab = engine::Resources::Load(kSdkTemplate);
  // Without a prefab of that name in the resources, a plain object stands in for it.
  engine::GameObject* sdk = prefab ? engine::Instantiate(prefab) : BuildSdkTemplate();
  sdk->set_name(kSdkTemplate);
  engine::DontDestroyOnLoad(sdk);
  Instance()->CreateInstance();
  // Set last, so that an exception in the steps above leaves the flag down and the next call tries
  // again.
  S().instanceCreated = true;
  engine::Debug::Log(kCreated);
}

void OrvexSingular::InitSingular() {
  engine::Debug::Log(kInitialising);
  CreateSingular();
  const GameSettings& settings = GameSettings::Current();
  platform::Attribution::Current().Init({settings.attributionApiKey, settings.attributionSecret});
}

void OrvexSingular::LogEvent(const std::string& eventName,
                             const std::optional<AttributionArgs>& args) {
  // Without attributes the one-argument call is used, rather than passing an empty list.
  Sink(kAttributionFailed, eventName, [&] {
    if (args)
      platform::Attribution::Current().Event(eventName, *args);
    else
      platform::Attribution::Current().Event(eventName);
  });
  // Analytics receives the name only; the attributes are not passed on.
  Sink(kAnalyticsFailed, eventName,
       [&] { platform::CloudServices::Current().LogEvent(eventName); });
  Sink(kSocialFailed, eventName, [&] {
    // This call takes a list in any case, so missing attributes become an empty one.
    platform::SocialNetwork::Current().LogAppEvent(eventName, std::nullopt,
                                                   args.value_or(AttributionArgs{}));
  });
}

void OrvexSingular::LogAdRevenue(const platform::ImpressionData& impression) {
  try {
    platform::AdRevenueRecord record;
    record.adPlatform = kMediationPlatform;
    record.currency = kRevenueCurrency;
    // An impression without a revenue is recorded as 0.
    record.revenue = impression.revenue.value_or(0);
    record.adUnitId = impression.instanceId;
    record.adUnitName = impression.instanceName;
    record.impressionId = impression.auctionId;
    record.networkName = impression.adNetwork;
    record.placementName = impression.placement;
    record.adType = impression.adUnit;
    platform::Attribution::Current().AdRevenue(record);
  } catch (...) {
    // Revenue reports are best effort.
  }
}

void OrvexSingular::RequestTracking(const std::function<void(bool)>& callback) {
  CreateSingular();
  // The answer comes before this call returns; an empty callback is allowed.
  if (callback) callback(false);
}

}  // namespace game
