// Callers are known by their session secrets: who is handed one, when it is
// replaced, and that a bare user id opens nobody's records.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/GuitarScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Sessions.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
// The one token the fixture's identity verifier accepts. A case that sends another, such as
// "forged", must be refused as a social login.
constexpr const char* kGoodToken = "platform-token";
// Reading the currency serves as the probe because it answers a device that has not registered
// yet, so its result depends on the secret alone.
constexpr const char* kProbe = RewardScripts::kUserCurrencyScript;

// True for exactly 64 lower-case hex digits. The type is checked first because converting a
// non-string JSON value to std::string throws; a null from an absent field therefore gives false
// and a normal test failure.
bool IsSecret(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const std::string text = value;
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Starts the server clock at kStart and replaces the identity check, so that social logins and
// links can run without a real platform. The helpers register devices, try a given secret and take
// a picture of the whole database.
class SessionsTest : public raw_post::ScriptTest {
 protected:
  SessionsTest() : ScriptTest(kStart) {
    // The first two arguments are ignored and only the token counts. The same token therefore
    // vouches for any Facebook or Apple id used below.
    server_.SetIdentityVerifier([](const std::string&, const std::string&,
                                   const std::string& token) { return token == kGoodToken; });
  }

  // Quick start replaces the secret that NewDevice received, so a test has to read Session(uid)
  // after this helper, not before. EXPECT is used because an ASSERT cannot return from a function
  // with a result.
  std::string RegisteredDevice(const std::string& key) {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid,
                             {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}})));
    return uid;
  }

  // The probe call with an explicit secret.
  Answer Probe(const std::string& uid, const std::string& st) {
    // The given st has to reach the server in place of the one held for the uid; otherwise the
    // checks on replaced secrets would pass the current one and prove nothing.
    return Call(kProbe, uid, {{"st", st}});
  }

  // Every row of every table, as one text.
  std::string Dump() {
    std::string out;
    // The table list comes from the database itself, so a table added later is covered without a
    // change here. Ordering by name keeps two dumps comparable.
    for (const auto& table :
         server_.Db().Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      const std::string name = table["name"];
      out += name + ":";
      // A table name cannot be bound as a query parameter, so it is put into the text in double
      // quotes.
      for (const auto& row : server_.Db().Query("SELECT * FROM \"" + name + "\""))
        out += row.dump();
      out += "\n";
    }
    return out;
  }
};

TEST_F(SessionsTest, TheDeviceIdComesWithASecretThatOnlyItsHashIsKeptOf) {
  // In this call uid carries the device's own key. The user id is what comes back in data, with
  // the secret beside it in session.
  const Answer first = Call("get_unique_identifier.php", Fields{{"uid", "device-A"}});
  ASSERT_TRUE(Success(first)) << first.body;
  ASSERT_TRUE(IsSecret(first.json["session"])) << first.body;
  const std::string uid = first.json["data"];
  const std::string secret = first.json["session"];

  const auto stored =
      server_.Db().Query("SELECT secret_hash FROM sessions WHERE uid = ?", {std::stoll(uid)});
  ASSERT_EQ(stored.size(), 1u);
  // Comparing with Hash(secret) shows that the stored value belongs to this secret, while the dump
  // below shows that no table holds the secret in the clear.
  EXPECT_EQ(stored[0]["secret_hash"], backend::Sessions::Hash(secret));
  EXPECT_EQ(Dump().find(secret), std::string::npos) << "the secret itself was stored";
  EXPECT_TRUE(Success(Probe(uid, secret)));

  // The same device asking again, as after a reinstall: same id, new secret.
  const Answer again = Call("get_unique_identifier.php", Fields{{"uid", "device-A"}});
  ASSERT_TRUE(Success(again));
  EXPECT_EQ(again.json["data"], uid);
  ASSERT_TRUE(IsSecret(again.json["session"]));
  EXPECT_NE(again.json["session"], secret);
  // The new secret replaces the old one rather than joining it: after the second request the first
  // secret is refused and only the second opens the account.
  ExpectRefused(Probe(uid, secret), AccountScripts::kCodeBadSession, "the replaced secret");
  EXPECT_TRUE(Success(Probe(uid, again.json["session"])));
}

TEST_F(SessionsTest, SecretsAreCheckedBeforeAnyScriptRuns) {
  const std::string uid = RegisteredDevice("device-A");
  // Read after registration, so this is the current secret. The cases below fail for the one thing
  // each changes, not because the secret is outdated.
  const std::string secret = Session(uid);
  const struct {
    const char* name;
    Fields fields;
  } cases[] = {
      {"no secret", {{"uid", uid}}},
      {"empty secret", {{"uid", uid}, {"st", ""}}},
      {"wrong secret", {{"uid", uid}, {"st", std::string(64, 'a')}}},
      {"upper-case secret",
       {{"uid", uid},
        {"st",
         [&] {
           // The secret is lower-case hex, so only the letters a to f change here. The refusal
           // shows that the comparison is case-sensitive.
           std::string upper = secret;
           for (char& c : upper) c = static_cast<char>(std::toupper(c));
           return upper;
         }()}}},
      {"secret with more after it", {{"uid", uid}, {"st", secret + "0"}}},
      {"secret of an id never handed out", {{"uid", "987654"}, {"st", secret}}},
      {"uid not a number", {{"uid", uid + "x"}, {"st", secret}}},
  };
  for (const auto& c : cases) {
    // The expected code is the session one. A refusal by add_coins itself would carry another code
    // and fail the case, which is how the order of the checks is seen.
    ExpectRefused(Call("add_coins.php",
                       [&] {
                         Fields fields = c.fields;
                         fields.emplace_back("c", "100");
                         return fields;
                       }()),
                  AccountScripts::kCodeBadSession, c.name);
  }
  // A wallet row would mean that one of the refused calls had reached the script and credited the
  // coins.
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM wallets").empty());
  // Without a user id the script itself decides; these need none.
  EXPECT_TRUE(Success(Call("get_locales.php", Fields{})));
  EXPECT_TRUE(Success(Call("user_data_texts.php", Fields{{"l", "en"}})));
  // Leaving out the uid skips the session check, so the refusal comes from the script and has the
  // code for an unknown user instead.
  ExpectRefused(Call("add_coins.php", Fields{{"c", "100"}}), AccountScripts::kCodeUnknownUser,
                "no user id");
  // The counterpart to the refusals: the same id with its own secret gets its coins.
  EXPECT_TRUE(Success(Call("add_coins.php", uid, {{"c", "100"}, {"src", "offerwall"}})));
}

// A second device that knows the first device's user id, but not its
// secret, gets nowhere with any script, and the first plays on.
TEST_F(SessionsTest, AnotherDeviceCannotActAsThisOne) {
  const std::string owner = RegisteredDevice("device-A");
  // The owner gets an e-mail, 50 coins and a stored note, so that a call that slipped through
  // would have something visible to change.
  ASSERT_TRUE(Success(Call("save_user_profile.php", owner, {{"e", "owner@example.com"}})));
  ASSERT_TRUE(Success(Call("add_coins.php", owner, {{"c", "50"}, {"src", "offerwall"}})));
  ASSERT_TRUE(Success(Call("set_user_additional_info.php", owner, {{"data", R"({"own":1})"}})));
  const std::string ownerSecret = Session(owner);
  // The second device registers before the dump is taken, so its own rows are part of the state
  // that has to stay the same.
  const std::string intruder = RegisteredDevice("device-B");
  const std::string intruderSecret = Session(intruder);

  // The entries that need a platform token carry the accepted one, so the token cannot be the
  // reason for the refusal. With 24 scripts and three kinds of secret, the loops below make 72
  // calls.
  const struct {
    const char* script;
    Fields fields;
  } scripts[] = {
      {"check_registration.php", {{"d", "ANDROID"}, {"real_uid", "kd-9_ad-9"}}},
      {"get_current_scene.php", {{"local_push", "1"}}},
      {"get_user_additional_info.php", {}},
      {"set_user_additional_info.php", {{"data", R"({"stolen":1})"}}},
      {"login_quickstart.php", {{"sc", "1"}, {"start_city", "1"}, {"start_energy", "40"}}},
      {"login_email.php", {{"e", "owner@example.com"}, {"p", "guess"}}},
      {"login_facebook.php",
       {{"fb_id", "fb-9"},
        {"id_token", kGoodToken},
        {"sc", "1"},
        {"start_city", "6"},
        {"start_energy", "40"}}},
      {"save_facebook_user.php", {{"fbid", "fb-9"}, {"fb_device", "3"}, {"id_token", kGoodToken}}},
      {"get_user_profile.php", {}},
      {"save_user_profile.php", {{"n", "Mallory"}, {"e", "mallory@example.com"}}},
      {"set_language.php", {{"nl", "de"}}},
      {"save_firebase_token.php", {{"t", "intruder-push-token"}}},
      {"unregister_firebase_token.php", {}},
      {"activity.php", {}},
      {"track_referrer.php", {{"ref", "intruder"}}},
      {"error_reporting.php", {{"script_name", "x.php"}, {"error", "x"}}},
      {RewardScripts::kAddCoinsScript, {{"c", "-50"}}},
      {RewardScripts::kGrantItemScript, {{"i", "7"}}},
      {backend::GuitarScripts::kRemoveTimeScript, {{"minutes", "15"}}},
      {backend::GuitarScripts::kClaimScript, {}},
      {RewardScripts::kVideoRewardScript, {}},
      {RewardScripts::kUserCurrencyScript, {}},
      {"get_event.php", {{"i", "1"}}},
      {"save_event_reward.php", {{"i", "11"}, {"r", "6"}}},
  };
  const struct {
    const char* name;
    // nullopt leaves the st field out altogether, which is a different request from sending an
    // empty one.
    std::optional<std::string> st;
  } secrets[] = {{"without a secret", std::nullopt},
                 {"with a made-up secret", std::string(64, '7')},
                 {"with its own secret", intruderSecret}};

  const std::string before = Dump();
  for (const auto& secret : secrets) {
    for (const auto& s : scripts) {
      Fields fields = s.fields;
      // The uid goes in as a plain field, and the Call overload without a uid argument is used, so
      // that the owner's stored secret is not sent along.
      fields.emplace_back("uid", owner);
      if (secret.st) fields.emplace_back("st", *secret.st);
      ExpectRefused(Call(s.script, fields), AccountScripts::kCodeBadSession,
                    std::string(s.script) + " " + secret.name);
    }
  }
  EXPECT_EQ(Dump(), before) << "a refused call changed something";

  // Both go on with their own secrets; the owner's was not replaced.
  EXPECT_EQ(Session(owner), ownerSecret);
  // Still 50: the add_coins call with -50 was among the refused ones.
  const Answer total = Call(kProbe, owner);
  ASSERT_TRUE(Success(total)) << total.body;
  EXPECT_EQ(total.json["data"]["coins"], 50);
  EXPECT_EQ(Call("get_user_additional_info.php", owner).json["data"], nlohmann::json({{"own", 1}}));
  EXPECT_TRUE(Success(Call(RewardScripts::kGrantItemScript, owner, {{"i", "7"}})));
  EXPECT_TRUE(Success(Call(kProbe, intruder)));
}

// Every reply that hands the device to an account replaces its secret;
// replies that do not, leave it.
TEST_F(SessionsTest, LoginsAndAccountSwitchesReplaceTheSecret) {
  // This device owns the account that fb-1 and the e-mail address lead to. The cases below log in
  // or link to that account from the first device.
  const std::string other = RegisteredDevice("device-B");
  ASSERT_TRUE(Success(Call("login_facebook.php", other,
                           {{"fb_id", "fb-1"},
                            {"id_token", kGoodToken},
                            {"sc", "1"},
                            {"start_city", "6"},
                            {"start_energy", "40"}})));
  ASSERT_TRUE(Success(Call("save_user_profile.php", other, {{"e", "b@example.com"}})));
  ASSERT_TRUE(Success(Call("restore_password.php", Fields{{"e", "b@example.com"}})));
  const std::string mail = server_.accounts().SentMails().back().body;
  // Takes everything after the first colon and space up to the end of the mail, so the password
  // has to be the last thing in the body.
  const std::string password = mail.substr(mail.find(": ") + 2);

  const std::string uid = RegisteredDevice("device-A");
  const struct {
    const char* name;
    const char* script;
    Fields fields;
    // Whether the reply must carry a new secret. False covers refused logins as well as calls that
    // succeed and leave the device on its account.
    bool renews;
  } cases[] = {
      {"registration check", "check_registration.php", {{"d", "ANDROID"}}, false},
      {"quick start",
       "login_quickstart.php",
       {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}},
       true},
      {"wrong password", "login_email.php", {{"e", "b@example.com"}, {"p", "wrong"}}, false},
      {"e-mail login", "login_email.php", {{"e", "b@example.com"}, {"p", password}}, true},
      {"refused social login",
       "login_facebook.php",
       {{"fb_id", "fb-2"},
        {"id_token", "forged"},
        {"sc", "1"},
        {"start_city", "6"},
        {"start_energy", "40"}},
       false},
      {"social login",
       "login_facebook.php",
       {{"fb_id", "fb-2"},
        {"id_token", kGoodToken},
        {"sc", "1"},
        {"start_city", "6"},
        {"start_energy", "40"}},
       true},
      {"Apple login",
       "login_apple.php",
       {{"apple_id", "ap-1"},
        {"id_token", kGoodToken},
        {"sc", "1"},
        {"start_city", "6"},
        {"start_energy", "40"}},
       true},
      {"link asking for the choice",
       "save_facebook_user.php",
       {{"fbid", "fb-1"}, {"fb_device", "1"}, {"id_token", kGoodToken}},
       false},
      {"link keeping the device's progress",
       "connect_apple_id.php",
       {{"aid", "ap-9"}, {"apple_device", "2"}, {"id_token", kGoodToken}},
       false},
      {"link taking the account's progress",
       "save_facebook_user.php",
       {{"fbid", "fb-1"}, {"fb_device", "3"}, {"id_token", kGoodToken}},
       true},
  };
  // The cases share one device and run in order, each from the account and secret the one before
  // left. The links at the end meet fb-1 already tied to an account, which is why fb_device 1
  // leads to a question and 3 to a switch.
  for (const auto& c : cases) {
    const std::string before = Session(uid);
    const Answer a = Call(c.script, uid, c.fields);
    EXPECT_EQ(a.json.contains("session"), c.renews) << c.name << ": " << a.body;
    // The reply itself is not required to succeed, because some of these cases are refusals. What
    // counts is that the secret held before the call still works.
    if (!c.renews) {
      EXPECT_TRUE(Success(Probe(uid, before))) << c.name;
      continue;
    }
    EXPECT_TRUE(Success(a)) << c.name << ": " << a.body;
    EXPECT_TRUE(IsSecret(a.json["session"])) << c.name;
    // Session(uid) gives the secret the test client now holds, so a difference shows that it took
    // over the one in the reply. The old secret must then fail and the new one work.
    EXPECT_NE(Session(uid), before) << c.name;
    ExpectRefused(Probe(uid, before), AccountScripts::kCodeBadSession, c.name);
    EXPECT_TRUE(Success(Probe(uid, Session(uid)))) << c.name;
  }
  // The other device's secret was never touched.
  EXPECT_TRUE(Success(Call(kProbe, other)));
}

TEST_F(SessionsTest, ARemovedAccountTakesItsDevicesSecretsWithIt) {
  const std::string uid = RegisteredDevice("device-A");
  // The client keeps the secret after the removal and still sends it below. It is refused as a bad
  // session because the row it would match is gone.
  ASSERT_TRUE(server_.accounts().RemoveAccount(uid));
  EXPECT_TRUE(
      server_.Db().Query("SELECT * FROM sessions WHERE uid = ?", {std::stoll(uid)}).empty());
  ExpectRefused(Call(kProbe, uid), AccountScripts::kCodeBadSession, "after the removal");
}

}  // namespace
