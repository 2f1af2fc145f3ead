/*
 * Turns a page with two chained tweens on the x scale of its halves. Back and Forward both end in
 * Turn, which picks the two halves that meet at the binding, folds one away and, from that tween's
 * completion, unfolds the other. The second completion brings depth, sorting order and scale back
 * to rest and hides the page that was left. The tween time lives in the current World's state.
 */
#include "game/passport/PassportPage.h"

#include <utility>

#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/passport/AchievementsPopup.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

struct PassportPageState {
  float flipTime = PassportPage::kDefaultFlipTime;
};

void SetZ(engine::Transform* t, float z) {
  engine::Vector3 p = t->localPosition();
  p.z = z;
  t->set_localPosition(p);
}

engine::Tweener FoldX(engine::GameObject* half, float to, engine::Ease ease) {
  engine::Transform* t = half->transform();
  engine::Vector3 s = t->localScale();
  s.x = to;
  return engine::Tweens::Scale(t, s, PassportPage::FlipTime()).SetEase(ease);
}

}  // namespace

// Returns a reference, so assigning to the result sets the time of every tween built afterwards.
float& PassportPage::FlipTime() {
  return engine::World::Current().State<PassportPageState>().flipTime;
}

void PassportPage::Back(std::function<void()> done) { Turn(true, std::move(done)); }

void PassportPage::Forward(std::function<void()> done) { Turn(false, std::move(done)); }

void PassportPage::setContentSortOrder(engine::GameObject* go, int order) {
  if (!go) return;
  // The base is this page's own, so each page must order its own halves: base 10 and order 1 give
  // 11.
  if (auto* base = GetComponent<SetSortingOrder>()) order += base->sortingOrder;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true))
    if (r->gameObject() != go) r->sortingOrder = order;
}

void PassportPage::Turn(bool back, std::function<void()> done) {
  engine::Ref<PassportPage> other = back ? PreviousPage : NextPage;
  // The half of this page that leaves, and the half of the other that
  // arrives, both at the binding.
  engine::Ref<engine::GameObject> leaving = back ? LeftPage : RightPage;
  engine::Ref<engine::GameObject> arriving =
      other ? (back ? other->RightPage : other->LeftPage) : engine::Ref<engine::GameObject>();
  if (!other || !leaving || !arriving) {
    if (done) done();
    return;
  }
  other->PrepareToShow();
  // The achievements page's rows fold away with it; the list on the page
  // before stays hidden until the book shows it again.
  if (auto* list = gameObject()->GetComponentInChildren<AchievementsPopup>(true))
    list->HideAllAchievements();
  if (PreviousPage)
    if (auto* list = PreviousPage->gameObject()->GetComponentInChildren<AchievementsPopup>(true);
        list && list->Content)
      list->Content->SetActive(false);

  // Narrowed before its page is activated, or the half would appear at full width at once.
  arriving->transform()->set_localScale({kFoldedWidth, 1, 1});
  SetZ(transform(), kTurningZ);
  other->gameObject()->SetActive(true);
  setContentSortOrder(leaving.get(), 1);
  engine::Ref<PassportPage> self(this);
  FoldX(leaving.get(), 0, engine::Ease::InExpo)
      .OnComplete([self, other, leaving, arriving, done = std::move(done)]() mutable {
        if (!self || !other || !arriving) return;
        self->setContentSortOrder(leaving.get(), 0);
        SetZ(self->transform(), kRestingZ);
        other->transform()->set_localPosition({0, 0, kTurningZ});
        other->gameObject()->SetActive(true);
        other->setContentSortOrder(arriving.get(), 1);
        FoldX(arriving.get(), 1, engine::Ease::OutExpo)
            .OnComplete([self, other, arriving, done = std::move(done)] {
              if (!self || !other) return;
              other->transform()->set_localPosition({0, 0, kRestingZ});
              if (arriving) other->setContentSortOrder(arriving.get(), 0);
              // A later turn onto this page sets the scale of its arriving half only, so the half
              // folded to 0 here has to be full again by then.
              if (self->LeftPage) self->LeftPage->transform()->set_localScale({1, 1, 1});
              if (self->RightPage) self->RightPage->transform()->set_localScale({1, 1, 1});
              self->gameObject()->SetActive(false);
              if (done) done();
            });
      });
}

}  // namespace game
