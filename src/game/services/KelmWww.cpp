/*
 * Sends signed form posts to the SDK service and hands the parsed reply to a callback. DoPost adds
 * the token, puts the request on its own scene object and starts Run. Run signs the fields, posts
 * them, waits, lets ReadReply judge the body, calls the callback and destroys the object. The base
 * address is kept per world, and log lines built from replies or errors go through
 * KelmConfig::Redact.
 */
#include "game/services/KelmWww.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/Crypto.h"
#include "game/common/GameSettings.h"
#include "game/services/KelmConfig.h"

namespace game {
namespace {

constexpr const char* kTokenField = "token";
constexpr const char* kBasePath = "kelm/";
constexpr const char* kTransportError = "Kelm: An error ocurred while calling ";
constexpr const char* kUnparceable = "Kelm: Unparceable json from ";
constexpr const char* kErrorReceived = "Kelm: Error received from ";
constexpr const char* kReplyLine = "Kelm - ";
constexpr const char* kNotAnObject = "the reply is not a JSON object";

struct KelmWwwState {
  std::string apiUrl;
  bool apiUrlSet = false;
};

// The game backend's scripts folder swapped for the SDK's base path:
// "http://host/api/" gives "http://host/kelm/".
std::string BesideGameBackend(const std::string& apiUrl) {
  if (apiUrl.empty()) return "";
  std::string base = apiUrl;
  if (base.back() == '/') base.pop_back();
  const size_t slash = base.find_last_of('/');
  if (slash == std::string::npos || slash < base.find("://") + 3) return base + "/" + kBasePath;
  return base.substr(0, slash + 1) + kBasePath;
}

// Text is given without JSON quotes, other values as JSON.
std::string MemberText(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string& KelmWww::API_URL() {
  auto& state = engine::World::Current().State<KelmWwwState>();
  // A flag rather than a test for "", since an empty address is a possible result. It also keeps
  // an address assigned through the returned reference.
  if (!state.apiUrlSet) {
    const GameSettings& settings = GameSettings::Current();
    // kelmUrl is taken as it stands and must end in "/", because Run appends the script name
    // directly.
    state.apiUrl = settings.kelmUrl.empty() ? BesideGameBackend(settings.apiUrl) : settings.kelmUrl;
    state.apiUrlSet = true;
  }
  return state.apiUrl;
}

std::string KelmWww::CalculateSHA1(std::string_view text) {
  if (text.empty()) return "";
  // The qualifier is needed: without it the call would find this member again and recurse without
  // end.
  return game::CalculateSHA1(text);
}

std::string KelmWww::Sign(const KelmParameters& fields, const std::string& secret) {
  // std::map keeps the keys in ascending byte order, as the service expects.
  std::string text = secret;
  // Only values count, without keys or separators: a=1, b=2 with secret "s" gives the text "s12s".
  // Renaming a key can still change the digest, because it can change the order.
  for (const auto& [key, value] : fields)
    if (value) text += *value;
  text += secret;
  std::string digest = CalculateSHA1(text);
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return digest;
}

std::string KelmWww::ScriptName(const std::string& url) {
  // The query is cut off first, or a slash inside it would be taken for the last one of the path:
  // "a/b.php?x=/c" gives "b.php".
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

KelmWww* KelmWww::DoPost(const std::string& url, std::optional<KelmParameters> parameters,
                         Callback callback) {
  KelmParameters fields = parameters ? std::move(*parameters) : KelmParameters{};
  std::erase_if(fields, [](const auto& entry) { return !entry.second.has_value(); });
  // Set before Run starts, so the token is both signed and posted; it replaces a "token" given by
  // the caller.
  fields[kTokenField] = KelmConfig::Current().AppToken;

  engine::GameObject* go = engine::GameObject::Create(kObjectPrefix + url + ")");
  engine::DontDestroyOnLoad(go);
  auto* request = go->AddComponent<KelmWww>();
  request->url = url;
  request->parameters = std::move(fields);
  request->callback = std::move(callback);
  // The fields above must be filled before this, since Run reads them. The returned request
  // destroys itself when done, so a caller must not keep the pointer beyond that.
  request->StartCoroutine(request->Run());
  return request;
}

std::optional<Json> KelmWww::ReadReply(const std::string& name, const std::string& text) const {
  std::optional<Json> parsed = JsonReader::Parse(text);
  if (!parsed) {
    engine::Debug::LogError(KelmConfig::Redact(kUnparceable + name + ". " + text));
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    engine::Debug::LogError(
        KelmConfig::Redact(kErrorReceived + name + ". " + text + "\n\n" + kNotAnObject));
    return std::nullopt;
  }
  // An "error" member is logged, but the object is still returned; callers have to judge the
  // content themselves.
  if (const Json* error = JsonReader::Find(*parsed, "error"); error && !error->is_null()) {
    engine::Debug::LogError(KelmConfig::Redact(kErrorReceived + name + ". " + MemberText(*error)));
  } else if (KelmConfig::Current().Logging) {
    engine::Debug::Log(KelmConfig::Redact(kReplyLine + name + ": " + text));
  }
  return parsed;
}

engine::Routine KelmWww::Run() {
  // The digest covers the same parameters that are posted below, so they must not change in
  // between. A query already in url is not part of it.
  const std::string digest = Sign(parameters, KelmConfig::Current().AppSecret);
  const std::string signedUrl =
      url + (url.find('?') != std::string::npos ? "&auth=" : "?auth=") + digest;
  engine::WebRequest::Form form;
  for (const auto& [key, value] : parameters) form.emplace_back(key, value.value_or(""));

  auto request = engine::WebRequest::Post(API_URL() + signedUrl, std::move(form));
  // The SDK has no time-out of its own; the game's keeps a lost reply from
  // holding the request object forever.
  request->set_timeout(GameSettings::Current().requestTimeoutSeconds);
  request->SendWebRequest();
  co_await request;

  const std::string name = ScriptName(url);
  // No return here: after a failure the body is still read, and the callback still gets its call.
  if (request->result() != engine::WebResult::Success)
    engine::Debug::LogError(KelmConfig::Redact(kTransportError + name + ". " + request->error()));

  std::optional<Json> result = ReadReply(name, request->text());
  if (callback) {
    // An exception leaving the callback would skip the Destroy below and leave the scene object
    // behind.
    try {
      callback(result);
    } catch (const std::exception& e) {
      engine::Debug::LogError(
          KelmConfig::Redact(kErrorReceived + name + ". " + request->text() + "\n\n" + e.what()));
    } catch (...) {
      engine::Debug::LogError(KelmConfig::Redact(kErrorReceived + name + ". " + request->text() +
                                                 "\n\nunknown failure"));
    }
  }
  engine::Destroy(gameObject());
}

}  // namespace game
