#pragma once
// The older result screen's save: the earnings of a held job he started.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and bad fields with
// kCodeBadFields. Refusals write nothing.
//
//   "save_job_earnings.php"  "j" user job, "e" earned -> closes the open
//                            start of that held job of his and pays it;
//                            "data" the result (SaveEarnings). Refused
//                            with JobScripts::kCodeNoOpenStart when the
//                            user job is not his or has no open start.
//
// As with "save_job_results.php" the earnings are the claim cut to the
// job's ceiling (JobScripts::SaveCeiling) and to what the time since the
// start allows (JobScripts::PaceCeiling); the diploma, the wallet's share
// and the tickets are the server's, and the total goes to his coins here.
// The screen's extra-salary video may then claim a quarter of the total
// once, and only for his last saved job.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class JobEarningsScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kSaveEarningsScript = "save_job_earnings.php";
  static constexpr const char* kWalletKind = "wallet";
  static constexpr std::int64_t kMaxId = 1000000000;

  JobEarningsScripts(Database& db, AccountScripts& accounts);
  JobEarningsScripts(const JobEarningsScripts&) = delete;
  JobEarningsScripts& operator=(const JobEarningsScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // "data": "job_id", "job_level", "max_salary" (the job's salary),
  // "min_success_salary_float" (decimal text), "earnings",
  // "wallet_earnings", "wallet_factor" (percent), "total_earnings",
  // "has_received_diploma", "next_wallet_id" (0 when none is left),
  // "have_maximum_wallet", "have_wallet", "wallet_image_url", "scene_name",
  // "next_wallet_image_url" (when a next wallet exists), "job_name" and
  // "tickets_granted". A total his wallet cannot take (past
  // RewardScripts::kMaxCoins) is refused with kCodeBadFields and leaves the
  // start open.
  Reply SaveEarnings(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
