/*
 * Builds the milkshake scene in code: liquid sprites, containers, pipe chains, the glass and the
 * music. The order matters along one path: the sprites go to the controller, the containers take
 * theirs from it, and the chains' start pieces look to the containers. The controller ends up
 * holding the sprites, the puddle prefab, the generator, the glass and the music, while the
 * containers and the glass point back to it. The helpers at the top each make one kind of part,
 * and the registration at the end ties Build to the scene's name.
 */
#include "game/minigames/action/milkshake/MilkshakeContent.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/minigames/action/milkshake/MilkshakeContainer.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"
#include "game/minigames/action/milkshake/MilkshakeGenerator.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"
#include "game/minigames/action/milkshake/MilkshakePiece.h"
#include "game/minigames/action/milkshake/MilkshakePile.h"
#include "game/minigames/framework/MiniGameSceneBits.h"
#include "game/minigames/framework/MiniGameSceneKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using Type = MilkshakePiece::Type;

// Drawing orders from back to front. The floor takes -10 + 1 = -9, just before the background;
// puddles and splashes lie behind the pipes, and a pipe's liquid shows over its tube. The glass's
// liquid and foam use 10 - 1 = 9, so they are behind the glass but in front of every pipe.
constexpr int kBackgroundOrder = -10;
constexpr int kPuddleOrder = 1;
constexpr int kSplashOrder = 2;
constexpr int kTubeOrder = 5;
constexpr int kLiquidOrder = 6;
constexpr int kGlassOrder = 10;
constexpr float kStartVolume = 0.2f;
// A liquid texture: wide enough for the colour read 30 pixels in, one unit
// tall at 100 pixels a unit.
constexpr int kLiquidWidth = 40;
constexpr int kLiquidHeight = 100;
// Must follow the order of Flavour: Build takes name and colour by one index, and a container
// later finds its sprite by its flavour's number. Swapping two entries would pour the wrong
// colour.
constexpr engine::Color kFlavourColours[] = {
    {0.98f, 0.93f, 0.78f, 1}, {1, 0.55f, 0.65f, 1}, {0.45f, 0.42f, 0.8f, 1}};

using scene::Child;
using scene::Sprite;

// A flavour's liquid: one colour all over, growing up from its bottom edge.
std::shared_ptr<engine::Sprite> LiquidSprite(const std::string& name, engine::Color colour) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = name;
  texture->width = kLiquidWidth;
  texture->height = kLiquidHeight;
  // Rounds instead of cutting off: 0.98 becomes 249.9 and then 250, not 249. The parts must lie in
  // 0 to 1 to fit a byte.
  const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(v * 255)); };
  // Four values a pixel in the order red, green, blue, alpha: 40 * 100 pixels give 16000 values.
  for (int i = 0; i < kLiquidWidth * kLiquidHeight; ++i)
    texture->pixels.insert(texture->pixels.end(),
                           {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)});
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  sprite->pivot = {0.5f, 0};
  return sprite;
}

// One entry of a chain. The place is relative to the module, since the chain itself sits at its
// origin.
struct PieceAt {
  Type type;
  float x, y;
};

// One chain of pieces, each with its liquid under a turning "Liquid" and
// one tube; an End piece's liquid points down to the floor.
void BuildChain(const std::string& name, engine::Transform* module,
                const std::vector<PieceAt>& pieces) {
  GameObject* chain = Child(name, module, {0, 0, 0});
  int n = 0;
  for (const PieceAt& at : pieces) {
    // Numbers start at 1 in each chain, as in "VanillaPiece1", so the chain's name keeps pieces of
    // different chains apart.
    GameObject* go =
        Child(name + "Piece" + std::to_string(++n), chain->transform(), {at.x, at.y, 0});
    GameObject* pivot = Child(MilkshakePiece::kLiquidName, go->transform(), {0, 0, 0});
    if (at.type == Type::End) pivot->transform()->set_localEulerAngles({0, 0, 180});
    Sprite(Child("LiquidSprite", pivot->transform(), {0, 0, 0}), "PipeLiquid", kLiquidOrder);
    GameObject* tube = Child("Tube", go->transform(), {0, 0, 0.1f});
    Sprite(tube, "PipeTube", kTubeOrder);
    auto* piece = go->AddComponent<MilkshakePiece>();
    piece->type = at.type;
    piece->glassObjects = {tube};
  }
}

std::shared_ptr<const engine::AnimatorController> GlassAnimations() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "MilkshakeGlass";
  c->AddState("GlassEmptyAnimation", 1);
  // The event stands at the end of the state, so kFull comes when the filling has run through, not
  // when it starts.
  c->AddState(MilkshakeGlass::kFillState, 1).AddEvent(1, MilkshakeGlass::kFull);
  c->AddParameter(MilkshakeGlass::kFillTrigger, engine::AnimatorParameterType::Trigger);
  c->AddParameter(MilkshakeGlass::kEmptyTrigger, engine::AnimatorParameterType::Trigger);
  // Both transitions leave from any state, so a trigger also works in the middle of a fill.
  // Emptying halfway leaves the fill state before its kFull event is reached.
  c->AddAnyStateTransition(MilkshakeGlass::kFillState)
      .When(engine::AnimatorCondition::Mode::If, MilkshakeGlass::kFillTrigger);
  c->AddAnyStateTransition("GlassEmptyAnimation")
      .When(engine::AnimatorCondition::Mode::If, MilkshakeGlass::kEmptyTrigger);
  c->defaultState = "GlassEmptyAnimation";
  return c;
}

GameObject* BuildSplash() {
  GameObject* go = GameObject::Create("Splash");
  Sprite(go, "Splash", kSplashOrder);
  return go;
}

// Handed over as the builder of the puddle prefab. Renderer, particles and sound sit on one
// object, and neither particles nor sound start by themselves.
GameObject* BuildPuddle() {
  GameObject* go = GameObject::Create("MilkshakePile");
  auto* pile = go->AddComponent<MilkshakePile>();
  pile->sr = Sprite(go, "Puddle", kPuddleOrder);
  pile->ps = go->AddComponent<engine::ParticleSystem>();
  pile->ps->main.playOnAwake = false;
  pile->ps->main.loop = false;
  // One burst: 0.4 s at 20 a second makes about 8 particles. Each lives 0.5 s, so the last is gone
  // about 0.9 s after the start.
  pile->ps->main.duration = 0.4;
  pile->ps->main.startLifetime = 0.5;
  pile->ps->emission.rateOverTime = 20;
  pile->splatSource = go->AddComponent<engine::AudioSource>();
  pile->splatSource->playOnAwake = false;
  pile->splatSource->clip = engine::AudioClip::Create("Splat", 0.5);
  // Quick to show, slow to spread: full size after ten seconds of spill.
  pile->curve = engine::AnimationCurve({{0, 0}, {0.05f, 0.5f}, {0.3f, 1.1f}, {1, 1.5f}});
  pile->liquidSplosh = engine::Prefab("Splash", BuildSplash);
  return go;
}

}  // namespace

void MilkshakeScene::Build() {
  engine::BuildScope scope;
  MiniGameSceneOptions options;
  options.helpHand = false;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kSceneName, options);
  engine::Transform* root = parts.root->transform();
  auto* game = parts.gameHandler->AddComponent<MilkshakeController>();
  parts.Wire(game);
  // Filled before any container is made: a container whose index is past the end of this list logs
  // a warning and gets no flavour sprite.
  for (size_t i = 0; i < std::size(kFlavourNames); ++i)
    game->sprites.push_back(
        LiquidSprite(std::string(kFlavourNames[i]) + "Liquid", kFlavourColours[i]));
  game->pilePrefab = engine::Prefab("MilkshakePile", BuildPuddle);

  Sprite(Child("MilkshakeBackground", root, {0, 0, 1}), "MilkshakeBackground", kBackgroundOrder);
  Sprite(Child("Floor", root, {0, MilkshakePiece::kFloorY, 0.5f}), "Floor", kBackgroundOrder + 1);

  // The containers before the pieces, so that each has its sprite when the
  // start pieces look for it.
  const float containerX[] = {-kContainerX, 0, kContainerX};
  // The index is at once the name, the column from left to right and the flavour's number.
  // containerX has three entries, so a further flavour needs a further column here.
  for (size_t i = 0; i < std::size(kFlavourNames); ++i) {
    GameObject* go =
        Child(std::string(kFlavourNames[i]) + "Container", root, {containerX[i], kContainerY, 0});
    Sprite(go, "Container", kGlassOrder);
    auto* container = go->AddComponent<MilkshakeContainer>();
    // Flavour and controller must be set before the container's Awake runs, as it reads both to
    // find its sprite.
    container->flavour = static_cast<Flavour>(i);
    container->controller = game;
    // The plain "Liquid" sprite is only a start; the container's Awake puts the flavour's own
    // sprite in its place.
    container->liquidSR =
        Sprite(Child("Liquid", go->transform(), {0, -0.4f, -0.1f}), "Liquid", kLiquidOrder);
  }

  GameObject* generatorObject = Child(kGeneratorName, root, {0, 0, 0});
  auto* generator = generatorObject->AddComponent<MilkshakeGenerator>();
  game->generator = generator;
  // Generator and module both sit at the origin, so the piece coordinates below can be read as
  // places under the root.
  GameObject* module = Child(kModuleName, generatorObject->transform(), {0, 0, 0});
  generator->modules = {module};
  // Each chain starts at height 2.8, in the same third of the screen as its container. Vanilla
  // falls 1.6 units to its corner at 1.2 and then runs level, as corner and end share that height.
  // The end's x comes from kOutletX, so moving an outlet moves the pipe's end with it.
  BuildChain(
      "Vanilla", module->transform(),
      {{Type::Start, -2.4f, 2.8f}, {Type::Corner, -2.4f, 1.2f}, {Type::End, kOutletX[0], 1.2f}});
  // The straight piece splits the fall of 2.2 units into 0.8 and 1.4; all three upper pieces must
  // share x 0 to stay in one line.
  BuildChain("Strawberry", module->transform(),
             {{Type::Start, 0, 2.8f},
              {Type::Straight, 0, 2},
              {Type::Corner, 0, 0.6f},
              {Type::End, kOutletX[1], 0.6f}});
  // Corner, T and end share the height 1.6, which keeps the run to the outlet level.
  BuildChain("Blueberry", module->transform(),
             {{Type::Start, 2.4f, 2.8f},
              {Type::Corner, 2.4f, 1.6f},
              {Type::T, 1.9f, 1.6f},
              {Type::End, kOutletX[2], 1.6f}});

  GameObject* glassObject = Child(kGlassName, root, {0, kGlassY, 0});
  Sprite(glassObject, kGlassName, kGlassOrder);
  // Something for a finger to press on in the text view; the glass follows
  // a press anywhere.
  auto* grip = glassObject->AddComponent<engine::BoxCollider2D>();
  grip->size = {0.7f, 1};
  // As a trigger it can be touched but pushes no body away.
  grip->isTrigger = true;
  auto* glass = glassObject->AddComponent<MilkshakeGlass>();
  glass->controller = game;
  game->glass = glass;
  GameObject* liquid = Child("GlassLiquid", glassObject->transform(), {0, -0.45f, -0.05f});
  glass->liquidObject = liquid;
  glass->liquidSprite = Sprite(liquid, "GlassLiquid", kGlassOrder - 1);
  // Fully transparent, as is the foam below: both objects are in place from the start, but the
  // glass looks empty.
  glass->liquidSprite->set_color(engine::Color::white().WithAlpha(0));
  // The foam hangs under the root, so it does not move with the glass by itself. FoamPoint, a
  // child of the glass, marks the place for it; at the start both are at kGlassY + 0.5.
  GameObject* foam = Child("Foam", root, {0, kGlassY + 0.5f, -0.06f});
  glass->foamObject = foam;
  glass->foamSprite = Sprite(foam, "Foam", kGlassOrder - 1);
  glass->foamSprite->set_color(engine::Color::white().WithAlpha(0));
  glass->foamPosTransform =
      Child("FoamPoint", glassObject->transform(), {0, 0.5f, -0.06f})->transform();
  glass->pouringSource = glassObject->AddComponent<engine::AudioSource>();
  glass->pouringSource->playOnAwake = false;
  glass->pouringSource->clip = engine::AudioClip::Create("Pouring", 1);
  glass->animator = glassObject->AddComponent<engine::Animator>();
  glass->animator->set_controller(GlassAnimations());

  auto* music = Child("MilkshakeMusic", root, {0, 0, 0})->AddComponent<engine::AudioSource>();
  music->loop = true;
  music->set_volume(kStartVolume);
  // Built switched off and without a clip: the two tracks go to the controller's list, along with
  // the source.
  music->set_enabled(false);
  game->musicSource = music;
  game->musicClips = {engine::AudioClip::Create("MilkshakeMusic1", 120),
                      engine::AudioClip::Create("MilkshakeMusic2", 120)};
}

void RegisterMilkshakeContent() {
  // Only the builder is stored under the name, so this has to run before the scene is loaded by
  // that name.
  engine::SceneManager::Register(MilkshakeScene::kSceneName,
                                 [](engine::Scene&) { MilkshakeScene::Build(); });
}

}  // namespace game
