#pragma once
// The two string bundles that carry inputs to the next scene or popup and
// outcomes back to the city. Values are text; numbers are decimal.
#include <map>
#include <optional>
#include <string>

namespace game {

using Bundle = std::map<std::string, std::string>;

class ParameterPassing {
 public:
  static void PutParameter(const std::string& key, const std::string& value);
  static void PutResult(const std::string& key, const std::string& value);
  // A copy of the bundle, or none when it does not exist.
  static std::optional<Bundle> GetParameterBundle();
  static std::optional<Bundle> GetResultBundle();
  static void ClearParameter(const std::string& key);
  static void ClearResultParameter(const std::string& key);
  // Drops the whole result bundle.
  static void ClearResults();
};

}  // namespace game
