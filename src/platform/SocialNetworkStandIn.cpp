/*
 * Answers the game's social network calls from memory: a settable user, friend lists, preset
 * answers and at most one session. Init, the logins, graph queries, app requests and shares record
 * the call, copy their preset answer at once and post a callback, which looks at the state only
 * when the service queue runs it. An Init, login or LogOut that lands in between therefore counts.
 * Tokens are signed with a key the instance holds, so Verify can check one without a list of those
 * issued.
 */
#include "platform/SocialNetworkStandIn.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {

constexpr const char* kNotInitialised = "The social network is not initialised.";
constexpr const char* kNeedsLogin = "An active access token is needed for this request.";
constexpr const char* kLoginFailed = "The login failed.";
constexpr const char* kGraphFailed = "The graph request failed.";
constexpr const char* kRequestFailed = "The app request failed.";
constexpr const char* kShareFailed = "The share failed.";
constexpr const char* kCancelled = "The request was cancelled.";
constexpr const char* kFriendsPermission = "user_friends";
constexpr int kDefaultPageSize = 25;
constexpr int kDefaultPictureSize = 50;
constexpr size_t kNonceBytes = 8;

// Two lowercase digits a byte, high half first: 0xAF gives "af".
std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& items, const char* sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

// Splits at commas that are not inside parentheses or braces.
std::vector<std::string> SplitFields(const std::string& text) {
  // Commas inside brackets belong to their field: "id,friends{id,name},name" gives three parts.
  // Empty parts are dropped, and a stray closing bracket can't take the depth below 0.
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') depth = std::max(0, depth - 1);
    if (c == ',' && depth == 0) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// A non-negative decimal number, or the fallback.
int Number(const std::string& text, int fallback) {
  // Nine digits at most, since 999999999 fits a 32-bit int and a ten-digit number might not. A
  // sign or a space also leads to the fallback.
  if (text.empty() || text.size() > 9) return fallback;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fallback;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The number in "name(N)" within a picture field, or the fallback.
int Modifier(const std::string& field, const std::string& name, int fallback) {
  auto at = field.find("." + name + "(");
  if (at == std::string::npos) return fallback;
  // Skips the dot, the name and the opening bracket. In "picture.width(120)" the match is at 7, so
  // start is 7 + 5 + 2 = 14, end is 17 and the text between is "120".
  auto start = at + name.size() + 2;
  auto end = field.find(')', start);
  if (end == std::string::npos) return fallback;
  return Number(field.substr(start, end - start), fallback);
}

// A graph query split into its path and its parameters, in the order given. Param returns the
// first match, and an empty string both for a missing key and for a key without a value.
struct Query {
  std::string path;
  std::vector<std::pair<std::string, std::string>> params;
  std::string Param(const std::string& key) const {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return {};
  }
};

// Splits at the first '?' and strips slashes from both ends of the path: "/me/friends/?limit=10"
// gives the path "me/friends" and "limit" = "10". Values are kept as written, with no
// percent-decoding.
Query Parse(const std::string& text) {
  Query q;
  auto mark = text.find('?');
  q.path = text.substr(0, mark);
  while (!q.path.empty() && q.path.front() == '/') q.path.erase(q.path.begin());
  while (!q.path.empty() && q.path.back() == '/') q.path.pop_back();
  if (mark == std::string::npos) return q;
  std::string rest = text.substr(mark + 1);
  size_t pos = 0;
  // The <= lets a text that ends in '&' take one more pass at pos == size, where substr gives an
  // empty part that is skipped.
  while (pos <= rest.size()) {
    auto amp = rest.find('&', pos);
    std::string part = rest.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    if (!part.empty()) {
      // Only the first '=' separates, so "a=b=c" gives "a" the value "b=c".
      auto eq = part.find('=');
      if (eq == std::string::npos)
        q.params.emplace_back(part, "");
      else
        q.params.emplace_back(part.substr(0, eq), part.substr(eq + 1));
    }
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return q;
}

// The name as the call log shows it; "?" is left for a value outside the enum.
const char* MethodName(GraphMethod m) {
  switch (m) {
    case GraphMethod::Get:
      return "GET";
    case GraphMethod::Post:
      return "POST";
    case GraphMethod::Delete:
      return "DELETE";
  }
  return "?";
}

const char* ActionName(AppRequestAction a) {
  switch (a) {
    case AppRequestAction::None:
      return "none";
    case AppRequestAction::Send:
      return "send";
    case AppRequestAction::AskFor:
      return "askfor";
    case AppRequestAction::Turn:
      return "turn";
  }
  return "?";
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

SocialNetwork& SocialNetwork::Current() { return SocialNetworkStandIn::Current(); }

SocialNetworkStandIn& SocialNetworkStandIn::Current() {
  return engine::World::Current().State<SocialNetworkStandIn>();
}

namespace {

// Hex text is twice as long as the bytes behind it and has no line breaks, so KeptTokenKey can
// store it as one line. Without random bytes it throws instead of returning a guessable key.
std::string RandomKey() {
  unsigned char bytes[SocialNetworkStandIn::kTokenKeyBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a key");
  return Hex(bytes, sizeof bytes);
}

}  // namespace

// Returns the first line of the file, or makes a new key and writes it there when the file is
// missing or that line is empty. Later calls with the same file get the same key, so tokens signed
// with it still verify in another run.
std::string SocialNetworkStandIn::KeptTokenKey(const std::filesystem::path& file) {
  {
    // The inner scope closes this stream before the file is opened again for writing.
    std::ifstream in(file);
    std::string key;
    if (in && std::getline(in, key) && !key.empty()) return key;
  }
  std::string key = RandomKey();
  // Created owner-only, so the key is never readable by others, not even
  // for a moment.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write the identity-token key file");
  const std::string line = key + "\n";
  // The mode given to open applies only when it creates the file, so fchmod narrows an existing
  // one too, and does so before the key is written. A short write counts as a failure, and the
  // descriptor is closed either way.
  const bool written = ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write the identity-token key file");
  return key;
}

// Starts with a random key of its own, so a token signed under another key doesn't verify here.
SocialNetworkStandIn::SocialNetworkStandIn() : tokenKey_(RandomKey()) {
  user.id = "10001234567";
  user.firstName = "Alex";
  user.lastName = "Rivera";
  user.email = "alex.rivera@example.com";
  user.thirdPartyId = "tp-10001234567";
}

// The token is the nonce, a dot and the hex HMAC-SHA256 of "userId.nonce". With a nonce from
// NewNonce that makes 16 + 1 + 64 = 81 characters. The user id is signed but not carried in the
// token, so a check has to be told which user is meant.
std::string SocialNetworkStandIn::SignToken(const std::string& key, const std::string& userId,
                                            const std::string& nonce) {
  const std::string message = userId + "." + nonce;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &len);
  return nonce + "." + Hex(mac, len);
}

// Signs again with the nonce in front of the first dot and compares the whole token, so a change
// to the nonce, the user or the signature makes it fail. An empty user id or an empty nonce is
// refused before that.
bool SocialNetworkStandIn::VerifyToken(const std::string& key, const std::string& userId,
                                       const std::string& token) {
  auto dot = token.find('.');
  if (userId.empty() || dot == std::string::npos || dot == 0) return false;
  const std::string expected = SignToken(key, userId, token.substr(0, dot));
  // CRYPTO_memcmp reads token.size() bytes from both sides, so the lengths must match first. Its
  // run time doesn't show where the bytes differ.
  return expected.size() == token.size() &&
         CRYPTO_memcmp(expected.data(), token.data(), token.size()) == 0;
}

bool SocialNetworkStandIn::Verify(const std::string& userId, const std::string& token) const {
  return VerifyToken(tokenKey_, userId, token);
}

// Draws from the world's random generator, unlike the key, which comes from RAND_bytes. Each nonce
// takes eight draws, so a new session moves that generator on for its other users.
std::string SocialNetworkStandIn::NewNonce() {
  auto& rng = engine::World::Current().random();
  unsigned char bytes[kNonceBytes];
  for (auto& b : bytes) b = static_cast<unsigned char>(rng() & 0xff);
  return Hex(bytes, kNonceBytes);
}

// Replaces the session with a new token for the present user. The list becomes the full set of
// permissions, so a caller that wants to keep earlier ones has to pass them in.
void SocialNetworkStandIn::StartSession(std::vector<std::string> permissions) {
  session_ =
      SocialAccessToken{user.id, SignToken(tokenKey_, user.id, NewNonce()), std::move(permissions)};
}

void SocialNetworkStandIn::Init(std::function<void()> onInitialised) {
  calls_.Record("Init");
  // Copied now, so changing the presets after the call doesn't alter an answer already on its way.
  // The other calls with a preset do the same.
  Answer answer = answers.init;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(onInitialised)] {
        // On this path the callback is not called and the initialised flag stays as it was.
        if (!answer.ok()) return;
        auto& self = Current();
        // A session is restored only while the flag is still off, so a second Init doesn't log the
        // user back in after LogOut. The flag is set before the callback runs, so the game can
        // make further calls from inside it.
        if (!self.initialised_ && self.sessionAtInit && !self.session_)
          self.StartSession({"email", kFriendsPermission});
        self.initialised_ = true;
        if (cb) cb();
      },
      answer.delay);
}

void SocialNetworkStandIn::ActivateApp() {
  calls_.Record("ActivateApp", {{"initialised", initialised_ ? "1" : "0"}});
  // An activation before initialisation is in the log but isn't counted.
  if (initialised_) ++activations_;
}

void SocialNetworkStandIn::RefreshCurrentAccessToken(std::function<void(bool)> callback) {
  calls_.Record("RefreshCurrentAccessToken");
  // Decided at the time of the call, so a LogOut before the answer arrives doesn't change what is
  // reported. The session and its token stay as they are.
  bool ok = initialised_ && session_.has_value();
  ServiceQueue::Current().Post([ok, cb = std::move(callback)] {
    if (cb) cb(ok);
  });
}

// Shared by the read and publish logins, and run when the answer is delivered. A missing
// initialisation comes before the preset outcome, and a cancelled or failed login leaves an
// existing session in place.
SocialLoginResult SocialNetworkStandIn::Login(const Answer& answer,
                                              const std::vector<std::string>& permissions) {
  SocialLoginResult result;
  if (!initialised_) {
    result.error = kNotInitialised;
    return result;
  }
  if (answer.outcome == Outcome::Cancelled) {
    result.cancelled = true;
    return result;
  }
  if (answer.outcome == Outcome::Failure) {
    result.error = answer.ErrorOr(kLoginFailed);
    return result;
  }
  std::vector<std::string> granted;
  // Permissions add up over logins of the same user: with "email" held, asking for "email" and
  // "user_friends" leaves one of each. A session of another user adds nothing. Declining a
  // permission stops it being newly granted but doesn't take away one already held.
  if (session_ && session_->userId == user.id) granted = session_->permissions;
  for (const auto& p : permissions)
    if (!Has(declinedPermissions, p) && !Has(granted, p)) granted.push_back(p);
  StartSession(std::move(granted));
  result.accessToken = session_;
  return result;
}

void SocialNetworkStandIn::ExpressLogin(std::function<void(const SocialLoginResult&)> callback) {
  calls_.Record("ExpressLogin");
  Answer answer = answers.expressLogin;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(callback)] {
        auto& self = Current();
        SocialLoginResult result;
        if (!self.initialised_) {
          result.error = kNotInitialised;
        } else if (answer.outcome == Outcome::Success) {
          // The stored login comes back with the read permissions it had.
          if (!self.session_ || self.session_->userId != self.user.id)
            self.StartSession({"email", kFriendsPermission});
          // A session of the present user is handed over as it stands, with the same token. A new
          // one starts only when there is none or user.id has changed.
          result.accessToken = self.session_;
        } else {
          // A cancelled outcome also lands here and doesn't set the cancelled flag. The game still
          // sees a failure, because failed() is true without an access token.
          result.error = answer.error;  // empty: nothing stored on this device
        }
        if (cb) cb(result);
      },
      answer.delay);
}

void SocialNetworkStandIn::LogInWithReadPermissions(
    const std::vector<std::string>& permissions,
    std::function<void(const SocialLoginResult&)> callback) {
  calls_.Record("LogInWithReadPermissions", {{"permissions", Joined(permissions, ",")}});
  Answer answer = answers.login;
  // The permissions are captured by value, as the caller's list may be gone when the answer runs.
  // The callback finds the instance through Current() instead of holding this.
  ServiceQueue::Current().Post(
      [answer, permissions, cb = std::move(callback)] {
        SocialLoginResult result = Current().Login(answer, permissions);
        if (cb) cb(result);
      },
      answer.delay);
}

void SocialNetworkStandIn::LogInWithPublishPermissions(
    const std::vector<std::string>& permissions,
    std::function<void(const SocialLoginResult&)> callback) {
  calls_.Record("LogInWithPublishPermissions", {{"permissions", Joined(permissions, ",")}});
  // Publish logins have a preset outcome of their own but end in the same Login, so their
  // permissions join the read ones in one list.
  Answer answer = answers.publishLogin;
  ServiceQueue::Current().Post(
      [answer, permissions, cb = std::move(callback)] {
        SocialLoginResult result = Current().Login(answer, permissions);
        if (cb) cb(result);
      },
      answer.delay);
}

void SocialNetworkStandIn::LogOut() {
  calls_.Record("LogOut");
  // Takes effect at once, so a graph query already posted finds no session when it runs and gets
  // the login error.
  session_.reset();
}

void SocialNetworkStandIn::GraphRequest(const std::string& query, GraphMethod method,
                                        std::function<void(const GraphResult&)> callback) {
  calls_.Record("GraphRequest", {{"query", query}, {"method", MethodName(method)}});
  Answer answer = answers.graph;
  ServiceQueue::Current().Post(
      [answer, query, method, cb = std::move(callback)] {
        // A preset failure or cancellation is reported without looking at the session; Graph
        // checks the state otherwise. GraphResult has no cancelled flag, so a cancellation arrives
        // as error text.
        GraphResult result;
        if (answer.outcome == Outcome::Failure)
          result.error = answer.ErrorOr(kGraphFailed);
        else if (answer.outcome == Outcome::Cancelled)
          result.error = kCancelled;
        else
          result = Current().Graph(query, method);
        if (cb) cb(result);
      },
      answer.delay);
}

// Chooses a reply by path and method. A known path with a method it doesn't handle falls through
// to the unsupported error at the end. The two checks at the top must stay first, because the
// branches below read session_ without testing it.
GraphResult SocialNetworkStandIn::Graph(const std::string& text, GraphMethod method) {
  GraphResult result;
  if (!initialised_) {
    result.error = kNotInitialised;
    return result;
  }
  if (!session_) {
    result.error = kNeedsLogin;
    return result;
  }
  const Query q = Parse(text);
  const bool get = method == GraphMethod::Get;
  if (q.path == "me" && get) {
    // The ordered type keeps fields in the order they were asked for; the plain json type would
    // sort them by key.
    nlohmann::ordered_json me = nlohmann::ordered_json::object();
    std::string fields = q.Param("fields");
    if (fields.empty()) fields = "id,name";
    for (const auto& f : SplitFields(fields)) {
      // Stays empty for an unknown field, and for the email without its permission, so these are
      // left out the same way as an empty profile field.
      std::string value;
      if (f == "id")
        value = user.id;
      else if (f == "first_name")
        value = user.firstName;
      else if (f == "last_name")
        value = user.lastName;
      else if (f == "email")
        value = Has(session_->permissions, "email") ? user.email : "";
      else if (f == "third_party_id")
        value = user.thirdPartyId;
      else if (f == "name")
        value = user.firstName + (user.lastName.empty() ? "" : " " + user.lastName);
      // The graph leaves out fields the profile doesn't have.
      if (!value.empty()) me[f] = value;
    }
    result.text = me.dump();
    return result;
  }
  if ((q.path == "me/friends" || q.path == "me/invitable_friends") && get) {
    // Without this permission the reply is still a success, with an empty list.
    const bool mayRead = Has(session_->permissions, kFriendsPermission);
    // A named list lets the choice below bind a reference, so neither friend list is copied. It is
    // const and holds nothing, so sharing it between calls does no harm.
    static const std::vector<SocialFriend> none;
    const bool playing = q.path == "me/friends";
    const auto& list = !mayRead ? none : playing ? friends : invitableFriends;
    result.text =
        FriendList(list, q.path, q.Param("fields"), q.Param("limit"), q.Param("after"), playing);
    return result;
  }
  // An app request is deleted by its id once its receiver has answered it.
  if (method == GraphMethod::Delete && !q.path.empty() &&
      std::all_of(q.path.begin(), q.path.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // The digits alone decide: the id is noted and answered with success whether or not AppRequest
    // handed it out.
    deletedRequests_.push_back(q.path);
    result.text = R"({"success":true})";
    return result;
  }
  if (q.path == "me/permissions" && method == GraphMethod::Delete) {
    // The user stays logged in, but from here on friend lists come back empty and "me" leaves out
    // the email until a login grants the permissions again.
    session_->permissions.clear();
    result.text = R"({"success":true})";
    return result;
  }
  if (q.path == "me/permissions" && get) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& p : session_->permissions)
      data.push_back({{"permission", p}, {"status", "granted"}});
    result.text = nlohmann::ordered_json{{"data", data}}.dump();
    return result;
  }
  result.error = "Unsupported request: " + text;
  return result;
}

// Builds one page, using a plain index into the list as the cursor. With 60 friends and a limit of
// 25, the pages start at 0, 25 and 50; the last holds 10 and has no "next".
std::string SocialNetworkStandIn::FriendList(const std::vector<SocialFriend>& list,
                                             const std::string& path, const std::string& fields,
                                             const std::string& limitText,
                                             const std::string& afterText, bool summary) const {
  // A missing or unreadable limit gives 25. A limit of 0 becomes 1, so each page moves forward and
  // following "next" comes to an end.
  const int limit = std::max(1, Number(limitText, kDefaultPageSize));
  // A cursor beyond the end is held to the list size and gives an empty page.
  const int start = std::min(static_cast<int>(list.size()), Number(afterText, 0));
  const int end = std::min(static_cast<int>(list.size()), start + limit);
  std::vector<std::string> wanted = SplitFields(fields.empty() ? "id,name" : fields);

  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (int i = start; i < end; ++i) {
    const SocialFriend& f = list[i];
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    for (const auto& w : wanted) {
      if (w == "id") {
        item["id"] = f.id;
      } else if (w == "name") {
        item["name"] = f.name;
      } else if (w.rfind("picture", 0) == 0) {
        // The field is matched by its prefix because the size is part of it: "picture.width(120)"
        // gives a width of 120 and the default height of 50. When the friend has a picture address
        // of its own, that is used unchanged and the sizes are only reported beside it.
        const int width = Modifier(w, "width", kDefaultPictureSize);
        const int height = Modifier(w, "height", kDefaultPictureSize);
        std::string url = f.pictureUrl.empty() ? graphBaseUrl + "/" + f.id +
                                                     "/picture?width=" + std::to_string(width) +
                                                     "&height=" + std::to_string(height)
                                               : f.pictureUrl;
        item["picture"] = {{"data",
                            {{"height", height},
                             {"is_silhouette", f.silhouette},
                             {"url", url},
                             {"width", width}}}};
      }
    }
    data.push_back(std::move(item));
  }
  nlohmann::ordered_json reply{{"data", data}};
  nlohmann::ordered_json paging = {
      {"cursors", {{"before", std::to_string(start)}, {"after", std::to_string(end)}}}};
  // Fields and limit are spelled out, defaults included, so passing this text back to GraphRequest
  // repeats the same settings with only the cursor moved on.
  if (end < static_cast<int>(list.size())) {
    paging["next"] = path + "?fields=" + (fields.empty() ? "id,name" : fields) +
                     "&limit=" + std::to_string(limit) + "&after=" + std::to_string(end);
  }
  reply["paging"] = paging;
  // Counts the whole list, not this page. Graph asks for it on "me/friends" but not on the
  // invitable friends.
  if (summary) reply["summary"] = {{"total_count", list.size()}};
  return reply.dump();
}

void SocialNetworkStandIn::AppRequest(const std::string& message, AppRequestAction action,
                                      const std::string& objectId,
                                      const std::vector<std::string>& to, const std::string& data,
                                      const std::string& title,
                                      std::function<void(const AppRequestResult&)> callback) {
  calls_.Record("AppRequest", {{"message", message},
                               {"action", ActionName(action)},
                               {"objectId", objectId},
                               {"to", Joined(to, ",")},
                               {"data", data},
                               {"title", title}});
  Answer answer = answers.appRequest;
  ServiceQueue::Current().Post(
      [answer, to, cb = std::move(callback)] {
        auto& self = Current();
        AppRequestResult result;
        if (!self.initialised_) {
          result.error = kNotInitialised;
        } else if (!self.session_) {
          result.error = kNeedsLogin;
        } else if (answer.outcome == Outcome::Cancelled) {
          result.cancelled = true;
        } else if (answer.outcome == Outcome::Failure) {
          result.error = answer.ErrorOr(kRequestFailed);
        } else {
          // Ids count up from 700000001, and the counter moves only for requests that succeed.
          result.requestId = std::to_string(700000000 + ++self.requestCounter_);
          // Preset fields replace the usual result: the recipients are read from their "to" entry
          // and not from the caller's list, and a "request" entry overrides the id made above.
          // Without them, the fields are built from the call itself.
          if (self.appRequestResultFields) {
            result.resultFields = *self.appRequestResultFields;
            for (const auto& [k, v] : result.resultFields) {
              if (k == "request") result.requestId = v;
              if (k == "to")
                for (size_t s = 0, e; s <= v.size(); s = e + 1) {
                  // Cuts at commas and skips empty pieces: "12,,34" gives "12" and "34". At the
                  // end of the text e becomes v.size(), so the next s is beyond it and the loop
                  // stops.
                  e = v.find(',', s);
                  if (e == std::string::npos) e = v.size();
                  if (e > s) result.to.push_back(v.substr(s, e - s));
                }
            }
          } else {
            result.to = to;
            result.resultFields = {{"request", result.requestId}, {"to", Joined(to, ",")}};
          }
          nlohmann::ordered_json raw = nlohmann::ordered_json::object();
          // A key that occurs twice keeps its last value in the JSON text, while resultFields
          // keeps both entries.
          for (const auto& [k, v] : result.resultFields) raw[k] = v;
          result.rawResult = raw.dump();
        }
        if (cb) cb(result);
      },
      answer.delay);
}

void SocialNetworkStandIn::ShareLink(const std::string& url, const std::string& title,
                                     const std::string& description, const std::string& photoUrl,
                                     std::function<void(const ShareResult&)> callback) {
  calls_.Record(
      "ShareLink",
      {{"url", url}, {"title", title}, {"description", description}, {"photoUrl", photoUrl}});
  Answer answer = answers.share;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(callback)] {
        auto& self = Current();
        // Sharing needs initialisation but, unlike an app request, no session. Post ids count up
        // from 900000001, for successful shares only.
        ShareResult result;
        if (!self.initialised_)
          result.error = kNotInitialised;
        else if (answer.outcome == Outcome::Cancelled)
          result.cancelled = true;
        else if (answer.outcome == Outcome::Failure)
          result.error = answer.ErrorOr(kShareFailed);
        else
          result.postId = std::to_string(900000000 + ++self.postCounter_);
        if (cb) cb(result);
      },
      answer.delay);
}

// Takes effect at once, with no posted answer and no look at the initialised flag or the session.
void SocialNetworkStandIn::LogAppEvent(
    const std::string& name, std::optional<double> valueToSum,
    const std::vector<std::pair<std::string, std::string>>& params) {
  CallArgs args{{"name", name}};
  if (valueToSum) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 4.99 is logged as "4.99" and
    // 1234567 as "1.23457e+06". The entry in appEvents_ keeps the unrounded number.
    std::snprintf(buf, sizeof buf, "%g", *valueToSum);
    args.emplace_back("valueToSum", buf);
  }
  for (const auto& p : params) args.push_back(p);
  calls_.Record("LogAppEvent", std::move(args));
  appEvents_.push_back({name, valueToSum, params});
}

}  // namespace platform
