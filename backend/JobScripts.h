#pragma once
// The game's job scripts: the player's held jobs in a city, today's job of
// a wheel category, a category's jobs, and the weather of the player's game
// day. The older newspaper's listing is NewspaperScripts'.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and bad fields with
// kCodeBadFields. Refusals write nothing.
//
//   "get_user_jobs.php"       "c" city -> "data" {"jobs": held-job list}
//   "get_job_in_category.php" "c" category -> "data" today's job, the same
//                             all game day; code kCodeNoJob when the
//                             player's city has none in the category
//   "get_jobs.php"            "c" category -> "data" the category's jobs
//                             in the player's city
//   "get_weather.php"         "c" city, "weather" -> "weather",
//                             "weather_item", "weather_energy_factor"
//                             beside the envelope and in "data"
//
// The road of a job. A job is offered to a player on his game day by his
// newspaper set and by today's job of each category in his current city.
// Starting one takes its energy (the server's number, never the client's)
// and opens a start; only an open start can be saved, once, and the save
// pays what the server decides. One start is open at a time: a start of
// another job drops the one before, and a start of the job already open
// answers as done and takes nothing more. A job starts once a game day
// from the newspaper or a category; a second start of a played job is the
// replay its video offers, a video claim the server counts, a few a game
// day (ShopScripts::kJobVideosPerDay).
//
//   "get_newspaper.php"       "nk" optional "0"/"1" -> "data" the six jobs
//                             of his newspaper set, the same all game day;
//                             "1" renews it when a spent swap booster left
//                             a renewal, and otherwise keeps it; kCodeNoSwap,
//                             the renewal kept, when no job would change
//   "swap_jobs.php"           no fields -> renews today's job of every
//                             category, when a spent swap booster left a
//                             renewal and at least one job changes (else
//                             kCodeNoSwap, the renewal kept); "data" the new
//                             category jobs
//   "apply_and_start_job.php" "j" job -> starts a job offered to him today;
//                             kCodeNoEnergy when short, kCodeNotOffered,
//                             kCodePlayedToday for a second start of the
//                             day past the day's replay videos
//   "start_job.php"           "j" user job -> starts a job he holds in his
//                             city ("skip_energy" is not read)
//   "get_job.php"             "j" user job -> "data" his user job
//   "save_job_results.php"    "j" job, "e" earned, "vb" card video "0"/"1"
//                             (paid only while the day has salary videos),
//                             "rd" (not read beyond its form) -> closes the
//                             open start of the job and pays it; "data" the
//                             result (SaveResults)
//   "get_job_questions.php"   "i" job, "q_count" 1 to kMaxQuizQuestions ->
//                             "job", "questions" and, for a job with a
//                             salary table, "question_job_salary" at the
//                             top level (JobQuestions)
//   "get_city_diploma_questions.php"  no fields -> "data" the questions of
//                             the quiz jobs of his current city, in an
//                             order of this run; opens the run whose streak
//                             the diploma reports once (QuestionGameScripts)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class JobScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kUserJobsScript = "get_user_jobs.php";
  static constexpr const char* kJobInCategoryScript = "get_job_in_category.php";
  static constexpr const char* kJobsScript = "get_jobs.php";
  static constexpr const char* kWeatherScript = "get_weather.php";

  static constexpr const char* kNewspaperScript = "get_newspaper.php";
  static constexpr const char* kSwapJobsScript = "swap_jobs.php";
  static constexpr const char* kApplyAndStartScript = "apply_and_start_job.php";
  static constexpr const char* kStartJobScript = "start_job.php";
  static constexpr const char* kJobScript = "get_job.php";
  static constexpr const char* kSaveResultsScript = "save_job_results.php";
  static constexpr const char* kJobQuestionsScript = "get_job_questions.php";
  static constexpr const char* kCityDiplomaQuestionsScript = "get_city_diploma_questions.php";

  static constexpr int kCodeNoJob = 1;        // no job of the category in the player's city
  static constexpr int kCodeNoEnergy = 1;     // a start: less energy than the job takes
  static constexpr int kCodeNotOffered = 2;   // not a job offered to, held by or started by him
  static constexpr int kCodeNoOpenStart = 3;  // a save without an open start of the job
  static constexpr int kCodeNoSwap = 4;       // a swap no spent swap booster left a renewal for
  static constexpr int kCodePlayedToday = 5;  // started today already, and no replay video left

  // Jobs of a newspaper set.
  static constexpr std::size_t kNewspaperJobs = 6;
  // Questions one quiz may ask for, and what a quiz that names no count
  // (a souvenir's or a city event's) is given.
  static constexpr std::int64_t kMaxQuizQuestions = 20;
  static constexpr std::int64_t kDefaultQuizQuestions = 10;
  // Questions of one city-diploma run; the client reshuffles them when
  // they are used up.
  static constexpr std::int64_t kCityDiplomaQuestions = 30;
  // A quiz pays at most twice its salary (its one double-cash bonus).
  static constexpr std::int64_t kQuizDoubleFactor = 2;
  // A wallet item adds this share of the salary, in percent.
  static constexpr std::int64_t kWalletBonusPercent = 10;
  static constexpr const char* kWalletItemKind = "wallet";
  // The diploma items a job's diploma earns, by job level: the first for
  // level 1, the last for kDiplomaItemLevels and above.
  static constexpr std::int64_t kFirstDiplomaItem = 90;
  static constexpr std::int64_t kDiplomaItemLevels = 3;

  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxWeatherMode = 9;
  // The weather shows from this game day on; every earlier day is cloudy.
  static constexpr std::int64_t kFirstWeatherDay = 15;

  JobScripts(Database& db, AccountScripts& accounts);
  JobScripts(const JobScripts&) = delete;
  JobScripts& operator=(const JobScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // The questions a city-diploma run in the city is served: its quiz
  // questions the quiz can read, at most kCityDiplomaQuestions.
  static std::int64_t CityDiplomaRunSize(Database& db, std::int64_t cityId);

  // The account's game day: 1 on the day it registered, 0 before. The one
  // place the job scripts and the parts of the city reply take it from.
  static std::int64_t GameDay(Database& db, const AccountScripts& accounts, std::int64_t accountId);

  Reply UserJobs(const ScriptCall& call);
  Reply JobInCategory(const ScriptCall& call);
  Reply Jobs(const ScriptCall& call);
  Reply Weather(const ScriptCall& call);
  Reply Newspaper(const ScriptCall& call);
  Reply SwapJobs(const ScriptCall& call);
  Reply ApplyAndStart(const ScriptCall& call);
  Reply StartJob(const ScriptCall& call);
  Reply Job(const ScriptCall& call);
  // "data": "id", "job_level", "earnings" (the claimed "e" up to the job's
  // ceiling: for a quiz its salary, or twice it for the first play of the
  // job that claims more (its double cash); for a mini game its own
  // "max_earnings", or its salary when it has none; and up to what the time
  // since the start allows, PaceCeiling), "video_earnings" (a
  // quarter of it for "vb" "1" while the game day has a salary video
  // left, which it counts; else 0),
  // "wallet_earnings", "has_received_diploma" (earnings reached the job's
  // success salary), "wallet" (null or the wallet item with "image_url")
  // and "job_name". The total goes to his coins here; without a counted
  // card video the quarter the result screen's video offers is left as a
  // coin credit,
  // which replaces any an earlier save left unclaimed. A total his wallet
  // cannot take (past RewardScripts::kMaxCoins) is refused with
  // kCodeBadFields and leaves the start open. A diploma leaves the credit
  // of its level's diploma item (kFirstDiplomaItem on).
  Reply SaveResults(const ScriptCall& call);
  // For a quiz job he holds: an open start of it or a user job of it in
  // his current city not yet played. Sent without "q_count" (as the souvenir and the city-event
  // quizzes ask) it is given kDefaultQuizQuestions; then an event's quiz
  // job of a running event may be asked for without holding it, and any
  // other job he has an open start of is a souvenir quiz: the first serving
  // per start records the one ticket a fully right souvenir quiz adds
  // ("add_tickets.php" with "t" 1), replacing one an earlier souvenir quiz
  // left unclaimed. An unknown job, a mini game's or one he does not hold
  // is refused with kCodeNotOffered.
  Reply JobQuestions(const ScriptCall& call);
  Reply CityDiplomaQuestions(const ScriptCall& call);

  // The salary a video adds: a quarter, halves to the even neighbour, as
  // the result screen rounds it.
  static std::int64_t VideoShare(std::int64_t earnings);
  // The most one save of the job pays him: for a quiz its salary, or twice
  // it while no saved start of the job was paid above the salary; for a
  // mini game its "max_earnings", else its salary. `job` holds the job's
  // "kind", "salary" and "max_earnings". Inside a transaction.
  static std::int64_t SaveCeiling(Database& db, std::int64_t account, std::int64_t jobId,
                                  const Database::Row& job);
  // A person's fastest pace, which bounds what a start can earn in the time
  // it has run: a quiz answer a second (a tap on the card, past its
  // countdown and its card-out, takes longer), four items a second of a mini
  // game (no game's targets come faster).
  static constexpr std::int64_t kSecondsPerAnswer = 1;
  static constexpr std::int64_t kItemsPerSecond = 4;
  // The most a start `seconds` old can have earned, at most `ceiling`: the
  // answers or items of that time at the job's pay per item ("salary_per_item";
  // for a quiz at its best, double cash and the highest factor of its salary
  // table). A job without a pay per item takes a tenth of its salary. `job`
  // holds the job's "kind", "salary", "salary_per_item" and "salary_table".
  static std::int64_t PaceCeiling(const Database::Row& job, std::int64_t ceiling,
                                  std::int64_t seconds);

 private:
  using Caller = AccountScripts::Caller;
  // The jobs of his newspaper set today, in slot order; made when there is
  // none yet, and renewed once when `renew` and a renewal is left. None,
  // with the renewal kept, when renewing would change no job. Inside a
  // transaction.
  std::optional<std::vector<std::int64_t>> NewspaperSet(const Caller& who, std::int64_t day,
                                                        bool renew);
  // Whether the job is in his newspaper set or among his category jobs of
  // the day.
  bool Offered(const Caller& who, std::int64_t day, std::int64_t jobId);
  // Takes the energy and opens a start, dropping any open one; an open
  // start of the same job (and user job) is kept and nothing is taken.
  // Inside a transaction; false, with nothing written, when he has too
  // little.
  bool OpenStart(const Caller& who, std::int64_t jobId, std::int64_t userJobId, std::int64_t energy,
                 std::int64_t day);
  // Whether a start of the job from the newspaper or a category was opened
  // on the game day, and whether it is still open. Inside a transaction.
  bool StartedOn(const Caller& who, std::int64_t jobId, std::int64_t day, bool openOnly);

  Database& db_;
  AccountScripts& accounts_;
};

// The weather of a game day: "weather", "weather_item",
// "weather_energy_factor"; cloudy at factor 1 before kFirstWeatherDay.
nlohmann::ordered_json WeatherOfDay(std::int64_t accountId, std::int64_t cityId,
                                    std::int64_t gameDay);

}  // namespace backend
