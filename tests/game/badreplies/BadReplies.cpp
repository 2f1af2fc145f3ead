// The table itself: the kinds of bad reply, the scripts the client posts as
// its sources name them, and one test per script and kind, or a pending
// entry for a script that has no driver yet.
#include "BadReplies.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

namespace fs = std::filesystem;
using namespace game;

namespace bad_replies {

const std::vector<BadReply>& Kinds() {
  // Built on the first call and shared afterwards. Each entry holds a function, so a fault is made
  // only when a driver spoils a call. The trailing true marks the transport kinds; the others
  // leave `transport` false.
  static const std::vector<BadReply> kinds = {
      {"Null", [] { return backend::Fault::NullBody(); }},
      {"Blank", [] { return backend::Fault::WhiteSpaceBody(); }},
      {"Empty", [] { return backend::Fault::EmptyBody(); }},
      {"Html", [] { return backend::Fault::HtmlPage(); }},
      {"ErrorMember", [] { return backend::Fault::ErrorObject(); }},
      {"TruncatedJson", [] { return backend::Fault::MalformedBody(); }},
      {"DataNull", [] { return backend::Fault::Body(R"({"success":true,"code":0,"data":null})"); }},
      {"WrongType",
       [] { return backend::Fault::Body(R"({"success":true,"code":0,"data":[true,"1"]})"); }},
      {"DeepNesting",
       [] {
         // Well-formed JSON all the same: 300 opening brackets, a 1, 300 closing brackets, then
         // the brace that ends the object. Only the depth is unusual.
         return backend::Fault::Body(R"({"success":true,"code":0,"data":)" + std::string(300, '[') +
                                     "1" + std::string(300, ']') + "}");
       }},
      {"DroppedConnection", [] { return backend::Fault::Drop(); }, true},
      {"Http500", [] { return backend::Fault::HttpError(500); }, true},
  };
  return kinds;
}

void PrintTo(const Totals& t, std::ostream* os) {
  *os << "{coins " << t.coins << ", tickets " << t.tickets << ", energy " << t.energy;
  for (const auto& [type, n] : t.boosters) *os << ", " << type << " " << n;
  *os << "}";
}

// The map lives inside the function because registrars in other source files run during static
// initialization, in no fixed order between files; the first one to call creates it.
std::map<std::string, Driver>& Drivers() {
  static std::map<std::string, Driver> drivers;
  return drivers;
}

Registrar::Registrar(const char* script, Driver driver) {
  // `emplace` keeps the entry already there, so a second driver for the same script leaves the
  // first in place.
  Drivers().emplace(script, std::move(driver));
}

// Every test process lists the table's rows at start, so the scan is a plain
// search (a regex over the sources cost a third of a second per process).
std::vector<std::string> PostedScripts() {
  static const std::vector<std::string> posted = [] {
    // The iterator below throws if this folder does not exist, so the path must hold on the
    // machine that runs the tests.
    const fs::path sources = fs::path(TREKVALE_SEED_DIR) / ".." / ".." / "src" / "game";
    const auto nameChar = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    // The set drops repeats, since several sources may quote one script, and sorts the names,
    // which keeps the order of the tests stable.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      // A quoted name of lower-case letters, digits and '_' ending in ".php".
      for (size_t end = s.find(".php\""); end != std::string::npos;
           end = s.find(".php\"", end + 1)) {
        // `end` is at the dot, and `begin` walks back over the name. For "a_b.php" with its
        // opening quote at 0, `end` is 4 and `begin` stops at 1, so 4 + 4 - 1 = 7 characters are
        // taken: the name without its quotes.
        size_t begin = end;
        while (begin > 0 && nameChar(s[begin - 1])) --begin;
        // Skips a bare ".php", a match with nothing before it, and a name whose run of allowed
        // characters does not start right after a quote, such as one with a slash or a capital in
        // it. The test for 0 must come before `s[begin - 1]`.
        if (begin == end || begin == 0 || s[begin - 1] != '"') continue;
        found.insert(s.substr(begin, end + 4 - begin));
      }
    }
    return std::vector<std::string>(found.begin(), found.end());
  }();
  return posted;
}

void BadReplyTest::SetUp() {
  GameTest::SetUp();
  const std::string uid = GiveDevice();
  const auto rows =
      server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
  // A fatal failure in SetUp makes gtest skip the test body, so no driver runs with `account_`
  // still 0.
  ASSERT_FALSE(rows.empty());
  account_ = rows[0]["account_id"].get<int64_t>();
}

void BadReplyTest::Settle() {
  Frames(2);
  // The frames before this let calls about to be made become pending; those after it let the
  // replies take effect. The result is ignored, so a call still pending at the limit does not fail
  // here.
  RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30);
  Frames(2);
}

void BadReplyTest::Spoil(const std::string& script, const BadReply& kind,
                         std::optional<int> times) {
  // The fault is made once, here, and the same value serves all the calls it spoils. An empty
  // `times` keeps it up until Heal.
  server().InjectFault(script, kind.fault(), times);
}

void BadReplyTest::Heal() { server().ClearFaults(); }

void BadReplyTest::Give(int64_t coins, int64_t tickets, int64_t energy) {
  auto& db = server().Db();
  // An upsert, as the account may have no wallet row yet. Energy is a column of the account's own
  // row, so a plain update does there. Boosters are left as they are.
  db.Execute(
      "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
      {account_, coins});
  db.Execute(
      "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
      {account_, tickets});
  db.Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, account_});
  bool read = false;
  CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
  ASSERT_TRUE(RunUntil([&] { return read; }, 10)) << "the client read the totals";
  // Both sides must agree before anything is spoiled, so that a later difference comes from the
  // step under test. A fatal assertion leaves only this function, which is why drivers wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(ClientTotals(), ServerTotals());
}

Totals BadReplyTest::ServerTotals() {
  auto& db = server().Db();
  // Each query names its column `n`, and a missing row counts as 0.
  auto one = [&](const char* sql) {
    const auto rows = db.Query(sql, {account_});
    return rows.empty() ? int64_t{0} : rows[0]["n"].get<int64_t>();
  };
  Totals t;
  t.coins = one("SELECT coins AS n FROM wallets WHERE account_id = ?");
  t.tickets = one("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?");
  t.energy = one("SELECT energy AS n FROM accounts WHERE id = ?");
  // Amounts of 0 are left out here and in ClientTotals. Otherwise a booster the client holds at 0
  // and the server has no row for would make the two maps unequal.
  for (const auto& row :
       db.Query("SELECT booster_type, amount FROM boosters WHERE account_id = ? AND amount > 0",
                {account_}))
    t.boosters[row["booster_type"].get<std::string>()] = row["amount"].get<int64_t>();
  return t;
}

Totals BadReplyTest::ClientTotals() {
  const CurrencyState& s = CurrencyState::Current();
  Totals t{s.coins, s.tickets, s.energy, {}};
  if (s.boosters)
    for (const auto& [type, n] : *s.boosters)
      if (n > 0) t.boosters[type] = n;
  return t;
}

void BadReplyTest::ExpectTotalsAsTheServers() {
  // A refresh still under way would make the client's totals lag behind, so the calls finish
  // first.
  Settle();
  EXPECT_EQ(ClientTotals(), ServerTotals()) << "the client shows what the server holds";
}

bool BadReplyTest::LoggedAbout(const std::string& script) {
  for (const auto& line : world().log().Lines())
    if (line.level >= engine::LogLevel::Warning && line.text.find(script) != std::string::npos)
      return true;
  return false;
}

bool BadReplyTest::AnswerErrorPopup() {
  SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance();
  if (!popup) return false;
  // The popup may be destroyed by the tap, after which the raw pointer must not be used; the
  // reference then tests false.
  engine::Ref<SimplePopupHandler> held(popup);
  if (popup->OkeyButton && popup->OkeyButton->activeInHierarchy()) {
    popup->OkeyButton->SendMessage("Clicked");
    Frames(2);
    EXPECT_FALSE(held) << "OK closes the popup";
  } else {
    EXPECT_TRUE(popup->RestartButton && popup->RestartButton->activeInHierarchy())
        << "the popup offers a way on";
    // Restart is only checked, not tapped, so the popup is removed by hand to leave the screen
    // free for the rest of the driver.
    engine::Destroy(popup->gameObject());
    Frames(2);
  }
  return true;
}

void BadReplyTest::ExpectToldAndClosed(const std::string& script) {
  // Both checks are non-fatal, so the popup is answered even when the log line is missing. Drivers
  // rely on it being gone afterwards.
  EXPECT_TRUE(LoggedAbout(script)) << "a log line names " << script;
  EXPECT_TRUE(AnswerErrorPopup()) << "the player sees that " << script << " failed";
}

namespace {

class BadReplyRowTest : public BadReplyTest,
                        public ::testing::WithParamInterface<std::tuple<std::string, BadReply>> {};

TEST_P(BadReplyRowTest, TheStepFailsVisiblyLeadsOnAndLosesNothing) {
  const auto& [script, kind] = GetParam();
  // `at` cannot miss, because the parameters come from DrivenScripts, which keeps only scripts
  // with a driver.
  Drivers().at(script)(*this, kind);
}

// Together with PendingScripts this splits the posted scripts in two, so each gets either its rows
// or one failing entry. gtest calls both after static initialization, when the registrars of all
// files have run.
std::vector<std::string> DrivenScripts() {
  std::vector<std::string> out;
  for (const std::string& script : PostedScripts())
    if (Drivers().count(script)) out.push_back(script);
  return out;
}

std::vector<std::string> PendingScripts() {
  std::vector<std::string> out;
  for (const std::string& script : PostedScripts())
    if (!Drivers().count(script)) out.push_back(script);
  return out;
}

std::string TestName(const std::string& script) {
  std::string name;
  // gtest allows only letters, digits and underscores here, so "a_b.php" becomes "a_b_php". The
  // cast matters because `isalnum` is undefined for negative values.
  for (char c : script) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Every driven script is paired with every kind: 5 scripts and 11 kinds make 55 tests, with names
// ending like "a_b_php_Http500".
INSTANTIATE_TEST_SUITE_P(Scripts, BadReplyRowTest,
                         ::testing::Combine(::testing::ValuesIn(DrivenScripts()),
                                            ::testing::ValuesIn(Kinds())),
                         [](const auto& info) {
                           return TestName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A script the client posts without a row fails here, so that a new
// script joins the table with its driver.
class BadReplyPendingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadReplyPendingTest, HasADriver) {
  // Fails unconditionally, as being in the list is already the fault reported.
  ADD_FAILURE() << GetParam()
                << " has no driver in the table of bad replies: register one with "
                   "BAD_REPLY_DRIVER in tests/game/badreplies/";
}

INSTANTIATE_TEST_SUITE_P(Scripts, BadReplyPendingTest, ::testing::ValuesIn(PendingScripts()),
                         [](const auto& info) { return TestName(info.param); });
// Once every script has a driver the list is empty, and gtest would otherwise report the suite
// without instances as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BadReplyPendingTest);

// A driver for a script the client does not post drives nothing.
TEST(BadReplyTable, EveryDriverIsForAScriptTheClientPosts) {
  const std::vector<std::string> posted = PostedScripts();
  // An empty scan would leave both suites without tests and the table would pass unnoticed; this
  // floor catches that.
  EXPECT_GE(posted.size(), 28u) << "the scan finds the client's scripts";
  for (const auto& [script, driver] : Drivers())
    EXPECT_NE(std::find(posted.begin(), posted.end(), script), posted.end()) << script;
}

}  // namespace
}  // namespace bad_replies
