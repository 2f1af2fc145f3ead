// The encounter rows: the day's encounter and the report of its success.
// A spoiled fetch leaves no encounter, is told, and waits for the next
// daybreak; a spoiled report is told where it could not be read and
// changes nothing the player has.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "game/activities/EncountersManager.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kRome = 6;

void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
  // The seeded encounter waits in Lisbon; here it is met in Rome.
  test.server().Db().Execute("UPDATE encounters SET city_id = ?", {kRome});
}

bool Succeeded(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT succeeded_at FROM user_encounters WHERE account_id = ?", {test.account_});
  return !rows.empty() && !rows[0]["succeeded_at"].is_null();
}

BAD_REPLY_DRIVER(EncountersManager::kEncountersScript) {
  const char* script = EncountersManager::kEncountersScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  test.Spoil(script, kind, std::nullopt);
  EncountersManager* manager = EncountersManager::Init(kRome);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(EncountersManager::NextEncounter().has_value());

  const int asked = test.TimesPosted(script);
  manager->RefreshEncounters();
  test.Settle();
  EXPECT_EQ(test.TimesPosted(script), asked) << "not asked again before daybreak";

  EncountersManager::Daybreak();
  test.Settle();
  EXPECT_TRUE(EncountersManager::NextEncounter().has_value());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(EncountersManager::kSuccessScript) {
  const char* script = EncountersManager::kSuccessScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  EncountersManager::Init(kRome);
  test.Settle();
  ASSERT_TRUE(EncountersManager::NextEncounter().has_value());
  const int64_t id = EncountersManager::NextEncounter()->Id;

  test.Spoil(script, kind, std::nullopt);
  EncountersManager::Success(id);
  test.Settle();
  test.Heal();
  const std::string name = kind.name;
  // A readable envelope is only logged, as every reply of the report.
  if (name != "DataNull" && name != "WrongType") test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Succeeded(test));
  test.ExpectTotalsAsTheServers();

  EncountersManager::Success(id);
  test.Settle();
  EXPECT_TRUE(Succeeded(test));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

}  // namespace
