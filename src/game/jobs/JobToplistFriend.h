#pragma once
// One person's row of a friends' job toplist, and the reader of the
// toplist replies. The rows come in the order the backend ranks them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JobToplistFriend {
  // 1-based rank, written when the row is drawn.
  int Position = 0;
  std::string FacebookId;
  std::string Name;
  int Earned = 0;
  bool ReceivedDiploma = false;
};

class JobToplistFriends {
 public:
  static constexpr const char* kJobScript = "get_job_facebook_friends.php";
  static constexpr const char* kSouvenirScript = "get_souvenir_facebook_friends.php";
  static constexpr const char* kFriendsField = "f";
  static constexpr const char* kJobField = "j";
  static constexpr const char* kUnusableReplyLog = "The friends' toplist reply is unusable: ";

  // The rows of a reply, in the order sent; none (with a log line) when the
  // text is no object with a list under "data", or a row's
  // "has_received_diploma" is no integer.
  static std::optional<std::vector<JobToplistFriend>> Parse(std::string_view reply);
  // The ids joined with ",".
  static std::string JoinIds(const std::vector<std::string>& ids);
  // The social network's current login's user id, or none.
  static std::optional<std::string> CurrentUserId();
  // Sorts by Earned, highest first, keeping the order among equals.
  static void SortByEarned(std::vector<JobToplistFriend>& list);
  // The shared list of every vertical toplist, kept for the run.
  static std::optional<std::vector<JobToplistFriend>>& Cached();
};

}  // namespace game
