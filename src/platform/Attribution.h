#pragma once
// The attribution service: started once with the account's keys, then
// events with attributes, ad revenue, a custom user id, and a callback with
// the install's attribution or a deep link.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AttributionSettings {
  std::string apiKey;
  std::string secret;
};

struct AdRevenueRecord {
  std::string adPlatform;
  std::string currency;
  double revenue = 0;
  std::string adUnitId;
  std::string adUnitName;
  std::string impressionId;
  std::string networkName;
  std::string placementName;
  std::string adType;
};

class Attribution {
 public:
  virtual ~Attribution() = default;

  static Attribution& Current();

  virtual void Init(const AttributionSettings& settings) = 0;
  virtual void Event(const std::string& name) = 0;
  virtual void Event(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& attributes) = 0;
  virtual void AdRevenue(const AdRevenueRecord& record) = 0;
  virtual void SetCustomUserId(const std::string& userId) = 0;
  // Gets the attribution as JSON text once the service has it.
  virtual void SetAttributionHandler(std::function<void(const std::string& json)> handler) = 0;
  // Gets the address of a deep link the app was opened with.
  virtual void SetDeepLinkHandler(std::function<void(const std::string& url)> handler) = 0;
};

}  // namespace platform
