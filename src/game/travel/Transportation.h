#pragma once
// The older travel scene that finishes a ticketed trip without the globe:
// it asks "travel.php" for the trip handed over in the parameter bundle,
// covers the screen and loads the destination's arrival on top of itself,
// then goes. The player's city changes only once the backend has moved
// him; a trip that fails offers a retry or the way back to his city.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"
#include "game/common/TransportationTypes.h"
#include "game/net/FormFields.h"
#include "game/travel/GlobeTraveler.h"

namespace game {

// What both older travel scenes share: the script, the end of a trip in
// the destination and the way out of a failed one.
namespace older_travel {

inline constexpr const char* kTravelScript = GlobeTraveler::kTravelScript;
inline constexpr const char* kErrorLog = "ERROR";
inline constexpr const char* kFailedTerm = GlobeTraveler::kTravelFailedTerm;
inline constexpr const char* kNoTicketFailedTerm = "Travel/OLDER_TRAVEL_FAILED";
inline constexpr const char* kFirstMoveSuffix = "firstmove";
inline constexpr float kCoverSeconds = 1;

// A reply the scene can act on: a refusal, or a success naming the scene.
bool Usable(const Json& reply);
// The accepted reply's data; null for a refusal or no reply.
const Json* Accepted(const std::optional<Json>& reply, bool usable);
// The player is in the destination now: his city, its scene and the day,
// the old city's caches dropped, one travel counted.
void SettleIn(int64_t cityId, const std::string& sceneName);
// Logs why and offers a retry or the way back to his city.
void OfferRetryOrBack(const std::string& why, const char* textTerm, std::function<void()> retry);
// The accepted reply's data; for any other reply null, once the failure
// is logged and the retry or the way back offered.
const Json* AcceptedOrOffer(const std::optional<Json>& reply, bool usable, const char* textTerm,
                            std::function<void()> retry);
// The cover's sprite alpha, for the fades.
void SetAlpha(engine::GameObject* cover, float alpha);
// Why a reply that was not accepted fails, for the log.
std::string FailureText(const std::optional<Json>& reply, bool usable);
// Fades the cover in (shown first when hidden) or out over the cover's
// time.
engine::Routine FadeCover(engine::Ref<engine::GameObject> cover, bool in);
// The arrival has loaded on top: it takes the vehicle, and the scene's
// controller and cover move to the depths that keep them over or under it.
void HandOver(engine::Transform& controller, engine::GameObject* cover,
              TransportationTypes travelType, float controllerDepth, float coverDepth);

}  // namespace older_travel

class Transportation : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TransportationScene";

  engine::Ref<engine::GameObject> fadeInCover;
  TransportationTypes travelType = TransportationTypes::FLIGHT;
  bool done = false;
  bool traveling = true;
  bool endTransportationStarted = false;
  int64_t userTicketId = 0;
  int64_t fromLocationId = 0;
  int64_t toLocationId = 0;
  TransportationTypes transportationType = TransportationTypes::FLIGHT;

  void Start() override;

 private:
  void PostTravel();
  void TravelAnswered(const std::optional<Json>& reply, bool usable);
  engine::Routine ChangeScene(std::string sceneName);

  FormFields travelFields_;
};

}  // namespace game
