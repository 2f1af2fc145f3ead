/*
 * Builds the job's scene in code and links its parts. The band comes first because the spawner
 * needs its handler, and the spawner comes before the containers because each container is added
 * to its list. Spawner and controller point at each other: the controller starts and stops
 * spawning, while items reach the controller through the spawner to check play and to pay. Some
 * lookups elsewhere rest on child order and object names set here.
 */
#include "game/minigames/action/storesorter/StoreSorterContent.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"
#include "game/minigames/action/storesorter/StoreSorterContainer.h"
#include "game/minigames/action/storesorter/StoreSorterController.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kBandOrder = 0;
constexpr int kContainerOrder = 5;
constexpr int kSlotOrder = 6;
// One below the picture, so the outline shows only where it reaches past the item.
constexpr int kOutlineOrder = 19;
constexpr int kItemOrder = 20;
// In the spawner's half scale, a box of 0.8 world units.
constexpr float kItemSize = 1.6f;
constexpr float kBandWidth = 7;
// Alpha 0 keeps both outlines unseen until StoreSorterItem::Remove fades one of them in and out.
constexpr engine::Color kGreen{0.2f, 0.9f, 0.2f, 0};
constexpr engine::Color kRed{0.9f, 0.2f, 0.2f, 0};
constexpr float kSlotSpacing = 0.35f;

using scene::Art;
using scene::Child;
using scene::SpriteOrBlank;

GameObject* BuildItem() {
  GameObject* go = GameObject::Create("StoreSorterItem");
  auto* item = go->AddComponent<StoreSorterItem>();
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = {kItemSize, kItemSize};
  item->collider = box;
  auto* pickUp = go->AddComponent<engine::AudioSource>();
  pickUp->playOnAwake = false;
  pickUp->clip = engine::AudioClip::Create("StoreSorterPickUp", 0.3);
  item->audioSource = pickUp;
  engine::Transform* t = go->transform();
  // Picture, green outline, red outline: the spawner gives its drawn picture to the first three
  // renderers it finds under the item, so another renderer added ahead of these would take one of
  // their places.
  item->sprite = SpriteOrBlank(Child("Picture", t, {0, 0, 0}), "", kItemOrder);
  item->spriteGreenOutline = SpriteOrBlank(Child("GreenOutline", t, {0, 0, 0}), "", kOutlineOrder);
  item->spriteGreenOutline->set_color(kGreen);
  item->spriteRedOutline = SpriteOrBlank(Child("RedOutline", t, {0, 0, 0}), "", kOutlineOrder);
  item->spriteRedOutline->set_color(kRed);
  return go;
}

StoreSorterItemSpawner::Sprites Sprites(std::initializer_list<const char*> names) {
  StoreSorterItemSpawner::Sprites out;
  for (const char* name : names) out.push_back(Art(name));
  return out;
}

}  // namespace

engine::Vector3 StoreSorterScene::BandEntry() {
  // Turns the right end of the band's stretch from spawner space to world space: x is 2.4 + 0.5 *
  // -2 = 1.4, y is 0.8 + 0.5 * 0.461, about 1.03. An item that lands here is already at the height
  // Update pulls it to.
  return kSpawnerAt +
         kSpawnerScale * engine::Vector3{StoreSorterItem::kBandRightX, StoreSorterItem::kBandY, 0};
}

void StoreSorterScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<StoreSorterController>();
  parts.Wire(game);

  const engine::Vector3 entry = BandEntry();
  GameObject* band = Child("Band", root, {0, entry.y, 0});
  band->transform()->set_localScale({kBandWidth, 1, 1});
  auto* mesh = band->AddComponent<engine::MeshRenderer>();
  mesh->sortingOrder = kBandOrder;
  // Renderer and band handler share this one material, so the offset the handler writes moves the
  // texture that is drawn.
  mesh->material = std::make_shared<engine::Material>();
  mesh->material->name = "StoreSorterBand";
  auto* bandHandler = band->AddComponent<StoreSorterBandHandler>();
  bandHandler->material = mesh->material;
  GameObject* landing = GameObject::Create("BandEntry", band->transform());
  // Set in world space after parenting, so the band's sevenfold width does not stretch the offset.
  // It must stay the band's first child, since StoreSorterItem::activate takes child 0 as the
  // landing point.
  landing->transform()->set_position(entry);

  GameObject* spawnerObject = Child("ItemSpawner", root, kSpawnerAt);
  spawnerObject->transform()->set_localScale({kSpawnerScale, kSpawnerScale, 1});
  auto* spawner = spawnerObject->AddComponent<StoreSorterItemSpawner>();
  spawner->item = engine::Prefab("StoreSorterItem", BuildItem);
  // The weights add up to 4.6, so each of the four sortable kinds comes with a chance of 1 / 4.6,
  // about 22 percent, and Other with 0.6 / 4.6, about 13 percent.
  spawner->probability.assign(std::begin(kWeights), std::end(kWeights));
  spawner->SalladSprites = Sprites({"Lettuce", "Tomato", "Cucumber"});
  spawner->CandySprites = Sprites({"Lollipop", "Chocolate", "Gummies"});
  spawner->MeatSprites = Sprites({"Steak", "Sausage", "Chicken"});
  spawner->BreadSprites = Sprites({"Baguette", "Loaf", "Croissant"});
  spawner->OtherSprites = Sprites({"Soap", "Battery", "Sock"});
  spawner->bandHandler = bandHandler;
  spawner->controller = game;
  game->itemSpawner = spawner;

  const char* names[] = {StoreSorterContainer::kSalladName, StoreSorterContainer::kCandyName,
                         StoreSorterContainer::kMeatName, StoreSorterContainer::kBreadName};
  for (size_t c = 0; c < std::size(names); ++c) {
    // The same string names the object and its art. StoreSorterContainer::Takes compares the
    // object's name, so renaming the object would make every drop there wrong.
    GameObject* box = Child(names[c], root, {kContainersX[c], kContainersY, 0});
    SpriteOrBlank(box, names[c], kContainerOrder);
    GameObject* collected =
        Child(StoreSorterContainer::kCollectedItemsName, box->transform(), {0, 0, 0});
    for (int s = 0; s < kSlots; ++s) {
      // Two rows of three around the container's middle: slot 0 sits at (-0.35, 0.175), slot 4 at
      // (0, -0.175). The row test is written for two rows, so more than six slots would overlap in
      // the lower one.
      const float x = (static_cast<float>(s % 3) - 1) * kSlotSpacing;
      const float y = (s < 3 ? 1.0f : -1.0f) * kSlotSpacing / 2;
      GameObject* slot =
          Child(("Slot" + std::to_string(s + 1)).c_str(), collected->transform(), {x, y, 0});
      SpriteOrBlank(slot, "", kSlotOrder);
      // Hidden until ActivateCollectedItem gives the slot a picture and switches it on.
      slot->SetActive(false);
    }
    // Added once its CollectedItems child exists, so the lookup by name in Awake can succeed
    // whenever it runs.
    auto* container = box->AddComponent<StoreSorterContainer>();
    container->collectedItems = collected->transform();
    spawner->containers.emplace_back(container);
  }

  GameObject* sounds = Child("StoreSorterSounds", root, {0, 0, 0});
  auto* music = Child("StoreSorterMusic", sounds->transform(), {0, 0, 0})
                    ->AddComponent<engine::AudioSource>();
  music->clip = engine::AudioClip::Create("StoreSorterMusic1", 120);
  music->loop = true;
  music->playOnAwake = true;
  // The same low level that the controller's fade starts from when play begins, so the volume does
  // not jump there.
  music->set_volume(StoreSorterController::kSoundLow);
  // Enabled on the game's first frame, which starts the sound.
  music->set_enabled(false);
  game->musicSource = music;
  game->musicClips = {music->clip, engine::AudioClip::Create("StoreSorterMusic2", 120)};
  auto* background = Child("StoreSorterBackground", sounds->transform(), {0, 0, 0})
                         ->AddComponent<engine::AudioSource>();
  background->clip = engine::AudioClip::Create("StoreSorterStore", 60);
  background->loop = true;
  background->playOnAwake = true;
  background->set_volume(StoreSorterController::kSoundLow);
  // Held back like the music; the controller's Start enables both.
  background->set_enabled(false);
  game->backgroundSource = background;
}

void RegisterStoreSorterContent() {
  // Build runs when the scene manager calls this lambda, not at registration.
  engine::SceneManager::Register(StoreSorterScene::kSceneName,
                                 [](engine::Scene&) { StoreSorterScene::Build(); });
}

}  // namespace game
