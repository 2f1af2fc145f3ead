/*
 * Assembles the walkers' object tree in code: a parent with the controller and the crowd, two
 * paths, and the walkers with a container for their look and two hidden pinpoint faces. Build
 * makes the paths first, then places each walker and hands it to the crowd. The looks are only
 * stored as templates here; the walker script draws and clones one when it starts.
 */
#include "game/city/WalkingPeople.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/PathCrowd.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/CityPlaces.h"
#include "game/city/WalkingPeopleController.h"
#include "game/city/WalkingPersonPinpointContainer.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WalkingPersonSocialPinpointScript.h"
#include "game/common/SceneKit.h"
#include "game/net/AsyncImageScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kWalkerSortingOrder = 6;
// One above the walkers, so that a walker passing by does not cover a pinpoint.
constexpr int kPinpointSortingOrder = 7;
constexpr engine::Vector2 kPinpointSize{0.4f, 0.4f};
// The pinpoints stand above the walker's head, side by side.
constexpr Vector3 kPinpointsAt{0, 0.45f, 0};
// With faces 0.4 wide, the friend's spans x 0.05 to 0.45 and the social one -0.45 to -0.05. The
// colliders stay 0.1 apart, so a tap cannot hit both.
constexpr Vector3 kFriendPinpointAt{0.25f, 0, 0};
constexpr Vector3 kSocialPinpointAt{-0.25f, 0, 0};
// The mark shares the face's sorting order; the small negative z brings it in front.
constexpr Vector3 kExclamationAt{0.15f, 0.15f, -0.01f};
constexpr float kMinSpeed = 0.2f;
constexpr float kMaxSpeed = 0.45f;
// The walks keep below the places and above the city menu, so that a
// pinpoint never covers a place or a menu button.
constexpr float kStreetY = -2.85f;
constexpr float kSquareTop = -2.8f;
constexpr float kSquareBottom = -2.95f;
constexpr float kWalkHalfWidth = 2.6f;
// Six walkers leave five gaps: 5.2 / 5 = 1.04 units. The division needs at least two walkers.
constexpr float kWalkerSpacing = 2 * kWalkHalfWidth / (WalkingPeople::kWalkers - 1);

constexpr const char* kMaleLooks[] = {"Male 1", "Male 2", "Male 3"};
constexpr const char* kFemaleLooks[] = {"Female 1", "Female 2", "Female 3"};

using scene::Sprite;

// The lambda keeps only the pointer, so name must live as long as the prefab does; the literals in
// the look lists do.
engine::Prefab Look(const char* name) {
  return engine::Prefab(name, [name] {
    GameObject* o = GameObject::Create(name);
    Sprite(o, name, kWalkerSortingOrder);
    return o;
  });
}

// One bool drives both states: true leads to Pressed and false to Idle, from whichever state is
// current. The pinpoint script sets the bool, so the parameter has to carry the script's name for
// it.
std::shared_ptr<const engine::AnimatorController> PinpointController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "WalkerPinpoint";
  c->AddState("Idle", 1, true);
  c->AddState("Pressed", 1, true);
  c->AddParameter(WalkingPersonPinpointBase::kMouseIsDownParam,
                  engine::AnimatorParameterType::Bool);
  c->AddAnyStateTransition("Pressed").When(Mode::If, WalkingPersonPinpointBase::kMouseIsDownParam);
  c->AddAnyStateTransition("Idle").When(Mode::IfNot, WalkingPersonPinpointBase::kMouseIsDownParam);
  return c;
}

// A pinpoint's face: its sign, the collider a tap hits and the pressed look.
GameObject* PinpointFace(const char* name, engine::Transform* parent, Vector3 at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  Sprite(o, name, kPinpointSortingOrder);
  o->AddComponent<engine::BoxCollider2D>()->size = kPinpointSize;
  o->AddComponent<engine::Animator>()->set_controller(PinpointController());
  // Hidden once its parts are in place; SetFacebookFriend or SetSocialPinpoint on the walker turns
  // it on.
  o->SetActive(false);
  return o;
}

engine::WalkPath* Path(const char* name, engine::Transform* parent, std::vector<Vector3> points,
                       bool loop) {
  auto* path = GameObject::Create(name, parent)->AddComponent<engine::WalkPath>();
  path->points = std::move(points);
  path->loop = loop;
  return path;
}

WalkingPersonScript* Walker(int n, engine::Transform* parent) {
  GameObject* o = GameObject::Create(WalkingPeople::kWalkerPrefix + std::to_string(n), parent);
  auto* walker = o->AddComponent<WalkingPersonScript>();
  for (const char* look : kMaleLooks) walker->AvailableMales.push_back(Look(look));
  for (const char* look : kFemaleLooks) walker->AvailableFemales.push_back(Look(look));
  walker->PersonContainer =
      GameObject::Create(WalkingPeople::kPersonContainer, o->transform())->transform();

  GameObject* pins = GameObject::Create(WalkingPeople::kPinpointContainer, o->transform());
  pins->transform()->set_localPosition(kPinpointsAt);
  pins->AddComponent<WalkingPersonPinpointContainer>();

  GameObject* pin = PinpointFace(WalkingPeople::kPinpoint, pins->transform(), kFriendPinpointAt);
  auto* picture = pin->AddComponent<AsyncImageScript>();
  // The friend's picture goes to the face's own renderer, so it takes the place of the sign.
  picture->Image = pin->GetComponent<engine::SpriteRenderer>();
  // The click reads the friend's id through this link when it happens, so the link can be set
  // before a friend is bound.
  pin->AddComponent<WalkingPersonPinpointScript>()->Person = walker;
  walker->Pinpoint = pin;

  GameObject* social =
      PinpointFace(WalkingPeople::kSocialPinpoint, pins->transform(), kSocialPinpointAt);
  auto* socialScript = social->AddComponent<WalkingPersonSocialPinpointScript>();
  GameObject* mark = GameObject::Create(WalkingPeople::kExclamationMark, social->transform());
  mark->transform()->set_localPosition(kExclamationAt);
  Sprite(mark, WalkingPeople::kExclamationMark, kPinpointSortingOrder);
  // The social script's Start shows the mark if the popup has not been seen.
  mark->SetActive(false);
  socialScript->SocialExclamationMark = mark;
  walker->SocialPinpoint = social;
  return walker;
}

}  // namespace

void WalkingPeople::Build(GameObject* root) {
  if (!root) return;
  engine::BuildScope scope;
  // As children of the dragged picture the people move along with it; without that picture they
  // hang on the root.
  engine::Transform* picture = root->transform()->Find(CityPlaces::kDragObject);
  GameObject* people = GameObject::Create(kObject, picture ? picture : root->transform());
  people->AddComponent<WalkingPeopleController>();
  auto* crowd = people->AddComponent<engine::PathCrowd>();
  crowd->minSpeed = kMinSpeed;
  crowd->maxSpeed = kMaxSpeed;
  crowd->paths.push_back(Path(kStreetPath, people->transform(),
                              {{-kWalkHalfWidth, kStreetY, 0}, {kWalkHalfWidth, kStreetY, 0}},
                              false));
  // A flat loop 5.2 wide and 0.15 deep: right along the top, back along the bottom. The street's
  // height of -2.85 lies between the two.
  crowd->paths.push_back(Path(kSquarePath, people->transform(),
                              {{-kWalkHalfWidth, kSquareTop, 0},
                               {kWalkHalfWidth, kSquareTop, 0},
                               {kWalkHalfWidth, kSquareBottom, 0},
                               {-kWalkHalfWidth, kSquareBottom, 0}},
                              true));
  for (int n = 1; n <= kWalkers; ++n) {
    // Walker 1 stands at x -2.6, walker 3 at -2.6 + 2 * 1.04 = -0.52 and walker 6 at 2.6.
    WalkingPersonScript* walker = Walker(n, people->transform());
    // Spread along the street until the crowd places them; their pinpoints
    // take their depth from here.
    walker->transform()->set_localPosition(
        {-kWalkHalfWidth + kWalkerSpacing * static_cast<float>(n - 1), kStreetY, 0});
    crowd->AddWalker(walker->transform(), walker->PersonContainer.get());
    // Both numbers count from 1. The call needs SocialPinpoint, which Walker has already set.
    if (n == kSocialWalker) walker->SetSocialPinpoint();
  }
}

}  // namespace game
