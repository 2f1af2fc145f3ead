/*
 * Answers the POST calls under /kelm/ that keep players, sessions, events, ad revenue,
 * attributions and data requests, and that pay campaign rewards. Install turns a request into a
 * ScriptCall, checks its signature, may record it or apply an injected fault, and passes it to
 * Answer, which finds the handler in scripts_. Handlers that take fields check them before they
 * write. The campaign calls build on each other: GetCpeCrosspromo creates the install rows that
 * CpeClicked and CpeClaim look up. Stored times and rate limits share the clock of accounts_.
 */
#include "backend/KelmService.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <stdexcept>
#include <utility>

#include "backend/AccountScripts.h"
#include "backend/HttpReplies.h"
#include "backend/RewardScripts.h"
#include "backend/RowCap.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The group takes exactly one path segment, which Install uses as the script's name.
constexpr const char* kRoute = R"(/kelm/([^/]+))";

// These run at each construction, and IF NOT EXISTS leaves a table that is already there as it is.
// A column added to a statement here therefore never reaches an existing database; it needs
// AddColumnIfMissing as well. The UNIQUE constraints carry logic: SavePlayer's upsert conflicts on
// device_id, and GetCpeCrosspromo's INSERT OR IGNORE relies on one install per campaign and
// device.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS kelm_players (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         device_id TEXT NOT NULL UNIQUE,
         advertising_id TEXT NOT NULL,
         platform TEXT NOT NULL,
         version TEXT NOT NULL,
         locale TEXT NOT NULL,
         created_at INTEGER NOT NULL,
         seen_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS kelm_sessions (
         id INTEGER PRIMARY KEY,
         device_id TEXT NOT NULL,
         started_at INTEGER NOT NULL,
         ended_at INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS kelm_events (
         id INTEGER PRIMARY KEY,
         device_id TEXT,
         name TEXT NOT NULL,
         parameters TEXT,
         batched INTEGER NOT NULL,
         received_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS kelm_ad_revenue (
         id INTEGER PRIMARY KEY,
         device_id TEXT,
         all_data TEXT NOT NULL,
         received_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS kelm_attributions (
         id INTEGER PRIMARY KEY,
         device_id TEXT,
         source TEXT NOT NULL,
         attribution TEXT NOT NULL,
         received_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS kelm_data_requests (
         id INTEGER PRIMARY KEY,
         device_id TEXT NOT NULL,
         kind TEXT NOT NULL,
         game_player_id TEXT NOT NULL,
         extra_info TEXT,
         notify_email TEXT,
         received_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS kelm_cpe_installs (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         campaign_id INTEGER NOT NULL REFERENCES kelm_campaigns(id),
         device_id TEXT NOT NULL,
         installed INTEGER NOT NULL,
         completed INTEGER NOT NULL,
         claimed INTEGER NOT NULL DEFAULT 0,
         clicked_at INTEGER,
         claimed_at INTEGER,
         UNIQUE (campaign_id, device_id)))",
};

// The limits count bytes, not characters, so text outside ASCII reaches them sooner.
constexpr std::size_t kMaxIdBytes = 256;
constexpr std::size_t kMaxEmailBytes = 254;
// The game logs an event for a screen or a tap and an ad's revenue once per
// ad: a player never logs 5,000 events in a row nor more than one a second
// after that, nor 300 ads in a row and more than one every 10 s. The tables
// keep their newest rows, and the large fields are bounded, so that they
// hold at most about 400 MB and 40 MB.
constexpr RateLimiter::Limits kEventLimits{.burst = 5000, .refill_seconds = 1};
constexpr RateLimiter::Limits kAdRevenueLimits{.burst = 300, .refill_seconds = 10};
// The size bound is rows times field size: 50,000 events of 8 KiB make about 410 million bytes,
// 10,000 ad rows of 4 KiB about 41 million. Raising either factor raises it in proportion.
constexpr std::int64_t kMaxEvents = 50000;
constexpr std::int64_t kMaxAdRevenues = 10000;
constexpr std::size_t kMaxEventParameterBytes = 8 * 1024;
constexpr std::size_t kMaxAdDataBytes = 4 * 1024;
constexpr int kTooManyStatus = 429;

// These go into the kind column of kelm_data_requests, so rows already stored keep the old text if
// one is changed.
constexpr const char* kDataInfo = "info";
constexpr const char* kDataRemoval = "removal";
constexpr const char* kAccountDeletion = "account_deletion";

// The extra keys follow success and code in the order given, and one with the same name as those
// two would overwrite it. extra is taken by value, so its parts can be moved out.
Reply Ok(Json extra = Json::object()) {
  Json reply{{"success", true}, {"code", 0}};
  for (auto& [key, value] : extra.items()) reply[key] = std::move(value);
  return JsonReply(reply);
}

// The refusal is told in the body by success and code; the HTTP status stays JsonReply's default.
Reply Refuse(int code, const char* why) {
  return JsonReply(Json{{"success", false}, {"code", code}, {"error", why}});
}

Reply TooMany() {
  return JsonReply(
      Json{{"success", false}, {"code", KelmService::kCodeTooMany}, {"error", "too many calls"}},
      kTooManyStatus);
}

// Absent and empty become the same here. Where the difference matters, as for event_parameters and
// notify_email, the handlers ask call.Field themselves.
std::string FieldOr(const ScriptCall& call, std::string_view key) {
  return call.Field(key).value_or("");
}

// The length is tested first, so the UTF-8 check only runs over text within the limit. Empty text
// passes, and callers that need content test for it separately.
bool Storable(const std::string& text, std::size_t limit) {
  return text.size() <= limit && IsValidUtf8(text);
}

// The calling device's id, or none when it sent none or one that is not text.
std::optional<std::string> DeviceOf(const ScriptCall& call) {
  const std::string device = FieldOr(call, "device_id");
  if (device.empty() || !Storable(device, kMaxIdBytes)) return std::nullopt;
  return device;
}

// A device id, or null for the calls that are kept without one.
Database::Value DeviceOrNull(const ScriptCall& call) {
  // An id that is too long or not valid text is stored as null too; the call is not refused for
  // it.
  if (const auto device = DeviceOf(call)) return *device;
  return nullptr;
}

// Whom a rate limit counts: the device, or the address of a call without one.
std::string LimitKey(const ScriptCall& call) {
  // The prefixes keep the two kinds of key apart, so a device id that reads like an address does
  // not share that address's allowance.
  if (const auto device = DeviceOf(call)) return "device\n" + *device;
  return "address\n" + call.address;
}

bool IsJsonObject(const std::string& text) {
  // With exceptions turned off, malformed or empty text comes back as a discarded value instead of
  // throwing. Valid JSON of another kind, such as null or a list, fails the second test.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

bool IsFormBody(const std::string& content_type) {
  // Only the start is compared, so a charset after the type is accepted. A call without a content
  // type counts as a form; with another type its fields stay empty.
  return content_type.empty() || content_type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

// The limiters read the time through lambdas that hold this, so the object has to stay at its
// place in memory, and accounts has to outlive it. An empty wait is allowed: Install then skips
// the delay of a fault.
KelmService::KelmService(Database& db, AccountScripts& accounts, KelmOptions options, Wait wait)
    : db_(db),
      accounts_(accounts),
      options_(std::move(options)),
      wait_(std::move(wait)),
      events_limit_(kEventLimits, [this] { return accounts_.Now(); }),
      ad_revenue_limit_(kAdRevenueLimits, [this] { return accounts_.Now(); }) {
  db_.Transaction([&] {
    // The tables come first, since the column can only be added to a kelm_sessions that exists.
    for (const char* statement : kSchema) db_.Execute(statement);
    // A session is its device's: the advertising id it started with has to
    // end it too. Sessions kept before this have none and stay open.
    db_.AddColumnIfMissing("kelm_sessions", "advertising_id", "TEXT");
  });
  // The keys are compared with the whole last path segment, ".php" included. A new handler is
  // reachable only once it has an entry here.
  scripts_ = {
      {"save_player.php", &KelmService::SavePlayer},
      {"session_started.php", &KelmService::SessionStarted},
      {"session_ended.php", &KelmService::SessionEnded},
      {"log_event.php", &KelmService::LogEvent},
      {"batch_log_events.php", &KelmService::BatchLogEvents},
      {"realtime_ad_revenue.php", &KelmService::RealtimeAdRevenue},
      {"attribute_user.php", &KelmService::AttributeUser},
      {"attribute_user_kochava.php", &KelmService::AttributeUserKochava},
      {"request_data_info.php", &KelmService::RequestDataInfo},
      {"request_data_removal.php", &KelmService::RequestDataRemoval},
      {"request_account_deletion.php", &KelmService::RequestAccountDeletion},
      {"get_cpe_crosspromo.php", &KelmService::GetCpeCrosspromo},
      {"cpe_clicked.php", &KelmService::CpeClicked},
      {"cpe_claim.php", &KelmService::CpeClaim},
      {"get_crosspromo_app.php", &KelmService::GetCrosspromoApp},
  };
}

void KelmService::Install(httplib::Server& http) {
  // The handler holds this, so the service must live as long as the server may call it.
  http.Post(kRoute, [this](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& content) {
    std::string body;
    // When ReadBody returns false the response is left just as it stands by then.
    if (!ReadBody(request, content, body, response)) return;
    ScriptCall call;
    call.script = request.matches[1];
    if (IsFormBody(request.get_header_value("Content-Type"))) call.fields = ParseUrlEncoded(body);
    // Query and form are kept apart because Signed takes the digest from the query and checks it
    // against the form fields. A target ending in "log_event.php?auth=x" gives the query "auth=x".
    if (const auto mark = request.target.find('?'); mark != std::string::npos)
      call.query = ParseUrlEncoded(std::string_view(request.target).substr(mark + 1));
    call.headers = Fields(request.headers.begin(), request.headers.end());
    call.address = request.remote_addr;
    // This comes before recording and faults, so a call that fails it is not recorded and does not
    // use up an injected fault. Its reply is a bare 403.
    if (!Signed(call)) {
      response.status = 403;
      return;
    }
    // Recording precedes the fault, so a call that is then dropped or given a prepared reply still
    // shows in Received.
    if (recording_) {
      std::lock_guard lock(received_mutex_);
      received_.push_back(RecordedCall(call));
    }
    // The delay applies to either kind of fault. A drop or a prepared reply ends the call before
    // its handler, so nothing is stored; a fault with neither only slows the call down and the
    // real answer follows.
    if (const auto fault = faults_.Take(call.script)) {
      if (fault->delay.count() > 0 && wait_) wait_(fault->delay);
      if (fault->kind == Fault::Kind::Drop) return Drop(response);
      if (fault->reply) return Send(*fault->reply, response);
    }
    Send(Answer(call), response);
  });
}

bool KelmService::Signed(const ScriptCall& call) const {
  const std::string token = FieldOr(call, "token");
  // The sizes must match before the comparison, which reads token.size() bytes from both buffers.
  // CRYPTO_memcmp takes the same time wherever the bytes differ.
  const bool tokenOk = token.size() == options_.app_token.size() &&
                       CRYPTO_memcmp(token.data(), options_.app_token.data(), token.size()) == 0;
  // The digest is worked out even when the token was wrong; the two results are joined only at the
  // end.
  const bool digestOk =
      SignatureMatches(call.fields, options_.app_secret, call.QueryField("auth").value_or(""));
  return tokenOk && digestOk;
}

Reply KelmService::Answer(const ScriptCall& call) {
  const auto it = scripts_.find(call.script);
  if (it == scripts_.end())
    return JsonReply(Json{{"success", false}, {"code", kCodeNotFound}, {"error", "unknown script"}},
                     404);
  // The table holds pointers to member functions, hence the call through this.
  return (this->*(it->second))(call);
}

Reply KelmService::SavePlayer(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  const std::string advertising = FieldOr(call, "advertising_id");
  const std::string platform = FieldOr(call, "platform");
  const std::string version = FieldOr(call, "version");
  const std::string locale = FieldOr(call, "locale");
  for (const auto* text : {&advertising, &platform, &version, &locale}) {
    // Only length and encoding are checked: a missing field arrives as empty text and is stored
    // so, which satisfies the NOT NULL columns.
    if (!Storable(*text, kMaxIdBytes)) return Refuse(kCodeBadFields, "bad device fields");
  }
  // One reading of the clock serves both columns, so a new player has equal created_at and seen_at
  // and a dsr of 0.
  const std::int64_t now = accounts_.Now();
  // The update leaves created_at and id alone, so a returning device keeps its number and its
  // first day. RETURNING yields the row in both cases, which is why rows.at(0) can count on one.
  const auto rows = db_.Query(
      "INSERT INTO kelm_players (device_id, advertising_id, platform, version, locale, "
      "created_at, seen_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT (device_id) DO UPDATE SET advertising_id = excluded.advertising_id, "
      "platform = excluded.platform, version = excluded.version, locale = excluded.locale, "
      "seen_at = excluded.seen_at RETURNING id, created_at",
      {*device, advertising, platform, version, locale, now, now});
  const auto& row = rows.at(0);
  // dsr counts full days elapsed since the first save, not calendar dates: two and a half days
  // give 2. The player id goes out as text.
  return Ok({{"player_id", std::to_string(Number(row, "id"))},
             {"dsr", (now - Number(row, "created_at")) / kSecondsPerDay}});
}

Reply KelmService::SessionStarted(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  // The tracker reports its first frame and the first focus gain alike; a
  // start while a session is open continues that session.
  db_.Transaction([&] {
    if (!db_.Query("SELECT 1 FROM kelm_sessions WHERE device_id = ? AND ended_at IS NULL",
                   {*device})
             .empty()) {
      // This leaves only the lambda, so the caller gets the same success whether a session was
      // opened or continued.
      return;
    }
    // A missing advertising id is stored as empty text, not NULL, so that SessionEnded can match
    // it with an equally empty one.
    db_.Execute(
        "INSERT INTO kelm_sessions (device_id, advertising_id, started_at) VALUES (?, ?, ?)",
        {*device, FieldOr(call, "advertising_id"), accounts_.Now()});
  });
  return Ok();
}

Reply KelmService::SessionEnded(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  // The device id alone is no proof: anybody may name it.
  if (db_.Execute("UPDATE kelm_sessions SET ended_at = ? WHERE device_id = ? AND "
                  "advertising_id = ? AND ended_at IS NULL",
                  {accounts_.Now(), *device, FieldOr(call, "advertising_id")}) == 0) {
    // No row was changed: nothing is open for this pair of ids. A second end for the same session
    // lands here as well.
    return Refuse(kCodeNotFound, "no open session");
  }
  return Ok();
}

Reply KelmService::LogEvent(const ScriptCall& call) {
  const std::string name = FieldOr(call, "event_name");
  const auto parameters = call.Field("event_parameters");
  if (name.empty() || !Storable(name, kMaxIdBytes)) return Refuse(kCodeBadFields, "no event name");
  Database::Value stored = nullptr;
  // The text null counts as no parameters, the same as leaving the field out; both are stored as
  // NULL.
  if (parameters && *parameters != "null") {
    // The size is tested before the text is parsed, so oversized parameters cost no parsing.
    if (parameters->size() > kMaxEventParameterBytes || !IsJsonObject(*parameters))
      return Refuse(kCodeBadFields, "event parameters are not a JSON object");
    stored = *parameters;
  }
  // The allowance is drawn after the checks, so a malformed call does not use any of it.
  if (!events_limit_.Take(LimitKey(call))) return TooMany();
  // Insert and trimming share a transaction, so the added row and the removal of old ones are
  // committed together.
  db_.Transaction([&] {
    db_.Execute(
        "INSERT INTO kelm_events (device_id, name, parameters, batched, received_at) "
        "VALUES (?, ?, ?, 0, ?)",
        {DeviceOrNull(call), name, stored, accounts_.Now()});
    KeepNewestRows(db_, "kelm_events", kMaxEvents);
  });
  return Ok();
}

// Stores a list of event names without parameters, marked by batched = 1. It draws on the same
// allowance as LogEvent, one unit per name: a batch of 40 takes 40.
Reply KelmService::BatchLogEvents(const ScriptCall& call) {
  const std::string text = FieldOr(call, "events");
  const auto events = nlohmann::json::parse(text, nullptr, false);
  if (text.size() > kMaxTextBytes || events.is_discarded() || !events.is_array())
    return Refuse(kCodeBadFields, "events are not a JSON array");
  // Every entry is checked before anything is drawn or written, so one bad entry refuses the batch
  // with no trace left.
  for (const auto& event : events) {
    if (!event.is_string() || event.get_ref<const std::string&>().empty())
      return Refuse(kCodeBadFields, "every event must be a text");
  }
  // A batch is all kept or all refused.
  if (!events_limit_.Take(LimitKey(call), static_cast<std::int64_t>(events.size())))
    return TooMany();
  // The whole batch gets one received_at; the order within it shows only in the row ids.
  const std::int64_t now = accounts_.Now();
  const Database::Value device = DeviceOrNull(call);
  db_.Transaction([&] {
    for (const auto& event : events) {
      db_.Execute(
          "INSERT INTO kelm_events (device_id, name, parameters, batched, received_at) "
          "VALUES (?, ?, NULL, 1, ?)",
          {device, event.get<std::string>(), now});
    }
    KeepNewestRows(db_, "kelm_events", kMaxEvents);
  });
  return Ok();
}

Reply KelmService::RealtimeAdRevenue(const ScriptCall& call) {
  // The ad data is kept as the text that came in: its length and encoding are checked, its
  // structure is not.
  const std::string data = FieldOr(call, "all_data");
  if (data.empty() || !Storable(data, kMaxAdDataBytes)) return Refuse(kCodeBadFields, "no ad data");
  if (!ad_revenue_limit_.Take(LimitKey(call))) return TooMany();
  db_.Transaction([&] {
    db_.Execute("INSERT INTO kelm_ad_revenue (device_id, all_data, received_at) VALUES (?, ?, ?)",
                {DeviceOrNull(call), data, accounts_.Now()});
    KeepNewestRows(db_, "kelm_ad_revenue", kMaxAdRevenues);
  });
  return Ok();
}

// Shared by the two attribution scripts, which differ only in the source they store. A call
// without a usable device id is still kept, with NULL in its place.
Reply KelmService::Attribution(const ScriptCall& call, const char* source) {
  const std::string attribution = FieldOr(call, "attribution");
  if (attribution.empty() || !Storable(attribution, kMaxTextBytes))
    return Refuse(kCodeBadFields, "no attribution");
  db_.Execute(
      "INSERT INTO kelm_attributions (device_id, source, attribution, received_at) "
      "VALUES (?, ?, ?, ?)",
      {DeviceOrNull(call), source, attribution, accounts_.Now()});
  return Ok();
}

Reply KelmService::AttributeUser(const ScriptCall& call) {
  return Attribution(call, "attribute_user");
}

Reply KelmService::AttributeUserKochava(const ScriptCall& call) {
  return Attribution(call, "kochava");
}

// Records a request for its caller's kind; the row is all it writes, so neither kind changes the
// player's data here.
Reply KelmService::DataRequest(const ScriptCall& call, const char* kind) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  const std::string player = FieldOr(call, "game_player_id");
  const std::string extra = FieldOr(call, "extra_info");
  // extra_info is required in effect: a missing one becomes empty text, which is not a JSON
  // object. The player id must be decimal but is stored as the text that was sent.
  if (!ParseDecimal(player) || extra.size() > kMaxTextBytes || !IsJsonObject(extra))
    return Refuse(kCodeBadFields, "bad player id or extra info");
  // Somebody's data goes only to, or away at, the device they play on.
  if (!accounts_.DeviceOwnsUser(*device, FieldOr(call, "advertising_id"), player))
    return Refuse(kCodeNotOwner, "not your player");
  db_.Execute(
      "INSERT INTO kelm_data_requests (device_id, kind, game_player_id, extra_info, received_at) "
      "VALUES (?, ?, ?, ?, ?)",
      {*device, kind, player, extra, accounts_.Now()});
  return Ok();
}

Reply KelmService::RequestDataInfo(const ScriptCall& call) { return DataRequest(call, kDataInfo); }

Reply KelmService::RequestDataRemoval(const ScriptCall& call) {
  return DataRequest(call, kDataRemoval);
}

Reply KelmService::RequestAccountDeletion(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  const std::string player = FieldOr(call, "game_player_id");
  const auto email = call.Field("notify_email");
  if (!ParseDecimal(player) || (email && !Storable(*email, kMaxEmailBytes)))
    return Refuse(kCodeBadFields, "bad player id or e-mail");
  // Deleting takes the account's own session secret besides its device.
  if (!accounts_.sessions().Check(player, FieldOr(call, "st")) ||
      !accounts_.DeviceOwnsUser(*device, FieldOr(call, "advertising_id"), player))
    return Refuse(kCodeNotOwner, "not your player");
  const std::int64_t now = accounts_.Now();
  // The request is kept only with the removal it asked for.
  const bool removed = accounts_.RemoveAccount(player, [&] {
    // This runs as a callback of RemoveAccount, not before it. A missing e-mail is stored as NULL,
    // while one sent empty stays empty text.
    db_.Execute(
        "INSERT INTO kelm_data_requests (device_id, kind, game_player_id, notify_email, "
        "received_at) VALUES (?, ?, ?, ?, ?)",
        {*device, kAccountDeletion, player,
         email ? Database::Value{*email} : Database::Value{nullptr}, now});
  });
  // The same refusal as for a failed ownership check, so the caller cannot tell the two cases
  // apart.
  if (!removed) return Refuse(kCodeNotOwner, "not your player");
  return Ok();
}

// Each entry carries two numbers: id is the campaign and install_id this device's row for it.
// CpeClicked expects the first in its field "i", CpeClaim the second.
Reply KelmService::GetCpeCrosspromo(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  std::vector<Database::Row> rows;
  // The install starts with the campaign's own installed and completed values. They are copied
  // once: a later change to the campaign does not reach installs that exist, since OR IGNORE skips
  // them.
  db_.Transaction([&] {
    // Every campaign gets this device's install the first time it is listed.
    db_.Execute(
        "INSERT OR IGNORE INTO kelm_cpe_installs (campaign_id, device_id, installed, completed) "
        "SELECT id, ?, installed, completed FROM kelm_campaigns",
        {*device});
    rows = db_.Query(
        "SELECT c.id AS id, i.id AS install_id, c.priority AS priority, c.game_name AS game_name, "
        "c.game_icon_url AS game_icon_url, c.tracking_link AS tracking_link, "
        "c.conversion_event AS conversion_event, c.completion_type AS completion_type, "
        "c.completion_value AS completion_value, c.reward_type AS reward_type, "
        "c.reward_amount AS reward_amount, i.installed AS installed, i.completed AS completed, "
        "i.claimed AS claimed FROM kelm_campaigns c JOIN kelm_cpe_installs i "
        "ON i.campaign_id = c.id AND i.device_id = ? ORDER BY c.id",
        {*device});
  });
  Json list = Json::array();
  for (auto& row : rows) {
    // SQLite has no boolean type, so the stored numbers are turned into JSON true and false.
    for (const char* flag : {"installed", "completed", "claimed"})
      row[flag] = Number(row, flag) != 0;
    // A seeded icon of this server's own images is named by its path.
    const std::string icon = Text(row, "game_icon_url");
    // Path and base are joined as they stand, with no slash put between them. An icon that
    // contains "://" is a full address already and stays unchanged.
    if (!icon.empty() && icon.find("://") == std::string::npos)
      row["game_icon_url"] = accounts_.BaseUrl() + icon;
    list.push_back(std::move(row));
  }
  return Ok({{"data", list}});
}

Reply KelmService::CpeClicked(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  // Here "i" is the campaign's id, not the install's.
  const auto campaign = ParseDecimal(FieldOr(call, "i"));
  if (!campaign) return Refuse(kCodeBadFields, "bad campaign id");
  // Each click overwrites clicked_at, so the latest one remains. No row changes if the campaign
  // has not yet been listed for this device.
  if (db_.Execute(
          "UPDATE kelm_cpe_installs SET clicked_at = ? WHERE campaign_id = ? AND device_id = ?",
          {accounts_.Now(), *campaign, *device}) == 0) {
    return Refuse(kCodeNotFound, "no such campaign for this device");
  }
  return Ok();
}

std::optional<std::int64_t> KelmService::GameAccountOf(const ScriptCall& call,
                                                       const std::string& device) {
  // The newest game user this device registered from, as its registration
  // check named it.
  const std::string advertising = FieldOr(call, "advertising_id");
  // real_uid joins both ids with an underscore: device "abc" and advertising id "def" are looked
  // up as "abc_def". The highest uid is the newest.
  const auto rows =
      db_.Query("SELECT uid, account_id FROM devices WHERE real_uid = ? ORDER BY uid DESC LIMIT 1",
                {device + "_" + advertising});
  // The empty test has to come first, because the second reads rows[0]. If the newest user fails
  // the ownership check, no older one is tried.
  if (rows.empty() ||
      !accounts_.DeviceOwnsUser(device, advertising, std::to_string(Number(rows[0], "uid"))))
    return std::nullopt;
  return Number(rows[0], "account_id");
}

Reply KelmService::CpeClaim(const ScriptCall& call) {
  const auto device = DeviceOf(call);
  if (!device) return Refuse(kCodeNoDevice, "no device id");
  const auto install = ParseDecimal(FieldOr(call, "i"));
  if (!install) return Refuse(kCodeBadFields, "bad install id");
  // Carries the outcome out of the transaction: a return inside the lambda ends only the lambda. 0
  // means paid, so every refusal code has to differ from 0.
  int refusal = 0;
  db_.Transaction([&] {
    const auto rows = db_.Query(
        "SELECT i.device_id AS device_id, i.completed AS completed, i.claimed AS claimed, "
        "c.reward_type AS reward_type, c.reward_amount AS reward_amount FROM kelm_cpe_installs i "
        "JOIN kelm_campaigns c ON c.id = i.campaign_id WHERE i.id = ?",
        {*install});
    if (rows.empty()) {
      refusal = kCodeNotFound;
      return;
    }
    // Ownership is tested before the state, so a device asking about another's install does not
    // learn whether it was completed or claimed.
    if (Text(rows[0], "device_id") != *device) {
      refusal = kCodeNotOwner;
      return;
    }
    if (Number(rows[0], "completed") == 0) {
      refusal = kCodeNotCompleted;
      return;
    }
    // This test and the update below share one transaction, which is what keeps an install from
    // being paid twice.
    if (Number(rows[0], "claimed") != 0) {
      refusal = kCodeClaimed;
      return;
    }
    // The reward goes to the game account this device plays; without one
    // the claim waits, so that nothing is paid into nowhere.
    const auto account = GameAccountOf(call, *device);
    // Returning before the update leaves claimed at 0, so the same install can be claimed once an
    // account exists.
    if (!account) {
      refusal = kCodeNoAccount;
      return;
    }
    const std::int64_t now = accounts_.Now();
    db_.Execute("UPDATE kelm_cpe_installs SET claimed = 1, claimed_at = ? WHERE id = ?",
                {now, *install});
    // The campaign's own reward, taken by the game's next coin or ticket
    // change; the client's amount decides nothing.
    const std::int64_t amount = Number(rows[0], "reward_amount");
    // Only the exact text COINS pays coins; any other reward type pays tickets.
    const std::string kind = Text(rows[0], "reward_type") == "COINS"
                                 ? RewardScripts::kCreditCoins
                                 : RewardScripts::kCreditTickets;
    // An amount outside this range records no credit, yet the install stays claimed: a campaign
    // with a reward of 0 ends this way.
    if (amount >= 1 && amount <= RewardScripts::kMaxCredit)
      RewardScripts::RecordCredit(db_, *account, kind, amount, kClaimScript, now);
  });
  // The default stands for kCodeClaimed, the one code left. A new refusal needs its own case, or
  // it would be reported as already claimed.
  switch (refusal) {
    case 0:
      return Ok();
    case kCodeNotFound:
      return Refuse(refusal, "no such install");
    case kCodeNotOwner:
      return Refuse(refusal, "not your install");
    case kCodeNotCompleted:
      return Refuse(refusal, "the campaign is not completed");
    case kCodeNoAccount:
      return Refuse(refusal, "this device has no game account");
    default:
      return Refuse(refusal, "already claimed");
  }
}

Reply KelmService::GetCrosspromoApp(const ScriptCall&) {
  // The row with the lowest id is the one promoted, and its columns go out under their own names.
  const auto rows = db_.Query(
      "SELECT name, app_icon_url, google_play_url, appstore_url FROM kelm_crosspromo_apps "
      "ORDER BY id LIMIT 1");
  if (rows.empty()) return Refuse(kCodeNotFound, "no app to promote");
  return Ok({{"data", rows[0]}});
}

// script has to be the name as it stands in the path, such as "log_event.php", because Install
// looks faults up by that.
void KelmService::InjectFault(const std::string& script, Fault fault, std::optional<int> times) {
  faults_.Inject(script, std::move(fault), times);
}

void KelmService::ClearFaults() { faults_.Clear(); }

// Turning recording off keeps the calls gathered so far; ClearReceived removes them.
void KelmService::SetRecording(bool record) { recording_ = record; }

// Returns a copy made under the lock, so the caller can go through it while further calls arrive.
std::vector<ScriptCall> KelmService::Received() const {
  std::lock_guard lock(received_mutex_);
  return received_;
}

void KelmService::ClearReceived() {
  std::lock_guard lock(received_mutex_);
  received_.clear();
}

}  // namespace backend
