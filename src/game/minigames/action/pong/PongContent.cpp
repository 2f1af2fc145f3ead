/*
 * Builds the whole paddle scene in code and registers the builder under the scene name. Build
 * makes the camera rig, then the walls, ball, paddles, press area, texts, sounds, popup and start
 * overlay, and links them to each other and to the PongController. Walls, goal lines and paddles
 * get only rough places here: the controller's Start finds them by tag and moves them to fit the
 * camera, so the tags matter as much as the references. A lower z is nearer to the viewer.
 */
#include "game/minigames/action/pong/PongContent.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/pong/PongBall.h"
#include "game/minigames/action/pong/PongComputerAI.h"
#include "game/minigames/action/pong/PongController.h"
#include "game/minigames/action/pong/PongInput.h"
#include "game/minigames/action/pong/PongInputDrag.h"
#include "game/minigames/action/pong/PongRestart.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Far enough to span any view.
constexpr float kSpan = 40;

using scene::Child;
using scene::Sprite;

engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const char* text) {
  return scene::Label(name, parent, at, text, 0.6f, 50);
}

engine::AudioSource* Sound(const char* name, Transform* parent, const char* clip) {
  return scene::Sound(name, parent, clip, 0.3);
}

// A trigger strip the ball passes into; out of the taps' way.
GameObject* Strip(const char* name, const char* tag, Transform* parent, Vector3 at,
                  engine::Vector2 size) {
  GameObject* go = Child(name, parent, at);
  go->set_tag(tag);
  go->set_layer(engine::kIgnoreRaycastLayer);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  // A trigger stops nothing: the ball passes into it and PongBall answers by changing the
  // velocity.
  box->isTrigger = true;
  return go;
}

// Both paddles carry the Player tag, the computer's too, so PongBall sends the ball back from
// either in the same way, and the controller's Start tells them apart by the sign of x. Being a
// strip, a paddle also ignores raycasts, so a press on it can reach the press area behind.
GameObject* Paddle(const char* name, Transform* parent, float x) {
  GameObject* paddle =
      Strip(name, PongController::kPlayerTag, parent, {x, 0, -0.1f}, PongScene::kPaddleSize);
  Sprite(paddle, name, 10);
  auto* body = paddle->AddComponent<engine::Rigidbody2D>();
  // Scripts move it by velocity and position. No wall holds a kinematic body back, hence the
  // height clamp in PongComputerAI.
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  body->gravityScale = 0;
  return paddle;
}

}  // namespace

void PongScene::Build() {
  engine::BuildScope scope;
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create("PongGame");
  Transform* t = root->transform();
  auto* game = Child(MiniGameBehaviour::kObjectName, t, {0, 0, 0})->AddComponent<PongController>();

  Sprite(Child(PongRestart::kBlackAreaName, t, {0, 0, 1}), "BlackArea", 0);
  // Only the sign of y counts: it picks the name here and the edge in the controller's Start,
  // which replaces the position.
  for (const float y : {1.0f, -1.0f})
    Strip(y > 0 ? "OuterWallTop" : "OuterWallBottom", PongController::kOuterWallTag, t, {0, y, 0},
          {kSpan, 0.2f});
  Strip("ScoreWallLeft", PongController::kScoreWallLeftTag, t, {-1, 0, 0}, {0.2f, kSpan});
  Strip("ScoreWallRight", PongController::kScoreWallRightTag, t, {1, 0, 0}, {0.2f, kSpan});

  // Nearer than the paddles at z = -0.1. ResetBall writes the same z of -0.2 before each serve, so
  // the two values belong together.
  GameObject* ballObject = Child(PongRestart::kBallName, t, {0, 0, -0.2f});
  ballObject->set_layer(engine::kIgnoreRaycastLayer);
  Sprite(ballObject, "PongBall", 12);
  auto* round = ballObject->AddComponent<engine::CircleCollider2D>();
  round->radius = kBallRadius;
  round->isTrigger = true;
  auto* ballBody = ballObject->AddComponent<engine::Rigidbody2D>();
  // Without gravity the ball keeps the velocity that a serve or a contact gave it.
  ballBody->gravityScale = 0;
  auto* ball = ballObject->AddComponent<PongBall>();
  ball->controller = game;

  GameObject* player = Paddle(PongRestart::kPlayerName, t, -1);
  auto* input = player->AddComponent<PongInput>();
  input->rb = player->GetComponent<engine::Rigidbody2D>();
  input->controller = game;
  GameObject* opponent = Paddle("PongOpponent", t, 1);
  auto* ai = opponent->AddComponent<PongComputerAI>();
  ai->rb = opponent->GetComponent<engine::Rigidbody2D>();
  ai->controller = game;
  // With the reference set here, the AI's Start does not need its lookup by name.
  ai->ball = ballObject;

  // Behind everything: a press anywhere else steers the paddle.
  GameObject* drag = Child(PongInputDrag::kObjectName, t, {0, 0, 0.5f});
  drag->AddComponent<engine::BoxCollider2D>()->size = {kSpan, kSpan};
  auto* dragArea = drag->AddComponent<PongInputDrag>();
  dragArea->player = player;
  dragArea->input = input;

  game->cashText = Label("PongCash", t, {0, 4.2f, -0.1f}, "0");
  game->scoreLeftText = Label("PongScoreLeft", t, {-1.2f, 3.4f, -0.1f}, "0");
  game->scoreRightText = Label("PongScoreRight", t, {1.2f, 3.4f, -0.1f}, "0");
  GameObject* sounds = Child("PongSounds", t, {0, 0, 0});
  game->soundCash = Sound("PongCashSound", sounds->transform(), "PongCash");
  ball->soundBrickHit = Sound("PongHitSound", sounds->transform(), "PongHit");
  ball->soundScoreWallHit = Sound("PongGoalSound", sounds->transform(), "PongGoal");
  game->ball = ballObject;
  game->player = player;
  game->opponent = opponent;
  game->introAnimationContainer = Child("IntroAnimation", t, {0, 0, 0});
  // The controller's Start switches this and the intro container off; EndGame fills in the coins
  // and switches this one on.
  game->afterGameContainer = AfterMiniGamePopUp::Build(t)->gameObject();

  Label(PongRestart::kTutorialName, t, {0, -2.5f, -0.5f},
        "Hold above or below your paddle to move it");
  GameObject* overlay = Child("PongRestart", t, {0, 0, -1});
  Sprite(overlay, "TapToPlay", 40);
  // At z = -1 the overlay lies in front of the press area at 0.5 and has the same 40 by 40 size,
  // so it covers all of it.
  overlay->AddComponent<engine::BoxCollider2D>()->size = {kSpan, kSpan};
  Label("TapToPlayText", overlay->transform(), {0, 0, -0.1f}, "Tap to play");
  overlay->AddComponent<PongRestart>();
}

void RegisterPongContent() {
  engine::SceneManager::Register(PongScene::kSceneName, [](engine::Scene&) { PongScene::Build(); });
}

}  // namespace game
