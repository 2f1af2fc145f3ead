#pragma once
// The horizontal friends' toplist of the selected-job card and the post-job
// popup: a row of cards, one per friend who played the job, reloaded each
// time it is shown, or the not-connected panel while no social-network
// account is linked.
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobToplistFriend.h"

namespace game {

class AsyncImageScript;
class JobSpinnerSelectedJobOverlay;
class ListScrollScript;
class PostJobController;

class SelectedJobToplistFriend : public engine::Behaviour {
 public:
  static constexpr int kPictureSize = 250;
  JobToplistFriend Friend;
  engine::Ref<engine::TextLabel> Name;
  engine::Ref<engine::TextLabel> Score;
  engine::Ref<AsyncImageScript> Image;

  // "2. Ana" for rank 2 and "Ana Maria Lopez": the name before its first
  // space.
  void SetFriend(const JobToplistFriend& f);

  // A card with its name, score and picture under parent, inactive.
  static SelectedJobToplistFriend* Build(engine::Transform* parent);
};

class SelectedJobToplistConnected : public engine::Behaviour {
 public:
  static constexpr const char* kCardNamePrefix = "Friend (";
  static constexpr float kCardStep = 2.7f;
  static constexpr float kCardZ = -0.1f;
  static constexpr float kLeftMargin = 0.8f;
  static constexpr int kCardsPerStep = 4;
  // More cards than this scroll on the post-job popup; this many or more on
  // the card.
  static constexpr int kPostJobStill = 4;
  static constexpr int kCardScrolling = 3;
  static constexpr double kPostJobScrollDelay = 3;
  static constexpr double kCardScrollDelay = 0.8;
  static constexpr double kShowDelay = 0.1;
  static constexpr float kScrollSeconds = 0.4f;
  static constexpr float kScreenMargin = 4;
  static constexpr float kRestY = -1.91f;
  static constexpr double kDropDelay = 1;
  static constexpr float kDropSeconds = 1;

  // Exactly one names the host.
  engine::Ref<JobSpinnerSelectedJobOverlay> SelectedJob;
  engine::Ref<PostJobController> PostJob;
  // The list that the drop moves; the panel's parent when not set.
  engine::Ref<engine::GameObject> Toplist;
  engine::Ref<SelectedJobToplistFriend> FriendTemplate;
  engine::Ref<engine::GameObject> FriendsContainer;
  engine::Ref<ListScrollScript> ListScroll;
  engine::Ref<engine::GameObject> LoadingTimeglass;
  std::vector<std::string> friends;
  std::vector<JobToplistFriend> toplistFriends;
  float screenWidth = 0;

  // Destroys every card but the template.
  void RemoveItems();
  // The drawn cards, in drawing order (the template left out).
  std::vector<SelectedJobToplistFriend*> Cards() const;
  // Drawing has ended (the scroll and the drop started).
  bool Drawn() const { return drawn_; }

  void OnEnable() override;

 private:
  int64_t HostJobId() const;
  void Replied(const std::optional<std::string>& reply);
  engine::Routine Render();

  engine::Coroutine render_;
  std::vector<engine::Ref<SelectedJobToplistFriend>> cards_;
  bool drawn_ = false;
  int generation_ = 0;
};

class SelectedJobToplist : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SelectedJobToplist";

  engine::Ref<engine::GameObject> Connected;
  engine::Ref<engine::GameObject> NotConnected;

  void ConnectToFacebook();
  void Start() override;

  // A toplist under parent for the card or the post-job popup (exactly one
  // set), active; its connected panel loads whenever it is shown.
  static SelectedJobToplist* Build(engine::GameObject* parent, JobSpinnerSelectedJobOverlay* card,
                                   PostJobController* postJob);
};

}  // namespace game
