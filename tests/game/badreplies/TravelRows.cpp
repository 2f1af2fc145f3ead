// The globe's rows, on a trip by bus from Rome to Lisbon. A globe that
// cannot be read is asked again, then told, and offers a retry that plays
// the trip; a trip's reply that cannot be used is asked again with its
// request id, then told, and its retry moves the player once.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 60;
constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr const char* kArrival = "ArrivingToLisbon";

// A registered player in Rome with a bus ticket to Lisbon ready to go.
int64_t ReadyTicket(BadReplyTest& test) {
  auto& db = test.server().Db();
  db.Execute(
      "UPDATE accounts SET registered = 1, registered_at = 1, current_city_id = ? "
      "WHERE id = ?",
      {kRome, test.account_});
  db.Execute(
      "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
      "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, ?, 4, 20, 0, 0, 0)",
      {test.account_, kRome, kLisbon});
  engine::SceneManager::Register(kArrival,
                                 [](engine::Scene&) { engine::GameObject::Create(kArrival); });
  return db.Query("SELECT MAX(id) AS id FROM travel_tickets")[0]["id"];
}

TextPopupScript* Offer() { return engine::FindObjectOfType<TextPopupScript>(); }

bool Arrived() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == kArrival;
}

int64_t ServerCity(BadReplyTest& test) {
  return test.server().Db().Query("SELECT current_city_id AS c FROM accounts WHERE id = ?",
                                  {test.account_})[0]["c"];
}

void PlayTrip(BadReplyTest& test, const std::string& script, const BadReply& kind) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  const int64_t ticket = ReadyTicket(test);
  test.Spoil(script, kind, std::nullopt);
  GlobeScript::Travel(ticket, kRome, kLisbon, TransportationTypes::BUS, 20, -1);
  ASSERT_TRUE(test.RunUntil([] { return Offer() != nullptr; }, kLimit))
      << "a retry or the way back is offered";
  EXPECT_FALSE(Arrived());
  EXPECT_EQ(ServerCity(test), kRome);
  test.Heal();
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the retry ends in Lisbon, the ticket used once.
  Offer()->YesClicked();
  ASSERT_TRUE(test.RunUntil(Arrived, kLimit));
  EXPECT_EQ(ServerCity(test), kLisbon);
  EXPECT_TRUE(test.server()
                  .Db()
                  .Query("SELECT id FROM travel_tickets WHERE id = ? AND used_at IS NULL", {ticket})
                  .empty());
}

BAD_REPLY_DRIVER(GlobeScript::kGlobeScript) { PlayTrip(test, GlobeScript::kGlobeScript, kind); }

BAD_REPLY_DRIVER(GlobeTraveler::kTravelScript) {
  PlayTrip(test, GlobeTraveler::kTravelScript, kind);
}

}  // namespace
