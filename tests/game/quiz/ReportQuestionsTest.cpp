// Question reports: the flag's two ways (at once, or saved for the popup),
// the one flag at a time, the reports popup's rows and what each send
// posts, its close after the last reply or by hand with its callback run
// once, the long list that scrolls, the row picture's zoom, and the job
// quiz that flags its cards and opens the popup at its end.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "backend/Database.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/ReportedQuestionListObject.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kScript = ReportQuestion::kScript;
constexpr const char* kTaken = R"({"success":true})";

// A question without a picture keeps its imageUrl unset, not set to an empty string; the rows test
// relies on this to find the second row's picture switched off.
Question Q(int64_t id, const std::string& text, const std::string& picture = "") {
  Question q;
  q.id = id;
  q.question = text;
  if (!picture.empty()) q.imageUrl = picture;
  return q;
}

// Drives the flag and the popup through a camera rig and scripted replies. Tests share closed_,
// which the popup's callback raises, and the static list QuestionsToReport, which Open overwrites
// and the flag cases clear themselves.
class ReportQuestionsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // The reply has to be in place before a test posts. The switch is read only here, so a derived
    // fixture must set it in its constructor.
    if (scripted_) Answer(kScript, kTaken);
    GameObject* rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    cam_ =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    Frames(1);
  }
  // A press and release over the object, as the tap dispatcher's camera
  // sees it.
  void TapOn(GameObject* go) {
    // The press and the release use the same screen point with a frame between them, so the
    // dispatcher meets them in separate frames. The two frames after the release give the tapped
    // object time to react before the caller checks it.
    const engine::Vector3 s = cam_->WorldToScreenPoint(go->transform()->position());
    world().input().PointerDown({s.x, s.y});
    Frames(1);
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }
  // Lets a call that was just started go out, waits up to 20 seconds for the pending calls to
  // drain, then gives the replies two frames to take effect. A timeout is not reported here; it
  // shows in the checks that follow.
  void Settle() {
    Frames(2);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
  // Looks the popup up afresh on each call, so null means that it is not open and no test holds on
  // to a pointer past the close.
  static ReportQuestionsPopup* ThePopup() {
    GameObject* go = GameObject::Find(ReportQuestionsPopup::kSceneName);
    return go ? go->GetComponent<ReportQuestionsPopup>() : nullptr;
  }
  // Empty when no popup is open. Tests index the result in the order the questions were flagged.
  static std::vector<ReportedQuestionListObject*> Rows() {
    std::vector<ReportedQuestionListObject*> rows;
    if (ReportQuestionsPopup* p = ThePopup())
      for (auto* row : p->QuestionsList->GetComponentsInChildren<ReportedQuestionListObject>())
        rows.push_back(row);
    return rows;
  }
  // Flags the questions and opens the popup; the callback counts its runs.
  bool Open(const std::vector<Question>& questions) {
    // The stack takes no new popup in the moment after it opened one.
    RunFor(0.5);
    // Replaces the whole list, so entries left from an earlier step do not become rows.
    ReportQuestion::QuestionsToReport() = questions;
    ReportQuestionsPopup::ShowPopup([this] { ++closed_; });
    // False after ten seconds without a popup. Callers assert on it, because the steps after it
    // use the popup.
    const bool shown = RunUntil([] { return ThePopup() != nullptr; }, 10);
    Frames(2);
    // Taps come once the stack takes them again.
    RunFor(0.5);
    return shown;
  }
  static GameObject* Child(engine::Component* of, const std::string& name) {
    // The argument true takes in inactive children as well, so a button can be found whatever its
    // state. The first object with the name wins, and null comes back when none has it.
    for (auto* t : of->gameObject()->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  void Send(ReportedQuestionListObject* row, bool malformed) {
    // Sends the message straight to the button, so neither the camera nor an overlay plays a part.
    // The malformed button posts rt as 1, the other one posts 0.
    Child(row, malformed ? "MalformedButton" : "OtherFaultButton")->SendMessage("Clicked");
  }
  void Type(ReportedQuestionListObject* row, const std::string& text) {
    // The tap gives the field the focus, so it must come before the text. Return ends the typing,
    // and the frames let the field pass the text on to the row.
    TapOn(row->DescriptionField->gameObject());
    world().input().TypeText(text);
    world().input().PressKey(engine::KeyCode::Return);
    Frames(2);
  }

  // A count and not a flag, so that a callback run twice shows up as 2.
  int closed_ = 0;
  engine::Camera* cam_ = nullptr;
  // The report script answers as told here, not as the backend would.
  bool scripted_ = true;
};

TEST_F(ReportQuestionsTest, AFlagReportsAtOnceOrSavesItsQuestionAndTakesTapsUntilTaken) {
  struct Case {
    const char* name;
    bool saveForLater;
    std::optional<backend::Fault> fault;
    const char* reply;
    bool posts;
    // Whether the flag is destroyed once its tap has been dealt with.
    bool gone;
  } cases[] = {
      {"saved for the popup", true, std::nullopt, kTaken, false, true},
      {"reported at once", false, std::nullopt, kTaken, true, true},
      {"refused", false, std::nullopt, R"({"success":false})", true, false},
      {"no reply", false, backend::Fault::HttpError(), kTaken, true, false},
      {"not JSON", false, backend::Fault::MalformedBody(), kTaken, true, false},
  };
  // Raised before each use, so the five cases report 41 to 45 and a post can be told from that of
  // the case before it.
  int64_t id = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportQuestion::QuestionsToReport().clear();
    // A fault injected for one case would otherwise still be there for the next.
    server().ClearFaults();
    Answer(kScript, c.reply);
    if (c.fault) server().InjectFault(kScript, *c.fault);
    // Posts add up over the cases, so each case compares with its own starting count.
    const int before = TimesPosted(kScript);
    engine::Ref<GameObject> flag(ReportQuestion::Show(Q(++id, "Q?"), {0, 0, 0}, c.saveForLater));
    ASSERT_TRUE(flag);
    Frames(1);
    flag->SendMessage("Clicked");
    Settle();
    const int after = TimesPosted(kScript);
    // Asks only whether the count rose, not by how much, so a call sent more than once also
    // passes.
    EXPECT_EQ(after > before, c.posts);
    if (c.posts) {
      const auto call = Calls(kScript).back();
      EXPECT_EQ(call.Field("q"), std::to_string(id));
      // The flag posts the question's id alone. The fields r and rt are absent here, while a popup
      // row sends both, even when its text is empty.
      EXPECT_FALSE(call.Field("r"));
      EXPECT_FALSE(call.Field("rt"));
    }
    EXPECT_EQ(!flag, c.gone);
    if (flag) {
      // A flag whose report was not taken takes another tap.
      EXPECT_FALSE(flag->GetComponent<ReportQuestion>()->clicked);
      flag->SendMessage("Clicked");
      Settle();
      EXPECT_GT(TimesPosted(kScript), after);
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, ReportQuestion::kNotReportedLog));
      // A flag that was refused stays up, so it is taken down here and the next case starts with
      // none.
      ReportQuestion::Destroy();
      Frames(1);
      EXPECT_FALSE(flag);
    }
    // Only the saving flag adds to the list. A report that was refused or got no answer is not
    // kept for the popup either.
    ASSERT_EQ(ReportQuestion::QuestionsToReport().size(), c.saveForLater ? 1u : 0u);
    if (c.saveForLater) {
      EXPECT_EQ(ReportQuestion::QuestionsToReport()[0].id, id);
    }
  }
}

TEST_F(ReportQuestionsTest, ANewFlagFadesTheOldOneOutAndTakesItsWorldXAndY) {
  engine::Ref<GameObject> old(ReportQuestion::Show(Q(1, "One?"), {1, 2, 0}, true));
  Frames(2);
  // The second flag is asked for at z 7, yet it must end up at the depth the first one has: only x
  // and y are taken from the position passed in.
  const float templateZ = old->transform()->position().z;
  engine::Ref<GameObject> flag(ReportQuestion::Show(Q(2, "Two?"), {4.9f, 4.549f, 7}, true));
  // The new flag becomes the instance at once, while the old one is still fading.
  EXPECT_EQ(ReportQuestion::Instance().get(), flag.get());
  EXPECT_FLOAT_EQ(flag->transform()->position().x, 4.9f);
  EXPECT_FLOAT_EQ(flag->transform()->position().y, 4.549f);
  EXPECT_FLOAT_EQ(flag->transform()->position().z, templateZ);
  // At 0.15 seconds the old flag is fully transparent but still exists; by 0.35 seconds it is
  // destroyed. Both halves of the fade are checked this way.
  RunFor(0.15);
  ASSERT_TRUE(old);
  EXPECT_FLOAT_EQ(old->GetComponent<AlphaScript>()->alpha, 0);
  EXPECT_TRUE(flag);
  RunFor(0.2);
  EXPECT_FALSE(old);
  EXPECT_TRUE(flag);

  ReportQuestion::Destroy();
  Frames(1);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(ReportQuestion::Instance());
}

TEST_F(ReportQuestionsTest, RowsShowTheFlaggedQuestionsAndPostWhatThePlayerSends) {
  ASSERT_TRUE(Open({Q(11, "Capital of Peru?", BaseUrl() + "images/red.png"), Q(12, "2 + 2?")}));
  ReportQuestionsPopup* popup = ThePopup();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // Opening the popup empties the shared list; from then on the rows hold the questions.
  EXPECT_TRUE(ReportQuestion::QuestionsToReport().empty());
  EXPECT_EQ(popup->numberOfQuestions, 2);
  EXPECT_EQ(rows[0]->QuestionText->text, "Capital of Peru?");
  EXPECT_EQ(rows[1]->QuestionText->text, "2 + 2?");
  const float top = popup->ReportedQuestionTemplate->transform()->localPosition().y;
  EXPECT_FLOAT_EQ(rows[0]->transform()->localPosition().y, top);
  // Rows run downwards from the template's place, one kRowStep apart, with the first exactly on
  // it.
  EXPECT_FLOAT_EQ(rows[1]->transform()->localPosition().y, top - ReportQuestionsPopup::kRowStep);
  EXPECT_TRUE(rows[0]->QuestionImage->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->QuestionImage->gameObject()->activeSelf());
  // The picture comes over the network, so its object is active before there is a sprite to show.
  ASSERT_TRUE(RunUntil([&] { return rows[0]->QuestionImage->Image->sprite != nullptr; }, 10));

  Type(rows[0], "Lima is right");
  EXPECT_EQ(rows[0]->UserDescription->text, "Lima is right");
  Send(rows[0], true);
  // No frame runs between the send and these checks: the row swaps its buttons for the
  // confirmation at once, without waiting for the reply.
  EXPECT_FALSE(rows[0]->Buttons->activeSelf());
  EXPECT_TRUE(rows[0]->SentConfirm->activeSelf());
  Settle();
  ASSERT_EQ(TimesPosted(kScript), 1);
  auto call = Calls(kScript).back();
  EXPECT_EQ(call.Field("q"), "11");
  EXPECT_EQ(call.Field("r"), "Lima is right");
  EXPECT_EQ(call.Field("rt"), "1");
  // One of the two rows is still unsent, so the first reply must not close the popup.
  EXPECT_TRUE(ThePopup());
  EXPECT_EQ(closed_, 0);

  // Untouched, the field sends nothing of its hint; a real tap reaches the
  // button over the stack's overlay.
  TapOn(Child(rows[1], "OtherFaultButton"));
  Settle();
  ASSERT_EQ(TimesPosted(kScript), 2);
  call = Calls(kScript).back();
  EXPECT_EQ(call.Field("q"), "12");
  EXPECT_EQ(call.Field("r"), "");
  EXPECT_EQ(call.Field("rt"), "0");
  ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 5));
  EXPECT_EQ(closed_, 1);
  // A further second would reveal a callback that runs again after the close.
  RunFor(1);
  EXPECT_EQ(closed_, 1);
}

TEST_F(ReportQuestionsTest, AReportThatFailsStillCountsAsSentAndTheLastReplyCloses) {
  server().InjectFault(kScript, backend::Fault::HttpError());
  ASSERT_TRUE(Open({Q(21, "Q?")}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  Send(rows[0], false);
  EXPECT_TRUE(rows[0]->SentConfirm->activeSelf());
  // The row was confirmed before its reply, and the failed reply still counts towards the close,
  // so a server error cannot keep the player in the popup.
  ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 10));
  EXPECT_EQ(closed_, 1);
}

TEST_F(ReportQuestionsTest, ClosedByHandWithRowsUnsentItRunsItsCallbackOnceAndForgetsThem) {
  ASSERT_TRUE(Open({Q(31, "A?"), Q(32, "B?")}));
  RunFor(1);
  ThePopup()->CloseButton->Clicked();
  ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 5));
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(TimesPosted(kScript), 0);
  // The list was emptied when the popup opened and closing does not refill it, so unsent rows are
  // not offered again.
  EXPECT_TRUE(ReportQuestion::QuestionsToReport().empty());
  RunFor(1);
  EXPECT_EQ(closed_, 1);
}

TEST_F(ReportQuestionsTest, AStackThatTakesNoPopupNowLeavesTheQuestionsForTheNextOne) {
  RunFor(0.5);
  // Opening another popup puts the stack into the moment in which it takes no new one.
  PopupsManager::Instance()->ShowPopup(TextPopupScript::kSceneName);
  ReportQuestion::QuestionsToReport() = {Q(41, "A?")};
  ReportQuestionsPopup::ShowPopup([this] { ++closed_; });
  // The callback has run before any frame passes, so a caller waiting on it goes on even though no
  // popup came up.
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, ReportQuestionsPopup::kNotOpenedLog));
  EXPECT_EQ(ReportQuestion::QuestionsToReport().size(), 1u);
  RunFor(1);
  EXPECT_FALSE(ThePopup());
}

TEST_F(ReportQuestionsTest, FourRowsScrollAfterTheFirstSecondAndThreeDoNot) {
  for (int n : {3, 4}) {
    SCOPED_TRACE(std::to_string(n) + " rows");
    std::vector<Question> questions;
    questions.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) questions.push_back(Q(50 + i, "Q" + std::to_string(i)));
    // Open waits half a second after the popup came.
    ASSERT_TRUE(Open(questions));
    ReportQuestionsPopup* popup = ThePopup();
    auto* scroller = popup->QuestionsList->GetComponent<ListScrollScript>();
    EXPECT_FALSE(scroller->enabled());
    // With the half second spent in Open this makes about 1.1 seconds, just past the point where a
    // long list starts to scroll.
    RunFor(0.6);
    EXPECT_EQ(scroller->enabled(), n > 3);
    if (n > 3) {
      const float s = popup->QuestionsList->transform()->lossyScale().y;
      // The lower end of the list in its own frame. Four rows of 2.8 end 11.2 below the template;
      // with the template at 0 and a scale of 1, the list may travel 11.2 - 6 = 5.2, which brings
      // that end up to -6.
      const float below = popup->ReportedQuestionTemplate->transform()->localPosition().y -
                          2.8f * static_cast<float>(n);
      EXPECT_NEAR(scroller->MaxScroll - scroller->OrigScroll, -6 * s - below * s, 1e-4f);
      EXPECT_GT(scroller->MaxScroll, scroller->OrigScroll);
    }
    // The popup must be gone before the next round, or Open would find this one and report success
    // at once.
    popup->CloseButton->Clicked();
    ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 5));
  }
}

TEST_F(ReportQuestionsTest, ARowPictureZoomsOverTheListAndComesBackExactly) {
  ASSERT_TRUE(Open({Q(61, "Where?", BaseUrl() + "images/red.png")}));
  ReportedQuestionListObject* row = Rows().at(0);
  GameObject* picture = row->QuestionImage->gameObject();
  auto* zoom = picture->GetComponent<ReportQuesitonImageZoom>();
  auto* box = picture->GetComponent<engine::BoxCollider2D>();
  const engine::Vector3 position = picture->transform()->localPosition();
  const engine::Vector3 scale = picture->transform()->localScale();
  const engine::Vector2 size = box->size;
  zoom->Clicked();
  EXPECT_TRUE(zoom->zoomed);
  // Long enough for the zoom to finish, so the values below are its end state.
  RunFor(0.3);
  const engine::Vector3 at = picture->transform()->position();
  EXPECT_NEAR(at.x, 0, 1e-4f);
  EXPECT_NEAR(at.y, zoom->Container->transform()->position().y, 1e-4f);
  EXPECT_NEAR(at.z, -6, 1e-4f);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(box->size.x, size.x * 2);
  // A quick double tap turns round twice and still ends where it began.
  for (double gap : {0.05, 0.05, 0.3}) {
    // From zoomed in, the three taps go out, in and out again. The first two are each cut short
    // after 0.05 seconds, and only the last has time to finish.
    zoom->Clicked();
    RunFor(gap);
  }
  EXPECT_FALSE(zoom->zoomed);
  // Compared exactly, not within a tolerance: turning round in mid-motion must not leave the
  // picture slightly off its place, scale or tap area.
  EXPECT_EQ(picture->transform()->localPosition(), position);
  EXPECT_EQ(picture->transform()->localScale(), scale);
  EXPECT_EQ(box->size, size);
}

// The backend's own script keeps what the rows send; a report of a
// question it does not know is refused, and the row still counts as sent.
class BackendReportsTest : public ReportQuestionsTest {
 protected:
  // Set in the constructor because SetUp, which runs later, reads it to decide whether to script
  // the reply.
  BackendReportsTest() { scripted_ = false; }
  std::vector<backend::Database::Row> Stored() {
    // Sorted by question, so an index into the result does not depend on the order in which the
    // reports arrived.
    return server().Db().Query(
        "SELECT question_id, text, malformed FROM question_reports ORDER BY question_id");
  }
};

TEST_F(BackendReportsTest, TheRowsReportsAreStoredByTheBackendAndAFlagReportsAtOnce) {
  ASSERT_TRUE(Open({Q(1, "Which river flows through Lisbon?"), Q(987654, "Unknown?")}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  Type(rows[0], "Two answers fit");
  Send(rows[0], true);
  Send(rows[1], false);
  ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 10));
  EXPECT_EQ(closed_, 1);
  auto stored = Stored();
  // Both rows were sent and the popup closed, but only question 1 is stored; the backend refused
  // 987654.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["question_id"], 1);
  EXPECT_EQ(stored[0]["text"], "Two answers fit");
  EXPECT_EQ(stored[0]["malformed"], 1);

  // The flag's own report carries the question alone.
  engine::Ref<GameObject> flag(ReportQuestion::Show(Q(2, "Currency?"), {0, 0, 0}, false));
  Frames(1);
  flag->SendMessage("Clicked");
  Settle();
  EXPECT_FALSE(flag);
  stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]["question_id"], 2);
  EXPECT_TRUE(stored[1]["text"].is_null());
}

// The job quiz: a flag on every card, saved for the end.
std::string QuestionJson(int id, int right) {
  std::ostringstream q;
  q << R"({"id": ")" << id << R"(", "question": "Q)" << id << R"(?", "alternatives": [)";
  // Answer ids are built from the question's id, so they differ between cards: question 100 has
  // 1001 to 1004 and question 101 has 1011 to 1014. The right answer is marked with the string
  // "1", the others with the number 0.
  for (int k = 0; k < 4; ++k)
    q << (k ? ", " : "") << R"({"i": ")" << (id * 10 + k + 1) << R"(", "answer": "A)" << k
      << R"(", "correct": )" << (k == right ? R"("1")" : "0") << "}";
  q << "]}";
  return q.str();
}

class QuizReportsTest : public ReportQuestionsTest {
 protected:
  void SetUp() override {
    ReportQuestionsTest::SetUp();
    GameObject::Create("CityMenu");
    Answer(QuestionController::kQuestionsScript,
           R"({"job": {"name": "Guide", "salary_per_item_float": 10, "max_salary": 100,
                       "min_success_salary_float": 40}, "questions": [)" +
               QuestionJson(100, 0) + ", " + QuestionJson(101, 1) + "]}");
    testing_support::PutJobLaunch({.jobId = "7", .salaryPerItem = "10", .minSuccessSalary = "40"});
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  // A missing bundle and a missing key give the same marker text, so a failed comparison prints
  // something readable.
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  // Card numbers count from 0. Waiting for mayClick as well as the number keeps a test from
  // answering a card that takes no taps yet.
  bool Asks(int number) {
    return RunUntil(
        [number] {
          return Quiz()->started && Quiz()->mayClick && Quiz()->currentQuestionNumber == number;
        },
        15);
  }
  static void AnswerRight() {
    for (auto& b : Quiz()->answerObjects)
      if (b->GetComponent<QuestionAnswer>()->answer.correct) {
        b->SendMessage("Clicked");
        return;
      }
  }
};

TEST_F(QuizReportsTest, EveryCardHasAFlagAndTheFlaggedQuestionsAreAskedAboutAtTheEnd) {
  Quiz()->Show();
  ASSERT_TRUE(Asks(0));
  engine::Ref<GameObject> first = ReportQuestion::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), Quiz()->headerBars->transform());
  // At x 4.9 of the quiz's frame, which fits the view.
  EXPECT_NEAR(Quiz()->content->transform()->InverseTransformPoint(first->transform()->position()).x,
              4.9f, 1e-4f);
  auto* label = first->GetComponentInChildren<engine::TextLabel>(true);
  EXPECT_NEAR(label->color().r, 17 / 255.0f, 1e-4f);
  EXPECT_NEAR(label->color().g, 65 / 255.0f, 1e-4f);
  EXPECT_NEAR(label->color().b, 91 / 255.0f, 1e-4f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(first->GetComponent<AlphaScript>()->alpha, 1);
  // A real tap reaches the flag over the quiz's backdrop.
  TapOn(first.get());
  // Gone within the frames of the tap, with no reply to wait for, because this flag only saves its
  // question.
  EXPECT_FALSE(first);
  ASSERT_EQ(ReportQuestion::QuestionsToReport().size(), 1u);
  EXPECT_EQ(ReportQuestion::QuestionsToReport()[0].id, 100);
  AnswerRight();

  ASSERT_TRUE(Asks(1));
  // The second card gets a flag of its own. It is left untapped, so the popup later shows a single
  // row, for question 100.
  EXPECT_TRUE(ReportQuestion::Instance());
  AnswerRight();
  ASSERT_TRUE(RunUntil([] { return ThePopup() != nullptr; }, 15));
  EXPECT_FALSE(ReportQuestion::Instance());
  // The job's result is already set while the popup is open and does not depend on the reports
  // being sent.
  EXPECT_EQ(Result("post_job"), "1");
  // The quiz waits behind the popup.
  EXPECT_TRUE(QuestionController::IsShown());
  // The quiz opened this popup itself, so the waits that Open would have done are repeated here.
  Frames(2);
  RunFor(0.5);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->QuestionText->text, "Q100?");
  Send(rows[0], true);
  ASSERT_TRUE(RunUntil([] { return ThePopup() == nullptr; }, 10));
  EXPECT_EQ(Calls(kScript).back().Field("q"), "100");
  // The quiz is still up at the moment the popup disappears and closes by itself within three
  // seconds.
  EXPECT_TRUE(QuestionController::IsShown());
  ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 3));
}

TEST_F(QuizReportsTest, AQuizClosedBeforeItsEndTakesItsFlagAlong) {
  Quiz()->Show();
  ASSERT_TRUE(Asks(0));
  engine::Ref<GameObject> flag = ReportQuestion::Instance();
  ASSERT_TRUE(flag);
  // Hiding the quiz in the middle of a question must destroy the flag and clear the instance, or
  // it would outlive the card it belongs to.
  Quiz()->Hide();
  Frames(1);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(ReportQuestion::Instance());
}

}  // namespace
