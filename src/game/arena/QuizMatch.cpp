/*
 * Posts a duel request and boils the reply down to three values for the callback: whether the duel
 * was made, its id, and whether it has started. A reply that holds "start" also draws a new
 * challenge id, kept in the current World, before the callback runs, so the callback can already
 * read it.
 */
#include "game/arena/QuizMatch.h"

#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
struct QuizMatchState {
  int64_t challengeId = 0;
};
}  // namespace

int64_t& QuizMatch::ChallengeId() {
  return engine::World::Current().State<QuizMatchState>().challengeId;
}

void QuizMatch::CreateMatch(Callback callback, int64_t jobId, int64_t user2Id) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kCreateScript,
      FormFields{{"j", std::to_string(jobId)}, {"t", std::to_string(user2Id)}},
      [callback = std::move(callback)](const std::optional<Json>& reply) {
        bool made = false;
        int64_t matchId = 0;
        bool started = false;
        if (reply) {
          const Json* success = JsonReader::Find(*reply, "success");
          // Stays empty when the flag is missing or can't be read, which is kept apart from a
          // plain false: the first is reported, the second is an ordinary refusal.
          const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
          // A refusal answers "success" false: only a true one with the
          // duel's id made it.
          const Json* data = JsonReader::Find(*reply, "data");
          int64_t id = 0;
          if (data && !data->is_array() && !data->is_object())
            id = JsonReader::ToLong(*data).value_or(0);
          if (!yes || (*yes && id <= 0))
            WwwManager::ReportUnusableReply(kCreateScript, "no success flag, or no duel id");
          made = yes.value_or(false) && id > 0;
          if (made) matchId = id;
          started = JsonReader::Has(*reply, "start");
          if (started) {
            static thread_local std::mt19937 random{std::random_device{}()};
            ChallengeId() = std::uniform_int_distribution<int64_t>(1, kMaxChallengeId)(random);
          }
        }
        // Runs without a reply too, with false, 0 and false, so a caller waiting for the result
        // gets its answer.
        if (callback) callback(made, matchId, started);
      });
}

}  // namespace game
