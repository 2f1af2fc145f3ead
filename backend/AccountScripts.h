#pragma once
// The game's account scripts: device user ids, the registration check and the
// logins, social and Apple links with the progress choice, app requests,
// profile, languages, push tokens, notifications, activity and referrer
// reports, the user-data record, consent texts and cross-promotion scenes.
//
// A device asks once for its user id ("get_unique_identifier.php" with its
// platform identifier); every later call names the device by that id in the
// common field "uid". The device points at an account, and a login moves it
// to the account found, so the client keeps sending the same id. New
// accounts and password reminders are rate limited (see kCodeTooMany).
//
// A reply that hands over a user id carries its session secret in the
// member "session" beside "data": the device's id (a new secret at every
// ask), each login, and a link that moves the device to the linked account.
// Every later call proves the id by that secret in the field "st"; the
// server checks it before any script runs. A new secret ends the old one.
//
// The social-network and Apple logins and links carry the identity token the
// platform handed over, in the field "id_token"; nothing is linked or logged
// in unless the identity verifier accepts (network, user id, token). Networks
// are "facebook" and "apple". The default verifier accepts exactly
//   nonce + "." + hex(HMAC-SHA256(identity_token_key, userId + "." + nonce))
// with a non-empty nonce and lower-case hex, the rule of the platform
// stand-in, so the program works with it when both have the same key.
//
// Replies are the envelope {"success", "code", "data"} with the script's own
// fields beside it. A refused call answers "success": false with one of the
// codes below and never an "error" member, which the client reserves for
// server faults.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "backend/Database.h"
#include "backend/RateLimiter.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"
#include "backend/Sessions.h"

namespace backend {

struct AccountOptions {
  // Key of the default identity rule, shared with the social network that
  // issues the tokens. Never logged. Empty: a random key of this run.
  std::string identity_token_key;
  // What a new account starts with. The city must be a seeded one; a city
  // the client names is taken instead when it is seeded too.
  std::int64_t start_city_id = 6;
  std::int64_t start_energy = 40;
  // Above 0: every registered account is on this game day, whatever its
  // registration says (for trying out a given day).
  std::int64_t fixed_game_day = 0;
  // Folder of the mail outbox (AccountScripts::kOutboxFile), which stands in
  // for sending mail. Empty: mails are kept in memory only (SentMails).
  std::filesystem::path outbox_dir;
};

// Runs on server threads, several at once.
using IdentityVerifier = std::function<bool(const std::string& network, const std::string& userId,
                                            const std::string& token)>;

// The ids a player's social network lists as his friends; runs on server
// threads, several at once.
using FriendSource =
    std::function<std::vector<std::string>(const std::string& network, const std::string& userId)>;

// A mail the backend sends. It may carry a new password, so it goes only to
// the outbox file, which its owner alone may read, or stays in memory.
struct SentMail {
  std::string to;
  std::string subject;
  std::string body;
};

class AccountScripts {
 public:
  using Handler = std::function<Reply(const ScriptCall&)>;
  // Unix seconds.
  using Clock = std::function<std::int64_t()>;
  // Seconds the host of an in-process backend has run on its own clock.
  using RunTime = std::function<double()>;

  static constexpr const char* kFacebook = "facebook";
  static constexpr const char* kApple = "apple";
  static constexpr const char* kIdentityTokenField = "id_token";
  // One JSON object a line: "sent_at", "to", "subject", "body".
  static constexpr const char* kOutboxFile = "outbox.jsonl";

  // Refusal codes shared by every script; scripts' own codes stay below 10.
  static constexpr int kCodeUsernameTaken = 10;  // "save_user_profile.php"
  static constexpr int kCodeEmailTaken = 11;     // "save_user_profile.php"
  static constexpr int kCodeBadFields = 20;      // missing, malformed or out of range
  static constexpr int kCodeNotVerified = 21;    // identity token refused
  static constexpr int kCodeUnknownUser = 22;    // "uid" names no device
  static constexpr int kCodeNotRegistered = 23;  // the account has not registered yet
  static constexpr int kCodeNotAllowed = 24;     // the account may not do this
  static constexpr int kCodeBadSession = 25;     // "st" is not the session of "uid"
  static constexpr int kCodeTooMany = 26;        // over a write's rate limit: try later

  // Limits on what a client may report.
  static constexpr std::int64_t kMaxRequestCoins = 10000;
  // A coin request ("sent_requests.php") asks for 1 to this many.
  static constexpr std::int64_t kMaxAskedCoins = 1000;
  // Unanswered coin requests one player may have waiting.
  static constexpr std::int64_t kMaxOpenRequests = 100;
  static constexpr std::size_t kMaxRecordBytes = 256 * 1024;
  static constexpr std::size_t kMaxTextBytes = 4096;
  static constexpr int kPasswordRounds = 100000;  // PBKDF2-HMAC-SHA256
  static constexpr std::size_t kRandomTokenKeyBytes = 32;
  // This many wrong passwords for one e-mail within the window refuse
  // every further try until the first of them is older than the window.
  static constexpr std::int64_t kMaxWrongLogins = 10;
  static constexpr std::int64_t kWrongLoginWindow = 600;  // seconds

  // base_url gives the server's address once it listens ("http://127.0.0.1:P/").
  // Throws std::runtime_error when the options' start values are unusable.
  AccountScripts(Database& db, AccountOptions options, std::function<std::string()> base_url);

  // Every script this class answers, with its handler.
  std::vector<std::pair<std::string, Handler>> Handlers();

  // Replaces the identity check; an empty function restores the default rule.
  void SetIdentityVerifier(IdentityVerifier verifier);
  // Where the friends of a linked player come from. The backend keeps no
  // friend list of its own: without a source nobody has friends.
  void SetFriendSource(FriendSource source);
  std::vector<std::string> FriendsOf(const std::string& network, const std::string& userId) const;
  // Replaces the wall clock, for tests that need set days and hours. With a
  // run time the clock's time runs on with it from the moment it is set.
  void SetClock(Clock clock);
  // The run time of the game beside an in-process backend: a clock set for
  // it, or else the wall clock of this moment, moves as the game's own
  // clock does, so its waits take effect here.
  void SetRunTime(RunTime runTime);
  std::int64_t Now() const;
  // The game day of an account that registered (or not) at that time, now.
  std::int64_t GameDayOf(bool registered, std::int64_t registeredAt) const;

  // Whether the device user id was registered from the analytics device:
  // its registration check sent "real_uid" = device id + "_" + advertising
  // id, exactly.
  bool DeviceOwnsUser(const std::string& analyticsDeviceId, const std::string& advertisingId,
                      const std::string& uid);
  // Deletes the account of that device user id with everything it owns, and
  // every device that pointed at it; false when there is none.
  bool RemoveAccount(const std::string& uid);
  // The same, running `alongside` in the removal's transaction once the
  // account is gone, so that both are written or neither.
  bool RemoveAccount(const std::string& uid, const std::function<void()>& alongside);
  // Stores a notification for the account of a device user id; its id, or
  // none when the user id is unknown.
  std::optional<std::int64_t> AddNotification(std::int64_t uid, const std::string& title,
                                              const std::string& message, const std::string& route);
  // The mails kept in memory: every mail when there is no outbox folder.
  std::vector<SentMail> SentMails() const;
  // The session secrets of the device user ids.
  Sessions& sessions() { return sessions_; }
  // The city a new account starts in, and where one not yet registered is.
  std::int64_t StartCityId() const { return options_.start_city_id; }
  // The server's own address, ending in "/"; what seeded records name by a
  // path alone lies under it.
  std::string BaseUrl() const { return base_url_ ? base_url_() : std::string(); }

  // The device a call names in "uid" and its account, as every script
  // family looks up its caller.
  struct Caller {
    std::int64_t uid = 0;
    std::int64_t account = 0;
    bool registered = false;
    // His current city; the start city while he has none.
    std::int64_t currentCity = 0;
  };
  // None for a "uid" that names no device.
  std::optional<Caller> FindCaller(const ScriptCall& call);
  // The caller's account alone.
  std::optional<std::int64_t> FindAccount(const ScriptCall& call);
  // For the scripts of registered players: the refusal code otherwise,
  // kCodeUnknownUser or kCodeNotRegistered.
  std::variant<Caller, int> FindRegisteredCaller(const ScriptCall& call);

 private:
  // The field names one network's login and link scripts use; "" where the
  // script has no such field.
  struct Network {
    const char* name;
    const char* loginId;
    const char* loginEmail;
    const char* loginFirstName;
    const char* loginLastName;
    const char* loginFullName;
    const char* linkId;
    const char* linkEmail;
    const char* linkFirstName;
    const char* linkLastName;
    const char* linkFullName;
    const char* linkType;
  };
  static const Network kFacebookNetwork;
  static const Network kAppleNetwork;

  // Throws std::runtime_error when the outbox cannot be written.
  void Send(SentMail mail);
  bool Verify(const std::string& network, const std::string& userId, const std::string& token);
  // The reply with a fresh session secret of uid beside its "data".
  Reply WithSession(nlohmann::ordered_json reply, std::int64_t uid);

  Reply GetUniqueIdentifier(const ScriptCall& call);
  Reply CheckRegistration(const ScriptCall& call);
  Reply GetCurrentScene(const ScriptCall& call);
  Reply LoginQuickstart(const ScriptCall& call);
  Reply LoginSocial(const ScriptCall& call, const Network& network);
  Reply LinkSocial(const ScriptCall& call, const Network& network);
  Reply LoginEmail(const ScriptCall& call);
  Reply RestorePassword(const ScriptCall& call);
  Reply SentRequests(const ScriptCall& call);
  Reply SaveFirebaseToken(const ScriptCall& call);
  Reply UnregisterFirebaseToken(const ScriptCall& call);
  Reply Activity(const ScriptCall& call);
  Reply TrackReferrer(const ScriptCall& call);
  Reply GetUserAdditionalInfo(const ScriptCall& call);
  Reply SetUserAdditionalInfo(const ScriptCall& call);
  Reply SeenNotification(const ScriptCall& call);
  Reply GetUserProfile(const ScriptCall& call);
  Reply SaveUserProfile(const ScriptCall& call);
  Reply Disconnect(const ScriptCall& call, const Network& network);
  Reply GetLocales(const ScriptCall& call);
  Reply SetLanguage(const ScriptCall& call);
  Reply UserDataTexts(const ScriptCall& call);
  Reply GetCrosspromoScene(const ScriptCall& call);

  Database& db_;
  AccountOptions options_;
  std::function<std::string()> base_url_;

  mutable std::mutex mutex_;  // guards the six below
  IdentityVerifier verifier_;
  FriendSource friends_;
  Clock clock_;
  RunTime runTime_;
  double runTimeAtSet_ = 0;
  std::int64_t runStart_ = 0;  // the wall clock when the run time was given
  std::vector<SentMail> mails_;

  Sessions sessions_{db_};

  // Writes anyone may make without a session: see where they are set.
  RateLimiter new_accounts_limit_;
  RateLimiter reminders_limit_;
  RateLimiter reminder_mails_limit_;

  // The language list comes from the seed alone, so its reply is built once.
  std::once_flag locales_built_;
  Reply locales_reply_;
};

// Input helpers shared by the backend's script handlers.
// A whole decimal integer in its one plain spelling ("-12", "0"), nothing
// around it: "007", "+5", "-0" and " 5" are refused.
std::optional<std::int64_t> ParseDecimal(std::string_view text);
bool IsValidUtf8(std::string_view text);
// Like Reply::Json, but text that is not UTF-8 is replaced, not thrown on.
Reply JsonReply(const nlohmann::ordered_json& value, int status = 200);
// The envelope of a refusal ("success" false with its code) and of an answer.
Reply Refuse(int code);
Reply Done(nlohmann::ordered_json data = nlohmann::ordered_json::object(), int code = 0);
// A field that must be a whole decimal number within [low, high]; where low
// is not negative, no sign is taken.
std::optional<std::int64_t> NumberField(const ScriptCall& call, const char* key, std::int64_t low,
                                        std::int64_t high);
// A column's value, or 0 / "" when it is null or of another type.
std::int64_t Number(const Database::Row& row, const char* column);
std::string Text(const Database::Row& row, const char* column);
// A social-network id as the networks hand them out: letters, digits, '_'
// and '-', 1 to kMaxSocialIdBytes of them.
inline constexpr std::size_t kMaxSocialIdBytes = 64;
inline constexpr std::size_t kMaxSocialIds = 1000;
bool IsSocialId(std::string_view id);
// A list of ids as a script takes it, "a,b,c": each id once in the order
// sent, "" as none. None when an id is bad or there are more than
// kMaxSocialIds, repeats counted; a text longer than that many ids can be
// is refused before it is read.
std::optional<std::vector<std::string>> SplitSocialIds(std::string_view text);
inline constexpr std::int64_t kSecondsPerDay = 86400;
// The day number of a time in seconds since 1970, rounding down.
std::int64_t DayOf(std::int64_t seconds);

}  // namespace backend
