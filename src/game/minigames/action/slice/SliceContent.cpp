/*
 * Builds the slicing scene on top of the shared mini-game kit. Build puts the controller on the
 * kit's handler object, then adds the background that reads input, the slicer it moves, the bowl
 * with its text, and the music. Fruits, halves and the obstacle are not created here: the
 * controller receives them as prefabs, whose builder functions make the object when one is needed.
 */
#include "game/minigames/action/slice/SliceContent.h"

#include <cctype>
#include <iterator>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/minigames/action/slice/SliceBackground.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/minigames/action/slice/SliceObject.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;

// Higher numbers are drawn in front: halves (11) cover whole pieces (10), the bowl (12) covers
// both, and the scale text at 13 stays visible over the bowl.
constexpr int kBackgroundOrder = -10;
constexpr int kThrownOrder = 10;
constexpr int kHalfOrder = 11;
constexpr int kBowlOrder = 12;
constexpr float kBackgroundHeight = 10;
constexpr float kBackgroundWidth = 6;
constexpr float kStartVolume = 0.2f;

using scene::Child;
using scene::Sprite;

// Whole pieces and halves share this gravity scale, so a cut does not change how fast things fall.
engine::Rigidbody2D* Body(GameObject* go) {
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->gravityScale = SliceScene::kGravityScale;
  return body;
}

// A thrown fruit or the obstacle: cut by the slicer, flying through the
// others.
GameObject* BuildThrown(const std::string& name, const std::string& kind, bool obstacle) {
  GameObject* go = GameObject::Create(name);
  go->set_tag(SliceController::kObjectsTag);
  Sprite(go, name, kThrownOrder);
  Body(go);
  auto* collider = go->AddComponent<engine::CircleCollider2D>();
  collider->radius = SliceScene::kFruitRadius;
  // As a trigger the collider reports the slicer's touch without the piece being knocked off its
  // course.
  collider->isTrigger = true;
  auto* object = go->AddComponent<SliceObject>();
  object->typeName = kind;
  object->isObstacle = obstacle;
  return go;
}

// A half gets a body to fall with but no collider, so the slicer cannot touch it again.
GameObject* BuildHalf(const std::string& name, const std::string& kind) {
  GameObject* go = GameObject::Create(name);
  Sprite(go, name, kHalfOrder);
  Body(go);
  go->AddComponent<AlphaScript>();
  go->AddComponent<SliceObject>()->typeName = kind;
  return go;
}

engine::Prefab Thrown(const std::string& name, const std::string& kind, bool obstacle) {
  // The captures are copies because the builder runs later: in Build, the strings passed in live
  // for a single pass of the loop.
  return engine::Prefab(name, [name, kind, obstacle] { return BuildThrown(name, kind, obstacle); });
}

engine::Prefab Half(const std::string& name, const std::string& kind) {
  return engine::Prefab(name, [name, kind] { return BuildHalf(name, kind); });
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void SliceScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.helpHand = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  // The handler takes the controller's own object name, which is why the exit button needs its
  // target set by hand further down.
  parts.gameHandler->set_name(SliceController::kObjectName);
  auto* game = parts.gameHandler->AddComponent<SliceController>();
  parts.Wire(game);
  // Its own look-up is for "GameHandler", which this scene has not.
  if (parts.exitButton) parts.exitButton->behaviour = game;
  game->leftMost = kThrowLeftMost;
  game->rightMost = kThrowRightMost;

  GameObject* background = Child("SliceBackground", root, {0, 0, 1});
  background->transform()->set_localScale({kBackgroundWidth, kBackgroundHeight, 1});
  game->Background = Sprite(background, "SliceBackground", kBackgroundOrder);
  // The input component polls the pointer itself, so the background needs no collider to notice a
  // press.
  auto* input = background->AddComponent<SliceBackground>();
  input->Controller = game;

  GameObject* slicer = Child("Slicer", root, kSlicerRest);
  slicer->set_tag(SliceController::kCollisionPointTag);
  auto* edge = slicer->AddComponent<engine::CircleCollider2D>();
  edge->radius = kSlicerRadius;
  edge->isTrigger = true;
  // A body of its own, moved by the finger; nothing pushes it.
  slicer->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  input->Slicer = slicer;

  GameObject* bowl = Child("Bowl", root, kBowlAt);
  Sprite(bowl, "Bowl", kBowlOrder);
  game->bowl = bowl;
  GameObject* scale = Child("ScaleText", root, kScaleAt);
  game->scaleText = scale->AddComponent<engine::TextLabel>();
  game->scaleText->fontSize = 0.4f;
  game->scaleText->sortingOrder = kBowlOrder + 1;

  // These links, the halves below and kFruitKinds run in parallel: index 0 fills sliceObjectLink1
  // and the two Apple halves. Reordering one means reordering the others, and kFruitKinds may not
  // outgrow the four entries here.
  engine::Prefab* links[] = {&game->sliceObjectLink1, &game->sliceObjectLink2,
                             &game->sliceObjectLink3, &game->sliceObjectLink4};
  engine::Prefab* halves[][2] = {{&game->Apple_Left, &game->Apple_Right},
                                 {&game->Banana_Left, &game->Banana_Right},
                                 {&game->Orange_Left, &game->Orange_Right},
                                 {&game->Pear_Left, &game->Pear_Right}};
  for (size_t i = 0; i < std::size(kFruitKinds); ++i) {
    const std::string name = kFruitKinds[i];
    // Object and sprite names keep the list's spelling, while typeName gets this lower-case form,
    // the same for a whole piece and both its halves.
    const std::string kind = Lower(name);
    *links[i] = Thrown(name, kind, false);
    *halves[i][0] = Half(name + "Left", kind);
    *halves[i][1] = Half(name + "Right", kind);
  }
  // The obstacle is told apart by its isObstacle flag and has no halves.
  game->avoidObjectLink1 = Thrown(kObstacleName, "", true);

  auto* sound = Child("SliceSound", root, {0, 0, 0})->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Create("SliceMusic", 120);
  sound->loop = true;
  sound->playOnAwake = true;
  sound->set_volume(kStartVolume);
  game->BackgroundSound = sound;
}

void RegisterSliceContent() {
  // Nothing is built at registration; the objects appear when the scene manager runs this
  // callback.
  engine::SceneManager::Register(SliceScene::kSceneName,
                                 [](engine::Scene&) { SliceScene::Build(); });
}

}  // namespace game
