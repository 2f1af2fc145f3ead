/*
 * Answers the game client's account calls: device ids, registration, logins, linking to social
 * networks, profile, language, notifications and the saved record. Handlers maps script names to
 * methods; a typical one finds the caller by his device's "uid", checks the fields, changes the
 * database in a transaction and replies with a JSON envelope. A device points to an account, so
 * logging in moves the device, not the data. The constructor prepares the tables and needs the
 * cities to be seeded before it. The clock, verifier, friend source and kept mails are shared
 * under one mutex, and the clock, verifier and friend source are copied out of it before they are
 * called.
 */
#include "backend/AccountScripts.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>

#include "backend/GameDay.h"
#include "backend/NightScripts.h"
#include "backend/PassScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Signature.h"
#include "backend/UserNames.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Run in this order by the constructor at each start, so a statement must do no harm on tables
// that exist already. CREATE TABLE IF NOT EXISTS leaves an old table as it is: a column added here
// also needs an entry in kAddedColumns to reach data files made earlier. The ON DELETE CASCADE
// clauses are what lets RemoveAccount delete a single row.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS accounts (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         created_at INTEGER NOT NULL,
         updated_at INTEGER NOT NULL,
         registered INTEGER NOT NULL DEFAULT 0,
         registered_at INTEGER NOT NULL DEFAULT 0,
         current_city_id INTEGER REFERENCES cities(id),
         energy INTEGER NOT NULL DEFAULT 0,
         stars INTEGER NOT NULL DEFAULT 0,
         name TEXT NOT NULL DEFAULT '',
         username TEXT UNIQUE COLLATE NOCASE,
         email TEXT UNIQUE COLLATE NOCASE,
         password_salt TEXT,
         password_hash TEXT,
         password_rounds INTEGER NOT NULL DEFAULT 0,
         pending_salt TEXT,
         pending_hash TEXT,
         pending_rounds INTEGER NOT NULL DEFAULT 0,
         locale_code TEXT NOT NULL DEFAULT '',
         referrer TEXT NOT NULL DEFAULT '',
         activity_day INTEGER,
         consecutive_days INTEGER NOT NULL DEFAULT 0,
         active_days INTEGER NOT NULL DEFAULT 0))",
    // AUTOINCREMENT: a deleted device's id is never handed out again.
    R"(CREATE TABLE IF NOT EXISTS devices (
         uid INTEGER PRIMARY KEY AUTOINCREMENT,
         device_key TEXT NOT NULL UNIQUE,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         platform TEXT NOT NULL DEFAULT '',
         model TEXT NOT NULL DEFAULT '',
         phone_locale TEXT NOT NULL DEFAULT '',
         real_uid TEXT NOT NULL DEFAULT '',
         app_version TEXT NOT NULL DEFAULT '',
         created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS social_links (
         network TEXT NOT NULL,
         external_id TEXT NOT NULL,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         first_name TEXT NOT NULL DEFAULT '',
         last_name TEXT NOT NULL DEFAULT '',
         email TEXT NOT NULL DEFAULT '',
         linked_at INTEGER NOT NULL,
         PRIMARY KEY (network, external_id),
         UNIQUE (network, account_id)))",
    R"(CREATE TABLE IF NOT EXISTS push_tokens (
         uid INTEGER PRIMARY KEY REFERENCES devices(uid) ON DELETE CASCADE,
         token TEXT NOT NULL,
         saved_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS notifications (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         title TEXT NOT NULL,
         message TEXT NOT NULL,
         route TEXT NOT NULL,
         created_at INTEGER NOT NULL,
         seen_at INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS user_data (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         record TEXT NOT NULL,
         saved_at INTEGER NOT NULL))",
    // Tries of the e-mail login, counted as wrong until the password is
    // found right; unknown e-mails are counted too.
    R"(CREATE TABLE IF NOT EXISTS login_failures (
         id INTEGER PRIMARY KEY,
         email TEXT NOT NULL COLLATE NOCASE,
         failed_at INTEGER NOT NULL))",
    "CREATE INDEX IF NOT EXISTS login_failures_by_email ON login_failures (email, failed_at)",
    "CREATE INDEX IF NOT EXISTS login_failures_by_time ON login_failures (failed_at)",
    "CREATE INDEX IF NOT EXISTS devices_by_account ON devices (account_id)",
    // The days a player ended early (NightScripts), which every "is_night"
    // reads, the start-up scene's and the currency object's.
    R"(CREATE TABLE IF NOT EXISTS night_switches (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         game_day INTEGER NOT NULL,
         switched_at INTEGER NOT NULL,
         night_until INTEGER NOT NULL,
         PRIMARY KEY (account_id, game_day)))",
    R"(CREATE TABLE IF NOT EXISTS sent_requests (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         request_id TEXT NOT NULL UNIQUE,
         recipients TEXT NOT NULL,
         amount INTEGER NOT NULL,
         sent_at INTEGER NOT NULL,
         closed_at INTEGER))",
};

// Columns that data files made before them lack.
constexpr struct {
  const char* table;
  const char* column;
  // What follows the column's name in SQL. SQLite adds a NOT NULL column to an existing table only
  // with a default that is not null, since the old rows take that value.
  const char* definition;
} kAddedColumns[] = {
    // A reminder's password, waiting beside the password until it is used.
    {"accounts", "pending_salt", "TEXT"},
    {"accounts", "pending_hash", "TEXT"},
    {"accounts", "pending_rounds", "INTEGER NOT NULL DEFAULT 0"},
    // When the receiver answered a coin request; null while it is open.
    {"sent_requests", "closed_at", "INTEGER"},
};

constexpr int kAllowBannerAd = 1;
// Appended to the base address in GetCurrentScene, so that address has to end in a slash.
constexpr const char* kBundlesPath = "bundles/";
// Stands in for an account that has no language yet, and is the second choice for the consent
// text.
constexpr const char* kFallbackLanguage = "en";

// Link connect types the client sends.
constexpr std::int64_t kConnectUnknown = 1;
// The device's account takes the link, even when another account holds it.
constexpr std::int64_t kConnectDevice = 2;
// The account that holds the link stays as it is and the device moves over to it.
constexpr std::int64_t kConnectServer = 3;
// Script codes the client reads.
constexpr int kCodeChoice = 1;           // link: the account has progress elsewhere
// The codes with the value 1 are told apart by the script that answered. Wrong login, unknown
// e-mail, new reward day and no record go out with success true; unknown language and not found go
// out with success false.
constexpr int kCodeWrongLogin = 1;       // e-mail login
constexpr int kCodeUnknownEmail = 1;     // password reminder
constexpr int kCodeNewRewardDay = 1;     // activity
constexpr int kCodeNoRecord = 1;         // user-data record
constexpr int kCodeUnknownLanguage = 1;  // language change
constexpr int kCodeNotFound = 1;         // notifications, cross-promotion tags, links

// RestorePassword writes the salt as hexadecimal text, 32 characters for 16 bytes, and that text
// is what gets hashed. LoginEmail passes the stored text on unchanged, so both sides must keep to
// the same form.
constexpr std::size_t kSaltBytes = 16;
// The length of one SHA-256 result; stored as 64 hexadecimal digits.
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kNewPasswordLength = 12;
// 31 characters: i, l and o are absent, as are 0 and 1, which are easily misread when a password
// is copied from a mail. NewPassword works from the size, so the text can change without touching
// it.
constexpr std::string_view kPasswordAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
// Counted in bytes. Besides ids it bounds the device's own description, the referrer and the
// language asked for.
constexpr std::size_t kMaxIdBytes = 256;
// A phone makes one account when the game is first installed: a player
// never makes 200 from one address in a row, nor more than one every 30 s
// after that. Asking again with a known device key costs nothing.
constexpr RateLimiter::Limits kNewAccountLimits{.burst = 200, .refill_seconds = 30};
// Every start-up makes the registration check right after asking for its id,
// so an account whose device never made it is what a flood of made-up device
// keys leaves. Such an account goes once 10,000 newer ones were made.
constexpr std::int64_t kUncheckedAccountsKept = 10000;
// Password reminders: 10 asks in a row from one caller (his session, else
// his address), then one every 5 minutes; at most 3 mails in a row to one
// account, then one every 20 minutes, so nobody's mailbox is flooded.
constexpr RateLimiter::Limits kReminderLimits{.burst = 10, .refill_seconds = 300};
constexpr RateLimiter::Limits kReminderMailLimits{.burst = 3, .refill_seconds = 1200};
// Mails kept in memory when there is no outbox: the newest ones.
constexpr std::size_t kMaxMailsKept = 1000;
// Bytes, where kMaxNameChars counts characters. A UTF-8 character takes at most 4 bytes, so 40 of
// them need 160 and a name of legal length fits.
constexpr std::size_t kMaxNameBytes = 256;
constexpr std::size_t kMaxEmailBytes = 254;
// Holds for the name and the user name, and also for the key that UserNames makes of the user
// name.
constexpr std::size_t kMinProfileChars = 3;
constexpr std::size_t kMaxNameChars = 40;
constexpr std::size_t kMaxUsernameChars = 20;

constexpr const char* kMailSubject = "Your new Trekvale password";
constexpr const char* kMailBody = "Your new password: ";

// Throws when OpenSSL has no randomness to give, so no password, salt or token key is made from
// the zero bytes the string starts with.
std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("no random bytes");
  return bytes;
}

// PBKDF2 with HMAC-SHA256, returned as hexadecimal text. The rounds are a parameter because they
// are stored beside each hash: when kPasswordRounds changes, older hashes are still checked with
// the count they were made with.
std::string PasswordHash(const std::string& password, const std::string& salt, int rounds) {
  unsigned char out[kHashBytes];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), rounds, EVP_sha256(), kHashBytes,
                        out) != 1) {
    throw std::runtime_error("password hash failed");
  }
  return Hex(out, kHashBytes);
}

// Appends text to the file, making it readable by its owner only, whatever
// made it before: it holds passwords.
void AppendPrivately(const std::filesystem::path& file, std::string_view text) {
  // O_NOFOLLOW makes the open fail when the file's name is a symbolic link, and O_APPEND puts each
  // write at the end of the file as it is then.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) throw std::runtime_error("the mail outbox cannot be opened");
  // The mode given to open counts only when the file is created, so one that exists already is
  // narrowed here, before a password goes in. If that fails, nothing is written and the function
  // throws.
  bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  while (written && !text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    // A signal came before a byte was written; the same write is tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
      break;
    }
    // write may take fewer bytes than offered; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  // Closing can report an error of an earlier write, so it counts as a failed write too.
  if (::close(fd) != 0) written = false;
  if (!written) throw std::runtime_error("the mail outbox cannot be written");
}

// The time taken does not depend on where the texts first differ. CRYPTO_memcmp reads the same
// count from both, so the sizes must be compared first; a difference in length does show in the
// time.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewPassword() {
  std::string out;
  // Bytes past the last whole run of the alphabet are dropped, so every
  // character is equally likely.
  const std::size_t limit = 256 - 256 % kPasswordAlphabet.size();
  // With 31 characters the limit is 256 - 8 = 248: bytes 0 to 247 cover the alphabet exactly 8
  // times, and 248 to 255 are dropped. Because of the dropped bytes one draw of 12 may not fill
  // the password, so the loop draws again and ignores what is left over.
  while (out.size() < kNewPasswordLength) {
    for (unsigned char byte : RandomBytes(kNewPasswordLength)) {
      if (byte < limit && out.size() < kNewPasswordLength)
        out += kPasswordAlphabet[byte % kPasswordAlphabet.size()];
    }
  }
  return out;
}

// A token reads "text.mac", where mac is the hexadecimal HMAC-SHA256 of the user id, a dot and the
// text under the key. For user "42" and token "abc.…" the signed message is "42.abc", so a token
// made for one id does not fit another.
bool DefaultTokenRule(const std::string& key, const std::string& userId, const std::string& token) {
  const auto dot = token.find('.');
  // The first dot divides the token. An empty user id, a missing dot or nothing before the dot
  // fails without computing anything.
  if (userId.empty() || dot == std::string::npos || dot == 0) return false;
  const std::string message = userId + "." + token.substr(0, dot);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length)) {
    return false;
  }
  return SameText(token.substr(dot + 1), Hex(mac, length));
}

// Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx: "né"
// has 3 bytes and gives 2. The count means characters only for valid UTF-8, which Storable checks.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Covers ASCII alone: control characters, the space and DEL. Bytes from 0x80 up pass, so letters
// of other scripts are kept; without the cast a signed char would make them negative and they
// would count as control characters.
bool HasControlOrSpace(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

// A missing field and an empty one read alike. Where the difference matters, as for the device
// columns in CheckRegistration, the script asks call.Field itself.
std::string FieldOr(const ScriptCall& call, std::string_view key) {
  return call.Field(key).value_or("");
}

// A text a client may store: UTF-8 and not longer than limit bytes.
bool Storable(const std::string& text, std::size_t limit) {
  return text.size() <= limit && IsValidUtf8(text);
}

bool PlausibleEmail(const std::string& email) {
  const auto at = email.find('@');
  return Storable(email, kMaxEmailBytes) && !HasControlOrSpace(email) && at != 0 &&
         at != std::string::npos && email.find('@', at + 1) == std::string::npos &&
         email.find('.', at + 1) != std::string::npos && email.back() != '.';
}

// Language of a locale text: "de_DE" and "de-DE" give "de".
std::string LanguagePart(const std::string& locale) {
  // Without a separator find_first_of gives npos and the whole text is taken, so "DE" becomes
  // "de". Only ASCII letters are lowered, whatever the process's locale.
  std::string language = locale.substr(0, locale.find_first_of("_-"));
  std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return language;
}

// What Register writes into an account that begins to play; ReadStartValues fills it.
struct StartValues {
  std::int64_t city = 0;
  std::int64_t energy = 0;
};

// The server decides what a new account gets: the client may only choose
// among the seeded cities, and its energy is not asked.
StartValues ReadStartValues(Database& db, const ScriptCall& call, const AccountOptions& options) {
  StartValues start{options.start_city_id, options.start_energy};
  if (const auto city = ParseDecimal(FieldOr(call, "start_city"))) {
    // A city that is missing, unreadable or not in the table is no error: the configured start
    // city stays.
    if (!db.Query("SELECT id FROM cities WHERE id = ?", {*city}).empty()) start.city = *city;
  }
  return start;
}

// Turns an unregistered account into a playing one. The condition registered = 0 makes a second
// call change nothing, and the start stock is granted only when a row did change. The callers run
// it inside their transaction, so the row and the stock belong together.
void Register(Database& db, std::int64_t account, const StartValues& start, std::int64_t now) {
  const auto registered = db.Execute(
      "UPDATE accounts SET registered = 1, registered_at = ?, current_city_id = ?, energy = ?, "
      "updated_at = ? WHERE id = ? AND registered = 0",
      {now, start.city, start.energy, now, account});
  if (registered == 1) {
    RewardScripts::GrantStartStock(db, account);
    // The start energy is new: a clock the device ran before must not grow it.
    db.Execute("DELETE FROM energy_clocks WHERE account_id = ?", {account});
  }
}

// Makes an unregistered account with the column defaults: no city, no energy, no name. Register
// gives it its start values later.
std::int64_t NewAccount(Database& db, std::int64_t now) {
  return db
      .Query("INSERT INTO accounts (created_at, updated_at) VALUES (?, ?) RETURNING id", {now, now})
      .at(0)
      .at("id")
      .get<std::int64_t>();
}

// The uid stays the same and now stands for another account. The account it leaves is not deleted,
// and other devices on it stay there. FindCaller looks the account up anew for each call, so the
// next call already sees the change.
void MoveDevice(Database& db, std::int64_t uid, std::int64_t account) {
  db.Execute("UPDATE devices SET account_id = ? WHERE uid = ?", {account, uid});
}

// Network and external id are the table's primary key, so there is at most one row.
std::optional<std::int64_t> LinkedAccount(Database& db, const char* network,
                                          const std::string& id) {
  const auto rows = db.Query(
      "SELECT account_id FROM social_links WHERE network = ? AND external_id = ?", {network, id});
  if (rows.empty()) return std::nullopt;
  return Number(rows[0], "account_id");
}

// What the social network told about the user, stored with the link. Where the network table names
// a full-name field, firstName holds the full name.
struct Profile {
  std::string email;
  std::string firstName;
  std::string lastName;
};

// Links the id to the account, dropping whatever link either had before.
void PutLink(Database& db, const char* network, const std::string& id, std::int64_t account,
             const Profile& profile, std::int64_t now) {
  // Both conditions are needed, as the table allows one row per id and one per account in a
  // network. If id X is on account 5 and account 7 has id Y, linking X to 7 removes both rows;
  // leaving either would make the insert fail.
  db.Execute("DELETE FROM social_links WHERE network = ? AND (external_id = ? OR account_id = ?)",
             {network, id, account});
  db.Execute(
      "INSERT INTO social_links (network, external_id, account_id, first_name, last_name, email, "
      "linked_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {network, id, account, profile.firstName, profile.lastName, profile.email, now});
}

// Fills an empty name and leaves one that is there, so a later social login does not undo a name
// the player saved in his profile.
void NameIfUnnamed(Database& db, std::int64_t account, const std::string& name) {
  if (name.empty()) return;
  db.Execute("UPDATE accounts SET name = ? WHERE id = ? AND name = ''", {name, account});
}

// One side of the choice LinkSocial offers when a social id already belongs to another account.
struct Progress {
  std::string location;
  std::int64_t stars = 0;
  std::int64_t changedAt = 0;
};

// The LEFT JOIN keeps an account that has no city yet, with an empty location. updated_at is
// written by Register and by SetUserAdditionalInfo, so it tells when the progress was last saved.
Progress ProgressOf(Database& db, std::int64_t account) {
  const auto rows = db.Query(
      "SELECT a.stars AS stars, a.updated_at AS updated_at, c.name AS location "
      "FROM accounts a LEFT JOIN cities c ON c.id = a.current_city_id WHERE a.id = ?",
      {account});
  if (rows.empty()) return {};
  return {Text(rows[0], "location"), Number(rows[0], "stars"), Number(rows[0], "updated_at")};
}

// Finds the code in the locales table for whatever the client sends: a row id, a code, a locale
// or, last, the language part of a locale. If "de_AT" matches no row itself, "de" is tried among
// the listed ones. Null means nothing fitted, and the caller decides what follows.
std::optional<std::string> ResolveLanguage(Database& db, const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* queries[] = {
      "SELECT code FROM locales WHERE code = ?",
      "SELECT code FROM locales WHERE locale = ? ORDER BY listed DESC, position",
  };
  // A text that reads as a number is taken as a row id and nothing else; an unknown id ends the
  // search.
  if (const auto id = ParseDecimal(text)) {
    const auto rows = db.Query("SELECT code FROM locales WHERE id = ?", {*id});
    if (!rows.empty()) return Text(rows[0], "code");
    return std::nullopt;
  }
  // The exact code goes before the exact locale. Several rows may share a locale: listed ones come
  // first, then the lower position.
  for (const char* sql : queries) {
    const auto rows = db.Query(sql, {text});
    if (!rows.empty()) return Text(rows[0], "code");
  }
  const auto rows =
      db.Query("SELECT code FROM locales WHERE code = ? AND listed = 1", {LanguagePart(text)});
  if (!rows.empty()) return Text(rows[0], "code");
  return std::nullopt;
}

}  // namespace

// The request fields of each network: those LoginSocial reads, then those LinkSocial reads, then
// the one with the connect type. Where the scripts test a field name with *, an empty one means
// the field is not asked for. The order must follow the members of Network.
const AccountScripts::Network AccountScripts::kFacebookNetwork = {
    kFacebook, "fb_id", "email", "first_name", "last_name", "",
    "fbid",    "e",     "fn",    "ln",         "",          "fb_device"};
const AccountScripts::Network AccountScripts::kAppleNetwork = {
    kApple, "apple_id", "email", "", "", "name", "aid", "email", "", "", "name", "apple_device"};

// Reads a whole text as a 64-bit number. "7", "-7" and "0" pass; "", "07", "-0", "+7", " 7" and
// "7x" give null, as does a number too large for the type.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  // One spelling per number: no sign but a minus, no leading zero, no "-0".
  // from_chars already refuses a plus sign and white space.
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || (digits[0] == '0' && (negative || digits.size() > 1))) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so the end must be compared as well:
  // "7x" parses as 7 but stops early. Overflow comes back as an error.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Sets success to false and sends no data; the code tells the client why.
Reply Refuse(int code) { return JsonReply(Envelope(nullptr, false, code)); }

// Sets success to true, which still allows a code other than 0: a wrong password, for one, is told
// this way.
Reply Done(nlohmann::ordered_json data, int code) {
  return JsonReply(Envelope(std::move(data), true, code));
}

// Both bounds are allowed values. A missing field reads as an empty text and gives null, like an
// unreadable number.
std::optional<std::int64_t> NumberField(const ScriptCall& call, const char* key, std::int64_t low,
                                        std::int64_t high) {
  const auto value = ParseDecimal(call.Field(key).value_or(""));
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// SQL NULL and text read as 0. Where NULL means something else than 0, the caller has to look at
// the row itself, as Activity does.
std::int64_t Number(const Database::Row& row, const char* column) {
  const auto& value = row.at(column);
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

// The counterpart of Number: NULL and numbers read as an empty text, so a city name missing after
// a LEFT JOIN needs no special case.
std::string Text(const Database::Row& row, const char* column) {
  const auto& value = row.at(column);
  return value.is_string() ? value.get<std::string>() : std::string();
}

// The characters allowed leave out the comma, which is what lets SplitSocialIds cut a list without
// any escaping.
bool IsSocialId(std::string_view id) {
  if (id.empty() || id.size() > kMaxSocialIdBytes) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// An empty text gives an empty list, while one bad id makes the whole text null, so callers must
// tell the two apart. Repeated ids are kept once, at their first place.
std::optional<std::vector<std::string>> SplitSocialIds(std::string_view text) {
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  // The longest legal list is n ids of b bytes with n - 1 commas, n * (b + 1) - 1 bytes: two ids
  // of 3 bytes make 7, as in "aaa,bbb". Anything longer is refused before it is cut up.
  if (text.size() > kMaxSocialIds * (kMaxSocialIdBytes + 1) - 1) return std::nullopt;
  // Holds views into text, so no id is copied just to find repeats; the text outlives the set.
  std::set<std::string_view> seen;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view id = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Repeats count towards the limit too. A comma at the start or the end, or two together, gives
    // an empty id, which is refused here.
    if (!IsSocialId(id) || ++count > kMaxSocialIds) return std::nullopt;
    if (seen.insert(id).second) ids.emplace_back(id);
    if (comma == std::string_view::npos) return ids;
    start = comma + 1;
  }
}

// Rounds down, where C++ division rounds towards zero. With 86400 seconds to a day, -1 divides to
// 0 with remainder -1 and becomes day -1; -86400 has no remainder and is day -1 as well.
std::int64_t DayOf(std::int64_t seconds) {
  const std::int64_t day = seconds / kSecondsPerDay;
  return seconds % kSecondsPerDay < 0 ? day - 1 : day;
}

// Accepts what the UTF-8 standard allows and nothing looser: shortest forms alone, no surrogates,
// nothing above U+10FFFF. An empty text is valid. The lead byte tells how many bytes follow, and
// its remaining bits start the code point.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t point = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      extra = 1;
      point = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2;
      point = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3;
      point = byte & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the character's last byte and must lie inside the text; a lone
    // 0xC3 at the end gives 1 >= 1 and fails before anything past the end is read.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds 6 bits: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9,
      // "é".
      point = (point << 6) | (next & 0x3F);
    }
    // The smallest code point that needs that many extra bytes. 0xC0 0x80 decodes to 0, below
    // 0x80, so this overlong form is refused. Entry 0 is not reached, as ASCII bytes have left the
    // loop turn above.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

Reply JsonReply(const nlohmann::ordered_json& value, int status) {
  // With the replace handler, bytes that are not UTF-8 become the replacement character; the
  // default handler would throw and the reply would be lost.
  return Reply{status, value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
               kJsonType};
}

// The three limiters hold lambdas over this object and so take its game-aware time rather than the
// wall clock. The object must therefore stay at its address while it is in use.
AccountScripts::AccountScripts(Database& db, AccountOptions options,
                               std::function<std::string()> base_url)
    : db_(db),
      options_(std::move(options)),
      base_url_(std::move(base_url)),
      new_accounts_limit_(kNewAccountLimits, [this] { return Now(); }),
      reminders_limit_(kReminderLimits, [this] { return Now(); }),
      reminder_mails_limit_(kReminderMailLimits, [this] { return Now(); }) {
  // No key is built in: one anybody could read would let anybody mint
  // tokens. Without one given, no token made elsewhere verifies.
  if (options_.identity_token_key.empty()) {
    const std::string bytes = RandomBytes(kRandomTokenKeyBytes);
    options_.identity_token_key =
        Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  // Checked once here, because Register writes the start city into accounts without asking again.
  // The cities table must be filled by the time this object is made.
  if (options_.start_energy < 0 ||
      db_.Query("SELECT id FROM cities WHERE id = ?", {options_.start_city_id}).empty()) {
    throw std::runtime_error("the start city " + std::to_string(options_.start_city_id) +
                             " is not a seeded city, or the start energy is negative");
  }
  // The order matters: the tables must exist before columns are added to them, and UserNames
  // prepares its part after the accounts table is complete.
  db_.Transaction([&] {
    for (const char* statement : kSchema) db_.Execute(statement);
    for (const auto& added : kAddedColumns)
      db_.AddColumnIfMissing(added.table, added.column, added.definition);
    UserNames::Prepare(db_);
  });
}

// The script names with the methods that answer them. The handlers hold this object's address and
// must not be called after it is gone.
std::vector<std::pair<std::string, AccountScripts::Handler>> AccountScripts::Handlers() {
  auto bind = [this](Reply (AccountScripts::*method)(const ScriptCall&)) -> Handler {
    return [this, method](const ScriptCall& call) { return (this->*method)(call); };
  };
  auto bindNetwork = [this](Reply (AccountScripts::*method)(const ScriptCall&, const Network&),
                            const Network& network) -> Handler {
    // The network is captured by reference, which works because both networks are static members;
    // a local one would be gone by the first call. One method thus serves both networks, told
    // apart by the table it is given.
    return
        [this, method, &network](const ScriptCall& call) { return (this->*method)(call, network); };
  };
  return {
      {"get_unique_identifier.php", bind(&AccountScripts::GetUniqueIdentifier)},
      {"check_registration.php", bind(&AccountScripts::CheckRegistration)},
      {"get_current_scene.php", bind(&AccountScripts::GetCurrentScene)},
      {"save_facebook_user.php", bindNetwork(&AccountScripts::LinkSocial, kFacebookNetwork)},
      {"connect_apple_id.php", bindNetwork(&AccountScripts::LinkSocial, kAppleNetwork)},
      {"sent_requests.php", bind(&AccountScripts::SentRequests)},
      {"unregister_firebase_token.php", bind(&AccountScripts::UnregisterFirebaseToken)},
      {"login_quickstart.php", bind(&AccountScripts::LoginQuickstart)},
      {"login_facebook.php", bindNetwork(&AccountScripts::LoginSocial, kFacebookNetwork)},
      {"login_apple.php", bindNetwork(&AccountScripts::LoginSocial, kAppleNetwork)},
      {"login_email.php", bind(&AccountScripts::LoginEmail)},
      {"restore_password.php", bind(&AccountScripts::RestorePassword)},
      {"activity.php", bind(&AccountScripts::Activity)},
      {"track_referrer.php", bind(&AccountScripts::TrackReferrer)},
      {"get_user_additional_info.php", bind(&AccountScripts::GetUserAdditionalInfo)},
      {"set_user_additional_info.php", bind(&AccountScripts::SetUserAdditionalInfo)},
      {"seen_notification.php", bind(&AccountScripts::SeenNotification)},
      {"get_user_profile.php", bind(&AccountScripts::GetUserProfile)},
      {"save_user_profile.php", bind(&AccountScripts::SaveUserProfile)},
      {"disconnect_from_facebook.php", bindNetwork(&AccountScripts::Disconnect, kFacebookNetwork)},
      {"disconnect_from_apple.php", bindNetwork(&AccountScripts::Disconnect, kAppleNetwork)},
      {"get_locales.php", bind(&AccountScripts::GetLocales)},
      {"set_language.php", bind(&AccountScripts::SetLanguage)},
      {"user_data_texts.php", bind(&AccountScripts::UserDataTexts)},
      {"save_firebase_token.php", bind(&AccountScripts::SaveFirebaseToken)},
      {"get_crosspromo_scene.php", bind(&AccountScripts::GetCrosspromoScene)},
  };
}

// Once set, the verifier takes the place of the built-in token rule altogether; an empty one
// brings that rule back.
void AccountScripts::SetIdentityVerifier(IdentityVerifier verifier) {
  std::lock_guard lock(mutex_);
  verifier_ = std::move(verifier);
}

void AccountScripts::SetFriendSource(FriendSource source) {
  std::lock_guard lock(mutex_);
  friends_ = std::move(source);
}

// The source is copied under the lock and called after it, so a slow one does not hold up other
// calls and one that calls back into this object does not block itself. Without a source the list
// is empty.
std::vector<std::string> AccountScripts::FriendsOf(const std::string& network,
                                                   const std::string& userId) const {
  FriendSource source;
  {
    std::lock_guard lock(mutex_);
    source = friends_;
  }
  return source ? source(network, userId) : std::vector<std::string>{};
}

// Takes the run time as the new zero point, so Now adds just the seconds run since. A clock that
// stands at 1000, set at run time 50, gives 1003 at run time 53.7. The run time is asked under the
// lock, so it must not call back into this object.
void AccountScripts::SetClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
  runTimeAtSet_ = runTime_ ? runTime_() : 0;
}

// Also notes the wall clock's time, from which Now counts when no clock was set. An empty function
// takes the run time out again.
void AccountScripts::SetRunTime(RunTime runTime) {
  std::lock_guard lock(mutex_);
  runTime_ = std::move(runTime);
  runTimeAtSet_ = runTime_ ? runTime_() : 0;
  runStart_ = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
}

// The time the scripts here work with, in whole seconds. A set clock comes first, then the
// wall-clock start of the run, and without either the wall clock itself. The sources are copied
// under the lock and asked outside it, so a caller must not hold mutex_ when it calls this.
std::int64_t AccountScripts::Now() const {
  Clock clock;
  RunTime runTime;
  double runTimeAtSet = 0;
  std::int64_t runStart = 0;
  {
    std::lock_guard lock(mutex_);
    clock = clock_;
    runTime = runTime_;
    runTimeAtSet = runTimeAtSet_;
    runStart = runStart_;
  }
  const auto ran = [&] {
    // Rounded down, so a second counts once it has passed in full.
    return runTime ? static_cast<std::int64_t>(std::floor(runTime() - runTimeAtSet)) : 0;
  };
  if (clock) return clock() + ran();
  // Beside a game with no set moment: the wall clock of its start, run on
  // with the game.
  if (runTime) return runStart + ran();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t AccountScripts::GameDayOf(bool registered, std::int64_t registeredAt) const {
  return GameDay(registered, registeredAt, Now(), options_.fixed_game_day);
}

// Delivers a mail to the outbox file or, without a folder for it, to the list that SentMails
// returns. Throws when the file cannot be written.
void AccountScripts::Send(SentMail mail) {
  // Read before the lock is taken, since Now takes the same mutex.
  const std::int64_t now = Now();
  std::lock_guard lock(mutex_);
  if (options_.outbox_dir.empty()) {
    // The oldest mail makes room for the new one.
    if (mails_.size() >= kMaxMailsKept) mails_.erase(mails_.begin());
    mails_.push_back(std::move(mail));
    return;
  }
  const Json entry{
      {"sent_at", now}, {"to", mail.to}, {"subject", mail.subject}, {"body", mail.body}};
  // One JSON object to a line. The lock is still held, so two mails sent at once do not mix.
  AppendPrivately(options_.outbox_dir / kOutboxFile,
                  entry.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

// Returns a copy, which later mails do not change. With an outbox folder the list stays empty, as
// the mails go to the file.
std::vector<SentMail> AccountScripts::SentMails() const {
  std::lock_guard lock(mutex_);
  return mails_;
}

bool AccountScripts::Verify(const std::string& network, const std::string& userId,
                            const std::string& token) {
  // An id alone proves nothing, whatever the verifier.
  if (token.empty() || userId.empty()) return false;
  IdentityVerifier verifier;
  {
    std::lock_guard lock(mutex_);
    verifier = verifier_;
  }
  // A set verifier decides alone, for the network names too; the built-in rule knows just the two
  // networks named below.
  if (verifier) return verifier(network, userId, token);
  return (network == kFacebook || network == kApple) &&
         DefaultTokenRule(options_.identity_token_key, userId, token);
}

// Adds a fresh session for the uid. It goes with the first reply that tells a device its id, with
// the logins, and with a link that moved the device to another account.
Reply AccountScripts::WithSession(Json reply, std::int64_t uid) {
  reply["session"] = sessions_.Issue(uid);
  return JsonReply(reply);
}

// Finds who is calling: "uid" names a device, and the account comes from its row. Null means the
// field is missing or unreadable, or no such device exists. An account without a city counts as
// being in the start city, so later code need not handle a missing one.
std::optional<AccountScripts::Caller> AccountScripts::FindCaller(const ScriptCall& call) {
  const auto uid = ParseDecimal(FieldOr(call, "uid"));
  if (!uid) return std::nullopt;
  const auto rows = db_.Query(
      "SELECT d.account_id AS account_id, a.registered AS registered, "
      "COALESCE(a.current_city_id, ?) AS city FROM devices d "
      "JOIN accounts a ON a.id = d.account_id WHERE d.uid = ?",
      {options_.start_city_id, *uid});
  if (rows.empty()) return std::nullopt;
  return Caller{*uid, Number(rows[0], "account_id"), Number(rows[0], "registered") != 0,
                Number(rows[0], "city")};
}

std::optional<std::int64_t> AccountScripts::FindAccount(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return std::nullopt;
  return caller->account;
}

// Gives the caller or the code to refuse him with, so that scripts for playing accounts can tell a
// device nobody knows from one that has not registered.
std::variant<AccountScripts::Caller, int> AccountScripts::FindRegisteredCaller(
    const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return kCodeUnknownUser;
  if (!caller->registered) return kCodeNotRegistered;
  return *caller;
}

bool AccountScripts::DeviceOwnsUser(const std::string& analyticsDeviceId,
                                    const std::string& advertisingId, const std::string& uid) {
  // The stored value is what CheckRegistration kept from "real_uid". Analytics id "dev" with
  // advertising id "ad" must match "dev_ad" exactly; with an empty advertising id the stored value
  // has to be "dev_".
  const auto id = ParseDecimal(uid);
  if (!id || analyticsDeviceId.empty()) return false;
  // The whole registration value: a part of it would let "dev" stand for
  // "dev_x".
  return !db_.Query("SELECT uid FROM devices WHERE uid = ? AND real_uid = ?",
                    {*id, analyticsDeviceId + "_" + advertisingId})
              .empty();
}

bool AccountScripts::RemoveAccount(const std::string& uid) { return RemoveAccount(uid, {}); }

// The uid names a device, but it is the whole account that goes, with its other devices. alongside
// runs in the same transaction, and only when a row was deleted, so a caller can tie its own
// deletions to this one.
bool AccountScripts::RemoveAccount(const std::string& uid, const std::function<void()>& alongside) {
  const auto id = ParseDecimal(uid);
  if (!id) return false;
  bool removed = false;
  db_.Transaction([&] {
    const auto rows = db_.Query("SELECT account_id FROM devices WHERE uid = ?", {*id});
    if (rows.empty()) return;
    // Devices, links, tokens, notifications and the record go with it.
    removed = db_.Execute("DELETE FROM accounts WHERE id = ?", {Number(rows[0], "account_id")}) > 0;
    if (removed && alongside) alongside();
  });
  return removed;
}

std::optional<std::int64_t> AccountScripts::AddNotification(std::int64_t uid,
                                                            const std::string& title,
                                                            const std::string& message,
                                                            const std::string& route) {
  // The insert takes the account from the device's row, so an unknown uid selects nothing, inserts
  // nothing and returns no id; no separate lookup is needed.
  const auto rows = db_.Query(
      "INSERT INTO notifications (account_id, title, message, route, created_at) "
      "SELECT account_id, ?, ?, ?, ? FROM devices WHERE uid = ? RETURNING id",
      {title, message, route, Now(), uid});
  if (rows.empty()) return std::nullopt;
  return Number(rows[0], "id");
}

// Gives a device its user id. A known key gets the id it had before, which makes the call
// repeatable; a new one gets an unregistered account and a device row.
Reply AccountScripts::GetUniqueIdentifier(const ScriptCall& call) {
  // Here "uid" is the platform's device identifier, not a user id.
  const std::string key = FieldOr(call, "uid");
  if (key.empty() || !Storable(key, kMaxIdBytes)) return Refuse(kCodeBadFields);
  const std::int64_t now = Now();
  std::int64_t uid = 0;
  bool limited = false;
  // The lookup and the inserts share one transaction, so two first calls with the same key do not
  // both find it missing.
  db_.Transaction([&] {
    const auto rows = db_.Query("SELECT uid FROM devices WHERE device_key = ?", {key});
    if (!rows.empty()) {
      uid = Number(rows[0], "uid");
      return;
    }
    // A new device key is free to make up, so new accounts count by address.
    if (!new_accounts_limit_.Take(call.address)) {
      // A return here leaves just the lambda, so the outcome is carried out in a flag and answered
      // after the transaction. The other scripts do the same.
      limited = true;
      return;
    }
    // The new id also tells which old account to look at below: making account 10,001 checks
    // account 1, which goes if it is still unregistered and none of its devices has sent its
    // "real_uid".
    const std::int64_t account = NewAccount(db_, now);
    uid = Number(db_.Query("INSERT INTO devices (device_key, account_id, created_at) "
                           "VALUES (?, ?, ?) RETURNING uid",
                           {key, account, now})
                     .at(0),
                 "uid");
    // Ids count up by one, so each new account looks at the one leaving.
    db_.Execute(
        "DELETE FROM accounts WHERE id = ? AND registered = 0 AND NOT EXISTS "
        "(SELECT 1 FROM devices WHERE account_id = accounts.id AND real_uid <> '')",
        {account - kUncheckedAccountsKept});
  });
  if (limited) return Refuse(kCodeTooMany);
  // The id travels as text, the form in which later calls send it back as "uid".
  return WithSession(Envelope(std::to_string(uid)), uid);
}

// Keeps what the device tells about itself and answers whether its account has registered. The
// "real_uid" stored here also marks the account as checked, which spares it from the clean-up in
// GetUniqueIdentifier, and it is what DeviceOwnsUser compares.
Reply AccountScripts::CheckRegistration(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  // What the device says about itself is kept when it reads as text; a bad
  // value must not stop the start-up, so it is only skipped.
  const std::pair<const char*, const char*> columns[] = {
      {"d", "platform"},        {"dt", "model"},       {"dl", "phone_locale"},
      {"real_uid", "real_uid"}, {"av", "app_version"},
  };
  for (const auto& [field, column] : columns) {
    const auto value = call.Field(field);
    if (!value || !Storable(*value, kMaxIdBytes)) continue;
    // A column name cannot be bound as a parameter, so it is put into the statement; it comes from
    // the list above, not from the call.
    db_.Execute(std::string("UPDATE devices SET ") + column + " = ? WHERE uid = ?",
                {*value, caller->uid});
  }
  // The phone's language is a first guess: it fills an empty locale_code and leaves one the player
  // has set with SetLanguage.
  if (const auto language = ResolveLanguage(db_, FieldOr(call, "dl"))) {
    db_.Execute("UPDATE accounts SET locale_code = ? WHERE id = ? AND locale_code = ''",
                {*language, caller->account});
  }
  auto reply = Envelope();
  reply["registered"] = caller->registered;
  return JsonReply(reply);
}

Reply AccountScripts::GetCurrentScene(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const auto rows = db_.Query(
      "SELECT a.registered AS registered, a.registered_at AS registered_at, "
      "a.locale_code AS locale_code, c.name AS scene_name FROM accounts a "
      "LEFT JOIN cities c ON c.id = a.current_city_id WHERE a.id = ?",
      {caller->account});
  if (rows.empty()) return Refuse(kCodeUnknownUser);
  const auto& row = rows[0];
  const std::int64_t now = Now();
  const bool registered = Number(row, "registered") != 0;
  const std::int64_t registeredAt = Number(row, "registered_at");

  // Night comes either from the time of day at the offset the device sends, or from a day the
  // player ended early. A missing or unreadable "utc" counts as 0.
  const bool night = IsNightAt(now, ParseDecimal(FieldOr(call, "utc")).value_or(0)) ||
                     NightScripts::SwitchedNightLasts(db_, caller->account, now);

  std::string language = Text(row, "locale_code");
  if (language.empty()) language = kFallbackLanguage;

  Json data;
  data["is_night"] = night ? 1 : 0;
  // An unregistered account gets no scene and a registration time of 0, even if its row has a
  // city.
  data["scene_name"] = registered ? Text(row, "scene_name") : std::string();
  data["trekvale_day"] = GameDay(registered, registeredAt, now, options_.fixed_game_day);
  data["allow_banner_ad"] = kAllowBannerAd;
  data["locale_code"] = language;
  data["registered_at"] = registered ? registeredAt : 0;
  auto reply = Envelope(data);
  // The address is asked at each reply rather than kept from the start.
  reply["asset_bundle_server"] = base_url_() + kBundlesPath;
  return JsonReply(reply);
}

Reply AccountScripts::LoginQuickstart(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const StartValues start = ReadStartValues(db_, call, options_);
  bool created = false;
  db_.Transaction([&] {
    // A second quick start finds the account made by the first.
    const auto before =
        db_.Query("SELECT registered FROM accounts WHERE id = ?", {caller->account});
    // Tested inside the transaction, so of two quick starts at once one registers the account and
    // the other finds it done and answers "new": false. Both get a session.
    if (before.empty() || Number(before[0], "registered") != 0) return;
    Register(db_, caller->account, start, Now());
    created = true;
  });
  auto reply = Envelope();
  reply["new"] = created;
  return WithSession(std::move(reply), caller->uid);
}

// Logs the device in as the social user. The fields and the token are checked before anything is
// written, and the token must fit the id, so an id alone does not open its account.
Reply AccountScripts::LoginSocial(const ScriptCall& call, const Network& network) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string id = FieldOr(call, network.loginId);
  Profile profile{FieldOr(call, network.loginEmail), FieldOr(call, network.loginFirstName),
                  FieldOr(call, network.loginLastName)};
  const std::string fullName = *network.loginFullName ? FieldOr(call, network.loginFullName) : "";
  // A network with a full-name field sends no separate first name, so the full name takes its
  // place, and the account's name is cut from it below.
  if (*network.loginFullName) profile.firstName = fullName;
  const StartValues start = ReadStartValues(db_, call, options_);
  if (id.empty() || !Storable(id, kMaxIdBytes) || !Storable(profile.email, kMaxNameBytes) ||
      !Storable(profile.firstName, kMaxNameBytes) || !Storable(profile.lastName, kMaxNameBytes)) {
    return Refuse(kCodeBadFields);
  }
  if (!Verify(network.name, id, FieldOr(call, kIdentityTokenField))) {
    return Refuse(kCodeNotVerified);
  }
  // The account's name: the first name, or the first word of a full name.
  const std::string accountName = profile.firstName.substr(0, profile.firstName.find(' '));
  const std::int64_t now = Now();
  bool created = false;
  db_.Transaction([&] {
    std::int64_t target = caller->account;
    // Three cases. An id that is linked leads to its account. An unlinked id takes the device's
    // own account if that has no link in this network. If it has one, a new account is made, so
    // the earlier user keeps his link and his progress.
    if (const auto linked = LinkedAccount(db_, network.name, id)) {
      target = *linked;
    } else {
      const auto own =
          db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                    {network.name, caller->account});
      // This device's account belongs to another login of the network.
      if (!own.empty()) target = NewAccount(db_, now);
      PutLink(db_, network.name, id, target, profile, now);
    }
    // Changes nothing when the target is the account the device has already.
    MoveDevice(db_, caller->uid, target);
    const auto state = db_.Query("SELECT registered FROM accounts WHERE id = ?", {target});
    // A linked account that plays already keeps its city and energy; the start values go to an
    // unregistered one.
    if (!state.empty() && Number(state[0], "registered") == 0) {
      Register(db_, target, start, now);
      created = true;
    }
    NameIfUnnamed(db_, target, accountName);
  });
  auto reply = Envelope();
  reply["new"] = created;
  return WithSession(std::move(reply), caller->uid);
}

// Ties a playing account to a social id. When the id belongs to another account the client's
// connect type decides; without a decision the reply describes both sides and nothing is written,
// and the client can call again with the player's choice.
Reply AccountScripts::LinkSocial(const ScriptCall& call, const Network& network) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string id = FieldOr(call, network.linkId);
  Profile profile{FieldOr(call, network.linkEmail),
                  *network.linkFirstName ? FieldOr(call, network.linkFirstName) : "",
                  *network.linkLastName ? FieldOr(call, network.linkLastName) : ""};
  if (*network.linkFullName) profile.firstName = FieldOr(call, network.linkFullName);
  const auto type = ParseDecimal(FieldOr(call, network.linkType));
  if (id.empty() || !Storable(id, kMaxIdBytes) || !Storable(profile.email, kMaxNameBytes) ||
      !Storable(profile.firstName, kMaxNameBytes) || !Storable(profile.lastName, kMaxNameBytes) ||
      !type || *type < kConnectUnknown || *type > kConnectServer) {
    return Refuse(kCodeBadFields);
  }
  if (!Verify(network.name, id, FieldOr(call, kIdentityTokenField))) {
    return Refuse(kCodeNotVerified);
  }
  // Asked after the token check, so an unverified call learns nothing about the registration.
  if (!caller->registered) return Refuse(kCodeNotRegistered);
  const std::int64_t now = Now();
  std::optional<Json> choice;
  bool moved = false;
  db_.Transaction([&] {
    const auto other = LinkedAccount(db_, network.name, id);
    // The device's account gets the link when the id is free, when it holds the link itself, which
    // then just refreshes the stored profile, or when the player chose the device.
    if (!other || *other == caller->account || *type == kConnectDevice) {
      // The device's progress goes under the social account; an account
      // that held the link before loses it.
      PutLink(db_, network.name, id, caller->account, profile, now);
    } else if (*type == kConnectServer) {
      // Renews the stored profile under the account that holds the link, then moves the device
      // there. The account the device leaves keeps its data but is not merged into the other.
      PutLink(db_, network.name, id, *other, profile, now);
      MoveDevice(db_, caller->uid, *other);
      moved = true;
    } else {
      // The connect type is still undecided: both sides are read in the same transaction and sent
      // for the player to compare.
      const Progress server = ProgressOf(db_, *other);
      const Progress device = ProgressOf(db_, caller->account);
      choice = Json{{"location_name", server.location},
                    {"stars", server.stars},
                    {"last_change_date", server.changedAt},
                    {"device_stars", device.stars},
                    {"device_location_name", device.location}};
    }
  });
  // Success with a code of its own, since being asked to choose is not an error.
  if (choice) return Done(*choice, kCodeChoice);
  // The device now plays the other account: a new session for it.
  if (moved) return WithSession(Envelope(), caller->uid);
  return Done();
}

// Logs in with an e-mail and either the current password or one from a reminder. The work is in
// three steps: a transaction that books the try, the hashing outside any transaction, as it is
// slow, and a transaction that moves the device.
Reply AccountScripts::LoginEmail(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string email = FieldOr(call, "e");
  const std::string password = FieldOr(call, "p");
  if (email.empty() || password.empty() || !Storable(email, kMaxTextBytes) ||
      password.size() > kMaxTextBytes) {
    return Refuse(kCodeBadFields);
  }
  // The try counts as wrong before the password is checked, so tries made at
  // once cannot pass the limit together; a right password takes it back.
  const std::int64_t now = Now();
  std::optional<std::int64_t> attempt;
  db_.Transaction([&] {
    // Tries older than the window go for all e-mails, which keeps the table small; the count below
    // asks for the newer ones of this e-mail.
    db_.Execute("DELETE FROM login_failures WHERE failed_at <= ?", {now - kWrongLoginWindow});
    const auto recent =
        db_.Query("SELECT COUNT(*) AS n FROM login_failures WHERE email = ? AND failed_at > ?",
                  {email, now - kWrongLoginWindow});
    // Leaves attempt empty, which marks the e-mail as locked. A locked try is not booked, so it
    // does not lengthen the lock.
    if (Number(recent.at(0), "n") >= kMaxWrongLogins) return;
    attempt = Number(db_.Query("INSERT INTO login_failures (email, failed_at) VALUES (?, ?) "
                               "RETURNING id",
                               {email, now})
                         .at(0),
                     "id");
  });
  // Locked out: the reply of a wrong password, whatever this one is.
  if (!attempt) return Done(nullptr, kCodeWrongLogin);
  const auto rows = db_.Query(
      "SELECT id, password_salt, password_hash, password_rounds, pending_salt, pending_hash, "
      "pending_rounds FROM accounts WHERE email = ?",
      {email});
  // Both the password and a reminder's are hashed every time, a stand-in
  // for whichever is missing, so the time taken tells nothing.
  const auto matches = [&](const char* salt, const char* hash, const char* rounds) {
    const Database::Row* row = rows.empty() ? nullptr : &rows[0];
    const int count = row ? static_cast<int>(Number(*row, rounds)) : 0;
    // An unknown e-mail, an account without this password and an unused reminder slot end up here.
    // A null row has a count of 0, so it is not read.
    if (count <= 0 || Text(*row, hash).empty()) {
      PasswordHash(password, std::string(kSaltBytes, '\0'), kPasswordRounds);
      return false;
    }
    return SameText(PasswordHash(password, Text(*row, salt), count), Text(*row, hash));
  };
  // Both calls are made before either result is used; joining them with || would skip the second
  // hash after a match and show in the time.
  const bool current = matches("password_salt", "password_hash", "password_rounds");
  const bool pending = matches("pending_salt", "pending_hash", "pending_rounds");
  if (!current && !pending) return Done(nullptr, kCodeWrongLogin);
  bool loggedIn = false;
  db_.Transaction([&] {
    // The update asks for the hash that was checked. If another reminder was stored while this one
    // was being hashed, no row matches and the newer one stays; the login then succeeds only if
    // the text is the current password as well.
    if (pending) {
      // The reminder's password has been used: it replaces the old one.
      const bool taken =
          db_.Execute(
              "UPDATE accounts SET password_salt = pending_salt, password_hash = pending_hash, "
              "password_rounds = pending_rounds, pending_salt = NULL, pending_hash = NULL, "
              "pending_rounds = 0 WHERE id = ? AND pending_hash = ?",
              {Number(rows[0], "id"), Text(rows[0], "pending_hash")}) > 0;
      // A newer reminder replaced it meanwhile.
      if (!taken && !current) return;
    }
    // Takes back this try alone; earlier wrong ones stay until they leave the window.
    db_.Execute("DELETE FROM login_failures WHERE id = ?", {*attempt});
    MoveDevice(db_, caller->uid, Number(rows[0], "id"));
    loggedIn = true;
  });
  if (!loggedIn) return Done(nullptr, kCodeWrongLogin);
  return WithSession(Envelope(), caller->uid);
}

// Mails a new password that works beside the old one until it is first used in LoginEmail. Two
// limits apply in turn: one for who asks, before the e-mail is looked up, and one for the account
// that would get the mail.
Reply AccountScripts::RestorePassword(const ScriptCall& call) {
  const std::string email = FieldOr(call, "e");
  if (email.empty() || !Storable(email, kMaxTextBytes)) return Refuse(kCodeBadFields);
  // A "uid" here has passed the session check.
  const auto uid = call.Field("uid");
  // The prefix keeps the two kinds of key apart, so a user id does not share its allowance with an
  // address of the same text.
  if (!reminders_limit_.Take(uid ? "user\n" + *uid : "address\n" + call.address))
    return Refuse(kCodeTooMany);
  const auto rows = db_.Query("SELECT id, email FROM accounts WHERE email = ?", {email});
  if (rows.empty()) return Done(nullptr, kCodeUnknownEmail);
  if (!reminder_mails_limit_.Take(std::to_string(Number(rows[0], "id"))))
    return Refuse(kCodeTooMany);
  const std::string password = NewPassword();
  // The temporary string from RandomBytes lives until the end of this statement, long enough for
  // Hex to read its bytes.
  const std::string salt =
      Hex(reinterpret_cast<const unsigned char*>(RandomBytes(kSaltBytes).data()), kSaltBytes);
  // Anyone may ask for a reminder, so the password stays as it is until the
  // mailed one is used; a later reminder replaces an unused one.
  db_.Execute(
      "UPDATE accounts SET pending_salt = ?, pending_hash = ?, pending_rounds = ? WHERE id = ?",
      {salt, PasswordHash(password, salt, kPasswordRounds), std::int64_t{kPasswordRounds},
       Number(rows[0], "id")});
  // Goes to the address as stored, which may differ in case from the one typed. The hash is in the
  // database by then, so the password works as soon as the mail is read.
  Send({Text(rows[0], "email"), kMailSubject, kMailBody + password});
  return Done();
}

// Records a request for coins that the player sent to friends through the social network. The
// recipients are checked as a list of ids but stored in the form the client sent.
Reply AccountScripts::SentRequests(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string request = FieldOr(call, "r");
  const std::string recipients = FieldOr(call, "t");
  const auto amount = ParseDecimal(FieldOr(call, "a"));
  const auto to = SplitSocialIds(recipients);
  if (request.empty() || !to || to->empty() || !Storable(request, kMaxIdBytes) ||
      !Storable(recipients, kMaxTextBytes) || !amount || *amount < 1 || *amount > kMaxAskedCoins) {
    return Refuse(kCodeBadFields);
  }
  bool stored = false;
  bool linked = true;
  bool tooMany = false;
  db_.Transaction([&] {
    // App requests go through the social network: only a linked account sends them.
    if (db_.Query("SELECT 1 FROM social_links WHERE network = ? AND account_id = ?",
                  {kFacebook, caller->account})
            .empty()) {
      linked = false;
      return;
    }
    // An id that was recorded before leaves stored false and is answered as bad fields, so
    // repeating a request does not enter it twice.
    if (!db_.Query("SELECT 1 FROM sent_requests WHERE request_id = ?", {request}).empty()) return;
    // What one player keeps waiting on others is bounded.
    if (Number(db_.Query("SELECT COUNT(*) AS n FROM sent_requests WHERE account_id = ? AND "
                         "closed_at IS NULL",
                         {caller->account})
                   .at(0),
               "n") >= kMaxOpenRequests) {
      tooMany = true;
      return;
    }
    db_.Execute(
        "INSERT INTO sent_requests (account_id, request_id, recipients, amount, sent_at) "
        "VALUES (?, ?, ?, ?, ?)",
        {caller->account, request, recipients, *amount, Now()});
    stored = true;
  });
  // The flags are read in the order in which the transaction sets them; each early return also
  // leaves stored false, so that test must come last.
  if (!linked) return Refuse(kCodeNotAllowed);
  if (tooMany) return Refuse(kCodeTooMany);
  if (!stored) return Refuse(kCodeBadFields);
  return Done();
}

// The token belongs to the device, not to the account: uid is the table's key, so a new token
// replaces the old one and stays with the device when it changes accounts.
Reply AccountScripts::SaveFirebaseToken(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string token = FieldOr(call, "t");
  if (token.empty() || !Storable(token, kMaxTextBytes)) return Refuse(kCodeBadFields);
  db_.Execute(
      "INSERT INTO push_tokens (uid, token, saved_at) VALUES (?, ?, ?) "
      "ON CONFLICT (uid) DO UPDATE SET token = excluded.token, saved_at = excluded.saved_at",
      {caller->uid, token, Now()});
  return Done();
}

// Deleting a token that is not there succeeds too, so the client may repeat the call.
Reply AccountScripts::UnregisterFirebaseToken(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  db_.Execute("DELETE FROM push_tokens WHERE uid = ?", {caller->uid});
  return Done();
}

// Counts the days on which the player shows up. The first call of a day gets the reward code with
// both counts; later ones that day get a plain success.
Reply AccountScripts::Activity(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  if (!caller->registered) return Refuse(kCodeNotRegistered);
  const std::int64_t today = DayOf(Now());
  std::optional<std::pair<std::int64_t, std::int64_t>> newDay;  // consecutive, real days
  db_.Transaction([&] {
    const auto rows =
        db_.Query("SELECT activity_day, consecutive_days, active_days FROM accounts WHERE id = ?",
                  {caller->account});
    if (rows.empty()) return;
    const auto& row = rows[0];
    // NULL means no activity so far. Number would read it as 0, which is a real day number, so the
    // row is asked directly.
    const bool seen = row.at("activity_day").is_number_integer();
    const std::int64_t last = Number(row, "activity_day");
    // The server's day decides, so a changed time zone gains nothing.
    if (seen && last >= today) return;
    // With 100 as the last day, day 101 adds one to the run and day 103 starts it again at 1. The
    // count of active days goes up in both cases.
    const std::int64_t consecutive =
        seen && last == today - 1 ? Number(row, "consecutive_days") + 1 : 1;
    const std::int64_t real = Number(row, "active_days") + 1;
    db_.Execute(
        "UPDATE accounts SET activity_day = ?, consecutive_days = ?, active_days = ? WHERE id = ?",
        {today, consecutive, real, caller->account});
    newDay = {consecutive, real};
  });
  if (!newDay) return Done();
  auto reply = Envelope(Json::object(), true, kCodeNewRewardDay);
  reply["user_consecutive_days"] = newDay->first;
  reply["real_days"] = newDay->second;
  return JsonReply(reply);
}

Reply AccountScripts::TrackReferrer(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string referrer = FieldOr(call, "ref");
  if (referrer.empty() || !Storable(referrer, kMaxIdBytes)) return Refuse(kCodeBadFields);
  // The first referrer is the one that brought the player.
  db_.Execute("UPDATE accounts SET referrer = ? WHERE id = ? AND referrer = ''",
              {referrer, caller->account});
  return Done();
}

Reply AccountScripts::GetUserAdditionalInfo(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const auto rows =
      db_.Query("SELECT record FROM user_data WHERE account_id = ?", {caller->account});
  if (rows.empty()) return Done(nullptr, kCodeNoRecord);
  // The record goes back exactly as it was written; it was checked to be a
  // JSON object when it was stored.
  return Reply{200, R"({"success":true,"code":0,"data":)" + Text(rows[0], "record") + "}",
               kJsonType};
}

// Stores the client's record after two checks: it must be a JSON object, and PassScripts must
// accept the change from the record before. The text is kept as sent, which GetUserAdditionalInfo
// relies on when it puts it into its reply.
Reply AccountScripts::SetUserAdditionalInfo(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const auto record = call.Field("data");
  if (!record || record->size() > kMaxRecordBytes) return Refuse(kCodeBadFields);
  // The last argument turns exceptions off: bad JSON gives a discarded value, tested on the next
  // line.
  const auto parsed = nlohmann::json::parse(*record, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Refuse(kCodeBadFields);
  const std::int64_t now = Now();
  std::optional<int> refusal;
  db_.Transaction([&] {
    // The pass's tokens are checked against what he stored before, in the
    // transaction that replaces it.
    const auto stored =
        db_.Query("SELECT record FROM user_data WHERE account_id = ?", {caller->account});
    const std::string before = stored.empty() ? std::string() : Text(stored[0], "record");
    // A null pointer says there is no earlier record, which is not the same as an empty one.
    refusal = PassScripts::CheckSave(parsed, stored.empty() ? nullptr : &before);
    if (refusal) return;
    db_.Execute(
        "INSERT INTO user_data (account_id, record, saved_at) VALUES (?, ?, ?) "
        "ON CONFLICT (account_id) DO UPDATE SET record = excluded.record, "
        "saved_at = excluded.saved_at",
        {caller->account, *record, now});
    // This is the date LinkSocial shows as the last change when the player has to choose between
    // two accounts.
    db_.Execute("UPDATE accounts SET updated_at = ? WHERE id = ?", {now, caller->account});
  });
  if (refusal) return Refuse(*refusal);
  return Done(nullptr);
}

Reply AccountScripts::SeenNotification(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const auto id = ParseDecimal(FieldOr(call, "i"));
  if (!id) return Refuse(kCodeBadFields);
  // Only the account's own notifications; the first sighting counts.
  db_.Execute(
      "UPDATE notifications SET seen_at = ? WHERE id = ? AND account_id = ? AND seen_at IS NULL",
      {Now(), *id, caller->account});
  // The update changes no row for a notification already seen, so it cannot tell that from a
  // foreign or unknown one. This query does: seen before is a success, the others are not found.
  if (db_.Query("SELECT 1 FROM notifications WHERE id = ? AND account_id = ?",
                {*id, caller->account})
          .empty()) {
    return Refuse(kCodeNotFound);
  }
  return Done();
}

Reply AccountScripts::GetUserProfile(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const auto rows =
      db_.Query("SELECT name, username, email FROM accounts WHERE id = ?", {caller->account});
  if (rows.empty()) return Refuse(kCodeUnknownUser);
  // A network without a link gives an empty id rather than an error.
  auto linkOf = [&](const char* network) {
    const auto links =
        db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                  {network, caller->account});
    return links.empty() ? std::string() : Text(links[0], "external_id");
  };
  Json data;
  data["name"] = Text(rows[0], "name");
  data["username"] = Text(rows[0], "username");
  data["email"] = Text(rows[0], "email");
  data["facebook_id"] = linkOf(kFacebook);
  data["apple_user_id"] = linkOf(kApple);
  return Done(data);
}

// Changes the name, user name and e-mail, whichever are sent. One bad or taken field refuses the
// whole save, so the profile does not end up half changed.
Reply AccountScripts::SaveUserProfile(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string name = FieldOr(call, "n");
  const std::string username = FieldOr(call, "un");
  const std::string email = FieldOr(call, "e");
  // Measured in characters, so a name in a script of several bytes a letter has the same room as
  // an ASCII one.
  const auto inRange = [](const std::string& text, std::size_t most) {
    const std::size_t chars = CodePoints(text);
    return chars >= kMinProfileChars && chars <= most;
  };
  // A save names at least one field; a name may hold blanks, never control
  // or format characters, and a user name must read as one of its own.
  const std::string usernameKey = username.empty() ? "" : UserNames::Key(username);
  if ((name.empty() && username.empty() && email.empty()) ||
      (!name.empty() && !(Storable(name, kMaxNameBytes) && !UserNames::HasControlOrFormat(name) &&
                          inRange(name, kMaxNameChars))) ||
      (!username.empty() &&
       !(Storable(username, kMaxNameBytes) && !HasControlOrSpace(username) &&
         !UserNames::HasControlOrFormat(username) && inRange(username, kMaxUsernameChars) &&
         CodePoints(usernameKey) >= kMinProfileChars)) ||
      (!email.empty() && !PlausibleEmail(email))) {
    return Refuse(kCodeBadFields);
  }
  int refusal = 0;
  db_.Transaction([&] {
    // Both columns are UNIQUE, so a taken value would make the update fail; asking first gives the
    // client a code it can show. The player's own row is left out, so he can save an unchanged
    // name again.
    const auto takenBy = [&](const char* column, const std::string& value) {
      return !db_.Query(std::string("SELECT 1 FROM accounts WHERE ") + column + " = ? AND id != ?",
                        {value, caller->account})
                  .empty();
    };
    // The user name is compared as written and by its UserNames key, so one that differs in
    // spelling but has the key of another player's name is taken too.
    if (!username.empty() && (takenBy("username", username) ||
                              UserNames::TakenByOther(db_, usernameKey, caller->account))) {
      refusal = kCodeUsernameTaken;
    } else if (!email.empty() && takenBy("email", email)) {
      refusal = kCodeEmailTaken;
    }
    if (refusal) return;
    const std::pair<const char*, const std::string*> columns[] = {
        {"name", &name}, {"username", &username}, {"email", &email}};
    for (const auto& [column, value] : columns) {
      // An empty field means "leave as it is", so this script cannot clear a value.
      if (value->empty()) continue;
      db_.Execute(std::string("UPDATE accounts SET ") + column + " = ? WHERE id = ?",
                  {*value, caller->account});
    }
    // Kept in the same transaction as the name itself, so the key that later saves are compared
    // with fits the name stored.
    if (!username.empty()) UserNames::Keep(db_, caller->account, usernameKey);
  });
  if (refusal) return Refuse(refusal);
  return Done();
}

// Removes the link and nothing else: the account, its progress and the device stay. No row deleted
// means there was no link.
Reply AccountScripts::Disconnect(const ScriptCall& call, const Network& network) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  if (db_.Execute("DELETE FROM social_links WHERE network = ? AND account_id = ?",
                  {network.name, caller->account}) == 0) {
    return Refuse(kCodeNotFound);
  }
  return Done();
}

// The list is built at the first call and the same reply is returned from then on, so a change to
// the locales table shows after a restart. Calls that come in during the building wait for it in
// call_once.
Reply AccountScripts::GetLocales(const ScriptCall&) {
  // A failed query leaves the flag unset, so the next call tries again.
  std::call_once(locales_built_, [this] {
    Json list = Json::array();
    for (const auto& row :
         db_.Query("SELECT code, name FROM locales WHERE listed = 1 ORDER BY position"))
      list.push_back({{"code", Text(row, "code")}, {"name", Text(row, "name")}});
    locales_reply_ = Done(list);
  });
  return locales_reply_;
}

Reply AccountScripts::SetLanguage(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (!caller) return Refuse(kCodeUnknownUser);
  const std::string requested = FieldOr(call, "nl");
  // A text that cannot be stored is not looked up; it ends like an unknown language.
  const auto language =
      Storable(requested, kMaxIdBytes) ? ResolveLanguage(db_, requested) : std::nullopt;
  if (!language) return Refuse(kCodeUnknownLanguage);
  db_.Execute("UPDATE accounts SET locale_code = ? WHERE id = ?", {*language, caller->account});
  // Tells the client the code that was chosen, which may differ from what it sent: "de_AT" can
  // come back as "de".
  return Done(Json{{"locale_code", *language}});
}

Reply AccountScripts::UserDataTexts(const ScriptCall& call) {
  // Asked before the device has a user id, so it needs none; the language
  // comes from the locale field every request carries.
  const std::string language = LanguagePart(FieldOr(call, "l"));
  // A comparison gives 1 or 0 in SQLite, so sorting by it downwards puts the caller's language
  // first, then the fallback, then whatever row comes first. The reply thus fails only when the
  // table is empty.
  auto rows = db_.Query(
      "SELECT title, text, button_text, link_text, link FROM consent_texts "
      "ORDER BY code = ? DESC, code = ? DESC, rowid LIMIT 1",
      {language, kFallbackLanguage});
  if (rows.empty()) return Refuse(kCodeNotFound);
  const auto& row = rows[0];
  Json data;
  for (const char* column : {"title", "text", "button_text", "link_text", "link"})
    data[column] = Text(row, column);
  return Done(data);
}

Reply AccountScripts::GetCrosspromoScene(const ScriptCall& call) {
  const auto rows =
      db_.Query("SELECT scene_name FROM crosspromo_scenes WHERE tag = ?", {FieldOr(call, "t")});
  // Sends an empty text as data, where Refuse would send null.
  if (rows.empty()) return JsonReply(Envelope("", false, kCodeNotFound));
  return Done(Text(rows[0], "scene_name"));
}

}  // namespace backend
