#pragma once
// A job as the older job listing, the player's held jobs, the pre-job
// screen and the tourist-center card see it. Each source fills its own set
// of keys; a parser always builds a fresh record.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

class Job {
 public:
  // Defaults of the older listing when the reply leaves them out.
  static constexpr int kListingMaxSalary = 200;
  static constexpr int kListingEnergy = 20;

  bool Golden = false;
  // The player's own instance of the job; 0 when he does not hold it.
  int64_t UserJobId = 0;
  int64_t JobId = 0;
  // 0 or less for a job outside any chain.
  int64_t JobChainId = 0;
  int JobLevel = 0;
  int SearchPreassure = 0;
  // No source fills it.
  std::optional<std::string> AchievementKey;
  std::optional<std::string> JobName;
  std::string DescriptionShort;
  std::string DescriptionBoss;
  std::string Description;
  // "Question" for a quiz job, else the mini-game scene.
  std::optional<std::string> SceneName;
  std::optional<std::string> LocalName;
  int MaxSalary = 0;
  int SalaryPerItem = 0;
  int MinSuccessSalary = 0;
  int Energy = 0;
  bool Applied = false;
  bool Played = false;
  bool Success = false;
  bool JobPlayedBefore = false;
  bool DiplomaSuccess = false;
  bool JobChainJob1Success = false;
  bool JobChainJob2Success = false;
  bool JobChainJob3Success = false;
  bool JobChainJob1Played = false;
  bool JobChainJob2Played = false;
  bool JobChainJob3Played = false;
  std::string JobChainJob1Name;
  std::string JobChainJob2Name;
  std::string JobChainJob3Name;

  // The display name: the localised one, else the internal one.
  std::string getName() const;

  // A job of the older listing ("data" items, or "golden_job" with golden
  // set); none when one of its required numbers is missing or unreadable.
  static std::optional<Job> FromListing(const Json& item, bool golden = false);
  // A held job ("jobs" items); none when "user_job_id" is missing or not a
  // whole number.
  static std::optional<Job> FromHeldJob(const Json& item);
  // The single job of the pre-job screen.
  static Job FromSingleJob(const Json& data);
  // A whole number as the backend sends one: an integer, a float without a
  // fraction, or the text of either. Flags are no number.
  static std::optional<int64_t> WholeNumber(const Json& value);
};

}  // namespace game
