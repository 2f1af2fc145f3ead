// The analytics SDK against the loopback SDK service: signing that the
// service accepts, unreadable and refused replies, the device identity,
// event sinks and once-guards, A/B events and the session tracker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmConfig.h"
#include "game/services/KelmSessionTracker.h"
#include "game/services/KelmUtils.h"
#include "game/services/KelmWww.h"
#include "platform/AttributionStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

constexpr const char* kSecret = "79402265482d2c7cbba8e93a4583a7ac3e7a5832";
// The client adds this token to requests by itself. ExpectNoSecretLogged also searches the log for
// it.
constexpr const char* kToken = "a70367ed";

// A/B guard keys use lower-case hex, so a hash from CalculateSHA1 is brought to that form before
// it is made part of a preference name.
std::string ToLowerHex(std::string hex) {
  // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
  // the step through unsigned char.
  for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hex;
}

class KelmTest : public testing_support::GameTest {
 protected:
  // Posts through the SDK client and runs frames until the callback ran.
  std::optional<Json> PostAndWait(const std::string& script, KelmParameters fields) {
    // A flag of its own is needed because an empty reply is a valid outcome: a failed request
    // calls back with nullopt, which looks the same as never having been called.
    bool called = false;
    std::optional<Json> got;
    KelmWww::DoPost(script, std::move(fields), [&](const std::optional<Json>& reply) {
      called = true;
      got = reply;
    });
    EXPECT_TRUE(RunUntil([&] { return called; }, 10)) << script << " never called back";
    return got;
  }

  // Runs frames until no SDK request object is left.
  void Settle() {
    // A request counts as open while a live object carries the KelmWww component. Objects that are
    // no longer alive may still be in the list and are passed over.
    auto idle = [] {
      for (auto& o : engine::World::Current().objects())
        if (o->alive() && o->GetComponent<KelmWww>()) return false;
      return true;
    };
    EXPECT_TRUE(RunUntil(idle, 10));
  }

  // What the analytics service received of one script.
  std::vector<backend::ScriptCall> KelmCalls(const std::string& script) {
    // Keeps the order of the service's list and includes calls made before a RestartWorld, so
    // index 0 is the first call of the whole test unless the list was cleared.
    std::vector<backend::ScriptCall> out;
    for (auto& call : server().kelm().Received())
      if (call.script == script) out.push_back(call);
    return out;
  }

  // The "event_name" of every "log_event.php" received.
  std::vector<std::string> EventsSent() {
    std::vector<std::string> names;
    // A call without a name is kept as an empty string, so it still shows up in a comparison of
    // the full list.
    for (auto& call : KelmCalls(Kelm::kLogEventScript))
      names.push_back(call.Field("event_name").value_or(""));
    return names;
  }

  // Analytics and social app events of that name; other services log their
  // own events beside ours.
  static int AnalyticsNamed(const std::string& name) {
    int n = 0;
    // The comparison is case-sensitive, which lets a test prove that "City_Balance" was not sent
    // beside "city_balance".
    for (const auto& event : platform::CloudServicesStandIn::Current().Events())
      if (event.name == name) ++n;
    return n;
  }
  static std::vector<platform::SocialAppEvent> SocialNamed(const std::string& name) {
    std::vector<platform::SocialAppEvent> out;
    for (const auto& event : platform::SocialNetworkStandIn::Current().AppEvents())
      if (event.name == name) out.push_back(event);
    return out;
  }

  void ExpectNoSecretLogged() {
    for (const auto& line : world().log().Lines()) {
      EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
    }
  }
};

TEST_F(KelmTest, SignatureMatchesKnownAnswerAndTheServiceAcceptsIt) {
  // Known answer from python3:
  //   hashlib.sha1((secret + "1" + "2" + "a70367ed" + secret).encode()).hexdigest()
  // with the default secret above.
  const std::string expected = "0fd427f25a8386e4d05c74e211fd7fc7dc6e63fa";
  // The fields are given out of order, yet the values are joined in key order: a gives "1", b
  // gives "2", then the token. Key names are not hashed, and the secret stands at both ends.
  EXPECT_EQ(KelmWww::Sign({{"b", "2"}, {"a", "1"}, {"token", kToken}}, kSecret), expected);

  // The field c has no value and must be dropped before signing. With the token added by the
  // client, the signed text is the same as above, so the same hash is expected.
  auto reply = PostAndWait(Kelm::kLogEventScript, {{"b", "2"}, {"a", "1"}, {"c", std::nullopt}});
  ASSERT_TRUE(reply.has_value()) << "the service refused the signature";
  auto calls = KelmCalls(Kelm::kLogEventScript);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_THAT(calls[0].fields, ElementsAre(Pair("a", "1"), Pair("b", "2"), Pair("token", kToken)));
  EXPECT_EQ(calls[0].QueryField("auth"), expected);
}

TEST_F(KelmTest, SignedRequestsAreAcceptedWhateverTheCallerSends) {
  struct Case {
    const char* what;
    std::string script;
    KelmParameters fields;
  } cases[] = {
      {"a caller's token is replaced",
       Kelm::kSessionStartedScript,
       {{"device_id", "dev-1"}, {"token", "ffffffff"}}},
      {"a script with its own query gets &auth",
       std::string(Kelm::kSessionStartedScript) + "?x=1",
       {{"device_id", "dev-1"}}},
      {"an empty value is kept and signed",
       Kelm::kSessionStartedScript,
       {{"device_id", "dev-1"}, {"advertising_id", ""}}},
      {"no fields at all", Kelm::kLogEventScript, {}},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the single call found below belongs to this case.
    server().kelm().ClearReceived();
    auto reply = PostAndWait(c.script, c.fields);
    ASSERT_TRUE(reply.has_value()) << c.what;
    EXPECT_TRUE(JsonReader::Has(*reply, "success")) << c.what;
    auto calls = server().kelm().Received();
    ASSERT_EQ(calls.size(), 1u) << c.what;
    EXPECT_EQ(calls[0].Field("token"), kToken) << c.what;
    EXPECT_TRUE(calls[0].QueryField("auth").has_value()) << c.what;
  }
  // Only the last case's call is left in the list. Its script had no query of its own, so no x may
  // appear.
  EXPECT_EQ(server().kelm().Received()[0].QueryField("x"), std::nullopt);
}

TEST_F(KelmTest, WrongSecretIsRefusedLoggedAndStoresNothing) {
  // Changes the client's secret only; the service goes on checking against its own.
  KelmConfig::Current().AppSecret = "0000000000000000000000000000000000000000";
  Kelm::ReportAppStarted();
  Settle();
  // Refused by its signature, the call was not even recorded.
  EXPECT_TRUE(KelmCalls(Kelm::kSavePlayerScript).empty());
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, "Kelm: An error ocurred while calling save_player.php"));
  // A refused call leaves two error lines, one for the failed call and this one for a body that is
  // not readable JSON.
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Kelm: Unparceable json from save_player.php"));
  EXPECT_EQ(Kelm::PlayerId(), "");
  EXPECT_EQ(platform::AttributionStandIn::Current().CustomUserId(), "");
  // The replaced secret was the one in use, and ExpectNoSecretLogged looks only for the default
  // one, so it is searched for separately.
  for (const auto& line : world().log().Lines())
    EXPECT_EQ(line.text.find("0000000000000000000000000000000000000000"), std::string::npos);
  ExpectNoSecretLogged();
}

TEST_F(KelmTest, UnreadableRepliesGiveNoReplyAndAClearLine) {
  // The expected line tells where reading stopped. A dropped call or a 500 fails as a call, an
  // empty, cut or HTML body fails as JSON, and null or [1,2] parses but is not an object. The
  // callback gets nullopt in all of them.
  struct Case {
    const char* what;
    backend::Fault fault;
    const char* line;
  } cases[] = {
      {"dropped", backend::Fault::Drop(), "Kelm: An error ocurred while calling log_event.php"},
      {"http error", backend::Fault::HttpError(500),
       "Kelm: An error ocurred while calling log_event.php"},
      {"empty", backend::Fault::EmptyBody(), "Kelm: Unparceable json from log_event.php"},
      {"cut short", backend::Fault::MalformedBody(), "Kelm: Unparceable json from log_event.php"},
      {"html", backend::Fault::HtmlPage(), "Kelm: Unparceable json from log_event.php"},
      {"null", backend::Fault::NullBody(), "Kelm: Error received from log_event.php"},
      {"a list", backend::Fault::Body("[1,2]"), "Kelm: Error received from log_event.php"},
  };
  for (const auto& c : cases) {
    // Several cases expect the same text, such as the dropped call and the 500, so a line left by
    // the case before could pass for this one's.
    world().log().Clear();
    server().kelm().InjectFault(Kelm::kLogEventScript, c.fault, 1);
    auto reply = PostAndWait(Kelm::kLogEventScript, {{"event_name", "x"}});
    EXPECT_FALSE(reply.has_value()) << c.what;
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.line)) << c.what;
  }
  Settle();
  ExpectNoSecretLogged();
}

// Unlike an unreadable reply, a JSON object with an error is logged and also passed on. A callback
// therefore cannot take the presence of a reply as success and has to look inside it.
TEST_F(KelmTest, ARefusalStillHandsTheWholeReplyOver) {
  server().kelm().InjectFault(Kelm::kLogEventScript, backend::Fault::ErrorObject("busy"), 1);
  auto reply = PostAndWait(Kelm::kLogEventScript, {});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(JsonReader::String(*reply, "error"), "busy");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Kelm: Error received from log_event.php. busy"));
}

TEST_F(KelmTest, ACallbackThatThrowsIsLoggedAndTheRequestEnds) {
  KelmWww::DoPost(Kelm::kLogEventScript, {},
                  [](const std::optional<Json>&) { throw std::runtime_error("boom"); });
  // Waiting here shows that the request object goes away although its callback threw; if it stayed
  // alive, Settle would reach its limit and fail.
  Settle();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "boom"));
}

TEST_F(KelmTest, PlayerRecordIsStoredOnlyWhenReadable) {
  // What counts is that a success member exists, not its value: the first row is stored and its
  // "3" is read as the number 3. Without that member a usable id is ignored quietly. An object as
  // id or "soon" as number is logged as unreadable, while empty texts leave "" and 0 with no error
  // line.
  struct Case {
    const char* what;
    std::string body;
    std::string playerId;
    int64_t dsr;
    bool errorLine;
  } cases[] = {
      {"success false still carries the id", R"({"success":false,"player_id":"77","dsr":"3"})",
       "77", 3, false},
      {"no success member", R"({"player_id":"77","dsr":3})", "", 0, false},
      {"wrong types", R"({"success":true,"player_id":{"a":1},"dsr":"soon"})", "", 0, true},
      {"empty id", R"({"success":true,"player_id":"","dsr":""})", "", 0, false},
  };
  for (const auto& c : cases) {
    // The first case stores "77", so without a new world the later cases could not show that they
    // leave the id empty.
    RestartWorld();
    server().kelm().InjectFault(Kelm::kSavePlayerScript, backend::Fault::Body(c.body), 1);
    Kelm::ReportAppStarted();
    Settle();
    EXPECT_EQ(Kelm::PlayerId(), c.playerId) << c.what;
    EXPECT_EQ(Kelm::Dsr(), c.dsr) << c.what;
    // The attribution service must hold the same id as the SDK, and none when no id was accepted.
    EXPECT_EQ(platform::AttributionStandIn::Current().CustomUserId(), c.playerId) << c.what;
    EXPECT_EQ(Logged(engine::LogLevel::Error, "unreadable"), c.errorLine) << c.what;
  }
}

TEST_F(KelmTest, AppStartReportsThePlayerAndHooksLowMemoryOnce) {
  // Set before the report is made, because the field is built from it: "sv" and "SE" become
  // "sv_SE".
  platform::SystemServicesStandIn::Current().locale = platform::PhoneLocale{"sv", "SE"};
  Kelm::ReportAppStarted();
  Kelm::ReportAppStarted();
  Settle();
  EXPECT_TRUE(Kelm::LowMemoryHooked());
  auto calls = KelmCalls(Kelm::kSavePlayerScript);
  // Both starts are reported to the service; only the low-memory hook is limited to one.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Field("locale"), "sv_SE");
  EXPECT_EQ(calls[0].Field("platform"), "android");
  EXPECT_EQ(calls[0].Field("device_id"), "a1b2c3d4e5f60718");
  EXPECT_EQ(calls[0].Field("version"), world().device().appVersion);
  // No fault is injected here, so this id comes from the service's own answer.
  EXPECT_FALSE(Kelm::PlayerId().empty());
  EXPECT_EQ(platform::AttributionStandIn::Current().CustomUserId(), Kelm::PlayerId());
}

TEST_F(KelmTest, StoredDeviceIdWinsAndAClearedStoreAsksThePlatformAgain) {
  auto& system = platform::SystemServicesStandIn::Current();
  engine::PlayerPrefs::SetString(KelmUtils::kDeviceIdPref, "stored-id");
  EXPECT_EQ(KelmUtils::GetDeviceId(), "stored-id");
  // A stored id is returned without the platform being asked at all.
  EXPECT_EQ(system.calls().Count("SecureDeviceId"), 0u);

  engine::PlayerPrefs::DeleteAll();
  // Clearing the preferences is paired with a new world, so that neither the store nor anything
  // held in memory can still supply "stored-id".
  RestartWorld();
  // Fetched again because the reference above was taken before the restart.
  platform::SystemServicesStandIn::Current().deviceId = "platform-id";
  EXPECT_EQ(KelmUtils::GetDeviceId(), "platform-id");
  // The platform's answer is written back, so the next lookup finds it in the store.
  EXPECT_EQ(engine::PlayerPrefs::GetString(KelmUtils::kDeviceIdPref), "platform-id");
}

// The two missing ids are treated differently: without a device id the field is absent from the
// request, while a failed advertising id is sent as an empty text. Leaving the preference unset
// means that no false id can win over the platform later.
TEST_F(KelmTest, WithoutADeviceIdTheFieldIsLeftOutAndNothingStored) {
  platform::SystemServicesStandIn::Current().deviceId = std::nullopt;
  platform::SystemServicesStandIn::Current().advertisingIdError = "no play services";
  Kelm::ReportAppStarted();
  Settle();
  auto calls = KelmCalls(Kelm::kSavePlayerScript);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].Field("device_id").has_value());
  EXPECT_EQ(calls[0].Field("advertising_id"), "");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(KelmUtils::kDeviceIdPref));
  // The service refuses a player without a device; nothing is stored.
  EXPECT_EQ(Kelm::PlayerId(), "");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Kelm: Error received from save_player.php"));
}

TEST_F(KelmTest, AllZeroAdvertisingIdIsAskedForAgain) {
  auto& system = platform::SystemServicesStandIn::Current();
  system.advertisingId = KelmUtils::kZeroAdvertisingId;
  EXPECT_EQ(KelmUtils::GetAdvertisingIdentifier(), KelmUtils::kZeroAdvertisingId);
  system.advertisingId = "real-id";
  EXPECT_EQ(KelmUtils::GetAdvertisingIdentifier(), "real-id");
  EXPECT_EQ(KelmUtils::GetAdvertisingIdentifier(), "real-id");
  // Three lookups make two platform calls. The first returns the zero id, which is not kept; the
  // second asks again and gets "real-id"; the third is answered from memory.
  EXPECT_EQ(system.calls().Count("AdvertisingId"), 2u);
}

TEST_F(KelmTest, EventsAreLowerCasedEverywhereAndGuarded) {
  Kelm::TrackEvent("City_Balance");
  // The plain call before this one has already set the guard, so asking for once now sends
  // nothing. The guard is written on every first sending, whether or not once was given.
  Kelm::TrackEvent("City_Balance", /*once=*/true);
  Settle();
  EXPECT_THAT(EventsSent(), ElementsAre("city_balance"));
  // An event without parameters sends the text "null", not a missing field.
  EXPECT_EQ(KelmCalls(Kelm::kLogEventScript)[0].Field("event_parameters"), "null");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EventTracking_city_balance"), 1);
  EXPECT_EQ(AnalyticsNamed("city_balance"), 1);
  EXPECT_EQ(AnalyticsNamed("City_Balance"), 0);
  const auto social = SocialNamed("city_balance");
  ASSERT_EQ(social.size(), 1u);
  EXPECT_THAT(social[0].params, IsEmpty());

  // The guard survives a restart; without `once` the event goes again.
  RestartWorld();
  Kelm::TrackEvent("city_balance", true);
  // With skipExternal the event still reaches the SDK's own service but neither analytics nor the
  // social network.
  Kelm::TrackEvent("Other", false, /*skipExternal=*/true);
  Settle();
  // The first entry dates from before the restart; the guarded call added nothing, and "Other" was
  // lower-cased.
  EXPECT_THAT(EventsSent(), ElementsAre("city_balance", "other"));
  EXPECT_EQ(AnalyticsNamed("city_balance") + AnalyticsNamed("other"), 0);
  EXPECT_THAT(SocialNamed("other"), IsEmpty());
}

TEST_F(KelmTest, MappedParametersReachTheAttributionService) {
  // The remote config is dereferenced next, so the manager has to exist first.
  FirebaseManager::EnsureCreated();
  (*FirebaseManager::RemoteConfig())[FirebaseManager::kAdjustEvents] =
      R"({"traveled|transport|plane":"tok1"})";
  // The mapping key joins event, parameter and value in lower case, so "Traveled" with transport
  // "Plane" has to match "traveled|transport|plane". The city parameter is not part of the key but
  // is still sent along.
  const KelmEventParameters parameters{{"transport", "Plane"}, {"city", "7"}};

  Kelm::TrackMultiParametricEvent("Traveled", parameters, /*skipExternal=*/true);
  EXPECT_THAT(platform::AttributionStandIn::Current().Events(), IsEmpty());
  EXPECT_EQ(AnalyticsNamed("traveled"), 0);
  EXPECT_THAT(SocialNamed("traveled"), IsEmpty());

  Kelm::TrackMultiParametricEvent("Traveled", parameters);
  Settle();
  const auto& attribution = platform::AttributionStandIn::Current().Events();
  ASSERT_EQ(attribution.size(), 1u);
  // The event goes out under its lower-cased name and not as the mapped "tok1". The parameter
  // values keep their case, as "Plane" below shows.
  EXPECT_EQ(attribution[0].name, "traveled");
  EXPECT_THAT(attribution[0].attributes,
              ElementsAre(Pair("transport", "Plane"), Pair("city", "7")));
  // Analytics and the social network hear it from the fan-out and directly.
  EXPECT_EQ(AnalyticsNamed("traveled"), 2);
  const auto social = SocialNamed("traveled");
  ASSERT_EQ(social.size(), 2u);
  for (const auto& event : social)
    EXPECT_THAT(event.params, ElementsAre(Pair("transport", "Plane"), Pair("city", "7")));
  // Both calls reached the SDK's service, the skipExternal one first, so index 1 is the full one.
  // Its JSON keeps the order in which the parameters were given, not key order.
  auto calls = KelmCalls(Kelm::kLogEventScript);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].Field("event_parameters"), R"({"transport":"Plane","city":"7"})");
}

// The guard is the hash of the raw text, stored as a preference, so it outlives a restart and
// depends on each character of the text.
TEST_F(KelmTest, AbTestEventGoesOncePerDistinctText) {
  const std::string text =
      R"({"event_name":"Checkout_Test","parameters":[{"key":"variant","value":"B"}]})";
  // Known answer from python3: hashlib.sha1(text.encode()).hexdigest()
  const std::string guard = "AB_00d9d8b1ec457a60d6a6bfbeb5d72b983b207c8b";

  Kelm::TrackABTestEvent(text);
  Settle();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(guard), 1);
  EXPECT_THAT(EventsSent(), ElementsAre("checkout_test"));
  EXPECT_EQ(KelmCalls(Kelm::kLogEventScript)[0].Field("event_parameters"), R"({"variant":"B"})");

  RestartWorld();
  Kelm::TrackABTestEvent(text);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Already logged the AB-test event."));
  // Differs from the first text only by a space after a colon. The content is equal but the hash
  // is not, so the event is sent a second time.
  Kelm::TrackABTestEvent(
      R"({"event_name": "Checkout_Test","parameters":[{"key":"variant","value":"B"}]})");
  Settle();
  EXPECT_THAT(EventsSent(), ElementsAre("checkout_test", "checkout_test"));
}

// Each text fails in its own way: not JSON, not an object, no event name, and the key "a" given
// twice.
TEST_F(KelmTest, BrokenAbTestTextsSendNothingAndAreNotTriedAgain) {
  const char* texts[] = {
      "not json",
      "[1,2]",
      R"({"parameters":[]})",
      R"({"event_name":"dup","parameters":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})",
  };
  for (const char* text : texts) {
    Kelm::TrackABTestEvent(text);
    // The guard must be 1 even though nothing was sent; otherwise the same broken text would be
    // parsed again each time it arrives.
    EXPECT_EQ(
        engine::PlayerPrefs::GetInt(Kelm::kAbTestPrefix + ToLowerHex(KelmWww::CalculateSHA1(text))),
        1)
        << text;
  }
  Settle();
  EXPECT_THAT(EventsSent(), IsEmpty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "repeats"));
}

TEST_F(KelmTest, SessionTrackerFollowsFocus) {
  Kelm::StartSessionTracker();
  Kelm::StartSessionTracker();  // a second one removes itself
  Frames(2);
  Settle();
  EXPECT_EQ(KelmCalls(Kelm::kSessionStartedScript).size(), 1u);

  // Each focus change is settled on its own, so the end of the first session is delivered before
  // the next one starts. The totals are then one end and two starts, the first start dating from
  // the tracker's creation.
  world().SetFocus(false);
  Settle();
  world().SetFocus(true);
  Settle();
  EXPECT_EQ(KelmCalls(Kelm::kSessionEndedScript).size(), 1u);
  EXPECT_EQ(KelmCalls(Kelm::kSessionStartedScript).size(), 2u);
  EXPECT_THAT(ScriptsPosted(), IsEmpty());  // nothing went to the game backend
  ASSERT_NE(KelmSessionTracker::Instance(), nullptr);
  EXPECT_EQ(KelmSessionTracker::Instance()->gameObject()->name(), KelmSessionTracker::kObjectName);
}

// The text "1" means shared. The first message uses up the waiting callback, so the identical
// second one finds nobody to tell and the list keeps a single true.
TEST_F(KelmTest, ShareResultReachesTheWaitingCallbackOnce) {
  Kelm::StartSessionTracker();
  Frames(1);
  std::vector<bool> results;
  KelmUtils::ShareCallback() = [&](bool shared) { results.push_back(shared); };
  auto* tracker = KelmSessionTracker::Instance()->gameObject();
  tracker->SendMessage(KelmSessionTracker::kShareMessage, std::string("1"));
  tracker->SendMessage(KelmSessionTracker::kShareMessage, std::string("1"));
  EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(KelmTest, PrivacyRequestsReportTheServiceAnswer) {
  // In the first case no fault is injected and the service itself turns the request down, because
  // the id is not this device's user. For the others, only a readable reply with success true
  // counts as yes.
  struct Case {
    const char* what;
    std::optional<backend::Fault> fault;
    bool expected;
  } cases[] = {
      {"not this device's user", std::nullopt, false},
      {"accepted", backend::Fault::Body(R"({"success":true,"code":0})"), true},
      {"success false", backend::Fault::Body(R"({"success":false,"code":3})"), false},
      {"unreadable", backend::Fault::MalformedBody(), false},
  };
  for (const auto& c : cases) {
    for (const char* script : {Kelm::kRequestDataInfoScript, Kelm::kRequestAccountDeletionScript}) {
      // The fault is set for each script, because the two requests below go to different ones.
      if (c.fault) server().kelm().InjectFault(script, *c.fault, 1);
    }
    std::vector<bool> answers;
    Kelm::RequestDataInfo(987654, {{"uid", "987654"}, {"email", ""}},
                          [&](bool ok) { answers.push_back(ok); });
    Kelm::RequestAccountDeletion("987654", std::nullopt, [&](bool ok) { answers.push_back(ok); });
    // Both callbacks must have run, in either order, since the two expected answers are equal.
    EXPECT_TRUE(RunUntil([&] { return answers.size() == 2; }, 10)) << c.what;
    EXPECT_THAT(answers, ElementsAre(c.expected, c.expected)) << c.what;
  }
  // Taken from the first case, whose calls head the list. An email of nullopt leaves the field
  // out, whereas the empty email in the extra info is sent as "".
  auto deletion = KelmCalls(Kelm::kRequestAccountDeletionScript).at(0);
  EXPECT_FALSE(deletion.Field("notify_email").has_value());
  EXPECT_EQ(KelmCalls(Kelm::kRequestDataInfoScript).at(0).Field("extra_info"),
            R"({"uid":"987654","email":""})");
}

TEST_F(KelmTest, AttributionSetsTheMediaSourceProperties) {
  // A missing or unreadable text counts as organic, and an organic status wins over a named
  // source. The site is reported for the ad network but dropped for "social_int", although that
  // row has one too. The last row has no status and is still treated as paid.
  struct Case {
    const char* what;
    std::optional<std::string> json;
    std::string source, campaign, site;
  } cases[] = {
      {"none", std::nullopt, "Organic", "", ""},
      {"not json", "garbage", "Organic", "", ""},
      {"organic", R"({"af_status":"Organic","media_source":"x"})", "Organic", "", ""},
      {"paid",
       R"({"af_status":"Non-organic","media_source":"social_int","campaign":"c1","af_siteid":"s"})",
       "social_int", "c1", ""},
      {"ad network with site", R"({"media_source":"admediation_int","af_siteid":"s9"})",
       "admediation_int", "", "s9"},
  };
  for (const auto& c : cases) {
    // Properties set by one case would otherwise remain for the next, where empty values are
    // expected.
    RestartWorld();
    Kelm::AttributeUser(c.json);
    auto& cloud = platform::CloudServicesStandIn::Current();
    EXPECT_EQ(cloud.UserProperty("media_source"), c.source) << c.what;
    EXPECT_EQ(cloud.UserProperty("media_source_campaign"), c.campaign) << c.what;
    EXPECT_EQ(cloud.UserProperty("media_source_site"), c.site) << c.what;
  }
  Settle();
}

}  // namespace
