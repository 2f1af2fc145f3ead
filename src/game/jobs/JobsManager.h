#pragma once
// The player's held jobs in the current city, shown as job places.
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class Job;

class JobsManager : public engine::Behaviour {
 public:
  static JobsManager* Instance();
  static JobsManager* Init(int64_t cityId);
  // The cached record of a held job, or null.
  static const Job* GetJob(int64_t userJobId);

  void RenderJobs(const Json& jobList);
  void ShowAll();
  void RemoveAndRefresh();
  void Refresh();
};

}  // namespace game
