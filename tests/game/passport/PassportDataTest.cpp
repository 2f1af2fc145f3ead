// The passport's data: the reply of "get_passport.php" read leniently where
// the book can do without a value and refused, with a log line, where it
// cannot; a city record parsed by its own rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "game/passport/PassportData.h"

namespace game {
namespace {

// Runs the passport fetch and its parser against the test backend. Fetch waits for the callback of
// PassportData::Get and keeps two outcomes apart: no answer at all, and an answer the parser
// refused. One test feeds records straight to PassportLocation::Parse; the others go through the
// script, either with the backend's own reply or with a canned body. A refusal must reach the
// caller as an empty reply, so the tests check both layers of the optional.
class PassportDataTest : public testing_support::GameTest {
 protected:
  // Fetches the passport; the outer none when no answer came.
  std::optional<std::optional<PassportReply>> Fetch(const std::string& friendId = "") {
    std::optional<std::optional<PassportReply>> got;
    PassportData::Get(friendId, [&got](std::optional<PassportReply> r) { got = std::move(r); });
    if (!RunUntil([&got] { return got.has_value(); }, 30)) return std::nullopt;
    return got;
  }
};

TEST_F(PassportDataTest, ALocationParsesByItsRules) {
  // Sent as text, "1" still counts as visited, while the unreadable "x" falls back to 0 instead of
  // refusing the record.
  auto parsed = PassportLocation::Parse(
      {{"name", "Rome"}, {"visited", "1"}, {"coming_soon", 0}, {"stars_required", "x"}});
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Id, 0) << "a missing id reads as 0";
  EXPECT_EQ(parsed->Name, "Rome");
  EXPECT_TRUE(parsed->Visited);
  EXPECT_FALSE(parsed->ComingSoon);
  EXPECT_EQ(parsed->StarsRequired, 0) << "lenient in the record";
  EXPECT_EQ((*parsed->json)["name"], "Rome") << "kept whole for its page";

  EXPECT_FALSE(PassportLocation::Parse({{"id", 6}, {"coming_soon", 0}})) << "no \"visited\"";
  // A value that is present but not a number refuses the city just as a missing one does.
  EXPECT_FALSE(PassportLocation::Parse({{"id", 6}, {"visited", "yes"}, {"coming_soon", 0}}));
  // JSON true is no number here: 0 and "0" pass as coming_soon, true does not.
  EXPECT_FALSE(PassportLocation::Parse({{"id", 6}, {"visited", 1}, {"coming_soon", true}}));
}

TEST_F(PassportDataTest, ARegisteredPlayerGetsHisOwnPassport) {
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  const auto got = Fetch();
  ASSERT_TRUE(got.has_value() && got->has_value());
  const PassportReply& reply = **got;
  EXPECT_EQ(reply.LocationId, 6);
  ASSERT_FALSE(reply.Locations.empty());
  bool rome = false;
  for (const PassportLocation& l : reply.Locations)
    if (l.Id == 6) rome = l.Visited && l.Name == "Rome";
  EXPECT_TRUE(rome) << "his start city, visited";
  const auto calls = Calls(PassportData::kScript);
  // Counted before the second fetch below, which posts to the same script.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].Field(PassportData::kFriendField)) << "his own: no friend field";

  // A stranger's passport is refused: the book gets nothing.
  const auto refused = Fetch("20001000001");
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->has_value());
  EXPECT_EQ(Calls(PassportData::kScript).back().Field(PassportData::kFriendField), "20001000001");
}

// Each body lacks or spoils one needed part, so a refusal points to that part alone.
TEST_F(PassportDataTest, AReplyMissingAPartTheBookNeedsIsNotUsed) {
  const struct {
    const char* name;
    const char* body;
  } cases[] = {
      {"no data", R"({"success":true,"code":0})"},
      {"data not an object", R"({"data":[1]})"},
      {"no locations", R"({"data":{"user":{"location_id":6}}})"},
      {"no user", R"({"data":{"locations":[]}})"},
      {"no location_id", R"({"data":{"locations":[],"user":{"name":"A"}}})"},
      {"a location without visited",
       R"({"data":{"locations":[{"id":6,"coming_soon":0}],"user":{"location_id":6}}})"},
      {"a location whose coming_soon is no number",
       R"({"data":{"locations":[{"id":6,"visited":1,"coming_soon":"no"}],"user":{"location_id":6}}})"},
  };
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(PassportData::kScript, c.body);
    // Cleared for each case, or an earlier case's error line would satisfy the check below.
    world().log().Clear();
    const auto got = Fetch();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, PassportData::kScript)) << "a line naming it";
  }
  // Lenient parts missing do not stop it: the user's names and stars.
  Answer(PassportData::kScript,
         R"({"data":{"locations":[{"visited":0,"coming_soon":"0"}],"user":{"location_id":"6"}}})");
  // The record has no id or name and sends numbers as text, yet it passes: "6" reads as location
  // 6.
  const auto lenient = Fetch();
  ASSERT_TRUE(lenient.has_value() && lenient->has_value());
  EXPECT_EQ((*lenient)->LocationId, 6);
  EXPECT_EQ((*lenient)->Locations.size(), 1u);
}

}  // namespace
}  // namespace game
