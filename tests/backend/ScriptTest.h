#pragma once
// The backend's script groups as the game's devices call them: signed form
// posts over real HTTP to one in-process server, on a clock the test sets.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "RawPost.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace raw_post {

inline bool Success(const Answer& a) { return a.json.is_object() && a.json.value("success", false); }
inline int Code(const Answer& a) { return a.json.is_object() ? a.json.value("code", -1) : -1; }

class ScriptTest : public testing::Test {
 protected:
  // The server starts with the test's clock; a fixture may read the
  // seeded database first and set now_ before the first call.
  explicit ScriptTest(std::int64_t now = 0, backend::ServerOptions options = {})
      : now_(now), server_(std::move(options)) {
    server_.accounts().SetClock([this] { return now_.load(); });
    server_.Start();
  }

  // A signed call, as the game's request client makes it.
  Answer Call(const std::string& script, const backend::Fields& fields) {
    return Post(server_.ApiUrl() + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
                FormBody(fields));
  }
  Answer Call(const std::string& script, const std::string& uid, backend::Fields fields = {}) {
    fields.emplace_back("uid", uid);
    return Call(script, fields);
  }

  std::string NewDevice(const std::string& key) {
    const Answer a = Call("get_unique_identifier.php", backend::Fields{{"uid", key}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() && a.json["data"].is_string() ? a.json["data"].get<std::string>() : "";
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
};

}  // namespace raw_post
