/*
 * Builds the hunter scene in code: the shared kit gives the root, intro and cash counter, and the
 * field, its trigger areas, the controls and the gun are then hung under that root. The controller
 * sits on the kit's game handler and is the hub, holding the tuning values, the animal templates,
 * the crosshair and the gun, while most other parts get a reference back to it. Animals are not
 * placed here; the controller makes them from the templates during play. The areas' positions and
 * sizes depend on each other and on the fox lane, so they should be changed together.
 */
#include "game/minigames/action/hunter/HunterContent.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/FireButtonScript.h"
#include "game/minigames/action/hunter/HunterAnimal.h"
#include "game/minigames/action/hunter/HunterFieldAreas.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/minigames/action/hunter/HunterGameShotGunScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::GameObject;

// Draws animals over the field at -10 and under the pad and fire button at 10, the gun at 12 and
// the crosshair at 20.
constexpr int kAnimalOrder = 5;

using scene::Child;
using scene::Sprite;

// A sprite drawn at a size of its own.
engine::SpriteRenderer* Sized(GameObject* go, const char* name, engine::Vector2 size, int order) {
  // Sliced mode makes the renderer use the size given here instead of the art's own size, without
  // scaling the transform and its children.
  engine::SpriteRenderer* r = Sprite(go, name, order);
  r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  r->size = size;
  return r;
}

// Die has no transition out, so a shot animal stays in it until it is destroyed.
std::shared_ptr<const AnimatorController> AnimalAnimations() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Hunter/Animal";
  c->AddState("Fly", 0.5, true);
  c->AddState("Die", 0.5, true);
  c->AddParameter(HunterAnimal::kDieParameter, AnimatorParameterType::Bool);
  c->AddTransition("Fly", "Die").When(AnimatorCondition::Mode::If, HunterAnimal::kDieParameter);
  return c;
}

// A shot ends in "ReturnToAiming"; the reload in "ReloadedRounds", then
// "ReturnToAiming" again, which clears the reload.
std::shared_ptr<const AnimatorController> ShotGunAnimations() {
  using Gun = HunterGameShotGunScript;
  auto c = std::make_shared<AnimatorController>();
  c->name = "Hunter/ShotGun";
  c->AddState("Aiming", 1, true);
  c->AddState("Shoot", HunterScene::kShotSeconds)
      .AddEvent(HunterScene::kShotSeconds, "ReturnToAiming");
  // The state lasts 0.01 seconds longer than the reload so that its two events keep their order:
  // with a reload of 1 second the rounds come back at 1 and the return to aiming at 1.01.
  c->AddState("Reload", HunterScene::kReloadSeconds + 0.01)
      .AddEvent(HunterScene::kReloadSeconds, "ReloadedRounds")
      .AddEvent(HunterScene::kReloadSeconds + 0.01, "ReturnToAiming");
  c->AddParameter(Gun::kShoot, AnimatorParameterType::Bool);
  c->AddParameter(Gun::kLoad, AnimatorParameterType::Bool);
  c->AddTransition("Aiming", "Shoot").When(AnimatorCondition::Mode::If, Gun::kShoot);
  // The two ways out of Shoot exclude each other: a set load flag leads to Reload, and Aiming
  // needs both flags clear. A shoot flag left set would hold the gun in Shoot.
  c->AddTransition("Shoot", "Reload").When(AnimatorCondition::Mode::If, Gun::kLoad);
  c->AddTransition("Shoot", "Aiming")
      .When(AnimatorCondition::Mode::IfNot, Gun::kShoot)
      .When(AnimatorCondition::Mode::IfNot, Gun::kLoad);
  c->AddTransition("Reload", "Aiming").When(AnimatorCondition::Mode::IfNot, Gun::kLoad);
  return c;
}

std::shared_ptr<const AnimatorController> FireButtonAnimations() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Hunter/FireButton";
  c->AddState("Idle", 1, true);
  c->AddState("Click", 0.2);
  c->AddParameter(FireButtonScript::kClick, AnimatorParameterType::Trigger);
  c->AddParameter(FireButtonSwingScript::kMouseIsDown, AnimatorParameterType::Bool);
  c->AddAnyStateTransition("Click").When(AnimatorCondition::Mode::If, FireButtonScript::kClick);
  // The way back needs no condition: exit time 1 means the 0.2 second click has played through
  // once.
  c->AddTransition("Click", "Idle").ExitTime(1);
  return c;
}

// The body, collider and look every animal shares; alive, it is moved by
// its transform.
HunterAnimal* Animal(GameObject* go, const char* art) {
  Sprite(go, art, kAnimalOrder);
  // Kinematic keeps gravity off a living animal; DieAnimation later turns this same body dynamic.
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  go->AddComponent<engine::Animator>()->set_controller(AnimalAnimations());
  auto* animal = go->AddComponent<HunterAnimal>();
  GameObject* particles = Child("Particles", go->transform(), {0, 0, -0.05f});
  auto* burst = particles->AddComponent<engine::ParticleSystem>();
  burst->main.loop = false;
  burst->main.duration = 0.3;
  // Stays off until DieAnimation switches it on, which then gives one burst of 0.3 seconds, as it
  // does not loop.
  particles->SetActive(false);
  animal->Particles = particles;
  return animal;
}

// Sets no kind, direction or controller: CreateABird fills these in for each copy. The trigger
// collider lets birds overlap each other and the areas without being pushed.
GameObject* BuildBird() {
  GameObject* bird = GameObject::Create("Bird");
  auto* circle = bird->AddComponent<engine::CircleCollider2D>();
  circle->radius = HunterScene::kBirdRadius;
  circle->isTrigger = true;
  Animal(bird, "Bird");
  return bird;
}

GameObject* BuildFox(bool left) {
  GameObject* fox = GameObject::Create(left ? "FoxLeft" : "FoxRight");
  // The start at 3.4 from the middle already lies inside the side area, which covers 2.8 to 3.8.
  // The fox is let through there because it runs inward.
  fox->transform()->set_position(
      {left ? -HunterScene::kFoxStartX : HunterScene::kFoxStartX, HunterScene::kFoxLaneY, -0.2f});
  auto* box = fox->AddComponent<engine::BoxCollider2D>();
  box->size = HunterScene::kFoxSize;
  box->isTrigger = true;
  HunterAnimal* animal = Animal(fox, "Fox");
  animal->MoveType = BirdMoveType::FOX;
  // Each runs in from its own side.
  animal->Direction = {left ? 1.0f : -1.0f, 0};
  // The unflipped art goes with running right, as in FlyRight and FlyLeft, so only the fox from
  // the right is mirrored.
  fox->GetComponent<engine::SpriteRenderer>()->flipX = !left;
  return fox;
}

// A trigger area out of the reach of taps and shots.
template <class T>
T* Area(const char* name, engine::Transform* parent, engine::Vector3 at, engine::Vector2 size) {
  GameObject* go = Child(name, parent, at);
  // Only the raycast layer is special; the box still overlaps animals, which is what drives the
  // areas' trigger handlers.
  go->set_layer(engine::kIgnoreRaycastLayer);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  return go->AddComponent<T>();
}

}  // namespace

void HunterScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.helpHand = false;
  options.quitButton = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<HunterGameController>();
  game->IntroContainer = parts.intro;
  game->CashCounter = parts.cashCounter;
  game->RoundTime = kRoundTime;
  game->ContinueGameTime = kContinueGameTime;
  game->MoveSpeedFactor = kMoveSpeedFactor;
  game->BirdSpeedFactor = kBirdSpeedFactor;
  game->FoxSpeedFactor = kFoxSpeedFactor;
  game->AimingSpeedCrosshair = kAimingSpeedCrosshair;
  // Each template is a function that builds a fresh object. FoxLeft means the fox that starts at
  // the left and runs right, which matches the flag ReleaseAFox takes.
  game->Bird = engine::Prefab("Bird", BuildBird);
  game->FoxLeft = engine::Prefab("FoxLeft", [] { return BuildFox(true); });
  game->FoxRight = engine::Prefab("FoxRight", [] { return BuildFox(false); });

  GameObject* background = Child("Background", root, {0, 0, 1});
  Sized(background, "Field", {5.7f, 10}, -10);
  // As large as the Field sprite, so a tap anywhere on the picture that meets nothing else can
  // land on the background.
  auto* backBox = background->AddComponent<engine::BoxCollider2D>();
  backBox->size = {5.7f, 10};
  backBox->isTrigger = true;
  background->AddComponent<HunterGameBackgroundScript>()->Controller = game;

  // The field's edges: just outside the view at the sides, so that birds
  // turn on screen.
  Area<HunterGameTopColliderScript>("TopArea", root, {0, 5.2f, 0}, {8, 1});
  // Covers y from -2.2 to -1.6. The fox lane at -2.6 with a height of 0.5 reaches up to -2.35, so
  // foxes pass below it and only birds are turned.
  Area<HunterGameBottom>("BottomArea", root, {0, -1.9f, 0}, {8, 0.6f});
  Area<HunterGameSideColliderScript>("LeftArea", root, {-3.3f, 1.4f, 0}, {1, 9})->isLeftCollider =
      true;
  // Its inner edge is at x 2.8, so a bird of radius 0.3 touches it and turns with its centre near
  // 2.5. The flag keeps its default of false here, which marks the right side.
  Area<HunterGameSideColliderScript>("RightArea", root, {3.3f, 1.4f, 0}, {1, 9});
  // Covers y from -3.7 to -3.1, below a running fox, whose lower edge is at -2.85. The field area
  // ends at -3.6, so a falling animal touches this area before its centre leaves the field.
  Area<HunterGameDieCollider>("CatchArea", root, {0, -3.4f, 0}, {10, 0.6f})->Controller = game;
  Area<HunterGameLeaveFieldCollider>("FieldArea", root, {0, 1.3f, 0}, {8.6f, 9.8f})->Controller =
      game;

  GameObject* crosshairObj = Child("Crosshair", root, kCrosshairAt);
  Sprite(crosshairObj, "Crosshair", 20);
  auto* crosshairBody = crosshairObj->AddComponent<engine::Rigidbody2D>();
  crosshairBody->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* crosshair = crosshairObj->AddComponent<CrosshairScript>();
  crosshair->Controller = game;
  game->Crosshair = crosshair;

  GameObject* pad = Child("AimPad", root, kPadAt);
  Sized(pad, "AimPad", {kPadSize, kPadSize}, 10);
  // A child of the pad, so its local position is its offset from the pad's centre, and it starts
  // in the middle.
  GameObject* knob = Child("AimKnob", pad->transform(), {0, 0, -0.1f});
  Sprite(knob, "AimKnob", 11);
  crosshair->mousePositionObject = pad;
  crosshair->mousePositionAimObject = knob;

  GameObject* fire = Child("FireButton", root, kFireButtonAt);
  auto* fireSprite = Sized(fire, "FireButton", {kFireButtonSize, kFireButtonSize}, 10);
  auto* fireBox = fire->AddComponent<engine::BoxCollider2D>();
  fireBox->size = {kFireButtonSize, kFireButtonSize};
  fireBox->isTrigger = true;
  fire->AddComponent<engine::Animator>()->set_controller(FireButtonAnimations());
  auto* fireSound = fire->AddComponent<engine::AudioSource>();
  fireSound->playOnAwake = false;
  fireSound->clip = engine::AudioClip::Create("HunterFireButton", 0.2);
  auto* fireButton = fire->AddComponent<FireButtonScript>();
  fireButton->Controller = game;
  fireButton->renderer = fireSprite;
  fire->AddComponent<FireButtonSwingScript>();

  GameObject* gunObj = Child("ShotGun", root, {0.3f, -4.5f, 0});
  auto* gunSound = gunObj->AddComponent<engine::AudioSource>();
  gunSound->playOnAwake = false;
  gunSound->clip = engine::AudioClip::Create("HunterShot", 0.6);
  auto* gun = gunObj->AddComponent<HunterGameShotGunScript>();
  gun->sound = gunSound;
  // The animator sits on a child of its own, together with the child script that points back to
  // the gun, while the gun's script and sound stay on the parent.
  GameObject* animated = Child("ShotGunAnimated", gunObj->transform(), {0, 0, 0});
  Sprite(animated, "ShotGun", 12);
  animated->AddComponent<engine::Animator>()->set_controller(ShotGunAnimations());
  animated->AddComponent<HunterGameShotGunChildScript>()->Parent = gun;
  gun->Shell1 = Sprite(Child("Shell1", gunObj->transform(), {-0.2f, -0.35f, -0.1f}), "Shell", 13);
  gun->Shell2 = Sprite(Child("Shell2", gunObj->transform(), {0.2f, -0.35f, -0.1f}), "Shell", 13);
  game->ShotGun = gun;
}

// Has to run before the scene is loaded by name. The lambda ignores the scene it is handed,
// because Build gets its root from the kit.
void RegisterHunterContent() {
  engine::SceneManager::Register(HunterScene::kSceneName,
                                 [](engine::Scene&) { HunterScene::Build(); });
}

}  // namespace game
