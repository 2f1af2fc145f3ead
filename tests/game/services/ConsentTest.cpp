// The consent popup against the loopback backend's texts, and the rating
// panel: stored consent, refusal, the link rule, per-version ratings, the
// store page and the feedback mail.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/GDPRPopup.h"
#include "game/services/RateButton.h"
#include "game/services/RateStar.h"
#include "game/ui/OpenUrlOnClick.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// Each test scripts the backend's answer for the popup's texts, builds the popup and runs frames
// until it shows, closes or is replaced by a message. Three outcomes are kept apart: accepted,
// which is stored; refused by the backend, which lets start-up go on but stores nothing; and
// unusable, which leaves consent open. GdprDone() tells whether start-up may go on, and the
// accepted preference tells whether a later launch asks again.
class ConsentTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    GameObject::Create("Scene");
  }
  GDPRPopup* Show() {
    GameObject* o = GDPRPopup::Build();
    return o->GetComponent<GDPRPopup>();
  }
  const std::vector<std::string>& Opened() {
    return platform::SystemServicesStandIn::Current().OpenedUrls();
  }
};

TEST_F(ConsentTest, BackendTextsFillThePopupAndAcceptingIsRemembered) {
  engine::Ref<GDPRPopup> popup(Show());
  // The popup is checked before its container because it may be destroyed during the wait. The
  // container turns active once the texts have arrived.
  ASSERT_TRUE(RunUntil([&] { return popup && popup->Container->activeSelf(); }, 10));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_FALSE(popup->Title->text.empty());
  EXPECT_FALSE(popup->AcceptButtonText->text.empty());
  EXPECT_TRUE(GDPRPopup::IsWebAddress(popup->ReadMoreLink)) << popup->ReadMoreLink;
  EXPECT_EQ(popup->UrlButton->Url, popup->ReadMoreLink);
  // Showing the texts does not count as consent; only Accept() below turns this true.
  EXPECT_FALSE(GDPRPopup::GdprDone());
  popup->Accept();
  // Destruction takes effect with the frame, so the reference turns false only after one has run.
  Frames(1);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(GDPRPopup::GdprDone());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GDPRPopup::kAcceptedPref), 1);

  RestartWorld();
  // Read after the restart, so only a request made by the second popup could raise the number.
  int before = TimesPosted(GDPRPopup::kScript);
  engine::Ref<GDPRPopup> again(Show());
  Frames(1);
  EXPECT_TRUE(GDPRPopup::GdprDone());
  EXPECT_FALSE(again);
  // Half a second gives a late request time to show up before the count is compared.
  RunFor(0.5);
  EXPECT_EQ(TimesPosted(GDPRPopup::kScript), before);
}

TEST_F(ConsentTest, RefusedTextsLetStartUpGoOnAndTheNextLaunchAsksAgain) {
  // A readable refusal counts as done for this launch. The preference stays unset, which is why
  // the launch after the restart shows the popup again.
  Answer(GDPRPopup::kScript, R"({"success":false,"code":4})");
  engine::Ref<GDPRPopup> popup(Show());
  ASSERT_TRUE(RunUntil([] { return GDPRPopup::GdprDone(); }, 10));
  Frames(1);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GDPRPopup::kAcceptedPref));

  RestartWorld();
  Answer(GDPRPopup::kScript, R"({"success":true,"code":0,"data":{"title":"Privacy"}})");
  engine::Ref<GDPRPopup> again(Show());
  ASSERT_TRUE(RunUntil([&] { return again && again->Container->activeSelf(); }, 10));
  EXPECT_EQ(again->Title->text, "Privacy");
  EXPECT_EQ(again->Text->text, "");  // missing values give empty text
  EXPECT_FALSE(GDPRPopup::GdprDone());
}

// Unlike a refusal, these replies leave GdprDone() false. They cover a body that is not JSON, a
// missing data member, data that is text instead of an object, and a success flag that is not a
// boolean.
TEST_F(ConsentTest, UnusableTextsKeepThePopupHiddenUnderARestart) {
  // Without texts the popup would be empty: start-up waits, and Restart asks again.
  for (const char* body : {"<html>oops</html>", R"({"success":true,"code":0})",
                           R"({"success":true,"code":0,"data":"Privacy"})",
                           R"({"success":"maybe","code":0,"data":{"title":"Privacy"}})"}) {
    SCOPED_TRACE(body);
    // The warning checked below must come from this body, so lines from earlier rounds are dropped
    // first.
    world().log().Clear();
    Answer(GDPRPopup::kScript, body);
    engine::Ref<GDPRPopup> popup(Show());
    ASSERT_TRUE(RunUntil([] { return SimplePopupHandler::SimplePopupInstance() != nullptr; }, 10));
    // A further second shows that the popup stays alive and hidden, and is not filled late.
    RunFor(1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Container->activeSelf());
    EXPECT_FALSE(GDPRPopup::GdprDone());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, GDPRPopup::kScript));
    SimplePopupHandler* restart = SimplePopupHandler::SimplePopupInstance();
    ASSERT_NE(restart, nullptr);
    if (std::string(body) == "<html>oops</html>") {
      // A reply that does not read has the request client's own OK popup;
      // under the start-up the step's Restart follows it (its table of bad
      // replies shows that), and there is no start-up here.
      EXPECT_TRUE(restart->OkeyButton->activeSelf());
      // Both popups must be gone before the next round. Otherwise its wait for a
      // SimplePopupHandler could end at once on the one left from this round.
      engine::Destroy(restart->gameObject());
      engine::Destroy(popup->gameObject());
      Frames(1);
      continue;
    }
    // The body was readable JSON but had no usable texts, so the message offers Restart and not
    // OK.
    EXPECT_TRUE(restart->RestartButton->activeSelf());
    EXPECT_FALSE(restart->OkeyButton->activeSelf());
    engine::Destroy(restart->gameObject());
    engine::Destroy(popup->gameObject());
    Frames(1);
  }
}

// The scheme may be in either case, but it must be http or https, something must follow the
// slashes, and a blank anywhere rejects the address.
TEST_F(ConsentTest, OnlyWebAddressesBecomeTheFurtherReadingLink) {
  struct Case {
    const char* link;
    bool kept;
  } cases[] = {
      {"https://trekvale.com/privacy", true},
      {"HTTP://trekvale.com/privacy", true},
      {"javascript:alert(1)", false},
      {"intent://scan#Intent;end", false},
      {"file:///data/data/app/prefs.xml", false},
      {"https://", false},
      {"https://trekvale.com/a b", false},
      {"market://details?id=x", false},
  };
  for (const Case& c : cases) {
    // The reply carries no code and no title, yet the popup still shows. A rejected link costs
    // only the link, not the popup.
    Answer(GDPRPopup::kScript, std::string(R"({"success":true,"data":{"link":")") + c.link +
                                   R"(","link_text":"More"}})");
    engine::Ref<GDPRPopup> popup(Show());
    ASSERT_TRUE(RunUntil([&] { return popup && popup->Container->activeSelf(); }, 10)) << c.link;
    EXPECT_EQ(popup->ReadMoreLink, c.kept ? c.link : "") << c.link;
    platform::SystemServicesStandIn::Current() = {};
    popup->UrlButton->Clicked();
    // Opening may come some time after the click, so the test waits before deciding that a
    // rejected link opened nothing.
    RunFor(1.5);
    EXPECT_EQ(Opened().empty(), !c.kept) << c.link;
    for (auto& url : Opened()) EXPECT_EQ(url, c.link);
    engine::Destroy(popup->gameObject());
    Frames(1);
  }
}

// ---- rating ----------------------------------------------------------------

class RatingTest : public testing_support::GameTest {
 protected:
  // Builds a panel with five stars. The star at index i carries rating i + 1, so ActiveStars[2]
  // stands for a rating of 3.
  RateButton* Panel() {
    GameObject* panel = GameObject::Create("RatePanel");
    auto* rate = panel->AddComponent<RateButton>();
    for (int i = 0; i < 5; ++i) {
      GameObject* star = GameObject::Create("Star" + std::to_string(i + 1), panel->transform());
      auto* s = star->AddComponent<RateStar>();
      s->RateButtonController = rate;
      s->RateNumber = i + 1;
      rate->ActiveStars.emplace_back(star);
    }
    return rate;
  }
  int Lit(RateButton* r) {
    int n = 0;
    for (auto& s : r->ActiveStars) n += s->activeSelf();
    return n;
  }
  const std::vector<std::string>& Opened() {
    return platform::SystemServicesStandIn::Current().OpenedUrls();
  }
};

TEST_F(RatingTest, HighRatingsOpenTheStorePageAndLowOnesOfferTheMail) {
  world().device().appVersion = "3.1.0";
  RateButton* rate = Panel();
  // Index 2 is a rating of 3, the lowest one this test sends to the store page. The rating of 2
  // further down gets the mail offer instead.
  rate->ActiveStars[2]->GetComponent<RateStar>()->Clicked();
  Frames(1);
  ASSERT_EQ(Opened().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // address begins with the prefix.
  EXPECT_EQ(Opened()[0].rfind(RateButton::kStorePagePrefix, 0), 0u);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_FALSE(rate->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("APP_RATED3.1.0"), 3);

  // The first rating hid the panel, so it is switched on again before the second one.
  rate->gameObject()->SetActive(true);
  rate->RateStarClicked(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("APP_RATED3.1.0"), 2);  // overwritten
  EXPECT_EQ(Lit(rate), 2);
  EXPECT_EQ(TextPopupScript::Title(), "Rate/RATE_FEEDBACK");
  // The callback for "no" may be unset, which is as good as one that opens nothing.
  if (TextPopupScript::NoCallback()) TextPopupScript::NoCallback()();
  EXPECT_EQ(Opened().size(), 1u);  // no opens nothing
  ASSERT_TRUE(TextPopupScript::YesCallback());
  TextPopupScript::YesCallback()();
  ASSERT_EQ(Opened().size(), 2u);
  EXPECT_EQ(
      Opened()[1].rfind(std::string("mailto:") + RateButton::kSupportAddress + "?subject=", 0), 0u);
}

TEST_F(RatingTest, StoredRatingLightsThePanelOnlyInItsOwnVersion) {
  world().device().appVersion = "3.1.0";
  engine::PlayerPrefs::SetInt("APP_RATED3.1.0", 4);
  RateButton* rate = Panel();
  Frames(1);
  EXPECT_EQ(Lit(rate), 4);
  EXPECT_FALSE(rate->ActiveStars[4]->activeSelf());

  // The version is part of the preference's key. Under 3.2.0 there is no stored rating, so the new
  // panel keeps all five stars lit instead of taking over the 4.
  world().device().appVersion = "3.2.0";
  RateButton* fresh = Panel();
  Frames(1);
  EXPECT_EQ(Lit(fresh), 5);  // as the panel was made
}

TEST_F(RatingTest, FeedbackMailCarriesAnEscapedSubjectAndAStablePlayerTag) {
  // A blank must become %20 and not a plus sign, and a literal plus or ampersand must be escaped,
  // or it would change the meaning of the mail address's query.
  EXPECT_EQ(RateButton::EscapeForMail("a b+c&d"), "a%20b%2Bc%26d");
  std::string a = RateButton::PlayerTag("4711"), b = RateButton::PlayerTag("4712");
  EXPECT_EQ(a.size(), 40u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, RateButton::PlayerTag("4711"));
  // SHA-1 of the lower-case hex SHA-1 of "abc".
  // SHA-1 of the lower-case hexadecimal SHA-1 of "abc".
  EXPECT_EQ(RateButton::PlayerTag("abc"), "9ef2bdeea2b1bae79b9ddb930427d0b2c880bdac");

  engine::PlayerPrefs::SetString("uid", "4711");
  world().device().appVersion = "3.1.0";
  // The subject ends in the tag made from the stored uid, not in the uid itself. Slash, colon and
  // blanks are escaped, while the dots in 3.1.0 and the hyphens stay as they are.
  std::string mail = RateButton::FeedbackMailAddress();
  EXPECT_NE(
      mail.find(
          "?subject=Rate%2FRATE_MAIL_SUBJECT%20-%20Game%20version%3A%203.1.0%20-%20User%3A%20" + a),
      std::string::npos)
      << mail;
  EXPECT_NE(mail.find("&body=Rate%2FRATE_MAIL_BODY"), std::string::npos) << mail;
}

}  // namespace
