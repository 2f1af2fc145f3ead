// The backend request client against the real loopback backend: common
// fields, signing, strict order, the per-day cache and every failure row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Localization.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/GameSettings.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

using Reply = std::optional<std::string>;
using JsonReply = std::optional<Json>;

class WwwManagerTest : public testing_support::GameTest {
 protected:
  // The base set-up comes first, since the device, the preferences and the backend used here rest
  // on it. The session is read only after GiveDevice, which stores it.
  void SetUp() override {
    GameTest::SetUp();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    // This translation is what the requests send as "l"; the two below are the popup texts the
    // failure tests look for.
    src.SetTranslation("LOCALE_ID", "en", "en_US");
    src.SetTranslation("Common texts/COMMON_NO_CONNECTION", "en", "No connection");
    src.SetTranslation("Common texts/COMMON_SCRIPT_ERROR", "en", "Something went wrong");
    engine::LocalizationManager::AddSource(std::move(src));
    uid_ = GiveDevice();
    session_ = engine::PlayerPrefs::GetString(WwwManager::kSessionPref);
    // The default good reply. Tests inject faults in front of it or replace it.
    Answer("get_city_data.php", R"({"success":true,"code":0,"data":{"city":"Paris"}})");
  }

  // The fields without the request id, which is checked for its form.
  static backend::Fields WithoutRequestId(const backend::ScriptCall& call) {
    // Copied in their order, because the tests compare the order of the fields too.
    backend::Fields out;
    for (const auto& field : call.fields) {
      if (field.first != WwwManager::kRequestIdField) out.push_back(field);
    }
    return out;
  }
  // The form is 32 lower-case hex digits; the value differs from request to request, so it can't
  // be compared with a constant.
  static bool IsRequestId(const std::optional<std::string>& rid) {
    return rid && rid->size() == 32 &&
           rid->find_first_not_of("0123456789abcdef") == std::string::npos;
  }

  // Posts and runs frames until the callback ran (or the limit passed).
  Reply PostAndWait(const std::string& script, std::optional<FormFields> fields = {}) {
    // Kept apart from the reply, because a null reply is a proper answer after a failure and must
    // not look like "not called yet".
    bool called = false;
    Reply got;
    WwwManager::DoPost(ApiUrl() + script, std::move(fields), [&](const Reply& r) {
      called = true;
      got = r;
    });
    EXPECT_TRUE(RunUntil([&] { return called; }, 120)) << script << " never called back";
    return got;
  }

  // The same through the variant that hands over the reply object.
  JsonReply PostJsonAndWait(const std::string& script, std::optional<FormFields> fields = {}) {
    bool called = false;
    JsonReply got;
    WwwManager::DoPostJson(ApiUrl() + script, std::move(fields), [&](const JsonReply& r) {
      called = true;
      got = r;
    });
    // Checked here, so a test that gets none back knows the callback really handed over none.
    EXPECT_TRUE(RunUntil([&] { return called; }, 120)) << script << " never called back";
    return got;
  }

  // Lets queued work (error reports, retries) finish.
  void Settle() {
    // An error report is a request of its own, queued behind the one that failed. Without this
    // wait a test would count the reports too early.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 120);
    Frames(2);
  }

  // Null when no popup is on screen.
  SimplePopupHandler* Popup() { return SimplePopupHandler::SimplePopupInstance(); }

  std::string uid_;
  std::string session_;
};

TEST_F(WwwManagerTest, NullFieldsSendExactlyTheCommonFieldsInOrder) {
  // The weather and its factor are set so that "w" differs from its plain value of 1.
  Player::Data().weather = WeatherTypes::Rain;
  Player::SetWeatherEnergyFactor(1.5f);
  // An offset of 5 h 30 min is sent as "5": the field carries whole hours.
  world().clock().SetOffset(5 * 3600 + 30 * 60);
  ASSERT_TRUE(PostAndWait("get_city_data.php"));
  auto calls = Calls("get_city_data.php");
  ASSERT_EQ(calls.size(), 1u);
  // The six common fields, the session secret (which no record shows), and
  // the request's own id last.
  EXPECT_EQ(WithoutRequestId(calls[0]), (backend::Fields{{"uid", uid_},
                                                         {"l", "en_US"},
                                                         {"w", "1.5"},
                                                         {"utc", "5"},
                                                         {"eph", "50"},
                                                         {"tbe", "0"},
                                                         {"st", "<redacted>"}}));
  EXPECT_EQ(calls[0].fields.back().first, "rid");
  EXPECT_TRUE(IsRequestId(calls[0].Field("rid")));
}

TEST_F(WwwManagerTest, WithoutAUserIdTheRequestStillGoesAndTheGapIsLogged) {
  // Takes away the user id and the session secret together, so neither "uid" nor "st" can be sent.
  WwwManager::ForgetUser();
  world().clock().SetOffset(-5 * 3600);
  ASSERT_TRUE(PostAndWait("get_city_data.php"));
  auto calls = Calls("get_city_data.php");
  ASSERT_EQ(calls.size(), 1u);
  // What remains is l, w, utc, eph and tbe.
  ASSERT_EQ(WithoutRequestId(calls[0]).size(), 5u);
  EXPECT_FALSE(calls[0].Field("st"));
  EXPECT_EQ(calls[0].fields[0].first, "l");
  EXPECT_EQ(calls[0].Field("utc"), "-5");
  // The factor 1 is written without decimals.
  EXPECT_EQ(calls[0].Field("w"), "1");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Missing PlayerPref with name uid."));
}

// The common fields fill gaps only: one the caller already gave is neither overwritten nor added a
// second time, and the rest follow behind the caller's.
TEST_F(WwwManagerTest, CallerFieldsComeFirstAndKeepTheirValues) {
  ASSERT_TRUE(
      PostAndWait("get_city_data.php", FormFields{{"c", "6"}, {"uid", "99"}, {"tbe", "1"}}));
  auto calls = Calls("get_city_data.php");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(WithoutRequestId(calls[0]), (backend::Fields{{"c", "6"},
                                                         {"uid", "99"},
                                                         {"tbe", "1"},
                                                         {"l", "en_US"},
                                                         {"w", "1"},
                                                         {"utc", "0"},
                                                         {"eph", "50"},
                                                         {"st", "<redacted>"}}));
  // A caller's own secret and request id are kept too.
  ASSERT_TRUE(PostAndWait("get_city_data.php", FormFields{{"rid", "feed"}, {"st", "mine"}}));
  calls = Calls("get_city_data.php");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].fields.front(), (std::pair<std::string, std::string>{"rid", "feed"}));
  // The caller's two and the six common ones: had "rid" or "st" been added again, there would be
  // more.
  EXPECT_EQ(calls[1].fields.size(), 8u);
}

TEST_F(WwwManagerTest, TheSessionSecretGoesWithEveryRequestAndEachRequestHasItsOwnId) {
  // The one the backend handed out, sent as "st": the backend's record hides
  // it, so its own handler looks.
  std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> seen;
  // Replies are handled by the script itself here, as its call still carries the real secret.
  server().Handle("probe.php", [&seen](const backend::ScriptCall& call) {
    seen.emplace_back(call.Field("st"), call.Field("rid"));
    return backend::Reply::Text(R"({"success":true})", "application/json");
  });
  ASSERT_TRUE(PostAndWait("probe.php"));
  ASSERT_TRUE(PostAndWait("probe.php"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, session_);
  EXPECT_EQ(seen[1].first, session_);
  EXPECT_TRUE(IsRequestId(seen[0].second));
  // Two posts alike in everything else must still differ in their id, or the second could pass for
  // a repeat of the first.
  EXPECT_NE(seen[0].second, seen[1].second);

  // A new world reads the secret back from the preferences.
  RestartWorld();
  // The new world starts without the old one's state in memory, so the secret can come only from
  // the preferences.
  ASSERT_TRUE(PostAndWait("probe.php"));
  EXPECT_EQ(seen.back().first, session_);
}

TEST_F(WwwManagerTest, TheRetryAfterATransportFailureSendsTheSameFieldsAndSignature) {
  // One dropped connection, so the first try fails and the client's own retry gets the good reply.
  server().InjectFault("get_city_data.php", backend::Fault::Drop(), 1);
  ASSERT_TRUE(PostAndWait("get_city_data.php", FormFields{{"c", "6"}}));
  auto calls = Calls("get_city_data.php");
  ASSERT_EQ(calls.size(), 2u);
  // This includes the request id. A retry with a new one would look like a new request to the
  // backend, which could then run it twice.
  EXPECT_EQ(calls[1].fields, calls[0].fields);
  EXPECT_EQ(calls[1].QueryField("auth"), calls[0].QueryField("auth"));
  EXPECT_TRUE(IsRequestId(calls[0].Field("rid")));
}

// The fields are put in one fixed order before signing, so the caller's order has no effect. The
// literal digest also catches a change in the scheme that client and backend might make together.
TEST(RequestSignature, KnownAnswerForTwoFieldsInEitherOrder) {
  const std::string key = GameSettings::kDefaultSigningKey;
  const std::string expected = "e62de25da4a17d603abb775828335bf23f84c0f4";
  EXPECT_EQ(WwwManager::Sign(FormFields{{"b", "2"}, {"a", "1"}}, key), expected);
  EXPECT_EQ(WwwManager::Sign(FormFields{{"a", "1"}, {"b", "2"}}, key), expected);
}

TEST_F(WwwManagerTest, SignatureTravelsInTheQueryAndTheBackendAcceptsIt) {
  Answer("with_query.php", R"({"success":true})");
  Reply plain = PostAndWait("get_city_data.php", FormFields{{"b", "2"}, {"a", "1"}});
  // The address already has a query, so the signature has to join it and leave "x" as it was.
  Reply queried = PostAndWait("with_query.php?x=1", FormFields{{"b", "2"}});
  ASSERT_TRUE(plain);
  ASSERT_TRUE(queried);
  auto calls = server().Received();
  ASSERT_EQ(calls.size(), 2u);
  // The session secret is signed like every field; the record hides it.
  FormFields sent;
  // The record shows the secret as redacted, so the real one is put back; a signature made over
  // the redacted text would not match.
  for (auto& [k, v] : calls[0].fields) sent.Set(k, k == WwwManager::kSessionField ? session_ : v);
  // Signed over all that was sent, the common fields and the request id included.
  EXPECT_EQ(calls[0].QueryField("auth"), WwwManager::Sign(sent, GameSettings::kDefaultSigningKey));
  EXPECT_EQ(calls[1].QueryField("x"), "1");
  EXPECT_TRUE(calls[1].QueryField("auth").has_value());
  // The signature stays out of the body: it is made from the body's fields and so can't be one of
  // them.
  for (auto& c : calls)
    for (auto& [k, v] : c.fields) EXPECT_NE(k, "auth");
}

// A's callback posts C while B is already waiting. C has to line up behind B and not slip in as
// the next request.
TEST_F(WwwManagerTest, RequestsGoOneAtATimeAndACallbackPostsBehindTheWaitingOnes) {
  std::vector<std::string> events;
  for (const char* s : {"a.php", "b.php", "c.php"}) Answer(s, R"({"success":true})");
  WwwManager::DoPost(ApiUrl() + "a.php", {}, [&](const Reply&) {
    // A count of one at this moment shows that B was not sent while A was still running.
    events.push_back("a done, server saw " + std::to_string(server().Received().size()));
    WwwManager::DoPost(ApiUrl() + "c.php", {}, [&](const Reply&) { events.push_back("c done"); });
  });
  WwwManager::DoPost(ApiUrl() + "b.php", {}, [&](const Reply&) { events.push_back("b done"); });
  ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }, 60));
  EXPECT_THAT(events, ElementsAre("a done, server saw 1", "b done", "c done"));
  EXPECT_THAT(ScriptsPosted(), ElementsAre("a.php", "b.php", "c.php"));
}

TEST_F(WwwManagerTest, CachedReplyIsServedTheSameGameDayAndFetchedAgainTheNext) {
  CurrencyManager::SetTrekvaleDay(3);
  // Posts the same request each time and tells through calledSync whether the callback ran before
  // DoPost returned, which is how an answer from the cache differs from a fetched one.
  auto post = [&](bool* calledSync) {
    Reply got;
    bool called = false;
    WwwManager::DoPost(ApiUrl() + "get_city_data.php", FormFields{{"nk", "1"}},
                       [&](const Reply& r) {
                         called = true;
                         got = r;
                       },
                       {.cachedPerQzDay = true});
    *calledSync = called;
    RunUntil([&] { return called; }, 60);
    return got;
  };
  bool sync = false;
  ASSERT_TRUE(post(&sync));
  EXPECT_FALSE(sync);
  std::string dayThreeKey =
      WwwManager::CacheKey(ApiUrl() + "get_city_data.php", FormFields{{"nk", "1"}});
  // A prefix of 6 characters and a digest of 40.
  EXPECT_EQ(dayThreeKey.size(), 6u + 40u);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(dayThreeKey));

  ASSERT_TRUE(post(&sync));
  EXPECT_TRUE(sync);  // answered before DoPost returned
  // Still one call on the server, so the second answer came from the stored text.
  EXPECT_EQ(Calls("get_city_data.php").size(), 1u);

  // The day goes into the key, so the text stored on day 3 is no longer found.
  CurrencyManager::SetTrekvaleDay(4);
  ASSERT_TRUE(post(&sync));
  EXPECT_FALSE(sync);
  EXPECT_EQ(Calls("get_city_data.php").size(), 2u);
  // A new day does not remove the old entry; it is merely not looked up.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(dayThreeKey));

  // Clears the entry of the current day, day 4, so the same request has to go out a third time.
  WwwManager::ClearCache(ApiUrl() + "get_city_data.php", FormFields{{"nk", "1"}});
  ASSERT_TRUE(post(&sync));
  EXPECT_FALSE(sync);
  EXPECT_EQ(Calls("get_city_data.php").size(), 3u);
}

// Differs from a plain request, whose callback gets null after a failure: with the daily cache a
// failed fetch stays silent.
TEST_F(WwwManagerTest, CachedRequestThatFailsNeverCallsBackAndStoresNothing) {
  server().InjectFault("get_city_data.php", backend::Fault::MalformedBody(), 1);
  bool called = false;
  WwwManager::DoPost(ApiUrl() + "get_city_data.php", {}, [&](const Reply&) { called = true; },
                     {.cachedPerQzDay = true});
  // Waits for the queue to empty, as waiting for a callback that must not come would just use up
  // the limit.
  Settle();
  EXPECT_FALSE(called);
  EXPECT_FALSE(
      engine::PlayerPrefs::HasKey(WwwManager::CacheKey(ApiUrl() + "get_city_data.php", {})));
}

// The parsed variant of a cached request: the stored text, as received, is
// what a later call on the same day reads; a fetch that fails stores nothing
// and calls nobody back; a stored text that is no object reads as none.
TEST_F(WwwManagerTest, CachedParsedRequestHandsOverTheStoredReplyParsed) {
  CurrencyManager::SetTrekvaleDay(3);
  const std::string body = R"({"success":true,"code":0,"data":{"city":"Lyon","stops":["a","b"]}})";
  Answer("get_newspaper.php", body);
  const std::string url = ApiUrl() + "get_newspaper.php";
  auto post = [&](bool* calledSync) {
    std::vector<JsonReply> got;
    WwwManager::DoPostJson(url, FormFields{{"nk", "1"}},
                           [&](const JsonReply& r) { got.push_back(r); }, {.cachedPerQzDay = true});
    *calledSync = !got.empty();
    RunUntil([&] { return !got.empty(); }, 60);
    // The extra wait lets a wrong second callback arrive before the replies are counted.
    Settle();
    EXPECT_EQ(got.size(), 1u);
    return got.empty() ? JsonReply() : got[0];
  };
  const Json expected = *JsonReader::ParseObject(body);
  bool sync = true;
  EXPECT_EQ(post(&sync), expected);
  EXPECT_FALSE(sync);
  const std::string key = WwwManager::CacheKey(url, FormFields{{"nk", "1"}});
  // The text is stored as received, not written anew from the parsed object.
  EXPECT_EQ(engine::PlayerPrefs::GetString(key), body);

  // The backend now answers differently, so getting the old object again proves that it was not
  // asked.
  Answer("get_newspaper.php", R"({"success":true,"data":{"city":"changed"}})");
  EXPECT_EQ(post(&sync), expected);
  EXPECT_TRUE(sync);  // answered before DoPostJson returned
  EXPECT_EQ(Calls("get_newspaper.php").size(), 1u);

  // Valid JSON, but an array. The caller gets none at once; the bad entry does not lead to a new
  // fetch.
  engine::PlayerPrefs::SetString(key, "[1,2]");
  EXPECT_EQ(post(&sync), JsonReply());
  EXPECT_TRUE(sync);
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     "The cached reply of get_newspaper.php is not a JSON object."));

  // Day 4 has no entry yet, so the request goes out and meets the fault.
  CurrencyManager::SetTrekvaleDay(4);
  server().InjectFault("get_newspaper.php", backend::Fault::MalformedBody(), 1);
  bool called = false;
  WwwManager::DoPostJson(url, FormFields{{"nk", "1"}}, [&](const JsonReply&) { called = true; },
                         {.cachedPerQzDay = true});
  Settle();
  EXPECT_FALSE(called);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(WwwManager::CacheKey(url, FormFields{{"nk", "1"}})));
}

enum class PopupKind { None, ScriptError, NoConnection };

// One way a request can go wrong and what the player, the error report, the log and the caller get
// from it.
struct FailureRow {
  const char* name;
  // Each fault is used up by one call. A transport failure is tried once more, so a row needs two
  // of them for the request to fail.
  std::vector<backend::Fault> faults;  // applied to the next calls, in order
  PopupKind popup;
  bool reported;        // posted to error_reporting.php
  bool repliedText;     // the callback got the text (else null)
  // Empty is a demand too: then no line at error level may exist at all.
  const char* logPart;  // a line that must be written ("" for none at error level)
};

// Lets GoogleTest print the row's name where it would otherwise dump the bytes of the struct.
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class WwwFailureTest : public WwwManagerTest, public ::testing::WithParamInterface<FailureRow> {
 protected:
  // The popup, the report and the log lines a row makes, whichever variant
  // posted.
  void ExpectSideEffects(const FailureRow& row) {
    switch (row.popup) {
      case PopupKind::None:
        EXPECT_EQ(Popup(), nullptr);
        break;
      // A script error can be closed by the player, so it offers Okey and no restart.
      case PopupKind::ScriptError:
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->title, "Error");
        EXPECT_EQ(Popup()->text, "Something went wrong");
        EXPECT_TRUE(Popup()->OkeyButton->activeSelf());
        EXPECT_FALSE(Popup()->RestartButton->activeSelf());
        break;
      // Without a connection the only way on is a restart: Okey is hidden and the background's
      // collider is off.
      case PopupKind::NoConnection:
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->text, "No connection");
        EXPECT_FALSE(Popup()->OkeyButton->activeSelf());
        EXPECT_TRUE(Popup()->RestartButton->activeSelf());
        EXPECT_FALSE(Popup()->Background->GetComponent<engine::BoxCollider2D>()->enabled());
        break;
    }
    // The report goes to a script of its own, so it is told apart from the failed call; it must
    // name the script that failed.
    auto reports = Calls("error_reporting.php");
    EXPECT_EQ(reports.size(), row.reported ? 1u : 0u);
    if (row.reported && !reports.empty()) {
      EXPECT_EQ(reports[0].Field("script_name"), "get_city_data.php");
      EXPECT_TRUE(reports[0].Field("error").has_value());
    }
    // An expected part may stand anywhere among the error lines; an empty one asks that there be
    // none.
    if (*row.logPart) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, row.logPart)) << row.logPart;
    } else {
      EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0u);
    }
  }
};

TEST_P(WwwFailureTest, EachFailureGivesItsPopupLogReportAndCallback) {
  const FailureRow& row = GetParam();
  // Queued in order, one call each: after a single drop the retry already meets the normal reply.
  for (auto& f : row.faults) server().InjectFault("get_city_data.php", f, 1);
  Reply got = PostAndWait("get_city_data.php");
  // The callback can come before the error report is posted, so the queue is emptied before the
  // reports are counted.
  Settle();
  EXPECT_EQ(got.has_value(), row.repliedText);
  ExpectSideEffects(row);
}

// The parsed variant meets every row the same way: none where the text
// would be null, with the same popup, report and log.
TEST_P(WwwFailureTest, EachFailureGivesTheParsedVariantNone) {
  const FailureRow& row = GetParam();
  for (auto& f : row.faults) server().InjectFault("get_city_data.php", f, 1);
  JsonReply got = PostJsonAndWait("get_city_data.php");
  Settle();
  EXPECT_EQ(got.has_value(), row.repliedText);
  if (got) {
    // Having a value is not enough: the parsed variant promises an object.
    EXPECT_TRUE(got->is_object());
  }
  ExpectSideEffects(row);
}

// Each popup that opens is told once, with its script; a feature that
// shows its own message (skipErrorPopup) gets the same callback and no
// popup at all.
TEST_P(WwwFailureTest, EachOpenedPopupIsToldOnceAndSkipErrorPopupShowsNone) {
  const FailureRow& row = GetParam();
  std::vector<std::string> told;
  auto& hook = WwwManager::hooks().errorShown;
  // The hook outlives this test's local variables, and the lambda below refers to one of them, so
  // the old hook is put back at the end.
  auto saved = hook;
  hook = [&](const std::string& script) { told.push_back(script); };
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipErrorPopup" : "default");
    told.clear();
    // The faults of the first round are used up, so the second round needs its own.
    for (auto& f : row.faults) server().InjectFault("get_city_data.php", f, 1);
    bool called = false;
    Reply got;
    WwwManager::DoPost(ApiUrl() + "get_city_data.php", {},
                       [&](const Reply& r) {
                         called = true;
                         got = r;
                       },
                       {.skipErrorPopup = skip});
    ASSERT_TRUE(RunUntil([&] { return called; }, 120));
    Settle();
    EXPECT_EQ(got.has_value(), row.repliedText);
    // Skipping touches the popup and the hook alone; the callback's answer is the same in both
    // rounds.
    const bool shown = row.popup != PopupKind::None && !skip;
    EXPECT_EQ(Popup() != nullptr, shown);
    EXPECT_EQ(told,
              shown ? std::vector<std::string>{"get_city_data.php"} : std::vector<std::string>{});
    if (Popup()) {
      // An open popup keeps later ones from showing, so one left over from the first round would
      // spoil the second. The frame lets the object really go.
      engine::Destroy(Popup()->gameObject());
      Frames(1);
    }
  }
  hook = saved;
}

const backend::Fault kDrop = backend::Fault::Drop();

// The fixture's three tests run for every row. An "error" member fails a reply even when it is
// null or stands beside success:true. A null or blank body is reported to the backend, while an
// empty or malformed one is only logged. Drops and server errors count as transport failures, so
// two in a row bring up the connection popup.
INSTANTIATE_TEST_SUITE_P(
    Rows, WwwFailureTest,
    ::testing::Values(
        FailureRow{"Usable", {}, PopupKind::None, false, true, ""},
        FailureRow{"JsonNull",
                   {backend::Fault::NullBody()},
                   PopupKind::ScriptError,
                   true,
                   false,
                   "The script get_city_data.php returned unparceable json."},
        FailureRow{"WhiteSpace",
                   {backend::Fault::WhiteSpaceBody()},
                   PopupKind::ScriptError,
                   true,
                   false,
                   "returned unparceable json."},
        FailureRow{"ErrorKey",
                   {backend::Fault::Body(R"({"success":true,"error":"x"})")},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "The script get_city_data.php returned an error.\n\nError: x"},
        FailureRow{"NullError",
                   {backend::Fault::Body(R"({"error":null,"success":true})")},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "The script get_city_data.php returned an error.\n\nError: "},
        // Only the reply's own member counts; one inside its data is data.
        FailureRow{"ErrorInsideData",
                   {backend::Fault::Body(R"({"success":true,"data":{"error":"x"}})")},
                   PopupKind::None,
                   false,
                   true,
                   ""},
        FailureRow{"Empty",
                   {backend::Fault::EmptyBody()},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "Response: "},
        FailureRow{
            "Html", {backend::Fault::HtmlPage()}, PopupKind::ScriptError, false, false, "URL: "},
        FailureRow{"Malformed",
                   {backend::Fault::MalformedBody()},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "Parameters: "},
        FailureRow{"NotAnObject",
                   {backend::Fault::Body("[1,2]")},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "is not a JSON object"},
        FailureRow{"NestedPastTheLimit",
                   {backend::Fault::Body(R"({"data":)" + std::string(JsonReader::kMaxDepth, '[') +
                                         std::string(JsonReader::kMaxDepth, ']') + "}")},
                   PopupKind::ScriptError,
                   false,
                   false,
                   "is not a JSON object"},
        FailureRow{"OneDropThenFine", {kDrop}, PopupKind::None, false, true, ""},
        FailureRow{"TwoDrops",
                   {kDrop, kDrop},
                   PopupKind::NoConnection,
                   false,
                   false,
                   "An error ocurred while calling get_city_data.php. "},
        FailureRow{"TwoServerErrors",
                   {backend::Fault::HttpError(500), backend::Fault::HttpError(500)},
                   PopupKind::NoConnection,
                   false,
                   false,
                   "HTTP/1.1 500 Internal Server Error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WwwManagerTest, TransferThatNeverEndsTimesOutLikeAnyTransportFailure) {
  GameSettings::Current().requestTimeoutSeconds = 0.2;
  // Injected twice, for the first try and its retry. Both are cut off after 0.2 s, long before the
  // 3 s are over.
  server().InjectFault("get_city_data.php", backend::Fault::Delay(3000ms), 2);
  Answer("next.php", R"({"success":true})");
  Reply first = PostAndWait("get_city_data.php");
  EXPECT_FALSE(first);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->RestartButton->activeSelf());
  // The queue moves on.
  EXPECT_TRUE(PostAndWait("next.php"));
}

TEST_F(WwwManagerTest, FirstSimplePopupWinsWhileItIsOnScreen) {
  server().InjectFault("get_city_data.php", backend::Fault::NullBody(), 1);
  // These two lie behind the null body: the first post uses that one up, and the second post meets
  // a drop on its first try and on its retry.
  server().InjectFault("get_city_data.php", kDrop, 2);
  PostAndWait("get_city_data.php");
  PostAndWait("get_city_data.php");
  Settle();
  ASSERT_NE(Popup(), nullptr);
  // The first popup's text is still there, so the connection failure neither replaced it nor
  // opened another on top.
  EXPECT_EQ(Popup()->text, "Something went wrong");
  EXPECT_EQ(engine::FindObjectsOfType<SimplePopupHandler>().size(), 1u);

  // Once the player closes it, the next one may show.
  Popup()->OkeyButton->SendMessage("Clicked");
  // The closed popup leaves with the next frame; before that it would still count as the one on
  // screen.
  Frames(1);
  EXPECT_EQ(Popup(), nullptr);
  SimplePopupHandler::ShowSimplePopup("Error", "again", "Okay");
  EXPECT_NE(Popup(), nullptr);
}

TEST_F(WwwManagerTest, CallbackThatThrowsIsCalledAgainWithNull) {
  std::vector<bool> calls;
  WwwManager::DoPost(ApiUrl() + "get_city_data.php", {}, [&](const Reply& r) {
    // Noted before the throw, so the call that fails is counted as well.
    calls.push_back(r.has_value());
    // Throws only when there is a reply. The second call brings null, which the callback takes,
    // and so the sequence ends there.
    if (r) throw std::runtime_error("feature could not parse");
  });
  ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }, 60));
  EXPECT_THAT(calls, ElementsAre(true, false));
  // The text of the exception reaches the log together with the usual failure lines.
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "feature could not parse"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "URL: "));
  EXPECT_NE(Popup(), nullptr) << "a reply the feature failed on reaches the player";
}

TEST_F(WwwManagerTest, ParsedCallbackThatThrowsIsCalledAgainWithNone) {
  std::vector<bool> calls;
  WwwManager::DoPostJson(ApiUrl() + "get_city_data.php", {}, [&](const JsonReply& r) {
    calls.push_back(r.has_value());
    if (r) throw std::runtime_error("feature could not use the reply");
  });
  ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }, 60));
  // Lets a third call show up, if there were one, before the exact list is compared.
  Settle();
  EXPECT_THAT(calls, ElementsAre(true, false));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "feature could not use the reply"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "URL: "));
  EXPECT_NE(Popup(), nullptr) << "a reply the feature failed on reaches the player";
}

// A usable reply reaches the parsed variant as the very object its text
// reads as, whatever it holds.
TEST_F(WwwManagerTest, UsableReplyArrivesAsTheObjectItsTextReadsAs) {
  // The object around "data" is one level itself, so kMaxDepth - 1 brackets inside it reach the
  // limit without passing it.
  const std::string deep =
      std::string(JsonReader::kMaxDepth - 1, '[') + std::string(JsonReader::kMaxDepth - 1, ']');
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"envelope", R"({"success":true,"code":0,"data":{"city":"Paris"}})"},
      {"text numbers and flags", R"({"success":"1","code":"0","data":{"coins":"120","vip":1}})"},
      {"padded, escaped and unicode",
       "  \n"
       R"({"data":{"name":"Z\u00fcrich été"},"n":[1,2.5,null,-3e2]})"
       "\n "},
      {"empty object", "{}"},
      {"an error member deeper down", R"({"success":true,"data":{"error":"x"}})"},
      {"nested to the limit", R"({"data":)" + deep + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer("get_city_data.php", c.body);
    // The same body is fetched once as text and once parsed, so the two variants can be held
    // against each other.
    const Reply raw = PostAndWait("get_city_data.php");
    const JsonReply parsed = PostJsonAndWait("get_city_data.php");
    ASSERT_TRUE(raw);
    ASSERT_TRUE(parsed);
    // The text arrives untouched, with the blanks and line breaks around the object still in
    // place.
    EXPECT_EQ(*raw, c.body);
    EXPECT_EQ(parsed, JsonReader::ParseObject(*raw));
  }
}

TEST_F(WwwManagerTest, LogsNeverShowTheSignatureThePasswordOrTheKey) {
  // A malformed reply makes the client write its failure lines, which hold the address and the
  // parameters and so are where a secret could slip out.
  server().InjectFault("login_email.php", backend::Fault::MalformedBody(), 1);
  Reply r = PostAndWait("login_email.php", FormFields{{"e", "a@b.c"}, {"p", "hunter2"}});
  EXPECT_FALSE(r);
  auto calls = Calls("login_email.php");
  ASSERT_EQ(calls.size(), 1u);
  std::string signature = calls[0].QueryField("auth").value_or("?");
  // Guards the loop: with no address line in the log, the checks for missing secrets would pass
  // without testing anything.
  bool sawUrl = false;
  for (auto& line : world().log().Lines()) {
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(signature), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(GameSettings::kDefaultSigningKey), std::string::npos) << line.text;
    sawUrl |= line.text.rfind("URL: ", 0) == 0;
  }
  EXPECT_TRUE(sawUrl);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, R"("e":"<redacted>")"));
}

// Every secret field, in the scripts where it is one, reads "<redacted>" in
// the failure lines; the session secret never shows.
TEST_F(WwwManagerTest, FailureLinesRedactEverySecretField) {
  // For each script, the values that must not be in any line and the parts that must be. The
  // second list matters as much: it shows that ordinary fields such as "fb_id" stay readable, and
  // that the same name can be a secret in one script and not in another.
  const struct {
    const char* script;
    FormFields fields;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
  } cases[] = {
      {"login_email.php",
       {{"e", "ann@example.com"}, {"p", "hunter2"}},
       {"ann@example.com", "hunter2"},
       {R"("e":"<redacted>")", R"("p":"<redacted>")"}},
      {"login_facebook.php",
       {{"fb_id", "42"}, {"id_token", "n1.tokenvalue"}},
       {"n1.tokenvalue"},
       {R"("fb_id":"42")", R"("id_token":"<redacted>")"}},
      {"save_firebase_token.php",
       {{"t", "push-token-1"}},
       {"push-token-1"},
       {R"("t":"<redacted>")"}},
      {"unregister_firebase_token.php",
       {{"t", "push-token-2"}},
       {"push-token-2"},
       {R"("t":"<redacted>")"}},
      // Elsewhere "t" is no secret: the recipients of an app request.
      {"sent_requests.php", {{"r", "9"}, {"t", "friend-7"}}, {}, {R"("t":"friend-7")"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Cleared for each case, so that lines of an earlier script can't satisfy the checks of this
    // one.
    world().log().Clear();
    server().InjectFault(c.script, backend::Fault::MalformedBody(), 1);
    EXPECT_FALSE(PostAndWait(c.script, c.fields));
    // Asserted first, since the search for secrets means something only if the parameters were
    // logged.
    ASSERT_TRUE(Logged(engine::LogLevel::Error, "Parameters: "));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, R"("st":"<redacted>")"));
    for (const auto& line : world().log().Lines()) {
      // The session goes with every request, so it is looked for in all cases and not listed in
      // any.
      EXPECT_EQ(line.text.find(session_), std::string::npos) << line.text;
      for (const auto& secret : c.hidden)
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    for (const auto& part : c.shown) EXPECT_TRUE(Logged(engine::LogLevel::Error, part)) << part;
  }
}

// Redaction has to work on the raw text, because a body is logged just when it may not parse.
// Hence the rows with a value cut off halfway, an escaped quote that doesn't end the value, a bare
// number, and the key "sessions", which only begins like the secret one.
TEST(LoggedReplyBody, TheSessionIsRedactedAndLongBodiesAreCut) {
  const std::string secret(64, 'c');
  // 20 characters in front, 3000 of padding and 2 behind make 3022, so the logged text is the
  // first 2048 and then "... (3022 bytes)". A body of exactly 2048 is left whole.
  const std::string longBody = R"({"error":"x","pad":")" + std::string(3000, 'y') + R"("})";
  const struct {
    const char* name;
    std::string body;
    std::string logged;
  } cases[] = {
      {"beside data", R"({"success":true,"data":"7","session":")" + secret + R"("})",
       R"({"success":true,"data":"7","session":"<redacted>"})"},
      {"with blanks", R"({"session" :  ")" + secret + R"(", "code":0})",
       R"({"session" :  "<redacted>", "code":0})"},
      {"cut short", R"({"success":true,"session":")" + secret.substr(0, 20),
       R"({"success":true,"session":"<redacted>")"},
      {"with an escape", R"({"session":"ab\"cd","code":0})",
       R"({"session":"<redacted>","code":0})"},
      {"not a text", R"({"session":12345,"code":0})", R"({"session":"<redacted>","code":0})"},
      {"twice", R"([{"session":"a"},{"session":"b"}])",
       R"([{"session":"<redacted>"},{"session":"<redacted>"}])"},
      {"no session", R"({"success":true,"data":{"sessions":2}})",
       R"({"success":true,"data":{"sessions":2}})"},
      {"long", longBody,
       longBody.substr(0, 2048) + "... (" + std::to_string(longBody.size()) + " bytes)"},
      {"exactly the limit", std::string(2048, 'z'), std::string(2048, 'z')},
  };
  for (const auto& c : cases) EXPECT_EQ(WwwManager::LoggedBody(c.body), c.logged) << c.name;
}

// The same rule through a real request: one body has an error beside the secret, the other breaks
// off inside it, 40 characters in.
TEST_F(WwwManagerTest, ALoggedReplyBodyHidesTheSessionItCarries) {
  const std::string secret(64, 'd');
  const std::vector<backend::Fault> faults = {
      backend::Fault::Body(R"({"error":"boom","session":")" + secret + R"("})"),
      backend::Fault::Body(R"({"success":true,"session":")" + secret.substr(0, 40)),
  };
  for (const auto& fault : faults) {
    world().log().Clear();
    server().InjectFault("get_city_data.php", fault, 1);
    EXPECT_FALSE(PostAndWait("get_city_data.php"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, R"("session":"<redacted>")"));
    // The first 40 characters occur in both bodies, so one search finds the whole secret as well
    // as the cut one.
    for (const auto& line : world().log().Lines())
      EXPECT_EQ(line.text.find(secret.substr(0, 40)), std::string::npos) << line.text;
  }
}

TEST_F(WwwManagerTest, ReplyArrivingAfterASceneChangeStillReachesTheCallback) {
  // An empty scene is enough; what matters is that the scene which was current at the time of the
  // post goes away.
  engine::SceneManager::Register("Other", [](engine::Scene&) {});
  bool called = false;
  WwwManager::DoPost(ApiUrl() + "get_city_data.php", {},
                     [&](const Reply& r) { called = r.has_value(); });
  // Loaded right after the post, before a frame has run, so the reply can only arrive after the
  // change was asked for.
  engine::SceneManager::LoadScene("Other");
  ASSERT_TRUE(RunUntil([&] { return called; }, 60));
}

}  // namespace
