/*
 * Finishes a ticketed trip in one chain: the start reads the trip from the parameter bundle and
 * posts it, the answer either settles the player in the new city or offers a retry, and a
 * coroutine then swaps the scenes behind a cover. The form fields are built once and kept in the
 * object, because a retry sends the same ones again. The helpers in the inner namespace hold no
 * state of their own; they work on the reply, the cover and the game's shared player data, hooks
 * and caches. Settling in must come after an accepted reply and before the scene change.
 */
#include "game/travel/Transportation.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TravelWay.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/net/WwwManager.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/MoveCityFirstTime.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace older_travel {

// A refusal counts as usable because it is a clear answer: a false success flag passes with no
// data at all. A true flag passes only with a scene name that is not empty, so code behind this
// test can load the scene without checking the name again.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  const std::optional<bool> yes = success ? JsonReader::ToBool(*success) : std::nullopt;
  if (!yes) return false;
  if (!*yes) return true;
  const Json* data = JsonReader::Object(reply, "data");
  return data && !JsonReader::String(*data, "scene_name").empty();
}

// The result points into the reply, so it must not be kept longer than the reply itself.
const Json* Accepted(const std::optional<Json>& reply, bool usable) {
  if (!usable || !reply || !JsonReader::Bool(*reply, "success")) return nullptr;
  return JsonReader::Object(*reply, "data");
}

void SettleIn(int64_t cityId, const std::string& sceneName) {
  GlobeScript::Hooks& hooks = GlobeScript::hooks();
  // The hooks are optional and tested before each call, so a trip also settles where none of them
  // is set.
  if (hooks.countTravel) hooks.countTravel();
  MoveCityFirstTime::ShouldMove() = true;
  PlayerRecord& player = Player::Data();
  player.currentCitySceneName = sceneName;
  engine::PlayerPrefs::DeleteKey(sceneName + kFirstMoveSuffix);
  // An id of 0, which is what a missing or unreadable number in the bundle becomes, leaves the
  // current city id as it was; the scene name above is set either way.
  if (cityId > 0) player.currentCityId = cityId;
  player.timeStatus = DayTime::Day;
  // The old city's caches go, as at the end of a trip over the globe.
  if (hooks.forceCityId) hooks.forceCityId(0);
  if (hooks.clearEncounter) hooks.clearEncounter();
  NewspaperPopup::JobModels().reset();
  CityController::LocationQuestions().reset();
  TrekvaleManager::CancelPush(TravelWay::kTicketReadyPush);
  ParameterPassing::PutResult(GlobeTraveler::kRefreshAchievementsResult, "1");
  if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
    tickets->ActiveTravelWay.reset();
}

void OfferRetryOrBack(const std::string& why, const char* textTerm, std::function<void()> retry) {
  engine::Debug::LogError(std::string(kErrorLog) + ": " + kTravelScript + " " + why);
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(GlobeScript::kErrorTerm),
                        TrekvaleManager::GetTranslatedTerm(textTerm),
                        TrekvaleManager::GetTranslatedTerm(GlobeScript::kRetryTerm),
                        std::move(retry),
                        TrekvaleManager::GetTranslatedTerm(GlobeScript::kBackToCityTerm),
                        [] { GlobeScript::ReturnToCity(); });
}

const Json* AcceptedOrOffer(const std::optional<Json>& reply, bool usable, const char* textTerm,
                            std::function<void()> retry) {
  // The retry is moved on only when there is no data, so on success it is dropped without being
  // called.
  const Json* data = Accepted(reply, usable);
  if (!data) OfferRetryOrBack(FailureText(reply, usable), textTerm, std::move(retry));
  return data;
}

void SetAlpha(engine::GameObject* cover, float alpha) {
  if (auto* sprite = cover ? cover->GetComponent<engine::SpriteRenderer>() : nullptr)
    sprite->set_alpha(alpha);
}

std::string FailureText(const std::optional<Json>& reply, bool usable) {
  // The order of the tests matters: a usable reply that still was not accepted is a refusal and
  // has a code, so code 7 logs "was refused; code 7". A reply that is not usable comes next, and
  // no reply at all is left for last.
  if (usable && reply)
    return "was refused; code " + std::to_string(JsonReader::Long(*reply, "code"));
  if (reply) return "has no success flag, or a success without a scene name";
  return "failed";
}

// Alpha follows the elapsed time and not the frame count: a quarter of a second into the
// one-second fade it is 0.25 going in and 0.75 going out. The share is capped at 1 and applied
// before the loop ends, so a long last frame still leaves exactly 1 or 0. The cover is taken by
// value because the coroutine outlives the call, and it is read afresh each frame. Fading out
// leaves it active, just transparent.
engine::Routine FadeCover(engine::Ref<engine::GameObject> cover, bool in) {
  if (in && cover && !cover->activeSelf()) cover->SetActive(true);
  const double start = engine::Time::time();
  for (;;) {
    const float t = static_cast<float>(engine::Time::time() - start);
    const float done = std::min(t / kCoverSeconds, 1.0f);
    SetAlpha(cover.get(), in ? done : 1 - done);
    if (t >= kCoverSeconds) break;
    co_await engine::NextFrame{};
  }
}

void HandOver(engine::Transform& controller, engine::GameObject* cover,
              TransportationTypes travelType, float controllerDepth, float coverDepth) {
  // Both lookups may find nothing; the vehicle is then not passed on, but the depths are still
  // set. Only z changes, in world space for the controller and in local space for the cover.
  if (engine::GameObject* found = engine::GameObject::Find(ArrivingToCity::kObjectName))
    if (auto* arriving = found->GetComponent<ArrivingToCity>())
      arriving->transportationType = travelType;
  const engine::Vector3 at = controller.position();
  controller.set_position({at.x, at.y, controllerDepth});
  if (cover) {
    const engine::Vector3 local = cover->transform()->localPosition();
    cover->transform()->set_localPosition({local.x, local.y, coverDepth});
  }
}

}  // namespace older_travel

namespace {

constexpr float kControllerDepth = 100;
constexpr float kCoverDepth = -109;

int64_t Number(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return 0;
  int64_t n = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [at, ec] = std::from_chars(it->second.data(), end, n);
  // The whole text must be a number: "12" gives 12, while "12x", an empty text or a value too big
  // for 64 bits gives 0, the same as a missing key.
  return ec == std::errc() && at == end ? n : 0;
}

std::string Decimal(TransportationTypes t) { return std::to_string(static_cast<int32_t>(t)); }

}  // namespace

void Transportation::Start() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Without a ticket id in the bundle the fields keep the values they already have, and the
  // request is built from those. A type number that matches no vehicle falls back to a flight.
  if (bundle && bundle->count(GlobeScript::kTicketIdKey)) {
    userTicketId = Number(*bundle, GlobeScript::kTicketIdKey);
    fromLocationId = Number(*bundle, GlobeScript::kFromKey);
    toLocationId = Number(*bundle, GlobeScript::kToKey);
    transportationType = ToTransportationType(Number(*bundle, GlobeScript::kTypeKey))
                             .value_or(TransportationTypes::FLIGHT);
    // The trip is this scene's now; a later globe must not take it up.
    for (const char* key : {GlobeScript::kTicketIdKey, GlobeScript::kFromKey, GlobeScript::kToKey,
                            GlobeScript::kCoinsKey, GlobeScript::kTicketsKey})
      ParameterPassing::ClearParameter(key);
  }
  // Set before the first post, the flag keeps a second start from sending the trip again under a
  // new request id.
  if (endTransportationStarted) return;
  endTransportationStarted = true;
  travelFields_ = FormFields{{"ut", std::to_string(userTicketId)},
                             {"c", std::to_string(toLocationId)},
                             {"t", Decimal(transportationType)}};
  // One request id for every ask, so the backend moves him once.
  travelFields_.Set(WwwManager::kRequestIdField, WwwManager::NewRequestId());
  PostTravel();
}

void Transportation::PostTravel() {
  // The answer may come after this object is gone, so the callback holds a reference it can test
  // instead of a bare pointer.
  engine::Ref<Transportation> self(this);
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + older_travel::kTravelScript, travelFields_,
                                older_travel::Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  if (self) self->TravelAnswered(reply, usable);
                                });
}

void Transportation::TravelAnswered(const std::optional<Json>& reply, bool usable) {
  // On a failure the player stays where he was, his ticket unused.
  engine::Ref<Transportation> self(this);
  const Json* data =
      older_travel::AcceptedOrOffer(reply, usable, older_travel::kFailedTerm, [self] {
        if (self) self->PostTravel();
      });
  if (!data) return;
  const std::string scene = JsonReader::String(*data, "scene_name");
  // Stored before the coroutine starts, so the vehicle is in place when the arrival scene loads.
  ParameterPassing::PutParameter(ArrivingToCity::kTransportationTypeParameter,
                                 Decimal(transportationType));
  older_travel::SettleIn(toLocationId, scene);
  StartCoroutine(ChangeScene(scene));
}

engine::Routine Transportation::ChangeScene(std::string sceneName) {
  // The load waits until the cover is opaque, which hides the change of scenes. The scene name is
  // held by value, since the caller's string is gone by the time this resumes.
  co_await older_travel::FadeCover(fadeInCover, true);
  traveling = false;
  done = true;
  const std::string arrival = ArrivingToCity::kScenePrefix + sceneName;
  // Loaded additively so that this scene, with its cover and this coroutine, stays alive to do the
  // handover and the fade out.
  auto op = engine::SceneManager::LoadSceneAsync(arrival, engine::LoadSceneMode::Additive);
  co_await op;
  if (!op->succeeded()) {
    // He is in the new city already: without its arrival, the city itself.
    engine::Debug::LogError("No arrival scene " + arrival + "; going on to the city");
    SceneLoadingScript::Load(sceneName);
    co_return;
  }
  // Done while the cover is still opaque, so the shift in depth is not seen.
  older_travel::HandOver(*transform(), fadeInCover.get(), travelType, kControllerDepth,
                         kCoverDepth);
  co_await older_travel::FadeCover(fadeInCover, false);
  // Last, because the coroutine runs on the very object it removes.
  engine::Destroy(gameObject());
}

}  // namespace game
