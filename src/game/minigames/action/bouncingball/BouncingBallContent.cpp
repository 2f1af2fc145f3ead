/*
 * Builds the whole scene in code and wires its objects together. Build starts from the shared
 * mini-game kit, adds the controller and pin placement to the kit's handler object, then creates
 * cannon, goal, floor, buttons, countdown and sound below the root. The objects find each other
 * through the references set here, and a few through child names, so a renamed child can break a
 * lookup. Balls, pins and effects are given as prefabs with builder functions.
 */
#include "game/minigames/action/bouncingball/BouncingBallContent.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"
#include "game/minigames/action/bouncingball/BouncingBallBall.h"
#include "game/minigames/action/bouncingball/BouncingBallBottomCollider.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallClearBoardButton.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"
#include "game/minigames/action/bouncingball/BouncingBallGoal.h"
#include "game/minigames/action/bouncingball/BouncingBallLineRenderer.h"
#include "game/minigames/action/bouncingball/BouncingBallPin.h"
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"
#include "game/minigames/action/bouncingball/BouncingBallShootButton.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/SlowDestroy.h"

namespace game {
namespace {

using engine::GameObject;

// Longer than a burst lasts: 0.2 s of emission plus 0.5 s of particle life is 0.7 s.
constexpr float kEffectSeconds = 1;

using scene::Child;
using scene::Sprite;

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at,
                         const char* text) {
  return scene::Label(name, parent, at, text, 0.8f);
}

std::shared_ptr<engine::AudioClip> Clip(const char* name, double length) {
  return engine::AudioClip::Create(name, length);
}

// A burst that goes by itself.
engine::Prefab Effect(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so name must outlive the prefab; the
  // callers here pass string literals.
  return engine::Prefab(name, [name] {
    GameObject* go = GameObject::Create(name);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 0.2;
    particles->main.startLifetime = 0.5;
    go->AddComponent<SlowDestroy>()->Time = kEffectSeconds;
    return go;
  });
}

// The collider and body are what make the ball bounce and fall, and Shoot looks for the
// Rigidbody2D to push and the BouncingBallBall to hand the cannon to.
GameObject* BuildBall() {
  GameObject* ball = GameObject::Create(BouncingBallCannon::kBallName);
  Sprite(ball, "BouncingBall");
  ball->AddComponent<engine::CircleCollider2D>()->radius = BouncingBallScene::kBallRadius;
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  // The cannon's power check divides by this mass.
  body->mass = BouncingBallCannon::kBallMass;
  body->sharedMaterial = engine::PhysicsMaterial2D{0.4f, BouncingBallScene::kBallBounciness};
  ball->AddComponent<BouncingBallBall>();
  return ball;
}

GameObject* BuildPin() {
  GameObject* pin = GameObject::Create("Pin");
  Sprite(pin, "Pin");
  pin->AddComponent<engine::CircleCollider2D>()->radius = BouncingBallScene::kPinRadius;
  // Each pin carries its own spark prefab, so pins need no link to the controller or the cannon
  // from this builder.
  pin->AddComponent<BouncingBallPin>()->collisionEffect = Effect("PinSpark");
  return pin;
}

// A button in the free corner: a trigger, so that the ball flies through.
GameObject* Button(const char* name, engine::Transform* parent, engine::Vector3 at) {
  GameObject* button = Child(name, parent, at);
  auto* box = button->AddComponent<engine::BoxCollider2D>();
  box->size = BouncingBallScene::kButtonSize;
  box->isTrigger = true;
  return button;
}

}  // namespace

void BouncingBallScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.helpHand = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  // Widens the view for this board. When the rig, its handler or the orthographic camera is
  // missing, the size is left as it was and the build goes on.
  if (GameObject* rig = GameObject::Find(CameraHandler::kRigName))
    if (auto* handler = rig->GetComponent<CameraHandler>())
      if (engine::Camera* cam = handler->GetCamera(CameraHandlerCameraType::OrthographicCamera))
        cam->orthographicSize = kCameraSize;
  parts.cashCounter->transform()->set_position(kCashCounterAt);
  if (parts.exitButton) {
    parts.exitButton->transform()->set_position(kExitButtonAt);
    // A trigger does not block the ball, as with the shoot and clear buttons.
    if (auto* box = parts.exitButton->GetComponent<engine::BoxCollider2D>()) box->isTrigger = true;
  }

  GameObject* handler = parts.gameHandler;
  // The controller's Start fetches this component from the same object, so both must sit on the
  // handler.
  handler->AddComponent<BouncingBallPinPlacement>();
  auto* game = handler->AddComponent<BouncingBallGameController>();
  parts.Wire(game);
  game->extraTime = kExtraTime;
  // Must be a direct child of the handler under this name, because the controller's Start finds
  // the label by it. The text is the same as a multiplier of 1 produces.
  Label(BouncingBallGameController::kMultiplierChild, handler->transform(), kMultiplierAt, "x 1.0");

  GameObject* pins = Child("Pins", root, {0, 0, 0});
  // Controller and pin placement share this parent: ClearBoard destroys its children, so whatever
  // is put below it goes with a clear. Keep other objects out of it.
  game->pinParent = pins->transform();
  auto* pinner = handler->GetComponent<BouncingBallPinPlacement>();
  pinner->pin = engine::Prefab("Pin", BuildPin);
  pinner->pinParent = pins->transform();

  // The cannon; Reset puts it on the left edge before play.
  GameObject* cannonObj = Child("Cannon", root, {BouncingBallGameController::kCannonX, 0, 0});
  Sprite(cannonObj, "Cannon");
  // The cannon has two lines: this one, which NewPos empties, and the one on the muzzle child
  // below, which shows the aiming path.
  cannonObj->AddComponent<engine::LineRenderer>();
  auto* trail = cannonObj->AddComponent<BouncingBallLineRenderer>();
  trail->draw = true;
  auto* cannon = cannonObj->AddComponent<BouncingBallCannon>();
  cannon->ballPrefab = engine::Prefab(BouncingBallCannon::kBallName, BuildBall);
  // Both points are children of the cannon and turn with it. From 0.3 to 0.8 the aim vector is 0.5
  // long, and since that length scales the launch speed, moving either point changes how far balls
  // fly.
  cannon->ballStart = Child("BallStart", cannonObj->transform(), kBallStartLocal)->transform();
  GameObject* muzzle =
      Child(BouncingBallCannon::kMuzzleChild, cannonObj->transform(), kMuzzleLocal);
  muzzle->AddComponent<engine::LineRenderer>();
  cannon->muzzle = muzzle->transform();
  cannon->cannonEffect = Effect("CannonFlash");
  // The controller holds the transform, which Reset moves, and gets the component from it through
  // Cannon(); pin placement gets the component directly.
  game->cannon = cannonObj->transform();
  pinner->cannon = cannon;

  GameObject* goalObj = Child("Goal", root, {0, 0, 0});
  Sprite(goalObj, "Goal");
  auto* goalBox = goalObj->AddComponent<engine::BoxCollider2D>();
  goalBox->size = kGoalSize;
  // As a trigger the goal lets the ball pass through and reports it through OnTriggerEnter2D.
  goalBox->isTrigger = true;
  auto* goal = goalObj->AddComponent<BouncingBallGoal>();
  goal->hitEffect = Effect("GoalHit");
  goal->controller = game;
  goal->cannon = cannon;
  // Both must point to the same object: Reset moves the goal, and the cannon's CheckPower then
  // reads its new place.
  game->goal = goalObj->transform();
  cannon->goal = goalObj->transform();

  // The top edge lies at -6 + 0.5 = -5.5. The lowest goal reaches down to -4.5 - 0.3 = -4.8, so it
  // stays clear of the floor. The width of 200 catches balls that fly far past the view.
  GameObject* floor = Child("Floor", root, {0, kFloorY, 0});
  Sprite(floor, "Floor");
  // Solid, not a trigger, because the floor's script reacts to a collision.
  floor->AddComponent<engine::BoxCollider2D>()->size = kFloorSize;
  floor->AddComponent<BouncingBallBottomCollider>()->splashEffect = Effect("Splash");

  GameObject* shoot = Button("ShootButton", root, kShootButtonAt);
  Sprite(shoot, "ShootButton");
  Label("ShootButtonText", shoot->transform(), {0, -0.3f, -0.1f}, "Shoot");
  GameObject* top = Child("ShootButtonTop", shoot->transform(), {0, 0.3f, -0.05f});
  Sprite(top, "ShootButtonTop");
  // The top rests at 0.3; a shot lowers it by 0.4 to -0.1, and it rises again later.
  cannon->buttonTop = top->transform();
  shoot->AddComponent<BouncingBallShootButton>()->cannon = cannon;

  GameObject* clear = Button("ClearBoardButton", root, kClearButtonAt);
  auto* clearButton = clear->AddComponent<BouncingBallClearBoardButton>();
  clearButton->sprite = Sprite(clear, "ClearBoardButton");
  clearButton->text = Label("ClearBoardButtonText", clear->transform(), {0, 0, -0.1f}, "Clear");
  clearButton->pinner = pinner;
  // The link goes one way: the cannon greys and wakes the button directly, while the button
  // reaches the cannon through the controller.
  cannon->clearButton = clearButton;

  // Counts the 3 s before play; it goes by itself when done.
  GameObject* countdown = CountdownScript::BuildTemplate();
  countdown->transform()->SetParent(root, false);
  countdown->GetComponent<CountdownScript>()->Time = 3;
  // Stays hidden until StartGame activates it. Its 3 s equal the controller's kStartSeconds, and
  // the two should change together, or play would begin before or after the count ends.
  countdown->SetActive(false);
  game->countdown = countdown;

  GameObject* sound = Child("BouncingBallSound", root, {0, 0, 0});
  auto* audio = sound->AddComponent<BouncingBallAudioController>();
  // Gives each source a child object of its own and keeps it silent until something plays it.
  auto source = [sound](const char* name) {
    auto* s = Child(name, sound->transform(), {0, 0, 0})->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
  };
  audio->musicSource = source("BouncingBallMusic");
  audio->effectsSource = source("BouncingBallEffects");
  audio->audioManager = audio;
  audio->goalHit = Clip("BouncingBallGoal", 1);
  audio->shoot = Clip("BouncingBallShoot", 0.5);
  audio->bounce = Clip("BouncingBallBounce", 0.2);
  audio->bottom = Clip("BouncingBallBottom", 0.5);
  audio->music = {Clip("BouncingBallMusic1", 95), Clip("BouncingBallMusic2", 110)};
}

// Only stores the builder under the scene's name; the objects are made when the scene manager
// calls it. It has to run before the scene is loaded by that name.
void RegisterBouncingBallContent() {
  engine::SceneManager::Register(BouncingBallScene::kSceneName,
                                 [](engine::Scene&) { BouncingBallScene::Build(); });
}

}  // namespace game
