/*
 * Runs the end of a trip as a chain of coroutines. Awake reads the way of travel, Start shows the
 * matching vehicle, and the vehicle's end event starts Ending, which zooms in, blackens the
 * picture and asks for the tourist center. The lookup reports its result through
 * touristCenterLoaded alone: if it is still false after the last ask, the city scene is loaded
 * instead. The cover has to be black before the rig and background are touched, as it hides the
 * change of scenes.
 */
#include "game/travel/ArrivingToCity.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

// The cover starts to fade after 1 second and takes 4, so it is done at second 5, before the
// vehicle's end event at second 6.
constexpr float kVehicleFadeInSeconds = 0.8f;
constexpr float kBeforeCoverFadeSeconds = 1;
constexpr float kCoverFadeSeconds = 4;
constexpr float kCoverFadedAlpha = 0.4f;
constexpr float kVehicleFadeOutSeconds = 0.3f;
constexpr float kZoomSeconds = 2;
constexpr float kCoverSeconds = 1;
constexpr float kControllerDepth = 100;
constexpr float kCoverDepth = -109;
constexpr float kOutOfSight = 1000;

// Kept in the world's state and not in the component, so the tourist center can read it without a
// reference to this controller.
struct ArrivalFlag {
  bool fromArrivingScene = false;
};

// Outlives the scene, which the reply may come after.
struct LookupAnswer {
  // Separate from the reply, because a failed request also answers, with an empty reply; without
  // this flag the wait would never end.
  bool arrived = false;
  std::optional<std::string> reply;
};

// The whole text must be a number that fits: "4" gives 4, while "", "4x", " 4" and "3000000000"
// give nothing.
std::optional<int32_t> ParseInt32(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A missing key, a value that is no text and an empty text all give nothing, so callers need one
// check.
std::optional<std::string> Text(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  auto s = v ? JsonReader::ToString(*v) : std::nullopt;
  if (!s || s->empty()) return std::nullopt;
  return s;
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

bool& ArrivingToCity::TouristCenterFromArrivingScene() {
  return engine::World::Current().State<ArrivalFlag>().fromArrivingScene;
}

// An absent or unreadable way of travel leaves travelWay at 1, the airplane. The parameter is read
// first and then cleared, so that it cannot leak into a later arrival.
void ArrivingToCity::Awake() {
  Handle(kTransportationDoneMessage, &ArrivingToCity::TransportationDone);
  Show(fadeInCover.get(), true);
  if (engine::Prefab wide = engine::Resources::Load(kWideScreenTemplate))
    wideScreen = engine::Instantiate(wide, transform());
  travelWay = 1;
  const std::optional<Bundle> parameters = ParameterPassing::GetParameterBundle();
  ParameterPassing::ClearParameter(kTransportationTypeParameter);
  if (parameters)
    if (auto it = parameters->find(kTransportationTypeParameter); it != parameters->end())
      if (auto way = ParseInt32(it->second)) travelWay = *way;
  GlobeScript::Travelling() = false;
}

// References set by the scene's builder win; the searches by name only fill those left empty.
void ArrivingToCity::Start() {
  CurrencyManager::RefreshCoinsAndTickets();
  if (!CameraHandlerObject)
    if (engine::GameObject* rig = engine::GameObject::Find(CameraHandler::kRigName))
      CameraHandlerObject = rig;
  if (!BackgroundObjects)
    if (engine::Transform* bg = transform()->Find(kBackgroundObject))
      BackgroundObjects = bg->gameObject();

  engine::GameObject* shown = nullptr;
  // Any number without a case of its own shows the boat, so 3 and 9 both do. This differs from
  // unreadable text, which has already become 1 and shows the airplane.
  switch (travelWay) {
    case 4:
      shown = incomingBus.get();
      break;
    case 2:
      shown = incomingTrain.get();
      break;
    case 1:
      shown = incomingAirplane.get();
      break;
    default:
      shown = incomingBoat.get();
      break;
  }
  for (engine::GameObject* vehicle :
       {incomingAirplane.get(), incomingBoat.get(), incomingTrain.get(), incomingBus.get()})
    if (vehicle != shown) Show(vehicle, false);
  // Set before Arriving starts, which fades in whatever this refers to.
  CurrentIncomingObject = shown;
  Show(shown, true);
  StartCoroutine(Arriving());
}

// The vehicle fades in while the cover is still black. The cover then stops at 0.4, so the scene
// stays dimmed until Ending darkens it again.
engine::Routine ArrivingToCity::Arriving() {
  if (CurrentIncomingObject)
    if (auto* fader = CurrentIncomingObject->GetComponent<AlphaScript>())
      fader->Animate(0, 1, kVehicleFadeInSeconds);
  co_await Yielders::Get(kBeforeCoverFadeSeconds);
  if (fadeInCover)
    if (auto* fader = fadeInCover->GetComponent<AlphaScript>())
      fader->Animate(1, kCoverFadedAlpha, kCoverFadeSeconds);
}

void ArrivingToCity::TransportationDone() { StartCoroutine(Ending()); }

// A missing cover counts as black, so the darkening loop has nothing left to add and simply runs
// out its time.
float ArrivingToCity::CoverAlpha() const {
  auto* sprite = fadeInCover ? fadeInCover->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite ? sprite->alpha() : 1;
}

void ArrivingToCity::SetCoverAlpha(float alpha) {
  if (auto* sprite = fadeInCover ? fadeInCover->GetComponent<engine::SpriteRenderer>() : nullptr)
    sprite->set_alpha(alpha);
}

// Every step waits out the one before by time, not by a signal, so the waits must match the
// lengths of the fades. A missing rig or cover skips its effect but not its wait.
engine::Routine ArrivingToCity::Ending() {
  if (CurrentIncomingObject) {
    if (auto* fader = CurrentIncomingObject->GetComponent<AlphaScript>())
      fader->Animate(1, 0, kVehicleFadeOutSeconds);
  }
  co_await Yielders::Get(kVehicleFadeOutSeconds);
  // Hidden only after the 0.3 second fade, or it would vanish at once.
  Show(CurrentIncomingObject.get(), false);
  if (CameraHandlerObject)
    if (auto* rig = CameraHandlerObject->GetComponent<CameraHandler>())
      rig->ZoomToPoint(CameraHandlerCameraType::OrthographicCamera, ZoomPosition, ZoomScale, false);
  co_await Yielders::Get(kZoomSeconds);

  const double coverStart = engine::Time::time();
  for (;;) {
    const float t = static_cast<float>(engine::Time::time() - coverStart);
    const float current = CoverAlpha();
    // Each frame closes part of the gap left from the current alpha. From 0.4, a first step at
    // half a second gives 0.4 + 0.6 * 0.5 = 0.7, and later frames go on from there, so it darkens
    // faster than a straight line. At one second the factor is 1 and the result is fully black,
    // whatever the frame rate.
    SetCoverAlpha(current + (1 - current) * std::min(t / kCoverSeconds, 1.0f));
    if (t >= kCoverSeconds) break;
    co_await engine::NextFrame{};
  }

  if (wideScreen) engine::Destroy(wideScreen.get());
  // A new rig removes the one named "Cameras"; renamed, this one keeps the
  // black cover on screen while the tourist center loads.
  if (CameraHandlerObject) CameraHandlerObject->set_name(kOldRigName);

  // The flag is set anew before each ask, since the tourist center reads it as soon as it is
  // created, which happens inside the load.
  for (int ask = 1; ask <= kTouristCenterAsks && !touristCenterLoaded; ++ask) {
    TouristCenterFromArrivingScene() = true;
    co_await LoadTouristCenter();
  }
  // Leaves with the cover still black; the uncovering below is for a loaded tourist center only.
  if (!touristCenterLoaded) {
    GoToCity();
    co_return;
  }

  // Destroyed only now, because the way to the city still needs the rig.
  if (CameraHandlerObject) engine::Destroy(CameraHandlerObject.get());
  if (BackgroundObjects) engine::Destroy(BackgroundObjects.get());
  // Moves the scene back in depth but keeps the cover in front: with the root at 100 and the cover
  // at -109 below it, the cover ends at 100 - 109 = -9.
  engine::Vector3 at = transform()->position();
  transform()->set_position({at.x, at.y, kControllerDepth});
  if (fadeInCover) {
    engine::Vector3 local = fadeInCover->transform()->localPosition();
    fadeInCover->transform()->set_localPosition({local.x, local.y, kCoverDepth});
  }
  const double uncoverStart = engine::Time::time();
  for (;;) {
    const float t = static_cast<float>(engine::Time::time() - uncoverStart);
    // Computed from the time alone, so this fade is linear: a quarter of a second in, the alpha is
    // 0.75.
    SetCoverAlpha(1 - std::min(t / kCoverSeconds, 1.0f));
    if (t >= kCoverSeconds) break;
    co_await engine::NextFrame{};
  }
  transform()->set_position({kOutOfSight, kOutOfSight, kOutOfSight});
  if (ArrivingVehiclesParent) engine::Destroy(ArrivingVehiclesParent.get());
}

// Looks up the bundle, readies the bundle loader and loads the scene. Each failure returns early
// with touristCenterLoaded still false, which makes Ending ask again or give up.
engine::Routine ArrivingToCity::LoadTouristCenter() {
  auto answer = std::make_shared<LookupAnswer>();
  WwwManager::DoPost(WwwManager::API_URL() + kAssetBundleScript,
                     FormFields{{"s", touristCenterSceneName}, {"nodash", "1"}},
                     [answer](const std::optional<std::string>& reply) {
                       answer->arrived = true;
                       answer->reply = reply;
                     });
  // Polled by hand: a predicate awaited as a temporary is freed too early
  // by this compiler.
  while (!answer->arrived) co_await engine::NextFrame{};
  if (!ReadReply(answer->reply)) co_return;

  // The hooks may be empty, so both are tested before use. The loader is set up only if it says it
  // is not yet, with the server named by the reply just read.
  PopupsManager::Listeners& loader = PopupsManager::Hooks();
  if (loader.assetBundlesInitiated && !loader.assetBundlesInitiated() && loader.initAssetBundles)
    co_await loader.initAssetBundles(assetBundleServer);
  // Additive, because a load that replaced this scene would end the controller while its coroutine
  // is still running.
  auto op = engine::ContentBundles::LoadSceneAsync(assetBundleName, touristCenterSceneName,
                                                   engine::LoadSceneMode::Additive, true);
  co_await op;
  if (!op->succeeded()) {
    engine::Debug::LogError("The tourist center " + touristCenterSceneName +
                            " could not be loaded from content bundle " + assetBundleName + ": " +
                            op->error());
    co_return;
  }
  touristCenterLoaded = true;
}

// Accepts a reply only with a true success, code 0 and both bundle texts. The fields are written
// after the last check, so a refused reply never leaves one new and one old value.
bool ArrivingToCity::ReadReply(const std::optional<std::string>& reply) {
  // No reply: the request client has told the player already.
  if (!reply) {
    engine::Debug::LogWarning(std::string("No reply of ") + kAssetBundleScript +
                              " for the tourist center " + touristCenterSceneName);
    return false;
  }
  auto unusable = [this](const std::string& why) {
    WwwManager::ReportUnusableReply(kAssetBundleScript,
                                    why + " for the tourist center " + touristCenterSceneName);
    return false;
  };
  auto root = JsonReader::ParseObject(*reply);
  if (!root) return unusable("the reply is no object");
  const Json* success = JsonReader::Find(*root, "success");
  if (!success || JsonReader::ToBool(*success) != true) return unusable("no success");
  const Json* code = JsonReader::Find(*root, "code");
  // An unreadable code compares unequal to 0 and is refused too.
  if (!code || JsonReader::ToLong(*code) != 0) return unusable("the code is not 0");
  const Json* data = JsonReader::Object(*root, "data");
  if (!data) return unusable("the data is no object");
  auto name = Text(*data, "asset_bundle_name");
  auto server = Text(*data, "asset_bundle_server");
  if (!name || !server) return unusable("the data names no bundle and server");
  assetBundleName = *name;
  assetBundleServer = *server;
  return true;
}

// The flag and the rig's name are put back before the load, so the city starts as if no tourist
// center had been tried.
void ArrivingToCity::GoToCity() {
  // No tourist center was made, so none reads the flag: the next visit
  // from the city must not count as an arrival.
  TouristCenterFromArrivingScene() = false;
  // The city's own rig replaces this one once its name is back.
  if (CameraHandlerObject) CameraHandlerObject->set_name(CameraHandler::kRigName);
  // The player's current city stands in for an unset name. If that is empty as well, nothing is
  // loaded.
  std::string city = citySceneName;
  if (city.empty()) city = Player::Data().currentCitySceneName.value_or("");
  engine::Debug::LogError(kCityInsteadLog + city);
  wentToCity = true;
  if (!city.empty()) SceneLoadingScript::Load(city);
}

}  // namespace game
