#include "engine/ContentBundles.h"

#include "engine/World.h"

namespace engine {
namespace {
struct BundleState {
  std::vector<std::string> activeVariants;
};
}  // namespace

void ContentBundles::SetActiveVariants(std::vector<std::string> variants) {
  World::Current().State<BundleState>().activeVariants = std::move(variants);
}

const std::vector<std::string>& ContentBundles::ActiveVariants() {
  return World::Current().State<BundleState>().activeVariants;
}

}  // namespace engine
