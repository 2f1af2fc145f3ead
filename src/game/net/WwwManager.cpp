#include "game/net/WwwManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/Crypto.h"
#include "game/common/JsonReader.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/GameSettings.h"
#include "game/startup/Player.h"

namespace game {
namespace {

constexpr const char* kUidPref = "uid";
constexpr const char* kCachePrefix = "CACHE_";
constexpr const char* kLocaleTerm = "LOCALE_ID";
constexpr const char* kNoConnectionTerm = "Common texts/COMMON_NO_CONNECTION";
constexpr const char* kScriptErrorTerm = "Common texts/COMMON_SCRIPT_ERROR";
constexpr const char* kErrorTitle = "Error";
constexpr const char* kButtonText = "Okay";
constexpr const char* kRedacted = "<redacted>";
constexpr float kQueuePoll = 0.025f;
// Fields whose values never reach a log line.
constexpr const char* kSecretFields[] = {"p"};

struct RequestState {
  std::string apiUrl;
  bool apiUrlSet = false;
  std::optional<std::string> uid;
  std::vector<engine::Ref<WwwManager>> pendingCalls;
};

RequestState& S() {
  auto& s = engine::World::Current().State<RequestState>();
  if (!s.apiUrlSet) {
    s.apiUrl = GameSettings::Current().apiUrl;
    s.apiUrlSet = true;
  }
  return s;
}

std::string FormatFactor(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return buf;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A reply reaches the log cut short: a broken server may send megabytes.
std::string Clipped(const std::string& body) {
  constexpr size_t kShown = 1024;
  if (body.size() <= kShown) return body;
  return body.substr(0, kShown) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string ErrorText(const Json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// Runs a callback; an exception that escapes it is reported back.
bool CallGuarded(const WwwManager::Callback& cb, const std::optional<std::string>& reply,
                 std::string* failure) {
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
std::vector<engine::Ref<WwwManager>>& WwwManager::PendingCalls() { return S().pendingCalls; }

std::string WwwManager::ScriptName(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WwwManager::Sign(const FormFields& fields, const std::string& key) {
  std::vector<FormFields::Entry> sorted = fields.entries();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FormFields::Entry& a, const FormFields::Entry& b) { return a.first < b.first; });
  std::string text = key;
  for (auto& [k, v] : sorted) text += v;
  text += key;
  std::string sig = CalculateSHA1(text);
  std::transform(sig.begin(), sig.end(), sig.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return sig;
}

std::string WwwManager::CacheKey(const std::string& url, const std::optional<FormFields>& parameters) {
  std::string text = url;
  if (parameters && !parameters->empty()) text += parameters->ToCompactJson();
  text += std::to_string(CurrencyManager::TrekvaleDay());
  return kCachePrefix + CalculateSHA1(text);
}

void WwwManager::ClearCache(const std::string& url, const std::optional<FormFields>& parameters) {
  engine::PlayerPrefs::DeleteKey(CacheKey(url, parameters));
}

WwwManager* WwwManager::DoPost(const std::string& url, std::optional<FormFields> parameters,
                               Callback callback, bool skipDestructionAtEnd, bool errorReportCall,
                               bool skipErrorPopup, bool cachedPerQzDay) {
  if (cachedPerQzDay) {
    std::string key = CacheKey(url, parameters);
    std::string stored = engine::PlayerPrefs::GetString(key, "");
    if (!stored.empty()) {
      std::string failure;
      if (!CallGuarded(callback, stored, &failure))
        engine::Debug::LogError("A cached reply's callback failed: " + failure);
      return nullptr;
    }
    // A failed fetch stores nothing and never calls back.
    Callback wrap = [key, callback](const std::optional<std::string>& reply) {
      if (!reply) return;
      engine::PlayerPrefs::SetString(key, *reply);
      if (callback) callback(reply);
    };
    return DoPost(url, std::move(parameters), std::move(wrap), skipDestructionAtEnd,
                  errorReportCall, skipErrorPopup, false);
  }

  FormFields fields = parameters ? std::move(*parameters) : FormFields{};
  if (!fields.Has("uid")) {
    auto& uid = UID();
    if (!uid && engine::PlayerPrefs::HasKey(kUidPref)) uid = engine::PlayerPrefs::GetString(kUidPref);
    if (uid)
      fields.Set("uid", *uid);
    else
      engine::Debug::LogError("Missing PlayerPref with name uid.");
  }
  if (!fields.Has("l")) fields.Set("l", TrekvaleManager::GetTranslatedTerm(kLocaleTerm));
  if (!fields.Has("w")) fields.Set("w", FormatFactor(Player::WeatherEnergyFactor()));
  if (!fields.Has("utc"))
    fields.Set("utc", std::to_string(engine::World::Current().clock().UtcOffsetSeconds() / 3600));
  if (!fields.Has("eph"))
    fields.Set("eph", FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kTimeBasedEnergyPerHour).value_or(""));
  if (!fields.Has("tbe"))
    fields.Set("tbe", FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy) ? "1" : "0");

  engine::GameObject* go = engine::GameObject::Create("WwwManager (" + url + ")");
  engine::DontDestroyOnLoad(go);
  auto* request = go->AddComponent<WwwManager>();
  request->SetParams(url, std::move(fields), std::move(callback), skipDestructionAtEnd,
                     errorReportCall, skipErrorPopup);
  return request;
}

void WwwManager::SetParams(std::string u, FormFields fields, Callback cb, bool skipDestruction,
                           bool reportCall, bool skipPopup) {
  url = std::move(u);
  parameters = std::move(fields);
  callback = std::move(cb);
  skipDestructionAtEnd = skipDestruction;
  errorReportCall = reportCall;
  skipErrorPopup = skipPopup;
  privateKey = GameSettings::Current().signingKey;
  PendingCalls().emplace_back(this);
  StartCoroutine(Run());
}

std::string WwwManager::SignedUrl() const {
  return url + (url.find('?') != std::string::npos ? "&auth=" : "?auth=") + signature_;
}

std::string WwwManager::RedactedUrl() const {
  return url + (url.find('?') != std::string::npos ? "&auth=" : "?auth=") + kRedacted;
}

std::string WwwManager::RedactedFields() const {
  FormFields shown = parameters;
  for (const char* secret : kSecretFields)
    if (shown.Has(secret)) shown.Set(secret, kRedacted);
  return shown.ToCompactJson();
}

engine::Routine WwwManager::Run() {
  for (;;) {
    // Strictly one at a time, in the order of the calls.
    for (;;) {
      auto& queue = PendingCalls();
      while (!queue.empty() && !queue.front()) queue.erase(queue.begin());
      if (!queue.empty() && queue.front().get() == this) break;
      co_await Yielders::Get(kQueuePoll);
    }
    if (signature_.empty()) signature_ = Sign(parameters, privateKey);
    auto request = engine::WebRequest::Post(SignedUrl(), parameters.entries());
    request->set_timeout(GameSettings::Current().requestTimeoutSeconds);
    request->SendWebRequest();
    co_await request;

    if (errorReportCall) {
      Finish();
      co_return;
    }
    bool transportFailed = request->result() != engine::WebResult::Success;
    if (transportFailed && !prevError) {
      prevError = true;  // one silent retry, still at the head of the queue
      continue;
    }
    if (transportFailed) {
      if (!skipErrorPopup)
        SimplePopupHandler::ShowSimplePopup(
            kErrorTitle, TrekvaleManager::GetTranslatedTerm(kNoConnectionTerm), kButtonText, true);
      engine::Debug::LogError("An error ocurred while calling " + ScriptName(url) + ". " +
                              request->error());
    }
    HandleReply(*request);
    Finish();
    co_return;
  }
}

void WwwManager::LogReadFailure(const engine::WebRequest& request, const std::string& failure) const {
  engine::Debug::LogError("URL: " + RedactedUrl());
  engine::Debug::LogError("Parameters: " + RedactedFields());
  engine::Debug::LogError("Response: " + Clipped(request.text()));
  engine::Debug::LogError("Error: " + request.error());
  engine::Debug::LogError(failure);
}

void WwwManager::HandleReply(const engine::WebRequest& request) {
  const std::string& body = request.text();
  const std::string script = ScriptName(url);
  std::string failure;
  auto callBackNull = [&] {
    std::string again;
    if (!CallGuarded(callback, std::nullopt, &again))
      engine::Debug::LogError("The callback of " + script + " failed on a missing reply: " + again);
  };

  if (body.empty()) {
    LogReadFailure(request, "The reply of " + script + " is empty.");
    callBackNull();
    return;
  }
  std::string trimmed = Trim(body);
  if (trimmed.empty() || trimmed == "null") {
    if (!skipErrorPopup)
      SimplePopupHandler::ShowSimplePopup(
          kErrorTitle, TrekvaleManager::GetTranslatedTerm(kScriptErrorTerm), kButtonText, false);
    FormFields report{{"script_name", script}, {"error", body}};
    DoPost(API_URL() + kErrorReportScript, std::move(report), {}, false, true);
    engine::Debug::LogError("The script " + script + " returned unparceable json.\n\nResults: " + Clipped(body));
    callBackNull();
    return;
  }
  auto parsed = JsonReader::Parse(trimmed);
  if (!parsed || !parsed->is_object()) {
    LogReadFailure(request, "The reply of " + script + " is not a JSON object.");
    callBackNull();
    return;
  }
  if (const Json* err = JsonReader::Find(*parsed, "error")) {
    if (!skipErrorPopup)
      SimplePopupHandler::ShowSimplePopup(
          kErrorTitle, TrekvaleManager::GetTranslatedTerm(kScriptErrorTerm), kButtonText, false);
    engine::Debug::LogError("The script " + script + " returned an error.\n\nError: " + Clipped(ErrorText(*err)));
    engine::Debug::LogError(Clipped(body));
    callBackNull();
    return;
  }
  if (!CallGuarded(callback, body, &failure)) {
    LogReadFailure(request, failure);
    callBackNull();
  }
}

void WwwManager::Finish() {
  auto& queue = PendingCalls();
  std::erase_if(queue, [this](const engine::Ref<WwwManager>& r) { return !r || r.get() == this; });
  if (!skipDestructionAtEnd) engine::Destroy(gameObject());
}

}  // namespace game
