// The user-data record against the loopback backend: loading once a
// session, the batched, forced and retried writes, the piggy bank, the pass
// and trips parts, and replies that must never cost the player's progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PiggybankData.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;

namespace {

// The script names serve as keys three times over: for the handlers set in SetUp, for the faults
// the tests inject, and for filtering the received calls in Writes and Loads.
constexpr const char* kLoad = "get_user_additional_info.php";
constexpr const char* kSave = "set_user_additional_info.php";
constexpr const char* kPiggyText = "Your piggy bank is full!";
// The remote defaults the tests run with.
constexpr int64_t kMaxAmount = 10000;
constexpr int64_t kTimerSeconds = 72 * 3600;

// Every member set, in the order and form the client writes them.
constexpr const char* kFullRecord =
    R"({"Piggybank":{"ExpiresAt":1700300000,"Amount":4200,"Seen":true,"SeenFull":false},)"
    R"("Pass":{"Season":3,"ExpiresAt":1700500000,"Tier":2,"Tokens":35,"ClaimedTiers":[1,2,5],)"
    R"("Missions":{"ExpiresAt":1700400000,"Missions":[)"
    R"({"MissionType":1,"Reward":5,"Target":10,"Current":4,"Claimed":false},)"
    R"({"MissionType":8,"Reward":7,"Target":2,"Current":2,"Claimed":true}]}},)"
    R"("Trips":{"LocationTrips":[{"LocationId":9007199254740993,"CurrentStepOrder":2,"CurrentStepTries":1}]}})";

// The backend's side: what it has stored for the player, as text.
struct StoredRecord {
  // The script handlers and the test body both use the text, so every access takes this lock
  // first.
  std::mutex mutex;
  // No value means the player has nothing stored, which is different from a stored record whose
  // parts are all null.
  std::optional<std::string> text;
};

class UserDataTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // A zone away from UTC shows which clock the stored times follow.
    world().clock().Set(1'700'000'000, 2 * 3600);
    FirebaseManager::EnsureCreated();
    // Day 20 is past the piggy bank's first day of 15, so IncreasePiggy takes effect unless a test
    // sets an earlier day.
    CurrencyManager::SetTrekvaleDay(20);
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation("PIGGY_PUSH", "en", kPiggyText);
    engine::LocalizationManager::AddSource(std::move(src));

    // The handlers capture their own copy of the shared pointer, not the fixture, so the record
    // stays alive for as long as a handler does.
    auto stored = stored_;
    server().Handle(kLoad, [stored](const backend::ScriptCall&) {
      std::lock_guard lock(stored->mutex);
      // Null data with code 1 is how a new player looks, and the client loads an empty record from
      // it. A success with code 0 and no data counts as a failed load instead, as the row
      // CodeZeroWithoutData shows.
      if (!stored->text) return backend::Reply::Json(backend::Envelope(nullptr, true, 1));
      // The stored text is pasted into the reply unparsed, so wrong types, odd letter case and
      // numbers written as text reach the client exactly as a test stored them. Store("[1,2]")
      // gives a reply ending in "data":[1,2]}.
      return backend::Reply::Text(R"({"success":true,"code":0,"data":)" + *stored->text + "}",
                                  backend::kJsonType);
    });
    server().Handle(kSave, [stored](const backend::ScriptCall& call) {
      std::lock_guard lock(stored->mutex);
      // A write replaces the stored text as a whole, so a later load hands back what the client
      // last sent.
      stored->text = call.Field("data");
      return backend::Reply::Json(backend::Envelope());
    });
  }

  void Store(const std::string& text) {
    std::lock_guard lock(stored_->mutex);
    stored_->text = text;
  }

  std::optional<std::string> StoredText() {
    std::lock_guard lock(stored_->mutex);
    return stored_->text;
  }

  static UserDataManager* M() { return UserDataManager::Instance(); }

  // Asks for the record and runs until the reply has been handled.
  void Load() {
    // The wait ends when pendingInit clears, which happens for a failed load as well, so tests
    // check Initialized() themselves. An ASSERT in a helper leaves only the helper, and the
    // calling test runs on.
    UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return !M()->pendingInit; }, 30)) << "the load never answered";
  }

  // What each write sent, oldest first.
  std::vector<std::string> Writes() {
    // This counts what the server received, not what it accepted: a write answered by an injected
    // fault is listed too. A write without a data field appears as a placeholder, so it still
    // counts but cannot match a record.
    std::vector<std::string> out;
    for (auto& call : server().Received())
      if (call.script == kSave) out.push_back(call.Field("data").value_or("<no data field>"));
    return out;
  }
  size_t Loads() {
    size_t n = 0;
    for (auto& call : server().Received()) n += call.script == kLoad;
    return n;
  }

  // Runs until every request has been answered.
  void Settle() {
    // Only calls already pending are waited for. A changed record whose save window is still open
    // has no call yet, so a test that wants that write first runs until IsDirty clears and then
    // settles.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
    Frames(1);
  }

  static int64_t LocalNow() { return engine::World::Current().clock().LocalUnixNow(); }
  static const platform::LocalNotificationsStandIn& Notifications() {
    return platform::LocalNotificationsStandIn::Current();
  }

  std::shared_ptr<StoredRecord> stored_ = std::make_shared<StoredRecord>();
};

TEST_F(UserDataTest, LoadsOncePerSessionAndAgainAfterAFailedLoad) {
  // The fault is used up by one call, so the second load in this test reaches the scripted
  // handler. Two Init calls in a row must give one request, and the failed one must leave the way
  // open for another.
  server().InjectFault(kLoad, backend::Fault::Body(R"({"success":false,"code":0})"), 1);
  UserDataManager::Init();
  UserDataManager::Init();  // while the first is under way
  ASSERT_TRUE(RunUntil([] { return !M()->pendingInit; }, 30));
  EXPECT_FALSE(UserDataManager::Initialized());
  EXPECT_EQ(UserDataManager::AdditionalData(), nullptr);
  EXPECT_EQ(Loads(), 1u);

  Load();  // start-up failed; the next city asks again
  ASSERT_TRUE(UserDataManager::Initialized());
  ASSERT_NE(UserDataManager::AdditionalData(), nullptr);
  EXPECT_EQ(*UserDataManager::AdditionalData(), UserAdditionalData{});

  // Once a load has succeeded, Init asks for nothing, so the count stays at the two loads made
  // above.
  UserDataManager::Init();
  Settle();
  EXPECT_EQ(Loads(), 2u);
}

TEST_F(UserDataTest, WithoutAUserIdNothingIsAskedFor) {
  // Without the id no load is started at all, so pendingInit must not be left set, or anything
  // waiting for it to clear would hang.
  engine::PlayerPrefs::DeleteKey("uid");
  UserDataManager::Init();
  EXPECT_FALSE(M()->pendingInit);
  Frames(5);
  EXPECT_EQ(Loads(), 0u);
}

// One reply to the load request and what must come of it. A row uses either an injected reply or
// stored text; with neither, the backend answers as for a new player.
struct LoadRow {
  const char* name;
  std::optional<backend::Fault> reply;  // none: the scripted backend answers
  const char* stored;                   // what the scripted backend holds (null: nothing)
  bool loads;
  const char* logged;  // part of a line the client must write ("" for none)
};

// GoogleTest finds this overload through the row's type and prints the row's name in its messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.name; }

class LoadReplyTest : public UserDataTest, public ::testing::WithParamInterface<LoadRow> {};

// Whatever the reply, the record is either the backend's or untouched, and a
// record that did not load is never written back.
TEST_P(LoadReplyTest, EitherTakesTheBackendsRecordOrKeepsNoneAndWritesNothing) {
  const LoadRow& row = GetParam();
  if (row.stored) Store(row.stored);
  if (row.reply) server().InjectFault(kLoad, *row.reply);
  Load();
  EXPECT_EQ(UserDataManager::Initialized(), row.loads);
  // An empty string has the terminator as its first character, so rows that expect no log line
  // skip this check. Either log level is accepted.
  if (*row.logged) {
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, row.logged) ||
                Logged(engine::LogLevel::Error, row.logged))
        << "expected a line with: " << row.logged;
  }

  // Features go on using the record.
  UserDataManager::IncreasePiggy(300);
  UserDataManager::GetUserTrips();
  UserDataManager::SetDirty(true);
  world().SetFocus(false);
  // Eleven seconds outlast the ten-second save window. Together with the forced save, the lost
  // focus and the quit, this gives each way of writing a chance to run, so an empty list below
  // means that none of them let a record out.
  RunFor(11);
  world().Quit();
  Settle();

  if (!row.loads) {
    EXPECT_EQ(UserDataManager::AdditionalData(), nullptr);
    EXPECT_EQ(UserDataManager::GetPiggybankData(), nullptr);
    // GoogleTest evaluates the streamed message only when the check fails, and then the list has
    // an entry, so front() is never called on an empty vector.
    EXPECT_TRUE(Writes().empty()) << Writes().front();
    // The load is what sets this preference, so a failed load must leave the key absent, even
    // after the IncreasePiggy call above.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserDataManager::kLastSeenPiggyScorePref));
  } else {
    EXPECT_FALSE(Writes().empty());
  }
}

// The rows run from good records, through envelopes that refuse or lack data, to wrong types
// inside the record and bodies that cannot be read. One bad member fails the whole load, and the
// log names its path: Missions[1] is the second mission, while the first, with only a Target, is
// fine. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoadReplyTest,
    ::testing::Values(
        LoadRow{"NewPlayer", std::nullopt, nullptr, true, ""},
        LoadRow{"StoredRecord", std::nullopt, kFullRecord, true, ""},
        LoadRow{"Refused", backend::Fault::Body(R"({"success":false,"code":0,"data":{}})"), nullptr,
                false, "the backend refused it, code 0"},
        LoadRow{"CodeZeroWithoutData", backend::Fault::Body(R"({"success":true,"code":0})"),
                nullptr, false, "carries no record"},
        LoadRow{"UnknownCode", backend::Fault::Body(R"({"success":true,"code":7,"data":{}})"),
                nullptr, false, "code 7"},
        LoadRow{"AmountOfTheWrongType", std::nullopt,
                R"({"Piggybank":{"Amount":"lots","Seen":true},"Pass":null})", false,
                "data.Piggybank.Amount is not a whole number"},
        LoadRow{"PartThatIsNoObject", std::nullopt, R"({"Pass":5})", false,
                "data.Pass is not an object"},
        LoadRow{"BadMissionDeepInside", std::nullopt,
                R"({"Pass":{"Missions":{"Missions":[{"Target":1},{"Claimed":"maybe"}]}}})", false,
                "data.Pass.Missions.Missions[1].Claimed is not a flag"},
        LoadRow{"TierTooLarge", std::nullopt, R"({"Pass":{"Tier":99999999999}})", false,
                "data.Pass.Tier"},
        LoadRow{"DataThatIsNoRecord", std::nullopt, R"([1,2])", false, "data is not an object"},
        LoadRow{"DataTextThatIsNoRecord", std::nullopt, R"("{oops")", false,
                "holds no JSON object"},
        LoadRow{"MalformedBody", backend::Fault::MalformedBody(), nullptr, false,
                "no usable reply"},
        LoadRow{"HtmlPage", backend::Fault::HtmlPage(), nullptr, false, "no usable reply"}),
    [](const auto& info) { return std::string(info.param.name); });

// The amount of 4200 from the full record reaches the preference during the load itself, with no
// call to GetPiggybankData.
TEST_F(UserDataTest, StoredPiggyAmountIsRememberedAtLoad) {
  Store(kFullRecord);
  Load();
  EXPECT_EQ(engine::PlayerPrefs::GetString(UserDataManager::kLastSeenPiggyScorePref), "4200");
}

TEST_F(UserDataTest, AfterAnAccountLinkABadLoadKeepsTheOldRecordAndWritesNothing) {
  Store(kFullRecord);
  Load();
  // This is a copy, because AdditionalData() gives a pointer to the live record and comparing that
  // with itself would prove nothing.
  const UserAdditionalData before = *UserDataManager::AdditionalData();

  // The link takes the server's progress: the manager goes, the record stays.
  UserDataManager::Initialized() = false;
  // A frame runs after the destroy so that the old manager is gone before Load, and a new one
  // handles the reply. The record does not belong to the manager's object and outlives it.
  engine::Destroy(M()->gameObject());
  Frames(1);
  // The envelope reports success and only the Pass part is bad, so the client has to check the
  // whole record before it replaces any of the old one.
  server().InjectFault(kLoad,
                       backend::Fault::Body(R"({"success":true,"code":0,"data":{"Pass":"x"}})"), 1);
  Load();
  EXPECT_FALSE(UserDataManager::Initialized());
  ASSERT_NE(UserDataManager::AdditionalData(), nullptr);
  EXPECT_EQ(*UserDataManager::AdditionalData(), before);
  // Until a load succeeds the kept record is not the player's to change.
  EXPECT_EQ(UserDataManager::GetPassData(), nullptr);
  UserDataManager::IncreasePiggy(500);
  UserDataManager::SetDirty(true);
  world().SetFocus(false);
  Settle();
  EXPECT_TRUE(Writes().empty());

  // A reply that lands after its manager was replaced is not taken either.
  Store(R"({"Piggybank":{"Amount":1}})");
  // The delay keeps the reply on its way while the manager that asked for it is destroyed.
  server().InjectFault(kLoad, backend::Fault::Delay(std::chrono::milliseconds(100)), 1);
  UserDataManager::Init();
  engine::Destroy(M()->gameObject());
  Settle();
  EXPECT_FALSE(UserDataManager::Initialized());
  EXPECT_EQ(*UserDataManager::AdditionalData(), before);

  Load();
  ASSERT_TRUE(UserDataManager::Initialized());
  // The amount is now 1 and no longer 4200, so the stored record replaced the kept one as soon as
  // a load succeeded.
  EXPECT_EQ(UserDataManager::AdditionalData()->Piggybank->Amount, 1);
}

TEST_F(UserDataTest, ChangesWithinTheWindowGoOutAsOneWriteAfterItCloses) {
  Load();
  Frames(3);
  const double opened = engine::Time::realtimeSinceStartup();
  for (int i = 0; i < 7; ++i) {  // 3 s of changes
    UserDataManager::IncreasePiggy(100);
    RunFor(0.5);
  }
  // The first change fixes the time of the save and later ones leave it alone. If each change
  // moved it, a player who kept earning would never reach a write.
  EXPECT_DOUBLE_EQ(M()->nextSaveTime, opened + M()->backendUpdateMinInterval);
  EXPECT_TRUE(M()->IsDirty);
  ASSERT_TRUE(RunUntil([] { return !M()->IsDirty; }, 12));
  const double sent = engine::Time::realtimeSinceStartup();
  // The save is checked on every thirtieth frame, so it goes out at the first such frame after the
  // window closes. That is why up to half a second plus one frame is allowed on top of the ten
  // seconds.
  EXPECT_GE(sent, opened + 10);
  EXPECT_LT(sent, opened + 10 + 0.5 + kFrame);
  EXPECT_EQ(engine::Time::frameCount() % 30, 0);
  EXPECT_DOUBLE_EQ(M()->lastSave, sent);

  Settle();
  // A further 120 frames contain four of those checks, enough for an unwanted second write to
  // show.
  Frames(120);
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_THAT(writes[0], ::testing::HasSubstr(R"("Amount":700)"));
  EXPECT_FALSE(M()->IsDirty);

  // A later change opens a new window of its own.
  const double second = engine::Time::realtimeSinceStartup();
  UserDataManager::SetPiggySeen();
  EXPECT_DOUBLE_EQ(M()->nextSaveTime, second + 10);
  ASSERT_TRUE(RunUntil([] { return !M()->IsDirty; }, 12));
  EXPECT_GE(engine::Time::realtimeSinceStartup(), second + 10);
  Settle();
  EXPECT_EQ(Writes().size(), 2u);
}

TEST_F(UserDataTest, ForcedSaveWritesAtOnceInsideAnOpenWindow) {
  Load();
  UserDataManager::IncreasePiggy(100);  // opens the window
  RunFor(2);
  UserDataManager::IncreasePiggy(50);
  UserDataManager::SetDirty(true);
  // The flag clears when the write is sent, not when the answer comes. That also takes back the
  // save the open window was waiting for, so both changes, 100 and 50, travel in one write.
  EXPECT_FALSE(M()->IsDirty);
  Settle();
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_THAT(Writes()[0], ::testing::HasSubstr(R"("Amount":150)"));
  RunFor(10);  // past the window: nothing left to send
  EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(UserDataTest, LosingFocusAndQuittingAlwaysWrite) {
  Load();
  struct Case {
    const char* name;
    bool dirty;
    bool quit;
  };
  const Case cases[] = {
      {"focus lost, nothing changed", false, false},
      {"focus lost with a change", true, false},
      {"quit with a change", true, true},  // last: a world quits once
  };
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dirty) UserDataManager::ResetPassData(7);
    // The case before left the game without focus, so it has to be regained for the next loss to
    // be a real change. It must neither write nor clear a waiting change.
    world().SetFocus(true);  // gaining focus writes nothing
    EXPECT_EQ(c.dirty, M()->IsDirty);
    if (c.quit)
      world().Quit();
    else
      world().SetFocus(false);
    EXPECT_FALSE(M()->IsDirty);
    Settle();
    // The counter goes up by one per case, so each case must add exactly one write, including the
    // one where nothing had changed.
    ASSERT_EQ(Writes().size(), ++expected);
    EXPECT_EQ(UserDataManager::AdditionalData()->ToJson().dump(), Writes().back());
  }
}

struct FailedWriteRow {
  const char* name;
  backend::Fault fault;
  const char* logged;
};

void PrintTo(const FailedWriteRow& row, std::ostream* os) { *os << row.name; }

class FailedWriteTest : public UserDataTest,
                        public ::testing::WithParamInterface<FailedWriteRow> {};

TEST_P(FailedWriteTest, IsSentAgainEveryThirtyFramesUntilAccepted) {
  Load();
  // Two writes fail and the third reaches the handler, which gives the three writes expected
  // below.
  server().InjectFault(kSave, GetParam().fault, 2);
  UserDataManager::IncreasePiggy(100);
  // Frames at which a write went out.
  std::vector<long> sent;
  double lastSave = M()->lastSave;
  // lastSave changes whenever a write goes out, so comparing it at each poll records the frame of
  // each attempt. The limit of 20 seconds covers one ten-second window and the quick retries; if
  // each retry waited for a window of its own, the third write would come only after about 30
  // seconds and the test would fail.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (M()->lastSave != lastSave) sent.push_back(engine::Time::frameCount());
        lastSave = M()->lastSave;
        return sent.size() == 3 && WwwManager::PendingCalls().empty();
      },
      20));
  Frames(120);
  EXPECT_EQ(Writes().size(), 3u);
  EXPECT_FALSE(M()->IsDirty);
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i] % 30, 0) << "write " << i;
    if (i > 0) {
      EXPECT_GE(sent[i] - sent[i - 1], 30) << "write " << i;
    }
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, GetParam().logged));
  // The backend ends up with the record as it is.
  EXPECT_EQ(StoredText(), UserDataManager::AdditionalData()->ToJson().dump());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedWriteTest,
    ::testing::Values(
        FailedWriteRow{"Refused", backend::Fault::Body(R"({"success":false,"code":0})"),
                       "the backend refused it, code 0"},
        FailedWriteRow{"OtherCode", backend::Fault::Body(R"({"success":true,"code":2})"),
                       "the backend refused it, code 2"},
        FailedWriteRow{"Malformed", backend::Fault::MalformedBody(), "it is sent again later"}),
    [](const auto& info) { return std::string(info.param.name); });

// A record the backend will never take would be sent again for ever and
// hold back every later change.
TEST_F(UserDataTest, ARecordTheBackendWillNotTakeIsReplacedByTheStoredOne) {
  // The text has the exact form the client writes for an empty record, so it can be compared with
  // ToJson().dump() character by character below.
  Store(R"({"Piggybank":null,"Pass":null,"Trips":null})");
  Load();
  // Code 24 is handled unlike the codes in the rows above: the client does not send the record
  // again, but drops its change and loads the stored record.
  server().InjectFault(kSave, backend::Fault::Body(R"({"success":false,"code":24})"), 1);
  UserDataManager::IncreasePiggy(100);
  UserDataManager::SetDirty(true);
  Settle();
  // The first Settle covers the refused write, the second the load that follows from it.
  Settle();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, UserDataManager::kSaveNotAllowedLog));
  EXPECT_EQ(Loads(), 2u);
  EXPECT_FALSE(M()->IsDirty);
  EXPECT_EQ(UserDataManager::AdditionalData()->ToJson().dump(), *StoredText());
  Frames(120);
  EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(UserDataTest, AChangeDuringAWriteGoesOutWithTheNextOne) {
  Load();
  UserDataManager::SetDirty(true);
  // The first write carries the record as it was when sent. Its success must not clear the flag
  // set by this later change, or the 100 would never be sent.
  UserDataManager::IncreasePiggy(100);  // while the write is on its way
  EXPECT_TRUE(M()->IsDirty);
  Settle();
  ASSERT_TRUE(RunUntil([] { return !M()->IsDirty; }, 12));
  Settle();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], R"({"Piggybank":null,"Pass":null,"Trips":null})");
  EXPECT_THAT(writes[1], ::testing::HasSubstr(R"("Amount":100)"));
}

struct IncreaseRow {
  int64_t start;
  int64_t add;
  bool changed;
  int64_t amount;
  bool fills;  // starts the purchase window
};

TEST_F(UserDataTest, PiggyIncreaseAmountBelowAtAndPastTheMaximum) {
  // With a maximum of 10000, 9500 + 499 stays one short and 9500 + 500 just fills the bank. The
  // largest int64_t added to 9000 would overflow if the sum were taken before the cap. A bank that
  // is already full reports no change and must not start its window again.
  const IncreaseRow rows[] = {
      {0, 500, true, 500, false},
      {9500, 499, true, 9999, false},
      {9500, 500, true, kMaxAmount, true},
      {9000, 5000, true, kMaxAmount, true},
      {9000, std::numeric_limits<int64_t>::max(), true, kMaxAmount, true},
      {kMaxAmount, 1, false, kMaxAmount, false},
  };
  for (const IncreaseRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.start) + " + " + std::to_string(r.add));
    PiggybankData piggy;
    piggy.Amount = r.start;
    // Both flags start as true, so the test can see that filling the bank clears SeenFull and
    // leaves Seen alone.
    piggy.SeenFull = true;
    piggy.Seen = true;
    // The call log carries over from row to row, so each row compares with the count taken just
    // before it.
    const size_t scheduledBefore = Notifications().calls().Count("Schedule");
    EXPECT_EQ(piggy.IncreaseAmount(r.add), r.changed);
    EXPECT_EQ(piggy.Amount, r.amount);
    EXPECT_TRUE(piggy.Seen);
    if (!r.fills) {
      EXPECT_EQ(piggy.ExpiresAt, 0);
      EXPECT_TRUE(piggy.SeenFull);
      EXPECT_EQ(Notifications().calls().Count("Schedule"), scheduledBefore);
      continue;
    }
    EXPECT_TRUE(piggy.Full());
    EXPECT_FALSE(piggy.SeenFull);
    // The window is counted from the local clock, not UTC: filled at local 1700007200, the bank
    // expires 259200 seconds later, at 1700266400.
    EXPECT_EQ(piggy.ExpiresAt, LocalNow() + kTimerSeconds);
    EXPECT_FALSE(piggy.Expired());
    ASSERT_EQ(Notifications().calls().Count("Schedule"), scheduledBefore + 1);
    auto pending = Notifications().Scheduled();
    ASSERT_EQ(pending.size(), 1u);  // one per key: a new one replaces the old
    EXPECT_EQ(pending[0].notification.title, "Trekvale");
    EXPECT_EQ(pending[0].notification.text, std::string("🐷💰 ") + kPiggyText);
    // The reminder fires three hours before the window ends, which is 69 hours after the bank was
    // filled.
    EXPECT_EQ(pending[0].notification.fireTime, piggy.ExpiresAt - 3 * 3600);
    EXPECT_EQ(pending[0].channelId, "trekvale_notifications");
  }
}

TEST_F(UserDataTest, PiggyReminderIsSkippedWhileNotificationsAreOff) {
  engine::PlayerPrefs::SetInt("NotificationSetting", 0);
  PiggybankData piggy;
  piggy.Amount = kMaxAmount - 1;
  EXPECT_TRUE(piggy.IncreaseAmount(1));
  // The setting turns off the reminder only; the purchase window starts all the same.
  EXPECT_EQ(piggy.ExpiresAt, LocalNow() + kTimerSeconds);
  EXPECT_TRUE(Notifications().calls().All().empty());
}

TEST_F(UserDataTest, PiggyRecordIsRenewedWhenMissingOrExpiredAndStartsItsWindowWhenFull) {
  struct Case {
    const char* name;
    std::string stored;
    int64_t amount;
    bool windowStarts;
    bool dirty;
  };
  // The clock moves on while the cases load, but now - 1 stays in the past and now + 3600 is far
  // enough ahead to stay in the future.
  const int64_t now = LocalNow();
  const Case cases[] = {
      {"no piggy bank", "{}", 0, false, true},
      {"expired",
       R"({"Piggybank":{"ExpiresAt":)" + std::to_string(now - 1) + R"(,"Amount":10000}})", 0, false,
       true},
      {"running",
       R"({"Piggybank":{"ExpiresAt":)" + std::to_string(now + 3600) + R"(,"Amount":10000}})",
       kMaxAmount, false, false},
      {"full, window not started", R"({"Piggybank":{"ExpiresAt":0,"Amount":10000}})", kMaxAmount,
       true, true},
      {"filling", R"({"Piggybank":{"ExpiresAt":0,"Amount":50,"Seen":true}})", 50, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.stored);
    UserDataManager::Initialized() = false;  // load again, as after an account link
    Load();
    ASSERT_TRUE(UserDataManager::Initialized());
    // Loading alone renews nothing. The renewal or the start of the window happens in the
    // GetPiggybankData call below, so whatever is dirty after it was changed there.
    ASSERT_FALSE(M()->IsDirty);
    const size_t scheduledBefore = Notifications().calls().Count("Schedule");
    PiggybankData* piggy = UserDataManager::GetPiggybankData();
    ASSERT_NE(piggy, nullptr);
    // A missing or expired bank is replaced by an empty one, even if it held 10000. An ExpiresAt
    // of 0 means that no window has started, so it does not count as expired and the amount is
    // kept.
    EXPECT_EQ(piggy->Amount, c.amount);
    EXPECT_EQ(M()->IsDirty, c.dirty);
    EXPECT_EQ(Notifications().calls().Count("Schedule"),
              scheduledBefore + (c.windowStarts ? 1 : 0));
    if (c.windowStarts) {
      EXPECT_EQ(piggy->ExpiresAt, LocalNow() + kTimerSeconds);
    }
    // Asking again changes nothing more.
    M()->IsDirty = false;
    // The flag was cleared by hand just above, so a second renewal or a restarted window would set
    // it again and show here.
    EXPECT_EQ(UserDataManager::GetPiggybankData(), piggy);
    EXPECT_FALSE(M()->IsDirty);
    Settle();
  }
}

TEST_F(UserDataTest, IncreasePiggyWaitsForThePiggyBanksFirstDay) {
  Load();
  CurrencyManager::SetTrekvaleDay(14);  // the remote first day is 15
  UserDataManager::IncreasePiggy(250);
  // Before the first day the call does not even create an empty piggy bank, so there is nothing to
  // save. The first day itself already counts.
  EXPECT_FALSE(UserDataManager::AdditionalData()->Piggybank.has_value());
  EXPECT_FALSE(M()->IsDirty);

  CurrencyManager::SetTrekvaleDay(15);
  UserDataManager::IncreasePiggy(250);
  ASSERT_TRUE(UserDataManager::AdditionalData()->Piggybank.has_value());
  EXPECT_EQ(UserDataManager::AdditionalData()->Piggybank->Amount, 250);
  EXPECT_TRUE(M()->IsDirty);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Piggy increased: 250"));

  // The seen flags and the reset go through the same record.
  UserDataManager::SetPiggySeen();
  UserDataManager::SetPiggyFullSeen();
  EXPECT_TRUE(UserDataManager::AdditionalData()->Piggybank->Seen);
  EXPECT_TRUE(UserDataManager::AdditionalData()->Piggybank->SeenFull);
  // The reset takes back the amount of 250 and both seen flags, leaving a record equal to a new
  // one.
  UserDataManager::ResetPiggybank();
  EXPECT_EQ(*UserDataManager::AdditionalData()->Piggybank, PiggybankData{});
}

TEST_F(UserDataTest, PassAndTripsParts) {
  // Nothing to hand out before a record is loaded.
  EXPECT_EQ(UserDataManager::GetPassData(), nullptr);
  EXPECT_EQ(UserDataManager::GetUserTrips(), nullptr);
  // Without a record these two calls log an error and change nothing; they must not crash or
  // create a record of their own.
  UserDataManager::ResetPassData(2);
  UserDataManager::SetPassData(UserPassData{});
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no user data is loaded"));

  Load();
  UserPassData* pass = UserDataManager::GetPassData();
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->Season, 1);
  EXPECT_EQ(pass->Tier, TrekvalePassTierType::Free);
  EXPECT_EQ(pass->CooldownExpiresAt(), 0);
  EXPECT_FALSE(M()->IsDirty);  // a new pass alone causes no write
  RunFor(11);
  EXPECT_TRUE(Writes().empty());

  UserPassData gold;
  gold.Season = 4;
  gold.Tier = TrekvalePassTierType::Gold;
  gold.ExpiresAt = 1'700'100'000;
  UserDataManager::SetPassData(gold);
  EXPECT_TRUE(M()->IsDirty);
  // The cooldown ends 48 hours after the pass does, at 1700272800. A pass without an expiry has a
  // cooldown of 0, as checked above, and not 48 hours past zero.
  EXPECT_EQ(UserDataManager::GetPassData()->CooldownExpiresAt(), 1'700'100'000 + 48 * 3600);

  UserDataManager::ResetPassData(5);
  // The reset builds a new pass for the given season, so the gold tier and the expiry from before
  // must be gone.
  EXPECT_EQ(*UserDataManager::GetPassData(), [] {
    UserPassData p;
    p.Season = 5;
    return p;
  }());

  M()->IsDirty = false;
  // Asking for the trips creates the missing part and marks the record as changed, while asking
  // for the pass creates one without doing so. The flag is cleared first because setting the pass
  // had left it on.
  UserTripsData* trips = UserDataManager::GetUserTrips();
  ASSERT_NE(trips, nullptr);
  EXPECT_FALSE(trips->LocationTrips.has_value());
  EXPECT_TRUE(M()->IsDirty);
}

TEST_F(UserDataTest, RecordGoesBackWithTheSameFieldNamesOrderAndValues) {
  struct Case {
    const char* name;
    std::string stored;
  };
  // All three forms must come back as the same text. Names match in any letter case, "4200"
  // becomes a number, 1 and "0" become true and false, and unknown members such as Extra and
  // Future are dropped. In the last case the data is a JSON string that holds the record, so it
  // has to be parsed a second time.
  const Case cases[] = {
      {"as the client writes it", kFullRecord},
      {"other letter case, numbers as text, unknown members",
       R"({"piggybank":{"amount":"4200","expiresat":1700300000,"SEEN":1,"Extra":[1]},)"
       R"("PASS":{"tier":"2","season":3,"expiresAt":"1700500000","tokens":35,"claimedTiers":[1,"2",5],)"
       R"("missions":{"expiresAt":1700400000,"missions":[)"
       R"({"missionType":1,"reward":5,"target":10,"current":4,"claimed":"0"},)"
       R"({"missionType":8,"reward":7,"target":2,"current":2,"claimed":true}]}},)"
       R"("trips":{"locationTrips":[{"locationId":"9007199254740993","currentStepOrder":2,)"
       R"("currentStepTries":1}]},"Future":{"x":1}})"},
      {"the record sent as text", nlohmann::json(std::string(kFullRecord)).dump()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.stored);
    UserDataManager::Initialized() = false;
    Load();
    ASSERT_TRUE(UserDataManager::Initialized());
    const size_t before = Writes().size();
    // The forced save writes although nothing has changed, so the text sent shows only what
    // loading and writing did to the record.
    UserDataManager::SetDirty(true);
    Settle();
    ASSERT_EQ(Writes().size(), before + 1);
    EXPECT_EQ(Writes().back(), kFullRecord);
  }
  const UserAdditionalData* r = UserDataManager::AdditionalData();
  // This id is 2^53 + 1, which a double cannot hold. Had it passed through one on the way, it
  // would have come back as 9007199254740992.
  EXPECT_EQ(r->Trips->LocationTrips->at(0).LocationId, 9007199254740993LL);
  EXPECT_EQ(r->Pass->Missions->Missions->at(1).MissionType, UserPassMissionType::Travels);
  EXPECT_EQ(r->Pass->Tier, TrekvalePassTierType::Gold);
}

}  // namespace
