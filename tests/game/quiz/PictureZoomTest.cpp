// The question picture's zoom, the pulsing hint fingers and the souvenir
// picture's fit: where a zoom ends however fast the taps come, when a
// finger retires, how a picture covers its frame, and the quiz that wires
// them into its card and its souvenir header.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "WorldTest.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityEvent.h"
#include "game/common/ParameterPassing.h"
#include "game/quiz/GameTicketFinger.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/quiz/QuestionImageFingerScript.h"
#include "game/quiz/QuestionImageZoomScript.h"
#include "game/quiz/QuestionSouvenirImage.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Compares axis by axis with a tolerance of 1e-4, since animated floats need not land on the exact
// value. The label tells which vector of a test was off.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The picture hangs under a card that is itself moved to (3, 1, -2), so its local and world
// positions differ. The tests read only local values, and a zoom that wrote world coordinates
// would miss them.
class PictureZoomTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* card = GameObject::Create("Card");
    card->transform()->set_localPosition({3, 1, -2});
    picture_ = GameObject::Create("Picture", card->transform());
    // Position, scale and collider size are all in place before the zoom component is added, so
    // whatever it reads at that moment is already the rest state the tests compare with.
    picture_->transform()->set_localPosition(kStart);
    picture_->transform()->set_localScale(kStartScale);
    box_ = picture_->AddComponent<engine::BoxCollider2D>();
    box_->size = {4, 2};
    zoom_ = picture_->AddComponent<QuestionImageZoomScript>();
  }
  // Valid only once a running zoom has had time to finish; it also checks the collider, which has
  // to return to 4 x 2 together with the transform.
  void ExpectAtRest() {
    ExpectNear(picture_->transform()->localPosition(), kStart, "position");
    ExpectNear(picture_->transform()->localScale(), kStartScale, "scale");
    EXPECT_FLOAT_EQ(box_->size.x, 4);
    EXPECT_FLOAT_EQ(box_->size.y, 2);
  }

  const Vector3 kStart{0.5f, 0.6f, -0.1f};
  // Deliberately not 1: the enlarged scale of 1.8 is twice this in x and y while z stays 1, and
  // putting back a plain scale of 1 would fail ExpectAtRest.
  const Vector3 kStartScale{0.9f, 0.9f, 1};
  GameObject* picture_ = nullptr;
  engine::BoxCollider2D* box_ = nullptr;
  QuestionImageZoomScript* zoom_ = nullptr;
};

TEST_F(PictureZoomTest, ATapEnlargesThePictureAndTheNextPutsItBackExactly) {
  zoom_->Clicked();
  EXPECT_TRUE(zoom_->zoomed);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QuestionImageZoomScript::kFingerSeenKey), 1);
  RunFor(0.1);
  // On its way, not there yet.
  const Vector3 midway = picture_->transform()->localPosition();
  // Strict bounds on both sides: the picture has left 0.6 but has not reached kZoomInY, so a zoom
  // that jumped to its end or never started fails here. The collider still has its own width at
  // this point.
  EXPECT_LT(midway.y, kStart.y);
  EXPECT_GT(midway.y, QuestionImageZoomScript::kZoomInY);
  EXPECT_FLOAT_EQ(box_->size.x, 4);
  // Together with the 0.1 s above this makes 0.25 s, by which the zoom must be complete. The
  // collider has then doubled with the picture, from 4 x 2 to 8 x 4.
  RunFor(0.15);
  ExpectNear(picture_->transform()->localPosition(), {0, -0.77f, -1.66f}, "zoomed position");
  ExpectNear(picture_->transform()->localScale(), {1.8f, 1.8f, 1}, "zoomed scale");
  EXPECT_FLOAT_EQ(box_->size.x, 8);
  EXPECT_FLOAT_EQ(box_->size.y, 4);

  zoom_->Clicked();
  EXPECT_FALSE(zoom_->zoomed);
  // The collider shrinks as the zoom-out starts.
  Frames(1);
  EXPECT_FLOAT_EQ(box_->size.x, 4);
  RunFor(0.25);
  ExpectAtRest();
}

// However quickly the taps come, an even number of them leaves the
// picture where it started and its collider at its own size.
TEST_F(PictureZoomTest, QuickTapsTurnTheZoomRoundAndNeverLoseTheStart) {
  // Each case has an even number of taps and ends with a 0.3 s gap, long enough for the last
  // zoom-out to finish. In the second case the tap at 0.08 s lands while the picture is still
  // growing and has to send it back to the original start, not to the place it had reached.
  const struct {
    const char* name;
    std::vector<double> gaps;  // seconds after each tap before the next
  } cases[] = {
      {"two slow taps", {0.3, 0.3}},
      {"second tap mid-zoom", {0.08, 0.3}},
      {"four quick taps", {0.05, 0.05, 0.05, 0.3}},
      {"zoomed, then three quick", {0.3, 0.05, 0.05, 0.3}},
  };
  // The cases share one picture that is not reset in between, so a small drift left by one of them
  // would carry over into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (double gap : c.gaps) {
      zoom_->Clicked();
      RunFor(gap);
    }
    EXPECT_FALSE(zoom_->zoomed);
    ExpectAtRest();
  }
}

TEST_F(PictureZoomTest, ZoomOutOnlyActsOnAnEnlargedPicture) {
  // On a picture at rest this moves nothing and leaves the finger's key at 0, so only a real tap
  // counts as the player having found the zoom.
  zoom_->ZoomOut();
  RunFor(0.3);
  ExpectAtRest();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QuestionImageZoomScript::kFingerSeenKey), 0);

  zoom_->Clicked();
  RunFor(0.3);
  zoom_->ZoomOut();
  EXPECT_FALSE(zoom_->zoomed);
  RunFor(0.3);
  ExpectAtRest();
}

// Both fingers, each with its own key.
class HintFingerTest : public testing_support::WorldTest {
 protected:
  // Lets one test body run over both finger classes: add attaches the right component and hands it
  // back as the common base.
  struct Kind {
    const char* name;
    const char* key;
    HintFinger* (*add)(GameObject*);
  };
  // The lambdas spell out their return type because one that returned the derived pointer would
  // not convert to the function pointer type of add.
  static std::vector<Kind> Kinds() {
    return {{"picture finger", QuestionImageFingerScript::kSeenKey,
             [](GameObject* go) -> HintFinger* {
               return go->AddComponent<QuestionImageFingerScript>();
             }},
            {"ticket finger", GameTicketFinger::kSeenKey,
             [](GameObject* go) -> HintFinger* { return go->AddComponent<GameTicketFinger>(); }}};
  }
};

TEST_F(HintFingerTest, AFingerBreathesUntilItsKeyIsSetAndIsGoneTheNextFrame) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    engine::PlayerPrefs::SetInt(k.key, 0);
    GameObject* finger = GameObject::Create(std::string(k.name));
    k.add(finger);
    Frames(1);
    // The finger grows from 1 to 1.1 in about half a second. At 0.25 s it is near 1.05, and the
    // loose bounds of 1.02 and 1.08 leave room for easing and frame steps; 0.27 s later it is at
    // its peak.
    RunFor(0.25);
    const float half = finger->transform()->localScale().x;
    EXPECT_GT(half, 1.02f);
    EXPECT_LT(half, 1.08f);
    RunFor(0.27);
    EXPECT_NEAR(finger->transform()->localScale().x, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(finger->transform()->localScale().z, 1);
    // And back down to its own size.
    RunFor(0.5);
    EXPECT_NEAR(finger->transform()->localScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(finger->activeSelf());

    // The key is set while the finger is already pulsing, so it has to keep looking at the
    // preference and not just read it once when it is made.
    engine::PlayerPrefs::SetInt(k.key, 1);
    Frames(1);
    EXPECT_FALSE(finger->activeSelf());
  }
}

TEST_F(HintFingerTest, AFingerMadeAfterItsKeyWasSetNeverShows) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    engine::PlayerPrefs::SetInt(k.key, 1);
    GameObject* finger = GameObject::Create(std::string(k.name));
    k.add(finger);
    // No frame runs between adding the component and this check: the finger must hide itself while
    // being added, or it would flash up for a frame.
    EXPECT_FALSE(finger->activeSelf());
  }
  // Each finger reads only its own key.
  engine::PlayerPrefs::SetInt(GameTicketFinger::kSeenKey, 0);
  // The loop left both keys at 1 and only the ticket key was cleared since, so this finger would
  // vanish if it looked at the picture finger's key.
  GameObject* ticket = GameObject::Create("ticket");
  ticket->AddComponent<GameTicketFinger>();
  Frames(2);
  EXPECT_TRUE(ticket->activeSelf());
}

// Builds a sprite from pixel dimensions alone, without image data, which is enough for the fit
// because that works from sizes.
std::shared_ptr<engine::Sprite> SpriteOf(int width, int height) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = width;
  texture->height = height;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  return sprite;
}

// Two renderers under one object: SouvenirImage is the picture that gets scaled,
// SouvenirMeasureImage the frame it is measured against. The tests set the frame's size
// themselves.
class SouvenirPictureTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* go = GameObject::Create("QuestionSouvenirImage");
    picture_ = go->AddComponent<QuestionSouvenirImage>();
    picture_->SouvenirImage = GameObject::Create("SouvenirImage", go->transform())
                                  ->AddComponent<engine::SpriteRenderer>();
    frame_ = GameObject::Create("SouvenirMeasureImage", go->transform())
                 ->AddComponent<engine::SpriteRenderer>();
    frame_->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    picture_->SouvenirMeasureImage = frame_;
  }
  QuestionSouvenirImage* picture_ = nullptr;
  engine::SpriteRenderer* frame_ = nullptr;
};

TEST_F(SouvenirPictureTest, ThePictureCoversItsFrameAlongItsShorterSide) {
  // The expected scale is the larger of frame width / picture width and frame height / picture
  // height. For 400 x 200 that is max(0.25, 0.5) = 0.5, giving 200 x 100: the height fits and the
  // width overhangs. For 100 x 300 it is max(1, 0.33) = 1.
  const struct {
    const char* name;
    int width, height;
    float scale;
  } cases[] = {
      {"wider than the frame: fit by height", 400, 200, 0.5f},
      {"taller than the frame: fit by width", 100, 300, 1.0f},
      {"the frame's own shape", 50, 50, 2.0f},
  };
  // A 100 x 100 frame at 100 pixels a unit.
  frame_->size = {1, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting each case from a scale of 3 shows that the fit sets the scale outright and does not
    // multiply it onto what an earlier picture left behind.
    picture_->SouvenirImage->transform()->set_localScale({3, 3, 1});
    auto sprite = SpriteOf(c.width, c.height);
    engine::Coroutine fit = picture_->SetSouvenirImage(sprite);
    Frames(2);
    EXPECT_FALSE(fit.running());
    EXPECT_EQ(picture_->SouvenirImage->sprite, sprite);
    ExpectNear(picture_->SouvenirImage->transform()->localScale(), {c.scale, c.scale, 1}, "scale");
  }
}

TEST_F(SouvenirPictureTest, AFrameWithoutASizeIsWaitedForTenSecondsThenLeftAlone) {
  // One zero side is enough to count as having no size, even though the width is already known.
  frame_->size = {1, 0};
  picture_->SouvenirImage->transform()->set_localScale({0.7f, 0.7f, 1});
  engine::Coroutine fit = picture_->SetSouvenirImage(SpriteOf(400, 200));
  // Checked on both sides of the limit: still waiting at 9.8 s, given up by 10.2 s. The scale of
  // 0.7 has to survive, since no fit could be worked out.
  RunFor(9.8);
  EXPECT_TRUE(fit.running());
  RunFor(0.4);
  EXPECT_FALSE(fit.running());
  ExpectNear(picture_->SouvenirImage->transform()->localScale(), {0.7f, 0.7f, 1}, "scale");

  // A frame that gets its size late is still filled.
  fit = picture_->SetSouvenirImage(SpriteOf(400, 200));
  RunFor(3);
  EXPECT_TRUE(fit.running());
  frame_->size = {1, 1};
  Frames(2);
  EXPECT_FALSE(fit.running());
  ExpectNear(picture_->SouvenirImage->transform()->localScale(), {0.5f, 0.5f, 1}, "late scale");
}

// The quiz: its picture cards zoom and hint, its souvenir header fits the
// sight's picture.
class QuizPictureTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    GameObject::Create("CityMenu");
    const std::string alternatives =
        R"("alternatives": [{"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B",
           "correct": 0}, {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D",
           "correct": 0}])";
    // The reply is spliced together from raw strings because the picture's address depends on
    // BaseUrl(), known only at run time. It holds a single question with four alternatives, the
    // first of them correct.
    Answer(QuestionController::kQuestionsScript,
           R"({"job": {"name": "Sights", "max_salary": 100, "salary_per_item_float": 10,
               "min_success_salary_float": 50}, "questions": [{"id": 1, "question": "Where?",
               "image_url": ")" +
               Picture() + R"(", )" + alternatives + "}]}");
  }
  std::string Picture() const { return BaseUrl() + "images/red.png"; }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  // Returns false if the quiz is not ready for a tap within 15 s, so callers must assert on it
  // before they touch the current question.
  bool Asks() {
    return RunUntil([] { return Quiz()->started && Quiz()->mayClick; }, 15);
  }
};

TEST_F(QuizPictureTest, APictureCardZoomsOnATapAndItsFingerRetiresForGood) {
  testing_support::PutJobLaunch({.jobId = "7", .salaryPerItem = "10", .minSuccessSalary = "50"});
  Quiz()->Show();
  ASSERT_TRUE(Asks());
  QuestionObjectScript* card = Quiz()->currentQuestionObject.get();
  ASSERT_TRUE(card);
  // The true argument includes inactive children, so a finger that is hidden too early fails on
  // the activity check below and not as a missing component.
  auto* finger = card->gameObject()->GetComponentInChildren<QuestionImageFingerScript>(true);
  ASSERT_TRUE(finger);
  EXPECT_TRUE(finger->gameObject()->activeInHierarchy());
  GameObject* picture = card->QuestionImage->gameObject();
  auto* zoom = picture->GetComponent<QuestionImageZoomScript>();
  ASSERT_TRUE(zoom);
  ASSERT_TRUE(picture->GetComponent<engine::BoxCollider2D>());

  // Joins what the tests above check apart: the tap stores a preference, and the finger goes on
  // the next frame because of it.
  picture->SendMessage("Clicked");
  Frames(1);
  EXPECT_FALSE(finger->gameObject()->activeSelf());
  RunFor(0.3);
  ExpectNear(picture->transform()->localPosition(), {0, -0.77f, -1.66f}, "zoomed");
  picture->SendMessage("Clicked");
  RunFor(0.3);
  EXPECT_FALSE(zoom->zoomed);
  Quiz()->Hide();
}

TEST_F(QuizPictureTest, TheSouvenirQuizFitsTheSightsPictureIntoItsHeader) {
  ParameterPassing::PutParameter("souvenir_id", "3");
  ParameterPassing::PutParameter("job_id", "7");
  ParameterPassing::PutParameter("souvenir_image_url", Picture());
  GameObject* header = Quiz()->QuestionSouvenirImage.get();
  ASSERT_TRUE(header);
  auto* souvenir = header->GetComponent<QuestionSouvenirImage>();
  ASSERT_TRUE(souvenir);
  // The quiz lives long before its first souvenir.
  Frames(2);
  Quiz()->Show(true);
  EXPECT_TRUE(header->activeSelf());
  // The picture is loaded asynchronously, so the sprite has to arrive first; the two frames after
  // it give the fit time to set the scale.
  ASSERT_TRUE(RunUntil([&] { return souvenir->SouvenirImage->sprite != nullptr; }, 10));
  Frames(2);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, Picture()));
  // Whatever the picture's shape, it covers the frame and overhangs one way.
  const Vector3 frame = souvenir->SouvenirMeasureImage->boundsSize();
  const Vector3 shown = souvenir->SouvenirImage->boundsSize();
  // Without this a frame of no height would make the covering check in y pass for nothing. Below,
  // both sides must reach the frame and at least one must match it, which rules out a picture that
  // is merely too large.
  EXPECT_GT(frame.y, 0);
  EXPECT_GE(shown.x, frame.x - 1e-4f);
  EXPECT_GE(shown.y, frame.y - 1e-4f);
  EXPECT_TRUE(std::abs(shown.x - frame.x) < 1e-4f || std::abs(shown.y - frame.y) < 1e-4f);
  Quiz()->Hide();
}

TEST_F(QuizPictureTest, TheSouvenirAwardShowsTheSouvenirItemOrTheEventsIcon) {
  const struct {
    const char* what;
    bool event;
  } cases[] = {{"a souvenir job shows its item", false}, {"a city event shows its icon", true}};
  // A different image from the header's Picture(), so an award that took the wrong address is
  // caught by the sprite's name.
  const std::string item = BaseUrl() + "images/wide.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.event) {
      CityEvent::IsPlayingEvent() = true;
      CityEvent::EventImageIconUrl() = item;
      testing_support::PutJobLaunch(
          {.jobId = "7", .salaryPerItem = "10", .minSuccessSalary = "50"});
    } else {
      ParameterPassing::PutParameter("souvenir_id", "3");
      ParameterPassing::PutParameter("job_id", "7");
      ParameterPassing::PutParameter("souvenir_image_url", Picture());
      ParameterPassing::PutParameter("souvenir_item_image_url", item);
    }
    QuestionGameAward* award = Quiz()->souvenirAwardObject->GetComponent<QuestionGameAward>();
    auto* grey = award->GetComponent<engine::SpriteRenderer>();
    auto* won = award->activeAward->GetComponent<engine::SpriteRenderer>();
    // Both cases use the same award object. Without clearing, the wait below would end at once in
    // the second case on the sprite left by the first.
    grey->sprite = nullptr;
    won->sprite = nullptr;
    Quiz()->Show(true);
    ASSERT_TRUE(RunUntil([&] { return grey->sprite != nullptr; }, 10));
    EXPECT_EQ(grey->sprite->name, item);
    // There is no second wait: by the time the grey picture has its sprite, the won one must have
    // it too.
    ASSERT_TRUE(won->sprite);
    EXPECT_EQ(won->sprite->name, item);
    if (!c.event) {
      EXPECT_TRUE(grey->enabled());
    }
    Quiz()->Hide();
    // The flag is static and outlives the quiz, so it is cleared here to keep the event from
    // leaking into whatever runs next.
    CityEvent::IsPlayingEvent() = false;
    Frames(2);
  }
}

}  // namespace
