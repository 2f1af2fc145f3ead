// A city's passport page: the light fill when the book is built, the full
// fill the first time it is shown, the lock with its unlock button, the
// coming-soon notice, the page turn, and the stamps.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportStamp.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/SwingingButton.h"

namespace game {
namespace {

// Builds single passport pages from their template and drives them through their life in a book.
// SetLocation does the light fill and decides lock, coming-soon notice and paper; Load or
// PrepareToShow later fills stamps, souvenirs and goals, once per page. Pages know their
// neighbours through PreviousPage and NextPage, which serve both the shared paper of a spread and
// the turn. The stamp looks for a Passport above it and blocks page turning while it is pressed.
constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;

// Rome as "get_passport.php" sends a visited city: souvenir 2 collected
// and claimed, souvenir 3 collected only; six goals, the first five
// reached and claimed.
Json Rome() {
  // Goal k asks for k jobs and the city has 5, so goal 5 reads "Jobs 5/5".
  Json stars = Json::array();
  for (int k = 1; k <= 6; ++k)
    stars.push_back(
        {{"star", k}, {"name", "Jobs [0]/[1]"}, {"star_value", k}, {"star_type", "JOBS"}});
  Json rome = {{"id", kRome},
               {"name", "Rome"},
               {"visited", 1},
               {"coming_soon", 0},
               {"stars_required", 0},
               {"unlock_price", 0},
               {"jobs", 5},
               {"souvenir_1", 0},
               {"souvenir1_claimed", 0},
               {"souvenir_2", 1},
               {"souvenir2_claimed", 1},
               {"souvenir_3", 1},
               {"souvenir3_claimed", 0},
               {"stars", stars}};
  // The claimed flags sit on the city record itself, as "star1_claimed" and so on, not inside the
  // entries of "stars".
  for (int k = 1; k <= 6; ++k) rome["star" + std::to_string(k) + "_claimed"] = 1;
  rome["souvenirs"] = Json::array({{{"order_number", 1}, {"name", "Coin"}, {"image_url", ""}},
                                   {{"order_number", "2"}, {"name", "Mask"}, {"image_url", ""}},
                                   {{"order_number", 3}, {"name", "Lamp"}, {"image_url", ""}}});
  return rome;
}

// The price of 8 is what the unlock popup must later show. The record has no souvenir or goal
// fields, which the full fill has to bear for a city not visited.
Json Unvisited(int64_t required, int comingSoon) {
  return {{"id", kLisbon},
          {"name", "Lisbon"},
          {"visited", 0},
          {"coming_soon", comingSoon},
          {"stars_required", required},
          {"unlock_price", 8}};
}

class PassportLocationPageTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
    // Makes Rome the current city and Lisbon another one; the choice of paper depends on it.
    Player::Data().currentCityId = kRome;
  }
  // Null when the template gives no object or the object has no page component. Without a parent
  // the page stands outside a book, which changes how its stamp behaves.
  static PassportLocationPage* NewPage(engine::Transform* parent = nullptr) {
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load(kPassportLocationPageTemplate), parent);
    return go ? go->GetComponent<PassportLocationPage>() : nullptr;
  }
};

TEST_F(PassportLocationPageTest, TheLightFillNamesTheCityAndTheFirstShowFillsTheRestOnce) {
  PassportLocationPage* before = NewPage();
  PassportLocationPage* page = NewPage();
  ASSERT_TRUE(before && page);
  // Linked before SetLocation, because the light fill also paints the right half of the page
  // before.
  page->PreviousPage = before;
  ASSERT_TRUE(page->SetLocation(Rome()));
  EXPECT_EQ(page->LocationNameText->text, "Rome");
  EXPECT_FALSE(page->loaded);
  EXPECT_FALSE(page->ArrivedStamp->gameObject()->activeSelf()) << "no stamp before it is shown";
  EXPECT_EQ(page->Star1->MissionText->text, "");
  // Souvenir 2 is collected in the record, so a closed slot here proves that the light fill left
  // it alone.
  EXPECT_FALSE(page->Souvenir2->Open->activeSelf());
  // The current city's paper covers the whole spread.
  auto* left = page->LeftPage->GetComponent<engine::SpriteRenderer>();
  // A spread is the left half of this page beside the right half of the page before. Both use the
  // same sprite, and the facing half is mirrored with flipX.
  auto* facing = before->RightPage->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(left->sprite, page->LeftCurrentPageSprite);
  EXPECT_FALSE(left->flipX);
  EXPECT_EQ(facing->sprite, page->LeftCurrentPageSprite);
  EXPECT_TRUE(facing->flipX);
  EXPECT_TRUE(page->LeftPageCorner->activeSelf());

  page->PrepareToShow();
  EXPECT_TRUE(page->loaded);
  // Outside a book there is no stamp sprite: the generic one with the name.
  EXPECT_TRUE(page->ArrivedStamp->gameObject()->activeSelf());
  EXPECT_TRUE(page->ArrivedStamp->TempStamp->activeSelf());
  EXPECT_EQ(page->ArrivedStamp->TempStampName->text, "Rome");
  EXPECT_TRUE(page->Souvenir1->Locked->activeSelf());
  EXPECT_TRUE(page->Souvenir2->Open->activeSelf());
  EXPECT_EQ(page->Souvenir2->SouvenirName->text, "Mask") << "its number sent as text";
  EXPECT_TRUE(page->Souvenir2->Claimed);
  EXPECT_TRUE(page->Souvenir3->Completed);
  EXPECT_FALSE(page->Souvenir3->Claimed);
  EXPECT_EQ(page->Star5->MissionText->text, "Jobs 5/5") << "the sixth goal is left out";
  EXPECT_TRUE(page->CompletedStamp->activeSelf()) << "all five claimed";
  EXPECT_FALSE(page->LockedContainer->activeSelf());

  // A second show fills nothing again.
  Json changed = Rome();
  changed["souvenir_1"] = 1;
  // The record now says souvenir 1 is collected, but the page is already loaded and must ignore
  // it; the slot stays locked.
  page->LoadLocation(changed);
  EXPECT_TRUE(page->Souvenir1->Locked->activeSelf());
}

TEST_F(PassportLocationPageTest, SouvenirsTakeTheirSlotByPlaceInTheList) {
  Json rome = Rome();
  // The slot comes from the place in the list, not from order_number: Coin, Mask and Lamp take
  // slots 1 to 3, then Extra lands on slot 3 again. It brings its own number, so orderNo becomes 1
  // there.
  rome["souvenirs"].push_back({{"order_number", 1}, {"name", "Extra"}, {"image_url", ""}});
  rome["souvenir_1"] = 1;
  // Drops everything from index 4 on, leaving four goals. Their claimed flags are all still set,
  // so it is the number of goals that withholds the completed stamp.
  rome["stars"].erase(rome["stars"].begin() + 4, rome["stars"].end());
  PassportLocationPage* page = NewPage();
  ASSERT_NE(page, nullptr);
  page->LoadLocation(rome);
  EXPECT_EQ(page->Souvenir3->SouvenirName->text, "Extra") << "the fourth overwrites the third";
  EXPECT_EQ(page->Souvenir3->orderNo, 1);
  EXPECT_FALSE(page->CompletedStamp->activeSelf()) << "four goals never complete a city";

  // A tap on a souvenir stops its swinging for good.
  engine::GameObject* button = page->Souvenir3->transform()->Find("SouvenirButton")->gameObject();
  ASSERT_NE(button->GetComponent<SwingingButton>(), nullptr);
  button->SendMessage("Clicked");
  // The components are looked up again after two frames, so their removal has time to take effect.
  Frames(2);
  EXPECT_EQ(button->GetComponent<SwingingButton>(), nullptr);
  EXPECT_EQ(button->GetComponent<engine::Animator>(), nullptr);
}

// The lock shows only below the required stars: 12 of 20 locks, 20 of 20 does not. Coming soon
// wins over the lock, since 0 of 20 stars would otherwise lock the city, and it hides the star
// count as well.
TEST_F(PassportLocationPageTest, ACityNotReachedShowsItsLockOrComingSoon) {
  const struct {
    const char* name;
    int64_t stars;
    int64_t required;
    int comingSoon;
    bool locked;
    bool soon;
  } cases[] = {
      {"12 of 20 stars", 12, 20, 0, true, false},
      {"20 of 20 stars", 20, 20, 0, false, false},
      {"coming soon", 0, 20, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before SetLocation, which compares the player's stars with the required ones while it
    // fills.
    CurrencyManager::Data().stars = c.stars;
    PassportLocationPage* page = NewPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->SetLocation(Unvisited(c.required, c.comingSoon)));
    EXPECT_EQ(page->LockedContainer->activeSelf(), c.locked);
    EXPECT_EQ(page->ComingSoonContainer->activeSelf(), c.soon);
    EXPECT_EQ(page->StarsContainer->activeSelf(), !c.soon);
    EXPECT_EQ(page->LeftPage->GetComponent<engine::SpriteRenderer>()->sprite ==
                  page->LeftCurrentPageSprite,
              false)
        << "not the current city";
    if (c.locked) {
      EXPECT_EQ(page->LockedStarsDescription->text, "You need 20 stars to open this city.");
      EXPECT_EQ(page->LockedStars->text, "12/20");
    }
    // The full fill of a city not visited leaves its souvenirs locked and shows no arrival stamp.
    page->Load();
    EXPECT_TRUE(page->Souvenir1->Locked->activeSelf());
    EXPECT_FALSE(page->ArrivedStamp->gameObject()->activeSelf());
    engine::Destroy(page->gameObject());
  }
}

TEST_F(PassportLocationPageTest, TheUnlockButtonOpensTheUnlockPopupForTickets) {
  CurrencyManager::Data().stars = 12;
  PassportLocationPage* page = NewPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->SetLocation(Unvisited(20, 0)));
  engine::Transform* button = page->LockedContainer->transform()->Find("UnlockButton");
  ASSERT_NE(button, nullptr);
  // The tap goes through the button as a message, so the test covers the whole way from the city
  // record to the popup's id, name and price.
  button->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<UnlockCityPopup>() != nullptr; }, 5));
  UnlockCityPopup* popup = engine::FindObjectOfType<UnlockCityPopup>();
  RunFor(0.5);
  EXPECT_EQ(popup->CityId, kLisbon);
  EXPECT_EQ(popup->CityName, "Lisbon");
  EXPECT_EQ(popup->cityPrice, 8);
  EXPECT_TRUE(popup->withTickets) << "\"with_tickets\" = \"1\"";
}

TEST_F(PassportLocationPageTest, AValueThePageNeedsUnreadableLeavesTheNameAlone) {
  Json bad = Unvisited(20, 0);
  // The name is written before the stars are read, so it stays when SetLocation gives up. With 0
  // stars the city would count as locked, yet the lock stays hidden because the required number is
  // unknown.
  bad["stars_required"] = "many";
  CurrencyManager::Data().stars = 0;
  PassportLocationPage* page = NewPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->SetLocation(bad));
  EXPECT_EQ(page->LocationNameText->text, "Lisbon");
  EXPECT_FALSE(page->LockedContainer->activeSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, PassportLocationPage::kUnreadableLog));

  // A visited city without its lists: the stamp, nothing else, and no crash.
  Json bare = Rome();
  bare.erase("souvenirs");
  bare.erase("stars");
  PassportLocationPage* other = NewPage();
  // LoadLocation is called without a SetLocation before it, so it has to work from the record it
  // is given.
  other->LoadLocation(bare);
  EXPECT_TRUE(other->ArrivedStamp->gameObject()->activeSelf());
  EXPECT_FALSE(other->CompletedStamp->activeSelf());
}

// A turn runs in two parts: the leaving page folds one half to nothing, then the next page unfolds
// its opposite half. The callback comes only after both.
TEST_F(PassportLocationPageTest, ATurnFoldsOneHalfThenUnfoldsTheOtherAndFillsThePageItShows) {
  engine::GameObject* bookObject = engine::GameObject::Create("Book");
  PassportLocationPage* first = NewPage(bookObject->transform());
  PassportLocationPage* second = NewPage(bookObject->transform());
  ASSERT_TRUE(first && second);
  first->NextPage = second;
  second->PreviousPage = first;
  ASSERT_TRUE(second->SetLocation(Rome()));
  // Starts hidden, so the turn itself has to switch the page on.
  second->gameObject()->SetActive(false);
  // One setting shared by the pages, 0.15 s for each half-turn, so a whole turn takes about 0.3 s.
  // The checks fall at 0.1 s in the first half, 0.2 s in the second and 0.35 s after the end.
  PassportPage::FlipTime() = 0.15f;

  bool done = false;
  first->Forward([&done] { done = true; });
  EXPECT_TRUE(second->loaded) << "filled as the turn begins";
  EXPECT_TRUE(second->gameObject()->activeSelf());
  // The leaving page moves to its own depth for the turn; the page that arrives must end at the
  // resting depth.
  EXPECT_FLOAT_EQ(first->transform()->localPosition().z, PassportPage::kTurningZ);
  RunFor(0.1);
  EXPECT_LT(first->RightPage->transform()->localScale().x, 1) << "the leaving half folds";
  EXPECT_FALSE(done);
  RunFor(0.1);
  EXPECT_FALSE(done) << "two half-turns";
  RunFor(0.15);
  EXPECT_TRUE(done);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // The folded half must be back at full width although its page is now hidden, or it would still
  // be folded when the player turns back.
  EXPECT_FLOAT_EQ(first->RightPage->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(second->LeftPage->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(second->transform()->localPosition().z, PassportPage::kRestingZ);

  // Back the same way; with no page before, done comes at once.
  done = false;
  second->Back([&done] { done = true; });
  RunFor(0.35);
  EXPECT_TRUE(done);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  bool atOnce = false;
  // No frame runs between the call and the check, so the callback has to come from inside Back. A
  // caller waiting for it would otherwise hang at the first page.
  first->Back([&atOnce] { atOnce = true; });
  EXPECT_TRUE(atOnce);
}

TEST_F(PassportLocationPageTest, AStampIsPressedOnceAndHoldsTheBookWhileItIs) {
  // Outside a book: pressed once, nothing to hold, no crash.
  PassportLocationPage* loose = NewPage();
  ASSERT_NE(loose, nullptr);
  PassportStamp* alone = loose->ArrivedStamp.get();
  alone->gameObject()->SetActive(true);
  // No Passport above it, so the stamp must manage without a book to hold.
  EXPECT_FALSE(alone->passport);
  alone->Stamp();
  // The second call falls into the first pressing and must not start another.
  alone->Stamp();
  RunFor(3);
  EXPECT_TRUE(alone->Sprite->enabled());
  EXPECT_FALSE(alone->pressing);

  // In a book: page turning waits from the start until after the fade.
  engine::GameObject* bookObject = engine::GameObject::Create("Book");
  // The Passport is there before the page is made under it, so the stamp can find the book once it
  // is switched on.
  auto* book = bookObject->AddComponent<Passport>();
  PassportLocationPage* page = NewPage(bookObject->transform());
  PassportStamp* stamp = page->ArrivedStamp.get();
  stamp->gameObject()->SetActive(true);
  ASSERT_EQ(stamp->passport.get(), book);
  stamp->Stamp();
  // Blocked in the same call that starts the pressing, before any frame runs, so no turn can slip
  // in between.
  EXPECT_FALSE(book->canFlip);
  EXPECT_FALSE(stamp->Sprite->enabled());
  RunFor(0.6);
  EXPECT_TRUE(stamp->Sprite->enabled()) << "shown once the stamper is down";
  // Down 0.5 s, held 0.4 s, back about 0.7 s, faded 0.5 s, then 0.25 s.
  RunFor(1.4);
  // 2.0 s have passed and the fade ends at about 2.1 s. With the last 0.25 s the hold lasts about
  // 2.35 s, so the check at 2.5 s finds the book free.
  EXPECT_FALSE(book->canFlip) << "the stamper is still fading out";
  RunFor(0.5);
  EXPECT_TRUE(book->canFlip);
  EXPECT_FALSE(stamp->pressing);
  stamp->Stamp();
  EXPECT_TRUE(book->canFlip) << "a second press does nothing";
}

}  // namespace
}  // namespace game
