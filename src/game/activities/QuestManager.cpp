#include "game/activities/QuestManager.h"

namespace game {

QuestManager* QuestManager::Instance() { return nullptr; }
QuestManager* QuestManager::Init(int64_t) { return nullptr; }

}  // namespace game
namespace game {
void QuestManager::RenderQuest(const Json&) {}
}  // namespace game
