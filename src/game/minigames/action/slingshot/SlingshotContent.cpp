/*
 * Builds the slingshot scene in code and registers the builder by name. Build makes the kit's
 * common parts first, then the controller, spawner and sounds, the slingshot with its pouch and
 * bands, the stone, the spare stones and the texts, and last hands these to the controller. A part
 * has to exist before another can be pointed at it, which sets the order. Slingshot, stone, texts
 * and spawner begin switched off and wait for the controller.
 */
#include "game/minigames/action/slingshot/SlingshotContent.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/AudioSource.h"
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
#include "game/minigames/action/slingshot/Balloon.h"
#include "game/minigames/action/slingshot/BalloonManager.h"
#include "game/minigames/action/slingshot/SlingshotAmmo.h"
#include "game/minigames/action/slingshot/SlingshotAudioController.h"
#include "game/minigames/action/slingshot/SlingshotAutoDestroyParticleSystem.h"
#include "game/minigames/action/slingshot/SlingshotBagScript.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"
#include "game/minigames/action/slingshot/SlingshotLinerenderer.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;

using scene::Child;
using scene::Sprite;

engine::AudioSource* Sound(const char* name, engine::Transform* parent, const char* clip) {
  return scene::Sound(name, parent, clip, 0.5);
}

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at) {
  return scene::Label(name, parent, at, "", 0.6f);
}

// Emission runs for 0.3 s at 60 a second, so about 18 particles, the last gone some 0.8 s after
// the start. Looping must stay off: the auto-destroy component waits for the system to die, and a
// looping one would stay.
GameObject* BuildPop() {
  GameObject* pop = GameObject::Create("BalloonPop");
  auto* ps = pop->AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.3;
  ps->main.startLifetime = 0.5;
  ps->emission.rateOverTime = 60;
  pop->AddComponent<SlingshotAutoDestroyParticleSystem>()->ps = ps;
  return pop;
}

GameObject* BuildFloatingNumber() {
  GameObject* number = GameObject::Create("FloatingNumber");
  number->AddComponent<engine::TextLabel>()->fontSize = 0.5f;
  return number;
}

GameObject* BuildBalloon() {
  GameObject* go = GameObject::Create("Balloon");
  // Taps go through balloons to what lies behind them.
  go->set_layer(engine::kIgnoreRaycastLayer);
  Sprite(go, "Balloon");
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->gravityScale = 0;
  body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* collider = go->AddComponent<engine::CircleCollider2D>();
  collider->radius = SlingshotScene::kBalloonRadius;
  // A trigger reports a touch without pushing back, so a balloon does not deflect the stone and
  // one shot can pop several.
  collider->isTrigger = true;
  auto* balloon = go->AddComponent<Balloon>();
  balloon->rb2d = body;
  balloon->deathEffect = engine::Prefab("BalloonPop", BuildPop);
  balloon->floatingNumber = engine::Prefab("FloatingNumber", BuildFloatingNumber);
  GameObject* text = Child(Balloon::kTextName, go->transform(), {0, 0, -0.1f});
  text->set_layer(engine::kIgnoreRaycastLayer);
  text->AddComponent<engine::TextLabel>()->fontSize = 0.2f;
  return go;
}

// The rig of the kit's, its orthographic view wide enough for the balloons
// on both sides whatever the screen's shape.
void BuildCameras() {
  GameObject* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  auto* handler = rig->GetComponent<CameraHandler>();
  auto* cam = handler->OrthographicCamera->GetComponent<engine::Camera>();
  // orthographicSize is half the view's height, and half the width is that times the aspect. At an
  // aspect of 1.5 the size becomes at least 9 / 1.5 = 6; a rig that is already larger keeps its
  // size.
  cam->orthographicSize =
      std::max(cam->orthographicSize, SlingshotScene::kFieldHalfWidth / cam->aspect());
}

}  // namespace

void SlingshotScene::Build() {
  engine::BuildScope scope;
  BuildCameras();
  MiniGameSceneOptions options;
  options.helpHand = false;
  // BuildCameras has already made the rig, so the kit is told to leave it out.
  options.cameraRig = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  GameObject* handler = parts.gameHandler;
  auto* game = handler->AddComponent<SlingshotGameController>();
  parts.Wire(game);

  // The spawner waits to be switched on by the start of play.
  auto* spawner = handler->AddComponent<BalloonManager>();
  spawner->Balloon = engine::Prefab("Balloon", BuildBalloon);
  spawner->set_enabled(false);
  GameObject* audio = Child(SlingshotAudioController::kObjectName, handler->transform(), {0, 0, 0});
  auto* sounds = audio->AddComponent<SlingshotAudioController>();
  sounds->stretch = Sound("StretchSound", audio->transform(), "SlingshotStretch");
  sounds->shoot = Sound("ShootSound", audio->transform(), "SlingshotShoot1");
  sounds->balloonPop = Sound("PopSound", audio->transform(), "BalloonPop");
  // The first entry reuses the clip already on the source, so a shot is drawn from three.
  sounds->shootSounds = {sounds->shoot->clip, engine::AudioClip::Create("SlingshotShoot2", 0.5),
                         engine::AudioClip::Create("SlingshotShoot3", 0.5)};

  // A fixed mark that stays put while the stone is dragged and thrown: the throw is directed at
  // it, and Reset puts the stone back on it.
  GameObject* rest = Child("StoneRest", root, kStoneAt);

  GameObject* slingshot = Child("Slingshot", root, kSlingshotAt);
  Sprite(slingshot, "Slingshot");
  GameObject* goal = Child("BagGoal", root, kBagGoalAt);
  // Child positions are local, so the parent's place is taken off: -3.85 - (-4.4) puts the pouch
  // 0.55 above the slingshot's origin, at the same point as BagGoal.
  GameObject* bag = Child("Bag", slingshot->transform(), kBagGoalAt - kSlingshotAt);
  Sprite(bag, "SlingshotBag");
  auto* bagBody = bag->AddComponent<engine::Rigidbody2D>();
  bagBody->gravityScale = 0;
  // The spring only pulls, so it is the drag that uses up the pouch's speed; without it the pouch
  // would keep swinging past its goal.
  bagBody->drag = kBagDrag;
  bagBody->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* bagScript = bag->AddComponent<SlingshotBagScript>();
  bagScript->rb2d = bagBody;
  bagScript->bagGoal = goal->transform();
  for (auto [name, at] :
       {std::pair{"BandLeft", kLeftBandAt}, std::pair{"BandRight", kRightBandAt}}) {
    // The ends hang on the slingshot, so they show and hide with it.
    GameObject* end = Child(name, slingshot->transform(), at - kSlingshotAt);
    auto* band = end->AddComponent<SlingshotLinerenderer>();
    band->liner = end->AddComponent<engine::LineRenderer>();
    band->liner->startWidth = band->liner->endWidth = 0.08f;
    band->bag = bag->transform();
  }
  slingshot->SetActive(false);

  GameObject* stone = Child(Balloon::kStoneName, root, kStoneAt);
  auto* stoneBody = stone->AddComponent<engine::Rigidbody2D>();
  stoneBody->gravityScale = 0;
  stoneBody->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* stoneCollider = stone->AddComponent<engine::CircleCollider2D>();
  stoneCollider->radius = kStoneRadius;
  // A trigger at rest; Shoot makes it solid for the flight and Reset turns it back.
  stoneCollider->isTrigger = true;
  // The picture is a child so that the flight's shrinking acts on it and leaves the stone's own
  // collider at its size.
  GameObject* picture = Child("StoneSprite", stone->transform(), {0, 0, -0.1f});
  Sprite(picture, "Stone");
  auto* touch = picture->AddComponent<engine::CircleCollider2D>();
  // Three times the stone's radius, so a press need not hit the stone exactly.
  touch->radius = kTouchRadius;
  touch->isTrigger = true;
  auto* shooting = stone->AddComponent<SlingshotShooting>();
  shooting->startTransform = rest->transform();
  shooting->audioController = sounds;
  shooting->stoneSprite = picture->transform();
  shooting->bag = bag->transform();
  shooting->controller = game;
  shooting->bagrb2d = bagBody;
  shooting->rb2d = stoneBody;
  shooting->circleCollider = stoneCollider;
  shooting->touchCollider = touch;
  shooting->scaleType = engine::Ease::OutQuad;
  shooting->powerMultiplier = kPowerMultiplier;
  // StartGame shows the stone, but shooting stays paused until the countdown is over.
  stone->SetActive(false);

  GameObject* ammoObject = Child("SlingshotAmmo", root, kStoneAt);
  auto* ammo = ammoObject->AddComponent<SlingshotAmmo>();
  ammo->stone0 = Sprite(Child("Stone0", ammoObject->transform(), SlingshotAmmo::kFrontAt), "Stone");
  ammo->stone1 = Sprite(Child("Stone1", ammoObject->transform(), SlingshotAmmo::kBackAt), "Stone");
  ammo->Reset();

  GameObject* multiplier = Label("GoldMultiplierText", root, kMultiplierTextAt)->gameObject();
  multiplier->SetActive(false);
  GameObject* bonus = Label("BonusGoldText", root, kBonusTextAt)->gameObject();
  bonus->SetActive(false);

  // Stone and controller point at each other: the controller pauses and frees the shooter, and a
  // shot reaches the spare stones and the multiplier through the controller.
  game->shooter = shooting;
  game->ammo = ammo;
  game->goldMultiplierText = multiplier;
  game->bonusGoldText = bonus;
  game->slingshot = slingshot;
  game->stone = stone;
}

void RegisterSlingshotContent() {
  engine::SceneManager::Register(SlingshotScene::kSceneName,
                                 [](engine::Scene&) { SlingshotScene::Build(); });
}

}  // namespace game
