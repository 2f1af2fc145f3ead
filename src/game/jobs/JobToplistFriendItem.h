#pragma once
// One drawn row of the vertical friends' toplist: rank, name, earnings,
// picture, the crown of the first, the diploma and the player's highlight.
// The first four rows slide in from the right one after another.
#include <memory>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobToplistFriend.h"

namespace game {

class AsyncImageScript;

class JobToplistFriendItem : public engine::Behaviour {
 public:
  static constexpr const char* kCloseParameter = "close";
  static constexpr int kPictureSize = 50;
  // Rows up to this rank slide in.
  static constexpr int kSlidingRows = 4;
  static constexpr float kSlideDistance = 6;
  static constexpr float kSlideStagger = 0.2f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kCountSeconds = 0.25f;

  JobToplistFriend Friend;
  engine::Ref<engine::GameObject> Crown;
  engine::Ref<engine::GameObject> MeBackground;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<engine::TextLabel> PositionText;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> EarnedText;
  engine::Ref<AsyncImageScript> Image;
  engine::Vector3 originalPosition{0, 0, 0};

  // Fills a freshly drawn row ("3." for rank 3).
  void SetFriend(const JobToplistFriend& f);
  // Refills a row after a score update: the bare rank, the count to the
  // new earnings and the crown closing when rank 1 is lost.
  void ReloadCachedMovedFriend(const JobToplistFriend& f, int toplistPosition);

  void OnEnable() override;

  // A row with its texts, pictures, crown and highlight under parent,
  // inactive.
  static JobToplistFriendItem* Build(engine::Transform* parent);
  // A new row like this template under parent (its diploma picture and
  // crown animator too), inactive.
  JobToplistFriendItem* CloneUnder(engine::Transform* parent) const;
  // The animation of a part that closes while "close" holds.
  static std::shared_ptr<const engine::AnimatorController> CloseAnimation(const char* name);

 private:
  engine::Routine SlideIn();
  engine::Coroutine slide_;
};

}  // namespace game
