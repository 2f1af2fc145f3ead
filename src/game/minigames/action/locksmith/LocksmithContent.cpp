/*
 * Builds the locksmith scene in code and wires its pieces to each other. The controller gets the
 * padlock's animator, the dot, the pin and the audio sources, while the dot and the pin also hold
 * references to one another, since each reads the other during play. Values set here, such as the
 * dot's speed, have to be in place before the components' Start methods run. Registration merely
 * stores a function that calls Build for the scene.
 */
#include "game/minigames/action/locksmith/LocksmithContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kWiggleSeconds = 0.4;
constexpr double kBreakSeconds = 1;

using scene::Child;
using scene::Sound;
using scene::Sprite;

// Idle, a short shake on each of the two wiggle triggers, and the break,
// which stays open.
std::shared_ptr<const engine::AnimatorController> PadLockController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = LocksmithScene::kPadLockController;
  controller->AddState(LocksmithScene::kIdleState, 1, true);
  // Both wiggles are built alike: the trigger's name serves as state name and parameter name, so
  // the controller's SetTrigger call must use the same constant. The transition from any state
  // lets a wiggle begin wherever the animator is, and the exit time of 1 returns it to idle after
  // the full 0.4 seconds.
  for (const char* trigger : {LocksmithController::kLockWiggle, LocksmithController::kPadWiggle}) {
    controller->AddState(trigger, kWiggleSeconds);
    controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    controller->AddAnyStateTransition(trigger).When(engine::AnimatorCondition::Mode::If, trigger);
    controller->AddTransition(trigger, LocksmithScene::kIdleState).ExitTime(1);
  }
  // This state has no transition of its own back to idle; a later wiggle trigger can still lead
  // out of it.
  controller->AddState(LocksmithController::kBreak, kBreakSeconds);
  controller->AddParameter(LocksmithController::kBreak, engine::AnimatorParameterType::Trigger);
  controller->AddAnyStateTransition(LocksmithController::kBreak)
      .When(engine::AnimatorCondition::Mode::If, LocksmithController::kBreak);
  return controller;
}

}  // namespace

void LocksmithScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<LocksmithController>();
  parts.Wire(game);

  GameObject* padLock = Child("PadLock", root, kLockAt);
  Sprite(padLock, "PadLock");
  game->padLockAnimator = padLock->AddComponent<engine::Animator>();
  game->padLockAnimator->set_controller(PadLockController());

  // The pin object sits at the lock's centre and its sprite is a child set off by kCircleRadius,
  // so turning the object carries the sprite round the circle. At 180 degrees the sprite's offset
  // of 1.6 above the centre becomes 1.6 below it. The dot is built the same way.
  GameObject* pin = Child("LocksmithPin", root, kLockAt);
  // Across the lock from the dot's start, so that nothing can be picked
  // before the pin has faded in at its first spot.
  pin->transform()->set_localEulerAngles({0, 0, kPinStart});
  auto* lp = pin->AddComponent<LocksmithPin>();
  lp->width = kPinWidth;
  // The pin's sprite reference is not set here: LocksmithPin::Start finds this renderer among the
  // children and makes it transparent.
  Sprite(Child("PinSprite", pin->transform(), {0, kCircleRadius, -0.1f}), "LocksmithPin");

  GameObject* dot = Child("LocksmithDot", root, kLockAt);
  auto* ld = dot->AddComponent<LocksmithDot>();
  ld->width = kDotWidth;
  // LocksmithDot::Start copies this into originalSpeed, which is both the speed regained after a
  // miss and the lower limit after a hit.
  ld->speed = kDotSpeed;
  ld->sprite = Sprite(Child("DotSprite", dot->transform(), {0, kCircleRadius, -0.2f}), "Dot");
  ld->locksmithController = game;
  ld->locksmithPin = lp;
  lp->locksmithDot = ld;
  game->locksmithDot = ld;
  game->locksmithPin = lp;

  GameObject* pick = Child("LockPick", root, kLockAt + engine::Vector3{0, -1.2f, -0.3f});
  Sprite(pick, "LockPick");
  // The controller looks this component up by type when play begins and ends, so it needs no
  // reference to it.
  pick->AddComponent<LocksmithWiggle>();

  GameObject* sounds = Child("LocksmithSounds", root, {0, 0, 0});
  engine::AudioSource* music = Sound("LocksmithMusic", sounds->transform(), "LocksmithMusic1", 120);
  music->loop = true;
  music->playOnAwake = true;
  // Enabled on the game's first frame, which starts the music.
  music->set_enabled(false);
  game->musicSource = music;
  game->musicClips = {music->clip, engine::AudioClip::Create("LocksmithMusic2", 120)};
  game->openLockSource = Sound("OpenLockSound", sounds->transform(), "LockOpen", 1);
  game->padWiggleSource = Sound("PadWiggleSound", sounds->transform(), "PadWiggle", 0.4);
  game->miniPickSource = Sound("MiniPickSound", sounds->transform(), "MiniPick", 2);
  // The picking sound loops from Begin until EndGameDelay stops it.
  game->miniPickSource->loop = true;
  game->lockWiggleSource = Sound("LockWiggleSound", sounds->transform(), "LockWiggle", 0.4);
  Sound("LockClickSound", sounds->transform(), "LockClick", 0.2);
}

void RegisterLocksmithContent() {
  engine::SceneManager::Register(LocksmithScene::kSceneName,
                                 [](engine::Scene&) { LocksmithScene::Build(); });
}

}  // namespace game
