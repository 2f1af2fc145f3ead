/*
 * Builds the luggage sorting scene: a spawner for bags, a fixed belt, a switchable belt with its
 * lever, and one box per destination. The helpers in the unnamed namespace make the parts, and
 * Build places them and connects them. Bags and effects are handed over as prefabs, that is, as
 * functions that create a new object when one is needed. The belt is built before the lever
 * because the lever holds the belt's effector. The destination constants tie the spawner to the
 * boxes and must agree on both sides.
 */
#include "game/minigames/action/luggage/LuggageContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/SurfaceEffector2D.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/luggage/LuggageSortingAudioController.h"
#include "game/minigames/action/luggage/LuggageSortingBagSpawner.h"
#include "game/minigames/action/luggage/LuggageSortingBelt.h"
#include "game/minigames/action/luggage/LuggageSortingBox.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/action/luggage/LuggageSortingLeverPlacement.h"
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Sorting orders from back to front: belts, boxes, bags, the flags on the bags, then the lever.
// The switch belt's arrow and the boxes' flags use the order one above their base, which leaves
// them behind the bags.
constexpr int kBeltOrder = 2;
constexpr int kBoxOrder = 4;
constexpr int kBagOrder = 10;
constexpr int kFlagOrder = 11;
constexpr int kLeverOrder = 12;
constexpr Vector3 kFlagAt{0, 0.05f, -0.01f};

using scene::Art;
using scene::Child;
using scene::SpriteOrBlank;

engine::BoxCollider2D* Box(GameObject* go, engine::Vector2 size, bool trigger) {
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  // A trigger reports overlaps without blocking, which lets a bag enter a destination box. The
  // bags, belts and lever use solid colliders instead.
  box->isTrigger = trigger;
  return box;
}

// A belt's look: a mesh whose texture scrolls with the belt.
LuggageSortingSpriteScroller* BeltLook(GameObject* go, const char* texture, float scroll) {
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->sortingOrder = kBeltOrder;
  // Every call creates its own material, so the two belts do not share one and each can scroll its
  // texture separately.
  mesh->material = std::make_shared<engine::Material>();
  mesh->material->name = texture;
  mesh->material->mainTexture = texture;
  auto* scroller = go->AddComponent<LuggageSortingSpriteScroller>();
  scroller->Scroll = {scroll, 0};
  return scroller;
}

GameObject* BuildBag() {
  GameObject* go = GameObject::Create("Bag");
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  // Keeps the bag upright when it lands on a belt or bumps into something; the flag is its child
  // and would tip over with it.
  body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  Box(go, LuggageScene::kBagSize, false);
  SpriteOrBlank(go, "Suitcase", kBagOrder);
  go->AddComponent<LuggageSortingLuggage>();
  // The child takes its name from the spawner's constant, so that both sides use the same name.
  // The bag is built without a destination; the destinations and their flag sprites are given to
  // the spawner.
  SpriteOrBlank(Child(LuggageSortingBagSpawner::kFlagName, go->transform(), kFlagAt), "",
                kFlagOrder);
  return go;
}

engine::Prefab Effect(const char* name) {
  // The lambda keeps the bare pointer, not a copy of the text, so name must outlive the prefab.
  // The callers here pass string literals, which do.
  return engine::Prefab(name, [name] {
    GameObject* go = GameObject::Create(name);
    SpriteOrBlank(go, name, kLeverOrder);
    // The removal is scheduled at creation, so an effect needs no owner to clean it up after
    // kEffectSeconds.
    engine::Destroy(go, LuggageScene::kEffectSeconds);
    return go;
  });
}

// The destination's text is used three times: in the object's name, in the name of the flag art
// and as the box's dest. For a destination "X" these are "XBox", "FlagX" and "X", so a new
// destination also needs flag art named to match.
void BuildBox(const char* dest, float x, engine::Transform* root) {
  GameObject* go = Child(std::string(dest) + "Box", root, {x, LuggageScene::kBoxesY, 0});
  SpriteOrBlank(go, "LuggageBox", kBoxOrder);
  SpriteOrBlank(Child("BoxFlag", go->transform(), {0, 0, -0.01f}), std::string("Flag") + dest,
                kBoxOrder + 1);
  Box(go, LuggageScene::kBoxSize, true);
  auto* box = go->AddComponent<LuggageSortingBox>();
  box->dest = dest;
  box->scoreEffect = Effect("LuggageScoreEffect");
  box->wrongEffect = Effect("LuggageWrongEffect");
}

engine::AudioSource* Source(const char* name, engine::Transform* parent) {
  auto* s = Child(name, parent, {0, 0, 0})->AddComponent<engine::AudioSource>();
  // Keeps the source silent at load; the clips are given to the audio controller, not to the
  // source.
  s->playOnAwake = false;
  return s;
}

}  // namespace

void LuggageScene::Build() {
  engine::BuildScope scope;
  GameObject* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  MiniGameSceneOptions options;
  // The scene has just built its own rig, with a RaycastHandler on it, so the kit is told to leave
  // its camera rig out.
  options.cameraRig = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<LuggageSortingGameController>();
  parts.Wire(game);
  game->perCamera = rig->GetComponent<CameraHandler>()->PerspectiveCamera;

  GameObject* spawnerObject = Child("BagSpawner", root, kSpawnerAt);
  auto* spawner = spawnerObject->AddComponent<LuggageSortingBagSpawner>();
  spawner->bag = engine::Prefab("Bag", BuildBag);
  // This list and flagSprites run in the same order, London first and Rome second. Extend them
  // together, and add a matching box below.
  spawner->destinations = {kLondon, kRome};
  spawner->flagSprites = {Art(std::string("Flag") + kLondon), Art(std::string("Flag") + kRome)};
  spawner->controller = game;
  // The first bag comes when the first countdown is over.
  spawner->set_enabled(false);
  game->spawner = spawner;

  GameObject* belt = Child("Belt", root, kBeltAt);
  Box(belt, kBeltSize, false);
  // This belt gets its speed through its own script, whereas the switchable one moves bags by
  // means of a surface effector.
  belt->AddComponent<LuggageSortinGameBelt>()->speed = kBeltSpeed;
  BeltLook(belt, "LuggageBelt", -0.25f);

  GameObject* switchable = Child("SwitchableBelt", root, kSwitchBeltAt);
  GameObject* switchBelt = Child("SwitchBelt", switchable->transform(), {0, 0, 0});
  // A surface effector acts through colliders marked for it; without this flag the belt would be
  // plain ground to the bags.
  Box(switchBelt, kSwitchBeltSize, false)->usedByEffector = true;
  auto* effector = switchBelt->AddComponent<engine::SurfaceEffector2D>();
  BeltLook(switchBelt, "LuggageSwitchBelt", -0.25f);
  // The arrow hangs beside the switch belt under their common parent, under the name the lever
  // script defines.
  SpriteOrBlank(Child(LuggageSortingGameLever::kArrowName, switchable->transform(), {0, 0, -0.01f}),
                "LuggageArrow", kBeltOrder + 1);

  GameObject* lever = Child("Lever", root, {0, 0, 0});
  SpriteOrBlank(lever, "LuggageLever", kLeverOrder);
  Box(lever, kLeverSize, false);
  auto* l = lever->AddComponent<LuggageSortingGameLever>();
  // The lever receives both the effector and the speed for it, which is why no speed is set on the
  // effector where it is created.
  l->effector = effector;
  l->speed = kSwitchSpeed;
  // The lever is created at the origin, and its left and top values go to this component instead
  // of into a fixed position.
  auto* place = lever->AddComponent<LuggageSortingLeverPlacement>();
  place->alignCenterX = true;
  place->leftPos = kLeverLeft;
  place->topPos = kLeverTop;

  // The boxes stand at the same height and mirror each other about x = 0, London at the negative
  // side and Rome at the positive.
  BuildBox(kLondon, -kBoxX, root);
  BuildBox(kRome, kBoxX, root);

  GameObject* sounds = Child("LuggageAudio", root, {0, 0, 0});
  auto* audio = sounds->AddComponent<LuggageSortingAudioController>();
  // Effects and music have separate sources, so their clips and volumes can be handled
  // independently.
  audio->source = Source("LuggageEffects", sounds->transform());
  audio->musicSource = Source("LuggageMusic", sounds->transform());
  audio->rightBox = engine::AudioClip::Create("LuggageRightBox", 0.6);
  audio->wrongBox = engine::AudioClip::Create("LuggageWrongBox", 0.6);
  audio->bounce = engine::AudioClip::Create("LuggageBounce", 0.2);
  audio->switchLever = engine::AudioClip::Create("LuggageLever", 0.3);
  audio->music = {engine::AudioClip::Create("LuggageMusic1", 110),
                  engine::AudioClip::Create("LuggageMusic2", 95)};
}

void RegisterLuggageContent() {
  // Nothing is built here. The scene name has to be registered before the scene is loaded, and
  // Build runs when the scene manager calls the function.
  engine::SceneManager::Register(LuggageScene::kSceneName,
                                 [](engine::Scene&) { LuggageScene::Build(); });
}

}  // namespace game
