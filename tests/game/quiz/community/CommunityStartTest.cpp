// The community's hub: the start data it reads (and the replies it leaves
// alone), the views it switches between, the two end messages with their
// delayed return to the start view, the comments over the writer, and the
// way back to the city.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommunityStartFixture.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "game/common/Player.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityFinishedJobs.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityReadCommentsButton.h"
#include "game/quiz/community/CommunityUnfinishedJobsButton.h"
#include "game/quiz/community/CommunityVoteButtons.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/ui/GeneralInputTextField.h"

using namespace game;
using namespace community_test;
using engine::GameObject;

namespace {

// Serves both as the key a scripted reply is filed under and as the name whose posts are counted,
// so Answer, TimesPosted and Settle must all get this same value.
constexpr const char* kScript = CommunityController::kStartViewScript;

// The reviewer with its vote panel up, as a question to review shows it.
void ShowVotePanel(CommunityController* hub) {
  // The parent view goes on before its panel, because the tests' checks look at whether an object
  // is active in the hierarchy, and an inactive ancestor would keep the vote buttons out of view.
  hub->ContentControlling->SetActive(true);
  hub->ContentControlling->GetComponent<CommunityControllingController>()
      ->RateButtons->gameObject()
      ->SetActive(true);
}

// Adds to the shared fixture a way to repeat the start data request on an open hub, and short
// readers for the three things such a reply changes. They go through `hub`, so Open has to succeed
// before any of them is called.
class CommunityStartTest : public CommunityFixture {
 protected:
  // Asks for the start data again with this reply and waits for it.
  void Refresh(const std::string& body) {
    // Posts are counted from the start of the world, so the wait is relative: after Open has
    // posted once, the first Refresh waits for a second post. Taking the count after ShowStartMenu
    // would make Settle wait for a post that never comes.
    const int before = TimesPosted(kScript);
    Answer(kScript, body);
    // The reply has to be scripted before this call, since showing the start view is what sends
    // the request.
    hub->ShowStartMenu();
    ASSERT_TRUE(Settle(kScript, before + 1));
  }
  const engine::TextLabel& Badge() const { return *hub->UnfinishedJobsButton->UnfishedJobsNumber; }
  // Looks at the container and not at the label: the number keeps its text while the container
  // around it is switched off.
  bool BadgeShown() const { return Shows(hub->UnfinishedJobsButton->UnfishedJobsNumberContainer); }
  int32_t Minimum() const { return hub->ContentCreating->MinimumQuestions; }
};

// The cases run on one hub without reopening it, so their order matters. "minimum missing" follows
// a case that left 12 and expects 10, which shows that a usable reply without a minimum puts the
// default back and doesn't keep the old value.
TEST_F(CommunityStartTest, StartDataSetsTheMinimumTheListsAndTheBadge) {
  ASSERT_NE(Open(), nullptr);
  // The badge counts both lists together: in "both lists" one unfinished and two declined jobs
  // give "3". A job whose id can't be read is still kept and counted, with id 0. Numbers sent as
  // text are accepted, as "12" and the code "0" show, while 4.5 and "ten" fall back to 10.
  const struct {
    const char* name;
    std::string body;
    int32_t minimum;
    std::vector<int32_t> unfinishedIds, declinedIds;
    const char* badge;
  } cases[] = {
      {"no jobs", StartBody("10"), 10, {}, {}, "0"},
      {"minimum as text", StartBody(R"("12")"), 12, {}, {}, "0"},
      {"minimum missing",
       R"({"success": true, "code": "0", "data": {"community_settings": {}}})",
       10,
       {},
       {},
       "0"},
      {"minimum no number", StartBody(R"("ten")"), 10, {}, {}, "0"},
      {"minimum not whole", StartBody("4.5"), 10, {}, {}, "0"},
      {"both lists",
       StartBody("8", "[" + JobJson("5", R"("Trains")", "4", "0") + "]",
                 "[" + JobJson(R"("6")", R"("Rivers")", "10", "3") + ", " +
                     JobJson("7", R"("Lakes")", "10", "9") + "]"),
       8,
       {5},
       {6, 7},
       "3"},
      {"id no whole number",
       StartBody("10", "[" + JobJson(R"("x")", R"("Odd")", "2", "0") + "]"),
       10,
       {0},
       {},
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Refresh(c.body);
    EXPECT_EQ(Minimum(), c.minimum);
    std::vector<int32_t> unfinished, declined;
    // Only the ids are compared here, in order, so a list that came in reversed would fail too.
    for (const auto& j : hub->UnfinishedJobs) unfinished.push_back(j.JobId);
    for (const auto& j : hub->DeclinedJobs) declined.push_back(j.JobId);
    EXPECT_EQ(unfinished, c.unfinishedIds);
    EXPECT_EQ(declined, c.declinedIds);
    EXPECT_EQ(Badge().text, c.badge);
    // A count of zero hides the badge altogether, although its text still reads "0".
    EXPECT_EQ(BadgeShown(), std::string(c.badge) != "0");
    EXPECT_EQ(std::to_string(hub->UnfinishedJobsNumber), c.badge);
  }
  // A job's fields as read from numbers sent as text.
  Refresh(StartBody("10", "[]", "[" + JobJson(R"("6")", R"("Rivers")", R"("10")", R"("3")") + "]"));
  // An ASSERT and not an EXPECT, because the lines below index the first element and an empty list
  // would make that undefined behaviour.
  ASSERT_EQ(hub->DeclinedJobs.size(), 1u);
  EXPECT_EQ(hub->DeclinedJobs[0].JobName, "Rivers");
  EXPECT_EQ(hub->DeclinedJobs[0].NumberOfQuestions, 10);
  EXPECT_EQ(hub->DeclinedJobs[0].ApprovedQuestions, 3);
  // The job object carries just a count of questions, so the ten it reports must not produce ten
  // entries here.
  EXPECT_TRUE(hub->DeclinedJobs[0].Questions.empty());
}

// Whatever a reply lacks, the hub keeps what the last usable reply gave;
// only the count of waiting jobs starts over with each request.
TEST_F(CommunityStartTest, AnUnusableReplyKeepsTheLastStartData) {
  // 12 is chosen because it differs from the default of 10: a hub that fell back to the default on
  // a bad reply would be caught, which a starting value of 10 would hide.
  ASSERT_NE(Open(StartBody(R"("12")", "[" + JobJson("5", R"("Trains")", "4", "0") + "]")), nullptr);
  ASSERT_EQ(Minimum(), 12);
  // The last two bodies hold a valid minimum of 10 next to a broken list, and the final one even
  // has a good first entry. The minimum must still stay 12, so a reply is taken whole or not at
  // all; applying it field by field would fail here.
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"refused", R"({"success": false, "code": 0, "data": {}})"},
      {"no success", R"({"code": 0, "data": {}})"},
      {"other code", R"({"success": true, "code": 3, "data": {}})"},
      {"no code", R"({"success": true, "data": {}})"},
      {"code no number", R"({"success": true, "code": "none", "data": {}})"},
      {"no JSON", "<html>"},
      {"data no object", R"({"success": true, "code": 0, "data": [1, 2]})"},
      {"settings no object",
       R"({"success": true, "code": 0, "data": {"community_settings": 7, "unfinished_jobs": []}})"},
      {"list no list", StartBody("10", R"({"job_id": 5})")},
      {"entry no object", StartBody("10", "[" + JobJson("5", R"("A")", "1", "0") + ", 3]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the warning left by an earlier case would satisfy the log check at the end of
    // the loop.
    world().log().Clear();
    Refresh(c.body);
    EXPECT_EQ(Minimum(), 12);
    ASSERT_EQ(hub->UnfinishedJobs.size(), 1u);
    EXPECT_EQ(hub->UnfinishedJobs[0].JobId, 5);
    EXPECT_EQ(Badge().text, "1");
    EXPECT_TRUE(BadgeShown());
    // The field and the badge part ways here: the count was reset when the request went out, while
    // the label is rewritten only by a usable reply and so still says "1".
    EXPECT_EQ(hub->UnfinishedJobsNumber, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityController::kRefusedStartLog));
  }
}

// Walks through the views by taps in one go, each step starting where the last one ended. Since
// Click refuses an object that is out of view or has its collider off, the taps also check that
// each button can be reached at that point.
TEST_F(CommunityStartTest, TheEntryButtonsLeadToOneViewAtATime) {
  ASSERT_NE(Open(StartBody("10", "[" + JobJson("5", R"("Trains")", "4", "0") + "]")), nullptr);
  // The list views come from their own builders; here they are stand-ins.
  hub->UnfinishedJobsView = GameObject::Create("UnfinishedJobsView", hub->transform());
  hub->FinishedJobsView = GameObject::Create("FinishedJobsView", hub->transform());
  int unfinishedLists = 0, finishedLists = 0;
  // The check sits inside the callback because order is what counts: once the tap has returned, a
  // view switched on before rendering looks the same as one switched on after it.
  hub->ShowUnfinishedJobslist = [&] {
    EXPECT_TRUE(Shows(hub->UnfinishedJobsView)) << "the view shows before it renders";
    ++unfinishedLists;
  };
  hub->ShowFinishedJobsList = [&] { ++finishedLists; };

  EXPECT_TRUE(Shows("StartView"));
  EXPECT_TRUE(Shows("CityButton"));
  EXPECT_FALSE(Shows("MenuButton"));
  EXPECT_FALSE(Shows("GoToStartViewButton"));
  EXPECT_TRUE(Shows("CommunityIntro"));
  EXPECT_TRUE(Shows("CloseButton")) << "the intro can be closed";

  ASSERT_TRUE(Click("CreateButton"));
  EXPECT_FALSE(Shows("StartView"));
  EXPECT_TRUE(Shows("CreateView"));
  ASSERT_TRUE(Click("CreateJobButton"));
  EXPECT_FALSE(Shows("CreateView"));
  EXPECT_TRUE(Shows("CreateJobView"));
  EXPECT_TRUE(Shows("GoToStartViewButton"));

  ASSERT_TRUE(Click("GoToStartViewButton"));
  EXPECT_TRUE(Shows("StartView"));
  EXPECT_FALSE(Shows("CreateJobView"));
  EXPECT_FALSE(Shows("GoToStartViewButton"));
  // Open made the first post, so the second can come only from going back.
  EXPECT_TRUE(Settle(kScript, 2)) << "the start view fetches its data again";

  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  EXPECT_EQ(unfinishedLists, 1);
  EXPECT_TRUE(Shows(hub->UnfinishedJobsView));
  EXPECT_FALSE(Shows("StartView"));
  EXPECT_TRUE(Shows("GoToStartViewButton"));

  ASSERT_TRUE(Click("GoToStartViewButton"));
  ASSERT_TRUE(Click("FinishedJobsButton"));
  EXPECT_EQ(finishedLists, 1);
  EXPECT_FALSE(Shows(hub->FinishedJobsView)) << "it waits for its reply to show";
  EXPECT_FALSE(Shows(hub->UnfinishedJobsView));
  EXPECT_TRUE(Shows("GoToStartViewButton"));
}

// Both end messages are left from the open writer, so that the hub has a view and a menu button to
// hide. The time is then checked on either side of the limit.
TEST_F(CommunityStartTest, TheEndMessagesHoldForFourSecondsThenTheStartViewShows) {
  using End = void (*)(CommunityController*);
  // The lambdas capture nothing, which lets them convert to the plain function pointer type; one
  // that needed the fixture would require std::function instead.
  const struct {
    const char* name;
    End end;
    const char* message;
  } cases[] = {
      {"job complete", [](CommunityController* h) { h->EndJobCreating(); }, "NewJobCreated"},
      {"nothing to review", [](CommunityController* h) { h->EndQuestionControlling(); },
       "NoQuestionsToControl"},
  };
  ASSERT_NE(Open(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub->ContentCreating->StartCreation(3, "Trains");
    RunFor(1);  // the overlay's hide animation ends
    ASSERT_TRUE(Shows("MenuButton"));
    // Taken before the message starts, so that the fetch made by the delayed return is the one
    // being waited for.
    const int posted = TimesPosted(kScript);
    c.end(hub);
    EXPECT_TRUE(Shows(c.message));
    EXPECT_TRUE(Shows("CommunityIntro"));
    EXPECT_FALSE(Shows("ContentCreating"));
    EXPECT_FALSE(Shows("MenuButton"));
    // 3.8 seconds stays just short of the four-second hold, and the further 0.3 brings the total
    // to 4.1, just past it. A changed hold time needs both numbers changed.
    RunFor(3.8);
    EXPECT_FALSE(Shows("StartView"));
    RunFor(0.3);
    EXPECT_TRUE(Shows("StartView"));
    EXPECT_TRUE(Shows("CityButton"));
    EXPECT_FALSE(Shows(c.message));
    EXPECT_TRUE(Settle(kScript, posted + 1)) << "the start data is fetched again";
  }
}

// The message starts a delayed switch, and going back by hand must cancel it. The create view is
// opened afterwards because the start view would look the same whether or not the old switch had
// fired.
TEST_F(CommunityStartTest, GoingBackDuringTheMessageDropsThePendingSwitch) {
  ASSERT_NE(Open(), nullptr);
  hub->EndQuestionControlling();
  RunFor(1);
  hub->ShowStartMenu();
  ASSERT_TRUE(Click("CreateButton"));
  // With the second already spent this makes five since the message began, well past the four at
  // which the switch was due.
  RunFor(4);
  EXPECT_TRUE(Shows("CreateView")) << "the dropped switch would have shown the start view";
  EXPECT_FALSE(Shows("StartView"));
}

// The comments open over the question in hand, so writing goes on when the
// overlay closes.
TEST_F(CommunityStartTest, TheCommentsOpenOverTheWriterWithItsTapsOn) {
  ASSERT_NE(Open(), nullptr);
  // Stands in for the real comments view. It hangs below the intro container, so it can be in view
  // only while the overlay is.
  hub->CommentsView = GameObject::Create("CommentsView", hub->IntroContainer->transform());
  std::vector<std::string> rendered;
  hub->RenderComments = [&](const std::vector<std::string>& c) { rendered = c; };
  hub->ContentCreating->StartCreation(3, "Trains");
  RunFor(1);  // the overlay's hide animation ends
  // The overlay must be gone first; otherwise its being in view after the popup call would prove
  // nothing.
  ASSERT_FALSE(Shows("CommunityIntro"));

  hub->ShowCommentsPopup({"Too easy", "Check the spelling"});
  EXPECT_EQ(rendered, (std::vector<std::string>{"Too easy", "Check the spelling"}));
  EXPECT_TRUE(Shows("ContentCreating"));
  EXPECT_TRUE(Shows("CommunityIntro"));
  EXPECT_TRUE(Shows("IntroText"));
  EXPECT_TRUE(Shows("CloseButton"));
  EXPECT_TRUE(Shows(hub->CommentsView));
  auto* field = hub->ContentCreating->Answers[1]->InputField->gameObject();
  // The collider is read directly while the overlay is still up. If opening the comments switched
  // the writer's taps off, this would fail before the overlay is closed.
  EXPECT_TRUE(field->GetComponent<engine::Collider2D>()->enabled());

  ASSERT_TRUE(Click("CloseButton"));
  RunFor(1);
  EXPECT_FALSE(Shows("CommunityIntro"));
  EXPECT_TRUE(Click(field)) << "the answer field takes taps again";

  // The next time the overlay opens, it is on the start view's intro.
  hub->ShowStartMenu();
  EXPECT_TRUE(Shows("CommunityIntro"));
  EXPECT_FALSE(Shows(hub->CommentsView));
}

// The buttons each view shows at once fit the portrait screen whole, and
// none covers another: a button off the screen cannot be tapped.
TEST_F(CommunityStartTest, EachViewsButtonsLieWithinThePortraitScreen) {
  ASSERT_NE(Open(), nullptr);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->orthographic);
  // For an orthographic camera the size is half the visible height in world units, and width
  // follows from the aspect: a size of 5 at 0.5 gives 2.5 to each side. The limits are taken
  // around the origin, so the check expects the camera centred there.
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * camera->aspect();
  ASSERT_LT(halfWidth, halfHeight) << "a portrait screen";

  // One view to measure: how to bring it up from the start view, and the names of the buttons
  // expected in it together. Overlaps are looked for within one case only, so buttons that can
  // share the screen must stand in the same list.
  struct Case {
    const char* view;
    std::function<void(CommunityController*)> show;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {"start",
       [](CommunityController* h) { h->ShowStartMenu(); },
       {"CityButton", "CreateButton", "ControlQuestionsButton", "UnfinishedJobsButton",
        "FinishedJobsButton", "CloseButton"}},
      {"create",
       [](CommunityController* h) { h->CreateButtonClicked(); },
       {"CityButton", "CreateJobButton"}},
      {"naming",
       [](CommunityController* h) { h->CreateJobButtonClicked(); },
       {"CityButton", "GoToStartViewButton", "CreateNewJobButton"}},
      // Every button the writer can show together.
      {"writer",
       [](CommunityController* h) {
         // Passing through the naming view first brings up GoToStartViewButton, which is in this
         // case's list along with the writer's own buttons.
         h->CreateJobButtonClicked();
         h->ContentCreating->StartCreation(3, "Trains");
         CommunityCreatingController* w = h->ContentCreating.get();
         // Switched on by hand, so the layout is tested at its most crowded whatever the question
         // in hand would show.
         for (GameObject* o :
              {w->PreviousQuestionButton->gameObject(), w->NextButton->gameObject(),
               w->UpdateQuestionButton->gameObject(), w->ReadCommentsButton->gameObject()})
           o->SetActive(true);
       },
       {"MenuButton", "GoToStartViewButton", "PreviousQuestionButton", "NextButton",
        "UpdateQuestionButton", "ReadCommentsButton"}},
      {"writer's last question",
       [](CommunityController* h) {
         h->ContentCreating->StartCreation(3, "Trains");
         CommunityCreatingController* w = h->ContentCreating.get();
         for (GameObject* o : {w->PreviousQuestionButton->gameObject(), w->NextButton->gameObject(),
                               w->FinishButtons->gameObject()})
           o->SetActive(true);
       },
       {"PreviousQuestionButton", "NextButton", "FinishButton"}},
      {"vote", ShowVotePanel, {"RateUpButton", "RateUpDown"}},
      {"comment",
       [](CommunityController* h) {
         ShowVotePanel(h);
         // Sent straight to the object, without Click's checks, to open the comment field in place
         // of the vote.
         GameObject::Find("RateUpDown")->SendMessage("Clicked");
       },
       {"CommentField", "SendCommentButton"}},
      {"unfinished jobs",
       [](CommunityController* h) { h->ShowUnfinishedJobs(); },
       {"CityButton", "GoToStartViewButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // Each case starts from the start view, so nothing switched on by the previous one is relied
    // upon.
    hub->ShowStartMenu();
    c.show(hub);
    Frames(1);
    // The area a button takes taps in, as edges in world units, with its name for the failure
    // messages.
    struct Box {
      std::string name;
      float left, right, bottom, top;
    };
    std::vector<Box> boxes;
    for (const std::string& name : c.buttons) {
      GameObject* o = GameObject::Find(name);
      ASSERT_TRUE(Shows(o)) << name << " shows";
      auto* collider = o->GetComponent<engine::BoxCollider2D>();
      ASSERT_NE(collider, nullptr) << name;
      const engine::Vector3 at = o->transform()->position();
      // Half the collider's size to each side of the object's position: a button at x 1 with width
      // 2 spans 0 to 2. This takes the size as world units and the collider as centred on its
      // object.
      const Box box{name, at.x - collider->size.x / 2, at.x + collider->size.x / 2,
                    at.y - collider->size.y / 2, at.y + collider->size.y / 2};
      EXPECT_TRUE(box.left >= -halfWidth && box.right <= halfWidth && box.bottom >= -halfHeight &&
                  box.top <= halfHeight)
          << name << " spans x " << box.left << ".." << box.right << ", y " << box.bottom << ".."
          << box.top << " of a screen of x +-" << halfWidth << ", y +-" << halfHeight;
      // Two boxes overlap when they do so on both axes. The comparisons are strict, so buttons
      // that merely touch pass: 0..2 and 2..4 fail at 2 < 2. As `boxes` holds just the earlier
      // buttons, a pair is compared once and no box meets itself.
      for (const Box& other : boxes)
        EXPECT_FALSE(box.left < other.right && other.left < box.right && box.bottom < other.top &&
                     other.bottom < box.top)
            << name << " covers " << other.name;
      boxes.push_back(box);
    }
  }
}

// A reply that comes after the player went back to the start view opens
// nothing: he stays where he is, and the dropped reply is logged.
TEST_F(CommunityStartTest, AReplyForALeftViewOpensNothing) {
  constexpr const char* kBatch = CommunityControllingController::kBatchScript;
  constexpr const char* kOneQuestion =
      R"({"success": true, "code": 0, "data": [{"id": 4, "job_name": "Trains", "question": "Q"}]})";
  // `ask` must end right on the tap that posts `script`, without waiting for it. Earlier requests
  // in the same lambda are settled first, so that just the one under test is still open. The
  // lambdas read `hub` when they run, and so see the hub of the restarted world.
  const struct {
    const char* view;
    const char* script;
    const char* body;
    // Asks for the reply; false when the player could not.
    std::function<bool()> ask;
    // What the reply would open.
    const char* opened;
  } cases[] = {
      {"finished jobs", CommunityFinishedJobs::kScript,
       R"({"success": true, "code": 0, "data": {}})", [] { return Click("FinishedJobsButton"); },
       "FinishedJobsView"},
      {"review", kBatch, kOneQuestion, [] { return Click("ControlQuestionsButton"); },
       "ContentControlling"},
      // The vote's reply would show the next question of a new batch.
      {"vote", CommunityVoteButtons::kVoteScript, R"({"success": true, "code": 0, "data": {}})",
       [this] {
         // The batch has to be scripted and settled before voting, since there must be a question
         // to vote on. Waiting for one post is enough because the world is new in each case.
         Answer(kBatch, kOneQuestion);
         if (!Click("ControlQuestionsButton") || !Settle(kBatch, 1)) return false;
         auto* reviewer = hub->ContentControlling->GetComponent<CommunityControllingController>();
         // An answer is picked before the vote; the Click that follows then needs RateUpButton in
         // view and turned on, or the case stops at its ASSERT.
         reviewer->Answers[0]->SendMessage("Clicked");
         return Click("RateUpButton");
       },
       "ContentControlling"},
      {"new job", CommunityCreateJob::kScript, R"({"success": true, "code": 0, "data": 41})",
       [this] {
         if (!Click("CreateButton") || !Click("CreateJobButton")) return false;
         auto* namer = GameObject::Find("CreateNewJobButton")->GetComponent<CommunityCreateJob>();
         return Type(namer->JobNameField.get(), "Trains") && Click(namer->gameObject());
       },
       "ContentCreating"},
      {"resumed job", CommunityResumeJobButton::kScript,
       R"({"success": true, "code": 0, "data": []})",
       [this] {
         // The row button is built by the fixture, so the case needs no rendered list.
         hub->ShowUnfinishedJobs();
         return Click(ResumeButton(21, 0, "Rivers")->gameObject());
       },
       "ContentCreating"},
      // A job of one question, finished: the reply would show its message.
      {"finishing store", CommunityCreatingController::kSaveScript,
       R"({"success": true, "code": 0, "data": {"question_id": 500}})",
       [this] {
         // With a minimum of one, the first question is also the last, so a single filled question
         // is enough to finish the job.
         Refresh(StartBody("1"));
         Answer(CommunityCreateJob::kScript, R"({"success": true, "code": 0, "data": 41})");
         if (!Click("CreateButton") || !Click("CreateJobButton")) return false;
         auto* namer = GameObject::Find("CreateNewJobButton")->GetComponent<CommunityCreateJob>();
         // Unlike the "new job" case, the naming reply is awaited here, because the writer has to
         // be open before its fields can be typed into.
         if (!Type(namer->JobNameField.get(), "Trains") || !Click(namer->gameObject()) ||
             !Settle(CommunityCreateJob::kScript, 1))
           return false;
         if (!Type(QuestionField(), "Q")) return false;
         for (int i = 0; i < 4; ++i)
           if (!Type(AnswerField(i), "A")) return false;
         return Click(Writer()->FinishButtons->gameObject());
       },
       "NewJobCreated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    // A new world resets the post counts and scripted replies that the cases would otherwise
    // share. It also needs the device again, as in SetUp, and Open points `hub` at the new scene.
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    Answer(c.script, c.body);
    const int before = TimesPosted(c.script);
    ASSERT_TRUE(c.ask());
    world().log().Clear();
    // No frame may run between the tap and this call: were the reply handled first, it would open
    // its view rightfully and the case would test nothing.
    hub->ShowStartMenu();  // what Back and Menu do
    // Settle also waits until no call is pending, so the start data fetched by going back is in as
    // well.
    ASSERT_TRUE(Settle(c.script, before + 1));
    Frames(2);
    EXPECT_FALSE(Shows(c.opened));
    EXPECT_TRUE(Shows("StartView"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, CommunityController::kStaleReplyLog));
  }
}

// Checks the target handed to the loading cover and not the city scene itself, so no such scene
// has to exist for the test. The name is set before the tap, for the button to pick up.
TEST_F(CommunityStartTest, TheCityButtonLoadsThePlayersCity) {
  ASSERT_NE(Open(), nullptr);
  Player::Data().currentCitySceneName = "Rome";
  ASSERT_TRUE(Click("CityButton"));
  Frames(2);
  auto* cover = FastSceneLoadingScript::Instance();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->SceneToLoad, "Rome");
}

}  // namespace
