/*
 * Both bundles live in the state of the current world, so a call works on whichever world is
 * current at that moment. A bundle comes into being with its first put; until then the getters
 * return none and clearing a key does nothing.
 */
#include "game/common/ParameterPassing.h"

#include "engine/World.h"

namespace game {
namespace {

struct Bundles {
  std::optional<Bundle> parameterBundle;
  std::optional<Bundle> resultBundle;
};

Bundles& B() { return engine::World::Current().State<Bundles>(); }

void Put(std::optional<Bundle>& b, const std::string& key, const std::string& value) {
  // Only the first put creates the map; putting a key again replaces its value.
  if (!b) b.emplace();
  (*b)[key] = value;
}

}  // namespace

void ParameterPassing::PutParameter(const std::string& k, const std::string& v) {
  Put(B().parameterBundle, k, v);
}
void ParameterPassing::PutResult(const std::string& k, const std::string& v) {
  Put(B().resultBundle, k, v);
}
std::optional<Bundle> ParameterPassing::GetParameterBundle() { return B().parameterBundle; }
std::optional<Bundle> ParameterPassing::GetResultBundle() { return B().resultBundle; }
void ParameterPassing::ClearParameter(const std::string& k) {
  // Erasing the last key leaves an empty bundle, not none.
  if (B().parameterBundle) B().parameterBundle->erase(k);
}
void ParameterPassing::ClearResultParameter(const std::string& k) {
  if (B().resultBundle) B().resultBundle->erase(k);
}
void ParameterPassing::ClearResults() { B().resultBundle.reset(); }

}  // namespace game
