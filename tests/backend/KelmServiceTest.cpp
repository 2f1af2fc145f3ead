// The analytics service as its client calls it: form posts to its own base
// path, carrying the app token and signed with the app secret.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "backend/KelmService.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace {

using backend::Fields;
using backend::KelmService;
using Json = nlohmann::json;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1709546400;  // 2024-03-04 10:00:00 UTC

struct Answer {  // NOLINT(bugprone-exception-escape): only json's destructor, which may allocate
  long status = 0;
  std::string body;
  Json json;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string Encode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string FormBody(const Fields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += Encode(key) + "=" + Encode(value);
  }
  return body;
}

Answer Post(const std::string& url, const std::string& body) {
  Answer a;
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 20000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  curl_easy_cleanup(c);
  a.json = Json::parse(a.body, nullptr, false);
  return a;
}

bool Success(const Answer& a) { return a.json.is_object() && a.json.value("success", false); }
int Code(const Answer& a) { return a.json.is_object() ? a.json.value("code", -1) : -1; }

// The common fields a device sends with every call.
Fields DeviceFields(const std::string& device) {
  return {{"device_id", device},
          {"advertising_id", "ad-1"},
          {"platform", "android"},
          {"version", "1.0.0"}};
}

Fields With(Fields fields, const Fields& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

class KelmServiceTest : public testing::Test {
 protected:
  KelmServiceTest() {
    server_.accounts().SetClock([this] { return now_.load(); });
    server_.Start();
  }

  // A call as the SDK's client makes it: the token added, then signed.
  Answer Kelm(const std::string& script, Fields fields,
              const std::string& secret = backend::kDefaultKelmAppSecret,
              const std::string& token = backend::kDefaultKelmAppToken) {
    fields.emplace_back("token", token);
    const char* join = script.find('?') == std::string::npos ? "?auth=" : "&auth=";
    return Post(server_.KelmUrl() + script + join + backend::Sign(fields, secret),
                FormBody(fields));
  }

  // A game device registered from the analytics device id, as the
  // registration check reports it.
  std::string GameUser(const std::string& key, const std::string& analyticsDevice) {
    Fields fields{{"uid", key}};
    const Answer id = Post(server_.ApiUrl() + "get_unique_identifier.php?auth=" +
                               backend::Sign(fields, backend::kDefaultSigningKey),
                           FormBody(fields));
    std::string uid = id.json["data"];
    sessions_[uid] = id.json["session"];
    Fields check{{"real_uid", analyticsDevice + "_ad-1"}, {"uid", uid}, {"st", id.json["session"]}};
    Post(server_.ApiUrl() +
             "check_registration.php?auth=" + backend::Sign(check, backend::kDefaultSigningKey),
         FormBody(check));
    return uid;
  }

  std::int64_t Count(const std::string& sql) {
    return server_.Db().Query(sql).at(0)["n"].get<std::int64_t>();
  }

  // The session secret of each game user made here.
  std::map<std::string, std::string> sessions_;
  std::atomic<std::int64_t> now_{kStart};
  backend::Server server_{[] {
    backend::ServerOptions options;
    options.record_calls = true;
    return options;
  }()};
};

TEST(KelmSignature, KnownAnswer) {
  // python3 -c "import hashlib; s='79cd086234993d9d673a31b8bc2e8f17a77cab46';
  //   print(hashlib.sha1((s + '1' + '2' + 'a70367ed' + s).encode()).hexdigest())"
  EXPECT_EQ(backend::Sign({{"b", "2"}, {"a", "1"}, {"token", "a70367ed"}},
                          backend::kDefaultKelmAppSecret),
            "0fd427f25a8386e4d05c74e211fd7fc7dc6e63fa");
}

TEST_F(KelmServiceTest, OnlyTheRightDigestAndTokenAreAnswered) {
  // The known answer above, sent as the client sends it.
  const Answer known = Post(
      server_.KelmUrl() + "get_crosspromo_app.php?auth=0fd427f25a8386e4d05c74e211fd7fc7dc6e63fa",
      "b=2&a=1&token=a70367ed");
  EXPECT_EQ(known.status, 200);
  EXPECT_TRUE(Success(known));

  const Fields fields = With(DeviceFields("kd-1"), {{"token", backend::kDefaultKelmAppToken}});
  const std::string good = backend::Sign(fields, backend::kDefaultKelmAppSecret);
  std::string upper = good;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Fields otherToken = With(DeviceFields("kd-1"), {{"token", "00000000"}});
  const Fields noToken = DeviceFields("kd-1");
  const struct {
    const char* name;
    std::string query;
    Fields sent;
    long status;
  } cases[] = {
      {"missing digest", "", fields, 403},
      {"wrong digest", "?auth=" + std::string(40, '0'), fields, 403},
      {"upper-case digest", "?auth=" + upper, fields, 403},
      {"game signing key", "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey), fields,
       403},
      {"wrong token, signed", "?auth=" + backend::Sign(otherToken, backend::kDefaultKelmAppSecret),
       otherToken, 403},
      {"no token, signed", "?auth=" + backend::Sign(noToken, backend::kDefaultKelmAppSecret),
       noToken, 403},
      {"a field changed", "?auth=" + good, With(DeviceFields("kd-2"), {{"token", "a70367ed"}}),
       403},
      {"right", "?auth=" + good, fields, 200},
      {"after the script's own query", "?x=1&auth=" + good, fields, 200},
  };
  for (const auto& c : cases) {
    const Answer a = Post(server_.KelmUrl() + "session_started.php" + c.query, FormBody(c.sent));
    EXPECT_EQ(a.status, c.status) << c.name;
    if (c.status == 403) {
      EXPECT_EQ(a.body, "") << c.name;
    }
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_sessions"), 1) << "a refused call was kept";
  // Refused calls are not kept: a stranger's posts must not pile up.
  const auto received = server_.kelm().Received();
  EXPECT_EQ(received.size(), 3u);
  for (const auto& call : received) EXPECT_EQ(call.Field("token"), backend::kDefaultKelmAppToken);
}

TEST_F(KelmServiceTest, ConfiguredTokenAndSecretReplaceTheDefaults) {
  backend::ServerOptions options;
  options.kelm.app_token = "0badc0de";
  options.kelm.app_secret = std::string(40, 'b');
  backend::Server other(options);
  other.Start();
  auto call = [&](const std::string& secret, const std::string& token) {
    Fields fields{{"token", token}};
    return Post(other.KelmUrl() + "get_crosspromo_app.php?auth=" + backend::Sign(fields, secret),
                FormBody(fields))
        .status;
  };
  EXPECT_EQ(call(options.kelm.app_secret, options.kelm.app_token), 200);
  EXPECT_EQ(call(backend::kDefaultKelmAppSecret, backend::kDefaultKelmAppToken), 403);
  EXPECT_EQ(call(options.kelm.app_secret, backend::kDefaultKelmAppToken), 403);
}

TEST_F(KelmServiceTest, PlayerIdIsStablePerDeviceAndDsrCountsDays) {
  const Answer first = Kelm("save_player.php", With(DeviceFields("kd-1"), {{"locale", "sv_SE"}}));
  ASSERT_TRUE(Success(first)) << first.body;
  const std::string id = first.json["player_id"];
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(first.json["dsr"], 0);

  now_ = kStart + 3 * kDay + 60;
  const Answer later = Kelm("save_player.php", With(DeviceFields("kd-1"), {{"locale", "sv_SE"}}));
  EXPECT_EQ(later.json["player_id"], id);
  EXPECT_EQ(later.json["dsr"], 3);

  EXPECT_NE(Kelm("save_player.php", DeviceFields("kd-2")).json["player_id"], id);
  // A device the platform could not name has no player.
  const Answer nameless = Kelm("save_player.php", {{"advertising_id", ""}, {"locale", "en_US"}});
  EXPECT_FALSE(Success(nameless));
  EXPECT_EQ(Code(nameless), KelmService::kCodeNoDevice);
  EXPECT_FALSE(nameless.json.contains("player_id"));
}

TEST_F(KelmServiceTest, SessionsOpenOnceAndClose) {
  EXPECT_EQ(Code(Kelm("session_ended.php", DeviceFields("kd-1"))), KelmService::kCodeNotFound);
  EXPECT_TRUE(Success(Kelm("session_started.php", DeviceFields("kd-1"))));
  now_ += 30;
  EXPECT_TRUE(Success(Kelm("session_started.php", DeviceFields("kd-1"))));
  now_ += 600;
  EXPECT_TRUE(Success(Kelm("session_ended.php", DeviceFields("kd-1"))));
  const auto rows = server_.Db().Query("SELECT started_at, ended_at FROM kelm_sessions");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["started_at"], kStart);
  EXPECT_EQ(rows[0]["ended_at"], kStart + 630);
  EXPECT_FALSE(Success(Kelm("session_ended.php", DeviceFields("kd-1"))));
}

TEST_F(KelmServiceTest, EventsAndBatchesAreKept) {
  const struct {
    const char* name;
    Fields fields;
    bool kept;
  } cases[] = {
      {"with parameters",
       {{"event_name", "daily_rewards"}, {"event_parameters", R"({"day":"3"})"}},
       true},
      {"null parameters", {{"event_name", "city_balance"}, {"event_parameters", "null"}}, true},
      {"parameters not an object", {{"event_name", "x"}, {"event_parameters", "[1]"}}, false},
      {"parameters cut short", {{"event_name", "x"}, {"event_parameters", "{\"a\":"}}, false},
      {"no name", {{"event_parameters", "null"}}, false},
  };
  for (const auto& c : cases) {
    const Answer a = Kelm("log_event.php", With(DeviceFields("kd-1"), c.fields));
    EXPECT_EQ(Success(a), c.kept) << c.name;
    if (!c.kept) {
      EXPECT_EQ(Code(a), KelmService::kCodeBadFields) << c.name;
    }
  }
  const auto events =
      server_.Db().Query("SELECT name, parameters FROM kelm_events WHERE batched = 0 ORDER BY id");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["parameters"], R"({"day":"3"})");
  EXPECT_TRUE(events[1]["parameters"].is_null());

  EXPECT_TRUE(Success(
      Kelm("batch_log_events.php", With(DeviceFields("kd-1"), {{"events", R"(["a","b"])"}}))));
  for (const char* bad : {"{}", "[1]", "[\"\"]", "nope"}) {
    EXPECT_FALSE(
        Success(Kelm("batch_log_events.php", With(DeviceFields("kd-1"), {{"events", bad}}))))
        << bad;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_events WHERE batched = 1"), 2);
}

TEST_F(KelmServiceTest, AdRevenueAndAttributionAreKept) {
  EXPECT_TRUE(Success(Kelm("realtime_ad_revenue.php",
                           With(DeviceFields("kd-1"), {{"all_data", R"({"revenue":0.002})"}}))));
  EXPECT_FALSE(
      Success(Kelm("realtime_ad_revenue.php", With(DeviceFields("kd-1"), {{"all_data", ""}}))));
  EXPECT_TRUE(
      Success(Kelm("attribute_user.php",
                   With(DeviceFields("kd-1"), {{"attribution", R"({"af_status":"Organic"})"}}))));
  EXPECT_TRUE(Success(
      Kelm("attribute_user_kochava.php", With(DeviceFields("kd-1"), {{"attribution", "{}"}}))));
  EXPECT_EQ(server_.Db().Query("SELECT all_data FROM kelm_ad_revenue").at(0)["all_data"],
            R"({"revenue":0.002})");
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_attributions"), 2);
}

TEST_F(KelmServiceTest, DataRequestsOnlyForThePlayerOfThisDevice) {
  const std::string mine = GameUser("device-A", "kd-1");
  const std::string theirs = GameUser("device-B", "kd-2");
  const std::string extra = R"({"facebook_id":"","email":"","uid":")" + mine + "\"}";
  for (const char* script : {"request_data_info.php", "request_data_removal.php"}) {
    const struct {
      const char* name;
      std::string device, player, extra;
      int code;
    } cases[] = {
        {"own player", "kd-1", mine, extra, 0},
        {"another device's player", "kd-1", theirs, extra, KelmService::kCodeNotOwner},
        {"another device", "kd-2", mine, extra, KelmService::kCodeNotOwner},
        // Read as a pattern, these would match kd-1's registration.
        {"wildcard device", "k%", mine, extra, KelmService::kCodeNotOwner},
        {"prefix of the device", "kd", mine, extra, KelmService::kCodeNotOwner},
        {"player id not a number", "kd-1", "me", extra, KelmService::kCodeBadFields},
        {"extra info not JSON", "kd-1", mine, "nope", KelmService::kCodeBadFields},
    };
    for (const auto& c : cases) {
      const Answer a = Kelm(script, With(DeviceFields(c.device),
                                         {{"game_player_id", c.player}, {"extra_info", c.extra}}));
      EXPECT_EQ(Code(a), c.code) << script << ": " << c.name;
      EXPECT_EQ(Success(a), c.code == 0) << script << ": " << c.name;
    }
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_data_requests"), 2);
}

TEST_F(KelmServiceTest, AccountDeletionOnlyByTheAccountsOwnDeviceAndSession) {
  const std::string victim = GameUser("device-A", "kd-1");
  const std::string attacker = GameUser("device-C", "kd-1_x");
  auto registered = [&](const std::string& key) {
    Fields fields{{"uid", key}};
    const Answer id = Post(server_.ApiUrl() + "get_unique_identifier.php?auth=" +
                               backend::Sign(fields, backend::kDefaultSigningKey),
                           FormBody(fields));
    return id.json["data"].get<std::string>();
  };
  const struct {
    const char* name;
    std::string device, advertising, player, st;
  } attacks[] = {
      {"no session secret", "kd-1", "ad-1", victim, ""},
      {"another user's secret", "kd-1", "ad-1", victim, sessions_[attacker]},
      {"another device", "kd-2", "ad-1", victim, sessions_[victim]},
      {"another advertising id", "kd-1", "ad-2", victim, sessions_[victim]},
      {"the attacker's device and secret", "kd-1_x", "ad-1", victim, sessions_[attacker]},
      // "kd-1" + "_" starts the registration of device "kd-1_x".
      {"a prefix of the device", "kd-1", "ad-1", attacker, sessions_[attacker]},
  };
  for (const auto& a : attacks) {
    Fields fields = DeviceFields(a.device);
    fields[1].second = a.advertising;
    const Answer answer =
        Kelm("request_account_deletion.php",
             With(fields, {{"game_player_id", a.player}, {"notify_email", ""}, {"st", a.st}}));
    EXPECT_EQ(Code(answer), KelmService::kCodeNotOwner) << a.name;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_data_requests"), 0);
  EXPECT_EQ(registered("device-A"), victim) << "a refused deletion removed the account";
  EXPECT_EQ(registered("device-C"), attacker) << "a refused deletion removed the account";

  const std::string owner = GameUser("device-D", "kd-4");
  EXPECT_TRUE(Success(
      Kelm("request_account_deletion.php",
           With(DeviceFields("kd-4"),
                {{"game_player_id", owner}, {"notify_email", ""}, {"st", sessions_[owner]}}))));
  EXPECT_NE(registered("device-D"), owner) << "the device still reaches the deleted account";
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_data_requests WHERE kind = 'account_deletion'"),
            1);
}

TEST_F(KelmServiceTest, ASessionEndsOnlyFromTheDeviceThatStartedIt) {
  ASSERT_TRUE(Success(Kelm("session_started.php", DeviceFields("kd-1"))));
  Fields stranger = DeviceFields("kd-1");
  stranger[1].second = "ad-other";
  EXPECT_EQ(Code(Kelm("session_ended.php", stranger)), KelmService::kCodeNotFound);
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_sessions WHERE ended_at IS NULL"), 1);
  EXPECT_TRUE(Success(Kelm("session_ended.php", DeviceFields("kd-1"))));
}

TEST_F(KelmServiceTest, CampaignsCarryThisDevicesInstallAndClaimOnce) {
  GameUser("game-kd-1", "kd-1");
  const Answer list = Kelm("get_cpe_crosspromo.php", DeviceFields("kd-1"));
  ASSERT_TRUE(Success(list)) << list.body;
  EXPECT_EQ(Code(list), 0);
  std::map<std::int64_t, Json> byId;
  for (const auto& c : list.json["data"]) byId[c["id"].get<std::int64_t>()] = c;
  ASSERT_EQ(byId.size(), 3u);
  const Json& done = byId.at(102);
  for (const char* key :
       {"id", "install_id", "priority", "game_name", "game_icon_url", "tracking_link",
        "conversion_event", "completion_type", "completion_value", "reward_type", "reward_amount",
        "installed", "completed", "claimed"}) {
    EXPECT_TRUE(done.contains(key)) << key;
  }
  EXPECT_EQ(done["game_icon_url"].get<std::string>().rfind(server_.BaseUrl(), 0), 0u)
      << "a seeded icon is this server's own image";
  EXPECT_EQ(done["completed"], true);
  EXPECT_EQ(done["claimed"], false);
  EXPECT_NE(done["tracking_link"].get<std::string>().find("PLAYER_ID"), std::string::npos);

  const Answer again = Kelm("get_cpe_crosspromo.php", DeviceFields("kd-1"));
  EXPECT_EQ(again.json["data"], list.json["data"]) << "a second listing made new installs";
  std::set<std::int64_t> otherInstalls;
  std::string otherDone;
  const Answer other = Kelm("get_cpe_crosspromo.php", DeviceFields("kd-2"));
  for (const auto& c : other.json["data"]) {
    otherInstalls.insert(c["install_id"].get<std::int64_t>());
    if (c["id"] == 102) otherDone = std::to_string(c["install_id"].get<std::int64_t>());
  }
  EXPECT_FALSE(otherInstalls.count(done["install_id"].get<std::int64_t>()));

  const std::string install = std::to_string(done["install_id"].get<std::int64_t>());
  const std::string open = std::to_string(byId.at(101)["install_id"].get<std::int64_t>());
  const struct {
    const char* name;
    std::string device, install;
    int code;
  } claims[] = {
      {"another device's install", "kd-2", install, KelmService::kCodeNotOwner},
      {"not completed", "kd-1", open, KelmService::kCodeNotCompleted},
      {"unknown install", "kd-1", "999999", KelmService::kCodeNotFound},
      {"not a number", "kd-1", "x", KelmService::kCodeBadFields},
      {"a device that registered no game user", "kd-2", otherDone, KelmService::kCodeNoAccount},
      {"own completed install", "kd-1", install, 0},
      {"claimed again", "kd-1", install, KelmService::kCodeClaimed},
  };
  for (const auto& c : claims) {
    const Answer a = Kelm("cpe_claim.php", With(DeviceFields(c.device), {{"i", c.install}}));
    EXPECT_EQ(Code(a), c.code) << c.name;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_cpe_installs WHERE claimed = 1"), 1);

  EXPECT_TRUE(Success(Kelm("cpe_clicked.php", With(DeviceFields("kd-1"), {{"i", "101"}}))));
  EXPECT_EQ(Code(Kelm("cpe_clicked.php", With(DeviceFields("kd-1"), {{"i", "999"}}))),
            KelmService::kCodeNotFound);
}

TEST_F(KelmServiceTest, AClaimPaysTheCampaignsOwnRewardToTheDevicesGameUserOnce) {
  const std::string uid = GameUser("game-kd-3", "kd-3");
  std::string install;
  const Answer list = Kelm("get_cpe_crosspromo.php", DeviceFields("kd-3"));
  for (const auto& c : list.json["data"])
    if (c["id"] == 102) install = std::to_string(c["install_id"].get<std::int64_t>());
  ASSERT_FALSE(install.empty());
  const auto tickets = [&] {
    return Count(
        "SELECT COALESCE((SELECT tickets FROM ticket_wallets w JOIN devices d ON "
        "d.account_id = w.account_id WHERE d.uid = " +
        uid + "), 0) AS n");
  };
  const auto add = [&](const char* amount) {
    Fields fields{{"uid", uid}, {"st", sessions_[uid]}, {"t", amount}};
    return Code(Post(server_.ApiUrl() + "add_tickets.php?auth=" +
                         backend::Sign(fields, backend::kDefaultSigningKey),
                     FormBody(fields)));
  };
  const std::int64_t before = tickets();
  const int kNoCredit = backend::RewardScripts::kCodeNoCredit;
  EXPECT_EQ(add("3"), kNoCredit) << "nothing recorded before the claim";
  ASSERT_EQ(Code(Kelm("cpe_claim.php", With(DeviceFields("kd-3"), {{"i", install}}))), 0);
  // The campaign pays 3 tickets: more is not covered, and takes nothing.
  EXPECT_EQ(add("30"), kNoCredit);
  EXPECT_EQ(add("3"), 0);
  EXPECT_EQ(tickets(), before + 3);
  EXPECT_EQ(add("3"), kNoCredit) << "the credit is used once";
  EXPECT_EQ(Code(Kelm("cpe_claim.php", With(DeviceFields("kd-3"), {{"i", install}}))),
            KelmService::kCodeClaimed);
  EXPECT_EQ(add("3"), kNoCredit) << "a second claim records nothing";
  EXPECT_EQ(tickets(), before + 3);
}

TEST_F(KelmServiceTest, CrossPromotedApp) {
  const Answer a = Kelm("get_crosspromo_app.php", DeviceFields("kd-1"));
  ASSERT_TRUE(Success(a));
  EXPECT_EQ(Code(a), 0);
  for (const char* key : {"name", "app_icon_url", "google_play_url", "appstore_url"})
    EXPECT_FALSE(a.json["data"][key].get<std::string>().empty()) << key;
}

TEST_F(KelmServiceTest, FaultsReplaceTheReplyAfterTheCheck) {
  server_.kelm().InjectFault("save_player.php", backend::Fault::Body("[1,2]"), 1);
  EXPECT_EQ(Kelm("save_player.php", DeviceFields("kd-1")).body, "[1,2]");
  EXPECT_TRUE(Success(Kelm("save_player.php", DeviceFields("kd-1"))));
  server_.kelm().InjectFault("save_player.php", backend::Fault::Body("[1,2]"), 1);
  EXPECT_EQ(Post(server_.KelmUrl() + "save_player.php", "device_id=kd-1").status, 403);
}

TEST_F(KelmServiceTest, BadInputGetsARefusalNeverAFault) {
  const char* scripts[] = {
      "save_player.php",
      "session_started.php",
      "session_ended.php",
      "log_event.php",
      "batch_log_events.php",
      "realtime_ad_revenue.php",
      "attribute_user.php",
      "attribute_user_kochava.php",
      "request_data_info.php",
      "request_data_removal.php",
      "request_account_deletion.php",
      "get_cpe_crosspromo.php",
      "cpe_clicked.php",
      "cpe_claim.php",
      "get_crosspromo_app.php",
  };
  const char* names[] = {
      "device_id",      "advertising_id",   "platform",     "version",  "locale",
      "event_name",     "event_parameters", "events",       "all_data", "attribution",
      "game_player_id", "extra_info",       "notify_email", "i"};
  const std::string values[] = {
      "",        "\xff\xfe", "-1",  "99999999999999999999", std::string(70000, 'x'),
      "{\"a\":", "[null]",   "%zz", std::string("a\0b", 3)};
  for (const std::string& value : values) {
    Fields fields;
    for (const char* name : names) fields.emplace_back(name, value);
    for (const char* script : scripts) {
      const Answer a = Kelm(script, fields);
      SCOPED_TRACE(std::string(script) + " with " + value.substr(0, 20));
      EXPECT_EQ(a.status, 200);
      ASSERT_TRUE(a.json.is_object()) << a.body;
      EXPECT_TRUE(a.json["success"].is_boolean());
    }
  }
  EXPECT_EQ(Kelm("no_such_script.php", {}).status, 404);
  EXPECT_TRUE(Success(Kelm("get_crosspromo_app.php", {}))) << "the service stopped answering";
}

}  // namespace
