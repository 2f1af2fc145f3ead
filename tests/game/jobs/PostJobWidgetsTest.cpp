// The small parts of the result popups: the diploma's stamp on the clock,
// the fast-forward button's two speeds, the share button's one ticket, and
// the three-value salary counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/GameSettings.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PostJobDiploma.h"
#include "game/jobs/PostJobFacebookShareButtonScript.h"
#include "game/jobs/PostJobFastForward.h"
#include "game/jobs/PostJobValues.h"
#include "game/services/FacebookMethods.h"
#include "platform/Answer.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// The time scale is static state that outlives a test's objects, and the fast-forward test leaves
// it at 5, so each test here ends by setting it back to 1.
class PostJobWidgetsTest : public testing_support::GameTest {
 protected:
  void TearDown() override { engine::Time::set_timeScale(1); }
};

struct Diploma {
  PostJobDiploma* diploma;
  GameObject* face;
};

// Builds the diploma by hand. The face, the stamp and both marks are siblings under the root, and
// the stamp and marks start inactive so that a test can see the coroutine switch them on.
Diploma MakeDiploma() {
  GameObject* root = GameObject::Create("Diploma");
  auto* d = root->AddComponent<PostJobDiploma>();
  GameObject* face = GameObject::Create("Face", root->transform());
  GameObject* stamp = GameObject::Create("Stamp", root->transform());
  // This pose differs from a fresh transform's, so finding 1.4 and 1.6 again at the end shows that
  // the stamp came back to this start and not to a default.
  stamp->transform()->set_localPosition({1.4f, 1.4f, -0.3f});
  stamp->transform()->set_localScale({1.6f, 1.6f, 1});
  stamp->AddComponent<AlphaScript>();
  stamp->SetActive(false);
  d->stamp = stamp;
  for (const char* name : {"Success", "Fail"}) {
    GameObject* mark = GameObject::Create(name, root->transform());
    mark->SetActive(false);
    (std::string(name) == "Success" ? d->successStamp : d->failStamp) = mark;
  }
  // The award that receives the mark: the test expects the mark to be moved under this object.
  d->activeAward = face;
  return {d, face};
}

// Down at 1.8 s, the mark at 2.7 s, hidden at 3.6 s and done a second later;
// the stamp ends where it started.
TEST_F(PostJobWidgetsTest, TheStampLeavesItsMarkAndIsGone3Point6SecondsAfterItsStart) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success ? "success" : "fail");
    auto [diploma, face] = MakeDiploma();
    engine::Coroutine stamping = diploma->StampDiploma(success);
    // The steps sample just before and after each change. They add up to 1.45, 1.55, 2.75, 3.55,
    // 3.65, 4.55 and 4.7 s, so a change in the coroutine's timing means recounting all the later
    // steps.
    RunFor(1.45);
    EXPECT_FALSE(diploma->stamp->activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(diploma->stamp->activeSelf());
    RunFor(1.2);
    GameObject* mark = (success ? diploma->successStamp : diploma->failStamp).get();
    GameObject* other = (success ? diploma->failStamp : diploma->successStamp).get();
    EXPECT_TRUE(mark->activeSelf());
    // The mark was created under the root, so this parent proves that stamping moved it.
    EXPECT_EQ(mark->transform()->parent(), face->transform());
    EXPECT_FALSE(other->activeSelf());
    RunFor(0.8);
    EXPECT_TRUE(diploma->stamp->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(diploma->stamp->activeSelf());
    const engine::Vector3 p = diploma->stamp->transform()->localPosition();
    EXPECT_NEAR(p.x, 1.4f, 1e-3);
    EXPECT_NEAR(diploma->stamp->transform()->localScale().x, 1.6f, 1e-3);
    RunFor(0.9);
    EXPECT_TRUE(stamping.running());
    RunFor(0.15);
    EXPECT_FALSE(stamping.running());
    // Removes this pass's diploma, with a frame for that to take effect, before the next pass
    // builds objects of the same names.
    engine::Destroy(diploma->gameObject());
    Frames(1);
  }
}

TEST_F(PostJobWidgetsTest, FastForwardRunsThreeTimesAsFastTheFirstTimeAndFiveTimesLater) {
  // The third press shows that the speed stays at 5 and does not keep growing.
  const double speeds[] = {3, 5, 5};
  for (double speed : speeds) {
    // Without this, the second press would start from a scale of 3 and not from normal speed.
    engine::Time::set_timeScale(1);
    GameObject* button = GameObject::Create("FastForward");
    button->AddComponent<PostJobFastForward>();
    button->SendMessage("Clicked");
    EXPECT_EQ(engine::Time::timeScale(), speed);
    // The pref is a flag, not a count: it is still 1 after the third press.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PostJobFastForward::kUsedPref), 1);
    // Taken while the button still exists; it turns false once the object is destroyed, which a
    // raw pointer could not show.
    engine::Ref<GameObject> gone(button);
    Frames(1);
    EXPECT_FALSE(gone);
  }
}

class PostJobShareTest : public PostJobWidgetsTest {
 protected:
  void SetUp() override {
    PostJobWidgetsTest::SetUp();
    GiveDevice();
    // The ticket script is given a successful answer for every test, so a count of zero posts
    // means that none was sent, not that one failed.
    Answer(CurrencyManager::kAddTicketsScript, R"({"success":true,"code":0})");
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, 10));
  }
  platform::SocialNetworkStandIn& sdk() { return platform::SocialNetworkStandIn::Current(); }
  // Taps the button and runs until the share has answered.
  void Share(PostJobFacebookShareButtonScript* button) {
    // Counted before the tap, so that an earlier share cannot end the wait: with one call already
    // made, it waits for the second.
    const size_t before = sdk().calls().Count("ShareLink");
    button->gameObject()->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([&] { return sdk().calls().Count("ShareLink") > before; }, 10));
    // The wait above ends when the call is made; this leaves time for its answer to be handled.
    RunFor(0.5);
  }
  // False when there is no result bundle; otherwise only the key's presence counts, not its value.
  static bool TicketShown() {
    auto results = ParameterPassing::GetResultBundle();
    return results && results->count(PostJobFacebookShareButtonScript::kOnlyShowTickets);
  }
};

TEST_F(PostJobShareTest, OnlyTheFirstSuccessfulShareOfARewardingButtonGivesATicket) {
  auto* button = GameObject::Create("Share")->AddComponent<PostJobFacebookShareButtonScript>();
  EXPECT_EQ(button->Url, GameSettings::Current().webSiteUrl);
  button->RewardTickets = true;
  Frames(1);

  // The cancel comes first to show that it does not use up the single reward.
  sdk().answers.share = platform::Answer::Cancel();
  Share(button);
  EXPECT_FALSE(button->rewarded);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 0);
  EXPECT_FALSE(TicketShown());

  sdk().answers.share = platform::Answer::Ok();
  Share(button);
  EXPECT_TRUE(button->rewarded);
  EXPECT_EQ(sdk().calls().Last("ShareLink")->Arg("url"), GameSettings::kDefaultWebSiteUrl);
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(CurrencyManager::kAddTicketsScript) == 1; }));
  EXPECT_EQ(Calls(CurrencyManager::kAddTicketsScript)[0].Field("t"), "1");
  EXPECT_TRUE(TicketShown());

  // This share still reaches the network, as the helper waits for a new call, yet the ticket count
  // must stay at 1.
  Share(button);
  RunFor(0.5);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 1);
}

TEST_F(PostJobShareTest, AButtonNotSetToRewardSharesForNothing) {
  auto* button = GameObject::Create("Share")->AddComponent<PostJobFacebookShareButtonScript>();
  button->Url = "https://trekvale.example/job";
  Frames(1);
  sdk().answers.share = platform::Answer::Ok();
  Share(button);
  EXPECT_EQ(sdk().calls().Last("ShareLink")->Arg("url"), "https://trekvale.example/job");
  EXPECT_FALSE(button->rewarded);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 0);
}

// Salary, wallet share and total each end on their value; the count is done
// 3.8 s after its start.
TEST_F(PostJobWidgetsTest, TheSalaryCounterEndsOnItsThreeValues) {
  GameObject* root = GameObject::Create("Values");
  auto label = [&](const char* name, float x) {
    GameObject* o = GameObject::Create(name, root->transform());
    o->transform()->set_localPosition({x, 0, 0});
    return o->AddComponent<engine::TextLabel>();
  };
  engine::TextLabel* salary = label("Salary", -3);
  engine::TextLabel* wallet = label("Wallet", 0);
  engine::TextLabel* percent = label("Percent", 1);
  engine::TextLabel* total = label("Total", 3);
  // Inactive while the component is added and its labels are assigned, so that it first becomes
  // active with all four in place; the labels then read "0" without a frame passing.
  root->SetActive(false);
  auto* values = root->AddComponent<PostJobValues>();
  values->SalaryValueObject = salary;
  values->SalaryWalletValueObject = wallet;
  values->SalaryWalletPercentValueObject = percent;
  values->TotalValueObject = total;
  root->SetActive(true);
  EXPECT_EQ(salary->text, "0");
  EXPECT_EQ(total->text, "0");
  values->SalaryValue = 120;
  values->SalaryWalletValue = 30;
  // The total is handed in, not summed by the counter: 150 is 120 + 30 only because the test says
  // so.
  values->TotalValue = 150;
  engine::Coroutine counting = values->CountUpValues();
  // Stops at 3.7 s and then 3.9 s, on either side of the expected end.
  RunFor(3.7);
  EXPECT_TRUE(counting.running());
  RunFor(0.2);
  EXPECT_FALSE(counting.running());
  EXPECT_EQ(salary->text, "120");
  EXPECT_EQ(wallet->text, "30");
  EXPECT_EQ(total->text, "150");
}

}  // namespace
