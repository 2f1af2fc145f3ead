/*
 * Gives a walker its look at start and later binds it to a friend or to the social role. Start
 * draws the sex, then a template, and clones it under PersonContainer; a walker left without a
 * look is destroyed. The press flag lives in the current World's state, so the walkers of one
 * world share it.
 */
#include "game/city/WalkingPersonScript.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/net/AsyncImageScript.h"
#include "game/services/FacebookMethods.h"

namespace game {
namespace {
struct WalkingPeopleState {
  bool mouseDown = false;
};
}  // namespace

bool& WalkingPersonScript::MouseDown() {
  return engine::World::Current().State<WalkingPeopleState>().mouseDown;
}

void WalkingPersonScript::Awake() {
  // The x scale goes to all axes: {2, 3, 1} becomes {2, 2, 2}.
  const float scale = transform()->localScale().x;
  transform()->set_localScale({scale, scale, scale});
  MouseDown() = false;
  // The crowd moves walkers; physics must not.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) engine::Destroy(body);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) engine::Destroy(box);
}

// Gives each template a random key and takes the first non-empty one in key order: keys 700, 20,
// 310 try the second, third, then first. Equal keys keep the list's order. The pairs point into
// looks, so the list must not change meanwhile.
engine::Prefab WalkingPersonScript::DrawLook(const std::vector<engine::Prefab>& looks) {
  std::mt19937& random = engine::World::Current().random();
  std::uniform_int_distribution<int> key(0, 999);
  std::vector<std::pair<int, const engine::Prefab*>> order;
  order.reserve(looks.size());
  for (const engine::Prefab& look : looks) order.emplace_back(key(random), &look);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : order)
    if (*entry.second) return *entry.second;
  return {};
}

void WalkingPersonScript::Start() {
  if (AvailableMales.empty() && AvailableFemales.empty()) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Vector3 local = transform()->localPosition();
  local.z = 0;
  transform()->set_localPosition(local);
  std::uniform_int_distribution<int> draw(0, kLookDraws - 1);
  // 0 to 4 is female and 5 to 9 male: even odds, whatever the lengths of the lists.
  const bool male = draw(engine::World::Current().random()) >= kMaleFrom;
  const engine::Prefab look = DrawLook(male ? AvailableMales : AvailableFemales);
  if (!look) {
    // No fall-back to the other list: this walker goes.
    engine::Destroy(gameObject());
    return;
  }
  engine::GameObject* person =
      engine::Instantiate(look, PersonContainer ? PersonContainer.get() : transform());
  // Clears any offset, rotation or scale the template brings, so that the container alone places
  // the look.
  person->transform()->set_localPosition({0, 0, 0});
  person->transform()->set_localRotation({1, 0, 0, 0});
  person->transform()->set_localScale({1, 1, 1});
  Person = person;
}

void WalkingPersonScript::SetFacebookFriend(const std::string& facebookId,
                                            const std::string& name) {
  // Set before the pinpoint is checked, so a walker without one still counts as bound.
  AssignedFacebook = true;
  FacebookId = facebookId;
  FacebookName = name;
  gameObject()->set_name(kNamePrefix + name);
  if (!Pinpoint) {
    engine::Debug::LogWarning("Walker " + name + " has no pinpoint to show the friend on.");
    return;
  }
  auto* image = Pinpoint->GetComponent<AsyncImageScript>();
  if (!image) {
    Pinpoint->SetActive(true);
    return;
  }
  // The load may finish after the pinpoint is gone, so the callback holds its own reference and
  // tests it.
  engine::Ref<engine::GameObject> pin = Pinpoint;
  // The placeholder of a failed picture reports too: the pinpoint shows
  // either way.
  image->ImageUrl = FacebookMethods::GetPictureURL(facebookId, kPictureSize, kPictureSize);
  image->LoadImage(image->ImageUrl, [pin] {
    if (pin) pin->SetActive(true);
  });
}

void WalkingPersonScript::SetSocialPinpoint() {
  gameObject()->set_name(kSocialName);
  if (SocialPinpoint) SocialPinpoint->SetActive(true);
}

}  // namespace game
