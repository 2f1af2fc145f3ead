/*
 * Builds the soccer scene in code and registers the builder by name. Build goes from the field to
 * the goal with its target and keeper, then the reset zones, shooting spots, cameras, power gauge,
 * ball, texts and sounds. Most objects hang under the field or the goal, so their positions are
 * local to it. The controller, ball, keeper and goal area refer to one another, so some links can
 * be set only once the ball exists.
 */
#include "game/minigames/action/soccer/SoccerContent.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LookRotation.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"
#include "game/minigames/action/soccer/SoccerGameController.h"
#include "game/minigames/action/soccer/SoccerGameGradient.h"
#include "game/minigames/action/soccer/SoccerGameKeeper.h"
#include "game/minigames/action/soccer/SoccerGameZones.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

using scene::Child;
using scene::Sound;
using scene::Sprite;

// The box is centred on its object. A solid one stops the ball; a trigger lets it through and only
// reports the overlap.
engine::BoxCollider* Box(GameObject* go, Vector3 size, bool trigger = false) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

engine::Camera* Perspective(GameObject* go) {
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 60;
  return cam;
}

// Hidden twice over: the object is inactive and its width and height are scaled to zero. Switching
// it on is not enough to show the words; the scale has to be raised too.
GameObject* Text(const char* name, engine::Transform* parent, const char* words) {
  GameObject* text = Child(name, parent, {0, 0, 0});
  text->AddComponent<engine::TextLabel>()->text = words;
  text->transform()->set_localScale({0, 0, 1});
  text->SetActive(false);
  return text;
}

}  // namespace

void SoccerScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<SoccerGameController>();
  parts.Wire(game);

  engine::Transform* field = Child("SoccerField", root, kFieldAt)->transform();
  // Centred at -0.5 with a height of 1, the box has its top face at 0, the field's ground level.
  Box(Child("Pitch", field, {0, -0.5f, 8}), {30, 1, 40})->material = {0.6f, 0.3f};

  // The goal: posts, bar and net, the area behind the line that counts a
  // goal, the multiplier target reaching across the line into it, and the
  // keeper in front.
  GameObject* goal = Child("Goal", field, kGoalAt);
  engine::Transform* g = goal->transform();
  game->goalTransform = g;
  // A post is centred at half its height so that its foot stands at the goal's origin level.
  Box(Child("LeftPost", g, {-kGoalHalfWidth, kGoalHeight / 2, 0}), {0.2f, kGoalHeight, 0.2f});
  Box(Child("RightPost", g, {kGoalHalfWidth, kGoalHeight / 2, 0}), {0.2f, kGoalHeight, 0.2f});
  // The extra 0.2 is one post's width, half of it at either end, so the bar ends flush with the
  // outer faces of the posts.
  Box(Child("Crossbar", g, {0, kGoalHeight, 0}), {2 * kGoalHalfWidth + 0.2f, 0.2f, 0.2f});
  Box(Child("Net", g, {0, kGoalHeight / 2, 1.4f}), {2 * kGoalHalfWidth, kGoalHeight, 0.2f});
  GameObject* target = Child("MultiplierTarget", g, {0, 2, -0.1f});
  Sprite(target, "MultiplierTarget");
  // With a depth of 1.2 around -0.1 the target reaches from -0.7 to 0.5, while the goal area
  // begins at 0.2. A ball flying in through the target can therefore touch both.
  Box(target, {1.2f, 1.2f, 1.2f}, true);
  game->scoreMultiplier = target->AddComponent<SoccerGameMultiplier>();
  game->scoreMultiplier->controller = game;
  GameObject* area = Child("GoalArea", g, {0, kGoalHeight / 2, 0.7f});
  // Spans 0.2 to 1.2 behind the line, ending just before the net's front face at 1.3. The width is
  // that between the inner faces of the posts, so a ball hitting a post from outside does not
  // touch the area.
  Box(area, {2 * kGoalHalfWidth - 0.2f, kGoalHeight - 0.1f, 1}, true);
  auto* goalArea = area->AddComponent<SoccerGameGoal>();
  goalArea->controller = game;

  // Raised by half the keeper's height, so that a keeper at the line's origin has its feet at the
  // goal's floor.
  engine::Transform* line =
      Child("KeeperLine", g, {0, kKeeperSize.y / 2, kKeeperDepth})->transform();
  GameObject* keeperObject = Child(SoccerGameBall::kKeeperName, line, {0, 0, 0});
  Sprite(keeperObject, "GoalKeeper");
  Box(keeperObject, kKeeperSize)->material = {0, 0};
  auto* keeperBody = keeperObject->AddComponent<engine::Rigidbody>();
  keeperBody->mass = 2;
  // The keeper can still move sideways and up, but a hard shot can neither topple it nor push it
  // off its line into the goal.
  keeperBody->constraints =
      engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ;
  auto* keeper = keeperObject->AddComponent<SoccerGameKeeper>();
  keeper->body = keeperBody;
  // Takes the line's raise off again and adds 0.01, which puts the shadow just above the floor. It
  // hangs on the line, not on the keeper, so a jump does not lift it along.
  GameObject* keeperShadow = Child("KeeperShadow", line, {0, 0.01f - kKeeperSize.y / 2, 0});
  Sprite(keeperShadow, "KeeperShadow");
  keeper->shadow = keeperShadow;
  goalArea->keeper = keeper;

  // Zones past the goal, beside it and behind the spot send the ball back.
  const struct {
    const char* name;
    Vector3 at, size;
  } zones[] = {{"ResetZoneBack", {0, 5, 14.5f}, {60, 20, 2}},
               {"ResetZoneLeft", {-12, 5, 6}, {2, 20, 30}},
               {"ResetZoneRight", {12, 5, 6}, {2, 20, 30}},
               {"ResetZoneBehind", {0, 5, -7}, {60, 20, 2}}};
  // The side zones run from -9 to 21 in depth and so cross both the back zone (13.5 to 15.5) and
  // the one behind (-8 to -6). The four close a ring without gaps at the corners; keep that
  // overlap when moving one.
  for (const auto& z : zones) {
    GameObject* zone = Child(z.name, field, z.at);
    Box(zone, z.size, true);
    zone->AddComponent<SoccerGameInstantReset>();
  }

  // Two shooting spots, each with the point its camera stands at.
  engine::Transform* spots = Child("ShootLocations", field, {0, 0, 0})->transform();
  // The spots are handed over as one parent, so a spot added to the table below comes along as a
  // further child.
  game->shootLocationsParent = spots;
  for (const auto& [name, at] :
       {std::pair{"Spot1", Vector3{0, 0, 0}}, std::pair{"Spot2", Vector3{-3, 0, 1}}})
    Child("CameraPoint", Child(name, spots, at)->transform(), kCameraFromSpot);

  GameObject* eye = Child("PerspectiveCamera", field, kCameraFromSpot);
  game->perspectiveCamera = Perspective(eye);
  // The camera is turned once it stands in its place, as the direction to the goal depends on both
  // positions.
  engine::LookAt(*eye->transform(), g->position());
  game->gameCamera = Perspective(Child("GameCamera", field, kCameraFromSpot));

  GameObject* gauge = Child("PowerGauge", field, {0, 0, -1});
  auto* gradient = gauge->AddComponent<SoccerGameGradient>();
  GameObject* back = Child("GaugeBackground", gauge->transform(), {0, 0, 0});
  // startPos has to be negative. Were it -2, the background would be scaled to 4 and reach from -2
  // to 2, with the pin starting at its left end.
  back->transform()->set_localScale({2 * -gradient->startPos, 0.3f, 1});
  gradient->backgroundSprite = Sprite(back, "PowerGauge");
  gradient->pinSprite = Sprite(
      Child("GaugePin", gauge->transform(), {gradient->startPos, 0, SoccerGameGradient::kPinDepth}),
      "PowerPin");
  game->gradient = gradient;

  GameObject* ballObject = Child(SoccerGameBall::kObjectName, field, SoccerGameBall::kSpawnLift);
  Sprite(ballObject, "Football");
  auto* sphere = ballObject->AddComponent<engine::SphereCollider>();
  sphere->radius = kBallRadius;
  sphere->material = {0.6f, 0.5f};
  auto* ballBody = ballObject->AddComponent<engine::Rigidbody>();
  ballBody->mass = kBallMass;
  ballBody->angularDrag = 0.5f;
  auto* ball = ballObject->AddComponent<SoccerGameBall>();
  ball->controller = game;
  ball->keeper = keeper;
  ball->body = ballBody;
  ball->gradient = gradient;
  // Lies on the field instead of under the ball, so it does not roll or rise with it; the 0.01
  // keeps it clear of the ground.
  GameObject* shadow = Child("FootballShadow", field, {0, 0.01f, 0});
  ball->shadowMat = Sprite(shadow, "FootballShadow");
  ball->footballShadow = shadow;
  GameObject* arrow = Child("AimArrow", field, SoccerGameBall::kSpawnLift);
  Sprite(arrow, "AimArrow");
  arrow->SetActive(false);
  ball->arrowObject = arrow;
  GameObject* aim = Child("AimMarker", field, {0, 0, SoccerGameBall::kAimDepth});
  Sprite(aim, "AimMarker");
  ball->aimObject = aim;
  game->ball = ball;
  // Keeper and goal area were made before the ball, so their links to it are filled in here.
  keeper->ball = ball;
  goalArea->ball = ball;

  GameObject* texts = Child("SoccerTexts", root, {0, 1.5f, 0});
  game->goalText = Text("GoalText", texts->transform(), kGoalWords);
  game->timesTwoText = Text("TimesTwoText", texts->transform(), kTimesTwoWords);
  // The texts share one place; this one moves a unit down so that it can stand below the goal
  // text.
  game->timesTwoText->transform()->set_localPosition({0, -1, 0});
  game->missText = Text("MissText", texts->transform(), kMissWords);
  game->saveText = Text("SaveText", texts->transform(), kSaveWords);

  GameObject* sounds = Child("SoccerSounds", root, {0, 0, 0});
  engine::AudioSource* ambient = Sound("SoccerAmbient", sounds->transform(), "SoccerAmbient", 120);
  // The ambience loops and starts by itself, while the cheers and the miss sound are left for the
  // controller to play.
  ambient->loop = true;
  ambient->playOnAwake = true;
  game->ambientSource = ambient;
  game->cheersSource = Sound("SoccerCheers", sounds->transform(), "SoccerCheers", 3);
  game->missedSource = Sound("SoccerMissed", sounds->transform(), "SoccerMissed", 1.5);
  // Hangs on the ball itself, so the sound's source travels with it.
  ball->bounceSource = Sound("KickSound", ballObject->transform(), "SoccerKick", 0.3);
}

void RegisterSoccerContent() {
  engine::SceneManager::Register(SoccerScene::kSceneName,
                                 [](engine::Scene&) { SoccerScene::Build(); });
}

}  // namespace game
