/*
 * Shows one person's row and slides it into place. SetFriend fills the row while it is still
 * inactive and shifts a top-ranked one aside; activation then starts SlideIn, which brings it to
 * originalPosition. Later score changes go through ReloadCachedMovedFriend, which refreshes the
 * contents and leaves the movement to the caller. Build makes the objects, and CloneUnder uses it
 * to make a row like the template.
 */
#include "game/jobs/JobToplistFriendItem.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "game/common/SceneKit.h"
#include "game/jobs/JobToplistNodes.h"
#include "game/net/AsyncImageScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {

using toplist_nodes::Show;

void JobToplistFriendItem::SetFriend(const JobToplistFriend& f) {
  Friend = f;
  if (NameText) NameText->text = f.Name;
  if (EarnedText) EarnedText->text = std::to_string(f.Earned);
  if (PositionText) PositionText->text = std::to_string(f.Position) + ".";
  Show(Crown, f.Position == 1);
  if (Diploma) Diploma->gameObject()->SetActive(f.ReceivedDiploma);
  if (const auto me = JobToplistFriends::CurrentUserId()) Show(MeBackground, f.FacebookId == *me);
  // The place held now becomes the end of the slide, so the row must be positioned before this
  // call. Ranks outside the range stay where they are.
  if (f.Position >= 1 && f.Position <= kSlidingRows) {
    originalPosition = transform()->localPosition();
    transform()->set_localPosition(originalPosition + engine::Vector3{kSlideDistance, 0, 0});
  }
  if (Image)
    Image->LoadImage(FacebookMethods::GetPictureURL(f.FacebookId, kPictureSize, kPictureSize));
}

// The new rank is a separate argument because f.Position still holds the rank written when the row
// was drawn. Friend is not changed here; UpdateMyScore writes its earnings and diploma afterwards.
void JobToplistFriendItem::ReloadCachedMovedFriend(const JobToplistFriend& f, int toplistPosition) {
  if (NameText) NameText->text = f.Name;
  if (EarnedText) TextMeshProAnimator::Init(EarnedText->gameObject(), f.Earned, kCountSeconds);
  if (PositionText) PositionText->text = std::to_string(toplistPosition);
  if (Diploma) Diploma->gameObject()->SetActive(f.ReceivedDiploma);
  if (Crown) {
    // A crown that is lost closes through its animation, so its object stays active; switching it
    // off would cut the animation.
    if (toplistPosition != 1 && Crown->activeSelf()) {
      if (auto* animator = Crown->GetComponent<engine::Animator>())
        animator->SetBool(kCloseParameter, true);
    } else {
      Crown->SetActive(toplistPosition == 1);
      // A crown closed by an earlier update opens again.
      if (toplistPosition == 1)
        if (auto* animator = Crown->GetComponent<engine::Animator>())
          animator->SetBool(kCloseParameter, false);
    }
  }
}

void JobToplistFriendItem::OnEnable() {
  // Position is 0 until SetFriend runs, so the template can be activated without sliding.
  if (Friend.Position < 1 || Friend.Position > kSlidingRows) return;
  StopCoroutine(slide_);
  slide_ = StartCoroutine(SlideIn());
}

engine::Routine JobToplistFriendItem::SlideIn() {
  // Rank 1 starts at once and rank 3 waits two staggers.
  co_await engine::WaitForSeconds(static_cast<double>(Friend.Position - 1) * kSlideStagger);
  float elapsed = 0;
  while (elapsed < kSlideSeconds) {
    elapsed += static_cast<float>(engine::Time::deltaTime());
    const float t = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
    // The start is read again each frame, so t applies to what is left of the way: with 4 to go, t
    // = 0.5 moves the row by 2, and the next frame works on the remaining 2. The row thus gets
    // there sooner than on a linear path.
    const engine::Vector3 from = transform()->localPosition();
    transform()->set_localPosition(from + (originalPosition - from) * t);
    co_await engine::NextFrame{};
  }
  transform()->set_localPosition(originalPosition);
}

}  // namespace game

namespace game {
namespace {

using scene::Child;
using scene::Label;

// Shown, or closing and then closed while "close" holds.
std::shared_ptr<const engine::AnimatorController> CloseController(const char* name) {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  c->AddState("Shown", 1, true);
  c->AddState("Closed", 0.3, false);
  c->AddParameter(JobToplistFriendItem::kCloseParameter, engine::AnimatorParameterType::Bool);
  // Both transitions leave from any state on opposite conditions, so flipping the parameter works
  // in either direction.
  c->AddAnyStateTransition("Shown").When(Mode::IfNot, JobToplistFriendItem::kCloseParameter);
  c->AddAnyStateTransition("Closed").When(Mode::If, JobToplistFriendItem::kCloseParameter);
  return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> JobToplistFriendItem::CloseAnimation(
    const char* name) {
  return CloseController(name);
}

JobToplistFriendItem* JobToplistFriendItem::Build(engine::Transform* parent) {
  // Made inactive, so that OnEnable waits until the row has been filled.
  engine::GameObject* row = Child("JobToplistFriendItem", parent, {0, 0, 0}, false);
  row->AddComponent<engine::SpriteRenderer>()->size = {7.4f, 1.2f};
  auto* item = row->AddComponent<JobToplistFriendItem>();
  engine::Transform* t = row->transform();
  item->MeBackground = Child("MeBackground", t, {0, 0, 0.01f}, false);
  item->MeBackground->AddComponent<engine::SpriteRenderer>()->size = {7.6f, 1.3f};
  item->PositionText = Label("PositionText", t, {-3.3f, 0, -0.01f});
  item->NameText = Label("NameText", t, {-0.8f, 0, -0.01f});
  // Names are the players' own: shown as typed, never read as markup.
  item->NameText->richText = false;
  item->EarnedText = Label("EarnedText", t, {2.2f, 0, -0.01f});
  item->Diploma =
      Child("Diploma", t, {3.2f, 0, -0.01f}, false)->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* crown = Child("Crown", t, {-3.3f, 0.45f, -0.02f}, false);
  crown->AddComponent<engine::SpriteRenderer>();
  crown->AddComponent<engine::Animator>()->set_controller(CloseController("ToplistCrown"));
  item->Crown = crown;
  engine::GameObject* picture = Child("Picture", t, {-2.4f, 0, -0.01f});
  auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
  item->Image = picture->AddComponent<AsyncImageScript>();
  item->Image->Image = sprite;
  return item;
}

JobToplistFriendItem* JobToplistFriendItem::CloneUnder(engine::Transform* parent) const {
  JobToplistFriendItem* row = Build(parent);
  // Only the diploma's picture is taken from the template; Render sets the scale and place itself.
  if (Diploma && row->Diploma) row->Diploma->sprite = Diploma->sprite;
  return row;
}

}  // namespace game
