#pragma once
// The scripts of the question games beside the job quiz: reports on faulty
// questions, the city diploma, and the single street question.
//
// Every call names the device in "uid" (its session proven before the
// script runs); an unknown device is refused with
// AccountScripts::kCodeUnknownUser and bad fields with kCodeBadFields. A
// player acts in the city he is in (the start city until he has moved): a
// call naming another city is refused with kCodeNotAllowed. Refusals write
// nothing.
//
// Question reports.
//   "report_question.php"  "q" a job-quiz or street question id; "r" the
//                          player's description (at most kMaxReportBytes)
//                          and "rt" "1" malformed / "0" another fault, both
//                          or neither -> {"success": true};
//                          kCodeUnknownQuestion for an id no question has.
//                          One report per player and question: a later one
//                          replaces it.
//
// The city diploma. Each city has three levels; a level's ticket price and
// required streak and its chest are the server's (kDiplomaLevels), a
// requirement no higher than the questions a run of the city is served.
// The client buys a run by spending a level's price through
// "add_tickets.php", kept as a diploma payment (see ShopScripts.h), and
// then asks for its questions. A run is opened when
// "get_city_diploma_questions.php" serves it (OpenDiplomaRun), taking the
// newest diploma payment and keeping the tickets it paid; a run without
// one still serves its questions but pays for no level. Its streak is
// reported once, with the next "get_city_diploma.php" that names "s" and
// "sn": the streak counts up to the questions served, for level "sn" (1 to
// 3) when it is unlocked (level 1 always, a higher one once the level below
// is completed) and the run paid at least that level's price. A level is
// completed when a counted streak reaches its requirement; its chest is
// granted once, by "claim_city_diploma.php".
//   "get_city_diploma.php"  "l" his city; "s", "sn" both or neither ->
//                           "data" {"diploma": {"name",
//                           "city_diploma_price_1".."_3", "requirement_1"..,
//                           "max_streak_1".., "claimed_1".., "completed_1"..,
//                           "city_diploma_image_url"}}; a report without an
//                           open run of his city: kCodeNoRun; a locked
//                           level: kCodeLocked; a run that paid less than
//                           the level's price: kCodeNotPaid
//   "claim_city_diploma.php"  "n" level -> "data" the chest's rewards, each
//                           {"type": "COINS"/"TICKETS", "amount"}, paid into
//                           his wallets; kCodeNotCompleted, kCodeClaimed
//   "get_city_diploma_progress.php"  no fields -> "data" every city in id
//                           order: {"name", "completed_1".."_3"}
//   "get_city_diploma_toplist.php"  "l" his city -> "data" the players with
//                           a streak there, best first (kToplistRows, and his
//                           own row after them when he ranks lower):
//                           {"position", "username", "facebook_id",
//                           "max_streak", "diploma", "is_me"}; "facebook_id"
//                           is "" but on his own row and his network's
//                           friends' rows
//
// The street question. Serving one takes kStreetQuestionEnergy of his
// energy (the server's number; kCodeNoEnergy when he has less) and keeps
// the serving; each serving takes one answer. A question may be asked
// again, and while refills are free energy bounds nothing, so he is served
// at most kStreetServingsPerDay a UTC day (kCodeServedEnough beyond). A right answer records the
// question's own salary (StreetSalary) as a credit of kind
// RewardScripts::kSourceEarnedCash, which the city's "add_coins.php" with
// "src" "earned_cash" then takes; "coins" decides nothing.
//   "get_question.php"  "it" "1" an intro question, which the server picks
//                       among his city's (those he has not answered right
//                       first); "it" "0" with "i" one of his city's question
//                       ids (else kCodeNotInCity); "aq", "e" and "energy"
//                       are checked for form only -> "data" {"question_id",
//                       "question", "salary", "image_url",
//                       "correct_alternative", "wrong_alternative1".."3"}
//   "answered_sq.php"   "c" "1"/"0", "q" question id, "coins" -> "data"
//                       {"coins": what the answer credited}; kCodeNotServed
//                       when no serving of that question waits for an
//                       answer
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

class QuestionGameScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kReportQuestionScript = "report_question.php";
  static constexpr const char* kCityDiplomaScript = "get_city_diploma.php";
  static constexpr const char* kClaimCityDiplomaScript = "claim_city_diploma.php";
  static constexpr const char* kCityDiplomaProgressScript = "get_city_diploma_progress.php";
  static constexpr const char* kCityDiplomaToplistScript = "get_city_diploma_toplist.php";
  static constexpr const char* kQuestionScript = "get_question.php";
  static constexpr const char* kAnsweredScript = "answered_sq.php";

  // Script codes.
  static constexpr int kCodeUnknownQuestion = 1;  // report: no question has that id
  static constexpr int kCodeNoRun = 1;            // a streak report without an open run
  static constexpr int kCodeLocked = 2;           // a streak report of a locked level
  static constexpr int kCodeNotPaid = 3;          // a streak report the run did not pay for
  static constexpr int kCodeNotCompleted = 1;     // a claim of a level not completed
  static constexpr int kCodeClaimed = 2;          // a claim of a chest already granted
  static constexpr int kCodeNoEnergy = 1;         // less energy than a street question takes
  static constexpr int kCodeNotInCity = 2;        // not a street question of his city
  static constexpr int kCodeNoQuestion = 3;       // his city has no street question
  static constexpr int kCodeServedEnough = 4;     // the day's street servings are used up
  static constexpr int kCodeNotServed = 1;        // an answer no serving waits for

  struct DiplomaLevel {
    std::int64_t tickets;      // price of one run
    std::int64_t requirement;  // streak that completes the level
    std::int64_t coins;        // the chest
    std::int64_t chestTickets;
  };
  static constexpr DiplomaLevel kDiplomaLevels[] = {
      {2, 8, 100, 2},
      {4, 12, 200, 4},
      {6, 16, 400, 8},
  };
  static constexpr std::int64_t kDiplomaLevelCount = 3;
  static constexpr std::size_t kToplistRows = 50;

  static constexpr std::int64_t kStreetQuestionEnergy = 10;
  static constexpr std::int64_t kStreetServingsPerDay = 100;
  static constexpr std::size_t kMaxReportBytes = 1000;
  // The longest answered-question list "aq" a client may send.
  static constexpr std::size_t kMaxAnsweredListBytes = 64 * 1024;
  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxStreak = 1000000;

  // Creates the tables.
  QuestionGameScripts(Database& db, AccountScripts& accounts);
  QuestionGameScripts(const QuestionGameScripts&) = delete;
  QuestionGameScripts& operator=(const QuestionGameScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // Opens the account's diploma run in a city with that many questions
  // served, dropping any run still open; the run takes his newest diploma
  // payment. Inside the caller's transaction.
  static void OpenDiplomaRun(Database& db, std::int64_t accountId, std::int64_t cityId,
                             std::int64_t served, std::int64_t now);
  // The coins a right answer to a street question of that weight earns.
  static std::int64_t StreetSalary(std::int64_t weight);

  Reply ReportQuestion(const ScriptCall& call);
  Reply CityDiploma(const ScriptCall& call);
  Reply ClaimCityDiploma(const ScriptCall& call);
  Reply CityDiplomaProgress(const ScriptCall& call);
  Reply CityDiplomaToplist(const ScriptCall& call);
  Reply Question(const ScriptCall& call);
  Reply Answered(const ScriptCall& call);

 private:
  // The requirement of a level (1 to 3) in a city whose runs are served
  // that many questions: the level's own, no higher than that, and at
  // least 1.
  static std::int64_t Requirement(std::int64_t served, std::int64_t level);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
