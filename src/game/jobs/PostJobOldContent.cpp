// The older result popup's scene, with every element its controller drives.
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/ProgressBar.h"
#include "game/common/SceneKit.h"
#include "game/economy/UpgradeWalletScript.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/PostJobCollectButton.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/jobs/PostJobFastForward.h"
#include "game/jobs/PostJobValues.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The bar starts at minus half its width, which centres it on the header: it runs from -3 to 3,
// and half filled from -3 to 0. Change both values together.
constexpr float kBarWidth = 6;
constexpr float kBarLeft = -3;

using scene::Child;
using scene::Label;

// Shifts the button by -0.5 in z from the given spot, so one placed at z 0 ends up at -0.5, apart
// from the labels at -0.1.
GameObject* Button(const char* name, Transform* parent, Vector3 at, bool active) {
  return scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, {2.4f, 0.8f}, active);
}

// The button stays in Shown until the close flag is set, then moves to Closed. There is no
// transition back, so clearing the flag does not show it again.
std::shared_ptr<engine::AnimatorController> ClosingButtonController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "ExtraSalaryButton";
  controller->AddParameter(PostJobControllerOld::kCloseFlag, engine::AnimatorParameterType::Bool);
  controller->AddState("Shown", 1, true);
  controller->AddState("Closed", 0.3f, false);
  controller->AddTransition("Shown", "Closed")
      .When(engine::AnimatorCondition::Mode::If, PostJobControllerOld::kCloseFlag);
  return controller;
}

// Builds the popup's object tree in code and stores each element in the controller field that
// drives it. An element added here without that assignment is drawn but stays out of the
// controller's reach.
void BuildOldPostJobScene() {
  GameObject* root = GameObject::Create(PostJobControllerOld::kSceneName);
  root->AddComponent<Popup>();
  GameObject* content = Child("PopUpContent", root->transform());
  // Added before the elements exist, so that each one can be stored in its field as soon as it is
  // made.
  auto* popup = root->AddComponent<PostJobControllerOld>();
  popup->PopUpContentObject = content;
  Transform* c = content->transform();

  popup->JobNameText = Label("JobName", c, {0, 3.2f, -0.1f}, "");

  GameObject* header = Child("HeaderBar", c, {0, 2.2f, -0.1f});
  popup->HeaderBarObject = header;
  // The hook is optional: without it the X2 and award fields keep their defaults and the rest of
  // the popup is still built. It receives the same left edge and width as the progress bar, so
  // both share one scale.
  if (const auto& build = PostJobControllerOld::hooks().buildHeaderBar) {
    const PostJobControllerOld::HeaderBar bar = build(header, kBarLeft, kBarWidth);
    popup->X2Object = bar.x2;
    popup->DiplomaAwardObject = bar.award;
  }

  // Grows from its left end: its x scale is the share filled.
  GameObject* bar = Child("ProgressBar", header->transform(), {kBarLeft, -0.4f, 0});
  bar->AddComponent<engine::SpriteRenderer>()->size = {kBarWidth, 0.3f};
  popup->ProgressBar_ = bar->AddComponent<ProgressBar>();

  GameObject* values = Child("PostJobValues", c, {0, 0.4f, -0.1f});
  auto* counter = values->AddComponent<PostJobValues>();
  counter->SalaryValueObject = Label("SalaryValue", values->transform(), {-2.4f, 0, 0}, "0");
  counter->SalaryWalletPercentValueObject =
      Label("SalaryWalletPercent", values->transform(), {-0.8f, 0, 0}, "");
  counter->SalaryWalletValueObject =
      Label("SalaryWalletValue", values->transform(), {0.8f, 0, 0}, "0");
  counter->TotalValueObject = Label("TotalValue", values->transform(), {2.4f, 0, 0}, "0");
  popup->PostJobValuesObject = counter;
  // Controller and counter point to the same label, so a text or scale set through one shows in
  // the other.
  popup->SalaryWalletPercentObject = counter->SalaryWalletPercentValueObject;

  GameObject* wallet = Button("UpgradeWalletButton", c, {-3.6f, 0.4f, 0}, true);
  auto* upgrade = wallet->AddComponent<UpgradeWalletScript>();
  upgrade->ButtonBackground = Child("ButtonBackground", wallet->transform(), {0, 0, 0.05f});
  upgrade->ButtonActiveItems = Child("ButtonActiveItems", wallet->transform());
  GameObject* picture = Child("WalletImage", wallet->transform());
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = picture->AddComponent<engine::SpriteRenderer>();
  upgrade->WalletIcon = image;
  // The three icons sit on the same spot and start hidden; two of them active at once would
  // overlap.
  upgrade->PlusIcon = Child("Plus", wallet->transform(), {0.4f, 0.4f, -0.1f}, false);
  upgrade->UpgradeIcon = Child("Upgrade", wallet->transform(), {0.4f, 0.4f, -0.1f}, false);
  upgrade->HaveMaximumWalletIcon =
      Child("Maximum", wallet->transform(), {0.4f, 0.4f, -0.1f}, false);
  popup->UpgradeWalletButton = upgrade;

  GameObject* toplist = Child("Toplist", c, {4.8f, 0, 0});
  popup->JobToplistControllerObject = JobToplistController::Build(toplist);
  popup->JobToplistControllerObject->gameObject()->SetActive(true);

  GameObject* fast = Button("FastForwardButton", c, {3.6f, -1.4f, 0}, false);
  // A click on this component destroys the whole button object, so later code must expect the
  // button to be gone.
  fast->AddComponent<PostJobFastForward>();
  popup->FastForwardButton = fast;

  // The click handler holds a Ref and not the raw pointer, so a click that arrives after the popup
  // is destroyed does nothing.
  engine::Ref<PostJobControllerOld> self(popup);
  GameObject* extra = Button("ExtraSalaryButton", c, {0, -1.4f, 0}, false);
  extra->AddComponent<engine::Animator>()->set_controller(ClosingButtonController());
  extra->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->WatchAd();
  });
  popup->ExtraSalaryButton = extra;

  GameObject* collect = Button("AcceptSalaryButton", c, {0, -2.6f, 0}, true);
  collect->AddComponent<engine::TextLabel>()->text = "Collect";
  auto* accept = collect->AddComponent<PostJobCollectButton>();
  popup->AcceptSalaryButton = accept;
  engine::Ref<PostJobCollectButton> acceptRef(accept);
  engine::Ref<GameObject> rootRef(root);
  collect->AddComponent<OnClickEvent>()->Receiver.push_back([acceptRef, rootRef] {
    // Until mayClick is set a click is dropped, which keeps the popup open. The same happens when
    // the button or the popup is already gone.
    if (!acceptRef || !acceptRef->mayClick || !rootRef) return;
    // The root is passed because it carries the Popup component; the content object below it does
    // not. Without an existing popup stack the click has no effect.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(rootRef.get());
  });
  // As a child of the collect button it moves and hides with it.
  popup->Highlight = Child("Highlight", collect->transform(), {0, 0, 0.1f}, false);
}

}  // namespace

// The builder is local to this source, so this static method is the way to reach it from outside.
void PostJobControllerOld::BuildScene() { BuildOldPostJobScene(); }

}  // namespace game
