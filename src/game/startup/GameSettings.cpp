/*
 * Checks settings one value at a time and reads them from a JSON file. LoadFile works on a copy of
 * the object, runs the matching check on each value it takes over, and assigns the copy back once
 * the whole file has passed. The checks are static and touch no shared state, so values from
 * elsewhere can go through them too. An empty result means success.
 */
#include "game/startup/GameSettings.h"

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
  // Without "://" find gives npos and the sum wraps round to 2; that does no harm, because scheme
  // is then false and is tested first.
  size_t hostStart = url.find("://") + 3;
  if (!scheme || url.size() <= hostStart)
    return "the backend address must be an http or https address: " + url;
  if (url.back() != '/') return "the backend address must end in \"/\": " + url;
  for (char c : url)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      return "the backend address holds white space or control characters";
  return std::nullopt;
}

std::optional<std::string> GameSettings::CheckSigningKey(const std::string& key) {
  if (key.size() != 80) return "the signing key must be 80 hexadecimal digits";
  for (char c : key)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
      return "the signing key must be lower-case hexadecimal digits";
  return std::nullopt;
}

std::optional<std::string> GameSettings::CheckTimeout(double seconds) {
  // The isfinite test is what stops NaN, which compares false with both bounds and would otherwise
  // pass.
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3600)
    return "the request time-out must be a number of seconds above 0 and at most 3600";
  return std::nullopt;
}

std::optional<std::string> GameSettings::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  if (!in) return "cannot read " + file.string();
  std::stringstream ss;
  ss << in.rdbuf();
  auto root = JsonReader::ParseObject(ss.str());
  if (!root) return file.string() + " is not a JSON object";
  GameSettings next = *this;
  for (auto it = root->begin(); it != root->end(); ++it) {
    const std::string& k = it.key();
    if (k == "backend" && it->is_string()) {
      next.apiUrl = it->get<std::string>();
      if (auto e = CheckApiUrl(next.apiUrl)) return file.string() + ": " + *e;
    } else if (k == "signing_key" && it->is_string()) {
      next.signingKey = it->get<std::string>();
      if (auto e = CheckSigningKey(next.signingKey)) return file.string() + ": " + *e;
    } else if (k == "request_timeout" && it->is_number()) {
      next.requestTimeoutSeconds = it->get<double>();
      if (auto e = CheckTimeout(next.requestTimeoutSeconds)) return file.string() + ": " + *e;
    } else if (k == "backend" || k == "signing_key" || k == "request_timeout") {
      // A known key gets here only with a value of another JSON type, since the branches above ask
      // for name and type together: "request_timeout": "30" is refused as a string.
      return file.string() + ": \"" + k + "\" has the wrong type";
    } else {
      return file.string() + ": unknown setting \"" + k + "\"";
    }
  }
  *this = next;
  return std::nullopt;
}

}  // namespace game
