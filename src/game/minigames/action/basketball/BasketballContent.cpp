/*
 * Assembles either basketball scene from code when the scene manager loads it by name. Build gets
 * the shared minigame parts from the kit, puts the controller on the game handler, and then hands
 * that controller to the hoop and ball builders, so that the score zone and the ball can report
 * back to it. Both modes get the same objects, the lives display included; the flag sets only the
 * controller's mode and its time, and the controller's Start hides the display that its mode does
 * not use.
 */
#include "game/minigames/action/basketball/BasketballContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/DistanceJoint2D.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/action/basketball/BasketballGoal.h"
#include "game/minigames/action/basketball/BasketballNetString.h"
#include "game/minigames/action/basketball/BasketballScoreTrigger.h"
#include "game/minigames/framework/LifeScoreScript.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

using scene::Child;
using scene::Sound;
using scene::Sprite;

// The icons share this one controller, but each has an Animator of its own, so one icon can lose
// its life while the others stay full. The only transition leads from Full to Lost: a spent icon
// has no way back.
std::shared_ptr<engine::AnimatorController> LifeIconController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "MiniGames/BasketballLife";
  controller->AddState("Full", 1, true);
  controller->AddState("Lost", 0.5);
  controller->AddParameter(LifeScoreScript::kLoseLifeTrigger,
                           engine::AnimatorParameterType::Trigger);
  controller->AddTransition("Full", "Lost")
      .When(engine::AnimatorCondition::Mode::If, LifeScoreScript::kLoseLifeTrigger);
  return controller;
}

// The lives mode's score with three balls for lives, where the salary
// counter sits in the timed mode.
LifeScoreScript* BuildLifeScore(engine::Transform* root) {
  GameObject* display = Child("LifeScore", root, MiniGameSceneKit::kCashCounterAt);
  auto* score = display->AddComponent<LifeScoreScript>();
  score->scoreText =
      Child("Score", display->transform(), {-1.9f, 0.4f, -0.1f})->AddComponent<engine::TextLabel>();
  score->scoreText->text = "0";
  const auto controller = LifeIconController();
  // The display's own array sets the number of icons. Each stands 0.65 right of the last: x is
  // 1.0, then 1.65, then 2.3.
  for (size_t i = 0; i < score->lifeObjects.size(); ++i) {
    GameObject* icon = Child("Life" + std::to_string(i + 1), display->transform(),
                             {1.0f + 0.65f * static_cast<float>(i), 0.4f, -0.1f});
    Sprite(icon, "BasketballLife");
    icon->AddComponent<engine::Animator>()->set_controller(controller);
    score->lifeObjects[i] = icon;
  }
  return score;
}

// Builds the hoop with everything that must travel with it as its children: the board, the score
// zone, the strings and the pay label. It also fills the controller's textObject, so the
// controller must exist first.
BasketballGoal* BuildGoal(engine::Transform* root, BasketballController* game) {
  GameObject* hoop = Child(BasketballGoal::kObjectName, root, BasketballGoal::kStartPosition);
  Sprite(hoop, "BasketballHoop");
  auto* body = hoop->AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not pushed by the ball or pulled by gravity or the net; it moves only when
  // the goal's glide moves it.
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  // Two small circles stand for the rim as seen from the side. Their inner edges are 2 * (0.62 -
  // 0.07) = 1.1 apart, and the ball is 0.7 wide, so a centred ball drops through with 0.2 to spare
  // on each side.
  for (float side : {-1.0f, 1.0f}) {
    auto* rim = hoop->AddComponent<engine::CircleCollider2D>();
    rim->radius = BasketballScene::kRimRadius;
    rim->offset = {side * BasketballScene::kRimHalfWidth, 0};
  }
  Sprite(Child("Board", hoop->transform(), {0, 0.9f, 0.5f}), "BasketballBoard");

  GameObject* zone = Child("ScoreZone", hoop->transform(), BasketballScene::kZoneAt);
  auto* zoneCollider = zone->AddComponent<engine::BoxCollider2D>();
  zoneCollider->size = BasketballScene::kZoneSize;
  // As a trigger the zone reports the ball without stopping it.
  zoneCollider->isTrigger = true;
  zone->AddComponent<BasketballScoreTrigger>()->controller = game;

  // The net: a string from each rim point to a node hung on a joint of the
  // hoop, in the same order.
  GameObject* net = Child("Net", root, {0, 0, 0});
  // The shared order is what ties a string to its node: BasketballNetString counts the strings
  // before it under the hoop and takes the hoop's joint of that index. Another joint added to the
  // hoop ahead of these would shift every string to the wrong node.
  for (size_t i = 0; i < std::size(BasketballScene::kNetTop); ++i) {
    const std::string n = std::to_string(i + 1);
    const Vector3 top{BasketballScene::kNetTop[i], 0, -0.1f};
    GameObject* string = Child("NetString" + n, hoop->transform(), top);
    string->AddComponent<engine::LineRenderer>()->startWidth = 0.03f;
    string->AddComponent<BasketballNetString>()->automated = true;
    // The nodes hang under the net and not under the hoop, so a moving hoop pulls them through the
    // joints instead of carrying them rigidly. That is why the hoop's start position is added
    // here: the first node begins at x -0.35, y 1.56 - 0.7 = 0.86.
    GameObject* node =
        Child("NetNode" + n, net->transform(),
              BasketballGoal::kStartPosition +
                  Vector3{BasketballScene::kNetBottom[i], -BasketballScene::kNetDepth, 0});
    auto* nodeBody = node->AddComponent<engine::Rigidbody2D>();
    nodeBody->mass = 0.05f;
    nodeBody->drag = 2;
    auto* joint = hoop->AddComponent<engine::DistanceJoint2D>();
    // The anchor is in the hoop's own space, as the string's position is, so the drawn line starts
    // where the joint holds.
    joint->anchor = {top.x, top.y};
    joint->connectedBody = nodeBody;
  }

  GameObject* label = Child("BasketLabel", hoop->transform(), {0, -1, -0.8f});
  // Scaled to nothing, the label stays unseen until the first basket, when FloatLabel grows it.
  label->transform()->set_localScale({0, 0, 1});
  Child("BasketLabelText", label->transform(), {0, 0, -0.1f})
      ->AddComponent<engine::TextLabel>()
      ->text = "+";
  Sprite(Child("BasketLabelCoin", label->transform(), {0.6f, 0, 0}), "Coin");
  game->textObject = label;
  return hoop->AddComponent<BasketballGoal>();
}

// The start marker and the glow are siblings of the ball, not its children, so both stay in place
// when the ball flies off.
Basketball* BuildBall(engine::Transform* root, BasketballController* game) {
  GameObject* start = Child("BallStart", root, BasketballScene::kBallAt);
  GameObject* glow = Child("BasketballGlow", root, BasketballScene::kBallAt);
  GameObject* ball = Child(Basketball::kObjectName, root, BasketballScene::kBallAt);
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  // Without gravity the ball hangs at its start place instead of falling as soon as the scene
  // runs.
  body->gravityScale = 0;
  body->mass = BasketballScene::kBallMass;
  auto* collider = ball->AddComponent<engine::CircleCollider2D>();
  collider->radius = BasketballScene::kBallRadius;
  // While it is a trigger, the ball passes the rim's circles without bouncing off them.
  collider->isTrigger = true;
  collider->sharedMaterial = engine::PhysicsMaterial2D{0.4f, 0.5f};
  auto* visual = Child("BasketballSprite", ball->transform(), {0, 0, Basketball::kRestDepth});
  auto* basketball = ball->AddComponent<Basketball>();
  basketball->controller = game;
  basketball->startTransform = start->transform();
  basketball->spriteRenderer = Sprite(visual, "Basketball");
  basketball->basketballGlow = Sprite(glow, "BasketballGlow");
  basketball->basketballBounce = Sound("RimSound", ball->transform(), "BasketballRim", 0.3);
  basketball->scaleType = engine::Ease::OutQuad;
  return basketball;
}

}  // namespace

void BasketballScene::Build(bool lives) {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(lives ? kLivesSceneName : kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<BasketballController>();
  parts.Wire(game);
  game->alternative = lives;
  // MaxTime is the controller's own default of 60 here; the lives court gets 0, as no clock ends
  // it.
  game->TimeAvailable = lives ? 0 : game->MaxTime;

  Sprite(Child("Court", root, {0, 0, 2}), "BasketballCourt");
  game->goal = BuildGoal(root, game);
  game->basketball = BuildBall(root, game);
  game->LifeScore = BuildLifeScore(root);

  GameObject* sounds = Child("BasketballSounds", root, {0, 0, 0});
  engine::AudioSource* music =
      Sound("BasketballMusic", sounds->transform(), "BasketballMusic1", 120);
  music->loop = true;
  music->playOnAwake = true;
  // Enabled on the game's first frame, which starts the music.
  music->set_enabled(false);
  game->musicSource = music;
  // The clip already on the source is listed too, so both tracks are candidates when the
  // controller picks one in Start.
  game->musicClips = {music->clip, engine::AudioClip::Create("BasketballMusic2", 120)};
  game->netSource = Sound("NetSound", sounds->transform(), "BasketballSwish", 0.5);
}

// Must run before either scene is loaded by name. Nothing is built here: the builders run on
// loading, and the name alone decides the mode.
void RegisterBasketballContent() {
  engine::SceneManager::Register(BasketballScene::kSceneName,
                                 [](engine::Scene&) { BasketballScene::Build(false); });
  engine::SceneManager::Register(BasketballScene::kLivesSceneName,
                                 [](engine::Scene&) { BasketballScene::Build(true); });
}

}  // namespace game
