/*
 * Builds object trees in code and registers each builder under a resource path, so the claim
 * classes can load them as templates. The overlay's builder creates the controller, the claimer
 * and the summary and fills their public references. It also loads the claim sound and the summary
 * entry by path, so both must be registered by the time the overlay is built.
 */
#include "game/ui/FullScreenClaimContent.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/SceneKit.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/FullScreenClaimer.h"

namespace game {
namespace {

constexpr const char* kSummaryItemPath = "GlobalResources/FullScreenClaim/ClaimSummaryItem";
constexpr const char* kClaimSoundPath = "GlobalResources/FullScreenClaim/ClaimSound";
constexpr const char* kChestPaths[] = {"GlobalResources/FullScreenClaim/ClaimObjects/GoldChest",
                                       "GlobalResources/FullScreenClaim/ClaimObjects/SilverChest",
                                       "GlobalResources/FullScreenClaim/ClaimObjects/BronzeChest"};
// Base of the overlay's layers: background 400, pattern 401, glow 402, claim glow 403, chest 404,
// reward pictures 406 and labels 410.
constexpr int kSortingOrder = 400;

engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent, int order) {
  auto* sprite = scene::Child(name, parent)->AddComponent<engine::SpriteRenderer>();
  sprite->sortingOrder = kSortingOrder + order;
  return sprite;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, float y) {
  return scene::Label(name, parent, {0, y, 0}, "", 0.5f, kSortingOrder + 10);
}

AsyncImageScript* Picture(const std::string& name, engine::Transform* parent) {
  engine::SpriteRenderer* sprite = Sprite(name, parent, 6);
  return sprite->gameObject()->AddComponent<AsyncImageScript>();
}

engine::GameObject* BuildSummaryItem() {
  engine::GameObject* root = engine::GameObject::Create("ClaimSummaryItem");
  auto* entry = root->AddComponent<FullScreenClaimSummaryItem>();
  entry->CoinsImage = Sprite("Coins", root->transform(), 6);
  entry->TicketsImage = Sprite("Tickets", root->transform(), 6);
  entry->ItemImage = Picture("Item", root->transform());
  entry->ItemName = Label("Name", root->transform(), -1);
  // An entry starts with no picture showing; its SetItem turns on the one that fits the reward
  // type.
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           entry->CoinsImage.get(), entry->TicketsImage.get(), entry->ItemImage.get()})
    c->gameObject()->SetActive(false);
  return root;
}

engine::GameObject* BuildClaimSound() {
  engine::GameObject* root = engine::GameObject::Create("ClaimSound");
  root->AddComponent<engine::AudioSource>();
  return root;
}

engine::GameObject* BuildChest(const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  auto* closed = root->AddComponent<engine::SpriteRenderer>();
  closed->sortingOrder = kSortingOrder + 4;
  // Must stay the first child: the controller's Show takes child 0 as the open picture and the
  // root's own renderer as the closed one. It starts disabled, and the opening sequence swaps the
  // two.
  Sprite("Open", root->transform(), 4)->set_enabled(false);
  return root;
}

engine::GameObject* BuildOverlay() {
  engine::GameObject* root = engine::GameObject::Create("ClaimOverlay");
  root->AddComponent<engine::BoxCollider2D>()->size = {30, 30};
  auto* claim = root->AddComponent<FullScreenClaimController>();
  engine::Transform* t = root->transform();
  claim->Mask = engine::GameObject::Create("Mask", t)->AddComponent<engine::SpriteMask>();
  claim->Background = Sprite("Background", t, 0);
  claim->Pattern = Sprite("Pattern", t, 1);
  claim->Pattern->drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  claim->Glow = Sprite("Glow", t, 2);
  claim->ClaimGlow = Sprite("ClaimGlow", t, 3);
  claim->Sound = root->AddComponent<engine::AudioSource>();

  engine::GameObject* container = engine::GameObject::Create("ClaimObjectContainer", t);
  claim->ClaimObjectContainer = container;
  // An empty holder. Show puts the chosen chest under it, so the squash and stretch work on the
  // holder and leave the chest's own scale alone.
  claim->ClaimObject = engine::GameObject::Create("ClaimObject", container->transform());

  engine::GameObject* claimerObj = engine::GameObject::Create("Claimer", t);
  auto* claimer = claimerObj->AddComponent<FullScreenClaimer>();
  // The pictures and the two reward texts sit under this object, the loader and the remaining
  // count beside it. The claimer can therefore hide the reward and still show the loader while a
  // picture is on its way.
  engine::GameObject* shown = engine::GameObject::Create("Reward", claimerObj->transform());
  claimer->ClaimObjectContainer = shown;
  claimer->CoinsImage = Sprite("Coins", shown->transform(), 6);
  claimer->TicketsImage = Sprite("Tickets", shown->transform(), 6);
  claimer->ItemImage = Picture("Item", shown->transform());
  engine::GameObject* loader = engine::GameObject::Create("Loader", claimerObj->transform());
  claimer->ItemImageLoader = loader->AddComponent<engine::Animator>();
  claimer->ItemName = Label("ItemName", shown->transform(), 2);
  claimer->ItemAmount = Label("ItemAmount", shown->transform(), -2);
  claimer->ItemsRemaining = Label("ItemsRemaining", claimerObj->transform(), -4);
  claimer->ClaimSound = engine::Resources::Load(kClaimSoundPath);
  claim->Claimer = claimer;
  // Stays off until the controller's SetNextItem reveals the first reward.
  claimerObj->SetActive(false);

  engine::GameObject* summaryObj = engine::GameObject::Create("Summary", t);
  auto* summary = summaryObj->AddComponent<FullScreenClaimSummaryController>();
  engine::GameObject* place = BuildSummaryItem();
  place->transform()->SetParent(summaryObj->transform(), false);
  // Fill reads y and z from this place and works out x itself; this entry only marks the spot and
  // stays inactive.
  place->transform()->set_localPosition({0, -1, 0});
  place->SetActive(false);
  summary->ClaimSummaryItem = place->GetComponent<FullScreenClaimSummaryItem>();
  summary->ClaimSummaryItemTemplate = engine::Resources::Load(kSummaryItemPath);
  claim->Summary = summary;
  summaryObj->SetActive(false);
  return root;
}

}  // namespace

void RegisterFullScreenClaimContent() {
  engine::Resources::Register(kSummaryItemPath, &BuildSummaryItem);
  engine::Resources::Register(kClaimSoundPath, &BuildClaimSound);
  for (const char* path : kChestPaths) {
    // Takes the part after the last slash, so a path ending in "ClaimObjects/GoldChest" gives an
    // object named "GoldChest".
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    // The name is captured by value because the builder can run after this loop's string is gone.
    engine::Resources::Register(path, [name] { return BuildChest(name); });
  }
  engine::Resources::Register(FullScreenClaimController::kTemplatePath, &BuildOverlay);
}

}  // namespace game
