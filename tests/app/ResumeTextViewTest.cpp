// The job résumé on the text view: a line with its order and row count,
// each row's job with its diploma, crown or "not played", the sort buttons
// with the order they sort by and the one shown, and a job's popup with
// the places that offer it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameDescribers.h"
#include "GameTest.h"
#include "ResumeDescribers.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/jobs/ResumePopup.h"
#include "game/ui/PopupsManager.h"

namespace {

// One job for each row state the first test tells apart: Porter has its diploma and crown, Guide
// was played without success, and Baker was never played. Guide and Baker both carry success "0"
// and has_crown "0"; what marks Baker as unplayed is that it has no user_job_id. Dropping that
// field from Guide, or adding it to Baker, would blur the two cases.
constexpr const char* kResume =
    R"({"success":true,"code":0,"data":{"jobs":[)"
    R"({"id":1,"name":"Porter","job_level":1,"success":"1","has_crown":"1","user_job_id":11},)"
    R"({"id":2,"name":"Guide","job_level":2,"success":"0","has_crown":"0","user_job_id":12},)"
    R"({"id":3,"name":"Baker","job_level":1,"success":"0","has_crown":"0"}]}})";

class ResumeTextViewTest : public testing_support::GameTest {
 protected:
  // The base world is set up first, then the English texts for the terms the job popup looks up
  // are added. The second test searches for "Available in ", so its expectations depend on the
  // wording given here.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation(game::ResumeJobPopup::kAvailableInTerm, "en", "Available in [0]");
    src.SetTranslation(game::ResumeJobPopup::kWholeWorldTerm, "en", "the whole world");
    src.SetTranslation(game::ResumeJobPopup::kAndTerm, "en", "and");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    game::CameraHandler::BuildRig();
    Frames(1);
  }
  // A new view is built on each call, so no numbers or earlier output carry over from one screen
  // to the next. The describers have to be added before Show, which writes the text that is
  // returned.
  std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
  // The reply is registered before the popup is shown, so it is ready when the popup loads. A
  // timeout here only records a failure and does not end the test; the result may then be null,
  // which is why the caller asserts on it.
  game::ResumePopup* Open() {
    Answer(game::ResumePopup::kResumeScript, kResume);
    RunFor(0.5);
    game::PopupsManager::Instance()->ShowPopup(game::ResumePopup::kSceneName);
    game::ResumePopup* popup = nullptr;
    EXPECT_TRUE(RunUntil([&] {
      popup = engine::FindObjectOfType<game::ResumePopup>();
      return popup && popup->loaded;
    }));
    RunFor(0.5);
    return popup;
  }
};

TEST_F(ResumeTextViewTest, TheRowsTellTheirJobsAndTheSortButtonsTheirOrder) {
  game::ResumePopup* popup = Open();
  ASSERT_TRUE(popup);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("\nResume: sorted by diploma, 3 rows\n"), std::string::npos) << screen;
  const std::vector<std::string> rows = trekvale::ResumeRows(*popup);
  ASSERT_EQ(rows.size(), 3u) << screen;
  // The diploma order puts the earned diploma first.
  EXPECT_EQ(rows[0], "Porter, level 1 diploma earned, crown, opens its locations");
  // Guide and Baker tie in the diploma order, as neither has one, so only Porter's place is pinned
  // and these two may stand in either order.
  for (const std::string row : {"Guide, level 2 no diploma, opens its locations",
                                "Baker, level 1 not played, opens its locations"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  // The row text goes into the pattern unescaped, which works only while it holds no regex
  // metacharacters. A matching line has the form "[5] Job (1) ... (Porter, level 1 diploma earned,
  // crown, opens its locations)".
  for (const std::string& row : rows)
    EXPECT_TRUE(std::regex_search(
        screen, std::regex("\n\\[[0-9]+\\] Job \\([0-9]\\) [^\n]*\\(" + row + "\\)\n")))
        << row << " numbered\n"
        << screen;
  // The closing parenthesis follows the order directly, so "name" and "crown" match only without
  // ", shown": the mark must be on the diploma button alone.
  for (const char* order : {"name", "diploma, shown", "crown"})
    EXPECT_TRUE(std::regex_search(
        screen, std::regex(std::string("\n\\[[0-9]+\\] [^\n]*\\(sorts by ") + order + "\\)\n")))
        << order << "\n"
        << screen;
}

TEST_F(ResumeTextViewTest, AJobsPopupTellsWhereItIsOffered) {
  Answer(
      game::ResumeJobPopup::kJobLocationsScript,
      R"({"success":true,"code":0,"data":{"locations":[{"pointer_type":"LOCATION","location_name":"Rome"},{"pointer_type":"LOCATION","location_name":"Paris"}]}})");
  // The row is built on its own, without the résumé popup around it, so the click is tested apart
  // from the list.
  engine::GameObject* root = engine::GameObject::Create("Rows");
  game::ResumeJobScript* row = game::ResumeJobScript::Build(root->transform(), "Row");
  row->SetJob({7, 11, 2, "Porter", true, false});
  RunFor(0.5);
  row->Clicked();
  // The places come with a reply after the click, so the screen is written again on each try until
  // the line appears.
  ASSERT_TRUE(RunUntil([this] {
    return Screen().find("\nResume job: Porter, level 2: Available in ") != std::string::npos;
  }));
  const std::string screen = Screen();
  // [^\n]* cannot cross a line end, so both places must be on the one line, Rome before Paris,
  // with Paris closing it. What joins them is left open.
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nResume job: Porter, level 2: Available in [^\n]*Rome[^\n]*Paris\n")))
      << screen;
}

}  // namespace
