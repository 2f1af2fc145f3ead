/*
 * Checks the client's settings and loads them from a JSON file. LoadFile matches each key to its
 * check and collects the values in a copy, which replaces the current settings once all entries
 * have passed. The checks return an error text or none, and LoadFile puts the file name in front
 * of that text. Most text settings run through a table that ties a JSON key to a member and a kind
 * of check.
 */
#include "game/common/GameSettings.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/World.h"
#include "game/common/JsonReader.h"

namespace game {

GameSettings& GameSettings::Current() { return engine::World::Current().State<GameSettings>(); }

std::optional<std::string> GameSettings::CheckApiUrl(const std::string& url) {
  bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  size_t hostStart = url.find("://") + 3;
  if (!scheme || url.size() <= hostStart)
    return "the backend address must be an http or https address: " + url;
  if (url.back() != '/') return "the backend address must end in \"/\": " + url;
  // The casts are needed because isspace and iscntrl are undefined for negative values other than
  // EOF, which a non-ASCII byte in a plain char can be.
  for (char c : url)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      return "the backend address holds white space or control characters";
  return std::nullopt;
}

// Neither error text repeats the key, so a message handed on by LoadFile does not disclose it.
std::optional<std::string> GameSettings::CheckSigningKey(const std::string& key) {
  if (key.size() != 80) return "the signing key must be 80 hexadecimal digits";
  for (char c : key)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
      return "the signing key must be lower-case hexadecimal digits";
  return std::nullopt;
}

std::optional<std::string> GameSettings::CheckTimeout(double seconds) {
  // NaN makes both comparisons false and would slip through them, so isfinite has to catch it.
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3600)
    return "the request time-out must be a number of seconds above 0 and at most 3600";
  return std::nullopt;
}

std::optional<std::string> GameSettings::CheckWebAddress(const std::string& url,
                                                         const std::string& what,
                                                         bool endsInSlash) {
  bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  size_t hostStart = url.find("://") + 3;
  if (!scheme || url.size() <= hostStart || url[hostStart] == '/')
    return what + " must be an http or https address: " + url;
  for (char c : url)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      return what + " holds white space or control characters";
  if (endsInSlash && url.back() != '/') return what + " must end in \"/\": " + url;
  return std::nullopt;
}

std::optional<std::string> GameSettings::CheckSecret(const std::string& value,
                                                     const std::string& what) {
  if (value.empty()) return what + " must not be empty";
  for (char c : value)
    if (!std::isgraph(static_cast<unsigned char>(c)))
      return what + " must be printable characters without white space";
  return std::nullopt;
}

namespace {
enum class Kind { Address, OptionalSlashAddress, Secret };

// One row of the table: the JSON key, a pointer to the GameSettings member it fills, and the check
// to apply. LoadFile needs no branch of its own for a setting listed this way.
struct TextSetting {
  const char* key;
  std::string GameSettings::*field;
  Kind kind;
};

// The plain text settings beside the backend, key and time-out.
constexpr TextSetting kTextSettings[] = {
    {"kelm_url", &GameSettings::kelmUrl, Kind::OptionalSlashAddress},
    {"kelm_app_token", &GameSettings::kelmAppToken, Kind::Secret},
    {"kelm_app_secret", &GameSettings::kelmAppSecret, Kind::Secret},
    {"attribution_api_key", &GameSettings::attributionApiKey, Kind::Secret},
    {"attribution_secret", &GameSettings::attributionSecret, Kind::Secret},
    {"ad_app_key", &GameSettings::adAppKey, Kind::Secret},
    {"store_url", &GameSettings::storeUrl, Kind::Address},
    {"web_site_url", &GameSettings::webSiteUrl, Kind::Address},
};

std::optional<std::string> CheckText(const TextSetting& setting, const std::string& value) {
  const std::string what = std::string("\"") + setting.key + "\"";
  switch (setting.kind) {
    case Kind::Address:
      return GameSettings::CheckWebAddress(value, what, false);
    case Kind::OptionalSlashAddress:
      // Empty is accepted for this kind alone; for kelm_url it selects the default address.
      if (value.empty()) return std::nullopt;
      return GameSettings::CheckWebAddress(value, what, true);
    case Kind::Secret:
      return GameSettings::CheckSecret(value, what);
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> GameSettings::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  if (!in) return "cannot read " + file.string();
  std::stringstream ss;
  ss << in.rdbuf();
  auto root = JsonReader::ParseObject(ss.str());
  if (!root) return file.string() + " is not a JSON object";
  // Starting from a copy of the present settings, not from the defaults, lets keys absent from the
  // file keep their values.
  GameSettings next = *this;
  for (auto it = root->begin(); it != root->end(); ++it) {
    const std::string& k = it.key();
    const TextSetting* text = nullptr;
    for (const auto& t : kTextSettings)
      if (k == t.key) text = &t;
    if (k == "backend" && it->is_string()) {
      next.apiUrl = it->get<std::string>();
      if (auto e = CheckApiUrl(next.apiUrl)) return file.string() + ": " + *e;
    } else if (k == "signing_key" && it->is_string()) {
      next.signingKey = it->get<std::string>();
      if (auto e = CheckSigningKey(next.signingKey)) return file.string() + ": " + *e;
    } else if (k == "request_timeout" && it->is_number()) {
      next.requestTimeoutSeconds = it->get<double>();
      if (auto e = CheckTimeout(next.requestTimeoutSeconds)) return file.string() + ": " + *e;
    } else if (text && it->is_string()) {
      const std::string value = it->get<std::string>();
      if (auto e = CheckText(*text, value)) return file.string() + ": " + *e;
      next.*(text->field) = value;
    } else if (text || k == "backend" || k == "signing_key" || k == "request_timeout") {
      // Known keys arrive here when their JSON type did not match a branch above:
      // "request_timeout": "30" is reported as a wrong type, not as an unknown setting.
      return file.string() + ": \"" + k + "\" has the wrong type";
    } else {
      return file.string() + ": unknown setting \"" + k + "\"";
    }
  }
  *this = next;
  return std::nullopt;
}

}  // namespace game
