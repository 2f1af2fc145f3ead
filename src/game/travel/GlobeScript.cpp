/*
 * Runs the globe scene: it loads the cities, places their markers, handles taps, and begins or
 * gives up trips. Travel writes the trip into the scene parameters and loads the scene, whose
 * Awake reads them back into the Traveler. Start then leads through slowLoad and LoadGlobe to
 * ApplyGlobe, which fills the globe and either activates the Traveler or shows a city. A failed
 * load is repeated until kGlobeAsks is reached and then ends in GlobeFailed. Flags that must
 * outlast one scene object, such as Travelling and MONITOR, live in the world's state.
 */
#include "game/travel/GlobeScript.h"

#include <charconv>
#include <glm/glm.hpp>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics3D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TravelWay.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/Trekvale.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPool.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeZoomer.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {
// Held by the world and not by the component, because Travel sets it before the globe scene is
// loaded and Start reads it there.
struct GlobeState {
  bool travelling = false;
  bool monitor = false;
  std::optional<GlobeScript::Trip> requested;
};
GlobeState& S() { return engine::World::Current().State<GlobeState>(); }

// Indexed by the transportation type's number, 1 to 4. Entry 0 only fills the gap, and callers
// must check the range first.
constexpr const char* kTypeNames[] = {"", "Flight", "Train", "Boat", "Bus"};

// A bundle value as a number; 0 when it does not parse.
int64_t Number(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return 0;
  int64_t n = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [at, ec] = std::from_chars(it->second.data(), end, n);
  // The whole text has to be a number: "12" gives 12, while "12a", an empty text and a value too
  // large for 64 bits all give 0.
  return ec == std::errc() && at == end ? n : 0;
}

std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    // The comma goes before each id but the first, so "12" and "34" become "12,34" and an empty
    // list becomes an empty text.
    if (!out.empty()) out += ",";
    out += id;
  }
  return out;
}
}  // namespace

GlobeScript::Hooks& GlobeScript::hooks() {
  // One set for the whole process, created at first use, unlike the state above, which each world
  // has for itself.
  static Hooks h;
  return h;
}
bool& GlobeScript::Travelling() { return S().travelling; }
GlobeScript::MonitorFlag::operator bool() const { return S().monitor; }
void GlobeScript::MonitorFlag::Set(bool on) const { S().monitor = on; }
std::optional<GlobeScript::Trip>& GlobeScript::RequestedTrip() { return S().requested; }

void GlobeScript::Travel(int64_t userTicketId, int64_t originId, int64_t destinationId,
                         TransportationTypes transportationType, int64_t coinsPrice,
                         int64_t ticketsPrice) {
  ParameterPassing::PutParameter(kTicketIdKey, std::to_string(userTicketId));
  ParameterPassing::PutParameter(kFromKey, std::to_string(originId));
  ParameterPassing::PutParameter(kToKey, std::to_string(destinationId));
  ParameterPassing::PutParameter(kTypeKey,
                                 std::to_string(static_cast<int32_t>(transportationType)));
  // -1 stands for no price in this currency. The key is then left out, and Awake turns a missing
  // key back into -1; a price of 0 is stored like any other.
  if (coinsPrice != -1) ParameterPassing::PutParameter(kCoinsKey, std::to_string(coinsPrice));
  if (ticketsPrice != -1) ParameterPassing::PutParameter(kTicketsKey, std::to_string(ticketsPrice));
  // Set before the scene is loaded, since Start there decides by it whether to show the hourglass.
  Travelling() = true;
  // The ticket's ready reminder must not fire during or after the trip.
  TrekvaleManager::CancelPush(TravelWay::kTicketReadyPush);
  S().requested =
      Trip{userTicketId, originId, destinationId, transportationType, coinsPrice, ticketsPrice};
  engine::Debug::Log(kTripLog + std::to_string(destinationId));
  // Comes last: Awake of the loaded scene reads the parameters written above.
  SceneLoadingScript::Load(kSceneName, false, false);
}

void GlobeScript::ReturnToCity() {
  Travelling() = false;
  // Awake clears the other trip keys but leaves this one, so it is removed here when the trip is
  // given up.
  ParameterPassing::ClearParameter(kTypeKey);
  const std::string scene = Player::Data().currentCitySceneName.value_or("");
  engine::Debug::LogWarning("The trip is given up; back to " + scene);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  if (scene.empty()) {
    engine::Debug::LogError("No city scene to go back to");
    return;
  }
  SceneLoadingScript::Load(scene, true, false);
}

// Returns null when no anchor has this id; with duplicates the first in the list wins.
GlobeLocationScript* GlobeScript::FindAnchor(int64_t locationId) const {
  for (const auto& anchor : GlobeLocations)
    if (anchor && anchor->LocationId == locationId) return anchor.get();
  return nullptr;
}

void GlobeScript::Awake() {
  // The flag does not belong to one panel object, so a value left from an earlier visit would make
  // Update ignore taps.
  GlobeLocationPopupScript::IsShowing() = false;
  if (MONITOR) {
    // The monitor's interface runs the display (GlobeMonitor).
    if (GlobeUI) GlobeUI->SetActive(false);
    if (GlobeMonitorUI) GlobeMonitorUI->SetActive(true);
    return;
  }
  if (GlobeMonitorUI) GlobeMonitorUI->SetActive(false);
  if (GlobeUI) GlobeUI->SetActive(true);
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (bundle && bundle->count(kTicketIdKey)) {
    // The keys are removed so that the next visit to the globe is not taken for a trip; the local
    // bundle keeps the values for the lines below.
    for (const char* key : {kTicketIdKey, kFromKey, kToKey, kCoinsKey, kTicketsKey})
      ParameterPassing::ClearParameter(key);
    // A missing key gives -1, no price, but a key whose text is no number gives 0.
    const int64_t coins = bundle->count(kCoinsKey) ? Number(*bundle, kCoinsKey) : -1;
    const int64_t tickets = bundle->count(kTicketsKey) ? Number(*bundle, kTicketsKey) : -1;
    const int64_t type = Number(*bundle, kTypeKey);
    if (Traveler) {
      Traveler->UserTicketId = Number(*bundle, kTicketIdKey);
      Traveler->FromLocationId = Number(*bundle, kFromKey);
      Traveler->ToLocationId = Number(*bundle, kToKey);
      Traveler->TravelType = static_cast<GlobeTravelerTypes>(static_cast<int32_t>(type));
    }
    shouldTravel = true;
    // The ids go through Number again, so unreadable text is reported as 0; a type outside 1 to 4
    // is reported with an empty name.
    KelmEventParameters event{{kToKey, std::to_string(Number(*bundle, kToKey))},
                              {kFromKey, std::to_string(Number(*bundle, kFromKey))},
                              {"travel_type", type >= 1 && type <= 4 ? kTypeNames[type] : ""}};
    if (coins != -1) event.emplace_back("coins", std::to_string(coins));
    if (tickets != -1) event.emplace_back("tickets", std::to_string(tickets));
    Kelm::TrackMultiParametricEvent(kTraveledEvent, event);
    CurrencyManager::LogCityBalance();
    if (BackButton) BackButton->SetActive(false);
  }
  if (shouldTravel) {
    FirebaseManager::LogScreen(kTravelScreen);
  } else {
    FirebaseManager::LogScreen(kGlobeScreen);
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayMainThemeSound(0.6f, 0);
  }
  if (EarlyAccessButton) EarlyAccessButton->SetActive(CurrencyManager::PendingEarlyAccess());
}

void GlobeScript::Start() {
  // In monitor mode only the cameras are taken here; the load below is not started, as
  // GlobeMonitor asks for its own data.
  if (MONITOR) {
    TakeCameras();
    return;
  }
  FacebookMethods::ActivateApp();
  if (!Travelling()) {
    // Removed again by slowShowLocation after a successful load, or by GlobeFailed.
    loadingTimeglass = engine::Instantiate(engine::Resources::Load(kTimeglassPath), transform());
    if (loadingTimeglass) loadingTimeglass->transform()->set_position({0, 0, -9.2f});
  }
  StartCoroutine(slowLoad());
  TakeCameras();
}

// Fills in only the cameras still missing, so it can be called repeatedly; Update does so until
// both are there.
void GlobeScript::TakeCameras() {
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  if (!rig) return;
  if (!perspectiveCamera)
    perspectiveCamera = rig->GetCamera(CameraHandlerCameraType::PerspectiveCamera);
  if (!orthographicCamera)
    orthographicCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
}

engine::Routine GlobeScript::slowLoad() {
  co_await Yielders::Get(1);
  // A connected player's friends are fetched first, because LoadGlobe sends their ids along with
  // the request for the cities.
  if (engine::PlayerPrefs::GetInt(kFbConnectedPref, 0) != 0) {
    // The answers can arrive after the scene is gone, so each callback tests this reference before
    // it touches the globe.
    engine::Ref<GlobeScript> self(this);
    Trekvale::ConnectToFacebook(
        [self](bool connected) {
          if (!self) return;
          if (!connected) {
            self->LoadGlobe();
            return;
          }
          Trekvale::GetFacebookFriends([self](const std::optional<std::vector<std::string>>& f) {
            if (!self) return;
            // Without a list the friends stay unset and the globe is loaded all the same; a
            // failure at Facebook costs the friends, not the cities.
            if (f) self->friends = *f;
            self->LoadGlobe();
          });
        },
        FbConnectType::Unknown);
    co_return;
  }
  LoadGlobe();
}

void GlobeScript::LoadGlobe() {
  // Counted before asking, so the first ask is number 1. If kGlobeAsks were 3, asks 1 and 2 would
  // be quiet and 3 would show the message.
  ++globeAsks;
  FormFields fields;
  // An unset list leaves the field out, whereas an empty list sends it with an empty text.
  if (friends) fields.Set(kFriendsField, Joined(*friends));
  // Only the last ask shows the client's message; a trip then offers the
  // choice of a retry or the way back.
  const bool quiet = globeAsks < kGlobeAsks;
  engine::Ref<GlobeScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kGlobeScript, fields,
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ApplyGlobe(reply);
                         },
                         {.skipErrorPopup = quiet});
}

engine::Routine GlobeScript::AskAgain() {
  co_await Yielders::Get(kAskAgainSeconds);
  LoadGlobe();
}

void GlobeScript::ApplyGlobe(const std::optional<Json>& reply) {
  // Data and locations are looked up in a chain that passes null on, so no reply, no data and no
  // list all end in the one test below.
  const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
  const Json* locations = data ? JsonReader::Array(*data, "locations") : nullptr;
  if (!locations) {
    const bool last = globeAsks >= kGlobeAsks;
    // A reply the client passed as sound but without cities is told on the
    // last ask, as the client tells the others.
    if (reply && last)
      WwwManager::ReportUnusableReply(kGlobeScript, "no list of locations");
    else if (reply)
      engine::Debug::LogWarning(std::string("The reply of ") + kGlobeScript +
                                " has no list of locations");
    if (!last) {
      engine::Debug::LogWarning(std::string(kGlobeScript) + " failed; it is asked again");
      StartCoroutine(AskAgain());
      return;
    }
    GlobeFailed();
    return;
  }
  // Set before the markers are rendered, because renderPositions compares each city with it to
  // choose the button's look.
  currentLocationId = JsonReader::Long(*data, "current_location_id");
  renderPositions(*locations);
  // Has to follow renderPositions: a friend is attached to a marker, and before that no anchor has
  // one.
  if (const Json* f = JsonReader::Array(*data, "friends")) renderFriends(*f);
  if (CityList && !MONITOR) CityList->SetCities(*locations);
  // GlobeRotator::InputAllowed refuses drags until this is set.
  Loaded = true;
  if (shouldTravel) {
    if (Traveler) Traveler->gameObject()->SetActive(true);
  } else {
    StartCoroutine(slowShowLocation());
  }
  if (!Travelling() && !MONITOR) loadTrip();
}

// Without a trip the hourglass goes and the globe stays empty; a trip is
// not left stranded: the player may ask again or go back, his ticket kept.
void GlobeScript::GlobeFailed() {
  engine::Debug::LogError(kGlobeFailedLog + std::to_string(globeAsks) + " asks");
  if (!shouldTravel) {
    if (loadingTimeglass) engine::Destroy(loadingTimeglass.get());
    return;
  }
  engine::Ref<GlobeScript> self(this);
  TextPopupScript::Show(
      TrekvaleManager::GetTranslatedTerm(kErrorTerm),
      TrekvaleManager::GetTranslatedTerm(kLoadFailedTerm),
      TrekvaleManager::GetTranslatedTerm(kRetryTerm),
      [self] {
        if (!self) return;
        // Starting again from 0 gives the player's retry a full round of quiet asks before the
        // message returns.
        self->globeAsks = 0;
        self->LoadGlobe();
      },
      TrekvaleManager::GetTranslatedTerm(kBackToCityTerm), [] { GlobeScript::ReturnToCity(); });
}

void GlobeScript::renderPositions(const Json& locations) {
  // Stars and time are read once, so that all cities of a reply are judged by the same values.
  const int64_t stars = CurrencyManager::Stars();
  const int64_t now = engine::World::Current().clock().LocalUnixNow();
  for (const Json& entry : locations) {
    if (!entry.is_object()) {
      engine::Debug::LogError(std::string("A location of ") + kGlobeScript + " is no object");
      continue;
    }
    const GlobeLocation l = GlobeLocation::FromEntry(entry, stars, now);
    // Noted before the anchor is looked up; if several cities are marked, the last one wins.
    // slowShowLocation uses it later.
    if (l.IsEarlyAccess) GoToEarlyAccessId = l.Id;
    const int claimed = GlobeLocation::ClaimedStars(entry);
    GlobeLocationScript* anchor = FindAnchor(l.Id);
    if (!anchor) {
      engine::Debug::LogError(kNoAnchorLog + std::to_string(l.Id));
      continue;
    }
    GlobeLocationPinpointScript* pinpoint = PlaceMarker(*anchor, l);
    if (!pinpoint) continue;
    pinpoint->SetButtonLook(l.Id == currentLocationId, JsonReader::Long(entry, "visited") == 1);
    // The lock is only ever hidden here, so a city that stays locked relies on the marker arriving
    // with its lock shown.
    if (GlobeLocation::Unlocks(entry, stars) && pinpoint->Lock) pinpoint->Lock->SetActive(false);
    pinpoint->SetStars(claimed);
    const std::string quest = JsonReader::String(entry, "quest_character");
    if (!quest.empty()) pinpoint->AddQuest(quest);
  }
}

// Takes a marker from the pool and seats it on the city's anchor. It returns null when there is no
// marker to be had, and the caller then skips the city; it can also return null if the marker
// lacks its script.
GlobeLocationPinpointScript* GlobeScript::PlaceMarker(GlobeLocationScript& anchor,
                                                      const GlobeLocation& l) {
  engine::GameObject* marker = locationPool ? locationPool->getAvailableLocation() : nullptr;
  if (!marker) return nullptr;
  marker->SetActive(true);
  engine::Transform* m = marker->transform();
  // With false the marker does not keep its place in the world; its position, angles and scale are
  // then set relative to the anchor.
  m->SetParent(anchor.transform(), false);
  m->set_localPosition({0, 0, 0});
  m->set_localEulerAngles({0, -180, 0});
  if (PositionTemplate) m->set_localScale(PositionTemplate->transform()->localScale());
  anchor.SetPosition(l);
  auto* pinpoint = marker->GetComponent<GlobeLocationPinpointScript>();
  // The link is made both ways: renderFriends and slowShowLocation reach the marker through the
  // anchor, and the marker reaches its city through Location.
  anchor.Pinpoint = pinpoint;
  if (pinpoint) pinpoint->Location = &anchor;
  return pinpoint;
}

void GlobeScript::renderFriends(const Json& friendsList) {
  for (const Json& entry : friendsList) {
    if (!entry.is_object()) continue;
    const GlobeLocationFriend f = GlobeLocationFriend::FromEntry(entry);
    GlobeLocationScript* found = nullptr;
    for (const auto& anchor : GlobeLocations)
      if (anchor && anchor->Location && anchor->Location->Id == f.LocationId) {
        found = anchor.get();
        break;
      }
    if (found && found->Pinpoint)
      found->Pinpoint->AddFriend(f);
    else
      engine::Debug::LogError(kNoFriendAnchorLog + std::to_string(f.LocationId) + "!");
  }
}

engine::Routine GlobeScript::slowShowLocation() {
  co_await Yielders::Get(2);
  if (loadingTimeglass) engine::Destroy(loadingTimeglass.get());
  // An early access city not yet marked as seen goes before the player's own. The return below
  // then applies even if that city has no marker, so the two are not shown one after the other.
  if (GoToEarlyAccessId > 0 &&
      engine::PlayerPrefs::GetInt(kSeenEarlyAccessPref + std::to_string(GoToEarlyAccessId), 0) ==
          0) {
    if (GlobeLocationScript* anchor = FindAnchor(GoToEarlyAccessId))
      if (anchor->Pinpoint) anchor->Pinpoint->ShowMe(1, true, true);
    co_return;
  }
  if (GlobeLocationScript* anchor = FindAnchor(Player::Data().currentCityId))
    if (anchor->Pinpoint) {
      engine::Debug::Log(kShowingLocationLog);
      anchor->Pinpoint->ShowMe(1, false, false);
    }
}

void GlobeScript::Update() {
  if (!orthographicCamera || !perspectiveCamera) TakeCameras();
  if (MONITOR) return;
  // A release counts only after a press the globe took: the tap that
  // closes the panel otherwise reached the city under it as well.
  const bool pressTaken = pressTaken_;
  // Cleared ahead of all the early returns. When a tap closes the panel, its press arrives while
  // the panel is open and is not taken, so its release finds the mark unset and opens no city.
  if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonDown(0))
    pressTaken_ = false;
  if (Traveler && Traveler->gameObject()->activeSelf()) return;
  if (Zoomer && Zoomer->IsAnimating) return;
  if (GlobeLocationPopupScript::IsShowing() || (Popup && Popup->gameObject()->activeSelf())) return;
  if (PopupsManager* stack = PopupsManager::Existing(); stack && !stack->Popups.empty()) return;
  if (!orthographicCamera || !perspectiveCamera) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    startPosition = orthographicCamera->ScreenToWorldPoint(pointer);
    pressTaken_ = true;
    const double now = engine::Time::time();
    // The first press in the scene counts as a double tap too.
    const bool doubleTap = doubleTapTime < 0 || now - doubleTapTime < kDoubleTapSeconds;
    // Renewed at each press, so a third quick press counts as a double tap with the second.
    doubleTapTime = now;
    if (doubleTap) {
      if (Popup) Popup->Close();
      if (Zoomer) Zoomer->DefaultZoom();
      return;
    }
  }
  if (engine::Input::GetMouseButtonUp(0) && pressTaken) {
    const engine::Vector3 end = orthographicCamera->ScreenToWorldPoint(pointer);
    const float zoom = Zoomer ? Zoomer->CurrentZoom : 1;
    // Tells a tap from a drag. The allowance grows with the zoom: 0.2 units at zoom 1, 0.4 at zoom
    // 2; a release that far away or farther opens nothing.
    if (glm::distance(end, startPosition) >= zoom * 0.2f) return;
    engine::RaycastHit hit;
    // Movement is measured with the orthographic camera, but the ray must come from the
    // perspective one, which sees the globe and its markers.
    if (!engine::Physics::Raycast(perspectiveCamera->ScreenPointToRay(pointer), hit)) return;
    if (hit.distance < kTapRayLength)
      // The collider's own object: the hit's transform is the spin's body,
      // which the markers' colliders ride on.
      hit.collider->gameObject()->SendMessage("Clicked");
    else
      engine::Debug::Log(kTooFarLog);
  }
}

}  // namespace game
