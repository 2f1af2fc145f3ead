#pragma once
// The city-event scripts: the event with its missions and the player's
// progress, and the save of a finished event game's result.
//
// Every call names the device in "uid"; an unknown device is refused with
// AccountScripts::kCodeUnknownUser and bad fields with kCodeBadFields. The
// events come from "events.json" of the seed folder, loaded once into a new
// database.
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
  static constexpr const char* kSaveRewardScript =
      "save_event_reward.php";  // "i": mission, "r": result
  static constexpr const char* kSeedFile = "events.json";

  // Script codes.
  static constexpr int kCodeNoEvent = 1;    // no such event, or it has ended
  static constexpr int kCodeNoMission = 2;  // no such mission, or its event has ended

  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxResult = 1000000;

  // Creates the tables and, when they are empty, loads the seed file (a
  // missing file leaves no events). Throws std::runtime_error on an
  // unreadable seed file.
  EventScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  Reply GetEvent(const ScriptCall& call);
  Reply SaveReward(const ScriptCall& call);

 private:
  void LoadSeedFile(const std::filesystem::path& file);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
