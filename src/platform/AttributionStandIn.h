#pragma once
// The attribution service as a test drives it: the attribution handed over
// after start, deep links, and the record of every call and event.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Answer.h"
#include "platform/Attribution.h"
#include "platform/CallLog.h"

namespace platform {

struct AttributionEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  bool hasAttributes = false;  // sent with attributes, even an empty set
};

class AttributionStandIn final : public Attribution {
 public:
  static AttributionStandIn& Current();

  // A failed start never hands the attribution over.
  struct Answers {
    Answer init;
  } answers;

  // The attribution handed to the handler after each start; none: nothing.
  std::optional<std::string> attributionAfterInit;

  // The service hands over an attribution or a deep link.
  void DeliverAttribution(const std::string& json);
  void DeliverDeepLink(const std::string& url);

  const CallLog& calls() const { return calls_; }
  const std::vector<AttributionEvent>& Events() const { return events_; }
  const std::vector<AdRevenueRecord>& Revenues() const { return revenues_; }
  // Kept for the test only; the call record holds kRedacted.
  const AttributionSettings& Settings() const { return settings_; }
  int InitCount() const { return initCount_; }
  const std::string& CustomUserId() const { return customUserId_; }

  // The game's side.
  void Init(const AttributionSettings& settings) override;
  void Event(const std::string& name) override;
  void Event(const std::string& name,
             const std::vector<std::pair<std::string, std::string>>& attributes) override;
  void AdRevenue(const AdRevenueRecord& record) override;
  void SetCustomUserId(const std::string& userId) override;
  void SetAttributionHandler(std::function<void(const std::string&)> handler) override;
  void SetDeepLinkHandler(std::function<void(const std::string&)> handler) override;

 private:
  CallLog calls_;
  std::vector<AttributionEvent> events_;
  std::vector<AdRevenueRecord> revenues_;
  AttributionSettings settings_;
  std::string customUserId_;
  std::function<void(const std::string&)> attributionHandler_;
  std::function<void(const std::string&)> deepLinkHandler_;
  int initCount_ = 0;
};

}  // namespace platform
