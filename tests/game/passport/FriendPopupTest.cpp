// The friend popup on the real backend: a listed friend's card, coins by
// slider that go once, the duel that says "sent" only when the server made
// it, the chat and the friend's passport; and the profile picture that
// keeps its placeholder when the download fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/FriendPopupScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/arena/ChatPopup.h"
#include "game/arena/QuizMatch.h"
#include "game/common/ParameterPassing.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/passport/FriendPopupScript.h"
#include "game/passport/PassportTimeline.h"
#include "game/passport/ProfileImageScript.h"
#include "game/services/FacebookFriend.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kBo = "20001000002";

// A logged-in player with 7 coins and a Facebook link, and Bo from the seeded links. The popup is
// opened through Open, and its buttons are pressed by object name through Click.
class FriendPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_TRUE(LoadSeededTexts());
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    account_ = AccountOfUid(uid);
    server().Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {kSeededPlayer, account_});
    bo_ = server()
              .Db()
              .Query("SELECT account_id FROM social_links WHERE external_id = ?", {kBo})
              .at(0)["account_id"]
              .get<int64_t>();
    // 7 coins give a slider maximum of 4 and a start of 2, the numbers the card test builds on. A
    // test that wants another balance sets it before Open.
    SetCoins(account_, 7);
  }
  int64_t AccountOfUid(const std::string& uid) {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
        .at(0)["account_id"]
        .get<int64_t>();
  }
  void SetCoins(int64_t account, int64_t coins) {
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account, coins});
  }
  // A missing wallet row reads as 0.
  int64_t Coins(int64_t account) {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  // Waits for the server calls to be answered, then gives the replies two frames to show in the
  // popup.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    Frames(2);
  }
  // The popup for Bo, once his card is shown.
  FriendPopupScript* Open() {
    FriendPopupScript::Show(kBo, {0, 0.5f, 0});
    // Waits for Loaded and not just for the instance, because the card's fields are filled from
    // the server's reply. A timeout is not reported here, so callers check the pointer.
    RunUntil([] { return FriendPopupScript::Instance() && FriendPopupScript::Instance()->Loaded; },
             kLimit);
    return FriendPopupScript::Instance();
  }
  static engine::GameObject* Child(FriendPopupScript* popup, const std::string& name) {
    // The true argument includes inactive children, so a hidden button or bar is found as well.
    // The first match wins, and null means there is no such name.
    for (engine::Transform* t :
         popup->gameObject()->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  static void Click(FriendPopupScript* popup, const std::string& button) {
    engine::GameObject* go = Child(popup, button);
    // A missing button fails here, but the assertion leaves just this helper and the test itself
    // carries on.
    ASSERT_NE(go, nullptr) << button;
    go->SendMessage("Clicked");
  }

  int64_t account_ = 0;
  int64_t bo_ = 0;
};

TEST(FriendPopupSlider, HalfTheCoinsRoundedToEvenAndStartingAtHalfOfThat) {
  struct Case {
    int64_t coins, maximum, start;
  };
  // Both steps halve and round a tie to the even number. 7 gives 3.5 and so 4, then 2; 5 gives 2.5
  // and so 2, then 1; 1 gives 0.5 and so 0. A negative balance is held at 0 instead of making a
  // negative maximum.
  for (const Case& c : std::vector<Case>{
           {7, 4, 2}, {5, 2, 1}, {1, 0, 0}, {0, 0, 0}, {3, 2, 1}, {-4, 0, 0}, {11, 6, 3}}) {
    EXPECT_EQ(FriendPopupScript::SliderMaximum(c.coins), c.maximum) << c.coins;
    EXPECT_EQ(FriendPopupScript::SliderStart(c.maximum), c.start) << c.coins;
  }
  // The cases above have even maxima or 0, so this one covers a tie in the start value: 2.5 goes
  // to 2.
  EXPECT_EQ(FriendPopupScript::SliderStart(5), 2);
}

TEST(FriendPopupNames, APossessiveAddsNoSecondS) {
  // An "s" is added unless the name already ends in one, in either case: "Klaus" and "HANS" stay
  // as they are. An empty name has no last letter to look at and becomes just "s".
  EXPECT_EQ(FriendPopupScript::Possessive("Bo"), "Bos");
  EXPECT_EQ(FriendPopupScript::Possessive("Klaus"), "Klaus");
  EXPECT_EQ(FriendPopupScript::Possessive("HANS"), "HANS");
  EXPECT_EQ(FriendPopupScript::Possessive(""), "s");
}

TEST(FacebookFriendRecord, ToStringNamesEveryField) {
  FacebookFriend f{"", "tok-1", "Ana Lopez", true, "http://pic/1"};
  // An empty id leaves its label with nothing after it, and the bool is written as "True" with a
  // capital.
  EXPECT_EQ(f.ToString(),
            "[FacebookFriend FacebookId = , InviteableId = tok-1, Name = Ana Lopez, "
            "ImageIsSilhouette = True, ImageUrl = http://pic/1]");
}

TEST_F(FriendPopupTest, ShowsTheFriendsCardAndSendsCoinsOnce) {
  // Stars are set to 0 so that the green bar's hidden state does not depend on the seed.
  server().Db().Execute("UPDATE accounts SET stars = 0 WHERE id = ?", {bo_});
  FriendPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  // value_or stands in an empty bundle when no parameters are left, so both "no bundle" and
  // "bundle without the friend" pass.
  EXPECT_FALSE(ParameterPassing::GetParameterBundle().value_or(Bundle{}).count("friend_id"))
      << "the popup takes the friend out of the parameters";
  EXPECT_EQ(popup->FriendId, bo_);
  // The popup keeps the short name for its own sentences, such as "2 coins sent to Bo!", while the
  // card's texts show the full name.
  EXPECT_EQ(popup->FriendName, "Bo");
  EXPECT_EQ(popup->FriendNameText->text, "Bo Lindqvist");
  EXPECT_EQ(popup->FriendLocationText->text, "Bo Lindqvist is in Lisbon");
  // The first "Bos" must start three characters before the end, so the text has to end with the
  // possessive and hold it nowhere earlier.
  EXPECT_EQ(popup->PassportText->text.find("Bos"), popup->PassportText->text.size() - 3);
  EXPECT_FALSE(popup->ProgressBarGreen->activeSelf()) << "no stars, no green";
  EXPECT_EQ(popup->Slider->MaxValue, 4) << "7 coins";
  EXPECT_EQ(popup->Slider->SliderValue, 2);
  EXPECT_EQ(popup->AmountText->text, "2");

  // Two taps while the first is on its way make one request.
  Click(popup, "SendButton");
  Click(popup, "SendButton");
  Settle();
  EXPECT_EQ(TimesPosted(FriendPopupScript::kSendScript), 1);
  // The starting slider value of 2 is what goes out: 7 - 2 leaves 5 here, and Bo's wallet shows 2.
  EXPECT_EQ(Coins(account_), 5);
  EXPECT_EQ(Coins(bo_), 2);
  auto* send = Child(popup, "SendButton")->GetComponent<FriendPopupSendButton>();
  EXPECT_TRUE(send->Sent);
  EXPECT_EQ(send->SentText->text, "2 coins sent to Bo!");
  // Sent, the button and the knob are spent for this popup.
  Click(popup, "SendButton");
  Settle();
  EXPECT_EQ(TimesPosted(FriendPopupScript::kSendScript), 1);
  EXPECT_EQ(Coins(account_), 5);
}

TEST_F(FriendPopupTest, NothingToSendWithOneCoinAndARefusalLeavesTheButtonWorking) {
  // Half of one coin rounds to 0, so the slider has no room and its value stays below the 1 that a
  // send needs.
  SetCoins(account_, 1);
  FriendPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Slider->MaxValue, 0);
  Click(popup, "SendButton");
  Settle();
  EXPECT_FALSE(Posted(FriendPopupScript::kSendScript)) << "a value below 1 sends nothing";

  // The server counts fewer coins than the card showed: refused, try again.
  popup->Slider->SliderValue = 1;
  // The value of 1 was set past the slider's maximum of 0 by hand, so the request does leave the
  // client and it is the server that turns it down.
  Click(popup, "SendButton");
  Settle();
  auto* send = Child(popup, "SendButton")->GetComponent<FriendPopupSendButton>();
  EXPECT_FALSE(send->Sent);
  EXPECT_FALSE(send->clicked);
  EXPECT_EQ(Coins(account_), 1);
  ASSERT_NE(SimplePopupHandler::SimplePopupInstance(), nullptr) << "the refusal is told";
  // The error popup is reached through a shared instance, so it is removed before the second try.
  engine::Destroy(SimplePopupHandler::SimplePopupInstance()->gameObject());
  SetCoins(account_, 2);
  // The same popup is used again. The refusal cleared clicked, and the slider still stands at 1,
  // which a wallet of 2 can give.
  Click(popup, "SendButton");
  Settle();
  EXPECT_TRUE(send->Sent);
  EXPECT_EQ(Coins(bo_), 1);
}

// The duel says "sent" only when the server made it.
TEST_F(FriendPopupTest, TheChallengeTellsARefusalAsAnError) {
  FriendPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  Click(popup, "ChallengeButton");
  Settle();
  const auto calls = Calls(QuizMatch::kCreateScript);
  ASSERT_EQ(calls.size(), 1u);
  // The duel is addressed by Bo's account id, not his Facebook id. value_or makes a missing field
  // fail the comparison with a readable value.
  EXPECT_EQ(calls[0].Field("t").value_or(""), std::to_string(bo_));
  EXPECT_EQ(calls[0].Field("j").value_or(""), "0");
  ASSERT_TRUE(RunUntil([] { return TextPopupScript::Showing(); }, kLimit));
  EXPECT_EQ(TextPopupScript::Title(), "Utmanad");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  // The first popup has to be closed before the second try, or the check that nothing is shown as
  // sent would find this one.
  engine::FindObjectOfType<TextPopupScript>()->YesClicked();
  RunUntil([] { return !TextPopupScript::Showing(); }, kLimit);

  // Puts a fixed refusal in place of the server's own answer for this script, so the second tap
  // fails without any change to the database.
  Answer(QuizMatch::kCreateScript, R"({"success":false,"code":24,"data":0})");
  Click(popup, "ChallengeButton");
  Settle();
  EXPECT_FALSE(TextPopupScript::Showing()) << "a refused duel is not told as sent";
  SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->text, "Something went wrong. Please try again.");
}

TEST_F(FriendPopupTest, ChatAndPassportOpenForTheFriend) {
  FriendPopupScript* popup = Open();
  ASSERT_NE(popup, nullptr);
  RunFor(1);
  Click(popup, "ChatButton");
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<ChatPopup>() != nullptr; }, kLimit));
  // The chat knows the friend by account id, while the passport below gets the Facebook id.
  EXPECT_NE(engine::FindObjectOfType<ChatPopup>()->WithText->text.find(std::to_string(bo_)),
            std::string::npos);
  // ForceCityId gives a reference that can be assigned. It is set to a value other than 0 so that
  // the last check can see the button clear it.
  PassportTimeline::ForceCityId() = 12;
  Click(popup, "PassportButton");
  Frames(2);
  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(bundle.count("friend_id") ? bundle.at("friend_id") : "", kBo);
  EXPECT_EQ(bundle.count("force_current_location") ? bundle.at("force_current_location") : "", "1");
  EXPECT_EQ(PassportTimeline::ForceCityId(), 0);
}

TEST_F(FriendPopupTest, OpenedForNoFriendItClosesAndPostsNothing) {
  // Goes round FriendPopupScript::Show, so the popup opens without a friend in the parameters. It
  // has to close by itself and ask the server for nothing.
  PopupsManager::Instance()->ShowPopup(FriendPopupScript::kPopupScene);
  RunFor(1);
  EXPECT_EQ(FriendPopupScript::Instance(), nullptr);
  EXPECT_FALSE(Posted(FriendPopupScript::kInfoScript));
}

// A portrait picture spans the frame's width, a square or landscape one its
// height; a failed download leaves the placeholder unscaled.
TEST_F(FriendPopupTest, ProfilePictureCoversItsFrameOrKeepsThePlaceholder) {
  auto* go = engine::GameObject::Create("Picture");
  auto* picture = go->AddComponent<ProfileImageScript>();
  picture->Image = engine::GameObject::Create("Image")->AddComponent<engine::SpriteRenderer>();
  picture->MeasureImage =
      engine::GameObject::Create("Frame")->AddComponent<engine::SpriteRenderer>();
  auto frame = std::make_shared<engine::Sprite>();
  frame->texture = std::make_shared<engine::Texture2D>();
  // 200 pixels across 2 units means 100 pixels to a unit, which the scales below are worked out
  // with.
  frame->texture->width = frame->texture->height = 200;  // 2 by 2 units
  picture->MeasureImage->sprite = frame;
  auto sprite = [](int w, int h) {
    auto s = std::make_shared<engine::Sprite>();
    s->texture = std::make_shared<engine::Texture2D>();
    s->texture->width = w;
    s->texture->height = h;
    return s;
  };
  struct Case {
    int w, h;
    float scale;
  };
  // The scale is frame side over picture side, in units. 300x600 is 3 by 6, so the width gives
  // 2/3; 400x400 is 4 by 4 and gives 2/4; 800x100 is 8 by 1, so the height gives 2/1. The other
  // side then overlaps the frame or matches it.
  for (const Case& c : std::vector<Case>{{300, 600, 2.0f / 3}, {400, 400, 0.5f}, {800, 100, 2}}) {
    // Each case starts from scale 1, so the result of the one before cannot carry over.
    picture->Image->transform()->set_localScale({1, 1, 1});
    picture->Fit(sprite(c.w, c.h));
    EXPECT_NEAR(picture->Image->transform()->localScale().x, c.scale, 1e-4) << c.w << "x" << c.h;
  }

  // At half a unit a side, fitting this sprite to the frame would give scale 4. A scale that is
  // still 1 therefore shows that it was not fitted after the failed download.
  auto placeholder = sprite(50, 50);
  picture->Image->sprite = placeholder;
  picture->Image->transform()->set_localScale({1, 1, 1});
  picture->LoadImage(BaseUrl() + "no-such-picture.png");
  RunFor(2);
  // Compares the pointers, so the very same sprite must still be in place and not just one of
  // equal size.
  EXPECT_EQ(picture->Image->sprite, placeholder);
  EXPECT_FLOAT_EQ(picture->Image->transform()->localScale().x, 1);
}

}  // namespace
