#pragma once
// The older job newspaper's scripts: a city's paper of the day with its
// golden job, applying for an ad, and unlocking the golden job for tickets.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and bad fields with
// kCodeBadFields. Refusals write nothing.
//
//   "get_jobs_for_city.php" "c" city, "nk" optional paper key -> "data" the
//                           kPaperAds ads of his paper of the day in the
//                           city, each with his "applied", "played",
//                           "success", "diploma_success" and chain steps;
//                           "location_name", "call_again_price",
//                           "new_paper_price"; "tourist_center_job", the
//                           city's tourist-center job, when it has one;
//                           from game day
//                           kFirstGoldenDay "golden_job",
//                           "next_golden_job_seconds",
//                           "golden_tickets_price". "nk" above 0 renews the
//                           paper only when a spend of kNewPaperPrice
//                           tickets is left to take (a payment the shop
//                           keeps, see ShopScripts.h, which no other grant
//                           took); otherwise the paper stays. A city other
//                           than his current one is refused with
//                           kCodeNotCurrentCity.
//   "apply_to_job.php"      "j" job, "golden" optional "0"/"1", "c"
//                           optional city -> "data" {"user_job_id"}: the
//                           held job. Without "c" an ad of his current
//                           paper, or with "golden" "1" its unlocked golden
//                           job; with "c" his current city's tourist-center
//                           job (TouristCenterJob). Refused with
//                           kCodeNotOffered for any other job, kCodeTaken
//                           for a job he holds or was hired for today, and
//                           kCodeJobWaiting while any job he applied for
//                           is not played.
//   "unlock_golden_job.php" "p" the price -> unlocks today's golden job now;
//                           "p" must be kGoldenUnlockPrice (kCodeBadFields
//                           otherwise). Code kCodeNotEnoughTickets with
//                           "amount", the tickets missing, when he has too
//                           few; kCodeNotLocked when there is nothing to
//                           unlock.
//
// A paper is kPaperAds jobs of the city outside its starter jobs, fixed for
// the game day; a bought paper is the next generation, putting first the
// jobs the last one lacked. The golden job of a day is one of the city's
// single jobs, never in the paper nor the tourist center's job. It is
// locked for kGoldenLockSeconds after each golden hire.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class NewspaperScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kJobsForCityScript = "get_jobs_for_city.php";
  static constexpr const char* kApplyScript = "apply_to_job.php";
  static constexpr const char* kUnlockGoldenScript = "unlock_golden_job.php";

  static constexpr int kCodeNotOffered = 2;        // not an ad, golden or tourist job he may take
  static constexpr int kCodeTaken = 3;             // held, or hired for today already
  static constexpr int kCodeJobWaiting = 4;        // a job he applied for is not played
  static constexpr int kCodeNotLocked = 5;         // no locked golden job to unlock
  static constexpr int kCodeNotCurrentCity = 6;    // a listing of a city he is not in
  static constexpr int kCodeNotEnoughTickets = 1;  // the unlock costs more than he has

  static constexpr std::size_t kPaperAds = 4;
  // Prices, in tickets.
  static constexpr std::int64_t kCallAgainPrice = 2;
  static constexpr std::int64_t kNewPaperPrice = 5;
  static constexpr std::int64_t kGoldenUnlockPrice = 10;
  static constexpr std::int64_t kFirstGoldenDay = 2;
  static constexpr std::int64_t kGoldenLockSeconds = 24 * 3600;
  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxNewspaperKey = 1000000;

  NewspaperScripts(Database& db, AccountScripts& accounts);
  NewspaperScripts(const NewspaperScripts&) = delete;
  NewspaperScripts& operator=(const NewspaperScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // The job the city's tourist center offers: its lowest-id job outside
  // any chain and the starter jobs; 0 when it has none.
  static std::int64_t TouristCenterJob(Database& db, std::int64_t cityId);

  Reply JobsForCity(const ScriptCall& call);
  Reply Apply(const ScriptCall& call);
  Reply UnlockGolden(const ScriptCall& call);

 private:
  struct Caller {
    std::int64_t account = 0;
    std::int64_t currentCity = 0;
    std::int64_t day = 0;
  };
  // Where he stands with a job in a city today.
  struct Standing {
    bool applied = false;
    bool played = false;
    bool success = false;
  };
  std::variant<Caller, int> FindCaller(const ScriptCall& call);
  // Today's golden job of the city; 0 before kFirstGoldenDay or when the
  // city has no single job to spare.
  std::int64_t GoldenJob(const Caller& who, std::int64_t city);
  // The ads of his paper of the day in the city, made when there is none;
  // renewed when `renew`. Inside a transaction.
  std::vector<std::int64_t> Paper(const Caller& who, std::int64_t city, bool renew);
  Standing StandingOf(const Caller& who, std::int64_t city, std::int64_t job);
  // Seconds until his golden job unlocks; 0 when it is open.
  std::int64_t GoldenLockLeft(std::int64_t account);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
