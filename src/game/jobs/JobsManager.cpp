#include "game/jobs/JobsManager.h"

namespace game {

JobsManager* JobsManager::Instance() { return nullptr; }
JobsManager* JobsManager::Init(int64_t) { return nullptr; }
const Job* JobsManager::GetJob(int64_t) { return nullptr; }
void JobsManager::RenderJobs(const Json&) {}
void JobsManager::ShowAll() {}
void JobsManager::RemoveAndRefresh() {}
void JobsManager::Refresh() {}

}  // namespace game
