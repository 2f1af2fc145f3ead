#include "game/activities/SightsManager.h"

namespace game {

SightsManager* SightsManager::Instance() { return nullptr; }
SightsManager* SightsManager::Init(int64_t) { return nullptr; }

}  // namespace game
namespace game {
void SightsManager::RenderSights(const Json&) {}
}  // namespace game
