// The account scripts as the game client calls them: signed form posts over
// real HTTP from a bare libcurl client.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using Json = nlohmann::json;

// Both are in seconds, the unit of now_ and of the stored times, so the tests move the server's
// clock by adding them to now_ or kStart.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

using raw_post::Answer;
using raw_post::FormBody;
using raw_post::Post;

// The key the fixture's backend shares with the social network.
constexpr const char* kTestTokenKey = "account-scripts-test-identity-token-key";

// The platform's identity token for a user, the way the platform stand-in
// makes it.
std::string Token(const std::string& userId, const std::string& nonce = "0011223344556677",
                  const std::string& key = kTestTokenKey) {
  // The digest covers the user id, a dot and the nonce, while the token carries only the nonce and
  // the digest. A verifier therefore has to combine the token with the user id sent beside it, and
  // a token made for user-2 does not match when it arrives with user-1.
  const std::string message = userId + "." + nonce;
  // EVP_MAX_MD_SIZE is enough for any digest OpenSSL makes. HMAC writes the real size into length,
  // 32 for SHA-256, and the loop below must go by that because the rest of the buffer is not set.
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
  static const char* kHex = "0123456789abcdef";
  std::string out = nonce + ".";
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, in lower case: the byte 0x7d becomes "7" and then "d". 32 bytes give 64
    // digits, so with the 16-character default nonce and the dot a token is 81 characters long.
    // IdentityTest cuts tokens apart at these positions.
    out += kHex[mac[i] >> 4];
    out += kHex[mac[i] & 15];
  }
  return out;
}

using raw_post::Code;
using raw_post::Success;

// Runs the backend with a clock that starts at kStart and stands still unless a test moves now_.
// The helpers take the usual steps of a player through the scripts and return plain values. They
// report trouble with EXPECT, since an ASSERT would need a function that returns nothing.
class AccountScriptsTest : public raw_post::ScriptTest {
 protected:
  // The options must be complete before the base class gets them, so the key is filled in within
  // the initializer. Derived fixtures pass their own options through here and still get the test
  // key.
  explicit AccountScriptsTest(backend::ServerOptions options = {})
      : ScriptTest(kStart, WithTokenKey(std::move(options))) {}

  // Static because it runs before the base class, and so before this object, is constructed.
  static backend::ServerOptions WithTokenKey(backend::ServerOptions options) {
    // A key that a caller has set stays; an empty one is replaced by the key Token() signs with by
    // default. Without this the server would not accept the tokens the tests make.
    if (options.accounts.identity_token_key.empty())
      options.accounts.identity_token_key = kTestTokenKey;
    return options;
  }

  // Takes the two steps a new phone goes through: it gets its user id and then, by the quick
  // start, an account. The tests see city "6" as Rome and city "1" as Lisbon, which lets them tell
  // two devices' progress apart by the scene name.
  std::string RegisteredDevice(const std::string& key, const std::string& city = "6") {
    std::string uid = NewDevice(key);
    const Answer a = Call("login_quickstart.php", uid,
                          {{"sc", "1"}, {"start_city", city}, {"start_energy", "40"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return uid;
  }

  bool Registered(const std::string& uid) {
    // An answer that is not a JSON object, or one without the field, counts as not registered, so
    // a refused call gives false here instead of an exception.
    const Answer a = Call("check_registration.php", uid);
    return a.json.is_object() && a.json.value("registered", false);
  }

  // Returns the whole answer, because asset_bundle_server stands beside "data" and not in it. The
  // utc value is the phone's offset in hours: "2" makes 10:00 UTC noon for the player.
  Json Scene(const std::string& uid, const std::string& utc = "0") {
    return Call("get_current_scene.php", uid, {{"local_push", "1"}, {"utc", utc}}).json;
  }

  // The profile is the "data" part alone; whether the call succeeded is not checked here, so a
  // test that cares has to look at the answer itself.
  Json Profile(const std::string& uid) { return Call("get_user_profile.php", uid).json["data"]; }

  // The password of the last reminder mailed to that address.
  std::string MailedPassword(const std::string& email) {
    // Walks through all the mails and keeps the last match, so after several reminders the newest
    // password comes back. The address is compared exactly: pass it in the lower case in which it
    // was saved, even if the reminder was asked for in another case.
    std::string body;
    for (const auto& mail : server_.accounts().SentMails())
      if (mail.to == email) body = mail.body;
    // The password is what follows the last ": " of the body, so an earlier colon in the text does
    // no harm. A change to the mail's wording that puts another ": " after the password would
    // break the tests that read mails.
    const auto colon = body.rfind(": ");
    EXPECT_NE(colon, std::string::npos) << "no reminder for " << email;
    // Without this check a missing mail would go on to substr(npos + 2), which wraps round to
    // substr(1) and throws on an empty body. The test gets a recorded failure and an empty
    // password instead.
    return colon == std::string::npos ? "" : body.substr(colon + 2);
  }

  // A new account with that e-mail, on a device of its own, and a reminder
  // sent to it; the reminder's password.
  std::string AccountWithPassword(const std::string& email) {
    // The device key is made from the e-mail, so each address gets an account of its own. The
    // password returned here is still only pending: it becomes the account's password at the first
    // login that uses it.
    const std::string owner = RegisteredDevice("owner-of-" + email);
    EXPECT_TRUE(Success(Call("save_user_profile.php", owner, {{"e", email}})));
    EXPECT_EQ(Code(Call("restore_password.php", owner, {{"e", email}})), 0);
    return MailedPassword(email);
  }

  // Gives 0 for a login and 1 for a refusal. The code is what tells them apart, because a wrong
  // password is still answered with success true.
  int LoginCode(const std::string& uid, const std::string& email, const std::string& password) {
    return Code(Call("login_email.php", uid, {{"e", email}, {"p", password}}));
  }

  std::int64_t Count(const std::string& table) {
    // A table name cannot be a bound parameter in SQL, so it is joined into the text; pass literal
    // names only.
    return server_.Db().Query("SELECT COUNT(*) AS n FROM " + table).at(0)["n"].get<std::int64_t>();
  }
};

// Follows one phone from its first start, before it has an account, through the quick start to a
// later start. It pins down that the user id depends on the device key alone and that the
// registration date does not move.
TEST_F(AccountScriptsTest, StartUpOfANewAndThenAReturningDevice) {
  const std::string uid = NewDevice("device-A");
  ASSERT_FALSE(uid.empty());
  EXPECT_NE(NewDevice("device-B"), uid);

  // The locale is sent here, before any account exists, and not with the quick start. The scene's
  // locale_code "de" further down therefore shows that the device's locale was kept and handed on
  // to the new account.
  const Answer check = Call("check_registration.php", uid,
                            {{"d", "ANDROID"},
                             {"dt", "Pixel 7"},
                             {"dl", "de_DE"},
                             {"real_uid", "kd-1_ad-1"},
                             {"av", "1.0.0"}});
  EXPECT_TRUE(Success(check));
  // Not being registered is an ordinary answer and no failure: success is true and only the flag
  // is false.
  EXPECT_EQ(check.json["registered"], false);
  // A device that has not registered has no scene to go to.
  EXPECT_EQ(Scene(uid)["data"]["scene_name"], "");

  const Answer quick =
      Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}});
  EXPECT_TRUE(Success(quick)) << quick.body;
  EXPECT_EQ(quick.json["new"], true);
  EXPECT_TRUE(Registered(uid));

  // 12:00 local time at UTC+2.
  const Json scene = Scene(uid, "2");
  EXPECT_EQ(scene["asset_bundle_server"], server_.BaseUrl() + "bundles/");
  const Json& data = scene["data"];
  EXPECT_EQ(data["scene_name"], "Rome");
  EXPECT_EQ(data["trekvale_day"], 1);
  EXPECT_EQ(data["registered_at"], kStart);
  EXPECT_EQ(data["locale_code"], "de") << "the phone's locale names the language";
  EXPECT_EQ(data["is_night"], 0);
  EXPECT_EQ(data["allow_banner_ad"], 1);

  // Two and a half days later it starts again: the same id, straight to its city.
  now_ = kStart + 2 * kDay + 12 * kHour;  // 22:00 UTC, midnight at UTC+2
  // kStart plus 2 days and 12 hours is 6 March, 22:00 UTC, which is already 7 March for a player
  // at UTC+2. The same key has to give the id of the first start.
  EXPECT_EQ(NewDevice("device-A"), uid);
  EXPECT_TRUE(Registered(uid));
  const Json again = Scene(uid, "2")["data"];
  EXPECT_EQ(again["scene_name"], "Rome");
  // Two whole days have passed, so this is day 3. Counted by the player's local dates, 4 to 7
  // March, it would be day 4, so the offset must not enter the day count.
  EXPECT_EQ(again["trekvale_day"], 3);
  EXPECT_EQ(again["registered_at"], kStart);
  // Night does follow the offset: the local time is 0:00 now, while the first scene was asked for
  // at 12:00 local time and gave 0.
  EXPECT_EQ(again["is_night"], 1);
}

// A second quick start has to succeed without doing anything: the client gets "new" as false, and
// neither the city nor the registration date changes, although other start values are sent a day
// later.
TEST_F(AccountScriptsTest, QuickStartMakesTheAccountOnce) {
  const std::string uid = RegisteredDevice("device-A");
  // The count is compared with itself and not with 1, so accounts that the world is seeded with do
  // not matter.
  const auto accounts = Count("accounts");
  now_ += kDay;
  const Answer second = Call("login_quickstart.php", uid,
                             {{"sc", "1"}, {"start_city", "1"}, {"start_energy", "999"}});
  EXPECT_TRUE(Success(second));
  EXPECT_EQ(second.json["new"], false);
  EXPECT_EQ(Count("accounts"), accounts);
  const Json data = Scene(uid)["data"];
  EXPECT_EQ(data["registered_at"], kStart) << "registered again";
  EXPECT_EQ(data["scene_name"], "Rome") << "start values applied again";
}

// What the account of a device user id started with: city and energy.
std::pair<std::int64_t, std::int64_t> StartOf(backend::Server& server, const std::string& uid) {
  // Goes past the scripts to the stored row, from the device to its account. at(0) throws when the
  // device has no account, so a failed registration shows as a failed test and not as zeros. The
  // id must be numeric text, or stoll throws.
  const auto row = server.Db()
                       .Query(
                           "SELECT current_city_id, energy FROM accounts WHERE id = "
                           "(SELECT account_id FROM devices WHERE uid = ?)",
                           {std::stoll(uid)})
                       .at(0);
  return {row["current_city_id"].get<std::int64_t>(), row["energy"].get<std::int64_t>()};
}

// The scripts that make an account, with the field of the network's user id.
const struct {
  const char* script;
  const char* idField;  // nullptr: no network
} kAccountMakers[] = {
    {"login_quickstart.php", nullptr},
    {"login_facebook.php", "fb_id"},
    {"login_apple.php", "apple_id"},
};

// Tries 11 kinds of start values on each of the three scripts that make an account, 33 accounts in
// all. A seeded city is taken over from the client and anything else becomes city 6; the energy is
// the server's 40 whatever was sent, be it 100000, -5 or 1.
TEST_F(AccountScriptsTest, NewAccountsStartWithTheServersValues) {
  const struct {
    const char* name;
    // An empty optional leaves the field out of the form altogether, which is another case than
    // sending a field with no text in it.
    std::optional<std::string> city, energy;
    std::int64_t storedCity;
  } cases[] = {
      {"a seeded city", "1", "40", 1},
      {"the default city", "6", "40", 6},
      {"a city that is not seeded", "99", "40", 6},
      {"a city that is not a number", "Rome", "40", 6},
      {"a negative city", "-1", "40", 6},
      {"a city with a fraction", "1.0", "40", 6},
      {"nothing sent", std::nullopt, std::nullopt, 6},
      {"energy far above the start", "1", "100000", 1},
      {"negative energy", "1", "-5", 1},
      {"energy that is not a number", "6", "40x", 6},
      {"energy below the start", "2", "1", 2},
  };
  int n = 0;
  for (const auto& maker : kAccountMakers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(maker.script) + ": " + c.name);
      // The number runs on across the scripts, so every round has a device and a network user not
      // seen before. A repeated one would find its existing account, answer "new" as false and
      // keep its old values.
      const std::string user = "user-" + std::to_string(++n);
      const std::string uid = NewDevice("device-" + user);
      Fields fields{{"sc", "1"}};
      if (c.city) fields.emplace_back("start_city", *c.city);
      if (c.energy) fields.emplace_back("start_energy", *c.energy);
      // The quick start has no network user to prove, so it gets neither an id field nor a token.
      if (maker.idField) {
        fields.emplace_back(maker.idField, user);
        fields.emplace_back("id_token", Token(user));
      }
      const Answer a = Call(maker.script, uid, fields);
      ASSERT_TRUE(Success(a)) << a.body;
      EXPECT_EQ(a.json["new"], true);
      EXPECT_EQ(StartOf(server_, uid), std::make_pair(c.storedCity, std::int64_t{40}));
    }
  }
  const Answer stranger = Call("login_quickstart.php", "424242",
                               {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}});
  // An id that was never handed out has no session to prove it by.
  EXPECT_EQ(Code(stranger), AccountScripts::kCodeBadSession);
}

// The token key is left empty here: the fixture fills it in on the way to its server, and the test
// of unusable values does not need one.
backend::ServerOptions StartOptions(std::int64_t city, std::int64_t energy) {
  backend::ServerOptions options;
  options.accounts.start_city_id = city;
  options.accounts.start_energy = energy;
  return options;
}

class ConfiguredStartTest : public AccountScriptsTest {
 protected:
  // 3 and 55 differ from the defaults of 6 and 40, so a server that ignored its options would not
  // pass.
  ConfiguredStartTest() : AccountScriptsTest(StartOptions(3, 55)) {}
};

// City 99 is not seeded and falls back to the configured 3, while a valid 6 from the client still
// wins over it. The energy is 55 in both cases, once against a client that sent 40 and once
// against one that sent none.
TEST_F(ConfiguredStartTest, TheConfiguredStartValuesApply) {
  const std::string first = NewDevice("device-A");
  ASSERT_TRUE(Success(Call("login_quickstart.php", first,
                           {{"sc", "1"}, {"start_city", "99"}, {"start_energy", "40"}})));
  EXPECT_EQ(StartOf(server_, first), std::make_pair(std::int64_t{3}, std::int64_t{55}));
  const std::string second = NewDevice("device-B");
  ASSERT_TRUE(Success(Call("login_quickstart.php", second, {{"sc", "1"}, {"start_city", "6"}})));
  EXPECT_EQ(StartOf(server_, second), std::make_pair(std::int64_t{6}, std::int64_t{55}));
}

TEST(AccountStartOptionsTest, UnusableStartValuesStopTheServer) {
  // Each pair spoils one value and keeps the other good: city 99 is not seeded, and energy -1 is
  // below zero. The exception must come from the constructor, as Start is not called.
  for (const auto& [city, energy] : {std::pair<std::int64_t, std::int64_t>{99, 40}, {6, -1}}) {
    SCOPED_TRACE(std::to_string(city) + ", " + std::to_string(energy));
    EXPECT_THROW(backend::Server server(StartOptions(city, energy)), std::runtime_error);
  }
}

// Follows a mailed password from the reminder to its first use. It first waits in the pending
// columns of the account and moves to the password columns when somebody logs in with it.
TEST_F(AccountScriptsTest, EmailLoginChecksTheSaltedPassword) {
  const std::string owner = RegisteredDevice("device-A");
  ASSERT_TRUE(Success(Call("save_user_profile.php", owner,
                           {{"n", "Alice"}, {"un", "alice"}, {"e", "alice@example.com"}})));
  // An address without an account gets code 1, and the empty mail list shows that nothing was sent
  // to it.
  EXPECT_EQ(Code(Call("restore_password.php", owner, {{"e", "nobody@example.com"}})), 1);
  EXPECT_TRUE(server_.accounts().SentMails().empty());

  // The address is found whatever its case, but the mail goes to the address as stored and not as
  // typed here.
  const Answer restore = Call("restore_password.php", owner, {{"e", "Alice@Example.com"}});
  EXPECT_TRUE(Success(restore));
  EXPECT_EQ(Code(restore), 0);
  const auto mails = server_.accounts().SentMails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "alice@example.com");
  const auto colon = mails[0].body.rfind(": ");
  ASSERT_NE(colon, std::string::npos);
  const std::string password = mails[0].body.substr(colon + 2);
  ASSERT_GE(password.size(), 8u);

  // Only a salted hash is kept.
  const auto row = server_.Db()
                       .Query("SELECT pending_salt, pending_hash FROM accounts WHERE email = ?",
                              {"alice@example.com"})
                       .at(0);
  // Reading JSON null as a string throws, so a reminder that failed to fill the pending columns
  // ends the test here. The lengths are those of the stored text.
  const std::string hash = row["pending_hash"], salt = row["pending_salt"];
  EXPECT_EQ(hash.find(password), std::string::npos);
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_EQ(salt.size(), 32u);

  const std::string other = NewDevice("device-B");
  const struct {
    const char* name;
    std::string email, password;
  } wrong[] = {
      {"wrong password", "alice@example.com", password + "x"},
      {"password of another case", "alice@example.com", "X" + password.substr(1)},
      {"unknown e-mail", "bob@example.com", password},
  };
  // The answer is the same for a wrong password and for an unknown e-mail, success true with code
  // 1, so it does not tell which addresses have an account.
  for (const auto& w : wrong) {
    const Answer a = Call("login_email.php", other, {{"e", w.email}, {"p", w.password}});
    EXPECT_TRUE(Success(a)) << w.name;
    EXPECT_EQ(Code(a), 1) << w.name;
  }
  EXPECT_FALSE(Registered(other));

  // The device had no account of its own. Logging in attaches it to the account of that e-mail,
  // which is why it counts as registered afterwards and shows that account's user name.
  const Answer login =
      Call("login_email.php", other, {{"e", "alice@example.com"}, {"p", password}});
  EXPECT_TRUE(Success(login));
  EXPECT_EQ(Code(login), 0);
  EXPECT_TRUE(Registered(other));
  EXPECT_EQ(Profile(other)["username"], "alice") << "the device now plays Alice's account";

  // The mailed password became the account's, with the same salt.
  const auto used = server_.Db()
                        .Query(
                            "SELECT password_salt, password_hash, pending_hash FROM accounts "
                            "WHERE email = ?",
                            {"alice@example.com"})
                        .at(0);
  // Salt and hash are moved over as they are and not computed again, and the pending hash is
  // cleared. If it stayed, a used reminder would still look like one that waits.
  EXPECT_EQ(used["password_salt"], salt);
  EXPECT_EQ(used["password_hash"], hash);
  EXPECT_TRUE(used["pending_hash"].is_null());
  // A new reminder gets a new salt.
  ASSERT_TRUE(Success(Call("restore_password.php", owner, {{"e", "alice@example.com"}})));
  // The salt in use must not serve again for the next reminder, so the new pending salt is
  // compared with it.
  EXPECT_NE(server_.Db()
                .Query("SELECT pending_salt FROM accounts WHERE email = ?", {"alice@example.com"})
                .at(0)["pending_salt"],
            salt);
}

// Asking for a reminder needs nothing but the address, so it may not change the password by
// itself. Three logins to this address are refused in the course of the test (the guess, the
// second password and at last the first one), well below the ten that lock it.
TEST_F(AccountScriptsTest, TheOldPasswordWorksUntilTheMailedOneIsUsed) {
  const std::string email = "alice@example.com";
  const std::string first = AccountWithPassword(email);
  const std::string alice = NewDevice("alice-phone");
  ASSERT_EQ(LoginCode(alice, email, first), 0);

  // A stranger asks for a reminder: Alice is not locked out, however often
  // she logs in with her password meanwhile.
  const std::string stranger = NewDevice("stranger");
  // The asking device has no account, and the reminder is sent all the same.
  ASSERT_EQ(Code(Call("restore_password.php", stranger, {{"e", email}})), 0);
  const std::string second = MailedPassword(email);
  ASSERT_NE(second, first);
  // Twice, because a login with the current password must leave that password in force while a
  // reminder is waiting.
  EXPECT_EQ(LoginCode(alice, email, first), 0);
  EXPECT_EQ(LoginCode(alice, email, first), 0);
  EXPECT_EQ(LoginCode(stranger, email, "guess"), 1);
  EXPECT_FALSE(Registered(stranger));

  // Another reminder replaces the unused one.
  ASSERT_EQ(Code(Call("restore_password.php", stranger, {{"e", "ALICE@example.com"}})), 0);
  const std::string third = MailedPassword(email);
  // There is room for one waiting reminder: the third overwrote the second, though the second had
  // never been used. The account's own password is untouched by this.
  EXPECT_EQ(LoginCode(alice, email, second), 1);
  EXPECT_EQ(LoginCode(alice, email, first), 0);

  // Used once, the mailed password is the password; the old one is gone.
  const std::string phone = NewDevice("new-phone");
  EXPECT_EQ(LoginCode(phone, email, third), 0);
  EXPECT_TRUE(Registered(phone));
  // The first login with the third password made it the account's, and that replaced the first
  // password for every device, including the one already logged in.
  EXPECT_EQ(LoginCode(alice, email, first), 1);
  EXPECT_EQ(LoginCode(alice, email, third), 0);
  // The mailed password is not for one use only; it stays valid as the account's password until a
  // later reminder is used.
  EXPECT_EQ(LoginCode(phone, email, third), 0);
  EXPECT_EQ(server_.accounts().SentMails().size(), 3u);
}

// Pins down a sliding window of 600 seconds: ten wrong tries within it lock the address, even for
// the right password, until enough of them are 600 seconds old.
TEST_F(AccountScriptsTest, WrongPasswordsLockTheEmailForTheRestOfTheWindow) {
  struct Try {
    std::int64_t at;  // seconds after the first try
    bool right;
    int code;
  };
  // wrongEvery(60, 10) gives wrong tries at 0, 60 and so on up to 540 seconds. A step of 0 puts
  // them all in the same second.
  const auto wrongEvery = [](std::int64_t step, int count) {
    std::vector<Try> tries;
    tries.reserve(count);
    for (int i = 0; i < count; ++i) tries.push_back({i * step, false, 1});
    return tries;
  };
  // Takes the list by value so that it can append to it and hand it back, which keeps each case a
  // single expression. The added tries must not be earlier than the last one in the list, since
  // the clock is set from them in order.
  const auto with = [](std::vector<Try> tries, std::initializer_list<Try> more) {
    tries.insert(tries.end(), more);
    return tries;
  };
  // In the first case the try at 0 ages out at 600 and leaves nine, so the right password works;
  // had the refused right tries at 540 and 599 counted, it would not. With steps of 70 only the
  // nine from 70 to 630 count at 630. In the last case the wrong try at 600 joins the nine from 60
  // to 540 and locks again, until the one at 60 ages out at 660.
  const struct {
    const char* name;
    std::vector<Try> tries;
  } cases[] = {
      {"ten wrong in nine minutes lock until ten minutes after the first",
       with(wrongEvery(60, 10), {{540, true, 1}, {599, true, 1}, {600, true, 0}})},
      {"ten wrong at once",
       with(wrongEvery(0, 10), {{0, true, 1}, {599, false, 1}, {600, true, 0}})},
      {"refused tries do not stretch the lock",
       with(wrongEvery(0, 10), {{300, false, 1}, {599, false, 1}, {600, true, 0}})},
      {"nine wrong leave the right one working", with(wrongEvery(60, 9), {{540, true, 0}})},
      {"ten wrong spread over more than ten minutes", with(wrongEvery(70, 10), {{630, true, 0}})},
      {"an eleventh wrong after the first has aged out locks again",
       with(wrongEvery(60, 10), {{600, false, 1}, {601, true, 1}, {660, true, 0}})},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An address and a device of its own for each case, so that no count and no login carries over
    // from the case before.
    const std::string email = "player" + std::to_string(++n) + "@example.com";
    const std::string password = AccountWithPassword(email);
    const std::string device = NewDevice("device-" + email);
    const std::int64_t first = now_;
    for (const Try& t : c.tries) {
      SCOPED_TRACE(std::to_string(t.at) + (t.right ? " s, right" : " s, wrong"));
      // Times are set from the first try and not added up, so several tries can share a second and
      // 600 means exactly 600 seconds after the first.
      now_ = first + t.at;
      EXPECT_EQ(LoginCode(device, email, t.right ? password : password + "x"), t.code);
      // Comparing with the code of this one try works because a successful login is the last step
      // of every case. A wrong try after it would find the device registered already, so keep that
      // order when adding cases.
      EXPECT_EQ(Registered(device), t.code == 0) << "a refused login moved the device";
    }
    // Moves on by a day, far past the window, before the next case starts.
    now_ = first + kDay;
  }
}

// The count belongs to the address, not to the account or the device. It ignores case, and it is
// kept for addresses that have no account yet.
TEST_F(AccountScriptsTest, WrongTriesCountPerEmailWhateverItsCaseOrWhetherItExists) {
  const std::string alice = AccountWithPassword("alice@example.com");
  const std::string bob = AccountWithPassword("bob@example.com");
  const std::string device = NewDevice("device-A");
  // Each spelling is used five times, so the lock below comes about only if both are counted as
  // one address. The unknown address collects ten wrong tries of its own in the same loop.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(LoginCode(device, i % 2 ? "ALICE@example.com" : "alice@Example.com", "guess"), 1);
    EXPECT_EQ(LoginCode(device, "carol@example.com", "guess"), 1) << "an unknown e-mail";
  }
  // The right password is refused because the address is locked. The same device, with twenty
  // wrong tries behind it, then logs in to another address at once.
  EXPECT_EQ(LoginCode(device, "alice@example.com", alice), 1);
  // Bob's e-mail is another count.
  EXPECT_EQ(LoginCode(device, "bob@example.com", bob), 0);

  // Carol's tries were counted before she had an account: they hold now.
  const std::string carol = AccountWithPassword("carol@example.com");
  // The account was made and its reminder sent while the address was locked: the lock stops
  // logins, not reminders.
  const std::string other = NewDevice("device-B");
  EXPECT_EQ(LoginCode(other, "carol@example.com", carol), 1);
  // Exactly the length of the window and not a second more. Tries that old must no longer count,
  // and as all of them were made in the same second, both addresses open together.
  now_ += AccountScripts::kWrongLoginWindow;
  EXPECT_EQ(LoginCode(other, "carol@example.com", carol), 0);
  EXPECT_EQ(LoginCode(device, "alice@example.com", alice), 0);
}

// A folder of its own for one test, made before the server and removed
// after it.
class TempFolder {
 protected:
  // The process id keeps test programs that run side by side apart, and the counter does so for
  // the tests within one program.
  TempFolder() {
    static std::atomic<int> next{0};
    path_ = std::filesystem::temp_directory_path() /
            ("trekvale-accounts-" + std::to_string(getpid()) + "-" + std::to_string(next++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code remove_all does not throw over a file it cannot delete, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Folder() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Where the server keeps its mails: beside its data file, or in the folder
// given, whatever made the outbox file before.
struct OutboxCase {
  const char* name;
  bool dataFile;
  bool folderGiven;
  bool fileThere;  // readable by all before the first mail
};

// GoogleTest finds this by its name and prints the case's name in messages where it would
// otherwise print the bytes of the struct.
void PrintTo(const OutboxCase& c, std::ostream* out) { *out << c.name; }

// TempFolder has to stay the first base: bases are constructed in the order listed and destroyed
// in reverse. The folder thus exists when the server options are built from it, and it is removed
// after the server is gone. The tests run once for each OutboxCase.
class OutboxTest : protected TempFolder,
                   public AccountScriptsTest,
                   public testing::WithParamInterface<OutboxCase> {
 protected:
  OutboxTest() : AccountScriptsTest(Options(Folder(), GetParam())) {}

  // Prepares the folders and, where the case asks for it, the outbox file, and returns options
  // that point there. It is static because it runs while the base classes are still being
  // constructed.
  static backend::ServerOptions Options(const std::filesystem::path& folder, const OutboxCase& c) {
    backend::ServerOptions options;
    if (c.dataFile) options.data_file = (folder / "state" / "backend.db").string();
    if (c.folderGiven) options.accounts.outbox_dir = folder / "mail";
    for (const char* sub : {"state", "mail"}) std::filesystem::create_directories(folder / sub);
    if (c.fileThere) {
      // The temporary stream creates the empty file and closes it at the end of the statement. The
      // permissions are then set outright, so the umask of the test run has no say in them.
      std::ofstream(Outbox(folder, c)) << "";
      std::filesystem::permissions(Outbox(folder, c), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    }
    return options;
  }
  // States the rule the server is tested against: the folder given comes first, and the data
  // file's folder is used without one. With both set, as in GivenOverTheDataFile, the file is
  // expected under "mail".
  static std::filesystem::path Outbox(const std::filesystem::path& folder, const OutboxCase& c) {
    return folder / (c.folderGiven ? "mail" : "state") / AccountScripts::kOutboxFile;
  }

  // Reads the file as one JSON document a line. Parsing without exceptions turns a broken line
  // into a value that is no object, which the test then reports; a file that is not there gives an
  // empty list.
  std::vector<Json> Mails() {
    std::vector<Json> out;
    std::ifstream in(Outbox(Folder(), GetParam()));
    for (std::string line; std::getline(in, line);)
      out.push_back(Json::parse(line, nullptr, false));
    return out;
  }
};

TEST_P(OutboxTest, TheReminderGoesToTheOutboxForItsOwnerOnly) {
  const std::string owner = RegisteredDevice("device-A");
  ASSERT_TRUE(Success(Call("save_user_profile.php", owner, {{"e", "alice@example.com"}})));
  std::vector<std::string> passwords;
  // The second round shows that a mail is appended and that the permissions still hold then.
  // Checking them after the first mail matters most for the file that others could read before.
  for (int reminder = 1; reminder <= 2; ++reminder) {
    SCOPED_TRACE(reminder);
    // Each mail gets a time of its own, so sent_at can be checked against the server's clock.
    now_ += kHour;
    ASSERT_EQ(Code(Call("restore_password.php", owner, {{"e", "Alice@example.com"}})), 0);
    EXPECT_EQ(std::filesystem::status(Outbox(Folder(), GetParam())).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto mails = Mails();
    ASSERT_EQ(mails.size(), static_cast<std::size_t>(reminder)) << "one mail a line, appended";
    const Json& mail = mails.back();
    ASSERT_TRUE(mail.is_object());
    EXPECT_EQ(mail["to"], "alice@example.com");
    EXPECT_EQ(mail["sent_at"], now_.load());
    EXPECT_FALSE(mail["subject"].get<std::string>().empty());
    const std::string body = mail["body"];
    passwords.push_back(body.substr(body.rfind(": ") + 2));
  }
  // With an outbox the in-memory list stays empty, which is why this test reads the passwords from
  // the file and not through MailedPassword.
  EXPECT_TRUE(server_.accounts().SentMails().empty()) << "a mail kept in memory too";
  EXPECT_NE(passwords[0], passwords[1]);
  // The second reminder must not have rewritten the first line.
  EXPECT_EQ(Mails()[0]["body"].get<std::string>().find(passwords[1]), std::string::npos);
  const std::string device = NewDevice("device-B");
  EXPECT_EQ(LoginCode(device, "alice@example.com", passwords[0]), 1) << "replaced by the second";
  EXPECT_EQ(LoginCode(device, "alice@example.com", passwords[1]), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, OutboxTest,
                         testing::Values(OutboxCase{"BesideTheDataFile", true, false, false},
                                         OutboxCase{"InTheFolderGiven", false, true, false},
                                         OutboxCase{"GivenOverTheDataFile", true, true, false},
                                         OutboxCase{"OverAFileReadableByAll", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file from before reminders waited beside the password.
class OlderDataFileTest : protected TempFolder, public AccountScriptsTest {
 protected:
  OlderDataFileTest() : AccountScriptsTest(Options(Folder())) {}

  // Lets a server create a current data file, then takes the three pending columns away again. The
  // first server is in a block of its own so that it has closed the file before the columns are
  // dropped, and the second connection closes on return, before the fixture's server opens it.
  // Nothing else in the file changes.
  static backend::ServerOptions Options(const std::filesystem::path& folder) {
    backend::ServerOptions options;
    options.data_file = (folder / "backend.db").string();
    { backend::Server made(options); }
    backend::Database old(options.data_file);
    for (const char* column : {"pending_salt", "pending_hash", "pending_rounds"})
      old.Execute(std::string("ALTER TABLE accounts DROP COLUMN ") + column);
    return options;
  }
};

// The server has to add the missing columns as it opens the file. The reminder writes to them and
// the login with the mailed password reads them, so code 0 at the end needs both to work.
TEST_F(OlderDataFileTest, GainsTheReminderColumnsAndItsReminderWorks) {
  const std::string uid = RegisteredDevice("device-A");
  ASSERT_TRUE(Success(Call("save_user_profile.php", uid, {{"e", "alice@example.com"}})));
  ASSERT_EQ(Code(Call("restore_password.php", uid, {{"e", "alice@example.com"}})), 0);
  std::ifstream in(Folder() / AccountScripts::kOutboxFile);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const std::string body = Json::parse(line)["body"];
  EXPECT_EQ(
      LoginCode(NewDevice("device-B"), "alice@example.com", body.substr(body.rfind(": ") + 2)), 0);
}

// The field names of one network's scripts.
struct Network {
  const char* name;
  const char* loginScript;
  // The login and link scripts name the same user id differently, as with fb_id and fbid, so each
  // has its own entry. Mixing them up sends a form without the id that the script looks for.
  const char* loginId;
  const char* linkScript;
  const char* linkId;
  const char* linkType;
  const char* disconnectScript;
  const char* profileField;
};

const Network kNetworks[] = {
    {"facebook", "login_facebook.php", "fb_id", "save_facebook_user.php", "fbid", "fb_device",
     "disconnect_from_facebook.php", "facebook_id"},
    {"apple", "login_apple.php", "apple_id", "connect_apple_id.php", "aid", "apple_device",
     "disconnect_from_apple.php", "apple_user_id"},
};

void PrintTo(const Network& n, std::ostream* out) { *out << n.name; }

// Runs every test once for Facebook and once for Apple. The helpers take the script and field
// names from the parameter, so both networks are held to the same rules.
class IdentityTest : public AccountScriptsTest, public testing::WithParamInterface<Network> {
 protected:
  // Without a token the field is left out of the form, which is not the same as an empty token;
  // both are tested.
  Answer Login(const std::string& uid, const std::string& id, std::optional<std::string> token) {
    Fields fields{{GetParam().loginId, id},
                  {"email", "p@example.com"},
                  {"sc", "1"},
                  {"start_city", "6"},
                  {"start_energy", "40"}};
    if (token) fields.emplace_back("id_token", *token);
    return Call(GetParam().loginScript, uid, fields);
  }

  // The type tells what to do if the id already belongs to another account: 1 asks and changes
  // nothing, 2 moves the link to the caller's account, and 3 moves the device to the linked
  // account. With a free id, 1 simply links. The test expects 4 to be refused.
  Answer Link(const std::string& uid, const std::string& id, int type,
              std::optional<std::string> token) {
    Fields fields{{GetParam().linkId, id}, {GetParam().linkType, std::to_string(type)}};
    if (token) fields.emplace_back("id_token", *token);
    return Call(GetParam().linkScript, uid, fields);
  }

  // An account without a link gives an empty string, not null; null would throw here.
  std::string LinkedId(const std::string& uid) {
    return Profile(uid)[GetParam().profileField].get<std::string>();
  }
};

TEST_P(IdentityTest, LoginNeedsTheIdentityTokenOfThatUser) {
  const std::string uid = NewDevice("device-A");
  // A token is a 16-character nonce, a dot and the digest. substr(16) therefore keeps the dot and
  // the digest, so only the nonce is exchanged or missing, while substr(17) keeps the digest
  // alone. The upper-case row shows that the digest is compared as text, with its case.
  const struct {
    const char* name;
    std::optional<std::string> token;
  } refused[] = {
      {"no token", std::nullopt},
      {"empty token", ""},
      {"not a token", "let-me-in"},
      {"token of another user", Token("user-2")},
      {"token under another key", Token("user-1", "0011223344556677", "other-key")},
      {"nonce changed", "1011223344556677" + Token("user-1").substr(16)},
      {"upper-case digest", "0011223344556677." +
                                [] {
                                  std::string t = Token("user-1").substr(17);
                                  for (char& c : t) c = static_cast<char>(std::toupper(c));
                                  return t;
                                }()},
      {"no nonce", Token("user-1").substr(16)},
  };
  for (const auto& r : refused) {
    const Answer a = Login(uid, "user-1", r.token);
    EXPECT_FALSE(Success(a)) << r.name;
    EXPECT_EQ(Code(a), AccountScripts::kCodeNotVerified) << r.name;
  }
  // None of the refused logins may have left an account behind; otherwise the first good login
  // below would not be "new".
  EXPECT_FALSE(Registered(uid));

  const Answer first = Login(uid, "user-1", Token("user-1"));
  EXPECT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["new"], true);
  EXPECT_TRUE(Registered(uid));
  EXPECT_EQ(LinkedId(uid), "user-1");

  // Another device logging in as the same user finds that account.
  const std::string other = NewDevice("device-B");
  // Another nonce makes another token for the same user, and it is just as good: the nonce is not
  // tied to the account.
  const Answer second = Login(other, "user-1", Token("user-1", "ffeeddccbbaa9988"));
  EXPECT_TRUE(Success(second));
  EXPECT_EQ(second.json["new"], false);
  EXPECT_TRUE(Registered(other));
  EXPECT_EQ(LinkedId(other), "user-1");
}

// Lets one network user meet two accounts with different progress and goes through the answers the
// player can give. Whatever is chosen, the id is linked to one account at a time.
TEST_P(IdentityTest, LinkOffersTheProgressChoiceAndFollowsIt) {
  const std::string first = RegisteredDevice("device-A", "6");
  ASSERT_TRUE(Success(Link(first, "user-1", 1, Token("user-1"))));
  // Stars are written straight to the database: 12 here and 3 for the second device, so an answer
  // that mixed up the two sides would show.
  server_.Db().Execute(
      "UPDATE accounts SET stars = 12 WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(first)});
  ASSERT_TRUE(Success(Call("set_user_additional_info.php", first, {{"data", R"({"Pass":null})"}})));
  // Saving the user data marks the time of the last change. The clock then moves on by an hour, so
  // the expected date cannot be mistaken for the time of asking.
  const std::int64_t changed = now_;

  now_ += kHour;
  const std::string second = RegisteredDevice("device-B", "1");
  server_.Db().Execute(
      "UPDATE accounts SET stars = 3 WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(second)});

  // Neither a missing token nor an unknown type may get as far as the question, although the id is
  // linked elsewhere.
  EXPECT_EQ(Code(Link(second, "user-1", 1, std::nullopt)), AccountScripts::kCodeNotVerified);
  EXPECT_EQ(Code(Link(second, "user-1", 4, Token("user-1"))), AccountScripts::kCodeBadFields);

  const Answer ask = Link(second, "user-1", 1, Token("user-1"));
  EXPECT_TRUE(Success(ask));
  ASSERT_EQ(Code(ask), 1) << ask.body;
  // The plain names describe the account that holds the link, and those beginning with device_
  // describe the caller's own.
  const Json& data = ask.json["data"];
  EXPECT_EQ(data["location_name"], "Rome");
  EXPECT_EQ(data["stars"], 12);
  EXPECT_EQ(data["last_change_date"], changed);
  EXPECT_EQ(data["device_stars"], 3);
  EXPECT_EQ(data["device_location_name"], "Lisbon");
  // Asking changes nothing.
  EXPECT_EQ(LinkedId(first), "user-1");
  EXPECT_EQ(LinkedId(second), "");

  // Keeping this device's progress moves the link to it.
  EXPECT_EQ(Code(Link(second, "user-1", 2, Token("user-1"))), 0);
  // The link left the first account in the same step. The second keeps its own city, so its
  // progress was not overwritten.
  EXPECT_EQ(LinkedId(second), "user-1");
  EXPECT_EQ(LinkedId(first), "");
  EXPECT_EQ(Scene(second)["data"]["scene_name"], "Lisbon");

  // Taking the server's progress moves the device to the linked account.
  const std::string third = RegisteredDevice("device-C", "6");
  EXPECT_EQ(Code(Link(third, "user-1", 3, Token("user-1"))), 0);
  // This device began in Rome; that it now shows Lisbon means it plays the second device's
  // account.
  EXPECT_EQ(Scene(third)["data"]["scene_name"], "Lisbon");
  EXPECT_EQ(LinkedId(third), "user-1");

  // A device that never registered has no progress to link.
  const std::string fresh = NewDevice("device-D");
  // The token is valid here, so the refusal is due to the missing account alone.
  EXPECT_EQ(Code(Link(fresh, "user-9", 1, Token("user-9"))), AccountScripts::kCodeNotRegistered);
}

// The script acts on the account of the session that calls it. Dropping a link that does not exist
// is an error, both before the first link and after it has been dropped.
TEST_P(IdentityTest, DisconnectDropsTheCallersOwnLinkOnly) {
  const std::string uid = RegisteredDevice("device-A");
  const std::string other = RegisteredDevice("device-B");
  EXPECT_FALSE(Success(Call(GetParam().disconnectScript, uid)));
  ASSERT_TRUE(Success(Link(uid, "user-1", 1, Token("user-1"))));
  ASSERT_TRUE(Success(Link(other, "user-2", 1, Token("user-2"))));
  // Naming another player's link or id in the fields changes nothing.
  EXPECT_TRUE(Success(Call(GetParam().disconnectScript, uid,
                           {{GetParam().linkId, "user-2"}, {GetParam().loginId, "user-2"}})));
  EXPECT_EQ(LinkedId(uid), "");
  EXPECT_EQ(LinkedId(other), "user-2");
  EXPECT_FALSE(Success(Call(GetParam().disconnectScript, uid))) << "nothing left to drop";
  // Without its session secret a device id is refused.
  EXPECT_EQ(Code(Call(GetParam().disconnectScript, Fields{{"uid", other}})),
            AccountScripts::kCodeBadSession);
  EXPECT_EQ(LinkedId(other), "user-2");
}

INSTANTIATE_TEST_SUITE_P(Networks, IdentityTest, testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected digest was computed with another program and does not come from Token(). A mistake
// made alike in Token() and in the server would pass the other tests but not this one.
TEST_F(AccountScriptsTest, DefaultIdentityRuleKnownAnswer) {
  // python3 -c "import hmac,hashlib; print(hmac.new(b'account-scripts-test-identity-token-key',
  //   b'fb-1001.0011223344556677', hashlib.sha256).hexdigest())"
  const std::string token =
      "0011223344556677.7dbc131e31a9aaac46fb8f7f944d703205b0e40e32365e0a65d090f626593977";
  const std::string uid = NewDevice("device-A");
  const Answer a = Call("login_facebook.php", uid,
                        {{"fb_id", "fb-1001"},
                         {"id_token", token},
                         {"sc", "1"},
                         {"start_city", "6"},
                         {"start_energy", "40"}});
  EXPECT_TRUE(Success(a)) << a.body;
}

// The parameter tells whether the server is given a token key.
class IdentityKeyTest : public AccountScriptsTest, public testing::WithParamInterface<bool> {};

// Without a key given the backend has one nobody else knows: the key once
// built in mints no login.
TEST_P(IdentityKeyTest, OnlyTheConfiguredKeyMintsLogins) {
  // Builds a server of its own because the fixture fills in a missing key, and the case without
  // one would then not be tested at all.
  backend::ServerOptions options;
  if (GetParam()) options.accounts.identity_token_key = "another-key";
  backend::Server other(options);
  other.Start();
  // Signs and posts by hand, since the fixture's Call talks to the fixture's server. The signature
  // covers the same fields as the body, so the session must be among them before signing.
  auto call = [&](const std::string& script, const Fields& fields) {
    return Post(
        other.ApiUrl() + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
        FormBody(fields));
  };
  const Answer device = call("get_unique_identifier.php", {{"uid", "device-A"}});
  const std::string uid = device.json["data"];
  const std::string st = device.json["session"];
  auto login = [&](const std::string& token) {
    return call("login_facebook.php", {{"fb_id", "user-1"},
                                       {"id_token", token},
                                       {"sc", "1"},
                                       {"start_city", "6"},
                                       {"start_energy", "40"},
                                       {"uid", uid},
                                       {"st", st}});
  };
  EXPECT_EQ(Code(login(Token("user-1"))), AccountScripts::kCodeNotVerified);
  EXPECT_EQ(Code(login(Token("user-1", "0011223344556677", "trekvale-social-stand-in-token-key"))),
            AccountScripts::kCodeNotVerified);
  // The same token must work where its key was configured and fail where none was, so the expected
  // result is the parameter itself.
  EXPECT_EQ(Success(login(Token("user-1", "0011223344556677", "another-key"))), GetParam());
}

INSTANTIATE_TEST_SUITE_P(GivenOrNot, IdentityKeyTest, testing::Bool());

TEST_F(AccountScriptsTest, APluggedVerifierDecidesAlone) {
  // The verifier below holds references to this list and its mutex, which end with the test body
  // while server_ lives on. Setting an empty verifier later in the test therefore also keeps the
  // server from using them afterwards.
  std::vector<std::vector<std::string>> asked;
  std::mutex asked_mutex;
  server_.SetIdentityVerifier(
      [&](const std::string& network, const std::string& user, const std::string& token) {
        // The test thread waits for the HTTP answer while the server runs the verifier on another
        // thread, so both sides take the lock.
        std::lock_guard lock(asked_mutex);
        asked.push_back({network, user, token});
        return token == "stand-in-says-yes";
      });
  const std::string uid = NewDevice("device-A");
  auto login = [&](const std::string& token) {
    return Call("login_apple.php", uid,
                {{"apple_id", "apple-7"},
                 {"id_token", token},
                 {"email", ""},
                 {"name", "Ada Lovelace"},
                 {"sc", "1"},
                 {"start_city", "6"},
                 {"start_energy", "40"}});
  };
  EXPECT_EQ(Code(login(Token("apple-7"))), AccountScripts::kCodeNotVerified)
      << "the default rule still applied";
  EXPECT_TRUE(Success(login("stand-in-says-yes")));
  {
    std::lock_guard lock(asked_mutex);
    // One question for each login and no more. The verifier also gets the network and the user id,
    // so it can tell equal ids of two networks apart.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (std::vector<std::string>{"apple", "apple-7", "stand-in-says-yes"}));
  }
  EXPECT_EQ(Profile(uid)["name"], "Ada") << "the first word of the Apple name";

  // An empty function brings the default rule back, shown by an ordinary token being accepted
  // again.
  server_.SetIdentityVerifier({});
  const std::string other = NewDevice("device-B");
  EXPECT_TRUE(Success(Call("login_facebook.php", other,
                           {{"fb_id", "user-1"},
                            {"id_token", Token("user-1")},
                            {"sc", "1"},
                            {"start_city", "6"},
                            {"start_energy", "40"}})));
}

// The server must store the client's record as text. It is checked to be a JSON object of limited
// size, but not written out anew from a parsed form.
TEST_F(AccountScriptsTest, UserDataRecordComesBackAsWritten) {
  const std::string uid = RegisteredDevice("device-A");
  const Answer none = Call("get_user_additional_info.php", uid);
  EXPECT_TRUE(Success(none));
  // A missing record is code 1 with success true and data null, which the client can tell from a
  // failed call.
  EXPECT_EQ(Code(none), 1);
  EXPECT_TRUE(none.json["data"].is_null());

  // Spacing, key order and number forms are the client's and must survive.
  const std::string record =
      R"({"Piggybank":{"ExpiresAt":0,"Amount":120,"Seen":false,"SeenFull":true},"Pass":null,)"
      R"( "Trips":{"LocationTrips":[{"LocationId":6,"CurrentStepOrder":2,"CurrentStepTries":1.50}]}})";
  const Answer saved = Call("set_user_additional_info.php", uid, {{"data", record}});
  EXPECT_TRUE(Success(saved));
  EXPECT_EQ(Code(saved), 0);
  const Answer read = Call("get_user_additional_info.php", uid);
  // Compares the raw body, since comparing parsed JSON would hide a lost space or 1.50 turned into
  // 1.5.
  EXPECT_EQ(read.body, R"({"success":true,"code":0,"data":)" + record + "}");

  // Far past the 8 KB that the HTTP library allows form bodies by itself.
  std::string trips;
  // Each of the 400 entries takes at least 58 characters, so the record comes to more than 23,000.
  for (int city = 0; city < 400; ++city) {
    trips += (city ? "," : "") + std::string(R"({"LocationId":)") + std::to_string(city) +
             R"(,"CurrentStepOrder":1,"CurrentStepTries":0})";
  }
  const std::string large =
      R"({"Piggybank":null,"Pass":null,"Trips":{"LocationTrips":[)" + trips + "]}}";
  ASSERT_GT(large.size(), 20000u);
  ASSERT_TRUE(Success(Call("set_user_additional_info.php", uid, {{"data", large}})));
  EXPECT_EQ(Call("get_user_additional_info.php", uid).body,
            R"({"success":true,"code":0,"data":)" + large + "}");
  // Puts the small record back, because the check after the refused writes compares with the body
  // that was read for it.
  ASSERT_TRUE(Success(Call("set_user_additional_info.php", uid, {{"data", record}})));

  // Broken JSON, valid JSON that is no object, an empty text, and an object with something after
  // it.
  for (const char* bad : {"{", "[]", "null", "\"text\"", "", "{\"a\":1} trailing"}) {
    const Answer a = Call("set_user_additional_info.php", uid, {{"data", bad}});
    EXPECT_FALSE(Success(a)) << bad;
  }
  // A proper JSON object, so its size of a little over 300 KB is the reason for the refusal.
  EXPECT_FALSE(Success(Call("set_user_additional_info.php", uid,
                            {{"data", "{\"a\":\"" + std::string(300 * 1024, 'x') + "\"}"}})));
  EXPECT_EQ(Call("get_user_additional_info.php", uid).body, read.body)
      << "a refused write replaced it";

  const std::string other = RegisteredDevice("device-B");
  EXPECT_EQ(Code(Call("get_user_additional_info.php", other)), 1) << "saw another account's record";
}

// A day is rewarded once, at the first call on it. Calls later that day answer code 0, and a
// missed day starts the consecutive count again but not the total.
TEST_F(AccountScriptsTest, ActivityCountsRewardDays) {
  const std::string uid = RegisteredDevice("device-A");
  // Days go by the date and not by 24 hours since the last reward: a day and 13 hours after 10:00
  // is 23:00 on the day already rewarded. At three days the third date was skipped, so consecutive
  // falls to 1 while real goes on to 3. The zeros in the code 0 rows are not compared.
  const struct {
    std::int64_t at;
    int code;
    int consecutive, real;
  } steps[] = {
      {0, 1, 1, 1},
      {2 * kHour, 0, 0, 0},  // same day
      {kDay, 1, 2, 2},       // next day
      {kDay + 13 * kHour, 0, 0, 0},
      {3 * kDay, 1, 1, 3},  // a day missed
      {4 * kDay, 1, 2, 4},
  };
  for (const auto& s : steps) {
    now_ = kStart + s.at;
    const Answer a = Call("activity.php", uid);
    SCOPED_TRACE(s.at);
    EXPECT_TRUE(Success(a));
    EXPECT_EQ(Code(a), s.code);
    if (s.code == 1) {
      EXPECT_EQ(a.json["user_consecutive_days"], s.consecutive);
      EXPECT_EQ(a.json["real_days"], s.real);
    }
  }
  // A device without an account has no days to count.
  EXPECT_EQ(Code(Call("activity.php", NewDevice("device-B"))), AccountScripts::kCodeNotRegistered);
}

TEST_F(AccountScriptsTest, ProfileKeepsNamesUnique) {
  const std::string alice = RegisteredDevice("device-A");
  const std::string bob = RegisteredDevice("device-B");
  ASSERT_TRUE(Success(Call("save_user_profile.php", alice,
                           {{"n", "Alice Doe"}, {"un", "alice"}, {"e", "alice@example.com"}})));
  // Kept whole so that the profile can be compared again after the other player's refused saves.
  const Json profile = Profile(alice);
  EXPECT_EQ(profile["name"], "Alice Doe");
  EXPECT_EQ(profile["username"], "alice");
  EXPECT_EQ(profile["email"], "alice@example.com");
  EXPECT_EQ(profile["facebook_id"], "");
  EXPECT_EQ(profile["apple_user_id"], "");

  // The name with a NUL is built with its length of 7; from the bare literal the string would end
  // at "Bob", which is long enough to be accepted. The last two rows pair good names with a bad or
  // taken e-mail, so they show whether everything is checked before anything is written.
  const struct {
    const char* name;
    Fields fields;
    int code;
  } cases[] = {
      {"user name taken in another case", {{"un", "ALICE"}}, AccountScripts::kCodeUsernameTaken},
      {"e-mail taken", {{"e", "Alice@example.com"}}, AccountScripts::kCodeEmailTaken},
      {"user name too short", {{"un", "ab"}}, AccountScripts::kCodeBadFields},
      {"user name with a blank", {{"un", "bob by"}}, AccountScripts::kCodeBadFields},
      {"not an e-mail", {{"e", "bob.example.com"}}, AccountScripts::kCodeBadFields},
      {"name not UTF-8", {{"n", "B\xff\xfe"}}, AccountScripts::kCodeBadFields},
      {"name with a line break", {{"n", "Bob\nDoe"}}, AccountScripts::kCodeBadFields},
      {"name with a NUL", {{"n", std::string("Bob\0Doe", 7)}}, AccountScripts::kCodeBadFields},
      {"name too short", {{"n", "Bo"}}, AccountScripts::kCodeBadFields},
      {"name too long", {{"n", std::string(41, 'b')}}, AccountScripts::kCodeBadFields},
      {"user name too long", {{"un", std::string(21, 'b')}}, AccountScripts::kCodeBadFields},
      {"nothing to save", {}, AccountScripts::kCodeBadFields},
      {"good names with a bad e-mail",
       {{"n", "Bob Doe"}, {"un", "bobby"}, {"e", "bob@"}},
       AccountScripts::kCodeBadFields},
      {"good names with a taken e-mail",
       {{"n", "Bob Doe"}, {"un", "bobby"}, {"e", "alice@example.com"}},
       AccountScripts::kCodeEmailTaken},
  };
  for (const auto& c : cases) {
    const Answer a = Call("save_user_profile.php", bob, c.fields);
    EXPECT_FALSE(Success(a)) << c.name;
    EXPECT_EQ(Code(a), c.code) << c.name;
  }
  // A refused save writes none of its fields.
  const Json untouched = Profile(bob);
  EXPECT_EQ(untouched["username"], "");
  EXPECT_EQ(untouched["name"], "");
  EXPECT_EQ(untouched["email"], "");
  EXPECT_EQ(Profile(alice), profile) << "another player's save changed alice";
  // Alice may save her own names again.
  EXPECT_TRUE(
      Success(Call("save_user_profile.php", alice, {{"un", "Alice"}, {"e", "alice@example.com"}})));
  // Three letters are enough for both names, and a letter outside ASCII is fine in the name. The
  // user name "bob" is free because the refused saves reserved nothing.
  EXPECT_TRUE(Success(Call("save_user_profile.php", bob, {{"n", "Bøb"}, {"un", "bob"}})));
  EXPECT_EQ(Profile(bob)["name"], "Bøb");
}

// The script takes either a number or a phone's locale. The locale is matched by its language, so
// de_DE gives "de", and nb_NO is mapped to "no".
TEST_F(AccountScriptsTest, LanguageByIdOrLocale) {
  const Answer locales = Call("get_locales.php", NewDevice("device-A"));
  ASSERT_TRUE(Success(locales));
  std::vector<std::string> codes;
  for (const auto& l : locales.json["data"]) {
    codes.push_back(l["code"]);
    EXPECT_FALSE(l["name"].get<std::string>().empty());
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "sv", "da", "no"}));

  const std::string uid = RegisteredDevice("device-B");
  // "1" and "6" give two different English codes, en-US and en, and en-US is not among the codes
  // that get_locales lists. The three refused values come last, so they are expected to leave
  // en-US in place.
  const struct {
    const char* nl;
    const char* code;  // nullptr: refused with code 1
  } cases[] = {
      {"5", "de"},    {"de_DE", "de"}, {"sv_SE", "sv"}, {"nb_NO", "no"},    {"6", "en"},
      {"1", "en-US"}, {"99", nullptr}, {"", nullptr},   {"fr_FR", nullptr},
  };
  // Starts from whatever language the account got and follows each accepted change, so every
  // refusal is checked against the value before it.
  std::string current = Scene(uid)["data"]["locale_code"];
  for (const auto& c : cases) {
    const Answer a = Call("set_language.php", uid, {{"nl", c.nl}});
    if (c.code) {
      EXPECT_TRUE(Success(a)) << c.nl;
      current = c.code;
    } else {
      EXPECT_FALSE(Success(a)) << c.nl;
      EXPECT_EQ(Code(a), 1) << c.nl;
    }
    // A refusal keeps the language the account had.
    EXPECT_EQ(Scene(uid)["data"]["locale_code"], current) << c.nl;
  }
  // Only the caller's own language changes.
  const std::string other = RegisteredDevice("device-C");
  const std::string before = Scene(other)["data"]["locale_code"];
  // Picks a language that the other account does not have: "5" is German, so "2" is taken if that
  // one is German already. With the same language a change to the wrong account would go unseen.
  ASSERT_TRUE(Success(Call("set_language.php", uid, {{"nl", before == "de" ? "2" : "5"}})));
  EXPECT_EQ(Scene(other)["data"]["locale_code"], before);
}

// A player may ask friends for coins only with a linked network account. The amount, the receivers
// and the number of requests still open are all limited.
TEST_F(AccountScriptsTest, AppRequestsNeedALinkAndASaneAmount) {
  const std::string uid = RegisteredDevice("device-A");
  const Fields good{{"r", "req-1"}, {"t", "friend-1,friend-2"}, {"a", "50"}};
  EXPECT_EQ(Code(Call("sent_requests.php", uid, good)), AccountScripts::kCodeNotAllowed);
  ASSERT_TRUE(
      Success(Call("save_facebook_user.php", uid,
                   {{"fbid", "user-1"}, {"fb_device", "1"}, {"id_token", Token("user-1")}})));
  EXPECT_TRUE(Success(Call("sent_requests.php", uid, good)));

  // A request asks for 1 to 1,000 coins; 1,000 itself is taken.
  EXPECT_TRUE(
      Success(Call("sent_requests.php", uid, {{"r", "req-3"}, {"t", "friend-1"}, {"a", "1000"}})));
  // Both edges and beyond, and text that is not a plain whole number: "1e3" is not read as 1000.
  for (const char* amount : {"-5", "0", "1001", "10001", "abc", "", "1e3"}) {
    const Answer a =
        Call("sent_requests.php", uid, {{"r", "req-2"}, {"t", "friend-1"}, {"a", amount}});
    EXPECT_EQ(Code(a), AccountScripts::kCodeBadFields) << amount;
  }
  EXPECT_EQ(Code(Call("sent_requests.php", uid, {{"r", "req-4"}, {"t", "a b"}, {"a", "5"}})),
            AccountScripts::kCodeBadFields)
      << "receivers are social ids";
  EXPECT_FALSE(Success(Call("sent_requests.php", uid, good))) << "the same request stored twice";
  // The two accepted requests, req-1 and req-3, and the seeded one make three, so none of the
  // refused calls left a row.
  EXPECT_EQ(Count("sent_requests"), 3) << "his two and the seeded friend's";

  // What one player keeps waiting on others is bounded; an answered request frees a place.
  for (std::int64_t i = 2; i < AccountScripts::kMaxOpenRequests; ++i)
    server_.Db().Execute(
        "INSERT INTO sent_requests (account_id, request_id, recipients, amount, sent_at) "
        "VALUES (?, ?, 'friend-1', 5, 0)",
        {AccountOf(uid), "filler-" + std::to_string(i)});
  // Two requests were open before, and the filler loop starts at 2, so it brings the player to
  // exactly kMaxOpenRequests. This one would be the first above it.
  const Fields more{{"r", "req-5"}, {"t", "friend-1"}, {"a", "5"}};
  EXPECT_EQ(Code(Call("sent_requests.php", uid, more)), AccountScripts::kCodeTooMany);
  // A request counts as open while closed_at is not set, so closing one without deleting its row
  // makes room. The refused request then goes through under the same id, which it had not used up.
  server_.Db().Execute("UPDATE sent_requests SET closed_at = 1 WHERE request_id = 'filler-2'");
  EXPECT_TRUE(Success(Call("sent_requests.php", uid, more)));
}

// The id of a notification is not enough to mark it as seen: the caller's account must own it.
TEST_F(AccountScriptsTest, NotificationsAreSeenByTheirOwnerOnly) {
  const std::string owner = RegisteredDevice("device-A");
  const std::string other = RegisteredDevice("device-B");
  const auto id = server_.accounts().AddNotification(std::stoll(owner), "Hi", "Come back",
                                                     "EXT;https://example.com");
  ASSERT_TRUE(id);
  const std::string i = std::to_string(*id);
  EXPECT_EQ(Code(Call("seen_notification.php", other, {{"i", i}})), 1);
  // The other player's call was refused and has to leave the time empty. It is the only row in the
  // table, so no condition is needed.
  EXPECT_TRUE(server_.Db().Query("SELECT seen_at FROM notifications").at(0)["seen_at"].is_null());
  EXPECT_EQ(Code(Call("seen_notification.php", owner, {{"i", "0"}})), 1);
  EXPECT_TRUE(Success(Call("seen_notification.php", owner, {{"i", i}})));
  // The time comes from the server's clock, which has stood at kStart throughout this test.
  EXPECT_EQ(server_.Db().Query("SELECT seen_at FROM notifications").at(0)["seen_at"], kStart);
}

TEST_F(AccountScriptsTest, PushTokenIsKeptPerDeviceUntilForgotten) {
  const std::string uid = RegisteredDevice("device-A");
  EXPECT_EQ(Code(Call("save_firebase_token.php", uid, {{"t", ""}})),
            AccountScripts::kCodeBadFields);
  EXPECT_TRUE(Success(Call("save_firebase_token.php", uid, {{"t", "token-1"}})));
  EXPECT_TRUE(Success(Call("save_firebase_token.php", uid, {{"t", "token-2"}})));
  // The second token replaced the first. One row for each device keeps the pushes from going to a
  // token that the phone no longer uses.
  ASSERT_EQ(Count("push_tokens"), 1);
  EXPECT_EQ(server_.Db().Query("SELECT token FROM push_tokens").at(0)["token"], "token-2");
  EXPECT_TRUE(Success(Call("unregister_firebase_token.php", uid)));
  EXPECT_EQ(Count("push_tokens"), 0);
}

TEST_F(AccountScriptsTest, FirstReferrerIsKept) {
  const std::string uid = RegisteredDevice("device-A");
  EXPECT_FALSE(Success(Call("track_referrer.php", uid, {{"ref", ""}})));
  EXPECT_TRUE(Success(Call("track_referrer.php", uid, {{"ref", "summer-campaign"}})));
  // A later referrer is answered with success but dropped, so a client may send one at every start
  // without harm.
  EXPECT_TRUE(Success(Call("track_referrer.php", uid, {{"ref", "later-campaign"}})));
  EXPECT_EQ(
      server_.Db().Query("SELECT referrer FROM accounts WHERE referrer != ''").at(0)["referrer"],
      "summer-campaign");
}

TEST_F(AccountScriptsTest, ConsentTextsNeedNoUserIdAndFollowTheLocale) {
  // Asked without a user id or a session, since the consent texts have to be shown before the
  // player has either.
  const Answer english = Call("user_data_texts.php", Fields{});
  ASSERT_TRUE(Success(english)) << english.body;
  for (const char* key : {"title", "text", "button_text", "link_text", "link"})
    EXPECT_FALSE(english.json["data"][key].get<std::string>().empty()) << key;
  // rfind with start 0 can find the text at the very beginning only, so this checks that the link
  // starts with it.
  EXPECT_EQ(english.json["data"]["link"].get<std::string>().rfind("https://", 0), 0u);
  const Answer german = Call("user_data_texts.php", Fields{{"l", "de_DE"}});
  EXPECT_EQ(german.json["data"]["title"], "Deine Daten");
  // A locale without texts of its own gets the English ones and no error.
  EXPECT_EQ(Call("user_data_texts.php", Fields{{"l", "fi_FI"}}).json["data"]["title"],
            english.json["data"]["title"]);
}

// A tag that is not known is a failure with an empty string as data, not null.
TEST_F(AccountScriptsTest, CrossPromotionSceneByTag) {
  const std::string uid = RegisteredDevice("device-A");
  const Answer known = Call("get_crosspromo_scene.php", uid, {{"t", "harbour_hustle"}});
  EXPECT_TRUE(Success(known));
  EXPECT_EQ(Code(known), 0);
  EXPECT_EQ(known.json["data"], "CrossPromoHarbourHustle");
  const Answer unknown = Call("get_crosspromo_scene.php", uid, {{"t", "nothing"}});
  EXPECT_FALSE(Success(unknown));
  EXPECT_EQ(unknown.json["data"], "");
}

TEST(AccountSeedTest, AWorldOfTheFirstVersionGainsTheStartCityAndKeepsItsRows) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("trekvale-accounts-" + std::to_string(getpid()) + ".db");
  {
    // Makes a data file as small as the first version could have it: one table, one city and the
    // version number. The block closes the connection before the server opens the file.
    backend::Database old(path.string());
    old.Execute(
        "CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT NOT NULL, country TEXT NOT NULL, "
        "latitude REAL NOT NULL, longitude REAL NOT NULL, travel_cost INTEGER NOT NULL)");
    old.Execute("INSERT INTO cities VALUES (2, 'Kyōto', 'JP', 35.01, 135.77, 120)");
    old.Execute("PRAGMA user_version = 1");
  }
  {
    // The lambda is called on the spot to give the constructor finished options. Signatures are
    // switched off so that the plain posts below need no auth value. The start city 6 is not in
    // the old table, and a server whose start city is not seeded refuses to start, so coming past
    // this line shows that it was added.
    backend::Server server([&] {
      backend::ServerOptions options;
      options.data_file = path.string();
      options.require_signature = false;
      return options;
    }());
    server.Start();
    const Answer id = Post(server.ApiUrl() + "get_unique_identifier.php", "uid=device-A");
    const std::string uid = id.json["data"];
    const std::string st = id.json["session"];
    const Answer quick = Post(server.ApiUrl() + "login_quickstart.php",
                              "sc=1&start_city=6&start_energy=40&uid=" + uid + "&st=" + st);
    EXPECT_TRUE(Success(quick)) << quick.body;
    // The quick start answers with a session of its own, and the calls after it use that one and
    // not the first.
    const std::string renewed = quick.json["session"];
    EXPECT_EQ(Post(server.ApiUrl() + "get_locales.php", "uid=" + uid + "&st=" + renewed)
                  .json["data"]
                  .size(),
              5u);
    // Bringing the world up to date may add rows but must not overwrite those that are there.
    EXPECT_EQ(server.Db().Query("SELECT name FROM cities WHERE id = 2").at(0)["name"], "Kyōto");
  }
  // SQLite may leave these two files beside the database. The server has gone out of scope by now,
  // and remove does not complain about a file that is not there.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

// The scripts that the bad input test calls. A new script has to be entered here to be covered by
// it.
const char* const kScripts[] = {
    "get_unique_identifier.php",
    "check_registration.php",
    "get_current_scene.php",
    "save_facebook_user.php",
    "connect_apple_id.php",
    "sent_requests.php",
    "unregister_firebase_token.php",
    "login_quickstart.php",
    "login_facebook.php",
    "login_apple.php",
    "login_email.php",
    "restore_password.php",
    "activity.php",
    "track_referrer.php",
    "get_user_additional_info.php",
    "set_user_additional_info.php",
    "seen_notification.php",
    "get_user_profile.php",
    "save_user_profile.php",
    "disconnect_from_facebook.php",
    "disconnect_from_apple.php",
    "get_locales.php",
    "set_language.php",
    "user_data_texts.php",
    "save_firebase_token.php",
    "get_crosspromo_scene.php",
};

// The form fields that the scripts read, put together so that one form can be sent to all of them.
// The user id is left out because the test sets it apart, once to a real one and once to the bad
// value.
const char* const kFieldNames[] = {
    "d",        "dt",         "dl",
    "real_uid", "av",         "local_push",
    "fbid",     "fn",         "ln",
    "e",        "fb_device",  "aid",
    "email",    "name",       "apple_device",
    "r",        "t",          "a",
    "sc",       "start_city", "start_energy",
    "fb_id",    "first_name", "last_name",
    "gender",   "apple_id",   "p",
    "ref",      "data",       "i",
    "n",        "un",         "nl",
    "l",        "utc",        "id_token",
};

TEST_F(AccountScriptsTest, BadInputGetsARefusalNeverAFault) {
  const std::string uid = RegisteredDevice("device-A");
  // Among them are whole numbers at and beyond the 64-bit limit, broken UTF-8, a broken percent
  // escape and a NUL inside the text. The NUL needs the explicit length of 3, or the string would
  // end at "a".
  const std::string values[] = {
      "",        "\xff\xfe\xfd", "-1",  "99999999999999999999999", std::string(5000, 'x'),
      "{\"a\":", "1e9",          "%zz", std::string("a\0b", 3),    "9223372036854775807",
  };
  for (const std::string& value : values) {
    for (const char* uidValue : {"own", "garbage"}) {
      // With the caller's own id the other fields carry the bad value; with "garbage" the id does
      // so too.
      Fields fields{{"uid", std::string(uidValue) == "own" ? uid : value}};
      for (const char* name : kFieldNames) fields.emplace_back(name, value);
      for (const char* script : kScripts) {
        const Answer a = Call(script, fields);
        SCOPED_TRACE(std::string(script) + " with " + std::to_string(value.size()) +
                     " bytes: " + value.substr(0, 20));
        // A refusal is an ordinary answer: status 200 and a JSON object whose success is a true or
        // false value. An "error" key is what must not appear.
        EXPECT_EQ(a.status, 200);
        ASSERT_TRUE(a.json.is_object()) << a.body;
        EXPECT_TRUE(a.json["success"].is_boolean());
        EXPECT_FALSE(a.json.contains("error")) << a.body;
      }
    }
  }
  // Bodies that are no proper form, signed as the server reads them.
  const struct {
    std::string body;
    const char* type;
  } raw[] = {
      {"{\"uid\":\"1\"}", "application/json"},
      {"&&&==&%", "application/x-www-form-urlencoded"},
      {std::string("uid=\x01\x02\xff") + "&uid=7", "application/x-www-form-urlencoded"},
  };
  for (const auto& r : raw) {
    // The signature has to cover the fields as the server will parse them. A JSON body counts as
    // no form fields, so the empty list is signed for it; the broken forms are parsed with the
    // backend's own function to get the same fields.
    const Fields read =
        std::string(r.type) == "application/json" ? Fields{} : backend::ParseUrlEncoded(r.body);
    const Answer a = Post(server_.ApiUrl() + "check_registration.php?auth=" +
                              backend::Sign(read, backend::kDefaultSigningKey),
                          r.body, r.type);
    EXPECT_EQ(a.status, 200) << r.body;
    EXPECT_TRUE(a.json.is_object()) << r.body;
  }
  // Past the body cap: refused before any script runs.
  EXPECT_EQ(
      Post(server_.ApiUrl() + "check_registration.php", "uid=" + std::string(5 << 20, '1')).status,
      413);
  EXPECT_TRUE(Registered(uid)) << "the server stopped answering";
}

}  // namespace
