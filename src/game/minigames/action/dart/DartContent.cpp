/*
 * Assembles the dart scene in code: board, ring, pool, hand, banner and sounds hang under one
 * root, and the controller added to the game handler receives references to its parts. Positions
 * and texts come from DartScene, and the pool gets a prefab made by BuildDart. Some of these
 * values have to agree with constants that DartController and DartAmmo hold for themselves.
 */
#include "game/minigames/action/dart/DartContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/dart/Dart.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartCircle.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/action/dart/DartPool.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;

using scene::Child;
using scene::Sound;
using scene::Sprite;

GameObject* BuildDart() {
  GameObject* dart = GameObject::Create("Dart");
  dart->AddComponent<Dart>();
  // Dart::Visual takes child 0, so the visual has to stay the first child.
  Sprite(Child("DartVisual", dart->transform(), {0, 0, 0}), "Dart");
  return dart;
}

}  // namespace

void DartScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<DartController>();
  parts.Wire(game);

  GameObject* board = Child("DartBoard", root, kBoardAt);
  // Scaled to 2 * 2.3 = 4.6; the radius equals DartController::kOuterRadius, beyond which a dart
  // misses, so the two change together.
  board->transform()->set_localScale({2 * kBoardRadius, 2 * kBoardRadius, 1});
  Sprite(board, "DartBoard");

  GameObject* circle = Child("DartCircle", root, kBoardAt);
  Sprite(circle, "DartCircle");
  game->DartCircle = circle->AddComponent<DartCircle>();
  game->DartCircle->controller = game;

  // At the origin, so a dart's local position is the world point it flies
  // to.
  GameObject* pool = Child("DartPool", root, {0, 0, 0});
  game->DartPool = pool->AddComponent<DartPool>();
  game->DartPool->dartObject = engine::Prefab("Dart", BuildDart);

  GameObject* stack = Child("DartStack", root, kStackAt);
  // The local offset is (0, -3.6) - (1, -3.6) = (-1, 0), the same as DartAmmo::kStackRest, where
  // the slide ends.
  GameObject* ammo = Child("DartAmmo", stack->transform(), kAmmoAt - kStackAt);
  Sprite(ammo, "Dart");
  ammo->AddComponent<engine::BoxCollider2D>()->size = kAmmoSize;
  game->dartAmmo = ammo->AddComponent<DartAmmo>();
  game->dartAmmo->controller = game;

  GameObject* banner = Child("BullseyeBanner", root, kBannerAt);
  // Flat until ShowBullseyeText scales it up.
  banner->transform()->set_localScale({0, 0, 1});
  game->bullseyeObject = banner;
  int n = 0;
  for (const char* words : kBannerTexts) {
    GameObject* text =
        Child(("BullseyeText" + std::to_string(++n)).c_str(), banner->transform(), {0, 0, 0});
    text->AddComponent<engine::TextLabel>()->text = words;
    text->SetActive(false);
    // The order matters: the controller picks a text by its index in the streak.
    game->bullseyeTexts.emplace_back(text);
  }

  GameObject* sounds = Child("DartSounds", root, {0, 0, 0});
  engine::AudioSource* music = Sound("DartMusic", sounds->transform(), "DartMusic1", 120);
  music->loop = true;
  music->playOnAwake = true;
  // Enabled on the game's first frame, which starts the music.
  music->set_enabled(false);
  game->musicSource = music;
  // The controller picks one of these at random before it enables the source.
  game->musicClips = {music->clip, engine::AudioClip::Create("DartMusic2", 120)};
  // A source each, because the hit plays 0.2 s after the throw begins and may overlap it.
  game->throwSource = Sound("DartThrowSound", sounds->transform(), "DartThrow", 0.3);
  game->hitSource = Sound("DartHitSound", sounds->transform(), "DartHit", 0.3);
}

void RegisterDartContent() {
  engine::SceneManager::Register(DartScene::kSceneName, [](engine::Scene&) { DartScene::Build(); });
}

}  // namespace game
