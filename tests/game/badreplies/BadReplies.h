#pragma once
// The table of bad replies: every script the client posts, each driven
// through every kind of bad reply in the situation where the game calls it.
// A row is one driver function per script, registered with
// BAD_REPLY_DRIVER from any file of this folder; a script without a driver
// fails the table. The fixture gives a player whose totals the client
// has read from the server, and the checks every row makes: a log line
// naming the script, a popup that closes, and totals equal to the server's.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"

namespace bad_replies {

// One kind of bad reply.
struct BadReply {
  const char* name;
  std::function<backend::Fault()> fault;
  // A transport failure, which the request client retries by itself.
  bool transport = false;
};
const std::vector<BadReply>& Kinds();
inline void PrintTo(const BadReply& kind, std::ostream* os) { *os << kind.name; }

// The player's totals, as the client shows them or as the server holds them.
struct Totals {
  int64_t coins = 0;
  int64_t tickets = 0;
  int64_t energy = 0;
  std::map<std::string, int64_t> boosters;
  bool operator==(const Totals&) const = default;
};
void PrintTo(const Totals& t, std::ostream* os);

// Public, so that the drivers, free functions, reach all of it.
class BadReplyTest : public testing_support::GameTest {
 public:
  void SetUp() override;

  // Runs until every request has its reply and what it set off is done.
  void Settle();
  // The next call of the script, or every call until Heal, gets the kind.
  void Spoil(const std::string& script, const BadReply& kind, std::optional<int> times = 1);
  void Heal();

  // Gives the player this much on the server and has the client read it.
  void Give(int64_t coins, int64_t tickets, int64_t energy);
  Totals ServerTotals();
  static Totals ClientTotals();
  // The client shows what the server holds.
  void ExpectTotalsAsTheServers();

  // A log line at warning or above names the script.
  bool LoggedAbout(const std::string& script);
  // An error popup is up with a button the player can use; OK closes it
  // (Restart is the app's way on and is left to the start-up's own test).
  // Returns whether there was one.
  bool AnswerErrorPopup();
  // The row's expectations for a reply the step could not use in the end:
  // a line naming the script and a popup that closes.
  void ExpectToldAndClosed(const std::string& script);

  // Frames, runs and taps, for the drivers.
  using GameTest::BaseUrl;
  using GameTest::Calls;
  using GameTest::Frames;
  using GameTest::RegisterInStartCity;
  using GameTest::RunFor;
  using GameTest::RunUntil;
  using GameTest::server;
  using GameTest::Tap;
  using GameTest::TimesPosted;
  using GameTest::world;

  int64_t account_ = 0;
};

using Driver = std::function<void(BadReplyTest& test, const BadReply& kind)>;

// The drivers by script.
std::map<std::string, Driver>& Drivers();
struct Registrar {
  Registrar(const char* script, Driver driver);
};

// Every script the client posts, from the string constants in its sources.
std::vector<std::string> PostedScripts();

}  // namespace bad_replies

// Registers the body that follows as the row of `script`; inside it `test`
// is the fixture and `kind` the kind of bad reply.
#define BAD_REPLY_DRIVER_CAT2(a, b) a##b
#define BAD_REPLY_DRIVER_CAT(a, b) BAD_REPLY_DRIVER_CAT2(a, b)
#define BAD_REPLY_DRIVER(script)                                                                  \
  static void BAD_REPLY_DRIVER_CAT(BadReplyDriver_, __LINE__)(                                    \
      ::bad_replies::BadReplyTest & test, const ::bad_replies::BadReply& kind);                   \
  static const ::bad_replies::Registrar BAD_REPLY_DRIVER_CAT(badReplyRegistrar_, __LINE__){       \
      script, &BAD_REPLY_DRIVER_CAT(BadReplyDriver_, __LINE__)};                                  \
  static void BAD_REPLY_DRIVER_CAT(BadReplyDriver_, __LINE__)(::bad_replies::BadReplyTest & test, \
                                                              const ::bad_replies::BadReply& kind)
