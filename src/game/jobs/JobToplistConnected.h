#pragma once
// The vertical friends' toplist's connected panel: on each activation it
// waits for its host to allow loading, loads the friends' rows (or reuses
// the shared list), draws them and scrolls to the player; afterwards it
// only animates score updates.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "game/jobs/JobToplistFriend.h"

namespace game {

class JobToplistController;
class JobToplistFriendItem;
class ListScrollScript;

class JobToplistConnected : public engine::Behaviour {
 public:
  static constexpr const char* kCloseParameter = "close";
  static constexpr const char* kRowNamePrefix = "Friend (";
  static constexpr const char* kNoReplyLog = "The friends' toplist got no reply; its panel closes";
  static constexpr double kAllowPollSeconds = 0.1;
  static constexpr float kRowStep = 1.3f;
  static constexpr float kRowZ = -0.1f;
  static constexpr int kRowsPerStep = 4;
  // Fewer rows than this do not scroll.
  static constexpr int kScrollingRows = 4;
  static constexpr double kScrollDelaySeconds = 0.8;
  static constexpr double kScrollToMeSeconds = 0.2;
  static constexpr float kScrollSeconds = 0.4f;
  static constexpr float kScrollMargin = 0.4f;
  static constexpr double kTemplateShowSeconds = 0.1;
  static constexpr double kClimbDelaySeconds = 1.5;
  static constexpr float kClimbSeconds = 0.4f;
  static constexpr float kMeLift = 0.5f;
  static constexpr float kMeTargetLift = 0.4f;
  static constexpr float kMeScale = 1.2f;

  bool IsLoading = false;
  engine::Ref<JobToplistController> Controller;
  engine::Ref<JobToplistFriendItem> FriendTemplate;
  engine::Ref<engine::GameObject> FriendsContainer;
  engine::Ref<engine::Animator> LoadingTimeglass;
  engine::Ref<engine::SpriteRenderer> HeightObject;
  engine::Ref<ListScrollScript> ListScroll;
  // By level 1 to 3.
  std::vector<std::shared_ptr<engine::Sprite>> JobDiplomas;

  std::map<int, engine::Vector3> toplistPositions;
  std::vector<std::string> friends;
  std::vector<JobToplistFriend> toplistFriends;
  int currentEarnings = 0;
  float scrollToY = 0;

  // The player's row: in the shared list when loading from it, else in this
  // panel's list; none without a current social login or without a list.
  std::optional<JobToplistFriend> Myself() const;
  void UpdateMyScore(int myscore, bool receivedDiploma, float animateDuration);
  void SetJobLevel(int level);
  // The drawn rows, in drawing order (the template left out).
  std::vector<JobToplistFriendItem*> Rows() const;
  // Drawing has ended (the scroll set up).
  bool Drawn() const { return drawn_; }

  void OnEnable() override;

 private:
  engine::Routine Load();
  engine::Routine Render();
  engine::Routine Climb(engine::Ref<JobToplistFriendItem> row, engine::Vector3 target,
                        float duration, bool pulse);
  void Replied(const std::optional<std::string>& reply);
  void DestroyRows();

  std::vector<engine::Ref<JobToplistFriendItem>> rows_;
  engine::Coroutine load_;
  engine::Coroutine render_;
  bool drawn_ = false;
  int generation_ = 0;
};

}  // namespace game
