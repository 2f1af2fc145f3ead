/*
 * Builds the upgrade popup and picks which of its two layouts is seen. BuildScene makes both
 * layouts and the close button and stores them in the controller; Start then takes the world's
 * flag and switches them on or off, so the flag must be set before Start runs.
 */
#include "game/ui/UpgradeAppController.h"

#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/Popup.h"
#include "game/ui/UpgradeAppYesButton.h"

namespace game {
namespace {
struct UpgradeFlags {
  bool forceUpgrade = true;
};
}  // namespace

// Kept in the current world's state, so each world has its own flag; the reference lets callers
// assign to it.
bool& UpgradeAppController::FORCE_UPGRADE() {
  return engine::World::Current().State<UpgradeFlags>().forceUpgrade;
}

void UpgradeAppController::Start() {
  // Copied before the reset, because the lines below still need the value. With the flag true, the
  // forced layout shows while the plain one and the close button are hidden, and the next popup
  // reads false.
  forceUpgrade = FORCE_UPGRADE();
  FORCE_UPGRADE() = false;
  if (ForceUpgradeAppObject) ForceUpgradeAppObject->SetActive(forceUpgrade);
  if (UpgradeAppObject) UpgradeAppObject->SetActive(!forceUpgrade);
  if (CloseButtonObject) CloseButtonObject->SetActive(!forceUpgrade);
}

void UpgradeAppController::BuildScene() {
  using namespace engine;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* controller = root->AddComponent<UpgradeAppController>();
  auto layout = [&](const char* name, const char* yesName) {
    GameObject* o = GameObject::Create(name, root->transform());
    GameObject* yes = GameObject::Create(yesName, o->transform());
    yes->transform()->set_localPosition({0, -1.5f, 0});
    yes->AddComponent<BoxCollider2D>()->size = {2, 0.8f};
    yes->AddComponent<UpgradeAppYesButton>();
    return o;
  };
  controller->UpgradeAppObject = layout("UpgradeApp", "UpgradeYesButton");
  controller->ForceUpgradeAppObject = layout("ForceUpgradeApp", "ForceUpgradeYesButton");
  GameObject* close = GameObject::Create("CloseButton", root->transform());
  close->transform()->set_localPosition({2.5f, 2, 0});
  close->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
  close->AddComponent<DestroyOnClick>()->objectToDestroy = root;
  controller->CloseButtonObject = close;
}

}  // namespace game
