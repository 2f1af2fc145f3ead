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

  static constexpr const char* kDefaultSigningKey =
      "7bbac884d52c26c55de171448e246497a814d2f14930c1ac738d636037b7e800cd688bea2e1cdd74";
  static constexpr const char* kFileName = "settings.json";

  // The settings of the current world.
  static GameSettings& Current();

  // Each returns an error text, or none when the value is good.
  static std::optional<std::string> CheckApiUrl(const std::string& url);
  static std::optional<std::string> CheckSigningKey(const std::string& key);
  static std::optional<std::string> CheckTimeout(double seconds);

  // Reads {"backend": URL, "signing_key": HEX, "request_timeout": S} over
  // these settings. A missing file changes nothing; an unreadable file, an
  // unknown key or a bad value gives an error text and changes nothing.
  std::optional<std::string> LoadFile(const std::filesystem::path& file);
};

}  // namespace game
