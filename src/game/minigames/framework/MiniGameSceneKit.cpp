/*
 * Assembles the objects a mini game scene shares: camera rig, HUD with the cash counter, intro
 * panel, help hand and exit button. Build creates them in that order, links the panel and its
 * start button, and returns pointers to the pieces in MiniGameSceneParts. It creates the game
 * handler's object but puts no controller on it; once the caller has one, Wire passes it the
 * pieces. The options decide which pieces exist, so some pointers are filled only on request.
 */
#include "game/minigames/framework/MiniGameSceneKit.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesLife.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Base for the sorting orders in this scene kit: an order of 3 passed to Sprite below becomes 303.
constexpr int kHudOrder = 300;

using scene::Art;
using scene::Child;

// Leaves the renderer without art; callers assign a sprite where one is needed at build time.
engine::SpriteRenderer* Sprite(const char* name, Transform* parent, Vector3 at, int order) {
  auto* sprite = Child(name, parent, at)->AddComponent<engine::SpriteRenderer>();
  sprite->sortingOrder = kHudOrder + order;
  return sprite;
}

// Labels sort at 310, above the HUD sprites, which use 300 to 305, and below the help hand at 320.
engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const char* text) {
  return scene::Label(name, parent, at, text, 0.5f, kHudOrder + 10);
}

}  // namespace

// Both sprites share one spot, the active one at 302 over the empty one at 301, so switching the
// active one off uncovers the empty one.
GameObject* MiniGameSceneKit::BuildLifeIcon() {
  GameObject* icon = GameObject::Create("Life");
  auto* life = icon->AddComponent<GameLivesLife>();
  life->inactiveSprite = Sprite("Empty", icon->transform(), {0, 0, 0}, 1);
  life->inactiveSprite->sprite = Art("LifeEmpty");
  life->activeSprite = Sprite("Active", icon->transform(), {0, 0, -0.2f}, 2);
  life->activeSprite->sprite = Art("LifeActive");
  return icon;
}

CashCounterScript* MiniGameSceneKit::BuildCashCounter(Transform* parent,
                                                      const MiniGameSceneOptions& options) {
  engine::BuildScope scope;
  GameObject* root = Child(CashCounterScript::kObjectName, parent, kCashCounterAt);
  Transform* t = root->transform();
  auto* counter = root->AddComponent<CashCounterScript>();
  counter->cashText = Label("CashText", t, {-1.9f, 0.4f, -0.1f}, "0");
  counter->CoinsIcon = Sprite("CoinsIcon", t, {-2.6f, 0.4f, 0}, 1)->gameObject();

  // The bar grows along x from its left end; its scale is the fill.
  engine::SpriteRenderer* bar = Sprite("ProgressBar", t, {-1.65f, -0.2f, 0}, 1);
  bar->sprite = Art("ProgressBar");
  // Starts with no fill. Only x is 0; y stays 1 so that growing x alone is enough to show the bar.
  bar->transform()->set_localScale({0, 1, 1});
  counter->ProgressBar = bar->gameObject()->AddComponent<GameProgressBarScript>();

  counter->Diploma = Sprite("Diploma", t, {1.4f, -0.2f, -0.1f}, 3);
  counter->Diploma1Inactive = Art("Diploma1Inactive");
  counter->Diploma1Active = Art("Diploma1Active");
  counter->Diploma2Inactive = Art("Diploma2Inactive");
  counter->Diploma2Active = Art("Diploma2Active");
  counter->Diploma3Inactive = Art("Diploma3Inactive");
  counter->Diploma3Active = Art("Diploma3Active");
  // The counter starts on the first diploma, not yet earned; the other five sprites are just
  // stored for later.
  counter->Diploma->sprite = counter->Diploma1Inactive;
  GameObject* halo = Child("DiplomaHalo", t, {1.4f, -0.2f, 0});
  counter->DiplomaHalo = halo->AddComponent<engine::ParticleSystem>();
  // The halo is kept quiet twice: it does not play by itself, and its object is inactive until
  // something turns it on.
  counter->DiplomaHalo->main.playOnAwake = false;
  halo->SetActive(false);

  auto* eventImage = Sprite("EventImage", t, {1.4f, -0.2f, -0.2f}, 4);
  counter->EventImageLoader = eventImage->gameObject()->AddComponent<AsyncImageScript>();
  counter->EventImageLoader->Image = eventImage;
  // A box for measuring, not for show: it has no sprite and its renderer is disabled, so its
  // extent comes from the 0.8 by 0.8 size.
  engine::SpriteRenderer* box = Sprite("EventImageBox", t, {1.4f, -0.2f, 0}, 0);
  box->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  box->size = {0.8f, 0.8f};
  box->set_enabled(false);
  counter->EventImageLoader->MeasureImage = box;

  // Exactly one of the two is built. A timed game gets GameTimer and no GameLives, a lives game
  // the reverse, so code using either has to check it first.
  if (options.timed) {
    GameObject* timer = Child(GameTimerScript::kObjectName, t, {2.4f, 0.4f, -0.1f});
    counter->GameTimer = timer->AddComponent<GameTimerScript>();
    counter->GameTimer->timerText = timer->AddComponent<engine::TextLabel>();
    counter->GameTimer->timerText->fontSize = 0.5f;
    counter->GameTimer->timerText->sortingOrder = kHudOrder + 10;
  } else {
    GameObject* lives = Child(GameLivesScript::kObjectName, t, {1.0f, 0.4f, -0.1f});
    counter->GameLives = lives->AddComponent<GameLivesScript>();
    counter->GameLives->livesParent = Child("Lives", lives->transform());
    // A game can bring its own life icon; otherwise the prefab is built by BuildLifeIcon.
    counter->GameLives->lifeObject =
        options.lifeObject ? options.lifeObject : engine::Prefab("Life", &BuildLifeIcon);
  }
  return counter;
}

// Setting the bool "Hide" moves the graph from "Shown" to "Hiding", and the event in that state
// reaches MiniGameIntroduction::Hidden, which starts the game. Renaming the parameter or the event
// on one side only would break that chain, so both come from the panel's constants.
std::shared_ptr<const engine::AnimatorController> MiniGameSceneKit::IntroController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = kIntroController;
  controller->AddState("Shown", 1, true);
  // The event time equals the length of the state, so the game starts as the hide animation ends
  // and not during it.
  controller->AddState("Hiding", kIntroHideSeconds)
      .AddEvent(kIntroHideSeconds, MiniGameIntroduction::kHiddenEvent);
  controller->AddParameter(MiniGameIntroduction::kHideParameter,
                           engine::AnimatorParameterType::Bool);
  controller->AddTransition("Shown", "Hiding")
      .When(engine::AnimatorCondition::Mode::If, MiniGameIntroduction::kHideParameter);
  return controller;
}

MiniGameSceneParts MiniGameSceneKit::Build(const std::string& rootName,
                                           const MiniGameSceneOptions& options) {
  engine::BuildScope scope;
  MiniGameSceneParts parts;
  // The rig is created outside the root object. With this option off the scene needs a rig from
  // elsewhere, because MiniGameHelp::Update ignores presses when it finds no camera.
  if (options.cameraRig) CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  parts.root = GameObject::Create(rootName);
  Transform* root = parts.root->transform();
  parts.gameHandler = Child(MiniGameBehaviour::kObjectName, root);

  parts.cashCounter = BuildCashCounter(root, options);
  // These three repeat what the counter already refers to, as shortcuts for the caller.
  parts.progressBar = parts.cashCounter->ProgressBar.get();
  parts.gameTimer = parts.cashCounter->GameTimer.get();
  parts.gameLives = parts.cashCounter->GameLives.get();

  // The intro panel, shown by the controller on its first frame.
  GameObject* panel = Child("MiniGameIntroduction", root, {0, 0, -1});
  auto* animator = panel->AddComponent<engine::Animator>();
  // Loaded by name, so RegisterMiniGameContent must have run before a scene is built.
  animator->set_controller(AnimatorControllers::Load(kIntroController));
  parts.intro = panel->AddComponent<MiniGameIntroduction>();
  parts.intro->IntroTitle = Label("IntroTitle", panel->transform(), {0, 1.6f, -0.1f}, "");
  parts.intro->IntroText = Label("IntroText", panel->transform(), {0, 0.4f, -0.1f}, "");
  GameObject* start = Child("MiniGameStartButton", panel->transform(), kStartButtonAt);
  // Gives the button an area to hit; the label below has no collider of its own.
  start->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 0.9f};
  Label("StartButtonText", start->transform(), {0, 0, -0.1f}, "Start");
  parts.startButton = start->AddComponent<MiniGameStartButton>();
  // Panel and button refer to each other, so both must exist before the links are made.
  parts.startButton->Intro = parts.intro;
  parts.intro->StartButton = parts.startButton;
  // Switched off once it is complete; SetIntroContainer turns it on after filling in the texts and
  // the controller.
  panel->SetActive(false);

  if (options.helpHand) {
    GameObject* help = Child("MiniGameHelp", root, {0, 0, -2});
    parts.help = help->AddComponent<MiniGameHelp>();
    engine::SpriteRenderer* hand = Sprite("Hand", help->transform(), {0, 0, 0}, 20);
    hand->sprite = Art("HelpHand");
    parts.help->handObject = hand->gameObject();
    // Only the hand is inactive. The help object stays active so that its Update and coroutines
    // can run, and they show the hand when a hint starts.
    hand->gameObject()->SetActive(false);
  }

  if (options.quitButton) {
    GameObject* quit = Child("JobExitButton", root, kExitButtonAt);
    quit->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
    Sprite("JobExitButtonIcon", quit->transform(), {0, 0, -0.1f}, 5)->sprite = Art("Exit");
    parts.exitButton = quit->AddComponent<JobExitButton>();
    quit->SetActive(false);
  }
  return parts;
}

// Does nothing for a null controller. The timer, lives and progress bar are not passed separately,
// since the controller can reach them through CashCounter. The help hand and exit button are
// filled only if the options asked for them.
void MiniGameSceneParts::Wire(MiniGameBehaviour* controller) const {
  if (!controller) return;
  controller->MiniGameIntroContainer = intro;
  controller->MiniGameHelp = help;
  controller->CashCounter = cashCounter;
  controller->JobExitButton = exitButton;
}

}  // namespace game
