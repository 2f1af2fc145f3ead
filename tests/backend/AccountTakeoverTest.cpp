// Taking over another player's account, as a stranger with the signing key
// and the analytics secret that every client carries would try it.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/KelmService.h"
#include "backend/QuestionGameScripts.h"
#include "backend/Server.h"
#include "backend/Signature.h"
#include "backend/TravelScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::KelmService;
using backend::QuestionGameScripts;
using backend::TravelScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;
using Json = nlohmann::json;

constexpr std::int64_t kStart = 1709546400;  // 2024-03-04 10:00:00 UTC
constexpr const char* kKey = "takeover-test-identity-token-key";
// The key the social stand-in and the backend once shared, in plain sight.
constexpr const char* kOnceBuiltInKey = "trekvale-social-stand-in-token-key";

std::string Token(const std::string& key, const std::string& userId) {
  const std::string nonce = "0011223344556677";
  const std::string message = userId + "." + nonce;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
  static const char* kHex = "0123456789abcdef";
  std::string out = nonce + ".";
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[mac[i] >> 4];
    out += kHex[mac[i] & 15];
  }
  return out;
}

Fields With(Fields fields, const Fields& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

backend::ServerOptions WithKey() {
  backend::ServerOptions options;
  options.accounts.identity_token_key = kKey;
  return options;
}

class AccountTakeoverTest : public raw_post::ScriptTest {
 protected:
  AccountTakeoverTest() : ScriptTest(kStart, WithKey()) {
    // The victim and his friend are friends on the network; the attacker
    // is nobody's.
    server_.accounts().SetFriendSource([](const std::string&, const std::string& id) {
      if (id == "fb-victim") return std::vector<std::string>{"fb-friend"};
      if (id == "fb-friend") return std::vector<std::string>{"fb-victim"};
      return std::vector<std::string>{};
    });
    victim_ = Player("device-V", "kv-1_x", "fb-victim");
    friend_ = Player("device-F", "kf-1", "fb-friend");
    attacker_ = Player("device-M", "kv-1", "fb-mallory");
    for (const std::string& uid : {victim_, friend_, attacker_}) {
      server_.Db().Execute(
          "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, "
          "updated_at) VALUES (?, 6, 1, 5, 0, 0)",
          {AccountOf(uid)});
    }
    EXPECT_TRUE(Success(Kelm("session_started.php", Device("kv-1_x", "ad-v"))));
  }

  // A registered player in the start city, registered from that analytics
  // device and linked to that social id.
  std::string Player(const std::string& key, const std::string& analytics,
                     const std::string& socialId) {
    const std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("check_registration.php", uid,
                             {{"d", "ANDROID"}, {"real_uid", analytics + "_" + Ad(analytics)}})));
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid,
                             {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}})));
    EXPECT_TRUE(Success(
        Call("save_facebook_user.php", uid,
             {{"fbid", socialId}, {"fb_device", "3"}, {"id_token", Token(kKey, socialId)}})))
        << socialId;
    return uid;
  }
  static std::string Ad(const std::string& analytics) {
    return analytics == "kv-1_x" ? "ad-v" : "ad-" + analytics;
  }
  static Fields Device(const std::string& device, const std::string& advertising) {
    return {{"device_id", device},
            {"advertising_id", advertising},
            {"platform", "android"},
            {"version", "1.0.0"}};
  }

  Answer Kelm(const std::string& script, Fields fields) {
    fields.emplace_back("token", backend::kDefaultKelmAppToken);
    return raw_post::Post(server_.KelmUrl() + script +
                              "?auth=" + backend::Sign(fields, backend::kDefaultKelmAppSecret),
                          raw_post::FormBody(fields));
  }

  // Everything of the victim's that an attack could change or take.
  std::string VictimRecords() {
    auto& db = server_.Db();
    const std::int64_t account = AccountOf(victim_);
    std::string out;
    out += Json(db.Query("SELECT * FROM accounts WHERE id = ?", {account})).dump();
    out += Json(db.Query("SELECT network, external_id, account_id FROM social_links ORDER BY "
                         "network, external_id"))
               .dump();
    out += Json(db.Query("SELECT uid, real_uid FROM devices WHERE account_id = ? ORDER BY uid",
                         {account}))
               .dump();
    out += Json(db.Query("SELECT * FROM city_diplomas WHERE account_id = ?", {account})).dump();
    out += Json(db.Query("SELECT * FROM travel_tickets WHERE account_id = ?", {account})).dump();
    out += Json(db.Query("SELECT * FROM ticket_wallets WHERE account_id = ?", {account})).dump();
    out += Json(db.Query("SELECT * FROM kelm_sessions")).dump();
    out += Json(db.Query("SELECT * FROM kelm_data_requests")).dump();
    return out;
  }

  std::string victim_, friend_, attacker_;
};

// The toplist as one player reads it: whether a row carries that social id.
bool ListsSocialId(const Answer& a, const std::string& id) {
  if (!a.json.is_object() || !a.json["data"].is_array()) return false;
  for (const auto& row : a.json["data"])
    if (row.value("facebook_id", "") == id) return true;
  return false;
}

TEST_F(AccountTakeoverTest, EveryAttackIsRefusedAndTheOwnerPlaysOn) {
  // The victim holds his free boat ticket, waiting, on the quest it
  // belongs to; the attacker has tickets to pay a skip with.
  server_.Db().Execute(
      "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, 1, 0)",
      {AccountOf(victim_)});
  const Answer ticket =
      Call(TravelScripts::kPurchaseScript, victim_, {{"c", "6"}, {"d", "3"}, {"t", "3"}});
  ASSERT_TRUE(Success(ticket)) << ticket.body;
  const std::string victimTicket = std::to_string(ticket.json["ticket_id"].get<std::int64_t>());
  server_.Db().Execute("UPDATE ticket_wallets SET tickets = 50 WHERE account_id = ?",
                       {AccountOf(attacker_)});
  const struct {
    const char* name;
    std::function<Answer()> attack;
    int code;  // -1: answered, but nothing of the victim's shown
  } attacks[] = {
      {"login with a token of the once built-in key",
       [&] {
         return Call("login_facebook.php", NewDevice("device-X"),
                     {{"fb_id", "fb-victim"},
                      {"id_token", Token(kOnceBuiltInKey, "fb-victim")},
                      {"sc", "1"},
                      {"start_city", "6"},
                      {"start_energy", "40"}});
       },
       AccountScripts::kCodeNotVerified},
      {"moving the social id with a minted token",
       [&] {
         return Call("save_facebook_user.php", attacker_,
                     {{"fbid", "fb-victim"},
                      {"fb_device", "3"},
                      {"id_token", Token(kOnceBuiltInKey, "fb-victim")}});
       },
       AccountScripts::kCodeNotVerified},
      {"the toplist read by a stranger",
       [&] {
         return Call(QuestionGameScripts::kCityDiplomaToplistScript, attacker_, {{"l", "6"}});
       },
       -1},
      {"deletion without the session secret",
       [&] {
         return Kelm(
             "request_account_deletion.php",
             With(Device("kv-1_x", "ad-v"), {{"game_player_id", victim_}, {"notify_email", ""}}));
       },
       KelmService::kCodeNotOwner},
      {"deletion from a prefix of the device with his own secret",
       [&] {
         return Kelm(
             "request_account_deletion.php",
             With(Device("kv-1", "ad-v"),
                  {{"game_player_id", victim_}, {"notify_email", ""}, {"st", Session(attacker_)}}));
       },
       KelmService::kCodeNotOwner},
      {"deletion of another's account from his own device",
       [&] {
         return Kelm(
             "request_account_deletion.php",
             With(Device("kv-1", "ad-kv-1"),
                  {{"game_player_id", victim_}, {"notify_email", ""}, {"st", Session(attacker_)}}));
       },
       KelmService::kCodeNotOwner},
      {"ending another's session",
       [&] { return Kelm("session_ended.php", Device("kv-1_x", "ad-kv-1")); },
       KelmService::kCodeNotFound},
      {"reading another's ticket",
       [&] {
         return Call(TravelScripts::kTicketScript, attacker_, {{"t", victimTicket}});
       },
       AccountScripts::kCodeNotAllowed},
      {"skipping the wait of another's ticket",
       [&] {
         return Call(TravelScripts::kPurchasePrioScript, attacker_,
                     {{"t", victimTicket}, {"p", "1"}});
       },
       AccountScripts::kCodeNotAllowed},
      {"travelling on another's ticket",
       [&] {
         return Call(TravelScripts::kTravelScript, attacker_,
                     {{"ut", victimTicket}, {"c", "3"}, {"t", "3"}});
       },
       AccountScripts::kCodeNotAllowed},
      {"travelling on another's ticket with his session secret",
       [&] {
         return Call(TravelScripts::kTravelScript, victim_,
                     {{"ut", victimTicket}, {"c", "3"}, {"t", "3"}, {"st", Session(attacker_)}});
       },
       AccountScripts::kCodeBadSession},
  };
  const std::string before = VictimRecords();
  for (const auto& a : attacks) {
    const Answer answer = a.attack();
    if (a.code < 0) {
      EXPECT_TRUE(Success(answer)) << a.name << ": " << answer.body;
      EXPECT_FALSE(ListsSocialId(answer, "fb-victim")) << a.name << ": " << answer.body;
    } else {
      EXPECT_FALSE(Success(answer)) << a.name << ": " << answer.body;
      EXPECT_EQ(Code(answer), a.code) << a.name << ": " << answer.body;
    }
    EXPECT_EQ(VictimRecords(), before) << a.name;
  }

  // His friend still sees him; he sees himself; he logs in on a new phone
  // with his network's token and ends his own session.
  EXPECT_TRUE(ListsSocialId(
      Call(QuestionGameScripts::kCityDiplomaToplistScript, friend_, {{"l", "6"}}), "fb-victim"));
  EXPECT_TRUE(ListsSocialId(
      Call(QuestionGameScripts::kCityDiplomaToplistScript, victim_, {{"l", "6"}}), "fb-victim"));
  const std::string phone = NewDevice("device-V2");
  EXPECT_TRUE(Success(Call("login_facebook.php", phone,
                           {{"fb_id", "fb-victim"},
                            {"id_token", Token(kKey, "fb-victim")},
                            {"sc", "1"},
                            {"start_city", "6"},
                            {"start_energy", "40"}})));
  EXPECT_EQ(AccountOf(phone), AccountOf(victim_));
  EXPECT_TRUE(Success(Kelm("session_ended.php", Device("kv-1_x", "ad-v"))));
}

}  // namespace
