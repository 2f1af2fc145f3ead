/*
 * Builds the banner's template, fills a copy for one notification and runs its life on screen.
 * Show sets texts and icon at once, but the copy stays untappable and its animator off until the
 * Life coroutine finds a quiet moment. A timeout or a tap then goes through Disappear, whose
 * trigger plays the closing animation; the AnimationCompleted message destroys the object. The
 * world-wide ShowingBanner flag makes banners take turns, so whichever banner raises it must lower
 * it again in OnDestroy.
 */
#include "game/services/ReceivedNotificationScript.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/Yielders.h"
#include "game/services/NotificationsManager.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kIconChat = "LargeIconChat";
constexpr const char* kIconArena = "LargeIconArena";
constexpr const char* kIconGuitar = "LargeIconGuitar";
constexpr const char* kIconTicket = "LargeIconTicket";
constexpr const char* kTitleName = "Title";
constexpr const char* kMessageName = "Message";
constexpr float kWaitStep = 1;

// Held by the current world and not in a static variable, so the flag belongs to that world.
struct BannerState {
  bool showingBanner = false;
};

std::shared_ptr<const engine::AnimatorController> BannerController() {
  // Built on first use and shared by the banners made afterwards.
  static const auto controller = AnimatorControllers::Banner(
      ReceivedNotificationScript::kTemplatePath, ReceivedNotificationScript::kDisappearTrigger,
      ReceivedNotificationScript::kAnimationCompleted);
  return controller;
}

bool AnyPopupOpen() {
  // The list can hold empty entries, so its size alone would not tell whether a popup is open.
  for (const auto& popup : PopupsManager::Instance()->Popups)
    if (popup) return true;
  return false;
}

using scene::Child;

}  // namespace

bool& ReceivedNotificationScript::ShowingBanner() {
  return engine::World::Current().State<BannerState>().showingBanner;
}

ReceivedNotificationScript::Hooks& ReceivedNotificationScript::hooks() {
  static Hooks h;
  return h;
}

engine::GameObject* ReceivedNotificationScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create("ReceivedNotification");
  auto* banner = root->AddComponent<ReceivedNotificationScript>();
  banner->LargeIconChat = Child(kIconChat, root, {0, 0, 0}, false);
  banner->LargeIconArena = Child(kIconArena, root, {0, 0, 0}, false);
  banner->LargeIconGuitar = Child(kIconGuitar, root, {0, 0, 0}, false);
  banner->LargeIconTicket = Child(kIconTicket, root, {0, 0, 0}, false);
  banner->Title = Child(kTitleName, root)->AddComponent<engine::TextLabel>();
  banner->Message = Child(kMessageName, root)->AddComponent<engine::TextLabel>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->set_controller(BannerController());
  // Stays off until Life enables it; otherwise the animation could run while the banner is still
  // waiting.
  animator->set_enabled(false);
  root->AddComponent<engine::BoxCollider2D>()->size = {4, 1};
  return root;
}

// Returns null for a null notification, or when the template gives no object or no banner
// component. Without a scene container the banner is still made, just without a parent.
ReceivedNotificationScript* ReceivedNotificationScript::Show(const QzNotification* n) {
  if (!n) return nullptr;
  engine::Debug::Log(kAboutToShowLog + n->Title);
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  engine::GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* banner = obj ? obj->GetComponent<ReceivedNotificationScript>() : nullptr;
  if (!banner) return nullptr;
  if (engine::GameObject* container = engine::GameObject::Find(PopupsManager::kSceneContainer)) {
    obj->transform()->SetParent(container->transform(), false);
    obj->transform()->set_localScale({1, 1, 1});
  }
  // Id 7 gives "ReceivedNotification (7)".
  obj->set_name(kObjectPrefix + std::to_string(n->Id) + ")");
  // The banner keeps its own copy, since it may wait long after the caller's notification is gone.
  banner->notification = *n;
  if (banner->Title) banner->Title->text = n->Title;
  if (banner->Message) banner->Message->text = n->Message;
  engine::Ref<engine::GameObject> icon;
  switch (n->Type) {
    case QzNotificationType::Chat:
      icon = banner->LargeIconChat;
      break;
    case QzNotificationType::Arena:
      icon = banner->LargeIconArena;
      break;
    case QzNotificationType::Guitar:
      icon = banner->LargeIconGuitar;
      break;
    case QzNotificationType::Travel:
      icon = banner->LargeIconTicket;
      break;
    // This type has no large icon, so icon stays null and none is switched on.
    case QzNotificationType::Notification:
      break;
  }
  if (icon) icon->SetActive(true);
  return banner;
}

void ReceivedNotificationScript::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  Handle(messages::kClicked, &ReceivedNotificationScript::Clicked);
  Handle(kAnimationCompleted, &ReceivedNotificationScript::AnimationCompleted);
}

void ReceivedNotificationScript::Start() { StartCoroutine(Life()); }

engine::Routine ReceivedNotificationScript::Life() {
  auto* collider = GetComponent<engine::BoxCollider2D>();
  // A waiting banner must not catch taps.
  if (collider) collider->set_enabled(false);
  auto busy = [] {
    return ShowingBanner() || (hooks().quizStarted && hooks().quizStarted()) || AnyPopupOpen();
  };
  while (busy()) co_await Yielders::Get(kWaitStep);
  // Nothing suspends between the last busy check and this line, so two waiting banners cannot both
  // pass the check. showing_ records that this banner owns the flag.
  ShowingBanner() = true;
  showing_ = true;
  if (collider) collider->set_enabled(true);
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(true);
  // Without AutoHide the banner stays until it is tapped or closed.
  if (!notification || !notification->AutoHide) co_return;
  co_await Yielders::Get(static_cast<float>(notification->ShowTime));
  // Does nothing if a tap came during the wait, because Disappear acts only once.
  Disappear();
}

bool ReceivedNotificationScript::Disappear() {
  if (disappearing_) return false;
  disappearing_ = true;
  // Both a tap and a timeout count as seen.
  if (notification) notification->Seen();
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kDisappearTrigger);
  return true;
}

void ReceivedNotificationScript::Clicked() {
  // Ignores taps before the banner shows and repeated taps while it goes, so a route is followed
  // at most once.
  if (!showing_ || disappearing_) return;
  if (!Disappear()) return;
  routeHandled = notification && NotificationsManager::HandleRoute(notification->Route);
}

void ReceivedNotificationScript::Close() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kDisappearTrigger);
}

void ReceivedNotificationScript::AnimationCompleted() { engine::Destroy(gameObject()); }

// However the banner goes, the next one must not wait for it.
void ReceivedNotificationScript::OnDestroy() {
  // A banner destroyed while still waiting never raised the flag, and clearing it here would let
  // another banner appear over the one on screen.
  if (showing_) ShowingBanner() = false;
  showing_ = false;
}

}  // namespace game
