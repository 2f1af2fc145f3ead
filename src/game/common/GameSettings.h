#pragma once
// The client's settings: the backend's base address, the request-signing key
// and the request time-out. The program reads them from its command line or
// a settings file in the data folder; tests set them directly.
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct GameSettings {
  // The game backend's scripts live under this address, which ends in "/".
  std::string apiUrl;
  // 80 lower-case hexadecimal digits, the same as the backend's.
  std::string signingKey = kDefaultSigningKey;
  // A request not finished by then fails as a transport error.
  double requestTimeoutSeconds = 30;
  // The analytics service: its base address (ends in "/"; empty: "kelm/"
  // beside the backend's scripts folder), app token and signing secret, the
  // same as the service's. Token and secret are never logged.
  std::string kelmUrl;
  std::string kelmAppToken = kDefaultKelmAppToken;
  std::string kelmAppSecret = kDefaultKelmAppSecret;
  // The attribution account's keys; never logged.
  std::string attributionApiKey = kDefaultAttributionApiKey;
  std::string attributionSecret = kDefaultAttributionSecret;
  // The ad-mediation account's application key; never logged.
  std::string adAppKey = kDefaultAdAppKey;
  // The app's page in the app store, opened by the upgrade prompt.
  std::string storeUrl = kDefaultStoreUrl;
  // The product's web site, the link the result popups share.
  std::string webSiteUrl = kDefaultWebSiteUrl;

  static constexpr const char* kDefaultSigningKey =
      "7bbac884d52c26c55de171448e246497a814d2f14930c1ac738d636037b7e800cd688bea2e1cdd74";
  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kDefaultKelmAppToken = "a70367ed";
  static constexpr const char* kDefaultKelmAppSecret = "79cd086234993d9d673a31b8bc2e8f17a77cab46";
  static constexpr const char* kDefaultAttributionApiKey = "trekvale_4c1e9a";
  static constexpr const char* kDefaultAttributionSecret = "e3b7c0a95f2d41868a1c6f0d2b9e7a53";
  static constexpr const char* kDefaultAdAppKey = "9d3f61ab";
  static constexpr const char* kDefaultStoreUrl =
      "https://play.google.com/store/apps/details?id=com.trekvale.game";
  static constexpr const char* kDefaultWebSiteUrl = "https://www.trekvale.com/";

  // The settings of the current world.
  static GameSettings& Current();

  // Each returns an error text, or none when the value is good.
  static std::optional<std::string> CheckApiUrl(const std::string& url);
  static std::optional<std::string> CheckSigningKey(const std::string& key);
  static std::optional<std::string> CheckTimeout(double seconds);
  // An http or https address; with endsInSlash it must end in "/". `what`
  // names the setting in the error text.
  static std::optional<std::string> CheckWebAddress(const std::string& url, const std::string& what,
                                                    bool endsInSlash);
  // A key or token: non-empty, printable, no white space. The error text
  // never holds the value.
  static std::optional<std::string> CheckSecret(const std::string& value, const std::string& what);

  // Reads {"backend": URL, "signing_key": HEX, "request_timeout": S,
  // "kelm_url": URL ("" for the default), "kelm_app_token", "kelm_app_secret",
  // "attribution_api_key", "attribution_secret", "ad_app_key": TEXT,
  // "store_url", "web_site_url": URL} over these settings. A missing file changes nothing; an
  // unreadable file, an unknown key or a bad value gives an error text and changes nothing.
  std::optional<std::string> LoadFile(const std::filesystem::path& file);
};

}  // namespace game
