/*
 * Builds and redraws a two-column, scrolling list of achievements. BuildScene makes the popup's
 * objects and hands its content to BuildList, which adds the list's parts and the component that
 * fills them. Enabling that component starts Build, which waits for the manager's data, makes the
 * rows in sorted order a few per frame, then sets the scroll range and slides to the first
 * unclaimed row. ListFullyLoaded, set at the very end of Build, turns later enablings into a plain
 * redraw of the rows kept in AllAchievements.
 */
#include "game/passport/AchievementsPopup.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/passport/AchievementItemScript.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using scene::Child;
using scene::Label;

// The first row's place: the left column at x, the right one at -x.
constexpr engine::Vector3 kTemplateAt{-1.8f, 3, -0.1f};

}  // namespace

void AchievementsPopup::Show() { PopupsManager::Instance()->ShowPopup(kPopupName); }

std::vector<Achievement> AchievementsPopup::Ordered(const std::vector<Achievement>& achievements) {
  // Sorts a copy, so the manager's own list keeps its order.
  std::vector<Achievement> ordered = achievements;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Achievement& a, const Achievement& b) {
    // Each test decides only when the two entries differ, which gives the strict weak ordering
    // that std::stable_sort demands. A claimed A, an open B at 0.8 and an open C at 0.3 come out
    // as A, B, C whatever their SortOrder.
    if (a.Completed != b.Completed) return a.Completed;
    const float pa = a.Progress();
    const float pb = b.Progress();
    if (pa != pb) return pa > pb;
    return a.SortOrder < b.SortOrder;
  });
  return ordered;
}

void AchievementsPopup::OnEnable() {
  // Build reads the manager's list, so one must exist before it starts; an existing instance is
  // kept.
  if (!AchievementsManager::instance()) AchievementsManager::Init(false);
  if (ListFullyLoaded) {
    ReloadAllAchievements();
    return;
  }
  // Disabled and enabled again mid-build: the routine stopped with it.
  StartCoroutine(Build());
}

void AchievementsPopup::ReloadAllAchievements() {
  for (const auto& row : AllAchievements)
    if (row) row->RefreshAchivement();
}

// Only sets the animators' close flag: the rows stay in AllAchievements, and a row without an
// Animator is passed over.
void AchievementsPopup::HideAllAchievements() {
  for (const auto& row : AllAchievements)
    if (row)
      if (auto* animator = row->GetComponent<engine::Animator>())
        animator->SetBool(kCloseParameter, true);
}

engine::Routine AchievementsPopup::Build() {
  // The routine runs over many frames, so it tests this reference after each wait and ends before
  // it touches a member of a destroyed popup.
  engine::Ref<AchievementsPopup> self(this);
  if (Content) Content->SetActive(true);
  // Scrolling stays off until the rows stand and MaxScroll can be worked out from them.
  if (ScrollContainer) ScrollContainer->set_enabled(false);
  auto ready = [] {
    AchievementsManager* manager = AchievementsManager::instance().get();
    return manager && !manager->Achievements.empty();
  };
  // An empty list counts as not loaded yet, so the routine keeps polling instead of building a
  // list without rows.
  while (!ready()) {
    co_await Yielders::Get(1);
    if (!self) co_return;
  }
  if (!AchievementsContainer || !AchievementTemplate) co_return;
  Transform* container = AchievementsContainer->transform();
  // Clears rows left by a build that was cut short, which would otherwise share their places with
  // the new ones.
  for (Transform* child : container->children())
    if (child) engine::Destroy(child->gameObject());
  const Transform* pattern = AchievementTemplate->transform();
  const engine::Vector3 at = pattern->localPosition();
  float currentY = at.y;
  std::optional<float> target;
  AllAchievements.clear();
  const std::vector<Achievement>& listed = AchievementsManager::instance()->Achievements;
  const size_t total = listed.size();
  const std::vector<Achievement> ordered = Ordered(listed);
  size_t i = 0;
  size_t k = 0;
  for (const Achievement& a : ordered) {
    // Rows are made by the template's builder, placed and scaled as it is.
    AchievementItemScript* row = AchievementItemScript::Build(container);
    GameObject* copy = row->gameObject();
    copy->transform()->set_localScale(pattern->localScale());
    // Even k takes the left column, odd k the mirrored right one at the same height. From (-1.8,
    // 3) with a step of 2.5, five rows land at (-1.8, 3), (1.8, 3), (-1.8, 0.5), (1.8, 0.5) and
    // (-1.8, -2), and currentY ends at -4.5.
    copy->transform()->set_localPosition({k % 2 == 0 ? at.x : -at.x, currentY, at.z});
    row->SetAchievement(a);
    copy->SetActive(true);
    // Claimed rows come first, so the first open one met marks the height to scroll to.
    if (!target && !a.Completed) target = currentY;
    ++k;
    // A full row of two, or the last one alone in its row.
    if (k % 2 == 0 || k == total) currentY -= kRowStep;
    ++i;
    if (i % kRowsPerFrame == 0) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    AllAchievements.emplace_back(row);
  }
  co_await Yielders::Get(0.1f);
  if (!self) co_return;
  const float scale = container->lossyScale().y;
  if (ScrollContainer) {
    ScrollContainer->set_enabled(true);
    // currentY is in the container's local units, hence the scale. An end at -4.5 with scale 1
    // gives a range of 4.5; an end at or above zero gives 0, not a negative range.
    ScrollContainer->MaxScroll = currentY * scale < 0 ? -(currentY * scale) : 0;
  }
  scrollTarget = target;
  if (target && !ListFullyLoaded) {
    co_await Yielders::Get(0.1f);
    if (!self) co_return;
    // The list moves up by the target's depth: a row at -2 with scale 1 sends it to 2.
    if (ScrollContainer) ScrollContainer->AnimateTo(-(*target * scale), kScrollSeconds);
    co_await Yielders::Get(kScrollSeconds);
    if (!self) co_return;
  }
  // Set last, so a build that stops at any of its waits leaves it false and the next enabling
  // builds from the start.
  ListFullyLoaded = true;
}

void AchievementsPopup::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  root->AddComponent<Popup>();
  root->AddComponent<engine::SpriteRenderer>();
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  Transform* c = content->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", c, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {9, 11};
  Label("Title", c, {0, 4.6f, -0.1f}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  GameObject* close = scene::Button("CloseButton", c, {3.6f, 4.6f, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, TrekvaleManager::GetTranslatedTerm(kCloseTerm));
  // The click handler holds a checked reference, so a tap that comes after the popup is destroyed
  // does nothing.
  engine::Ref<GameObject> self(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) PopupsManager::Instance()->ClosePopup(self.get());
  });

  BuildList(root, content);
}

AchievementsPopup* AchievementsPopup::BuildList(GameObject* host, GameObject* content) {
  Transform* c = content->transform();
  GameObject* list = Child("ScrollContainer", c, {0, 0, 0});
  // The drag area reaches over every row shown, so a drag may start on any.
  list->AddComponent<engine::BoxCollider2D>()->size = {8, 8};
  auto* scroller = list->AddComponent<ListScrollScript>();
  scroller->scrollY = true;
  scroller->set_enabled(false);
  GameObject* rows = Child("AchievementsContainer", list->transform());
  AchievementItemScript* pattern = AchievementItemScript::Build(c);
  pattern->transform()->set_localPosition(kTemplateAt);
  // Inactive, and not under the rows' parent, which the build empties.
  auto* popup = host->AddComponent<AchievementsPopup>();
  popup->Content = content;
  popup->ScrollContainer = scroller;
  popup->AchievementsContainer = rows;
  popup->AchievementTemplate = pattern->gameObject();
  return popup;
}

}  // namespace game
