#pragma once
// The backend's script groups as the game's devices call them: signed form
// posts over real HTTP to one in-process server, on a clock the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "RawPost.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace raw_post {

inline bool Success(const Answer& a) {
  return a.json.is_object() && a.json.value("success", false);
}
inline int Code(const Answer& a) { return a.json.is_object() ? a.json.value("code", -1) : -1; }

class ScriptTest : public testing::Test {
 protected:
  // The server starts with the test's clock and records the calls it
  // takes; a fixture may read the seeded database first and set now_
  // before the first call.
  explicit ScriptTest(std::int64_t now = 0, backend::ServerOptions options = {})
      : now_(now), server_(Recording(std::move(options))) {
    server_.accounts().SetClock([this] { return now_.load(); });
    server_.Start();
  }

  // A signed call, as the game's request client makes it. A session secret
  // in the reply is remembered for the user id it belongs to.
  Answer Call(const std::string& script, const backend::Fields& fields) {
    Answer a = Post(
        server_.ApiUrl() + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
        FormBody(fields));
    Remember(script, fields, a);
    return a;
  }
  // The same for a device user id; its remembered session secret goes along
  // as "st" unless the fields carry one.
  Answer Call(const std::string& script, const std::string& uid, backend::Fields fields = {}) {
    fields.emplace_back("uid", uid);
    const bool ownSecret = std::any_of(fields.begin(), fields.end(),
                                       [](const auto& field) { return field.first == "st"; });
    if (const auto it = sessions_.find(uid); it != sessions_.end() && !ownSecret)
      fields.emplace_back("st", it->second);
    return Call(script, fields);
  }

  std::string NewDevice(const std::string& key) {
    const Answer a = Call("get_unique_identifier.php", backend::Fields{{"uid", key}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() && a.json["data"].is_string() ? a.json["data"].get<std::string>()
                                                            : "";
  }

  // A device whose account has started by quick start in the start city.
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
    return uid;
  }
  // The account a device user id belongs to; 0 when it has none.
  std::int64_t AccountOf(const std::string& uid) {
    const auto rows =
        server_.Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    return rows.empty() ? 0 : rows[0].at("account_id").get<std::int64_t>();
  }

  // The session secret last handed to the user id; empty when none was.
  std::string Session(const std::string& uid) const {
    const auto it = sessions_.find(uid);
    return it == sessions_.end() ? std::string() : it->second;
  }

  static backend::ServerOptions Recording(backend::ServerOptions options) {
    options.record_calls = true;
    return options;
  }

  // Refused with that code, the client's way: no "success", no "error".
  static void ExpectRefused(const Answer& a, int code, const std::string& what) {
    EXPECT_EQ(a.status, 200) << what;
    EXPECT_FALSE(Success(a)) << what << ": " << a.body;
    EXPECT_EQ(Code(a), code) << what << ": " << a.body;
    EXPECT_FALSE(a.json.is_object() && a.json.contains("error")) << what;
  }

  std::atomic<std::int64_t> now_;
  backend::Server server_;

 private:
  void Remember(const std::string& script, const backend::Fields& fields, const Answer& a) {
    if (!a.json.is_object() || !a.json.contains("session") || !a.json["session"].is_string())
      return;
    std::string uid;
    if (script == "get_unique_identifier.php") {
      if (a.json.contains("data") && a.json["data"].is_string()) uid = a.json["data"];
    } else if (const auto given = backend::FindField(fields, "uid")) {
      uid = *given;
    }
    if (!uid.empty()) sessions_[uid] = a.json["session"].get<std::string>();
  }

  std::map<std::string, std::string> sessions_;
};

}  // namespace raw_post
