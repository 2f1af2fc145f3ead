#pragma once
// Content bundles: the variants to prefer when a bundle comes in several
// ("hd", "sd", "loc_" + language). Fetching and the download cache grow here.
#include <string>
#include <vector>

namespace engine {

class ContentBundles {
 public:
  // In order of preference.
  static void SetActiveVariants(std::vector<std::string> variants);
  static const std::vector<std::string>& ActiveVariants();
};

}  // namespace engine
