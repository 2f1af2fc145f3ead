/*
 * Builds the pipe runner scene in code and registers it, together with its three item templates,
 * under fixed names. Build makes the shared mini-game frame first, then hangs the pipe system, the
 * runner and the sounds under its root and hands their references to the PipeGameController. The
 * runner and the items share one layout: a child held kRideDepth below a rotater, so that turning
 * the rotater moves it round the wall. Pipes load the items by path, so RegisterPipeRunnerContent
 * has to run before a pipe is built.
 */
#include "game/minigames/action/piperunner/PipeRunnerContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "game/minigames/action/piperunner/PipeGameAudioController.h"
#include "game/minigames/action/piperunner/PipeGameController.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/action/piperunner/PipeGamePlayerCollision.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

using scene::Child;

// Each call makes a new material, so the tint set here colours no other object. The one string
// serves as both material name and texture name.
engine::MeshRenderer* Look(GameObject* go, const char* material, engine::Color tint) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->material = std::make_shared<engine::Material>();
  r->material->name = material;
  r->material->mainTexture = material;
  r->material->color = tint;
  return r;
}

// An item: the marker on its object, its first child turned round the
// tube, and the look with its trigger on the wall below.
template <class Marker>
GameObject* BuildItem(const char* name, engine::Color tint) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<PipeGameItem>();
  go->AddComponent<Marker>();
  // Turning the rotater about the tube's axis carries the look round the wall. The look sits 0.7
  // from the axis and its trigger has radius 0.3, so it reaches 0.7 + 0.3 = 1, just to the wall of
  // the pipe.
  GameObject* rotater = Child("Rotater", go->transform());
  GameObject* look = Child("Look", rotater->transform(), {0, -PipeRunnerScene::kRideDepth, 0});
  Look(look, name, tint);
  auto* trigger = look->AddComponent<engine::SphereCollider>();
  trigger->radius = PipeRunnerScene::kItemRadius;
  trigger->isTrigger = true;
  return go;
}

GameObject* BuildEffect(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<engine::ParticleSystem>();
  return go;
}

GameObject* BuildPipe() {
  GameObject* go = GameObject::Create("Pipe");
  go->AddComponent<engine::MeshFilter>();
  Look(go, "PipeMaterial", engine::Color::white());
  auto* pipe = go->AddComponent<PipeGamePipe>();
  pipe->pipeRadius = PipeRunnerScene::kPipeRadius;
  pipe->pipeSegmentCount = PipeRunnerScene::kQuads;
  pipe->ringDistance = PipeRunnerScene::kRingDistance;
  pipe->minCurveRadius = PipeRunnerScene::kMinCurveRadius;
  pipe->maxCurveRadius = PipeRunnerScene::kMaxCurveRadius;
  pipe->minCurveSegmentCount = PipeRunnerScene::kMinRings;
  pipe->maxCurveSegmentCount = PipeRunnerScene::kMaxRings;
  // Looked up by path, so the three templates must be registered by the time a pipe is built.
  const engine::Prefab gold = engine::Resources::Load(PipeRunnerScene::kGoldNugget);
  const engine::Prefab blocker = engine::Resources::Load(PipeRunnerScene::kBlocker);
  const engine::Prefab booster = engine::Resources::Load(PipeRunnerScene::kBooster);
  // Scattered items with blockers among the gold and now and then a
  // booster; or a spiral of gold to follow round the wall.
  auto* random = go->AddComponent<PipeGameRandomPlacer>();
  // Repeated entries shift the mix: three of the six are gold, two are blockers, one is a booster.
  random->itemPrefabs = {gold, gold, gold, blocker, blocker, booster};
  auto* spiral = go->AddComponent<PipeGameSpiralPlacer>();
  spiral->itemPrefabs = {gold, gold, gold, blocker};
  // The same random placer is listed twice; there is no second component behind the second entry.
  pipe->generators = {random, random, spiral};
  return go;
}

std::shared_ptr<engine::AudioClip> Clip(const char* name, double length) {
  return engine::AudioClip::Create(name, length);
}

}  // namespace

void PipeRunnerScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.timed = false;
  options.helpHand = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<PipeGameController>();
  parts.Wire(game);

  engine::Transform* tube = Child("PipeRunnerTube", root, kTubeAt)->transform();
  GameObject* worldObject = Child("PipeWorld", tube);
  auto* system = Child("PipeSystem", worldObject->transform())->AddComponent<PipeGamePipeSystem>();
  system->pipePrefab = engine::Prefab("Pipe", &BuildPipe);
  system->pipeCount = kPipeCount;
  system->emptyPipeCount = kEmptyPipeCount;
  // Left switched off, like the player object below. The controller holds a reference to both, so
  // it can still reach them while they are inactive.
  worldObject->SetActive(false);
  game->worldObject = worldObject;

  GameObject* playerObject = Child("PipePlayer", tube);
  GameObject* rotater = Child("PlayerRotater", playerObject->transform());
  auto* player = playerObject->AddComponent<PipeGamePlayer>();
  player->pipeSystem = system;
  player->rotationVelocity = kSteeringSpeed;
  // The body hangs 0.7 below the rotater and its sphere has radius 0.25, so it reaches 0.95 and
  // stays just clear of the wall at 1.
  GameObject* body = Child("Runner", rotater->transform(), {0, -kRideDepth, 0});
  Look(body, "Runner", engine::Color::white());
  body->AddComponent<engine::SphereCollider>()->radius = kRunnerRadius;
  auto* rigid = body->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body goes where its parents' transforms take it, not where
  // forces push it.
  rigid->isKinematic = true;
  rigid->useGravity = false;
  auto* collision = body->AddComponent<PipeGamePlayerCollision>();
  collision->player = player;
  collision->rigid = rigid;
  collision->controller = game;
  collision->hitEffect = engine::Prefab("HitEffect", [] { return BuildEffect("HitEffect"); });
  collision->destroyWoodEffect =
      engine::Prefab("WoodEffect", [] { return BuildEffect("WoodEffect"); });
  collision->goldEffect = engine::Prefab("GoldEffect", [] { return BuildEffect("GoldEffect"); });
  // The runner's view: behind and above its body, looking down the tube.
  GameObject* eye = Child("RunnerCamera", rotater->transform(), {-2, -0.2f, 0});
  // A yaw of 90 degrees turns the view from +z to +x: from x = -2 the camera faces the body at x =
  // 0, and at y = -0.2 it is 0.5 above it.
  eye->transform()->set_localEulerAngles({0, 90, 0});
  eye->AddComponent<PipeGamePerspectiveCameraMovement>();
  playerObject->SetActive(false);
  game->playerObject = playerObject;
  game->player = player;
  game->pCollision = collision;

  GameObject* sounds = Child("PipeRunnerSounds", root);
  auto* source = sounds->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* audio = sounds->AddComponent<PipeGameAudioController>();
  audio->source = source;
  audio->goldPickup = Clip("PipeGoldPickup", 0.4);
  audio->crash = Clip("PipeCrash", 0.8);
  audio->music = {Clip("PipeMusic1", 95), Clip("PipeMusic2", 110)};
}

// Hands over functions that build, not finished objects. The item keys are the same constants that
// BuildPipe loads by, so both sides change together.
void RegisterPipeRunnerContent() {
  engine::Resources::Register(PipeRunnerScene::kGoldNugget, [] {
    return BuildItem<PipeGameGoldNugget>("GoldNugget", {1, 0.8f, 0.1f});
  });
  engine::Resources::Register(PipeRunnerScene::kBlocker, [] {
    return BuildItem<PipeGameBlocker>("Blocker", {0.55f, 0.35f, 0.15f});
  });
  engine::Resources::Register(PipeRunnerScene::kBooster, [] {
    return BuildItem<PipeGameBooster>("Booster", {0.2f, 0.6f, 1});
  });
  engine::SceneManager::Register(PipeRunnerScene::kSceneName,
                                 [](engine::Scene&) { PipeRunnerScene::Build(); });
}

}  // namespace game
