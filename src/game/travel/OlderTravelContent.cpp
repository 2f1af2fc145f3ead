/*
 * Registers builders for two scenes under their names; each builder runs when its scene is opened.
 * Both build the camera rig first, then a root object with the scene's script, then the sprites
 * and the hidden cover, whose references go into the script's public fields. The second scene also
 * gets a looping animation that raises TriggerNewLevel's message.
 */
#include "game/travel/OlderTravelContent.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/travel/Transportation.h"
#include "game/travel/TransportationTowards.h"
#include "game/travel/TriggerNewLevel.h"

namespace game {
namespace {

using engine::GameObject;
using scene::Child;
using scene::Sprite;

// Above the orders 1 and 2 given to the other sprites here, so the cover draws over them.
constexpr int kCoverOrder = 20;
// The globe's turn and a breath; the animation repeats, so a reply that
// comes later is still taken on its next loop.
constexpr double kTriggerSeconds = TransportationTowards::kTurnSeconds + 1;
constexpr engine::Vector3 kTowardsTarget{20, -140, 0};
constexpr const char* kTriggerState = "Towards";

// A black cover over everything, hidden and clear until a fade shows it.
GameObject* Cover(GameObject* root) {
  GameObject* cover = Child("FadeInCover", root, {0, 0, -5}, false);
  Sprite(cover, "BlackCover", kCoverOrder)->set_color({0, 0, 0, 0});
  return cover;
}

// Built on the first call and shared by later openings of the scene, hence const. The event sits
// at the state's full length, so the message comes at the end of a loop, after the globe has had
// its turn.
std::shared_ptr<const engine::AnimatorController> TriggerAnimation() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kTriggerState;
    c->AddState(kTriggerState, kTriggerSeconds, /*loop=*/true)
        .AddEvent(kTriggerSeconds, TriggerNewLevel::kTriggerMessage);
    return c;
  }();
  return controller;
}

void BuildTransportation() {
  CameraHandler::BuildRig();
  GameObject* root = GameObject::Create("Transportation");
  auto* transportation = root->AddComponent<Transportation>();
  Sprite(Child("Background", root), "TransportationBackground");
  Sprite(Child("Airplane", root, {0, 0.5f, -1}), "TransportationAirplane", 1);
  transportation->travelType = TransportationTypes::FLIGHT;
  transportation->fadeInCover = Cover(root);
}

void BuildTransportationTowards() {
  CameraHandler::BuildRig();
  GameObject* root = GameObject::Create("TransportationTowards");
  auto* towards = root->AddComponent<TransportationTowards>();
  // The scene's own view of its globe; it goes once the arrival is up.
  GameObject* cameras = Child(TransportationTowards::kCamerasObject, root, {0, 0, -10});
  // Perspective, and separate from the rig that BuildRig made.
  cameras->AddComponent<engine::Camera>()->orthographic = false;
  GameObject* globe = Child("Globe", root);
  Sprite(globe, "TowardsGlobe");
  GameObject* bullsEye = Child("BullsEye", root, {0, 0, -1});
  Sprite(bullsEye, "BullsEye", 2);
  GameObject* trigger = Child("TriggerNewLevel", root);
  trigger->AddComponent<TriggerNewLevel>();
  // The animator sits on the same object as TriggerNewLevel, whose message its event names.
  trigger->AddComponent<engine::Animator>()->set_controller(TriggerAnimation());
  towards->Globe = globe;
  towards->BullsEye = bullsEye;
  towards->target = kTowardsTarget;
  towards->travelType = TransportationTypes::FLIGHT;
  towards->fadeInCover = Cover(root);
}

}  // namespace

// Nothing is built here: the lambdas run when a scene opens, so this must be called before either
// scene is asked for by name.
void RegisterOlderTravelContent() {
  engine::SceneManager::Register(Transportation::kSceneName,
                                 [](engine::Scene&) { BuildTransportation(); });
  engine::SceneManager::Register(TransportationTowards::kSceneName,
                                 [](engine::Scene&) { BuildTransportationTowards(); });
}

}  // namespace game
