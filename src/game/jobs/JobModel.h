#pragma once
// A job as the newspaper, the job wheel, the selected-job card and today's
// jobs see it: with its category and every player's tries, from which the
// card derives a difficulty.
#include <cstdint>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct JobModel {
  int64_t Id = 0;
  int64_t JobChainId = 0;
  int64_t CategoryId = 0;
  // "Question" for a quiz job.
  std::string SceneName;
  // The localised name; the model has no other.
  std::string Name;
  std::string CategoryName;
  std::string ShortDescription;
  std::string BossDescription;
  std::string Description;
  int MaxSalary = 0;
  int MinSuccessSalary = 0;
  int SalaryPerItem = 0;
  int Energy = 0;
  int JobLevel = 0;
  int SearchPreassure = 0;
  int64_t JobTotalSuccess = 0;
  int64_t JobTotalFails = 0;
  // The player has a diploma result for the job.
  bool Played = false;
  bool DiplomaSuccess = false;

  int64_t JobTotalTries() const { return JobTotalSuccess + JobTotalFails; }
  // Successes per try; 0 without tries.
  float JobSuccessRatio() const;

  // Every number leniently, every text empty when missing.
  static JobModel Parse(const Json& json);
};

}  // namespace game
