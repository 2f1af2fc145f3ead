/*
 * Builds a bag status button, fills it, and turns its tap into a purchase offer. Build creates the
 * parts and ties the tap target to the controller. SetCurrentBackpack then stores the offer and
 * redraws the parts, and a tap reaches UpgradeBackpack, which works from that stored offer. Until
 * a next bag has been stored, a tap does nothing.
 */
#include "game/items/BackpackUpgradeController.h"

#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/AsyncImageScript.h"

namespace game {
namespace {

// Skips an icon that is not set, so the controller also works with only some of its parts.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void BackpackUpgradeController::SetCurrentBackpack(const std::string& backpackImageUrl,
                                                   bool hasNextBag, int64_t nextBackPackId,
                                                   int32_t currentFill,
                                                   int32_t backpackMaxCapacity) {
  HasNextBag = hasNextBag;
  NextBagId = nextBackPackId;
  // More than the capacity counts as full too: 23 of 20 shows as "23/20" in the full colour, with
  // the full icon.
  const bool full = currentFill >= backpackMaxCapacity;
  if (CurrentItemsText) {
    CurrentItemsText->text =
        std::to_string(currentFill) + "/" + std::to_string(backpackMaxCapacity);
    CurrentItemsText->set_color(full ? kFullColor : engine::Color::white());
  }
  SetActive(BackpackFullIcon, full);
  // The upgrade icon and the check mark are opposites, so one of them shows at a time. They share
  // a position, and the full icon beside them is independent of both.
  SetActive(UpgradeIcon, hasNextBag);
  SetActive(CheckMarkIcon, !hasNextBag);
  if (BagImage && backpackImageUrl != shownUrl_) {
    // Stored before the load, so that a refill with the same bag only updates the numbers and
    // icons.
    shownUrl_ = backpackImageUrl;
    BagImage->transform()->set_localScale({1, 1, 1});
    BagImage->LoadImage(backpackImageUrl);
  }
}

void BackpackUpgradeController::UpgradeBackpack() {
  if (!HasNextBag) return;
  BuyItemPopup::ShowBuyItemPopup(NextBagId, false, true);
}

BackpackUpgradeController* BackpackUpgradeController::Build(engine::GameObject* host) {
  auto* controller = host->AddComponent<BackpackUpgradeController>();
  engine::Transform* t = host->transform();
  engine::GameObject* face = scene::Button("BackpackUpgradeButton", t, {0, 0, 0}, {0.8f, 0.8f});
  scene::Sprite(face, "BackpackButton");
  face->AddComponent<BackpackUpgradeButton>()->ButtonController = controller;
  engine::GameObject* bag = scene::Child("BagImage", host, {0, 0.05f, -0.01f});
  auto* image = bag->AddComponent<AsyncImageScript>();
  // The picture is drawn by a child, so the scale reset in SetCurrentBackpack touches the parent
  // and leaves the child's own scale alone.
  image->Image = scene::Child("Picture", bag)->AddComponent<engine::SpriteRenderer>();
  controller->BagImage = image;
  controller->CurrentItemsText = scene::Label("CurrentItemsText", t, {0, -0.35f, -0.02f});
  controller->UpgradeIcon = scene::Picture("UpgradeIcon", t, {0.3f, 0.3f, -0.02f})->gameObject();
  controller->CheckMarkIcon =
      scene::Picture("CheckMarkIcon", t, {0.3f, 0.3f, -0.02f})->gameObject();
  controller->BackpackFullIcon =
      scene::Picture("BackpackFullIcon", t, {-0.3f, 0.3f, -0.02f})->gameObject();
  return controller;
}

void BackpackUpgradeButton::Awake() { Handle(messages::kClicked, &BackpackUpgradeButton::Clicked); }

void BackpackUpgradeButton::Clicked() {
  if (ButtonController) ButtonController->UpgradeBackpack();
}

}  // namespace game
