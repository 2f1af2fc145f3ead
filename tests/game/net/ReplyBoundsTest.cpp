// Replies past the client's bounds, too long or nested too deep, take the
// feature's failure path: the client neither holds them nor logs them whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"
#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"

using namespace game;

namespace {

constexpr const char* kScript = "bounds.php";
constexpr size_t kShortLine = 4096;

std::string Envelope(const std::string& data) {
  return R"({"success":true,"code":0,"data":)" + data + "}";
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The body is made when its case runs: every test process lists the cases,
// and megabytes copied at each start cost more than the cases themselves.
struct BoundsCase {
  const char* name;
  std::string (*body)();
  bool usable;
  const char* logged;  // a line holding this is written; nullptr: not checked
  size_t posts;        // a transport failure is retried once
  bool bodyDropped;    // the client kept nothing of the body
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class ReplyBoundsTest : public testing_support::GameTest,
                        public ::testing::WithParamInterface<BoundsCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    server().Handle(kScript, [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope());
    });
  }
};

TEST_P(ReplyBoundsTest, BoundsDecideTheReplyAndTheLogStaysShort) {
  const BoundsCase& c = GetParam();
  const std::string body = c.body();
  server().InjectFault(kScript, backend::Fault::Body(body), std::nullopt);
  int calls = 0;
  std::optional<std::string> reply;
  WwwManager::DoPost(ApiUrl() + kScript, {}, [&](const std::optional<std::string>& r) {
    ++calls;
    reply = r;
  });
  ASSERT_TRUE(RunUntil([&] { return WwwManager::PendingCalls().empty(); }, 120));
  Frames(2);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reply.has_value(), c.usable);
  // Compared without printing: a failure would print megabytes.
  if (c.usable && reply) {
    EXPECT_TRUE(*reply == body);
  }
  size_t posts = 0;
  for (const auto& s : ScriptsPosted()) posts += s == kScript;
  EXPECT_EQ(posts, c.posts);
  if (c.logged) {
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged)) << c.logged;
  }
  for (const auto& line : world().log().Lines())
    EXPECT_LT(line.text.size(), kShortLine) << line.text.substr(0, 200);
  if (c.bodyDropped) {
    auto errors = world().log().Texts(engine::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Response: "), errors.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyBoundsTest,
    ::testing::Values(
        BoundsCase{"UsableButOverTheSizeLimit",
                   [] {
                     return Envelope('"' + std::string(engine::WebRequest::kDefaultMaxBytes, 'x') +
                                     '"');
                   },
                   false, "reply over 8388608 bytes", 2, true},
        BoundsCase{"NestedOnePastTheLimit", [] { return Envelope(Nested(JsonReader::kMaxDepth)); },
                   false, "Response: {\"success\":true", 1, false},
        BoundsCase{"NestedAtTheLimit", [] { return Envelope(Nested(JsonReader::kMaxDepth - 1)); },
                   true, nullptr, 1, false},
        // Just under the size limit, so only the depth stops it.
        BoundsCase{"AStreamOfOpenBrackets",
                   [] { return std::string(engine::WebRequest::kDefaultMaxBytes - 1, '['); }, false,
                   "Response: [[[[", 1, false},
        BoundsCase{
            "AnErrorWithALongBody",
            [] { return R"({"error":"db down","trace":")" + std::string(1 << 20, 't') + "\"}"; },
            false, "returned an error", 1, false},
        BoundsCase{"LongWhiteSpace", [] { return std::string(1 << 20, ' '); }, false,
                   "returned unparceable json", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
