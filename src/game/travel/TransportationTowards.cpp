/*
 * Runs a travel scene in which a globe turns while the backend is asked for the destination. Start
 * launches both at once, and neither waits for the other. TravelAnswered stores sceneName, which
 * ChangeScene needs before it will start Leave. Leave then covers the screen, loads the arrival
 * scene beside this one, hands over to it and destroys this object.
 */
#include "game/travel/TransportationTowards.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/Debug.h"
#include "engine/Rotations.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/net/WwwManager.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/Transportation.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

constexpr float kControllerDepth = -100;
constexpr float kCoverDepth = 91;

// Euler angles as the engine composes them: z, then x, then y.
engine::Quaternion FromEuler(const engine::Vector3& degrees) {
  // The rightmost factor of a quaternion product acts first, so z is applied before x and x before
  // y.
  const engine::Vector3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, engine::Vector3(0, 1, 0)) *
         glm::angleAxis(r.x, engine::Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, engine::Vector3(0, 0, 1));
}

}  // namespace

void TransportationTowards::Start() {
  // The identity rotation, with w given first. It has to be set before Turn starts, since Turn
  // reads its starting rotation from the globe.
  if (Globe) Globe->transform()->set_rotation(engine::Quaternion(1, 0, 0, 0));
  if (BullsEye) BullsEye->SetActive(false);
  // No fields of its own: the request id only keeps a retry from running
  // twice.
  travelFields_ = FormFields{{WwwManager::kRequestIdField, WwwManager::NewRequestId()}};
  PostTravel();
  StartCoroutine(Turn());
}

void TransportationTowards::PostTravel() {
  engine::Ref<TransportationTowards> self(this);
  // A retry comes back through here with the same travelFields_, and so with the same request id.
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + older_travel::kTravelScript, travelFields_,
                                older_travel::Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  if (self) self->TravelAnswered(reply, usable);
                                });
}

void TransportationTowards::TravelAnswered(const std::optional<Json>& reply, bool usable) {
  engine::Ref<TransportationTowards> self(this);
  const Json* data =
      older_travel::AcceptedOrOffer(reply, usable, older_travel::kNoTicketFailedTerm, [self] {
        if (self) self->PostTravel();
      });
  if (!data) return;
  sceneName = JsonReader::String(*data, "scene_name");
  // The call names no city; the reply's, where it gives one.
  older_travel::SettleIn(JsonReader::Long(*data, "location_id"), sceneName);
}

engine::Routine TransportationTowards::Turn() {
  // Without a globe, turned stays false and BullsEye stays hidden.
  if (!Globe) co_return;
  const engine::Quaternion from = Globe->transform()->rotation();
  const engine::Quaternion to = FromEuler(target);
  float t = 0;
  for (;;) {
    // Progress is the share of kTurnSeconds that has passed: after 2.5 of the 10 seconds t is
    // 0.25, a quarter of the turn.
    t += static_cast<float>(engine::Time::deltaTime()) / kTurnSeconds;
    if (t >= 1) break;
    if (Globe) Globe->transform()->set_rotation(engine::Slerp(from, to, t));
    co_await engine::NextFrame{};
  }
  turned = true;
  if (BullsEye) BullsEye->SetActive(true);
}

void TransportationTowards::ChangeScene() {
  if (sceneName.empty()) {
    engine::Debug::Log("The scene change waits for the reply of " +
                       std::string(older_travel::kTravelScript));
    return;
  }
  // The animation may ask again; one change is made.
  if (done || !traveling) return;
  // Cleared before the routine starts, so a second call during the fade stops at the check above.
  traveling = false;
  StartCoroutine(Leave());
}

engine::Routine TransportationTowards::Leave() {
  co_await older_travel::FadeCover(fadeInCover, true);
  done = true;
  traveling = false;
  engine::Ref<engine::GameObject> cameras;
  // Looked up before the load and held as a reference, because the object is used again only after
  // a wait.
  if (engine::Transform* found = transform()->Find(kCamerasObject)) cameras = found->gameObject();
  const std::string arrival = ArrivingToCity::kScenePrefix + sceneName;
  // Additive loading leaves this scene in place, so the cover can still hide the change and fade
  // out afterwards.
  auto op = engine::SceneManager::LoadSceneAsync(arrival, engine::LoadSceneMode::Additive);
  co_await op;
  if (!op->succeeded()) {
    engine::Debug::LogError("No arrival scene " + arrival + "; going on to the city");
    SceneLoadingScript::Load(sceneName);
    co_return;
  }
  // The old cameras go only once the arrival scene has loaded; the failure path above leaves them
  // alone.
  if (cameras) engine::Destroy(cameras.get());
  older_travel::HandOver(*transform(), fadeInCover.get(), travelType, kControllerDepth,
                         kCoverDepth);
  co_await older_travel::FadeCover(fadeInCover, false);
  engine::Destroy(gameObject());
}

}  // namespace game
