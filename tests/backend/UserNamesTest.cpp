// User names a hostile player makes to read as another player's: invisible
// and direction characters, control characters, compatibility forms. Each
// is refused, nobody's profile changes, and honest names still save.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/UserNames.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::UserNames;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr const char* kSaveScript = "save_user_profile.php";
constexpr int kTaken = AccountScripts::kCodeUsernameTaken;
constexpr int kBad = AccountScripts::kCodeBadFields;

class UserNamesTest : public job_player::JobPlayerTest {
 protected:
  Json Profile(const std::string& uid) {
    const Answer a = Call("get_user_profile.php", uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  Answer Save(const std::string& uid, Fields fields) {
    return Call(kSaveScript, uid, std::move(fields));
  }
  std::string Keys() { return Json(server_.Db().Query("SELECT * FROM user_name_keys")).dump(); }
};

TEST_F(UserNamesTest, ANameThatOnlyLooksLikeAnotherIsRefused) {
  const std::string alice = Registered("device-A", "6");
  const std::string bob = Registered("device-B", "6");
  ASSERT_TRUE(Success(Save(alice, {{"n", "Alice Doe"}, {"un", "alice"}})));
  const Json aliceProfile = Profile(alice);
  const Json bobProfile = Profile(bob);
  const std::string keys = Keys();

  const struct {
    const char* name;
    const char* field;
    std::string value;
    int code;
  } cases[] = {
      {"a zero-width space", "un", "alice\u200B", kBad},
      {"a right-to-left override", "un", "\u202Ealice", kBad},
      {"a zero-width joiner inside", "un", "ali\u200Dce", kBad},
      {"a direction isolate", "un", "alice\u2066", kBad},
      {"a byte order mark", "un", "\uFEFFalice", kBad},
      {"a soft hyphen", "un", "ali\u00ADce", kBad},
      {"a C1 control", "un", "ali\u0085ce", kBad},
      {"an escape", "un", "alice\x1B", kBad},
      {"full-width letters", "un", "\uFF41\uFF4C\uFF49\uFF43\uFF45", kTaken},
      {"full-width capitals", "un", "\uFF21\uFF2C\uFF29\uFF23\uFF25", kTaken},
      {"a variation selector", "un", "alice\uFE0F", kTaken},
      {"a Hangul filler", "un", "alice\u3164", kTaken},
      {"nothing but fillers", "un", "\u3164\u3164\u3164\u3164", kBad},
      {"a name with a right-to-left override", "n", "Bob \u202EeoD", kBad},
      {"a name with a zero-width space", "n", "Bob\u200B Doe", kBad},
      {"a name with a C1 control", "n", "Bob\u009B Doe", kBad},
  };
  for (const auto& c : cases) {
    // A good field beside it is not written either.
    const bool username = std::string(c.field) == "un";
    Fields fields{{c.field, c.value}};
    if (username)
      fields.emplace_back("n", "Bobby Tables");
    else
      fields.emplace_back("un", "bobby");
    ExpectRefused(Save(bob, fields), c.code, c.name);
  }
  EXPECT_EQ(Profile(bob), bobProfile);
  EXPECT_EQ(Profile(alice), aliceProfile);
  EXPECT_EQ(Keys(), keys);

  // Honest names save: his own, accented ones beside plain ones, and hers
  // again in another case.
  EXPECT_TRUE(Success(Save(bob, {{"n", "B\u00F8b"}, {"un", "zo\u00EB"}})));
  const std::string carol = Registered("device-C", "6");
  EXPECT_TRUE(Success(Save(carol, {{"un", "zoe"}})));
  EXPECT_TRUE(Success(Save(alice, {{"un", "Alice"}})));
  EXPECT_EQ(Profile(alice)["username"], "Alice");
  EXPECT_EQ(Profile(bob)["username"], "zo\u00EB");
  // A name given up is free for another.
  ASSERT_TRUE(Success(Save(bob, {{"un", "bobby"}})));
  EXPECT_TRUE(Success(Save(carol, {{"un", "ZO\u00CB"}})));
}

// A name saved before these rules may hold a hidden character; the name it
// imitates is refused beside it.
TEST_F(UserNamesTest, AnOlderNameWithHiddenCharactersStillBlocksItsLookAlike) {
  const std::string mallory = Registered("device-M", "6");
  const std::string bob = Registered("device-B", "6");
  server_.Db().Execute("UPDATE accounts SET username = ? WHERE id = ?",
                       {"al\u202Eice\u200B", AccountOf(mallory)});
  server_.Db().Transaction([&] { UserNames::Prepare(server_.Db()); });
  ExpectRefused(Save(bob, {{"un", "ALICE"}}), kTaken, "the older look-alike");
  EXPECT_TRUE(Success(Save(bob, {{"un", "alicia"}})));
}

}  // namespace
