/*
 * Records what the game sends to the attribution service and keeps events, revenue and settings
 * for a test to read back. Attribution and deep links travel the other way: they are posted to
 * ServiceQueue and reach whichever handler is set when they arrive.
 */
#include "platform/AttributionStandIn.h"

#include <cstdio>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {
std::string Decimal(double v) {
  char buf[40];
  // Ten significant digits without trailing zeros: 0.0125 gives "0.0125" and 1234567.891234 gives
  // "1234567.891". The longest result fits well within the buffer.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}
}  // namespace

Attribution& Attribution::Current() { return AttributionStandIn::Current(); }

AttributionStandIn& AttributionStandIn::Current() {
  return engine::World::Current().State<AttributionStandIn>();
}

void AttributionStandIn::Init(const AttributionSettings& settings) {
  calls_.Record("Init", {{"apiKey", kRedacted}, {"secret", kRedacted}});
  // The settings and the count are updated even when the answer is a failure.
  settings_ = settings;
  ++initCount_;
  Answer answer = answers.init;
  if (!answer.ok() || !attributionAfterInit) return;
  ServiceQueue::Current().Post(
      [json = *attributionAfterInit] {
        auto& self = Current();
        if (self.attributionHandler_) self.attributionHandler_(json);
      },
      answer.delay);
}

void AttributionStandIn::Event(const std::string& name) {
  calls_.Record("Event", {{"name", name}});
  events_.push_back({name, {}, false});
}

void AttributionStandIn::Event(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& attributes) {
  CallArgs args{{"name", name}};
  // The name goes first, and ServiceCall::Arg returns the first match, so an attribute that is
  // itself called "name" can't hide the event's name.
  args.insert(args.end(), attributes.begin(), attributes.end());
  calls_.Record("Event", std::move(args));
  // The flag tells an empty attribute set apart from the overload without attributes.
  events_.push_back({name, attributes, true});
}

void AttributionStandIn::AdRevenue(const AdRevenueRecord& r) {
  calls_.Record("AdRevenue", {{"adPlatform", r.adPlatform},
                              {"currency", r.currency},
                              {"revenue", Decimal(r.revenue)},
                              {"adUnitId", r.adUnitId},
                              {"adUnitName", r.adUnitName},
                              {"impressionId", r.impressionId},
                              {"networkName", r.networkName},
                              {"placementName", r.placementName},
                              {"adType", r.adType}});
  // Keeps the exact revenue, while the log holds the rounded text.
  revenues_.push_back(r);
}

void AttributionStandIn::SetCustomUserId(const std::string& userId) {
  calls_.Record("SetCustomUserId", {{"userId", userId}});
  customUserId_ = userId;
}

void AttributionStandIn::SetAttributionHandler(std::function<void(const std::string&)> handler) {
  calls_.Record("SetAttributionHandler");
  attributionHandler_ = std::move(handler);
}

void AttributionStandIn::SetDeepLinkHandler(std::function<void(const std::string&)> handler) {
  calls_.Record("SetDeepLinkHandler");
  deepLinkHandler_ = std::move(handler);
}

void AttributionStandIn::DeliverAttribution(const std::string& json) {
  // Doesn't depend on Init. With no handler set on arrival, the text is dropped and not kept for a
  // later one.
  ServiceQueue::Current().Post([json] {
    auto& self = Current();
    if (self.attributionHandler_) self.attributionHandler_(json);
  });
}

void AttributionStandIn::DeliverDeepLink(const std::string& url) {
  ServiceQueue::Current().Post([url] {
    auto& self = Current();
    if (self.deepLinkHandler_) self.deepLinkHandler_(url);
  });
}

}  // namespace platform
