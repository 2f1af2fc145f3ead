/*
 * Builds each city's arrival scene in code when the scene manager asks for it, so no scene data
 * has to list the objects. The root gets the controller, and the camera rig, background, four
 * vehicles and black cover are created and stored in its fields. Control then runs by message: the
 * shown vehicle's animation fires an event at its end, and the vehicle's own component passes it
 * to the controller.
 */
#include "game/travel/ArrivalContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityScenes.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/ArrivingVehicle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using scene::Child;
using scene::Sprite;

// Seconds from a vehicle showing up to its stop at the city; the cover has
// faded by then.
constexpr double kArrivalSeconds = 6;
// Serves both as the controller's name and as the name of its one state.
constexpr const char* kArriveState = "Arrive";
constexpr int kCoverOrder = 20;
constexpr int kFrameOrder = 19;
constexpr Vector3 kZoomPosition{1.5f, 0.5f, 0};

// Built on the first call and then shared by the vehicles of all arrival scenes. The event sits at
// second 6 of a 6 second state, so it marks the end of the arrival.
std::shared_ptr<const engine::AnimatorController> ArrivalAnimation() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kArriveState;
    c->AddState(kArriveState, kArrivalSeconds)
        .AddEvent(kArrivalSeconds, ArrivingToCity::kTransportationDoneMessage);
    return c;
  }();
  return controller;
}

// Template builder for the frame; the controller instantiates it under itself in Awake and
// destroys it once the picture is black.
GameObject* BuildWideScreen() {
  GameObject* frame = GameObject::Create("WideScreen");
  Sprite(Child("TopBar", frame->transform(), {0, 4.2f, -9}), "WideScreenBar", kFrameOrder);
  Sprite(Child("BottomBar", frame->transform(), {0, -4.2f, -9}), "WideScreenBar", kFrameOrder);
  return frame;
}

// The name is also the sprite's name. Animator and ArrivingVehicle share one object, because the
// animation's message is handled there.
GameObject* Vehicle(const char* name, GameObject* parent, ArrivingToCity* arrival, Vector3 at) {
  // Inactive until chosen, so that its arrival starts when it shows.
  GameObject* vehicle = Child(name, parent, at, false);
  Sprite(vehicle, name, 1);
  vehicle->AddComponent<AlphaScript>();
  vehicle->AddComponent<ArrivingVehicle>()->ArrivingController = arrival;
  vehicle->AddComponent<engine::Animator>()->set_controller(ArrivalAnimation());
  return vehicle;
}

// The rig comes first so that the controller can be given it directly and need not search for it
// by name.
void BuildArrival(const CityScenes::Entry& city) {
  GameObject* rig = CameraHandler::BuildRig();
  GameObject* root = GameObject::Create(ArrivingToCity::kObjectName);
  auto* arrival = root->AddComponent<ArrivingToCity>();
  arrival->touristCenterSceneName = city.touristCenterScene;
  arrival->citySceneName = city.sceneName;
  arrival->ZoomPosition = kZoomPosition;
  arrival->CameraHandlerObject = rig;

  GameObject* background = Child(ArrivingToCity::kBackgroundObject, root);
  Sprite(background, std::string("Arrival ") + city.sceneName);
  arrival->BackgroundObjects = background;

  GameObject* vehicles = Child("ArrivingVehicles", root);
  arrival->ArrivingVehiclesParent = vehicles;
  arrival->incomingAirplane = Vehicle("IncomingAirplane", vehicles, arrival, {-3, 2, -1});
  arrival->incomingBoat = Vehicle("IncomingBoat", vehicles, arrival, {-3, -2, -1});
  arrival->incomingTrain = Vehicle("IncomingTrain", vehicles, arrival, {-3, -1, -1});
  arrival->incomingBus = Vehicle("IncomingBus", vehicles, arrival, {-3, -1.5f, -1});

  // Fully black but inactive; the controller's Awake switches it on, and its AlphaScript does the
  // first fade.
  GameObject* cover = Child("FadeInCover", root, {0, 0, -5}, false);
  Sprite(cover, "BlackCover", kCoverOrder)->set_color({0, 0, 0, 1});
  cover->AddComponent<AlphaScript>();
  arrival->fadeInCover = cover;
}

}  // namespace

// The builder captures its city by copy, since it runs long after the loop variable has gone.
void RegisterArrivalContent() {
  engine::Resources::Register(ArrivingToCity::kWideScreenTemplate, &BuildWideScreen);
  for (const CityScenes::Entry& city : CityScenes::All())
    engine::SceneManager::Register(std::string(ArrivingToCity::kScenePrefix) + city.sceneName,
                                   [city](engine::Scene&) { BuildArrival(city); });
}

}  // namespace game
