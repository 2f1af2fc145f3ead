/*
 * Sends signed form requests to the backend one after another and sorts each reply into usable or
 * not. Post answers from the stored reply of the day or completes the fields and creates a request
 * object; SetParams puts that object into the shared queue and starts Run. Run waits until its
 * object is at the head, sends, repeats once after a transport failure, and passes the outcome to
 * HandleReply, which calls the feature back. Finish then takes the object out of the queue, which
 * lets the next one go. The queue, base address, user id and session live in the current World's
 * state.
 */
#include "game/net/WwwManager.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <random>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/Crypto.h"
#include "game/common/CurrencyState.h"
#include "game/common/GameSettings.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/SimplePopupHandler.h"

namespace game {
namespace {

constexpr const char* kUidPref = "uid";
constexpr const char* kCachePrefix = "CACHE_";
constexpr const char* kLocaleTerm = "LOCALE_ID";
constexpr const char* kNoConnectionTerm = "Common texts/COMMON_NO_CONNECTION";
constexpr const char* kRedacted = "<redacted>";
// The pause between two looks at the queue by a request that is not at its head yet.
constexpr float kQueuePoll = 0.025f;
// Fields whose values never reach a log line, and those secret in some
// scripts only: the push token.
constexpr const char* kSecretFields[] = {"p", "id_token", "st", "e"};
constexpr const char* kPushTokenField = "t";
constexpr const char* kPushTokenScripts[] = {"save_firebase_token.php",
                                             "unregister_firebase_token.php"};
// The quotes are part of the search text, so a longer member name such as "session_id" does not
// match.
constexpr const char* kSessionMember = "\"session\"";
constexpr size_t kRequestIdBytes = 16;

// Shared by all requests of one World. An unset uid or session means it has not been loaded or
// does not exist, and the accessors look in the preferences again.
struct RequestState {
  std::string apiUrl;
  bool apiUrlSet = false;
  std::optional<std::string> uid;
  std::optional<std::string> session;
  std::vector<engine::Ref<WwwManager>> pendingCalls;
};

RequestState& S() {
  auto& s = engine::World::Current().State<RequestState>();
  // The settings' address is copied once. A separate flag marks that, so a value later assigned
  // through API_URL(), even an empty one, is not overwritten.
  if (!s.apiUrlSet) {
    s.apiUrl = GameSettings::Current().apiUrl;
    s.apiUrlSet = true;
  }
  return s;
}

std::string FormatFactor(float f) {
  char buf[32];
  // Up to seven significant digits without trailing zeros: 0.5 is sent as "0.5" and 1 as "1".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return buf;
}

// A text of nothing but white space comes out empty, which HandleReply relies on to spot blank
// replies. The casts matter because isspace must not be given a negative char.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A JSON string is given without its quotes; any other value is given as JSON text.
std::string ErrorText(const Json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// What the reply handling needs to know of a body: whether it reads as a
// JSON object, and whether that object has an "error" member. Read without
// building the document, which only the rare error path needs.
struct ReplyShape {
  bool object = false;
  bool hasError = false;
};

// Follows the nesting depth while the parser reports tokens. The depth is 0 before the root opens
// and 1 directly inside it, so only the root's own members are looked at. A callback that returns
// false stops the parse.
class ShapeReader : public nlohmann::json_sax<Json> {
 public:
  ReplyShape shape;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) shape.object = true;
    return Deeper();
  }
  bool key(string_t& key) override {
    // In {"data":{"error":1}} the key arrives at depth 2, so it does not mark the reply as an
    // error.
    if (depth_ == 1 && key == "error") shape.hasError = true;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Deeper(); }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Value() { return true; }
  // Nesting past the reader's limit makes the reply unreadable, as it does
  // for every other reader of replies.
  bool Deeper() { return ++depth_ <= JsonReader::kMaxDepth; }
  int depth_ = 0;
};

// The final true makes the parser refuse text after the document. On failure the shape gathered so
// far is dropped: {"a":1 without its closing brace has already set object, yet must not pass for
// one.
ReplyShape ShapeOf(std::string_view text) {
  ShapeReader reader;
  if (!Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json,
                       true))
    return {};
  return reader.shape;
}

// Runs a callback; an exception that escapes it is reported back.
template <class Fn, class Reply>
bool CallGuarded(const Fn& cb, const Reply& reply, std::string* failure) {
  // A request without a callback counts as delivered.
  if (!cb) return true;
  try {
    cb(reply);
    return true;
  } catch (const std::exception& e) {
    *failure = e.what();
  } catch (...) {
    *failure = "unknown exception";
  }
  return false;
}

}  // namespace

std::string& WwwManager::API_URL() { return S().apiUrl; }
std::optional<std::string>& WwwManager::UID() { return S().uid; }

// Loads the preference on first use and keeps it in the state. An empty preference counts as none,
// so no blank session field is sent.
std::optional<std::string>& WwwManager::Session() {
  auto& session = S().session;
  if (!session && engine::PlayerPrefs::HasKey(kSessionPref)) {
    std::string stored = engine::PlayerPrefs::GetString(kSessionPref);
    if (!stored.empty()) session = std::move(stored);
  }
  return session;
}

// The preference name is also the reply's member name. A missing, non-text or empty value leaves
// the current session as it was.
bool WwwManager::StoreSession(const Json& reply) {
  const Json* session = JsonReader::Find(reply, kSessionPref);
  if (!session || !session->is_string() || session->get_ref<const std::string&>().empty())
    return false;
  engine::PlayerPrefs::SetString(kSessionPref, session->get<std::string>());
  engine::PlayerPrefs::Save();
  S().session = session->get<std::string>();
  return true;
}

// Both places must be cleared: with only the state reset, Post and Session() would load the old
// values from the preferences again.
void WwwManager::ForgetUser() {
  engine::PlayerPrefs::DeleteKey(kUidPref);
  engine::PlayerPrefs::DeleteKey(kSessionPref);
  S().uid.reset();
  S().session.reset();
}

std::string WwwManager::NewRequestId() {
  unsigned char bytes[kRequestIdBytes];
  // RAND_bytes reports success with 1; on any other result the bytes come from the generator below
  // instead.
  if (RAND_bytes(bytes, static_cast<int>(kRequestIdBytes)) != 1) {
    // Only uniqueness matters here; the session secret is what proves.
    static thread_local std::mt19937_64 fallback{std::random_device{}()};
    for (auto& b : bytes) b = static_cast<unsigned char>(fallback());
  }
  static const char* kDigits = "0123456789abcdef";
  std::string id(2 * kRequestIdBytes, '0');
  for (size_t i = 0; i < kRequestIdBytes; ++i) {
    // High half first, so the byte 0xA7 becomes "a7" and 16 bytes fill all 32 places.
    id[2 * i] = kDigits[bytes[i] >> 4];
    id[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return id;
}

// Replaces each session value first and shortens afterwards, so the cut cannot hide a member name
// from the search. For example, {"session":"abc","x":1} becomes {"session":"<redacted>","x":1}.
std::string WwwManager::LoggedBody(const std::string& body) {
  // A text search, not a JSON parse, so a cut or broken body is covered too.
  std::string shown = body;
  const std::string member = kSessionMember;
  for (size_t at = shown.find(member); at != std::string::npos; at = shown.find(member, at + 1)) {
    size_t i = at + member.size();
    while (i < shown.size() && std::isspace(static_cast<unsigned char>(shown[i]))) ++i;
    // Without a colon behind it the match is a plain value, not a member name, and the search
    // moves on.
    if (i >= shown.size() || shown[i] != ':') continue;
    ++i;
    while (i < shown.size() && std::isspace(static_cast<unsigned char>(shown[i]))) ++i;
    size_t end = i;
    if (end < shown.size() && shown[end] == '"') {
      // A backslash skips the character after it, so an escaped quote does not end the value
      // early.
      for (++end; end < shown.size() && shown[end] != '"'; ++end)
        if (shown[end] == '\\') ++end;
      // In a body that breaks off inside the value, the scan can run past the end; the limit keeps
      // the replaced range within the text.
      end = std::min(end + 1, shown.size());
    } else {
      // A value that is not a string, such as a number, runs to the next comma or closing bracket.
      while (end < shown.size() && shown[end] != ',' && shown[end] != '}' && shown[end] != ']')
        ++end;
    }
    shown.replace(i, end - i, std::string("\"") + kRedacted + "\"");
  }
  if (body.size() <= kLoggedBodyBytes) return shown;
  // Cut before a whole character, never inside one.
  size_t cut = std::min(kLoggedBodyBytes, shown.size());
  // UTF-8 continuation bytes have the form 10xxxxxx. If a two-byte character fills bytes 2047 and
  // 2048, the cut at 2048 falls on its second byte and moves back to 2047, which leaves the
  // character out whole.
  while (cut > 0 && cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
    --cut;
  // The count is the size of the body as received, before any replacement.
  return shown.substr(0, cut) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::vector<engine::Ref<WwwManager>>& WwwManager::PendingCalls() { return S().pendingCalls; }

std::string WwwManager::ScriptName(const std::string& url) {
  // Query and fragment go first, so a slash inside them is not taken for a path separator:
  // "a/b.php?p=x/y" gives "b.php".
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With the key K and the fields b=2 and a=1 the hashed text is "K12K". The fields are copied for
// sorting, so the order in which they are sent does not change.
std::string WwwManager::Sign(const FormFields& fields, const std::string& key) {
  std::vector<FormFields::Entry> sorted = fields.entries();
  // A stable sort keeps entries of the same name in their given order, which makes the result
  // repeatable.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const FormFields::Entry& a, const FormFields::Entry& b) { return a.first < b.first; });
  std::string text = key;
  for (auto& [k, v] : sorted) text += v;
  text += key;
  std::string sig = CalculateSHA1(text);
  std::transform(sig.begin(), sig.end(), sig.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return sig;
}

// The day is part of the hashed text, so a reply stored yesterday is no longer found today.
// Missing and empty fields give the same key.
std::string WwwManager::CacheKey(const std::string& url,
                                 const std::optional<FormFields>& parameters) {
  std::string text = url;
  if (parameters && !parameters->empty()) text += parameters->ToCompactJson();
  text += std::to_string(CurrencyState::Current().trekvaleDay);
  return kCachePrefix + CalculateSHA1(text);
}

// Post builds its key from the fields as the caller passed them, before the common ones are added.
// Pass the same set here, on the same day, or another key is deleted.
void WwwManager::ClearCache(const std::string& url, const std::optional<FormFields>& parameters) {
  engine::PlayerPrefs::DeleteKey(CacheKey(url, parameters));
}

WwwManager* WwwManager::DoPost(const std::string& url, std::optional<FormFields> parameters,
                               Callback callback, PostOptions options) {
  return Post(url, std::move(parameters), std::move(callback), {}, options);
}

WwwManager* WwwManager::DoPostJson(const std::string& url, std::optional<FormFields> parameters,
                                   JsonCallback callback, PostOptions options) {
  return Post(url, std::move(parameters), {}, std::move(callback), options);
}

namespace {

// One try of a retried request. With last false, an unusable reply leads to a second call with
// last true, which reports whatever it gets, so there are two tries at most. The popup is
// suppressed only on the first.
void AskRetried(const std::string& url, const FormFields& fields, WwwManager::UsableReply usable,
                WwwManager::RetriedCallback callback, bool last) {
  WwwManager::DoPostJson(
      url, fields,
      [url, fields, usable = std::move(usable), callback = std::move(callback),
       last](const std::optional<Json>& reply) {
        // Without a usable check, any reply object is good enough.
        const bool ok = reply && (!usable || usable(*reply));
        if (ok || last) {
          if (callback) callback(reply, ok);
          return;
        }
        engine::Debug::LogWarning("The reply of " + WwwManager::ScriptName(url) +
                                  " cannot be used; it is asked for again with its request id");
        AskRetried(url, fields, usable, callback, true);
      },
      {.skipErrorPopup = !last});
}

}  // namespace

void WwwManager::DoPostJsonRetried(const std::string& url, FormFields parameters,
                                   UsableReply usable, RetriedCallback callback) {
  // The id must be fixed before the first try. Otherwise Post would add a new one to each, and the
  // two tries would look like separate actions.
  if (!parameters.Has(kRequestIdField)) parameters.Set(kRequestIdField, NewRequestId());
  AskRetried(url, parameters, std::move(usable), std::move(callback), false);
}

WwwManager* WwwManager::Post(const std::string& url, std::optional<FormFields> parameters,
                             Callback callback, JsonCallback jsonCallback, PostOptions options) {
  std::optional<std::string> cacheKey;
  if (options.cachedPerQzDay) {
    // Must come before the common fields are added: they include a fresh request id, which would
    // make each key different.
    cacheKey = CacheKey(url, parameters);
    std::string stored = engine::PlayerPrefs::GetString(*cacheKey, "");
    // An empty preference counts as not stored, and the request goes out as usual.
    if (!stored.empty()) {
      std::string failure;
      bool ok = true;
      if (jsonCallback) {
        std::optional<Json> parsed = JsonReader::ParseObject(stored);
        if (!parsed)
          engine::Debug::LogError("The cached reply of " + ScriptName(url) +
                                  " is not a JSON object.");
        // If the stored text does not parse, the callback still runs and gets none. An exception
        // from it is only logged, with no popup and no new fetch.
        ok = CallGuarded(jsonCallback, parsed, &failure);
      } else {
        ok = CallGuarded(callback, std::optional<std::string>(stored), &failure);
      }
      if (!ok) engine::Debug::LogError("A cached reply's callback failed: " + failure);
      return nullptr;
    }
  }

  // From here on, each common field is added only where the caller has not set it, so a feature
  // can override any of them.
  FormFields fields = parameters ? std::move(*parameters) : FormFields{};
  if (!fields.Has("uid")) {
    // A reference into the shared state: the id read from the preferences below stays there for
    // later requests.
    auto& uid = UID();
    if (!uid && engine::PlayerPrefs::HasKey(kUidPref))
      uid = engine::PlayerPrefs::GetString(kUidPref);
    if (uid)
      fields.Set("uid", *uid);
    else
      // Every first start asks before it has an id: told, not an error.
      engine::Debug::Log("Missing PlayerPref with name uid.");
  }
  if (!fields.Has("l")) fields.Set("l", TrekvaleManager::GetTranslatedTerm(kLocaleTerm));
  if (!fields.Has("w")) fields.Set("w", FormatFactor(Player::WeatherEnergyFactor()));
  // Whole hours by integer division: an offset of 7200 seconds is sent as "2".
  if (!fields.Has("utc"))
    fields.Set("utc", std::to_string(engine::World::Current().clock().UtcOffsetSeconds() / 3600));
  if (!fields.Has("eph"))
    fields.Set("eph", hooks().energyPerHour ? hooks().energyPerHour().value_or("") : "");
  if (!fields.Has("tbe"))
    fields.Set("tbe", hooks().timeBasedEnergy && hooks().timeBasedEnergy() ? "1" : "0");
  if (!fields.Has(kSessionField))
    if (const auto& session = Session()) fields.Set(kSessionField, *session);
  // Set once on the stored fields, so the repeat in Run carries the same id.
  if (!fields.Has(kRequestIdField)) fields.Set(kRequestIdField, NewRequestId());

  engine::GameObject* go = engine::GameObject::Create("WwwManager (" + url + ")");
  // The object must outlive a scene change, as the requests behind it wait for it to finish.
  engine::DontDestroyOnLoad(go);
  auto* request = go->AddComponent<WwwManager>();
  // A failed fetch stores nothing and never calls back.
  request->cacheKey_ = std::move(cacheKey);
  // Comes last because it starts the coroutine, whose reply handling reads cacheKey_.
  request->SetParams(url, std::move(fields), std::move(callback), std::move(jsonCallback), options);
  return request;
}

void WwwManager::SetParams(std::string u, FormFields fields, Callback cb, JsonCallback jsonCb,
                           const PostOptions& options) {
  url = std::move(u);
  parameters = std::move(fields);
  callback = std::move(cb);
  jsonCallback = std::move(jsonCb);
  skipDestructionAtEnd = options.skipDestructionAtEnd;
  errorReportCall = options.errorReportCall;
  skipErrorPopup = options.skipErrorPopup;
  privateKey = GameSettings::Current().signingKey;
  // Must precede the coroutine's wait: Run proceeds only when it finds this object at the head of
  // the queue, so an unqueued request would wait without end.
  PendingCalls().emplace_back(this);
  StartCoroutine(Run());
}

// An address that already has a query gets the signature as a further parameter, joined by '&'
// instead of '?'.
std::string WwwManager::SignedUrl() const {
  return url + (url.find('?') != std::string::npos ? "&auth=" : "?auth=") + signature_;
}

std::string WwwManager::RedactedUrl() const {
  return url + (url.find('?') != std::string::npos ? "&auth=" : "?auth=") + kRedacted;
}

std::string WwwManager::RedactedFields() const {
  // Works on a copy, as the real values are still needed in parameters for sending.
  FormFields shown = parameters;
  for (const char* secret : kSecretFields)
    if (shown.Has(secret)) shown.Set(secret, kRedacted);
  const std::string script = ScriptName(url);
  for (const char* pushScript : kPushTokenScripts)
    if (script == pushScript && shown.Has(kPushTokenField)) shown.Set(kPushTokenField, kRedacted);
  return shown.ToCompactJson();
}

engine::Routine WwwManager::Run() {
  for (;;) {
    // Strictly one at a time, in the order of the calls.
    for (;;) {
      // Empty references are dropped from the head first; a request destroyed while waiting would
      // otherwise block those behind it.
      auto& queue = PendingCalls();
      while (!queue.empty() && !queue.front()) queue.erase(queue.begin());
      if (!queue.empty() && queue.front().get() == this) break;
      co_await Yielders::Get(kQueuePoll);
    }
    // Computed once and kept, so a repeat sends the same address and fields as the first attempt.
    if (signature_.empty()) signature_ = Sign(parameters, privateKey);
    auto request = engine::WebRequest::Post(SignedUrl(), parameters.entries());
    // Each attempt has its own time limit. While it runs, the whole queue waits behind it.
    request->set_timeout(GameSettings::Current().requestTimeoutSeconds);
    request->SendWebRequest();
    co_await request;

    // An error report ends here whatever its result: no repeat, no popup and no look at the reply.
    if (errorReportCall) {
      Finish();
      co_return;
    }
    bool transportFailed = request->result() != engine::WebResult::Success;
    // prevError makes this branch work once only. The object has not left the queue, so the wait
    // at the top of the loop ends at once.
    if (transportFailed && !prevError) {
      prevError = true;  // one silent retry, still at the head of the queue
      continue;
    }
    if (transportFailed) {
      if (!skipErrorPopup) ShowErrorPopup(ScriptName(url), true);
      engine::Debug::LogError("An error ocurred while calling " + ScriptName(url) + ". " +
                              request->error());
    }
    // Called after a second transport failure too: a body that came with the failed result is
    // still examined, and a usable one is delivered.
    HandleReply(*request, transportFailed);
    // Leaves the queue only after the callback has run, so requests posted by the callback line up
    // behind those already waiting.
    Finish();
    co_return;
  }
}

// Address and fields are logged in their redacted forms and the body through LoggedBody; keep to
// these when adding to the log.
void WwwManager::LogReadFailure(const engine::WebRequest& request,
                                const std::string& failure) const {
  engine::Debug::LogError("URL: " + RedactedUrl());
  engine::Debug::LogError("Parameters: " + RedactedFields());
  engine::Debug::LogError("Response: " + LoggedBody(request.text()));
  engine::Debug::LogError("Error: " + request.error());
  engine::Debug::LogError(failure);
}

bool WwwManager::Deliver(const std::string& body, const std::optional<Json>& parsed,
                         std::string* failure) {
  // Stored before the callback runs, so the reply stays cached even if the callback throws. The
  // text is kept as received, not trimmed.
  if (cacheKey_) engine::PlayerPrefs::SetString(*cacheKey_, body);
  if (jsonCallback) return CallGuarded(jsonCallback, parsed, failure);
  return CallGuarded(callback, std::optional<std::string>(body), failure);
}

// Tests from the crudest defect to the finest: empty, blank or null, not an object, carrying
// "error", and last a callback that throws. Each failing case logs and returns after callBackNull,
// so a feature is told once that it gets nothing.
void WwwManager::HandleReply(const engine::WebRequest& request, bool transportFailed) {
  const std::string& body = request.text();
  const std::string script = ScriptName(url);
  std::string failure;
  // Every reply the feature gets none for reaches the player, unless the
  // feature shows its own message.
  auto showScriptError = [&] {
    if (!skipErrorPopup) ShowErrorPopup(script, false);
  };
  auto callBackNull = [&] {
    if (cacheKey_) return;  // a cached request calls back with stored replies only
    std::string again;
    // Only one of the two callbacks is set, depending on whether the request came through
    // DoPostJson or DoPost.
    const bool ok = jsonCallback ? CallGuarded(jsonCallback, std::optional<Json>(), &again)
                                 : CallGuarded(callback, std::optional<std::string>(), &again);
    if (!ok)
      engine::Debug::LogError("The callback of " + script + " failed on a missing reply: " + again);
  };

  if (body.empty()) {
    // After a second transport failure the no-connection popup is up already.
    if (!transportFailed) showScriptError();
    LogReadFailure(request, "The reply of " + script + " is empty.");
    callBackNull();
    return;
  }
  std::string trimmed = Trim(body);
  if (trimmed.empty() || trimmed == "null") {
    showScriptError();
    FormFields report{{"script_name", script}, {"error", body}};
    // The report joins the queue behind this request. As its own reply is never read, a failing
    // report cannot cause another one.
    DoPost(API_URL() + kErrorReportScript, std::move(report), {}, {.errorReportCall = true});
    engine::Debug::LogError("The script " + script +
                            " returned unparceable json.\n\nResults: " + LoggedBody(body));
    callBackNull();
    return;
  }
  // The raw variant only needs the reply's shape; the parsed one builds the
  // document once and hands it over.
  std::optional<Json> parsed;
  ReplyShape shape;
  if (jsonCallback) {
    // A text that does not parse leaves parsed empty and the shape false, so it takes the same
    // path as a reply that is not an object.
    parsed = JsonReader::Parse(trimmed);
    shape.object = parsed && parsed->is_object();
    shape.hasError = shape.object && JsonReader::Has(*parsed, "error");
  } else {
    shape = ShapeOf(trimmed);
  }
  if (!shape.object) {
    if (!transportFailed) showScriptError();
    LogReadFailure(request, "The reply of " + script + " is not a JSON object.");
    callBackNull();
    return;
  }
  if (shape.hasError) {
    showScriptError();
    // The raw variant has only scanned the text so far, so the document is built now to get at the
    // error's value.
    if (!parsed) parsed = JsonReader::Parse(trimmed);
    const Json* err = parsed ? JsonReader::Find(*parsed, "error") : nullptr;
    engine::Debug::LogError("The script " + script + " returned an error.\n\nError: " +
                            (err ? LoggedBody(ErrorText(*err)) : std::string()));
    engine::Debug::LogError(LoggedBody(body));
    callBackNull();
    return;
  }
  // On an exception the same callback runs a second time, now with none, so that the feature can
  // take its failure path. Callbacks must cope with that second call; a cached request gets no
  // such call.
  if (!Deliver(body, parsed, &failure)) {
    showScriptError();
    LogReadFailure(request, failure);
    callBackNull();
  }
}

void WwwManager::ShowErrorPopup(const std::string& script, bool noConnection) {
  // The last argument picks the button: Restart after a lost connection, OK after a script error.
  const bool opened = SimplePopupHandler::ShowSimplePopup(
      kErrorTitle,
      TrekvaleManager::GetTranslatedTerm(noConnection ? kNoConnectionTerm : kScriptErrorTerm),
      kErrorButtonText, noConnection);
  // One popup is on screen at a time; only the one that opened is told.
  if (opened && hooks().errorShown) hooks().errorShown(script);
}

void WwwManager::ReportUnusableReply(const std::string& script, const std::string& why) {
  engine::Debug::LogError("The reply of " + script + " cannot be used: " + why);
  ShowErrorPopup(script, false);
}

void WwwManager::Finish() {
  auto& queue = PendingCalls();
  // Also sweeps out empty references anywhere in the queue. This happens even when the object is
  // kept, since staying in the queue would stop those behind it.
  std::erase_if(queue, [this](const engine::Ref<WwwManager>& r) { return !r || r.get() == this; });
  if (!skipDestructionAtEnd) engine::Destroy(gameObject());
}

WwwManager::Hooks& WwwManager::hooks() {
  // One set for the whole process, unlike the request state, which belongs to a World.
  static Hooks h;
  return h;
}

}  // namespace game
