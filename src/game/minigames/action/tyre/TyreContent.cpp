/*
 * Builds the tyre game's scene in code when the scene manager runs the registered callback.
 * TyreScene::Build makes the cameras first, then the kit's common parts, the tyre, the levels, the
 * fall trigger and the audio, wiring the references by hand as it goes. The tyre comes before the
 * levels because each spike is handed a pointer to it. Tyre and levels are left inactive, and
 * TyreGameLevelController switches them on once play begins.
 */
#include "game/minigames/action/tyre/TyreContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/tyre/TyreGameAudioController.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTrack.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSpikeSize = 0.6f;
constexpr float kGoalHeight = 6;
// The tap area: the whole view below the salary counter.
constexpr engine::Vector2 kTapAreaAt{0, -3};
constexpr engine::Vector2 kTapAreaSize{15, 14};

using scene::Child;
using scene::Sprite;

// The prefab's builder keeps the bare name pointer, not a copy of the text, so name must outlive
// the prefab; the callers here pass string literals.
engine::Prefab Effect(const char* name) {
  return engine::Prefab(name, [name] {
    GameObject* go = GameObject::Create(name);
    Sprite(go, name);
    return go;
  });
}

engine::BoxCollider2D* Box(GameObject* go, engine::Vector2 size, bool trigger) {
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// The rig of the kit's, its orthographic view wide enough for the tyre's
// start whatever the screen's shape.
void BuildCameras() {
  GameObject* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  auto* cam =
      rig->GetComponent<CameraHandler>()->OrthographicCamera->GetComponent<engine::Camera>();
  // Half the view's width is orthographicSize times aspect, so 7.5 / aspect is the least
  // half-height that shows 7.5 to each side. At an aspect of 1.5 that is 5, and a rig already at 5
  // or more keeps its own size.
  cam->orthographicSize =
      std::max(cam->orthographicSize, TyreScene::kViewHalfWidth / cam->aspect());
}

GameObject* BuildTyre(engine::Transform* root) {
  GameObject* go = Child("Tyre", root, TyreGameTyre::kResetAt);
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  // Without this the square box could tip over its corners.
  body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  Box(go, {TyreScene::kTyreSize, TyreScene::kTyreSize}, false);
  auto* tyre = go->AddComponent<TyreGameTyre>();
  tyre->rb2d = body;
  tyre->jumpforce = TyreScene::kJumpForce;
  tyre->downForce = TyreScene::kDownForce;
  tyre->gravity = TyreScene::kGravity;
  tyre->deathEffect = Effect("TyreDeath");
  tyre->bounceEffect = Effect("TyreBounce");
  // The sprite has to be the tyre's first child, because TyreGameTyre::ShowSprite and SpriteShown
  // look only at child 0.
  Sprite(Child("TyreSprite", go->transform(), {0, 0, 0}), "Tyre");
  go->SetActive(false);
  return go;
}

// Lays out one plan under a single level object, so that moving that object scrolls ground, spikes
// and goal together. A span of 14 to 40 becomes a box 26 wide centred on x 27, with its centre at
// y -1.5 and its top at 0.
GameObject* BuildLevel(const TyreScene::LevelPlan& plan, int number, engine::Transform* root,
                       TyreGameTyre* tyre) {
  GameObject* level = Child("Level" + std::to_string(number), root, {0, 0, 0});
  level->AddComponent<TyreGameLevel>()->startPos =
      Child("LevelStart", level->transform(), TyreGameTyre::kResetAt)->transform();
  level->AddComponent<TyreGameLevelMovement>();
  int n = 0;
  for (const TyreScene::Span& span : plan.ground) {
    const float width = span.to - span.from;
    GameObject* ground =
        Child("Ground" + std::to_string(++n), level->transform(),
              {(span.from + span.to) / 2, TyreScene::kGroundTop - TyreScene::kGroundDepth / 2, 0});
    Box(ground, {width, TyreScene::kGroundDepth}, false);
    Sprite(ground, "TyreGround");
  }
  n = 0;
  for (float x : plan.spikes) {
    GameObject* spike = Child("Spike" + std::to_string(++n), level->transform(),
                              {x, TyreScene::kGroundTop + kSpikeSize / 2, 0});
    Sprite(spike, "TyreSpike");
    Box(spike, {kSpikeSize, kSpikeSize}, true);
    spike->AddComponent<TyreGameSpike>()->tyre = tyre;
  }
  GameObject* goal =
      Child("Goal", level->transform(), {plan.goal, TyreScene::kGroundTop + kGoalHeight / 2, 0});
  Sprite(goal, "TyreGoal");
  Box(goal, {1, kGoalHeight}, true);
  auto* g = goal->AddComponent<TyreGameGoal>();
  g->tyreSprite = Effect("TyreAtGoal");
  g->goalEffect = Effect("TyreGoalEffect");
  // Local to the goal's centre at y 3, so the point lies 1 to the right and at y 0.5, just above
  // the ground: 3 - 3 + 0.5.
  g->goalPos = Child("GoalPos", goal->transform(), {1, -kGoalHeight / 2 + 0.5f, 0})->transform();
  GameObject* spinner = Child("Wrench", goal->transform(), {0, 1, 0});
  Sprite(spinner, "TyreWrench");
  spinner->AddComponent<TyreGameSpriteRotater>();
  level->SetActive(false);
  return level;
}

engine::AudioSource* Source(const char* name, engine::Transform* parent) {
  auto* s = Child(name, parent, {0, 0, 0})->AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  return s;
}

}  // namespace

// The order here is the order of play, and Build keeps it in TyreGameLevelController::levels. In
// the first plan the ground breaks from 12 to 14, a spike stands at 24 and the goal at 34, with
// ground running on to 40 past it.
const std::vector<TyreScene::LevelPlan>& TyreScene::Levels() {
  // Gaps of 2 and spikes of 0.6 are cleared by one bounce, which covers
  // 4.4 of track; a slam shortens the bounce it ends.
  static const std::vector<LevelPlan> levels{
      {{{-10, 12}, {14, 40}}, {24}, 34},
      {{{-10, 10}, {12, 26}, {28, 50}}, {18, 36}, 44},
  };
  return levels;
}

void TyreScene::Build() {
  engine::BuildScope scope;
  BuildCameras();
  MiniGameSceneOptions options;
  options.timed = false;
  // BuildCameras has made the rig already.
  options.cameraRig = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<TyreGameController>();
  parts.Wire(game);
  // The box must sit on the controller's own object, since TyreGameController::Start looks there
  // for the collider that touches are tested against.
  auto* tapArea = Box(parts.gameHandler, kTapAreaSize, true);
  tapArea->offset = kTapAreaAt;

  GameObject* tyre = BuildTyre(root);
  game->tyre = tyre->GetComponent<TyreGameTyre>();

  GameObject* levels = Child("Levels", root, {0, 0, 0});
  auto* lc = levels->AddComponent<TyreGameLevelController>();
  lc->tyre = tyre;
  int n = 0;
  for (const LevelPlan& plan : Levels())
    lc->levels.emplace_back(BuildLevel(plan, ++n, levels->transform(), game->tyre.get()));

  // Hung from the root, not from a level, so it stays put while the track scrolls. It spans y -5.5
  // to -4.5, below the ground's underside at -3, and x -15 to 15.
  GameObject* bottom = Child("BottomCollider", root, {0, kBottomY, 0});
  Box(bottom, {4 * kViewHalfWidth, 1}, true);
  bottom->AddComponent<TyreGameBottomCollider>();

  GameObject* sounds = Child("TyreAudio", root, {0, 0, 0});
  auto* audio = sounds->AddComponent<TyreGameAudioController>();
  audio->effectsSource = Source("TyreEffects", sounds->transform());
  audio->musicSource = Source("TyreMusic", sounds->transform());
  audio->bounce = engine::AudioClip::Create("TyreBounce", 0.2);
  audio->levelCompelete = engine::AudioClip::Create("TyreLevelComplete", 1);
  audio->spiked = engine::AudioClip::Create("TyreSpiked", 0.6);
  audio->tyreAtGoal = engine::AudioClip::Create("TyreAtGoal", 0.6);
  audio->wrench = engine::AudioClip::Create("TyreWrench", 0.5);
  audio->music = {engine::AudioClip::Create("TyreMusic1", 100),
                  engine::AudioClip::Create("TyreMusic2", 120)};
}

void RegisterTyreContent() {
  engine::SceneManager::Register(TyreScene::kSceneName, [](engine::Scene&) { TyreScene::Build(); });
}

}  // namespace game
