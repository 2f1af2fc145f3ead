// The passport's profile page: the wheel its pickers open (years, the
// nationality list fetched once, the sizes by distance, what a close
// reports), the registration's field rules and refusals, the gender
// picker, and the personal-data requests, which wipe the device only once
// the maker's service has taken a removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/KelmService.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportData.h"
#include "game/passport/PassportGDPRPopup.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Kelm.h"
#include "game/ui/InputTextField.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

// Opens a whole passport book on a canned passport and works its profile page as a player would. A
// picker opens the one shared wheel, and closing the wheel hands the chosen entry back to the
// picker, which marks the page changed when the value differs. Saving and linking go through the
// book, which moves the page between its create and update buttons. The personal-data tests add a
// popup whose messages form a chain: each yes leads to the next message, and only the last one
// sends or wipes anything.
constexpr int64_t kRome = 6;
constexpr const char* kNationalities = PassportSelectPopup::kNationalitiesScript;

class PassportProfileTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
    // Fixes the year the wheel ends with; the real clock would change the number of entries every
    // year.
    world().clock().Set(testing_support::kNoon);
    Player::Data().currentCityId = kRome;
    // Both explanations count as seen, so no overlay comes between the tests and the page.
    engine::PlayerPrefs::SetInt(Passport::kCityOverlayPref, 1);
    engine::PlayerPrefs::SetInt(Passport::kClaimOverlayPref, 1);
    CurrencyManager::SetTrekvaleDay(5);
    // The list is static and kept for good once fetched. One left by an earlier test would stop
    // the fetches counted here.
    PassportSelectPopup::nationalities().reset();
    TextPopupScript::Showing() = false;
  }

  // His book with a passport (or none), read from a canned reply.
  Passport* Open(const std::string& email = "ann@example.com") {
    const Json city = {{"id", kRome},      {"name", "Rome"},      {"visited", 1},
                       {"coming_soon", 0}, {"stars_required", 0}, {"unlock_price", 0}};
    const Json user = {{"location_id", kRome}, {"name", "Ann"}, {"username", "annie"},
                       {"email", email},       {"stars", 3},    {"total_stars", 12}};
    Answer(PassportData::kScript,
           Json{{"success", true},
                {"code", 0},
                {"data", {{"locations", Json::array({city})}, {"user", user}}}}
               .dump());
    book_ = BuildPassportBook();
    // The passport arrives over several frames and the page is filled from it, so nothing on the
    // page may be read before Loaded.
    EXPECT_TRUE(RunUntil([this] { return book_ && book_->Loaded; }, 10));
    Frames(2);
    return book_.get();
  }

  PassportMyProfilePage* Page() const { return book_->MyProfile(); }
  PassportSelectPopup* Wheel() const {
    return book_->SelectPopup->GetComponent<PassportSelectPopup>();
  }
  template <typename T>
  T* Picker() const {
    // The search includes inactive children, so a picker is found even while the profile page is
    // not the one shown.
    return book_->ProfilePage->gameObject()->GetComponentInChildren<T>(true);
  }
  std::vector<PassportSelectItem*> Entries() const {
    std::vector<PassportSelectItem*> items;
    // Entries already destroyed leave empty references in the list; they are skipped.
    for (const auto& go : Wheel()->SelectListItems)
      if (go) items.push_back(go->GetComponent<PassportSelectItem>());
    return items;
  }
  // The wheel is open and has pre-selected its entry.
  void LetItOpen() { RunFor(0.7); }
  // Close reports the choice at once, but hiding the wheel and emptying its list takes longer. A
  // test that opens it again waits for this first.
  void LetItClose() { RunFor(0.6); }

  void Fill(const std::string& name, const std::string& username, const std::string& email) {
    book_->NameTextField->SetText(name);
    book_->UsernameTextField->SetText(username);
    book_->EmailTextField->SetText(email);
  }
  // Compares the whole translated text, so the wrong message counts as not shown.
  bool InfoShown(const char* term) const {
    return book_->UsernameInfoText->gameObject()->activeSelf() &&
           book_->UsernameInfoText->text == TrekvaleManager::GetTranslatedTerm(term);
  }

  engine::Ref<Passport> book_;
};

TEST_F(PassportProfileTest, TheYearWheelRunsFrom1900ToTheClocksYearAndOpensAt1980) {
  ASSERT_TRUE(Open());
  auto* year = Picker<PassportYobSelect>();
  ASSERT_TRUE(year);
  year->Clicked();
  LetItOpen();
  const auto items = Entries();
  // Both ends are included: 2024 - 1900 + 1 = 125.
  ASSERT_EQ(items.size(), 125u) << "the clock reads 2024";
  EXPECT_EQ(items.front()->ItemName, "1900");
  EXPECT_EQ(items.back()->ItemId, 2024);
  ASSERT_TRUE(Wheel()->SelectedItem);
  EXPECT_EQ(Wheel()->SelectedItem->ItemId, PassportYobSelect::kDefaultYear);
  year->Clicked();
  // The clicked flag holds off a second opening, which would add its entries to the same list.
  EXPECT_EQ(Entries().size(), 125u) << "a tap while it is open opens nothing more";

  Wheel()->Close();
  // Read straight after Close, with no frame in between: the picker has its year before the wheel
  // has gone.
  EXPECT_EQ(year->SelectedId, 1980);
  EXPECT_EQ(year->Text->text, "1980");
  EXPECT_FALSE(year->clicked);
  LetItClose();
  EXPECT_FALSE(book_->SelectPopup->activeSelf());
  EXPECT_TRUE(Wheel()->SelectListItems.empty());

  // The same year again leaves a saved page unchanged.
  Page()->SetChanged(false);
  year->Clicked();
  LetItOpen();
  EXPECT_EQ(Wheel()->SelectedItem->ItemId, 1980) << "his own year, not the default, comes first";
  Wheel()->Close();
  EXPECT_FALSE(Page()->Changed());
}

TEST_F(PassportProfileTest, EntriesShrinkWithTheirDistanceToTheBar) {
  struct Case {
    float distance;
    float scale;
  };
  // The scale falls evenly from 1 at the bar to the smallest at a distance of 1.3 and stays there.
  // Halfway, at 0.65, it is 1 - 0.3 * 0.5 = 0.85.
  for (const Case& c : {Case{0, 1}, Case{0.65f, 0.85f}, Case{1.3f, 0.7f}, Case{4, 0.7f}})
    EXPECT_NEAR(PassportSelectItem::ScaleAt(c.distance, 0.7f), c.scale, 1e-5) << c.distance;

  ASSERT_TRUE(Open());
  Picker<PassportYobSelect>()->Clicked();
  // Two frames lay the entries out, well before the pre-selection moves the wheel to 1980, so the
  // list still stands at its first entry.
  Frames(2);
  const auto items = Entries();
  ASSERT_GE(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0]->transform()->localScale().x, 1) << "the first entry sits at the bar";
  EXPECT_FLOAT_EQ(items[2]->transform()->localScale().x, 0.7f);
  // Entries away from the bar do not take taps yet at this point.
  EXPECT_FALSE(items[1]->bc2d && items[1]->bc2d->enabled());
}

TEST_F(PassportProfileTest, ATappedEntryIsWhatTheCloseReportsAndMarksThePageChanged) {
  ASSERT_TRUE(Open());
  auto* year = Picker<PassportYobSelect>();
  Page()->SetChanged(false);
  year->Clicked();
  LetItOpen();
  const auto items = Entries();
  ASSERT_GT(items.size(), 100u);
  // Entry i is the year 1900 + i, so index 100 is 2000.
  items[100]->Clicked();  // 2000
  EXPECT_EQ(Wheel()->SelectedItem.get(), items[100]);
  Wheel()->Close();
  EXPECT_EQ(year->SelectedId, 2000);
  // 2000 differs from what the picker held, so the page counts as changed and offers the save
  // button in place of the disabled one.
  EXPECT_TRUE(Page()->Changed());
  EXPECT_TRUE(Page()->UpdateButtonSave->activeSelf());
  EXPECT_FALSE(Page()->UpdateButtonDisabled->activeSelf());
}

// The wheel is one object used for every opening, so what an earlier opening selected must not
// leak into the next. The first round leaves 1980 behind; the second closes before it has a choice
// of its own.
TEST_F(PassportProfileTest, AClosingBeforeThisOpeningHasAChoiceReportsNothingAndFreesThePicker) {
  ASSERT_TRUE(Open());
  auto* year = Picker<PassportYobSelect>();
  year->Clicked();
  LetItOpen();
  Wheel()->Close();
  LetItClose();
  Page()->SetChanged(false);

  year->Clicked();
  Wheel()->Close();  // within its first half second: nothing pre-selected yet
  EXPECT_EQ(year->SelectedId, 1980) << "the earlier opening's entry is not reported";
  EXPECT_FALSE(Page()->Changed());
  // The flag must be cleared even when nothing is reported, or the picker would ignore every later
  // tap.
  EXPECT_FALSE(year->clicked) << "the next tap opens the wheel again";
  LetItClose();
  year->Clicked();
  LetItOpen();
  EXPECT_EQ(Entries().size(), 125u);
}

TEST_F(PassportProfileTest, TheNationalityListIsFetchedUntilOneArrivesThenKept) {
  ASSERT_TRUE(Open());
  auto* nationality = Picker<PassportNationaliySelect>();
  ASSERT_TRUE(nationality);
  // Three ways to fail: no JSON at all, data that is an object instead of a list, and an entry
  // whose id is text. This reader is strict: "52" is not taken for 52.
  for (const char* spoiled : {"not json", R"({"success":true,"data":{"id":1}})",
                              R"({"success":true,"data":[{"id":"52","local_name":"x"}]})"}) {
    Answer(kNationalities, spoiled);
    // Counted before each tap, so the wait below ends only with a new request; the previous
    // failure must not have been kept as an answer.
    const int before = TimesPosted(kNationalities);
    nationality->Clicked();
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(kNationalities) > before; }, 10)) << spoiled;
    // The post has gone out by now; this leaves time for its answer to be read and refused.
    RunFor(0.2);
    EXPECT_FALSE(book_->SelectPopup->activeSelf()) << spoiled;
    EXPECT_FALSE(nationality->clicked) << "a failed fetch frees the picker: " << spoiled;
    EXPECT_FALSE(PassportSelectPopup::nationalities().has_value()) << spoiled;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, kNationalities));

  // Four entries come in and three stay: the second 44 is dropped, so "Dup" never shows, and 70 is
  // kept with an empty name.
  Answer(kNationalities, R"({"success":true,"data":[{"id":44,"local_name":"German"},)"
                         R"({"id":52,"local_name":"Norwegian"},{"id":44,"local_name":"Dup"},)"
                         R"({"id":70}]})");
  nationality->Clicked();
  ASSERT_TRUE(RunUntil([this] { return !Entries().empty(); }, 10));
  LetItOpen();
  std::vector<std::string> names;
  for (auto* item : Entries()) names.push_back(item->ItemName);
  EXPECT_EQ(names, (std::vector<std::string>{"German", "Norwegian", ""}))
      << "a repeated id keeps its first name; a missing name reads empty";
  EXPECT_EQ(Wheel()->SelectedItem->ItemId, PassportNationaliySelect::kDefaultNationality);
  Wheel()->Close();
  EXPECT_EQ(nationality->Text->text, "Norwegian");
  LetItClose();

  // Taken before the second opening, which must fill the wheel from the kept list alone.
  const int posted = TimesPosted(kNationalities);
  nationality->Clicked();
  LetItOpen();
  EXPECT_EQ(TimesPosted(kNationalities), posted) << "the kept list is not asked for again";
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(PassportProfileTest, TheGenderPickerAlternatesFromUnknownToMale) {
  ASSERT_TRUE(Open());
  auto* gender = Picker<PassportGenderSelect>();
  ASSERT_TRUE(gender);
  EXPECT_EQ(gender->Text->text, TrekvaleManager::GetTranslatedTerm("Common texts/COMMON_GENDER_0"));
  // Unknown is only where it starts: taps go 0, 1, 2, then back to 1, so a player cannot return to
  // unknown.
  for (int expected : {1, 2, 1}) {
    gender->Clicked();
    EXPECT_EQ(static_cast<int>(gender->currentGender), expected);
    EXPECT_EQ(gender->Text->text, TrekvaleManager::GetTranslatedTerm("Common texts/COMMON_GENDER_" +
                                                                     std::to_string(expected)));
  }
  EXPECT_TRUE(Page()->Changed());
}

// A name and a user name need three characters each, and the email needs a top-level domain: "An",
// "ab" and "ann@example" all stop the save. Only the short user name gets a message under its
// field.
TEST_F(PassportProfileTest, TheSaveSendsOnlyFieldsThatPassTheRules) {
  struct Case {
    const char* name;
    const char* username;
    const char* email;
    bool sent;
    const char* message;  // under the user name field, or none
  };
  const Case cases[] = {
      {"Ann Lee", "ab", "ann@example.com", false, Passport::kShortUsernameTerm},
      {"An", "abc", "ann@example.com", false, nullptr},
      {"Ann", "abc", "ann@example", false, nullptr},
      {"Ann", "abc", "", false, nullptr},
      {"Ann", "abc", "ann@example.com", true, nullptr},
  };
  ASSERT_TRUE(Open(""));
  // Refused with code 3, so the one save that is sent does not turn the page into that of a
  // passport holder.
  Answer(Passport::kSaveProfileScript, R"({"success":false,"code":3})");
  for (const Case& c : cases) {
    const int before = TimesPosted(Passport::kSaveProfileScript);
    Fill(c.name, c.username, c.email);
    book_->SaveUserProfile();
    // The result is not checked here: a case that must not send simply lets the second run out,
    // and the count below decides.
    RunUntil([&] { return TimesPosted(Passport::kSaveProfileScript) > before; }, 1);
    RunFor(0.6);
    EXPECT_EQ(TimesPosted(Passport::kSaveProfileScript) > before, c.sent) << c.username << c.name;
    if (c.message)
      EXPECT_TRUE(InfoShown(c.message)) << c.username;
    else
      EXPECT_FALSE(book_->UsernameInfoText->gameObject()->activeSelf()) << c.name << c.email;
  }
  const auto calls = Calls(Passport::kSaveProfileScript);
  // One call over all five cases, so none of the refused ones was sent late.
  ASSERT_EQ(calls.size(), 1u);
  for (const char* field : {"n", "un", "e"}) EXPECT_TRUE(calls[0].Field(field)) << field;
  EXPECT_FALSE(Page()->PassportCreated()) << "code 3 leaves him without a passport";
}

TEST_F(PassportProfileTest, ASavedPassportShowsTheUpdateButtonsAndATakenNameSaysSo) {
  ASSERT_TRUE(Open(""));
  EXPECT_TRUE(Page()->CreateButton->activeSelf());
  book_->CreateManually();
  // Creating by hand puts the profile page at index 1 of the book and turns to it.
  EXPECT_EQ(book_->Pages[1], book_->ProfilePage);
  EXPECT_EQ(book_->FlipToPage, 1);

  Fill("Ann", "annie", "ann@example.com");
  // Code 10 means the user name is taken. The page must stay in its create state, so he can try
  // another name.
  Answer(Passport::kSaveProfileScript, R"({"success":false,"code":10})");
  book_->SaveUserProfile();
  ASSERT_TRUE(RunUntil([this] { return InfoShown(Passport::kTakenUsernameTerm); }, 10));
  EXPECT_FALSE(Page()->PassportCreated());
  EXPECT_TRUE(Page()->CreateButton->activeSelf());

  // Both values are set to the opposite of what a successful save leaves, so the checks below show
  // that the save changed them.
  engine::PlayerPrefs::SetInt(Passport::kSwipedPref, 0);
  Page()->SetChanged(true);
  Answer(Passport::kSaveProfileScript, R"({"success":true,"code":0})");
  book_->SaveUserProfile();
  ASSERT_TRUE(RunUntil([this] { return Page()->PassportCreated(); }, 10));
  EXPECT_FALSE(Page()->Changed());
  EXPECT_FALSE(Page()->CreateButton->activeSelf());
  EXPECT_TRUE(Page()->UpdateButtons->activeSelf());
  EXPECT_TRUE(Page()->UpdateButtonDisabled->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Passport::kSwipedPref, 0), 1);
}

TEST_F(PassportProfileTest, TheStarsShowEarnedOfAvailable) {
  ASSERT_TRUE(Open());
  // The expected text is built from the translated term, so the test holds in any language: [0]
  // takes the 3 stars earned and [1] the 12 available.
  std::string expected =
      TrekvaleManager::GetTranslatedTerm(PassportMyProfilePage::kEarnedStarsTerm);
  expected.replace(expected.find("[0]"), 3, "3");
  expected.replace(expected.find("[1]"), 3, "12");
  EXPECT_EQ(Page()->CityStarsText->text, expected);
  EXPECT_TRUE(Page()->ProgressBarGreen->activeSelf());
}

// The swiped key makes the difference. At 0, linking turns to a page other than the profile page
// and sets the key to 1; a later link finds it at 1 and turns to index 1.
TEST_F(PassportProfileTest, LinkingShowsHisCityPageTheFirstTimeAndTheProfilePageAfter) {
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  Player::Data().currentCityId = 1;
  engine::PlayerPrefs::SetInt(Passport::kSwipedPref, 0);
  book_ = BuildPassportBook();
  ASSERT_TRUE(RunUntil([this] { return book_ && book_->Loaded; }, 10));
  // Linking needs the login service to have started, which happens on its own some time after the
  // book opens.
  ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, 10));
  EXPECT_TRUE(Page()->FrontButtons->activeSelf()) << "no passport yet";

  book_->ConnectWithFacebook();
  ASSERT_TRUE(RunUntil([this] { return Page()->FacebookConnected(); }, 20));
  EXPECT_FALSE(book_->FacebookUserId.empty());
  EXPECT_TRUE(Page()->PassportCreated());
  EXPECT_FALSE(Page()->FacebookButton->activeSelf());
  EXPECT_FALSE(Page()->FrontButtons->activeSelf());
  EXPECT_EQ(book_->Pages[1], book_->ProfilePage);
  EXPECT_NE(book_->FlipToPage, 1) << "his city's page comes first";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Passport::kSwipedPref, 0), 1);

  // Lets the first turn finish before the second link asks for another page.
  RunFor(2);
  book_->ConnectWithFacebook();
  ASSERT_TRUE(RunUntil([this] { return book_->FlipToPage == 1; }, 20))
      << "once swiped, a link turns to the profile page";
}

// The personal-data requests, on the backend's service: it refuses a
// player who is not this device's, and takes a request it is told to.
class PersonalDataTest : public PassportProfileTest {
 protected:
  PassportGDPRPopup* Popup() const {
    return book_->PersonalDataPopup->GetComponent<PassportGDPRPopup>();
  }
  // Taps the shown message's first button.
  void Yes() {
    ASSERT_TRUE(TextPopupScript::Showing()) << "a message is up";
    // The callback is taken and Showing cleared before the call, because the callback may put up
    // the next message. Clearing afterwards would wipe out that one.
    auto yes = TextPopupScript::YesCallback();
    TextPopupScript::Showing() = false;
    if (yes) yes();
  }
  // Waits for the title as well as the flag, since messages follow one another and the flag alone
  // could belong to the one before.
  bool Shows(const std::string& title) {
    return RunUntil([&] { return TextPopupScript::Showing() && TextPopupScript::Title() == title; },
                    10);
  }
  // The service refuses this player by itself; a canned success body is how a test gets a request
  // through.
  void Take(const char* script) {
    server().kelm().InjectFault(script, backend::Fault::Body(R"({"success":true,"code":0})"), 1);
  }
  // Refused requests are included: the list holds what arrived, not what was accepted.
  std::vector<backend::ScriptCall> KelmCalls(const std::string& script) {
    std::vector<backend::ScriptCall> out;
    for (auto& call : server().kelm().Received())
      if (call.script == script) out.push_back(call);
    return out;
  }
};

TEST_F(PersonalDataTest, ACopyNeedsAnEmailAndIsToldReceivedOnlyWhenTaken) {
  ASSERT_TRUE(Open("ann@example"));
  book_->ShowPersonalData();
  Popup()->RequestDataCopy();
  ASSERT_TRUE(Shows("Email is missing")) << "no top-level domain";
  Yes();
  EXPECT_TRUE(KelmCalls(Kelm::kRequestDataInfoScript).empty());

  // Only the text field changes and nothing is saved, so the popup reads the address from the
  // field when the request is made.
  book_->EmailTextField->SetText("ann@example.com");
  Popup()->RequestDataCopy();
  ASSERT_TRUE(Shows("Are you sure?"));
  Yes();
  ASSERT_TRUE(Shows(PassportGDPRPopup::kFailedTitle)) << "a refused request is not queued";
  EXPECT_EQ(TextPopupScript::Text(), PassportGDPRPopup::kFailedText);
  Yes();

  Take(Kelm::kRequestDataInfoScript);
  Popup()->RequestDataCopy();
  ASSERT_TRUE(Shows("Are you sure?"));
  Yes();
  ASSERT_TRUE(Shows(PassportGDPRPopup::kCopyReceivedTitle)) << TextPopupScript::Title();
  const auto calls = KelmCalls(Kelm::kRequestDataInfoScript);
  // One refused and one taken. A refused request that had been queued would have shown up as a
  // third.
  ASSERT_EQ(calls.size(), 2u);
  // The details travel as JSON text inside one field. If the field is absent, an empty object is
  // parsed and the checks below fail instead of the parser.
  const Json extra = Json::parse(calls.back().Field("extra_info").value_or("{}"));
  // The default "?" tells a missing entry from an empty one; the field has to be sent even when no
  // account is linked.
  EXPECT_EQ(extra.value("facebook_id", "?"), "") << "not linked";
  EXPECT_EQ(extra.value("email", ""), "ann@example.com");
  // The field carries the name from his passport although no account is linked.
  EXPECT_EQ(extra.value("facebook_name", ""), "Ann");
}

TEST_F(PersonalDataTest, ARemovalWipesAndRestartsOnlyAfterTheServiceTookIt) {
  // Gives the device a UID, which the refused removal has to leave in place and the accepted one
  // has to remove.
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(Open());
  // A marker in the stored settings: while it reads 4, nothing has been wiped.
  engine::PlayerPrefs::SetInt("TUTORIAL_STEP", 4);

  // Kept playing at the last chance: nothing sent.
  Popup()->RequestDataRemoval();
  ASSERT_TRUE(Shows("Are you sure?"));
  Yes();
  ASSERT_TRUE(Shows("Last chance!"));
  // The message goes away without its yes callback, as when he chooses to keep playing; the chain
  // ends there and no request leaves.
  TextPopupScript::Showing() = false;
  RunFor(0.5);
  EXPECT_TRUE(KelmCalls(Kelm::kRequestDataRemovalScript).empty());

  Popup()->RequestDataRemoval();
  ASSERT_TRUE(Shows("Are you sure?"));
  Yes();
  ASSERT_TRUE(Shows("Last chance!"));
  Yes();
  ASSERT_TRUE(Shows(PassportGDPRPopup::kFailedTitle));
  Yes();
  RunFor(0.5);
  // Both yes answers were given here, so his consent alone is not enough to wipe; the service has
  // to accept first.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TUTORIAL_STEP", 0), 4)
      << "a refused removal wipes nothing";
  EXPECT_TRUE(WwwManager::UID().has_value());

  Take(Kelm::kRequestDataRemovalScript);
  Popup()->RequestDataRemoval();
  ASSERT_TRUE(Shows("Are you sure?"));
  Yes();
  ASSERT_TRUE(Shows("Last chance!"));
  Yes();
  ASSERT_TRUE(Shows(PassportGDPRPopup::kRemovalReceivedTitle));
  EXPECT_NE(TextPopupScript::Text().find(std::string(PassportGDPRPopup::kSupportAddress) + "."),
            std::string::npos);
  // Acceptance alone does not wipe either. The message has to stay readable, and the wipe and
  // restart hang on its button.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TUTORIAL_STEP", 0), 4) << "kept until he reads it";
  Yes();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TUTORIAL_STEP"));
  // The stored uid and the one held in memory must both go, or the restarted game would carry on
  // as the removed player.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("uid"));
  EXPECT_FALSE(WwwManager::UID().has_value());
  // The wipe is done within the tap, while the change of scene needs a few frames.
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), PassportGDPRPopup::kSplashScene);
}

}  // namespace
}  // namespace game
