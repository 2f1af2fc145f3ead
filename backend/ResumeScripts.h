#pragma once
// The player's résumé: the jobs he has met, with his diploma of each, and
// where a job is offered.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and bad fields with
// kCodeBadFields. Neither script writes anything.
//
//   "get_resume.php"        no fields -> "data" {"jobs": [...]}: one entry
//                           per job he has played or holds, or is offered
//                           today in his current city (newspaper set and
//                           category jobs), and every job of a chain any of
//                           those belongs to, by job id. An entry: "id",
//                           "job_level", "name", "success" (his diploma:
//                           "1" or "0"), "has_crown" ("1" once a saved
//                           result of his paid the job's whole salary), and
//                           "user_job_id" (his last played instance) only
//                           once he has played it; a chain's jobs add
//                           "job_chain_id" and "chain_name" (the name of
//                           the chain's first level).
//   "get_job_locations.php" "j" job -> "data" {"locations": [...]}: where
//                           the job is offered, each {"pointer_type":
//                           "LOCATION", "location_name", "country_name"};
//                           an unknown job is refused with kCodeUnknownJob.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class ResumeScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kResumeScript = "get_resume.php";
  static constexpr const char* kJobLocationsScript = "get_job_locations.php";

  static constexpr int kCodeUnknownJob = 2;
  static constexpr std::int64_t kMaxId = 1000000000;

  ResumeScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {}
  ResumeScripts(const ResumeScripts&) = delete;
  ResumeScripts& operator=(const ResumeScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Resume(const ScriptCall& call);
  Reply JobLocations(const ScriptCall& call);

 private:
  using Caller = AccountScripts::Caller;

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
