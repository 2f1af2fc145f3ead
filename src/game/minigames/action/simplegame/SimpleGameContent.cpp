/*
 * Assembles the whole scene in code: a controller on the root, a score counter with its text, bar,
 * image and timer, a music source, and a spawner fed with token prefabs. The parts are joined by
 * references and by events: the controller's start and end drive the spawner, and a token's button
 * calls the controller's score operation. Registration hands the builder to the scene manager
 * under the scene's name.
 */
#include "game/minigames/action/simplegame/SimpleGameContent.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/SimpleGameAudio.h"
#include "game/minigames/framework/SimpleGameButton.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGameDestroy.h"
#include "game/minigames/framework/SimpleGameScoreCounter.h"
#include "game/minigames/framework/SimpleGameSpawner.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The display's layers count up from here: bar 301, event image 304, texts 310, far above the
// tokens at 10.
constexpr int kHudOrder = 300;

using scene::Child;
using scene::Sprite;

engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const char* text) {
  return scene::Label(name, parent, at, text, 0.5f, kHudOrder + 10);
}

// A token: a button whose tap scores (or costs) and sends it back to the
// pool at once; untapped it goes back after kTokenSeconds.
GameObject* BuildToken(const char* name, const engine::Ref<SimpleGameController>& game,
                       const char* scoreOperation) {
  GameObject* token = GameObject::Create(name);
  Sprite(token, name, 10);
  token->AddComponent<engine::BoxCollider2D>()->size = SimpleGameScene::kTokenSize;
  // A token carries two SimpleGameDestroy components. This one starts by itself and acts after 1.8
  // seconds; `taken` has no destroyOnStart and waits for the tap. Both set `inactivate`, since the
  // token goes back to a pool.
  auto* expiry = token->AddComponent<SimpleGameDestroy>();
  expiry->destroyOnStart = true;
  expiry->startDelay = SimpleGameScene::kTokenSeconds;
  expiry->inactivate = true;
  auto* taken = token->AddComponent<SimpleGameDestroy>();
  taken->inactivate = true;
  auto* button = token->AddComponent<SimpleGameButton>();
  button->onClick.Add(game.get(), scoreOperation);
  // The method is given as a string, so renaming SimpleDestroy means changing it here as well.
  button->onClick.Add(taken, "SimpleDestroy");
  return token;
}

}  // namespace

void SimpleGameScene::Build() {
  // Lives until Build returns, so it spans the creation of every object below.
  engine::BuildScope scope;
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create("SimpleGame");
  auto* game = root->AddComponent<SimpleGameController>();
  game->gameName = kScreenName;

  // The score display with its bar and the game timer.
  GameObject* counterObject = Child("CashCounter", root->transform(), kCounterAt);
  auto* counter = counterObject->AddComponent<SimpleGameScoreCounter>();
  counter->scoreText = Label("ScoreText", counterObject->transform(), {-1.9f, 0.4f, -0.1f}, "0");
  GameObject* bar = Child("ProgressBar", counterObject->transform(), {-1.65f, -0.2f, 0});
  Sprite(bar, "ProgressBar", kHudOrder + 1);
  // With an x scale of 0 the bar starts without width.
  bar->transform()->set_localScale({0, 1, 1});
  counter->progressBar = bar->AddComponent<GameProgressBarScript>();
  GameObject* eventImage = Child("EventImage", counterObject->transform(), {1.4f, -0.2f, -0.2f});
  counter->EventImageLoader = eventImage->AddComponent<AsyncImageScript>();
  counter->EventImageLoader->Image = Sprite(eventImage, "EventImage", kHudOrder + 4);
  GameObject* timer =
      Child(GameTimerScript::kObjectName, counterObject->transform(), {2.4f, 0.4f, -0.1f});
  counter->GameTimer = timer->AddComponent<GameTimerScript>();
  // This label sits on the timer's own object instead of coming from Label, so the size and order
  // that Label would give are set by hand.
  counter->GameTimer->timerText = timer->AddComponent<engine::TextLabel>();
  counter->GameTimer->timerText->fontSize = 0.5f;
  counter->GameTimer->timerText->sortingOrder = kHudOrder + 10;
  game->counter = counter;

  GameObject* music = Child("SimpleGameMusic", root->transform(), {0, 0, 0});
  auto* audio = music->AddComponent<SimpleGameAudio>();
  audio->source = music->AddComponent<engine::AudioSource>();
  // The source does not start by itself; the controller reaches the music through gameMusic.
  audio->source->playOnAwake = false;
  audio->source->loop = true;
  audio->clips = {engine::AudioClip::Create("SimpleGameMusic1", 120),
                  engine::AudioClip::Create("SimpleGameMusic2", 120)};
  game->gameMusic = audio;

  GameObject* spawnerObject = Child("SimpleGameSpawner", root->transform(), kSpawnerAt);
  auto* spawner = spawnerObject->AddComponent<SimpleGameSpawner>();
  spawner->spawnType = SimpleSpawnType::Radius;
  // A reach of 2 about (0, -0.5) keeps tokens between y = -2.5 and y = 1.5, well below the counter
  // at 4.2.
  spawner->spawnDistanceFromCenter = kSpawnReach;
  spawner->spawnRate = kSpawnRate;
  // Two coins to a stone.
  const engine::Ref<SimpleGameController> scorer(game);
  // The spawner keeps these builders after Build has returned, so they capture the controller
  // reference by value and use no local of this function.
  const engine::Prefab coin(kCoinName, [scorer] {
    return BuildToken(kCoinName, scorer, SimpleGameController::kIncreaseScore);
  });
  const engine::Prefab stone(kStoneName, [scorer] {
    return BuildToken(kStoneName, scorer, SimpleGameController::kDecreaseScore);
  });
  // The mix is set by this list alone: one more stone entry would make it two to two.
  spawner->spawnObjects = {coin, coin, stone};

  game->onStart.Add(spawner, "StartSpawning");
  // The counterpart of StartSpawning; without it, nothing here would tell the spawner that the
  // game is over.
  game->onEnd.Add(spawner, "StopSpawning");
}

void RegisterSimpleGameContent() {
  engine::SceneManager::Register(SimpleGameScene::kSceneName,
                                 [](engine::Scene&) { SimpleGameScene::Build(); });
}

}  // namespace game
