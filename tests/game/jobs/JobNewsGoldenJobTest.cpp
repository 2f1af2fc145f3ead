// The older newspaper's golden job: the countdown texts, the slot by game
// day, and the unlock against the backend.
#include <gtest/gtest.h>

#include <string>

#include "JobNewsFixture.h"
#include "game/common/ParameterPassing.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsGoldenJob.h"
#include "game/net/WwwManager.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;
using job_news::JobNewsTestBase;
using job_news::kLimit;

namespace {

class JobNewsGoldenJobTest : public JobNewsTestBase {
 protected:
  static JobNewsGoldenJob* Slot(JobNewsController* paper) {
    return paper ? paper->GoldenJob.get() : nullptr;
  }
  void SetServerTickets(int64_t tickets) {
    // Writes the wallet behind the client's back, then reloads: without the reload the client
    // would go on judging a price by its old ticket count.
    server().Db().Execute("UPDATE ticket_wallets SET tickets = ?", {tickets});
    bool loaded = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }, kLimit));
  }
  // Locks the golden job as a golden hire a day before would.
  void LockGolden(int64_t seconds) {
    // The lock is counted from the server's clock at this moment, so a test that moves the clock
    // must do so first; a lock of two hours set before a jump of a day would already be over.
    server().Db().Execute(
        "INSERT INTO golden_locks (account_id, locked_until) SELECT id, ? FROM accounts",
        {server().accounts().Now() + seconds});
  }
};

TEST_F(JobNewsGoldenJobTest, TheCountdownTexts) {
  const std::string h = JobNewsGoldenJob::kHourTag;
  const std::string m = JobNewsGoldenJob::kMinuteTag;
  const std::string s = JobNewsGoldenJob::kSecondTag;
  const struct {
    int64_t seconds;
    std::string text;
  } cases[] = {
      {26 * 3600 + 5 * 60, "26" + h + " 5" + m},
      {4 * 60 + 9, "4" + m + " 9" + s},
      {7, "7" + s},
      {59 * 60 + 59, "59" + m + " 59" + s},
      {3600, "1" + h + " 0" + m},
      {3 * 86400 + 59, "72" + h + " 0" + m},
      {60, "1" + m + " 0" + s},
      {0, "Ready!"},
  };
  // Two units at most are shown, the larger first, and the rest is dropped: 3 * 86400 + 59 seconds
  // gives 72 hours and 0 minutes, with no unit for days and the 59 seconds lost. A zero second
  // unit stays, as in 60 seconds.
  for (const auto& c : cases)
    EXPECT_EQ(JobNewsGoldenJob::RemainingText(c.seconds), c.text) << c.seconds;
}

TEST_F(JobNewsGoldenJobTest, NoSlotOnDayOneAndAnOpenOneShowsTheAd) {
  // The backend has a golden job from its day 2; the client's day 1 hides it.
  server().accounts().SetClock([n = server().accounts().Now() + 86400] { return n; });
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  // The ads being in does not prove that the slot has had its turn; the wait keeps the check below
  // from passing too early.
  RunFor(0.5);
  EXPECT_FALSE(Slot(paper)->gameObject()->activeSelf());

  // Paper finds the popup by its scene name, so the old one has to be gone before Open builds the
  // next.
  engine::Destroy(GameObject::Find(JobNewsController::kSceneName));
  Frames(2);
  CurrencyManager::SetTrekvaleDay(2);
  paper = Open(4);
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Slot(paper)->gameObject()->activeSelf(); }, kLimit));
  EXPECT_FALSE(Slot(paper)->LockedContainer->activeSelf());
  EXPECT_TRUE(Slot(paper)->UnlockedContainer->gameObject()->activeSelf());
  EXPECT_TRUE(Slot(paper)->UnlockedContainer->job.Golden);
  EXPECT_EQ(Slot(paper)->UnlockNowPrice, 10);
}

TEST_F(JobNewsGoldenJobTest, ALockedSlotCountsDownAndUnlocksForTheServersPrice) {
  server().accounts().SetClock([n = server().accounts().Now() + 86400] { return n; });
  CurrencyManager::SetTrekvaleDay(2);
  LockGolden(2 * 3600);
  SetServerTickets(3);
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  JobNewsGoldenJob* slot = Slot(paper);
  ASSERT_TRUE(RunUntil([&] { return slot->gameObject()->activeSelf(); }, kLimit));
  Frames(2);
  EXPECT_TRUE(slot->LockedContainer->activeSelf());
  EXPECT_FALSE(slot->UnlockedContainer->gameObject()->activeSelf());
  // The newline ties the 2 to the start of its line, so 12 or 22 hours would not match.
  EXPECT_NE(slot->CountdownText->text.find("\n2" + std::string(JobNewsGoldenJob::kHourTag)),
            std::string::npos)
      << slot->CountdownText->text;
  EXPECT_EQ(slot->UnlockNowPriceText->text, "10");

  // Too few tickets: the not-enough popup, and no request.
  slot->UnlockConfirmed();
  RunFor(0.5);
  EXPECT_FALSE(Posted(JobNewsGoldenJob::kUnlockScript));
  const auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle && bundle->count(CurrencyManager::kAmountParameter));
  // The missing amount travels as text in the parameter bundle: a price of 10 less the 3 tickets
  // held is 7.
  EXPECT_EQ(bundle->at(CurrencyManager::kAmountParameter), "7");

  // Enough: the server takes its own price and the ad shows.
  SetServerTickets(25);
  // Unlock only asks; the request waits for the Yes callback, which is run here directly. The
  // calls to UnlockConfirmed elsewhere skip the question.
  slot->Unlock();
  EXPECT_EQ(TextPopupScript::Title(), JobNewsGoldenJob::kConfirmTitle);
  ASSERT_TRUE(TextPopupScript::YesCallback());
  TextPopupScript::YesCallback()();
  ASSERT_TRUE(
      RunUntil([&] { return slot->UnlockedContainer->gameObject()->activeSelf(); }, kLimit));
  EXPECT_EQ(Calls(JobNewsGoldenJob::kUnlockScript).at(0).Field("p"), "<redacted>");
  EXPECT_FALSE(slot->LockedContainer->activeSelf());
  // Read from the database and not from the client's count: 25 less the server's price of 10.
  EXPECT_EQ(server().Db().Query("SELECT tickets FROM ticket_wallets").at(0)["tickets"], 15);
}

TEST_F(JobNewsGoldenJobTest, TheServersShortAnswerWithAndWithoutTheAmount) {
  CurrencyManager::SetTrekvaleDay(2);
  JobNewsController* paper = Open(1);
  ASSERT_NE(paper, nullptr);
  JobNewsGoldenJob* slot = Slot(paper);
  slot->gameObject()->SetActive(true);
  // A price of 1 against 5 tickets gets past the client's own check, so each case reaches the
  // canned reply.
  slot->UnlockNowPrice = 1;
  SetServerTickets(5);
  struct Case {
    const char* reply;
    bool popup;
  };
  // The popup needs all three: success true, code 1 and a numeric amount. Taking away any one of
  // them leaves the bundle without an amount, and no reply here opens the golden job.
  const Case cases[] = {
      {R"({"success":true,"code":1,"amount":4})", true},
      {R"({"success":true,"code":1})", false},
      {R"({"success":true,"code":1,"amount":"x"})", false},
      {R"({"success":false,"code":1,"amount":4})", false},
      {R"({"success":true,"code":7})", false},
  };
  for (const Case& c : cases) {
    // The bundle outlives a case, so the 4 from the first would pass for a popup in the next.
    ParameterPassing::ClearParameter(CurrencyManager::kAmountParameter);
    // An hour ahead keeps the countdown from ending by itself and showing the ad, which the last
    // check of the loop forbids.
    slot->UnlocksAt = DateTime::Now() + TimeSpan::FromHours(1);
    Answer(JobNewsGoldenJob::kUnlockScript, c.reply);
    // Posts add up over the cases, so each one is measured against the count before it.
    const int sent = TimesPosted(JobNewsGoldenJob::kUnlockScript);
    slot->UnlockConfirmed();
    ASSERT_TRUE(
        RunUntil([&] { return TimesPosted(JobNewsGoldenJob::kUnlockScript) == sent + 1; }, kLimit));
    // The reply has been handed over once the request queue is empty.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    Frames(2);
    const auto bundle = ParameterPassing::GetParameterBundle();
    const bool shown = bundle && bundle->count(CurrencyManager::kAmountParameter) == 1;
    EXPECT_EQ(shown, c.popup) << c.reply;
    if (shown) {
      // The client holds more than the price and would find nothing missing, so the 4 can only be
      // the server's.
      EXPECT_EQ(bundle->at(CurrencyManager::kAmountParameter), "4");
    }
    EXPECT_FALSE(slot->UnlockedContainer->gameObject()->activeSelf()) << c.reply;
  }
}

TEST_F(JobNewsGoldenJobTest, TheCountdownGoesOnAfterARejectedCall) {
  server().accounts().SetClock([n = server().accounts().Now() + 86400] { return n; });
  CurrencyManager::SetTrekvaleDay(2);
  // Long enough to outlast the call, short enough to end within the test: an untapped call runs
  // about 13.8 seconds, which leaves a few seconds of the 20 to watch.
  LockGolden(20);
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  JobNewsGoldenJob* slot = Slot(paper);
  ASSERT_TRUE(RunUntil([&] { return slot->LockedContainer->activeInHierarchy(); }, kLimit));

  // The page gives way to the call and comes back when he is rejected.
  paper->SwitchToPhone(false);
  ASSERT_TRUE(RunUntil([&] { return paper->JobCallContent->activeSelf(); }, kLimit));
  ASSERT_TRUE(RunUntil([&] { return paper->Content->activeSelf(); }, 20));
  // Checked through the hierarchy, because the container's own flag can stay on while the page
  // above it is hidden.
  ASSERT_TRUE(slot->LockedContainer->activeInHierarchy());
  const std::string shown = slot->CountdownText->text;
  // Under a minute the text shows seconds, so 1.5 seconds must change it at least once if the
  // countdown is running.
  RunFor(1.5);
  EXPECT_NE(slot->CountdownText->text, shown);
  // And it opens the golden job when the lock ends.
  EXPECT_TRUE(
      RunUntil([&] { return slot->UnlockedContainer->gameObject()->activeInHierarchy(); }, 10));
  EXPECT_FALSE(slot->LockedContainer->activeSelf());
}

}  // namespace
