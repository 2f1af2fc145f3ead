/*
 * Builds the firefighter scene in code and registers that builder under the scene's name. Build
 * takes the common job parts from the scene kit, then adds the building, the windows with their
 * fires, the water jet and the fire sound. It also links them: the controller gets the windows,
 * the jet and the sound, and each fire gets the controller and its own window.
 */
#include "game/minigames/action/firefighter/FirefighterContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/minigames/action/firefighter/FirefighterController.h"
#include "game/minigames/action/firefighter/FirefighterFireScript.h"
#include "game/minigames/action/firefighter/FirefighterWaterBeam.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kBuildingOrder = -10;
constexpr int kWindowOrder = -5;
constexpr int kFireOrder = 5;
constexpr int kBeamOrder = 10;
constexpr float kStartVolume = 0.2f;

using scene::Child;
using scene::Sprite;

}  // namespace

// Window 4 gives column 1 and row 1, so x = -1.4 + 1.4 = 0 and y = 2.6 - 1.4 = 1.2, the middle of
// the building.
engine::Vector3 FirefighterScene::WindowAt(int i) {
  const int column = i % kColumns;
  const int row = i / kColumns;
  return {kLeftX + kColumnStep * static_cast<float>(column),
          kTopY - kRowStep * static_cast<float>(row), 0};
}

void FirefighterScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<FirefighterController>();
  parts.Wire(game);
  game->MaxTime = kMaxTime;

  Sprite(Child("Building", root, {0, 0.4f, 1}), "Building", kBuildingOrder);
  for (int i = 0; i < kColumns * kRows; ++i) {
    GameObject* go = Child("Window" + std::to_string(i + 1), root, WindowAt(i));
    Sprite(go, "Window", kWindowOrder);
    // The collider sits on the window and not on the flame, so the area the water can hit stays
    // the same while the flame's scale changes.
    go->AddComponent<engine::BoxCollider2D>()->size = kWindowSize;
    auto* window = go->AddComponent<FirefighterWindow>();
    GameObject* flame = Child("Fire", go->transform(), {0, 0, -0.1f});
    // A fire's scale is its size, so it has to begin at zero for the first growth step to start
    // from nothing.
    flame->transform()->set_localScale({0, 0, 1});
    Sprite(flame, "Fire", kFireOrder);
    auto* fire = flame->AddComponent<FirefighterFireScript>();
    fire->Controller = game;
    fire->Window = window;
    window->Fire = fire;
    // List order is WindowAt order; the controller's kHelpWindow relies on it.
    game->Windows.emplace_back(window);
  }

  GameObject* beam = Child("WaterBeam", root, FirefighterWaterBeam::kHiddenPosition);
  Sprite(beam, "WaterAim", kBeamOrder);
  auto* body = beam->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  body->gravityScale = 0;
  auto* aim = beam->AddComponent<FirefighterWaterBeam>();
  GameObject* pointer = Child("MousePosition", beam->transform(), {0, 0, 0});
  pointer->SetActive(false);
  aim->mousePositionObject = pointer;
  aim->mousePositionAimObject = Child("MousePositionAim", pointer->transform(), {0, 0, 0});
  game->WaterBeam = aim;

  auto* sound = Child("FireSound", root, {0, 0, 0})->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Create("FireStreet", 120);
  sound->loop = true;
  sound->playOnAwake = true;
  // Equal to the controller's kSoundLow, where its fade up begins, so the first fade starts
  // without a jump.
  sound->set_volume(kStartVolume);
  game->BackgroundSound = sound;
}

void RegisterFirefighterContent() {
  engine::SceneManager::Register(FirefighterScene::kSceneName,
                                 [](engine::Scene&) { FirefighterScene::Build(); });
}

}  // namespace game
