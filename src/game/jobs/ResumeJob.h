#pragma once
// The résumé's records: the jobs the player can hold a diploma for, job
// chains (one job on each of the levels 1 to 3) and single jobs, read from
// "get_resume.php", and the orders the résumé lists them in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct ResumeJob {
  int64_t JobId = 0;
  // His instance of the job; below 1 when he has never played it.
  int64_t UserJobId = 0;
  int JobLevel = 0;
  std::string Name;
  bool Earned = false;
  bool Crown = false;

  bool Played() const { return UserJobId > 0; }
};

struct ResumeChainJob {
  // The backpack's grid marks its chain rows; the résumé list keeps chains
  // apart and leaves it false.
  bool IsChain = false;
  int64_t JobChainId = 0;
  std::string Name;
  std::optional<ResumeJob> Job1;
  std::optional<ResumeJob> Job2;
  std::optional<ResumeJob> Job3;

  // All three levels are there.
  bool Complete() const { return Job1 && Job2 && Job3; }
  // The job of level 1 to 3; none for another level or an empty slot.
  const ResumeJob* Level(int level) const;
};

struct ResumeJobLocation {
  std::string Name;
};

enum class ResumePopupOrder { Name = 0, Diploma = 1, DiplomaReversed = 2, Crown = 3 };

// A "get_resume.php" reply read in reply order.
struct ResumeData {
  std::vector<ResumeJob> Jobs;
  std::vector<ResumeChainJob> JobChains;
  // Every row as the backpack's grid shows them, in reply order: chains
  // (marked IsChain) and single jobs (in Job1) alike.
  std::vector<ResumeChainJob> Rows;
  // Entries with a diploma, and all entries.
  int Earned = 0;
  int Total = 0;

  // None unless the reply is an object whose "data" object holds a list
  // "jobs" of entries each with readable "id", "job_level", "success" and
  // "has_crown" (and "user_job_id" and "job_chain_id" when sent).
  static std::optional<ResumeData> Read(const Json& reply);
};

// One group of rows as the résumé lays them out: chains a row each, single
// jobs two to a row.
struct ResumeList {
  std::vector<ResumeChainJob> Chains;
  std::vector<ResumeJob> Jobs;
};

// The groups to lay out for an order, in the order they are shown. Every
// sort keeps the reply order among equal keys.
std::vector<ResumeList> OrderResume(const std::vector<ResumeChainJob>& chains,
                                    const std::vector<ResumeJob>& jobs, ResumePopupOrder order);

// The backpack grid's rows in its order 1 (by diplomas), 2 (by name) or 3
// (by crowns); none for another number. Sorts are stable.
std::vector<ResumeChainJob> OrderBackpackResume(const std::vector<ResumeChainJob>& rows, int order);

// A "get_job_locations.php" reply's locations; none when it is not an
// object with "data.locations" a list of objects. The whole-world entry is
// named by `wholeWorld`.
std::optional<std::vector<ResumeJobLocation>> ReadJobLocations(const Json& reply,
                                                               const std::string& wholeWorld);

// "A, B and C" inside the available-in term; the whole-world name alone
// stays as it is.
std::string LocationsText(const std::vector<ResumeJobLocation>& locations,
                          const std::string& wholeWorld, const std::string& availableIn,
                          const std::string& andWord);

}  // namespace game
