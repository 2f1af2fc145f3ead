/*
 * Builds the rocket scene in code and registers its builder with the scene manager. Levels() holds
 * the plan of each level; Build() turns every plan into an inactive level object with a path, a
 * queue of prefabs and a set of targets, then adds the fire button, the countdown, the time labels
 * and the audio. Rockets and effects are handed on as prefabs, a name with a function that builds
 * the object. The controller on the game handler is the hub: it receives the levels and the
 * countdown, and the levels and the best-time manager point back to it.
 */
#include "game/minigames/action/rocket/RocketContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/rocket/RocketGameAudioController.h"
#include "game/minigames/action/rocket/RocketGameBezierSpline.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"
#include "game/minigames/action/rocket/RocketGameLaunch.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameLineRenderer.h"
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"
#include "game/minigames/action/rocket/RocketGameMultiRocketPart.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"
#include "game/minigames/action/rocket/RocketGameRocketMovement.h"
#include "game/minigames/action/rocket/RocketGameTarget.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/CountdownScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Collider size shared by the single rocket and each part of a multi-rocket.
constexpr engine::Vector2 kRocketSize{0.3f, 0.8f};
constexpr float kLabelSize = 0.45f;

using scene::Child;

engine::SpriteRenderer* Sprite(GameObject* go, const char* name,
                               engine::Color tint = engine::Color::white()) {
  auto* r = scene::Sprite(go, name);
  r->set_color(tint);
  return r;
}

engine::TextLabel* Label(const char* name, engine::Transform* parent, Vector3 at,
                         const char* text) {
  return scene::Label(name, parent, at, text, kLabelSize);
}

engine::Prefab Effect(const char* name) {
  // The lambda keeps the pointer and not the text, so the name must outlive the prefab; the string
  // literals passed in here do.
  return engine::Prefab(name, [name] {
    GameObject* go = GameObject::Create(name);
    Sprite(go, name);
    return go;
  });
}

// What every flying thing carries: a body that follows its transform and
// a trigger the targets feel.
void Flying(GameObject* go) {
  // Kinematic and without gravity, so the simulation does not pull a rocket away from where its
  // scripts put it. The box is a trigger, so it reports an overlap without pushing the target.
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  body->gravityScale = 0;
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = kRocketSize;
  box->isTrigger = true;
}

// Added disabled, so a new rocket does not ride the path until something enables the component.
void Follower(GameObject* go) { go->AddComponent<RocketGameRocketMovement>()->set_enabled(false); }

GameObject* BuildRocket() {
  GameObject* go = GameObject::Create("Rocket");
  go->AddComponent<RocketGameRocket>()->flameEffect = Effect("RocketFlame");
  Flying(go);
  Follower(go);
  Sprite(Child("RocketBody", go->transform(), {0, 0, 0}), "Rocket", RocketScene::kQueuedTint);
  return go;
}

// The carrier has the follower but no body or collider of its own; each part gets those through
// Flying(), so each part can hit a target by itself.
GameObject* BuildMultiRocket() {
  GameObject* go = GameObject::Create("MultiRocket");
  go->AddComponent<RocketGameMultiRocket>();
  Follower(go);
  // i is -1, 0, 1, which gives RocketPart1 to RocketPart3 at x -0.3, 0 and 0.3.
  for (int i = -1; i <= 1; ++i) {
    GameObject* part = Child("RocketPart" + std::to_string(i + 2), go->transform(),
                             {0.3f * static_cast<float>(i), 0, 0});
    // The sign is turned round: the part at x -0.3 gets +25 degrees, the middle one 0 and the part
    // at x 0.3 gets -25.
    part->transform()->set_localEulerAngles(
        {0, 0, -RocketScene::kPartSpread * static_cast<float>(i)});
    part->AddComponent<RocketGameMultiRocketPart>()->flameEffect = Effect("RocketFlame");
    Flying(part);
    Sprite(Child("RocketPartBody", part->transform(), {0, 0, 0}), "RocketPart",
           RocketScene::kQueuedTint);
  }
  return go;
}

}  // namespace

const std::vector<RocketScene::LevelPlan>& RocketScene::Levels() {
  // Built on the first call and kept, so the returned reference stays valid. The values follow the
  // field order of LevelPlan, and the last three lists run in parallel, one entry per queued
  // rocket: the first level has two targets and three rockets, so each of those lists has three
  // entries. A rocket added to a queue needs an entry in all three.
  static const std::vector<LevelPlan> levels{
      {{{-1, 1.5f, 0}, {1, 2.5f, 0}}, {false, false, false}, {4, 4, 4}, {90, 90, 90}},
      {{{-1.8f, 1, 0}, {0, 2.6f, 0}, {1.8f, 1, 0}},
       {false, false, false, false},
       {3.5f, 3.5f, 3.5f, 3.5f},
       {110, -110, 110, -110}},
      {{{-1.4f, 2.2f, 0}, {0, 2.8f, 0}, {1.4f, 2.2f, 0}},
       {true, false, false, false},
       {4, 3, 3, 3},
       {60, 130, -130, 130}},
  };
  return levels;
}

void RocketScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.timed = false;
  options.helpHand = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<RocketGameController>();
  parts.Wire(game);
  // Must sit on the same object as the controller, because RocketGameLaunch::Start() finds the
  // controller with GetComponent.
  auto* launch = parts.gameHandler->AddComponent<RocketGameLaunch>();

  const engine::Prefab rocket("Rocket", BuildRocket);
  const engine::Prefab multi("MultiRocket", BuildMultiRocket);
  int n = 0;
  for (const LevelPlan& plan : Levels()) {
    // The counter is raised before use, so names start at 1 while indexes start at 0: Level1 is
    // levels[0].
    GameObject* level = Child("Level" + std::to_string(++n), root, {0, 0, 0});
    auto* path = level->AddComponent<RocketGameBezierSpline>();
    // Seven points make two segments (3 * 2 + 1), and the first equals the last, which closes the
    // loop.
    path->points.assign(std::begin(kPath), std::end(kPath));
    auto* line = level->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.05f;
    level->AddComponent<RocketGameLineRenderer>();
    auto* l = level->AddComponent<RocketGameLevel>();
    l->rocketTemplate = rocket;
    l->controller = game;
    // Queue order is plan order; each flag only picks which of the two prefabs goes in.
    for (bool isMulti : plan.multi) l->startRockets.push_back(isMulti ? multi : rocket);
    l->rocketMovementSpeed = plan.passSeconds;
    l->rocketRotationSpeed = plan.spinDegrees;
    int t = 0;
    for (const Vector3& at : plan.targets) {
      GameObject* target = Child("Target" + std::to_string(++t), level->transform(), at);
      Sprite(target, "RocketTarget");
      auto* circle = target->AddComponent<engine::CircleCollider2D>();
      circle->radius = kTargetRadius;
      circle->isTrigger = true;
      auto* rt = target->AddComponent<RocketGameTarget>();
      // The same x and y as the child's local position above, so both come from the one plan
      // entry.
      rt->startPos = {at.x, at.y};
      rt->hitEffect = Effect("RocketHit");
      l->targets.emplace_back(target);
    }
    // Levels wait switched off; the controller turns on the one at currentLevel when its turn
    // comes.
    level->SetActive(false);
    game->levels.emplace_back(level);
  }
  // An index, not a count: three levels give 2, and an empty list would give -1.
  game->lastLevel = static_cast<int>(game->levels.size()) - 1;
  game->rocket = nullptr;
  // The first target of the first level is the starting target; with no level or no targets the
  // field is left as it was.
  if (!game->levels.empty())
    if (auto* first = game->levels[0]->GetComponent<RocketGameLevel>();
        first && !first->targets.empty())
      game->target = first->targets[0];

  GameObject* button = Child("FireButton", root, kFireButtonAt);
  Sprite(button, "FireButtonPressed");
  // The button itself carries the pressed picture and this child the unpressed one, so hiding the
  // child is enough to show a press.
  GameObject* idle = Child("FireButtonUp", button->transform(), {0, 0, -0.1f});
  Sprite(idle, "FireButton");
  launch->buttonUnpressedSprite = idle;

  GameObject* countdown = CountdownScript::BuildTemplate();
  countdown->transform()->SetParent(root, false);
  // The same constant delays the controller's AfterCountdown step, so the display and the real
  // wait last equally long.
  countdown->GetComponent<CountdownScript>()->Time = RocketGameController::kCountdownSeconds;
  countdown->SetActive(false);
  game->countdown = countdown;

  GameObject* times = Child("RocketTimes", root, {0, 3.3f, 0});
  auto* best = times->AddComponent<RocketGameHighscoreManager>();
  best->highscoreText = Label("BestTime", times->transform(), {-1.6f, 0, 0}, "0.00");
  best->currentLevelTime = Label("LevelTime", times->transform(), {1.6f, 0, 0}, "0.00");
  best->levelCompleteText = Label("LevelCompleteText", times->transform(), {0, -1.3f, 0}, "");
  // The manager pays its bonus gold through this reference.
  best->controller = game;

  GameObject* sounds = Child("RocketAudio", root, {0, 0, 0});
  auto* audio = sounds->AddComponent<RocketGameAudioController>();
  auto source = [&sounds](const char* name) {
    auto* s = Child(name, sounds->transform(), {0, 0, 0})->AddComponent<engine::AudioSource>();
    // Sources stay silent until the audio controller plays them.
    s->playOnAwake = false;
    return s;
  };
  audio->effectsSource = source("RocketEffects");
  audio->musicSource = source("RocketMusic");
  audio->targetHit = engine::AudioClip::Create("RocketTargetHit", 0.4);
  audio->launch = engine::AudioClip::Create("RocketLaunch", 0.5);
  audio->music = {engine::AudioClip::Create("RocketMusic1", 95),
                  engine::AudioClip::Create("RocketMusic2", 110)};
}

void RegisterRocketContent() {
  // Hands Build() over as a callback; the scene argument goes unused because Build() takes its
  // root from the scene kit.
  engine::SceneManager::Register(RocketScene::kSceneName,
                                 [](engine::Scene&) { RocketScene::Build(); });
}

}  // namespace game
