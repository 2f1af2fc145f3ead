/*
 * Builds the recycling scene in code and registers the builder under the scene's name. Build takes
 * the common job scene from the kit, swaps its intro for the game's own panel and fills the
 * controller's public fields: times, throw speeds, start points, bins, piece templates and sound.
 * The kind strings tie pieces to bins, as the intro pairs the two by equal collectName.
 */
#include "game/minigames/action/recycle/RecycleContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/minigames/action/recycle/RecycleStartButton.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/ui/AnimatorControllers.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;
using scene::Sprite;

engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const std::string& text) {
  return scene::Label(name, parent, at, text, 0.4f, 50);
}

// One row for each piece template. A kind is spelled exactly as in kBins when a bin takes it;
// "bomb" matches no bin there.
struct PieceKind {
  const char* name;
  const char* kind;
  float multiplier;
  bool triggerOnTouch;
};

// The jar passes through the other pieces while it is carried.
constexpr PieceKind kPieces[] = {{"Newspaper", "paper", 1, false},
                                 {"Bottle", "plastic", 1, false},
                                 {"Jar", "glass", 1.5f, true},
                                 {"Bomb", "bomb", 1, false}};

// Makes a solid body that falls and collides. With a salary per item of 10, the jar's multiplier
// of 1.5 pays 15 and the others pay 10.
RecycleTrash* Template(const PieceKind& kind, Transform* parent) {
  GameObject* go = Child(kind.name, parent, {0, 0, RecycleScene::kPieceZ});
  Sprite(go, kind.name, 10);
  go->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  // Without this, collisions would set the pieces spinning.
  body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* piece = go->AddComponent<RecycleTrash>();
  piece->collectName = kind.kind;
  piece->ScoreMultiplier = kind.multiplier;
  piece->MakeTriggerOnTouch = kind.triggerOnTouch;
  return piece;
}

// Leaves the panel inactive and its title, text and icon rows empty; SetIntroContainer fills them
// from the controller and then shows the panel.
RecycleIntroContainer* BuildIntro(Transform* root) {
  GameObject* panel = Child("RecycleIntroduction", root, {0, 0, -3});
  Transform* t = panel->transform();
  panel->AddComponent<engine::Animator>()->set_controller(
      AnimatorControllers::Load(MiniGameSceneKit::kIntroController));
  auto* intro = panel->AddComponent<RecycleIntroContainer>();
  intro->IntroTitle = Label("IntroTitle", t, {0, 3.2f, -0.1f}, "");
  intro->IntroText = Label("IntroText", t, {0, 2.4f, -0.1f}, "");
  GameObject* bin = Child("ExampleBin", t, {-0.6f, 1, -0.1f});
  // The scale counts later on: FitInPlace measures the bin as drawn here and fits the replacement
  // sprite to that size. The same holds for the example piece below.
  bin->transform()->set_localScale({1.2f, 1.2f, 1});
  Sprite(bin, "ExampleBin", 60);
  intro->AnimationCollectContainer = bin;
  GameObject* item = Child("ExamplePiece", t, {0.6f, 1, -0.2f});
  item->transform()->set_localScale({0.6f, 0.6f, 1});
  Sprite(item, "ExamplePiece", 61);
  intro->AnimationCollectItem = item;
  Label("CollectText", t, {0, -0.1f, -0.1f}, "Collect");
  Label("AvoidText", t, {0, -1.3f, -0.1f}, "Avoid");
  const struct {
    const char* row;
    const char* measure;
    float y;
  } rows[] = {{"CollectObjects", "CollectMeasure", -0.6f}, {"AvoidObjects", "AvoidMeasure", -1.8f}};
  for (const auto& r : rows) {
    GameObject* row = Child(r.row, t, {-1.2f, r.y, -0.1f});
    // Gives the first slot's place and size; not drawn itself.
    engine::SpriteRenderer* measure = Sprite(Child(r.measure, row->transform(), {0, 0, 0}), "");
    measure->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    // setCollectItems takes the icon size and the step between icons from the bounds of this
    // measure, so a wider slot also spreads the row.
    measure->size = {0.6f, 0.6f};
    measure->set_enabled(false);
    // Comparing pointers is enough, since r refers to an element of rows itself and only the first
    // one holds that pointer.
    const bool collect = r.row == rows[0].row;
    (collect ? intro->CollectObjectsContainer : intro->AvoidObjectsContainer) = row;
    (collect ? intro->CollectMeasureItem : intro->AvoidMeasureItem) = measure;
  }
  GameObject* start = Child("RecycleStartButton", t, {0, -3, -0.1f});
  start->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 0.9f};
  Label("StartButtonText", start->transform(), {0, 0, -0.1f}, "Start");
  intro->StartButton = start->AddComponent<RecycleStartButton>();
  // Button and panel refer to each other, so both must exist before this link is made.
  intro->StartButton->Intro = intro;
  panel->SetActive(false);
  return intro;
}

}  // namespace

void RecycleScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<RecycleController>();
  parts.Wire(game);
  // The game brings its own intro panel with the rows of pieces.
  game->MiniGameIntroContainer = nullptr;
  // Goes after the controller's reference has been cleared, so that the controller is not left
  // pointing at a destroyed panel.
  engine::Destroy(parts.intro->gameObject());
  game->maxRoundTime = kRoundSeconds;
  game->ExtraTime = kExtraSeconds;
  // These are magnitudes; SpawnTrash picks the signs from the start point. A piece from x -3.1
  // flies right at 2.2, one from x 3.1 flies left, and both go up at 4.5 because their y is below
  // 0.
  game->ItemsStartVelocityX = kThrowX;
  game->ItemsStartVelocityY = kThrowY;
  // Just off both sides, below the middle: thrown up and in, they land on
  // the floor.
  game->StartPositions = {{-3.1f, -1.5f, kPieceZ},
                          {3.1f, -1.5f, kPieceZ},
                          {-3.1f, -0.5f, kPieceZ},
                          {3.1f, -0.5f, kPieceZ}};

  // Walks kBinsX in step with kBins, so a new bin needs its own x there as well.
  int n = 0;
  for (const auto& bin : kBins) {
    GameObject* go = Child(bin[0], root, {kBinsX[n++], kBinsY, 0});
    go->set_tag(RecycleCollector::kHolderTag);
    Sprite(go, bin[0], 1);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->size = kBinSize;
    // As a trigger the bin reports overlaps without blocking the pieces that fly past or are
    // dragged over it.
    area->isTrigger = true;
    auto* collector = go->AddComponent<RecycleCollector>();
    collector->collectName = bin[1];
    collector->labelText = Label("BinLabel", go->transform(), {0, -0.9f, -0.1f}, bin[1]);
    // The order matters to the intro, which shows the first bin that is not the general one, here
    // the paper bin.
    game->collectors.emplace_back(collector);
  }

  GameObject* floor = Child("Floor", root, {0, kFloorY, 0});
  floor->transform()->set_localScale({6, 0.4f, 1});
  Sprite(floor, "Floor");
  // Not a trigger, unlike the bins, so the pieces come to rest on it.
  floor->AddComponent<engine::BoxCollider2D>();

  GameObject* items = Child("Items", root, {0, 0, 0});
  // PauseGame skips child 0 of Items, so this anchor has to be added before any piece.
  Child("ItemsAnchor", items->transform(), {0, 0, 0});
  game->ItemsContainer = items;

  GameObject* templates = Child("RecycleTemplates", root, {0, 0, 0});
  for (const PieceKind& kind : kPieces)
    game->RecycleItems.emplace_back(Template(kind, templates->transform()));
  // Turning off the shared parent keeps the templates from being drawn or falling, while their
  // clones go under Items, which stays active.
  templates->SetActive(false);

  game->IntroContainerRecycle = BuildIntro(root);

  auto* sound = Child("RecycleBackground", root, {0, 0, 0})->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Create("RecycleBackground", 60);
  sound->loop = true;
  // Matches the level from which the fade after the countdown starts, so the volume does not jump.
  sound->set_volume(RecycleController::kSoundLow);
  game->BackgroundSound = sound;
}

void RegisterRecycleContent() {
  engine::SceneManager::Register(RecycleScene::kSceneName,
                                 [](engine::Scene&) { RecycleScene::Build(); });
}

}  // namespace game
