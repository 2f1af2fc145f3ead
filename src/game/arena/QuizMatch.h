#pragma once
// A duel between two players: creating one on the backend.
#include <cstdint>
#include <functional>

namespace game {

class QuizMatch {
 public:
  static constexpr const char* kCreateScript = "create_quiz_match.php";
  static constexpr int64_t kMaxChallengeId = 999;

  // made: the server made the duel (its "success" is true); matchId from
  // "data", 0 otherwise; started: the reply holds "start".
  using Callback = std::function<void(bool made, int64_t matchId, bool started)>;

  // Posts the duel of jobId (0 for none) against user2Id.
  static void CreateMatch(Callback callback, int64_t jobId, int64_t user2Id = 0);
  // Drawn anew, 1 to kMaxChallengeId, whenever a created duel has started.
  static int64_t& ChallengeId();
};

}  // namespace game
