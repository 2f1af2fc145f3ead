/*
 * Builds the globe scene in code from the tables of cities and transport links below. Build nests
 * zoom, tilt, spin and earth in one chain, so whatever hangs under the earth follows both
 * rotators, while the panels, the camera targets and the marker pool stay outside it. The helpers
 * each return one finished branch: a network, a marker, a vehicle or the monitor's interface.
 * Order matters where one object is handed to another: the zoomer, rotators and popup exist before
 * the markers that refer to them, and the side panels come last because they take the globe, the
 * traveler and both rotators.
 */
#include "game/travel/GlobeScene.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/travel/GlobeBackButtonScript.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPool.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeMonitor.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeSidePanels.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeVehicleLookAt.h"
#include "game/travel/GlobeZoomer.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"
#include "game/ui/GenericFastForward.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;
// Shared by the globe's own size, the radius of the city anchors and the front point, so that all
// three agree.
constexpr float kGlobeSize = 7.16f;
// Matches the eight entries of kCities, one marker for each; a city added there needs this raised
// for the match to hold.
constexpr int kPooledMarkers = 8;
constexpr float kFastForwardScale = 4;
// A flick of a few world units spins the globe a turn or so and dies out
// within seconds.
constexpr float kSpinCoreRadius = 2;
// A solid sphere's inertia is 2/5 of mass times radius squared, here 0.4 * 4 * 4 = 6.4. Changing
// the mass or the core's radius therefore changes how far the same flick turns the globe.
constexpr float kSpinMass = 4;
constexpr float kSpinDamping = 0.5f;

// The cities the backend knows, where they lie.
constexpr GlobeCityPlace kCities[] = {
    {1, "Lisbon", 38.72f, -9.14f},       {2, "Kyoto", 35.01f, 135.77f},
    {3, "Mombasa", -4.04f, 39.67f},      {6, "Rome", 41.9f, 12.5f},
    {7, "Athens", 37.98f, 23.73f},       {9, "Reykjavik", 64.15f, -21.94f},
    {34, "Washington", 38.91f, -77.04f}, {88, "New York", 40.71f, -74.01f},
};

// A point of a network: a city's (id) or a waypoint's (0), with its
// neighbours by name; every link goes both ways.
struct NetworkPoint {
  // Both the scene object's name and the key the links use. It must be unique within its network,
  // since a second point of that name would replace the first in the lookup.
  const char* name;
  int cityId;
  // For a city the coordinates repeat those in kCities; change both together, or the point no
  // longer lies in the direction of the city's anchor.
  float latitude;
  float longitude;
};
struct Network {
  std::vector<NetworkPoint> points;
  // List each pair once, in either order: BuildNetwork enters it at both ends, so the reversed
  // pair as well would make every neighbour of that link double.
  std::vector<std::pair<const char*, const char*>> links;
};

// By rail and by road the cities of one continent meet, islands apart.
const Network kTrain{{{"Lisbon", 1, 38.72f, -9.14f},
                      {"Madrid", 0, 40.42f, -3.7f},
                      {"Marseille", 0, 43.3f, 5.37f},
                      {"Rome", 6, 41.9f, 12.5f},
                      {"Belgrade", 0, 44.79f, 20.45f},
                      {"Athens", 7, 37.98f, 23.73f},
                      {"Washington", 34, 38.91f, -77.04f},
                      {"Philadelphia", 0, 39.95f, -75.17f},
                      {"New York", 88, 40.71f, -74.01f}},
                     {{"Lisbon", "Madrid"},
                      {"Madrid", "Marseille"},
                      {"Marseille", "Rome"},
                      {"Rome", "Belgrade"},
                      {"Belgrade", "Athens"},
                      {"Washington", "Philadelphia"},
                      {"Philadelphia", "New York"}}};
const Network kBus{{{"Lisbon", 1, 38.72f, -9.14f},
                    {"Madrid", 0, 40.42f, -3.7f},
                    {"Nice", 0, 43.7f, 7.27f},
                    {"Rome", 6, 41.9f, 12.5f},
                    {"Skopje", 0, 42.0f, 21.43f},
                    {"Athens", 7, 37.98f, 23.73f},
                    {"Washington", 34, 38.91f, -77.04f},
                    {"New York", 88, 40.71f, -74.01f}},
                   {{"Lisbon", "Madrid"},
                    {"Madrid", "Nice"},
                    {"Nice", "Rome"},
                    {"Rome", "Skopje"},
                    {"Skopje", "Athens"},
                    {"Washington", "New York"}}};
// By sea every port meets every other.
const Network kBoat{{{"Rome", 6, 41.9f, 12.5f},
                     {"Messina", 0, 38.2f, 15.6f},
                     {"Athens", 7, 37.98f, 23.73f},
                     {"Suez", 0, 30.0f, 32.5f},
                     {"Red Sea", 0, 15.0f, 41.5f},
                     {"Gulf of Aden", 0, 12.0f, 48.0f},
                     {"Mombasa", 3, -4.04f, 39.67f},
                     {"Gibraltar", 0, 36.0f, -5.6f},
                     {"Mid Atlantic", 0, 42.0f, -35.0f},
                     {"Reykjavik", 9, 64.15f, -21.94f},
                     {"New York", 88, 40.71f, -74.01f},
                     {"Chesapeake", 0, 37.0f, -75.9f},
                     {"Washington", 34, 38.91f, -77.04f}},
                    {{"Rome", "Messina"},
                     {"Messina", "Athens"},
                     {"Athens", "Suez"},
                     {"Suez", "Red Sea"},
                     {"Red Sea", "Gulf of Aden"},
                     {"Gulf of Aden", "Mombasa"},
                     {"Messina", "Gibraltar"},
                     {"Gibraltar", "Mid Atlantic"},
                     {"Mid Atlantic", "Reykjavik"},
                     {"Mid Atlantic", "New York"},
                     {"New York", "Chesapeake"},
                     {"Chesapeake", "Washington"}}};

// Works in two passes, points first and links second, because a link can only be entered once both
// its ends exist. The result is a group object with one child per point.
GameObject* BuildNetwork(const char* name, Transform* parent, const Network& network) {
  GameObject* group = scene::Child(name, parent);
  std::map<std::string, TransportationPoint*> byName;
  for (const NetworkPoint& p : network.points) {
    GameObject* go = scene::Child(
        p.name, group->transform(),
        GlobeScene::OnSphere(p.latitude, p.longitude, TransportationPoint::kSurfaceRadius));
    auto* point = go->AddComponent<TransportationPoint>();
    point->cityId = p.cityId;
    byName[p.name] = point;
  }
  for (const auto& [a, b] : network.links) {
    // at() throws on a name that is not among the points, so a misspelt link stops the build here
    // instead of adding a null point to the map.
    byName.at(a)->nodes.emplace_back(byName.at(b)->gameObject());
    byName.at(b)->nodes.emplace_back(byName.at(a)->gameObject());
  }
  return group;
}

// Makes a new material at each call, so recolouring one mesh leaves the others as they are.
std::shared_ptr<engine::Material> Tint(engine::Color c) {
  auto m = std::make_shared<engine::Material>();
  m->color = c;
  return m;
}

// Hidden by switching off the renderer, not the object, unless the caller asks for it to be
// visible.
engine::MeshRenderer* Mesh(const std::string& name, Transform* parent, bool enabled = false) {
  GameObject* go = scene::Child(name, parent);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->material = Tint(engine::Color::white());
  r->set_enabled(enabled);
  return r;
}

// The scene objects each marker refers to. It is passed around as a plain value so that the
// prefab's function can keep its own copy.
struct MarkerWiring {
  Ref<GlobeZoomer> zoom;
  Ref<GlobeRotator> tilt;
  Ref<GlobeRotator> spin;
  Ref<GlobeLocationPopupScript> popup;
  Ref<GameObject> lookAtMe;
  Ref<GameObject> globeFront;
};

// One city marker: its button looks, stars, lock, shade and quest mark,
// and a collider the globe's tap rays hit.
GameObject* BuildMarker(const MarkerWiring& w) {
  // Created without a parent because the pool's prefab uses this function too; Build hangs its own
  // markers under the pool afterwards.
  GameObject* root = GameObject::Create("GlobeLocationPinpoint");
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->radius = 0.3f;
  collider->isTrigger = true;
  auto* p = root->AddComponent<GlobeLocationPinpointScript>();
  p->Zoom = w.zoom;
  p->GlobeRotatorX = w.tilt;
  p->GlobeRotatorY = w.spin;
  p->Popup = w.popup;
  p->LookAtMe = w.lookAtMe;
  p->GlobeFront = w.globeFront;
  GameObject* button = scene::Child("Button", root->transform());
  button->AddComponent<engine::Animator>();
  p->Button = button;
  p->ButtonActive = Mesh("ButtonActive", button->transform());
  p->ButtonVisited = Mesh("ButtonVisited", button->transform());
  // The only look that starts visible, so a marker shows as inactive until
  // GlobeScript::renderPositions sets its look.
  p->ButtonInactive = Mesh("ButtonInactive", button->transform(), true);
  GameObject* lock = scene::Child("Lock", root->transform());
  lock->AddComponent<engine::Animator>();
  p->Lock = lock;
  GameObject* stars = scene::Child("Stars", root->transform(), {0, 0.35f, 0});
  stars->transform()->set_localScale({0.9f, 0.9f, 0.9f});
  p->StarsContainer = stars;
  // Each star has two renderers, earned and not earned, both off at first; renderPositions later
  // passes the number of claimed stars to SetStars.
  for (int i = 0; i < 5; ++i) {
    const std::string n = "Star" + std::to_string(i + 1);
    p->StarEarned[i] = Mesh(n + "Earned", stars->transform());
    p->StarNotEarned[i] = Mesh(n + "NotEarned", stars->transform());
  }
  p->StarCompleted = scene::Child("StarCompleted", root->transform(), {0, 0.5f, 0}, false);
  p->QuestObject = scene::Child("QuestObject", root->transform(), {0, 0.6f, 0}, false);
  GameObject* shade = scene::Child("ShadowOverlay", root->transform(), {0, 0, 0.5f});
  p->ShadowOverlay = scene::SpriteOrBlank(shade, "", 0);
  p->ShadowOverlay->set_alpha(0);
  scene::SpriteOrBlank(scene::Child("Inner", shade->transform()), "", 1)->set_alpha(0);
  p->SwooshSound = scene::Sound("Swoosh", root->transform(), "GlobeSwoosh", 0.6);
  p->FriendTemplate = engine::Prefab("GlobeLocationFriend", [] {
    GameObject* f = GameObject::Create("GlobeLocationFriend");
    f->AddComponent<GlobeLocationFriendScript>();
    return f;
  });
  return root;
}

GameObject* BuildVehicle(const char* name, Transform* parent, GlobeScript* globe) {
  GameObject* go = scene::Child(name, parent, {0, 0, 0}, false);
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Without this, gravity would pull the vehicle off its way over the globe.
  body->useGravity = false;
  go->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  go->AddComponent<GlobeVehicleLookAt>()->Globe = globe;
  return go;
}

// The live display's counts in the top corner and its purchase sound.
GameObject* BuildMonitorUI(GameObject* root, GlobeScript* globe) {
  // Starts inactive; GlobeScript::Awake switches it on in monitor mode, and hides the ordinary
  // interface instead.
  GameObject* ui = scene::Child("GlobeMonitorUI", root, {0, 0, 0}, false);
  auto* monitor = ui->AddComponent<GlobeMonitor>();
  monitor->Globe = globe;
  monitor->PlayersNowText = scene::Label("PlayersNowText", ui->transform(), {-1.6f, 3.6f, -2});
  monitor->PlayersTodayText = scene::Label("PlayersTodayText", ui->transform(), {-1.6f, 3.2f, -2});
  monitor->PlayersActiveTodayText =
      scene::Label("PlayersActiveTodayText", ui->transform(), {-1.6f, 2.8f, -2});
  monitor->NewPurchase = scene::Sound("NewPurchase", ui->transform(), "GlobeNewPurchase", 1.5);
  return ui;
}

}  // namespace

// The y axis runs through the poles and the camera looks from negative z. With radius 7.16,
// latitude 0 and longitude 0 give (0, 0, -7.16), longitude 90 gives (7.16, 0, 0), and latitude 90
// gives (0, 7.16, 0) whatever the longitude. The result is relative to the globe's centre, so it
// belongs in a frame centred there.
Vector3 GlobeScene::OnSphere(float latitude, float longitude, float radius) {
  const float lat = latitude * kPi / 180;
  const float lon = longitude * kPi / 180;
  return {radius * std::cos(lat) * std::sin(lon), radius * std::sin(lat),
          -radius * std::cos(lat) * std::cos(lon)};
}

void GlobeScene::Build() {
  engine::BuildScope scope;
  GameObject* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  if (auto* h = rig->GetComponent<CameraHandler>())
    h->PerspectiveCamera->transform()->set_localPosition({0, 0, -kCameraDistance});

  GameObject* root = GameObject::Create(GlobeScript::kSceneName);
  auto* globe = root->AddComponent<GlobeScript>();
  globe->GlobeSize = kGlobeSize;

  GameObject* pinch = scene::Child("GlobeZoom", root);
  // The zoomer sits on the root but acts on the pinch object, the parent of both rotators, so the
  // interface under the root is not part of what it is given.
  auto* zoomer = root->AddComponent<GlobeZoomer>();
  zoomer->PinchObject = pinch;
  globe->Zoomer = zoomer;
  // The tilt is the outer rotator and the spin the inner one. The tilt axis thus stays level on
  // the screen however far the globe has spun; nested the other way, it would swing round with the
  // spin.
  GameObject* tiltObject = scene::Child("GlobeRotatorX", pinch);
  auto* tilt = tiltObject->AddComponent<GlobeRotator>();
  tilt->RotateX = true;
  tilt->UsesMaxValues = true;
  // At a limit, latitude 60 comes level with the centre, which still brings Reykjavik at 64.15
  // within about 4 degrees of the middle. The limits are applied while dragging; a scripted turn
  // does not pass through Clamp.
  tilt->MinRotation = -60;
  tilt->MaxRotation = 60;
  GameObject* spinObject = scene::Child("GlobeRotatorY", tiltObject);
  // The spin's body: its core gives the inertia a flick's torque needs, deep
  // inside the globe where no vehicle meets it and no tap ray stops at it.
  spinObject->set_layer(engine::kIgnoreRaycastLayer);
  auto* core = spinObject->AddComponent<engine::SphereCollider>();
  core->radius = kSpinCoreRadius;
  auto* body = spinObject->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->mass = kSpinMass;
  body->angularDrag = kSpinDamping;
  // Leaves the turn about y as the body's only freedom, in line with GlobeRotator::FixedUpdate,
  // which sets the x and z angles back to 0.
  body->constraints = engine::RigidbodyConstraints::FreezePosition |
                      engine::RigidbodyConstraints::FreezeRotationX |
                      engine::RigidbodyConstraints::FreezeRotationZ;
  auto* spin = spinObject->AddComponent<GlobeRotator>();
  spin->r = body;
  for (GlobeRotator* r : {tilt, spin}) {
    r->Globe = globe;
    r->Zoomer = zoomer;
  }
  // Anchors, trip dots, vehicles and networks share this frame, centred
  // on the globe.
  GameObject* earth = scene::Child("Earth", spinObject);

  // This point and the next hang under the root, not under the rotators, so they keep their places
  // while the globe turns. The second lies at z -400, far behind the camera at -40.
  GameObject* front = scene::Child("GlobeFront", root, {0, 0, -kGlobeSize});
  GameObject* lookAtMe = scene::Child("LookAtMe", root, {0, 0, -kCameraDistance * 10});

  GameObject* ui = scene::Child("GlobeUI", root);
  globe->GlobeUI = ui;
  globe->GlobeMonitorUI = BuildMonitorUI(root, globe);
  GameObject* back =
      scene::Button(GlobeBackButtonScript::kObjectName, ui->transform(), {-2.2f, 3.5f, -2}, {1, 1});
  back->AddComponent<GlobeBackButtonScript>();
  globe->BackButton = back;
  // Starts hidden; GlobeScript::Awake shows it when an early access is pending.
  globe->EarlyAccessButton =
      scene::Button("EarlyAccessButton", ui->transform(), {2.2f, 3.5f, -2}, {1, 1}, false);
  // Serves as a holder of a scale: GlobeScript::PlaceMarker copies its local scale to each marker,
  // so resizing this object resizes the markers.
  globe->PositionTemplate = scene::Child("PositionTemplate", root, {0, 0, 0}, false);
  globe->Popup = GlobeLocationPopupScript::Build(ui->transform());

  // Has to follow the popup's construction, because the copy taken here keeps whatever
  // globe->Popup holds at this moment.
  const MarkerWiring wiring{zoomer, tilt, spin, globe->Popup, lookAtMe, front};
  GameObject* poolObject = scene::Child("GlobeLocationPool", root);
  for (int i = 0; i < kPooledMarkers; ++i) {
    GameObject* marker = BuildMarker(wiring);
    marker->transform()->SetParent(poolObject->transform(), false);
    marker->SetActive(false);
  }
  // Added once the markers already hang under the object, so the pool component finds them as its
  // children from the beginning.
  auto* pool = poolObject->AddComponent<GlobeLocationPool>();
  // Captures the wiring by value, since the function can be called after Build has returned and
  // its locals are gone.
  pool->LocationPrefab =
      engine::Prefab("GlobeLocationPinpoint", [wiring] { return BuildMarker(wiring); });
  globe->locationPool = pool;

  // GlobeScript finds an anchor by LocationId alone. A city the server sends without an entry here
  // gets no marker; it is logged and skipped.
  for (const GlobeCityPlace& city : kCities) {
    GameObject* go = scene::Child("Location" + std::to_string(city.id), earth->transform(),
                                  OnSphere(city.latitude, city.longitude, kGlobeSize));
    auto* anchor = go->AddComponent<GlobeLocationScript>();
    anchor->LocationId = city.id;
    anchor->Globe = globe;
    globe->GlobeLocations.emplace_back(anchor);
  }

  GameObject* networkObject = scene::Child("TransportationNetwork", earth);
  auto* network = networkObject->AddComponent<TransportationNetwork>();
  network->trainNodes = BuildNetwork("trainNodes", networkObject->transform(), kTrain);
  network->busNodes = BuildNetwork("busNodes", networkObject->transform(), kBus);
  network->boatNodes = BuildNetwork("boatNodes", networkObject->transform(), kBoat);

  // Kept inactive until GlobeScript::ApplyGlobe has placed the cities and knows that a trip is
  // due.
  GameObject* travelerObject = scene::Child("GlobeTraveler", root, {0, 0, 0}, false);
  auto* traveler = travelerObject->AddComponent<GlobeTraveler>();
  globe->Traveler = traveler;
  traveler->Globe = globe;
  traveler->BackButton = back;
  traveler->GlobeRotatorX = tilt;
  traveler->GlobeRotatorY = spin;
  traveler->GlobeZoomer = zoomer;
  traveler->Network = network;
  // Under the earth, not under the traveler, so that the dots of the trip's line turn with the
  // globe.
  traveler->PathsContainer = scene::Child("PathsContainer", earth);
  traveler->PathTemplate = engine::Prefab("TripDot", [] {
    GameObject* dot = GameObject::Create("TripDot");
    dot->transform()->set_localScale({0.05f, 0.05f, 0.05f});
    return dot;
  });
  traveler->PlaneObject = BuildVehicle("Plane", earth->transform(), globe);
  traveler->TrainObject = BuildVehicle("Train", earth->transform(), globe);
  traveler->BoatObject = BuildVehicle("Boat", earth->transform(), globe);
  traveler->BusObject = BuildVehicle("Bus", earth->transform(), globe);
  traveler->Music =
      scene::Sound("TripMusic", travelerObject->transform(), "GlobeTripMusic", 90, true);
  GameObject* fast =
      scene::Button("FastForwardButton", ui->transform(), {2.2f, -3.5f, -2}, {1, 1}, false);
  // The cast drops any fraction: 4 stays 4, but a constant of 2.5 would act as 2.
  fast->AddComponent<GenericFastForward>()->timeScale = static_cast<int32_t>(kFastForwardScale);
  traveler->FastForwardButton = fast;
  GlobeSidesScene::Build(globe, traveler, ui->transform(), earth->transform(), tilt, spin);
}

}  // namespace game
