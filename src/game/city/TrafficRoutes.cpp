/*
 * Builds the roads and the railway as two separate controllers, each with its own routes,
 * templates and vehicle container. It only creates objects and fills in the controllers' public
 * fields; the vehicles appear when each controller's Start runs and reads them. The order of a
 * route's points is the order in which they are driven.
 */
#include "game/city/TrafficRoutes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityPlaces.h"
#include "game/city/TrafficController.h"
#include "game/city/TrafficVehicleScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// Under the places' signs, above the city picture.
constexpr int kVehicleSortingOrder = 2;

// The sprite carries only its name; its second field is null.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

// A vehicle template: its renderer (cleared when spawned) and the four
// pictures named after it.
engine::Prefab VehicleTemplate(const std::string& name) {
  // The name is captured by copy, so the builder can still run after this function has returned.
  return engine::Prefab(name, [name] {
    GameObject* o = GameObject::Create(name);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Picture(name);
    renderer->sortingOrder = kVehicleSortingOrder;
    auto* vehicle = o->AddComponent<TrafficVehicleScript>();
    // For "Car" this gives "Car_UpRight", and likewise for the others.
    vehicle->UpRight = Picture(name + "_" + TrafficVehicleScript::kUpRight);
    vehicle->DownRight = Picture(name + "_" + TrafficVehicleScript::kDownRight);
    vehicle->DownLeft = Picture(name + "_" + TrafficVehicleScript::kDownLeft);
    vehicle->UpLeft = Picture(name + "_" + TrafficVehicleScript::kUpLeft);
    return o;
  });
}

GameObject* Route(const std::string& name, engine::Transform* parent,
                  std::initializer_list<Vector2> points) {
  GameObject* route = GameObject::Create(name, parent);
  int n = 0;
  for (const Vector2& p : points) {
    // The points become children in list order, which the controller reads back by index as the
    // driving order.
    GameObject* point = GameObject::Create("Point" + std::to_string(n++), route->transform());
    // The depth is left at 0 here, because the controller works it out from the point's height on
    // the screen.
    point->transform()->set_localPosition({p.x, p.y, 0});
  }
  return route;
}

TrafficController* Controller(const char* name, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  auto* traffic = o->AddComponent<TrafficController>();
  traffic->VehiclesContainer =
      GameObject::Create(TrafficRoutes::kVehiclesObject, o->transform())->transform();
  return traffic;
}

}  // namespace

void TrafficRoutes::Build(GameObject* root) {
  // Under the drag object the traffic moves along with the city picture.
  engine::Transform* drag = root->transform()->Find(CityPlaces::kDragObject);
  engine::Transform* parent = drag ? drag : root->transform();

  // The streets: diagonal roads of the city picture, each driven one way
  // and round again.
  TrafficController* roads = Controller(kRoadsObject, parent);
  // Each segment below changes both x and y, which the choice of picture needs. HarbourRoad starts
  // with a step of (1.8, 1.2), up right, then (1.4, -0.9), down right. MarketStreet fills all six
  // slots of a row, so its end is found by the slot count and not by an empty slot.
  engine::Transform* routes = GameObject::Create(kRoutesObject, roads->transform())->transform();
  roads->Routes = {
      Route("HarbourRoad", routes, {{-2.4f, -2.6f}, {-0.6f, -1.4f}, {0.8f, -2.3f}, {2.4f, -1.2f}}),
      Route("MarketStreet", routes,
            {{2.2f, 2.4f},
             {0.9f, 1.5f},
             {-0.4f, 2.2f},
             {-1.6f, 1.3f},
             {-0.5f, 0.5f},
             {-2.3f, -0.6f}}),
      Route("RingRoad", routes, {{-1.8f, 0.2f}, {0, 1.1f}, {1.8f, 0.2f}, {0, -0.7f}}),
  };
  roads->Vehicles = {VehicleTemplate("Car"), VehicleTemplate("Taxi"), VehicleTemplate("Bus")};

  // The railway along the top of the picture: slow trains.
  TrafficController* trains = Controller(kTrainsObject, parent);
  engine::Transform* line = GameObject::Create(kRoutesObject, trains->transform())->transform();
  // The line climbs a little, by 0.4 over 5.6, and so counts as up right. On a level line no
  // direction would be chosen and the trains' pictures would stay hidden. One route means two
  // trains.
  trains->Routes = {Route("RailLine", line, {{-2.8f, 3.0f}, {2.8f, 3.4f}})};
  trains->Vehicles = {VehicleTemplate("Train")};
}

}  // namespace game
