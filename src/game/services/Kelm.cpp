/*
 * Sends game events and player data to the SDK service, and passes many of the events on to
 * analytics, the social network and attribution as well. The Track methods prepare names and
 * parameters, check once-guards in PlayerPrefs where they have them, and then hand over to
 * LogEvent and the external sinks. The other requests start from GetDefaultParameters, add their
 * own fields and post through KelmWww. Replies are used only for the player record, the privacy
 * requests and the promoted app; the record and the app are kept in state belonging to the current
 * World.
 */
#include "game/services/Kelm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <set>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/KelmConfig.h"
#include "game/services/KelmSessionTracker.h"
#include "game/services/KelmUtils.h"
#include "game/services/OrvexSingular.h"
#include "game/services/QzSupersonicManager.h"
#include "platform/AdMediation.h"
#include "platform/Attribution.h"
#include "platform/CloudServices.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr const char* kLoadingEvent = "loading_phase";
constexpr const char* kOnboardingEvent = "Onboarding_Phase";
constexpr const char* kIdfaEvent = "idfa_popup";
constexpr const char* kSessionStartInfoEvent = "session_start_info";
constexpr const char* kLowMemoryEvent = "low_memory";
constexpr const char* kGotRevenueEvent = "Got_Revenue";
constexpr const char* kNoParameters = "null";
constexpr const char* kOrganic = "Organic";
constexpr const char* kDeviceType = "Handheld";
constexpr const char* kInviteLink = "https://trekvale.attribution.link/invite?pcid=";
// The attribution service's ids of the ad-mediation network and two others.
constexpr const char* kSiteMediaSources[] = {"admediation_int", "videonet_int", "bannernet_int"};

constexpr const char* kTrackingLog = "Tracking event - ";
constexpr const char* kParametricLog = "Tracking parametric event - ";
constexpr const char* kValueToSumLog = "Tracking value to sum event - ";
constexpr const char* kAlreadyLogged = "Already logged the AB-test event.";
constexpr const char* kNoBatch = "KELM :: 0 events to batch log.";
constexpr const char* kAbFailed = "Kelm: The AB-test event could not be read: ";
constexpr const char* kSocialFailed = "Kelm: The social-network app event failed: ";
constexpr const char* kCrosspromoAppLog = "Kelm - get_crosspromo_app.php reply: ";
constexpr const char* kNoCrosspromoApp = "Kelm: No app to promote: ";
constexpr const char* kBadPlayerRecord =
    "Kelm: The player record of save_player.php is unreadable: ";

// One instance per World: a new World starts with empty ids, no cached app and a phase time of
// zero, while the once-guards stay in PlayerPrefs.
struct KelmState {
  std::string playerId;
  int64_t dsr = 0;
  std::string facebookId;
  // Start-up clock reading, in seconds, at the last loading event; TrackLoadingEvent measures the
  // next phase from it.
  double lastPhaseTime = 0;
  bool lowMemoryHooked = false;
  std::optional<KelmCrosspromoApp> cachedCpApp;
};

KelmState& S() { return engine::World::Current().State<KelmState>(); }

bool LoggingOn() { return KelmConfig::Current().Logging; }

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Keeps six significant digits and drops trailing zeros: 12.3456789 gives "12.3457", 2.5 gives
// "2.5", and 1234567 gives "1.23457e+06".
std::string Decimal(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

// Keeps the parameters in the order given, with every value as a JSON string. A repeated key keeps
// its first position but takes the last value, and an empty list gives "{}".
std::string ToJsonObject(const KelmEventParameters& parameters) {
  OrderedJson object = OrderedJson::object();
  for (const auto& [key, value] : parameters) object[key] = value;
  return object.dump();
}

// Social-network failures never stop the caller.
void SocialAppEvent(const std::string& name, std::optional<double> valueToSum,
                    const KelmEventParameters& parameters) {
  try {
    platform::SocialNetwork::Current().LogAppEvent(name, valueToSum, parameters);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(kSocialFailed) + e.what());
  } catch (...) {
    engine::Debug::LogError(std::string(kSocialFailed) + "unknown exception");
  }
}

void Analytics(const std::string& name) { platform::CloudServices::Current().LogEvent(name); }

void SetProperty(const std::string& name, const std::string& value) {
  platform::CloudServices::Current().SetUserProperty(name, value);
}

// A missing reply, a missing field and a value that cannot be read as a bool all count as failure.
bool Succeeded(const std::optional<Json>& reply) {
  if (!reply) return false;
  const Json* success = JsonReader::Find(*reply, "success");
  return success && JsonReader::ToBool(*success).value_or(false);
}

}  // namespace

// These accessors return references into the World's state, so a caller can write through them as
// well as read.
std::string& Kelm::PlayerId() { return S().playerId; }
int64_t& Kelm::Dsr() { return S().dsr; }
std::string& Kelm::FacebookId() { return S().facebookId; }
bool Kelm::LowMemoryHooked() { return S().lowMemoryHooked; }

KelmParameters Kelm::GetDefaultParameters() {
  return {
      {"device_id", KelmUtils::GetDeviceId()},
      {"advertising_id", KelmUtils::GetAdvertisingIdentifier()},
      {"platform", KelmUtils::GetPlatform()},
      {"version", engine::World::Current().device().appVersion},
  };
}

// Reaches the SDK service only and sends the name exactly as given; lowering it is up to the
// caller. Without parameters the field holds the text "null", whereas an empty list is sent as
// "{}".
void Kelm::LogEvent(const std::string& eventName,
                    const std::optional<KelmEventParameters>& eventParameters) {
  KelmParameters fields = GetDefaultParameters();
  fields["event_name"] = eventName;
  fields["event_parameters"] = eventParameters ? ToJsonObject(*eventParameters) : kNoParameters;
  KelmWww::DoPost(kLogEventScript, std::move(fields));
}

// The name is lowered before the guard is built, so "Level_Up" and "level_up" share one guard.
void Kelm::TrackEvent(const std::string& eventName, bool once, bool skipExternal) {
  const std::string name = Lower(eventName);
  const std::string guard = kEventTrackingPrefix + name;
  if (once && engine::PlayerPrefs::GetInt(guard, 0) != 0) return;
  // Written even when once is false, so a plain call also stops a later call for the same name
  // with once set. It is written before sending and does not depend on a reply.
  engine::PlayerPrefs::SetInt(guard, 1);
  if (LoggingOn()) engine::Debug::Log(kTrackingLog + name);
  LogEvent(name);
  if (skipExternal) return;
  Analytics(name);
  SocialAppEvent(name, std::nullopt, {});
}

// The value goes to the service and the social network as decimal text; analytics gets the name
// alone.
void Kelm::TrackParametricEvent(const std::string& eventName, const std::string& parameter,
                                int64_t value) {
  const std::string name = Lower(eventName);
  const std::string text = std::to_string(value);
  if (LoggingOn()) engine::Debug::Log(kParametricLog + name + ": " + parameter + " => " + text);
  Analytics(name);
  LogEvent(name, KelmEventParameters{{parameter, text}});
  SocialAppEvent(name, std::nullopt, {{parameter, text}});
}

// With skipExternal the event stops at the SDK service, and neither attribution, analytics nor the
// social network hears of it.
void Kelm::TrackMultiParametricEvent(const std::string& eventName,
                                     const KelmEventParameters& parameters, bool skipExternal) {
  const std::string name = Lower(eventName);
  if (LoggingOn()) engine::Debug::Log(kParametricLog + name + ": " + ToJsonObject(parameters));
  LogEvent(name, parameters);
  if (skipExternal) return;
  // Without the mapping no attribution event is sent, but the remaining sinks still get theirs.
  if (const auto mapping = FirebaseManager::GetDictionary(FirebaseManager::kAdjustEvents)) {
    for (const auto& [key, value] : parameters) {
      // One attribution event for every parameter the mapping names.
      std::string entry = name;
      // Lookup keys have the form name|key|value in lower case: event "level_up" with parameter
      // Level = 5 is looked up as "level_up|level|5". The value must match too, so level 6 needs
      // an entry of its own.
      entry.append("|").append(key).append("|").append(value);
      if (mapping->contains(Lower(entry)))
        OrvexSingular::LogEvent(name, AttributionArgs(parameters.begin(), parameters.end()));
    }
  }
  Analytics(name);
  SocialAppEvent(name, std::nullopt, parameters);
}

// Only the social network receives the value; analytics and the service get just the name. Unlike
// the other Track methods that take a name, this one leaves its case unchanged.
void Kelm::TrackValueToSumEvent(const std::string& eventName, float value) {
  if (LoggingOn()) engine::Debug::Log(kValueToSumLog + eventName + ": " + Decimal(value));
  SocialAppEvent(eventName, static_cast<double>(value), {});
  Analytics(eventName);
  LogEvent(eventName);
}

void Kelm::TrackABTestEvent(const std::string& eventJsonString) {
  if (eventJsonString.empty()) return;
  // The guard hashes the raw text, so the same event with different spacing or key order counts as
  // a new one.
  const std::string guard = kAbTestPrefix + Lower(KelmWww::CalculateSHA1(eventJsonString));
  if (engine::PlayerPrefs::GetInt(guard, 0) == 1) {
    engine::Debug::Log(kAlreadyLogged);
    return;
  }
  // Set before reading, so a text that fails is never tried again.
  engine::PlayerPrefs::SetInt(guard, 1);

  const std::optional<Json> event = JsonReader::Parse(eventJsonString);
  if (!event) return;
  if (!event->is_object()) {
    engine::Debug::LogError(std::string(kAbFailed) + "not a JSON object");
    return;
  }
  const Json* nameValue = JsonReader::Find(*event, "event_name");
  const std::optional<std::string> name =
      nameValue ? JsonReader::ToString(*nameValue) : std::nullopt;
  // An event without a readable name is dropped without a log line, and its guard stays set.
  if (!name) return;

  KelmEventParameters parameters;
  std::set<std::string> seen;
  if (const Json* list = JsonReader::Array(*event, "parameters")) {
    for (const Json& entry : *list) {
      const Json* k = JsonReader::Find(entry, "key");
      const Json* v = JsonReader::Find(entry, "value");
      std::string key = k ? JsonReader::ToString(*k).value_or("") : "";
      std::string value = v ? JsonReader::ToString(*v).value_or("") : "";
      // An entry lacking a key or a value is skipped, and the rest of the event is still sent.
      if (key.empty() || value.empty()) continue;
      // A repeated key drops the whole event rather than one entry; nothing has been sent at this
      // point.
      if (!seen.insert(key).second) {
        engine::Debug::LogError(std::string(kAbFailed) + "the parameter \"" + key + "\" repeats");
        return;
      }
      parameters.emplace_back(std::move(key), std::move(value));
    }
  }
  TrackMultiParametricEvent(*name, parameters, false);
}

// phase_time is the time since the previous call, and for the first call the time since start-up.
// Calls at 2.5 s and 4 s report 2.5 and then 1.5. The differences follow the order of the calls;
// phaseOrder is only passed along.
void Kelm::TrackLoadingEvent(const std::string& phaseName, int phaseOrder) {
  const double now = engine::Time::realtimeSinceStartup();
  KelmEventParameters parameters{{"phase_name", phaseName},
                                 {"phase_order", std::to_string(phaseOrder)},
                                 {"phase_time", Decimal(now - S().lastPhaseTime)},
                                 {"phase_since_startup_time", Decimal(now)}};
  // Must come after the parameters are built, or phase_time would be zero.
  S().lastPhaseTime = now;
  TrackMultiParametricEvent(kLoadingEvent, parameters, true);
}

void Kelm::TrackOnboardingEvent(const std::string& phaseName, int phaseOrder) {
  const std::string order = std::to_string(phaseOrder);
  // Name and order together form the guard: phase "intro" with order 1 uses "ONBOARDING_intro_1",
  // so the same phase with order 2 is reported again. The case of the name counts here.
  const std::string guard = kOnboardingPrefix + phaseName + "_" + order;
  if (engine::PlayerPrefs::GetInt(guard, 0) == 1) return;
  engine::PlayerPrefs::SetInt(guard, 1);
  TrackMultiParametricEvent(kOnboardingEvent, {{"phase_name", phaseName}, {"phase_order", order}},
                            true);
}

// The flags travel as "1" or "0", and the event goes to the SDK service only.
void Kelm::TrackIdfaEvent(const std::string& placementName, bool popupSuccess, bool iosSuccess) {
  TrackMultiParametricEvent(kIdfaEvent,
                            {{"placement", placementName},
                             {"popup_success", popupSuccess ? "1" : "0"},
                             {"os_success", iosSuccess ? "1" : "0"}},
                            true);
}

void Kelm::TrackSessionStartedInfo(int64_t currency1, int64_t currency2, int64_t currency3,
                                   int64_t progress1, int64_t progress2, int64_t progress3) {
  // Calls LogEvent directly, so neither the external sinks nor the debug log see this event.
  LogEvent(kSessionStartInfoEvent, KelmEventParameters{{"currency1", std::to_string(currency1)},
                                                       {"currency2", std::to_string(currency2)},
                                                       {"currency3", std::to_string(currency3)},
                                                       {"progress1", std::to_string(progress1)},
                                                       {"progress2", std::to_string(progress2)},
                                                       {"progress3", std::to_string(progress3)}});
}

void Kelm::BatchEvents(const std::vector<std::string>& events) {
  if (events.empty()) {
    engine::Debug::Log(kNoBatch);
    return;
  }
  KelmParameters fields = GetDefaultParameters();
  // The whole list goes into one field as a JSON array of strings: events a and b become
  // ["a","b"]. The entries are not lowered or checked against once-guards.
  fields["events"] = Json(events).dump();
  KelmWww::DoPost(kBatchLogEventsScript, std::move(fields));
}

void Kelm::OnLowMemory() {
  const engine::DeviceInfo& device = engine::World::Current().device();
  // skipExternal keeps its default of false, so this event also goes to the external sinks.
  TrackMultiParametricEvent(kLowMemoryEvent,
                            {{"device_model", device.deviceModel},
                             {"device_type", kDeviceType},
                             {"device_name", device.deviceName},
                             {"device_memory", std::to_string(device.systemMemorySize)}});
}

void Kelm::ReportAppStarted() {
  // Hooked once however often the app starts or regains focus.
  S().lowMemoryHooked = true;
  KelmParameters fields = GetDefaultParameters();
  fields["locale"] = KelmUtils::GetPhoneLocale();
  // A reply counts as a player record once it has a "success" field, whatever its value. The id
  // and dsr are then read independently, so a bad id does not keep dsr from being stored.
  KelmWww::DoPost(kSavePlayerScript, std::move(fields), [](const std::optional<Json>& reply) {
    if (!reply || !JsonReader::Has(*reply, "success")) return;
    if (const Json* id = JsonReader::Find(*reply, "player_id"); id && !id->is_null()) {
      // Only strings and integers are taken as ids; a value such as 1.5 or true is logged, and the
      // previous id stays. An empty string is ignored without a log line.
      const std::optional<std::string> text =
          id->is_string() || id->is_number_integer() ? JsonReader::ToString(*id) : std::nullopt;
      if (!text)
        engine::Debug::LogError(std::string(kBadPlayerRecord) + "player_id " + id->dump());
      else if (!text->empty()) {
        S().playerId = *text;
        platform::Attribution::Current().SetCustomUserId(*text);
        // Before its start the ad wrapper hands the id over itself.
        if (QzSupersonicManager::Instance()) platform::AdMediation::Current().SetUserId(*text);
      }
    }
    if (const Json* dsr = JsonReader::Find(*reply, "dsr"); dsr && !dsr->is_null()) {
      const std::optional<int64_t> days = JsonReader::ToLong(*dsr);
      if (days)
        S().dsr = *days;
      else if (JsonReader::ToString(*dsr).value_or("x") != "")
        engine::Debug::LogError(std::string(kBadPlayerRecord) + "dsr " + dsr->dump());
    }
  });
}

// Each call creates another object with its own tracker component.
void Kelm::StartSessionTracker() {
  engine::GameObject::Create(KelmSessionTracker::kObjectName)->AddComponent<KelmSessionTracker>();
}

void Kelm::SessionStarted() { KelmWww::DoPost(kSessionStartedScript, GetDefaultParameters()); }

void Kelm::SessionEnded() { KelmWww::DoPost(kSessionEndedScript, GetDefaultParameters()); }

// Reduces the reply to one bool for the three privacy requests. The callback may be empty; the
// request is posted all the same.
void Kelm::PostDataRequest(const char* script, KelmParameters fields,
                           std::function<void(bool)> callback) {
  KelmWww::DoPost(script, std::move(fields),
                  [callback = std::move(callback)](const std::optional<Json>& reply) {
                    if (callback) callback(Succeeded(reply));
                  });
}

void Kelm::RequestDataInfo(int64_t gamePlayerId, const KelmEventParameters& extraInfo,
                           std::function<void(bool)> callback) {
  KelmParameters fields = GetDefaultParameters();
  fields["game_player_id"] = std::to_string(gamePlayerId);
  fields["extra_info"] = ToJsonObject(extraInfo);
  PostDataRequest(kRequestDataInfoScript, std::move(fields), std::move(callback));
}

void Kelm::RequestDataRemoval(int64_t gamePlayerId, const KelmEventParameters& extraInfo,
                              std::function<void(bool)> callback) {
  KelmParameters fields = GetDefaultParameters();
  fields["game_player_id"] = std::to_string(gamePlayerId);
  fields["extra_info"] = ToJsonObject(extraInfo);
  PostDataRequest(kRequestDataRemovalScript, std::move(fields), std::move(callback));
}

void Kelm::RequestAccountDeletion(const std::optional<std::string>& gamePlayerId,
                                  const std::optional<std::string>& notifyEmail,
                                  std::function<void(bool)> callback) {
  KelmParameters fields = GetDefaultParameters();
  // An absent player id becomes an empty string, while an absent e-mail address is handed to
  // KelmWww as an empty optional.
  fields["game_player_id"] = gamePlayerId.value_or("");
  fields["notify_email"] = notifyEmail;
  // The backend deletes an account only for its own session.
  fields[WwwManager::kSessionField] = WwwManager::Session();
  PostDataRequest(kRequestAccountDeletionScript, std::move(fields), std::move(callback));
}

void Kelm::LogRealtimeAdRev(const std::string& allData) {
  // The attribution event goes out for the first revenue report only, guarded in PlayerPrefs
  // across runs; the data itself is posted on each call.
  if (engine::PlayerPrefs::GetInt(kGotRevenueTracked, 0) == 0) {
    OrvexSingular::LogEvent(kGotRevenueEvent);
    engine::PlayerPrefs::SetInt(kGotRevenueTracked, 1);
  }
  KelmParameters fields = GetDefaultParameters();
  fields["all_data"] = allData;
  KelmWww::DoPost(kRealtimeAdRevenueScript, std::move(fields));
}

// Posts the text as given and sets no user properties, in contrast to AttributeUser.
void Kelm::KochavaAttributeUser(const std::string& attribution) {
  KelmParameters fields = GetDefaultParameters();
  fields["attribution"] = attribution;
  KelmWww::DoPost(kAttributeUserKochavaScript, std::move(fields));
}

void Kelm::AttributeUser(const std::optional<std::string>& attribution) {
  KelmParameters fields = GetDefaultParameters();
  fields["attribution"] = attribution;
  // Posted before parsing, so the service also receives a text that turns out unreadable, or no
  // text at all.
  KelmWww::DoPost(kAttributeUserScript, std::move(fields));

  const std::optional<Json> json =
      attribution ? JsonReader::ParseObject(*attribution) : std::nullopt;
  // Missing or unreadable attribution data is treated as an organic install.
  if (!json) {
    SetProperty("media_source", kOrganic);
    return;
  }
  auto text = [&json](const char* key) -> std::optional<std::string> {
    const Json* value = JsonReader::Find(*json, key);
    return value ? JsonReader::ToString(*value) : std::nullopt;
  };
  // The match is exact, including case; an absent status does not match and falls through to the
  // source fields.
  if (text("af_status") == kOrganic) {
    SetProperty("media_source", kOrganic);
    return;
  }
  const std::optional<std::string> source = text("media_source");
  if (source) SetProperty("media_source", *source);
  if (const auto campaign = text("campaign")) SetProperty("media_source_campaign", *campaign);
  const auto site = text("af_siteid");
  // The site id is recorded only for the listed networks: source "videonet_int" with site "77"
  // sets media_source_site to "77", while an unlisted source leaves that property untouched.
  if (source && site &&
      std::find(std::begin(kSiteMediaSources), std::end(kSiteMediaSources), *source) !=
          std::end(kSiteMediaSources))
    SetProperty("media_source_site", *site);
}

// Returned by reference, so code outside can clear the cache and make the next GetCrosspromoApp
// ask the service again.
std::optional<KelmCrosspromoApp>& Kelm::cachedCpApp() { return S().cachedCpApp; }

// With a cached app the callback runs before this method returns; otherwise it runs when the reply
// is handled. Callers must cope with both. Calls made before the first reply each post their own
// request.
void Kelm::GetCrosspromoApp(std::function<void(const std::optional<KelmCrosspromoApp>&)> callback) {
  if (S().cachedCpApp) {
    if (callback) callback(S().cachedCpApp);
    return;
  }
  KelmWww::DoPost(kCrosspromoAppScript, GetDefaultParameters(),
                  [callback = std::move(callback)](const std::optional<Json>& reply) {
                    if (reply) engine::Debug::Log(kCrosspromoAppLog + reply->dump());
                    std::string why = "no reply";
                    std::optional<KelmCrosspromoApp> app;
                    if (reply) {
                      const Json* success = JsonReader::Find(*reply, "success");
                      const Json* code = JsonReader::Find(*reply, "code");
                      const Json* data = JsonReader::Find(*reply, "data");
                      // ToBool yields an optional, and an empty one also differs from true, so an
                      // unreadable flag is rejected like a false one. The reply needs success true
                      // and a code of 0.
                      if (!success || JsonReader::ToBool(*success) != true || !code ||
                          JsonReader::ToLong(*code) != 0)
                        why = "the reply is not ok";
                      else if (!data || !data->is_object())
                        why = "\"data\" is not an object";
                      else
                        app = KelmCrosspromoApp::FromJson(*data, &why);
                    }
                    // Failures are not cached, so the next call asks the service again.
                    if (app)
                      S().cachedCpApp = app;
                    else
                      engine::Debug::LogWarning(kNoCrosspromoApp + why);
                    // Runs after the cache is updated, and on failure too, with an empty optional.
                    if (callback) callback(app);
                  });
}

// Builds the link locally without a request and calls back before returning. The id is appended
// unchanged, so for referrer 42 the link ends in "pcid=42".
void Kelm::GenerateInviteLink(const std::string& referrerId,
                              const std::function<void(const std::string&)>& callback) {
  if (callback) callback(kInviteLink + referrerId);
}

}  // namespace game
