/*
 * Carries one trip from the start of its object to the loading of the arrival scene. Run prepares
 * the globe and calls drawPath, which lays the dots, picks a vehicle and sets it moving. The
 * vehicle's arrival, a failed lookup or Run's time limit then leads to endTransportation. End
 * marks the destination, builds the form once and posts it, and TravelAnswered either goes on to
 * Arrive or shows a popup. TravelType is shared state that drawPath may change before it is
 * posted.
 */
#include "game/travel/GlobeTraveler.h"

#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "engine/Debug.h"
#include "engine/LookRotation.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rotations.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"
#include "game/city/CityController.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TravelWay.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeVehicleLookAt.h"
#include "game/travel/GlobeZoomer.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {
constexpr float kPi = 3.14159265358979f;

std::string Decimal(GlobeTravelerTypes t) { return std::to_string(static_cast<int>(t)); }

// The reply can be acted on: a refusal, or a success that names the scene
// to arrive in.
bool Usable(const Json& reply) {
  // A missing or unreadable flag makes the reply unusable, but a plain false is usable without
  // data, since a refusal names no scene. TravelAnswered relies on this when it dereferences data
  // after a success.
  const Json* success = JsonReader::Find(reply, "success");
  const std::optional<bool> yes = success ? JsonReader::ToBool(*success) : std::nullopt;
  if (!yes) return false;
  if (!*yes) return true;
  const Json* data = JsonReader::Object(reply, "data");
  return data && !JsonReader::String(*data, "scene_name").empty();
}
}  // namespace

// An arc of 0.625 gives 2.5 and so 2 dots, one of 0.875 gives 3.5 and so 4. An eighth of a unit or
// less gives 0, so callers have to cope with no dots.
int GlobeTraveler::DotCount(float arcLength) {
  // nearbyint rounds a half to the even neighbour in the default mode.
  return static_cast<int>(std::nearbyint(arcLength * kDotsPerUnit));
}

void GlobeTraveler::Start() { StartCoroutine(Run()); }

engine::Routine GlobeTraveler::Run() {
  if (GlobeZoomer) GlobeZoomer->set_enabled(false);
  if (GlobeRotatorX) GlobeRotatorX->set_enabled(false);
  if (GlobeRotatorY) GlobeRotatorY->set_enabled(false);
  if (BackButton) BackButton->SetActive(false);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  // On failure drawPath has already asked for the end of the trip, yet the rest of this routine
  // still runs; the endTransportation below then returns at its flag.
  drawPath(FromLocationId, ToLocationId, false);
  if (Globe)
    for (const auto& anchor : Globe->GlobeLocations)
      if (anchor && anchor->LocationId != FromLocationId && anchor->LocationId != ToLocationId)
        anchor->gameObject()->SetActive(false);
  if (Music) Music->Play();
  if (FastForwardButton) FastForwardButton->SetActive(true);
  co_await Yielders::Get(1);
  if (Globe)
    if (GlobeLocationScript* from = Globe->FindAnchor(FromLocationId))
      if (from->Pinpoint) from->Pinpoint->MakeRed();
  // The time limit: the trip ends after this wait even if no vehicle has reported its arrival. A
  // flight with the default travelTime of 30 normally ends earlier, which leaves this call without
  // effect.
  co_await Yielders::Get(kAutoEndSeconds);
  endTransportation();
}

void GlobeTraveler::Update() {
  if (Music && Music->pitch() <= 1 && engine::Time::timeScale() > 1) Music->set_pitch(kRaisedPitch);
}

void GlobeTraveler::AddDot(const engine::Vector3& world) {
  engine::GameObject* dot =
      PathsContainer ? engine::Instantiate(PathTemplate, PathsContainer->transform()) : nullptr;
  if (!dot) return;
  dot->SetActive(true);
  dot->transform()->set_position(world);
  engine::LookAt(*dot->transform(), engine::Vector3(0, 0, 0));
  // The local position is kept because drawPath hands it to the vehicle as its own local position,
  // so PathsContainer and the vehicle's parent need to share a frame.
  positions.push_back(dot->transform()->localPosition());
  dots.emplace_back(dot);
}

void GlobeTraveler::LayArc(const engine::Vector3& a, const engine::Vector3& b, int n, float lift) {
  for (int i = 0; i < n; ++i) {
    // The lift follows half a sine wave, from 1 at the origin to 1 + lift halfway and back. With n
    // = 10 and a lift of 0.1, dot 5 is scaled by 1.1. With n = 0 the loop never divides.
    const float s = 1 + lift * std::sin(kPi * static_cast<float>(i) / static_cast<float>(n));
    AddDot(engine::Slerp(a * s, b * s, static_cast<float>(i) / static_cast<float>(n)));
  }
  // The loop stops one step short of b, so the destination closes the list. It also keeps the list
  // from being empty when n is 0.
  if (toGls) positions.push_back(toGls->transform()->localPosition());
  if (vehicle)
    if (auto* look = vehicle->GetComponent<GlobeVehicleLookAt>()) look->LookAt = toGls->transform();
}

void GlobeTraveler::drawPath(int64_t fromLocation, int64_t toLocation, bool forceFlight) {
  GlobeLocationScript* from = nullptr;
  GlobeLocationScript* to = nullptr;
  if (Globe)
    for (const auto& anchor : Globe->GlobeLocations) {
      // An anchor without a Location cannot be matched, and the first match wins. Equal ids give
      // the same anchor twice and so an arc without dots.
      if (!anchor || !anchor->Location) continue;
      if (!from && anchor->Location->Id == fromLocation) from = anchor.get();
      if (!to && anchor->Location->Id == toLocation) to = anchor.get();
    }
  toGls = to;
  if (!from || !to) {
    engine::Debug::LogError(kNoLocationsLog + std::to_string(fromLocation) + " or " +
                            std::to_string(toLocation));
    endTransportation();
    return;
  }
  positions.clear();
  const engine::Vector3 a = from->transform()->position();
  const engine::Vector3 b = to->transform()->position();
  const int n = DotCount(TransportationNetwork::ArcLength(a, b));
  float lift = 0;
  switch (TravelType) {
    case GlobeTravelerTypes::Train:
      vehicle = TrainObject;
      break;
    case GlobeTravelerTypes::Boat:
      vehicle = BoatObject;
      break;
    case GlobeTravelerTypes::Bus:
      vehicle = BusObject;
      break;
    default:
      vehicle = PlaneObject;
      lift = kFlightLift;
  }
  // The forced arc lies flat, and the same flag reaches the vehicle as skipHeight, so the line and
  // the vehicle agree.
  if (forceFlight) lift = 0;
  bool flight = forceFlight || TravelType == GlobeTravelerTypes::Flight;
  std::vector<engine::Ref<engine::GameObject>> route;
  if (flight) {
    LayArc(a, b, n, lift);
  } else {
    if (Network) {
      Network->GenerateShortestPath(fromLocation, toLocation, TravelType);
      if (Network->SelectedPath) route = *Network->SelectedPath;
    }
    if (route.empty()) {
      // No route: the plane flies the trip, and the trip is told as a flight.
      vehicle = PlaneObject;
      TravelType = GlobeTravelerTypes::Flight;
      flight = true;
      LayArc(a, b, n, kFlightLift);
    } else {
      for (size_t k = 1; k < route.size(); ++k) {
        auto* p = route[k - 1] ? route[k - 1]->GetComponent<TransportationPoint>() : nullptr;
        auto* q = route[k] ? route[k]->GetComponent<TransportationPoint>() : nullptr;
        if (!p || !q) continue;
        // The distances act as running totals along the route: points at 1 and 2.5 give 6 dots, at
        // 0/6 to 5/6 of the leg. The second point is left to the next leg, which would otherwise
        // double it.
        const int c = DotCount((q->distance - p->distance));
        const engine::Vector3 pa = p->transform()->position();
        const engine::Vector3 qa = q->transform()->position();
        for (int j = 0; j < c; ++j)
          AddDot(engine::Slerp(pa, qa, static_cast<float>(j) / static_cast<float>(c)));
      }
    }
  }
  // Only a route can end up empty here, for instance when each leg rounds to 0 dots, because
  // LayArc adds the destination itself. The second call therefore cannot recurse again. TravelType
  // is kept, so the trip's own vehicle flies the arc.
  if (positions.empty()) {
    drawPath(fromLocation, toLocation, true);
    return;
  }
  if (!vehicle) {
    engine::Debug::LogError("No vehicle for the trip");
    endTransportation();
    return;
  }
  vehicle->SetActive(true);
  vehicle->transform()->set_localPosition(positions.front());
  auto* look = vehicle->GetComponent<GlobeVehicleLookAt>();
  // The callbacks below may run after this object is gone, so they hold a Ref and test it.
  engine::Ref<GlobeTraveler> self(this);
  if (!flight) {
    // On a route the vehicle drives itself and reports back. Without the component nothing would
    // report, so the trip ends at once.
    if (look)
      look->AnimatePath(route, [self] {
        if (self) self->endTransportation();
      });
    else
      endTransportation();
    return;
  }
  if (look) look->StartFlightObjectAnimation(static_cast<float>(travelTime), forceFlight);
  if (positions.size() < 2) {
    // Origin and destination coincide: there is no way to go.
    endTransportation();
    return;
  }
  // Straight segments between consecutive positions, walked by distance.
  std::vector<engine::Vector3> points{positions.front()};
  // Each segment is a cubic curve whose inner controls sit on its two ends, which makes it
  // straight. Positions p0, p1, p2 become p0, p0, p1, p1, p1, p2, p2.
  for (size_t k = 1; k < positions.size(); ++k) {
    points.push_back(positions[k - 1]);
    points.push_back(positions[k]);
    points.push_back(positions[k]);
  }
  auto path = std::make_shared<engine::TweenPath>(engine::TweenPath::Kind::Bezier, points);
  engine::Ref<engine::GameObject> moving = vehicle;
  engine::Tweens::Value(0, 1, static_cast<float>(travelTime),
                        [moving, path](float f) {
                          if (moving) moving->transform()->set_localPosition(path->PointAt(f));
                        })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->endTransportation();
      });
}

void GlobeTraveler::endTransportation() {
  if (endedTransportation) return;
  StartCoroutine(End());
}

engine::Routine GlobeTraveler::End() {
  if (FastForwardButton) engine::Destroy(FastForwardButton.get());
  // The time scale has to return to 1 along with the pitch, or Update would raise the pitch again.
  // The flag is set before the first wait, so later calls to endTransportation return early.
  engine::Time::set_timeScale(1);
  if (Music) Music->set_pitch(1);
  endedTransportation = true;
  if (toGls && toGls->Pinpoint) toGls->Pinpoint->ShowMe(1, false, false);
  co_await Yielders::Get(1);
  if (toGls && toGls->Pinpoint) {
    if (toGls->Location && toGls->Location->Locked) {
      toGls->Pinpoint->Unlock();
      co_await Yielders::Get(6);
    } else {
      toGls->Pinpoint->MakeGreen();
      co_await Yielders::Get(2);
    }
  }
  travelFields_ = FormFields{{"ut", std::to_string(UserTicketId)},
                             {"c", std::to_string(ToLocationId)},
                             {"t", Decimal(TravelType)}};
  // The id is made here and not in PostTravel, because the retry button calls PostTravel again and
  // has to send the same one.
  travelFields_.Set(WwwManager::kRequestIdField, WwwManager::NewRequestId());
  PostTravel();
}

// The request id stays the trip's own through every ask, so the backend
// moves the player once however often the reply is lost.
void GlobeTraveler::PostTravel() {
  engine::Ref<GlobeTraveler> self(this);
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kTravelScript, travelFields_, Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  if (self) self->TravelAnswered(reply, usable);
                                });
}

void GlobeTraveler::TravelAnswered(const std::optional<Json>& reply, bool usable) {
  if (usable && reply && JsonReader::Bool(*reply, "success")) {
    Arrive(*JsonReader::Object(*reply, "data"));
    return;
  }
  // A refusal is final, so its popup only leads back to the city. A lost or malformed reply falls
  // through to the popup that can post again.
  if (usable && reply) {
    engine::Debug::LogWarning(kRefusedLog + std::to_string(JsonReader::Long(*reply, "code")));
    TextPopupScript::Show(
        TrekvaleManager::GetTranslatedTerm(GlobeScript::kErrorTerm),
        TrekvaleManager::GetTranslatedTerm(kTravelRefusedTerm),
        TrekvaleManager::GetTranslatedTerm(kOkTerm), [] { GlobeScript::ReturnToCity(); },
        std::nullopt,
        // The back key closes it the same way.
        [] { GlobeScript::ReturnToCity(); });
    return;
  }
  if (reply)
    WwwManager::ReportUnusableReply(kTravelScript,
                                    "no success flag, or a success without a scene name");
  engine::Ref<GlobeTraveler> self(this);
  TextPopupScript::Show(
      TrekvaleManager::GetTranslatedTerm(GlobeScript::kErrorTerm),
      TrekvaleManager::GetTranslatedTerm(kTravelFailedTerm),
      TrekvaleManager::GetTranslatedTerm(GlobeScript::kRetryTerm),
      [self] {
        if (self) self->PostTravel();
      },
      TrekvaleManager::GetTranslatedTerm(GlobeScript::kBackToCityTerm),
      [] { GlobeScript::ReturnToCity(); });
}

void GlobeTraveler::Arrive(const Json& data) {
  GlobeScript::Hooks& hooks = GlobeScript::hooks();
  if (hooks.forceCityId) hooks.forceCityId(0);
  NewspaperPopup::JobModels().reset();
  TrekvaleManager::CancelPush(TravelWay::kTicketReadyPush);
  ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
  ParameterPassing::PutParameter(GlobeScript::kTypeKey, Decimal(TravelType));
  const std::string scene = JsonReader::String(data, "scene_name");
  PlayerRecord& player = Player::Data();
  player.currentCitySceneName = scene;
  player.currentCityId = ToLocationId;
  CityController::LocationQuestions().reset();
  if (hooks.countTravel) hooks.countTravel();
  if (hooks.clearEncounter) hooks.clearEncounter();
  player.timeStatus = DayTime::Day;
  if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
    tickets->ActiveTravelWay.reset();
  engine::PlayerPrefs::SetInt(kMenuPostcardPref, 1);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  // The load comes last, so the arrival scene finds the player record and the parameters already
  // written. A scene name of "Harbour" loads "ArrivingToHarbour".
  SceneLoadingScript::Load(kArrivingPrefix + scene, false, false);
}

}  // namespace game
