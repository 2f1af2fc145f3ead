#pragma once
// The city-event scripts: the event with its missions, the player's progress
// and a calendar event's packages; a mission's start, the save of a finished
// event game's result and the claim of its reward.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser and bad fields
// with kCodeBadFields. Refusals write nothing. The events come from
// "events.json" of the seed folder; events a database lacks are added.
//
//   "get_event.php"          "i" event, optional (the first running one) ->
//                            "data" the event, "rewards" (its missions with
//                            his "result", "started", "claimed" and
//                            "seconds_left_until_play"), "special_rewards"
//                            (a calendar event's packages)
//   "start_event_reward.php" "i" mission -> opens a start of the mission once
//                            its replay wait is over (kCodeWait, "data"
//                            {"seconds_left"}); a calendar mission only on
//                            its day, give or take a day of time zones
//                            (kCodeNotToday); a start already open answers
//                            as done
//   "save_event_reward.php"  "i" mission, "r" result -> closes his open start
//                            (kCodeNotStarted without one), keeps the best
//                            result up to what the mission's job can pay
//                            (ResultCeiling) and starts the replay wait;
//                            "data" {"id", "result"}
//   "claim_event_reward.php" "i" mission -> once his result reached the
//                            mission's minimum (kCodeNotReached), pays the
//                            mission's own reward once (kCodeClaimed after),
//                            and a calendar package whose count of claimed
//                            days it reaches; "data" {"reward_type",
//                            "reward_value", "packages" (ids, when some)}
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class EventScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kGetEventScript = "get_event.php";  // "i": event id, optional
  static constexpr const char* kStartRewardScript = "start_event_reward.php";  // "i": mission
  static constexpr const char* kSaveRewardScript =
      "save_event_reward.php";  // "i": mission, "r": result
  static constexpr const char* kClaimRewardScript = "claim_event_reward.php";  // "i": mission
  static constexpr const char* kSeedFile = "events.json";

  // Script codes.
  static constexpr int kCodeNoEvent = 1;     // no such event, or it has ended
  static constexpr int kCodeNoMission = 2;   // no such mission, or its event has ended
  static constexpr int kCodeWait = 3;        // a start before the mission's replay wait is over
  static constexpr int kCodeNotStarted = 4;  // a save without an open start of the mission
  static constexpr int kCodeNotReached = 5;  // a claim below the mission's minimum
  static constexpr int kCodeClaimed = 6;     // a start or claim of a claimed mission
  static constexpr int kCodeNotToday = 7;    // a calendar mission started off its day

  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxResult = 1000000;
  // A calendar mission may be started this many days either side of its
  // day on the server's clock: the player's day is his time zone's.
  static constexpr std::int64_t kCalendarSlackDays = 1;
  // Reward kinds.
  static constexpr const char* kRewardCoins = "COINS";
  static constexpr const char* kRewardTickets = "TICKETS";
  static constexpr const char* kRewardItem = "ITEM";

  // Creates the tables and adds the seed file's events the database lacks
  // (a missing file adds none). Throws std::runtime_error on an unreadable
  // seed file.
  EventScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  // The most one game of a mission can give: for a quiz job its questions
  // at the mission's pay per item at the job's best salary factor, for a
  // mini game its own "max_earnings" (else its salary); never more than
  // kMaxResult. `mission` holds "result_scene_job_id" and "salary_per_item".
  static std::int64_t ResultCeiling(Database& db, const Database::Row& mission);

  Reply GetEvent(const ScriptCall& call);
  Reply StartReward(const ScriptCall& call);
  Reply SaveReward(const ScriptCall& call);
  Reply ClaimReward(const ScriptCall& call);

 private:
  void LoadSeedFile(const std::filesystem::path& file);
  // The mission of a running event, or none.
  std::optional<Database::Row> RunningMission(std::int64_t id, std::int64_t now);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
