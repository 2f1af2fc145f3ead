/*
 * Builds the memory job's scene in code and hands its objects to the controller. The shared kit
 * comes first, since its root and game handler carry the rest; then board, cell template, labels,
 * buttons and sounds are made and linked. The cells themselves are cloned later by the controller
 * from the template given here.
 */
#include "game/minigames/action/remember/RememberContent.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/TrekvaleManager.h"
#include "game/minigames/action/remember/RememberArea.h"
#include "game/minigames/action/remember/RememberController.h"
#include "game/minigames/action/remember/RememberRestart.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The controller steps each cell from here by its column and row; placed so
// that the grid's middle is the board's.
constexpr Vector3 kCellTemplateAt{
    RememberScene::kBoardSize.x / 2 - 1.5f - 3.5f * RememberScene::kCellSize,
    RememberScene::kBoardSize.y / 2 - 1.7f - 1.5f * RememberScene::kCellSize, -0.1f};

using scene::Child;
using scene::Sound;

// In sliced mode size sets the drawn width and height, which the controller reads back as bounds
// to place the grid.
engine::SpriteRenderer* Sliced(GameObject* go, const char* art, engine::Vector2 size, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::make_shared<engine::Sprite>();
  r->sprite->name = art;
  r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const std::string& text) {
  return scene::Label(name, parent, at, text, 0.5f, 50);
}

GameObject* BuildCell() {
  GameObject* cell = GameObject::Create("RememberArea");
  // This offset is added to the controller's own. In x it is 2.7 - 1.5 - 2.17 = -0.97; the
  // controller adds -2.7 + 1.5 = -1.2 for column 0, giving -2.17, and column 7 lands at +2.17, so
  // the grid is centred.
  cell->transform()->set_localPosition(kCellTemplateAt);
  Sliced(cell, "RememberArea", {RememberScene::kCellSize, RememberScene::kCellSize}, 5);
  // The collider is 0.58 wide in a 0.62 cell, leaving a gap of 0.04 between neighbours, so a tap
  // on the seam hits neither.
  const float inner = RememberScene::kCellSize - 0.04f;
  cell->AddComponent<engine::BoxCollider2D>()->size = {inner, inner};
  cell->AddComponent<RememberArea>();
  return cell;
}

}  // namespace

void RememberScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName);
  Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<RememberController>();
  parts.Wire(game);

  GameObject* board = Child("CodeUnit", root, kBoardAt);
  Sliced(board, "RememberBoard", kBoardSize, 0);
  game->codeUnit = board;
  // The cell sprite's order of 5 draws it above the board, which has 0.
  game->rememberAreaLink = engine::Prefab("RememberArea", BuildCell);

  game->displayText = Label("RememberDisplay", root, kDisplayAt,
                            TrekvaleManager::GetTranslatedTerm(RememberController::kRememberTerm));

  GameObject* restart = Child("RememberRestart", root, kRestartAt);
  restart->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 0.8f};
  Label("RestartText", restart->transform(), {0, 0, -0.1f}, "New round");
  restart->AddComponent<RememberRestart>()->rememberContorller = game;

  GameObject* next = Child("NextLevelButton", root, {0, -4.2f, 0});
  Label("NextLevelText", next->transform(), {0, 0, -0.1f}, "Next");
  // The controller switches this button off in its Start.
  game->nextLevelButton = next;

  GameObject* sounds = Child("RememberSounds", root, {0, 0, 0});
  game->soundFlash = Sound("RememberFlash", sounds->transform(), "RememberFlash", 0.5);
  game->soundCorrectTone = Sound("RememberTone", sounds->transform(), "RememberTone", 0.3);
  engine::AudioSource* music = Sound("RememberMusic", sounds->transform(), "RememberMusic1", 120);
  music->loop = true;
  music->playOnAwake = true;
  // Enabled on the game's first frame, which starts the music.
  music->set_enabled(false);
  game->musicSource = music;
  // The source's own clip is in the list too, so the controller's random pick can keep it or
  // change to the second.
  game->musicClips = {music->clip, engine::AudioClip::Create("RememberMusic2", 120)};
}

// The lambda runs when the scene is opened, so registering builds nothing yet.
void RegisterRememberContent() {
  engine::SceneManager::Register(RememberScene::kSceneName,
                                 [](engine::Scene&) { RememberScene::Build(); });
}

}  // namespace game
