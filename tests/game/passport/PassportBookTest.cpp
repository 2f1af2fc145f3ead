// The passport book: the order of its city pages, the page it opens at by
// game day, passport and opener, a friend's book, the timing of a long jump,
// swipes and arrows, and the city page it opens at after a trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/city/PassportNotifications.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportData.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPage.h"
#include "game/passport/PassportStarRibbon.h"
#include "game/passport/PassportTimeline.h"
#include "game/ui/CityHUDElement.h"

namespace game {
namespace {

// Rome is where the player is at the start of each test, Lisbon where the trip leads. The unusable
// reply and the registered Lisbon scene write these ids as plain numbers, so a change here has to
// be made there too.
constexpr int64_t kLisbon = 1;
constexpr int64_t kRome = 6;

// One entry of the server's location list. visited and coming_soon are the numbers 0 and 1, not
// booleans, so City(50, "Athens", 0, 1) is a city not visited and coming soon.
Json City(int64_t id, const std::string& name, int visited, int comingSoon = 0,
          int64_t starsRequired = 0) {
  return {{"id", id},
          {"name", name},
          {"visited", visited},
          {"coming_soon", comingSoon},
          {"stars_required", starsRequired},
          {"unlock_price", 0}};
}

// Rome his city, Oslo and Amsterdam visited, Berlin not, Athens coming
// soon; the server lists them out of order.
Json FiveCities() {
  // The right order, Rome, Amsterdam, Oslo, Athens, Berlin, is neither the order of this list nor
  // that of the ids, so a book that skips the sorting cannot pass by chance.
  return Json::array({City(40, "Berlin", 0), City(30, "Oslo", 1), City(50, "Athens", 0, 1),
                      City(kRome, "Rome", 1), City(20, "Amsterdam", 1)});
}

class PassportBookTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
    Player::Data().currentCityId = kRome;
    // Both overlays are marked as seen, because swipes and arrows do nothing while the claim
    // overlay is still unseen.
    engine::PlayerPrefs::SetInt(Passport::kCityOverlayPref, 1);
    engine::PlayerPrefs::SetInt(Passport::kClaimOverlayPref, 1);
    // Day 5 is well below the change between day 20 and 21, so a book opens at the current city
    // unless a test sets a later day.
    CurrencyManager::SetTrekvaleDay(5);
  }

  // Sets the reply that the next Open will read. An empty email stands for a player without a
  // passport; with an email the book gets its profile page. locationId is the city named in the
  // reply and is separate from Player::Data().currentCityId.
  void AnswerPassport(const Json& locations, const std::string& email = "",
                      int64_t locationId = kRome) {
    const Json user = {{"location_id", locationId}, {"name", "Ann"}, {"email", email}};
    Answer(
        PassportData::kScript,
        Json{{"success", true}, {"code", 0}, {"data", {{"locations", locations}, {"user", user}}}}
            .dump());
  }

  // A new book, once its reply has been read (or has failed).
  Passport* Open() {
    // An earlier book is destroyed and given a frame to go, so that two books do not exist side by
    // side.
    if (book_) engine::Destroy(book_->gameObject());
    Frames(1);
    const int before = TimesPosted(PassportData::kScript);
    book_ = BuildPassportBook();
    // The wait also ends when the book has gone, in which case Open returns null. The count from
    // before keeps the request of an earlier book from ending it.
    EXPECT_TRUE(RunUntil(
        [this, before] { return !book_ || TimesPosted(PassportData::kScript) > before; }, 10));
    Frames(3);
    return book_.get();
  }

  // The names in page order. The cast leaves out the pages that are not city pages.
  std::vector<std::string> CityNames() const {
    std::vector<std::string> names;
    for (const auto& page : book_->Pages)
      if (const auto* city = dynamic_cast<const PassportLocationPage*>(page.get()))
        names.push_back(city->LocationName);
    return names;
  }

  // The index counts from the start of Pages, fixed pages included, so it can be compared with
  // currentPage directly. It is -1 when the book has no page for the city.
  int32_t IndexOf(int64_t cityId) const {
    for (size_t i = 0; i < book_->Pages.size(); ++i)
      if (const auto* city = dynamic_cast<const PassportLocationPage*>(book_->Pages[i].get());
          city && city->LocationId == cityId)
        return static_cast<int32_t>(i);
    return -1;
  }

  // Lets the book turn until it rests.
  void Settle() {
    // Rest needs both conditions: the target page reached and no turn still running. The result of
    // the wait is not checked here, so the tests compare currentPage themselves afterwards.
    RunUntil([this] { return book_->currentPage == book_->FlipToPage && !book_->animating; }, 20);
  }

  // A pointer pressed at one world point of the rig's camera and let go at
  // another.
  void Swipe(engine::Vector2 from, engine::Vector2 to) {
    // The rig is built at the first swipe and reused by the later ones.
    if (!CameraHandler::Instance(nullptr)) {
      CameraHandler::BuildRig();
      Frames(1);
    }
    engine::Camera* cam =
        CameraHandler::Instance(nullptr)->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    // The tests give distances in world units, but the input takes screen points, so both ends go
    // through the camera.
    const engine::Vector3 a = cam->WorldToScreenPoint({from.x, from.y, 0});
    const engine::Vector3 b = cam->WorldToScreenPoint({to.x, to.y, 0});
    world().input().PointerDown({a.x, a.y});
    // A frame after each step lets the book see the press, the move and the release one after the
    // other.
    Frames(1);
    world().input().PointerMove({b.x, b.y});
    Frames(1);
    world().input().PointerUp({b.x, b.y});
    Frames(1);
  }

  // Turns empty when the book is destroyed, which Open relies on both before building a new book
  // and while waiting.
  engine::Ref<Passport> book_;
};

TEST_F(PassportBookTest, CityPagesFollowTheFixedPagesCurrentCityThenVisitedThenTheRest) {
  AnswerPassport(FiveCities());
  Passport* book = Open();
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(book->Loaded);
  // Without an email no profile page is added, so the five city pages start right after the fixed
  // ones.
  const size_t fixed = book->ExistingPages.size();
  ASSERT_EQ(book->Pages.size(), fixed + 5);
  for (size_t i = 0; i < fixed; ++i) EXPECT_EQ(book->Pages[i], book->ExistingPages[i]);
  EXPECT_EQ(CityNames(),
            (std::vector<std::string>{"Rome", "Amsterdam", "Oslo", "Athens", "Berlin"}));
  // Each page links to its neighbours, so a turn lands on the next one.
  for (size_t i = 1; i < book->Pages.size(); ++i) {
    EXPECT_EQ(book->Pages[i]->PreviousPage, book->Pages[i - 1]) << i;
    EXPECT_EQ(book->Pages[i - 1]->NextPage, book->Pages[i]) << i;
  }
  // Only the page shown is filled completely; the others wait.
  for (const auto& page : book->Pages) {
    if (const auto* city = dynamic_cast<const PassportLocationPage*>(page.get())) {
      EXPECT_EQ(city->loaded, city->LocationId == kRome) << city->LocationName;
    }
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Passport::kSeenPref, 0), 1);
}

TEST_F(PassportBookTest, EqualKeysFallToTheNextOneAndAllEqualKeepTheServersOrder) {
  struct Case {
    const char* what;
    std::vector<PassportLocation> in;
    std::vector<int64_t> ids;
  };
  // Makes locations directly, without JSON, so that Order is tested on its own.
  auto L = [](int64_t id, const char* name, bool visited, bool soon, int64_t stars) {
    PassportLocation l;
    l.Id = id;
    l.Name = name;
    l.Visited = visited;
    l.ComingSoon = soon;
    l.StarsRequired = stars;
    return l;
  };
  // The last row asks for a stable sort: 18 and 19 agree in every field but the id, and still have
  // to keep their places.
  const std::vector<Case> cases = {
      {"coming soon after the open one of a name",
       {L(10, "Paris", false, true, 0), L(11, "Paris", false, false, 0)},
       {11, 10}},
      {"fewer stars first among equal names",
       {L(12, "Nice", false, false, 5), L(13, "Nice", false, false, 2)},
       {13, 12}},
      {"names alike whatever their case",
       {L(14, "berlin", false, false, 0), L(15, "Amsterdam", false, false, 0)},
       {15, 14}},
      {"the current city before a visited one, visited before not",
       {L(16, "Bern", false, false, 0), L(17, "Zurich", true, false, 0),
        L(kRome, "Rome", false, false, 0)},
       {kRome, 17, 16}},
      {"all equal: the server's order",
       {L(18, "Graz", false, false, 1), L(19, "Graz", false, false, 1)},
       {18, 19}},
  };
  // The case is copied because Order sorts the list in place and the table is const.
  for (Case c : cases) {
    Passport::Order(c.in, kRome);
    std::vector<int64_t> got;
    for (const PassportLocation& l : c.in) got.push_back(l.Id);
    EXPECT_EQ(got, c.ids) << c.what;
  }
}

TEST_F(PassportBookTest, WithoutAPassportTheDayAndTheOpenerChooseTheOpeningPage) {
  AnswerPassport(FiveCities());
  struct Case {
    int64_t day;
    bool forced;
    bool atCity;  // else at the front page
  };
  // Day 20 is the last that opens at the city by itself and day 21 the first that opens at the
  // front page. On days 21 and 40 the opener's parameter still leads to the city.
  for (const Case c : {Case{20, false, true}, Case{21, false, false}, Case{21, true, true},
                       Case{40, true, true}}) {
    CurrencyManager::SetTrekvaleDay(c.day);
    // The book reads the parameter while opening, so it has to be put before that.
    if (c.forced) ParameterPassing::PutParameter(Passport::kForceCurrentParameter, "1");
    Passport* book = Open();
    ASSERT_TRUE(book && book->Loaded);
    const int32_t expected = c.atCity ? IndexOf(kRome) : 0;
    EXPECT_EQ(book->currentPage, expected) << "day " << c.day << (c.forced ? " forced" : "");
    // The target equals the current page, so the book stands at its opening page at once and does
    // not turn there.
    EXPECT_EQ(book->FlipToPage, expected) << "day " << c.day;
    EXPECT_EQ(book->minPage, 0);
    EXPECT_TRUE(book->Pages[static_cast<size_t>(expected)]->gameObject()->activeSelf());
    const auto bundle = ParameterPassing::GetParameterBundle();
    EXPECT_FALSE(bundle && bundle->count(Passport::kForceCurrentParameter)) << "read once";
  }
  // The last opening's key is gone: this one is not forced.
  Passport* book = Open();
  // The day is still 40 from the last row, so without the parameter the front page is right.
  EXPECT_EQ(book->currentPage, 0);
}

TEST_F(PassportBookTest, APassportPutsTheProfileAtPageOneAndNothingReachesPageZero) {
  AnswerPassport(FiveCities(), "ann@example.com");
  // This value is shared and outlives a book, so it is cleared to keep an earlier opening from
  // choosing the page.
  PassportTimeline::ForceCityId() = 0;
  Passport* book = Open();
  ASSERT_TRUE(book && book->Loaded);
  ASSERT_GE(book->Pages.size(), 2u);
  EXPECT_EQ(book->Pages[1], book->ProfilePage);
  EXPECT_EQ(book->minPage, 1);
  EXPECT_TRUE(book->PassportCreated);
  EXPECT_EQ(book->currentPage, IndexOf(kRome));
  // Rome is the first city; the extra 1 is the profile page, which was put in at index 1 and moved
  // the cities back by one.
  EXPECT_EQ(IndexOf(kRome), static_cast<int32_t>(book->ExistingPages.size()) + 1);
  // Opening at the current city leaves its id behind. The trip test at the end depends on this.
  EXPECT_EQ(PassportTimeline::ForceCityId(), kRome);

  book->ShowMyProfile();
  Settle();
  EXPECT_EQ(book->currentPage, 1) << "page 0 turns into the profile page";
  book->GoToPrevPage();
  Settle();
  EXPECT_EQ(book->currentPage, 1);
  // This swipe covers 2 units, more than the 1.5 a turn needs, so it is the lower page limit that
  // stops it and not the distance.
  Swipe({-2, 0}, {0, 0});
  Settle();
  EXPECT_EQ(book->currentPage, 1) << "a swipe back at the first page does nothing";
  EXPECT_EQ(book->FlipToPage, 1);
}

TEST_F(PassportBookTest, AFriendsBookHasNoProfileAndOpensAtHisOwnCityOrPageOne) {
  ParameterPassing::PutParameter(Passport::kForceCurrentParameter, "1");
  ParameterPassing::PutParameter(Passport::kFriendParameter, "fb-77");
  AnswerPassport(FiveCities(), "");
  Passport* book = Open();
  ASSERT_TRUE(book && book->Loaded);
  // The last call belongs to the book just opened. It has to carry the friend's id, or the server
  // could not tell whose passport is meant.
  const auto calls = Calls(PassportData::kScript);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().Field(PassportData::kFriendField), "fb-77");
  EXPECT_EQ(book->FriendId, "fb-77");
  EXPECT_FALSE(book->ProfileRibbon->activeSelf());
  EXPECT_FALSE(book->StarRibbon->gameObject()->activeSelf());
  // With no profile page added, the cities follow the fixed pages directly, yet the lowest page is
  // 1 and not 0 as in the player's own book without a passport.
  EXPECT_EQ(std::count(book->Pages.begin(), book->Pages.end(), book->ProfilePage), 0);
  EXPECT_EQ(book->currentPage, IndexOf(kRome));
  EXPECT_EQ(book->minPage, 1);

  // His city is not among the friend's: the book turns from page 0 to 1.
  ParameterPassing::PutParameter(Passport::kFriendParameter, "fb-77");
  // The reply names Oslo, id 30, as the friend's city, and Oslo is in the list. The book still
  // goes to page 1, so the city in the reply does not choose the page.
  AnswerPassport(Json::array({City(30, "Oslo", 1), City(20, "Amsterdam", 1)}), "", 30);
  book = Open();
  ASSERT_TRUE(book && book->Loaded);
  EXPECT_EQ(book->currentPage, 0);
  EXPECT_EQ(book->FlipToPage, 1);
  Settle();
  EXPECT_EQ(book->currentPage, 1);
}

TEST_F(PassportBookTest, ALongJumpTurnsFastAtFirstAndSlowsNearItsTarget) {
  // Day 21 makes the book open at page 0, which leaves a jump of three pages.
  CurrencyManager::SetTrekvaleDay(21);
  AnswerPassport(FiveCities());
  Passport* book = Open();
  ASSERT_TRUE(book && book->Loaded);
  ASSERT_EQ(book->currentPage, 0);
  // Setting the target is enough to start a jump; the book then turns one page at a time until it
  // gets there.
  book->FlipToPage = 3;
  Frames(1);
  EXPECT_TRUE(book->animating);
  // The time for a turn is 0.5 divided by twice the pages still to go: 0.5 / 6 with three left,
  // 0.5 / 4 = 0.125 with two, and 0.5 / 2 = 0.25 for the last one.
  EXPECT_NEAR(PassportPage::FlipTime(), 0.5 / 6, 1e-4);
  ASSERT_TRUE(RunUntil([book] { return book->currentPage == 1; }, 5));
  EXPECT_NEAR(PassportPage::FlipTime(), 0.125, 1e-4);
  ASSERT_TRUE(RunUntil([book] { return book->currentPage == 2; }, 5));
  EXPECT_NEAR(PassportPage::FlipTime(), 0.25, 1e-4);
  Settle();
  EXPECT_EQ(book->currentPage, 3);
  EXPECT_FALSE(book->animating);
  EXPECT_TRUE(book->Pages[3]->gameObject()->activeSelf());
  EXPECT_FALSE(book->Pages[0]->gameObject()->activeSelf());

  // Past the last page the jump stops at it.
  book->FlipToPage = 99;
  Settle();
  EXPECT_EQ(book->currentPage, static_cast<int32_t>(book->Pages.size()) - 1);
}

TEST_F(PassportBookTest, SwipesAndArrowsTurnOnlyFarEnoughSidewaysAndWhenAllowed) {
  CurrencyManager::SetTrekvaleDay(21);
  AnswerPassport(FiveCities());
  Passport* book = Open();
  ASSERT_TRUE(book && book->Loaded);
  // turn is the change a swipe should make to the target page: +1 forward, -1 back, 0 for none.
  struct Case {
    const char* what;
    engine::Vector2 from, to;
    bool overlaysSeen;
    bool canFlip;
    int32_t turn;
  };
  const std::vector<Case> cases = {
      {"1.4 to the left", {1, 0}, {-0.4f, 0}, true, true, 0},
      // Just past 1.5: the camera's round trip may shave a hair off.
      {"1.51 to the left", {1, 0}, {-0.51f, 0}, true, true, +1},
      {"1.51 to the left, further up", {1, 0}, {-0.51f, 1.6f}, true, true, 0},
      {"1.51 to the right", {-0.51f, 0}, {1, 0}, true, true, -1},
      {"before the overlays were seen", {1, 0}, {-1, 0}, false, true, 0},
      {"while a stamp is pressed", {1, 0}, {-1, 0}, true, false, 0},
  };
  for (const Case& c : cases) {
    // Each row starts at rest on page 2, which leaves room to turn either way.
    book->FlipToPage = 2;
    Settle();
    // The two conditions are set only after the book has settled, so they bear on the swipe and
    // the arrow and not on the way to page 2.
    engine::PlayerPrefs::SetInt(Passport::kClaimOverlayPref, c.overlaysSeen ? 1 : 0);
    book->canFlip = c.canFlip;
    Swipe(c.from, c.to);
    // The target is checked, not the current page, because it changes as soon as a swipe is
    // accepted while the turn takes time. A move of 1.51 to the left makes it 3; with a rise of
    // 1.6 it is more upward than sideways and the target stays 2.
    EXPECT_EQ(book->FlipToPage, 2 + c.turn) << c.what;
    // The arrows obey the same rules.
    book->FlipToPage = 2;
    book->GoToNextPage();
    // An arrow has no distance, so turn is not used here: in the row with 1.4 units the swipe
    // leaves 2, but the arrow still goes to 3.
    EXPECT_EQ(book->FlipToPage, c.overlaysSeen && c.canFlip ? 3 : 2) << c.what << " (arrow)";
    // Both conditions are put back, so the next row can settle and start from the same state.
    book->canFlip = true;
    engine::PlayerPrefs::SetInt(Passport::kClaimOverlayPref, 1);
  }
}

TEST_F(PassportBookTest, AnUnusableReplyLeavesTheFixedPagesOnly) {
  // The reply is valid JSON and reports success, but visited holds a text where a number belongs.
  // The failure therefore comes while the locations are read, and no city page may be left from
  // it.
  Answer(PassportData::kScript,
         R"({"success":true,"code":0,"data":{"locations":[{"id":6,"visited":"x"}],)"
         R"("user":{"location_id":6}}})");
  Passport* book = Open();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->Loaded);
  EXPECT_EQ(book->Pages.size(), book->ExistingPages.size());
  EXPECT_TRUE(CityNames().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "The reply of get_passport.php cannot be used"));
  // The book is still usable after the error: a target within the fixed pages is reached as usual.
  book->FlipToPage = 1;
  Settle();
  EXPECT_EQ(book->currentPage, 1) << "the fixed pages still turn";
}

// After a trip the book opens at the new city: the city start clears the
// page the last opening left, which the passport button's book reads.
TEST_F(PassportBookTest, AfterATripThePassportButtonsBookOpensAtTheNewCity) {
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  AnswerPassport(FiveCities(), "ann@example.com");
  Passport* book = Open();
  ASSERT_TRUE(book && book->Loaded);
  // Makes sure that the first book really left Rome behind; otherwise the check that the city
  // start clears it would prove nothing.
  ASSERT_EQ(PassportTimeline::ForceCityId(), kRome);
  engine::Destroy(book->gameObject());

  // The new city and the passport pref have to be set before the scene loads, because the city is
  // built from them during the load.
  Player::Data().currentCityId = kLisbon;
  engine::PlayerPrefs::SetInt(CityScene::kPassportPref, 1);
  // LoadScene goes by name, so the builder has to be registered under that name first. The 1 is
  // Lisbon's id.
  engine::SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
  engine::SceneManager::LoadScene("Lisbon");
  Frames(2);
  // If Rome's id were still here, the next book would open at Rome and not at the new city.
  EXPECT_EQ(PassportTimeline::ForceCityId(), 0) << "the city start clears it";
  // Rome stays in the new list on purpose: a book that opened at the old city would find its page,
  // and the comparison with Lisbon's index would show it.
  AnswerPassport(Json::array({City(kRome, "Rome", 1), City(kLisbon, "Lisbon", 1)}),
                 "ann@example.com", kLisbon);
  // The passport button opens the book's content bundle and carries its
  // badge; the book is built here as that bundle builds it.
  auto* button = engine::GameObject::Find(CityScene::kPassportObject);
  ASSERT_NE(button, nullptr);
  auto* element = button->GetComponent<CityHUDElement>();
  EXPECT_EQ(element->SceneToOpen, Passport::kPopupName);
  EXPECT_TRUE(element->FromAssetBundle);
  EXPECT_NE(button->GetComponent<PassportNotifications>(), nullptr);
  BuildPassportBook();
  // This book is not built by Open, so the test waits for the shared instance to load and then
  // stores it in book_, which IndexOf reads.
  ASSERT_TRUE(RunUntil([] { return Passport::Instance() && Passport::Instance()->Loaded; }, 10));
  book_ = Passport::Instance();
  EXPECT_EQ(book_->currentPage, IndexOf(kLisbon));
  EXPECT_EQ(book_->Pages[static_cast<size_t>(book_->currentPage)]->gameObject()->activeSelf(),
            true);
}

}  // namespace
}  // namespace game
