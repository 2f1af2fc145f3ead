// The error popup over a busy city: the quiz, a popup opened before it and
// one after it, and an interface button. It is hit first, closes on its
// own taps, and nothing under it hears a tap while it is up.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PreJobController.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Names both the registered scene and its root object.
constexpr const char* kPopupScene = "LayerTestPopup";
constexpr const char* kPopupBody = "LayerTestPopupBody";

// Counts the taps that reach its object.
class TapCounter : public engine::Behaviour {
 public:
  int taps = 0;
  // Taps arrive as a message called "Clicked", so the handler has to be registered under exactly
  // that name to be counted.
  void Awake() override { Handle("Clicked", &TapCounter::Clicked); }
  void Clicked() { ++taps; }
};

// Stacks a quiz, counting popups and a canvas button, each with its own witness of a tap:
// mayClick, the TapCounter sums and canvasTaps_. A tap that slips past the error popup shows up in
// one of them.
class ErrorPopupLayerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CurrencyManager::SetTrekvaleDay(4);
    // A popup whose body covers the screen and counts the taps it gets.
    engine::SceneManager::Register(kPopupScene, [](engine::Scene&) {
      GameObject* root = GameObject::Create(kPopupScene);
      root->AddComponent<Popup>();
      GameObject* body = GameObject::Create(kPopupBody, root->transform());
      body->AddComponent<engine::SpriteRenderer>();
      // Hits are found through colliders, so the sprite alone would not catch a tap.
      body->AddComponent<engine::BoxCollider2D>()->size = {40, 40};
      body->AddComponent<TapCounter>();
    });
  }

  // The city with a quiz job's questions shown, waiting for an answer.
  void OpenQuizInTheCity() {
    // Must end with the quiz open and mayClick true, since the later checks read a false mayClick
    // as an answer taken.
    engine::SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
    engine::SceneManager::LoadScene("Lisbon");
    Frames(2);
    PinPointManager::Init(1, CurrencyManager::Instance());
    Frames(2);
    ASSERT_NE(JobsManager::Instance(), nullptr);
    Player::Data().timeStatus = DayTime::Day;
    CityController::FromSplash() = false;
    // Both replies are set before the Start button is tapped, because that tap leads to the
    // requests they answer.
    Answer(PreJobController::kStartJobScript, R"({"success": true, "code": 0})");
    Answer(QuestionController::kQuestionsScript,
           R"({"job": {"name": "Guide", "salary_per_item_float": 20, "max_salary": 200,
               "min_success_salary_float": 120},
               "questions": [{"id": 1, "question": "Q", "alternatives": [
                   {"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B", "correct": 0},
                   {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})");
    // A single job of type QUIZ, handed over as the parsed list, brings up the Start button
    // awaited below.
    JobsManager::Instance()->RenderJobs(Json::parse(R"([{"user_job_id": 71, "job_id": 4,
        "job_type": "QUIZ", "name": "guide", "scene_name": "Question", "local_name": "Guide",
        "local_boss_description": "Mind the trams.", "salary_per_item": 20,
        "min_success_salary": 120, "job_level": 1}])"));
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("PreJobStartButton") != nullptr; }, 10));
    RunFor(1);
    ASSERT_TRUE(Tap("PreJobStartButton"));
    ASSERT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, 10));
    // The quiz can be shown before it accepts an answer; a tap in between would prove nothing.
    ASSERT_TRUE(RunUntil([] { return QuestionController::Instance()->mayClick; }, 10));
  }

  // An interface button over the whole screen on a canvas of its own.
  void AddCanvasButton() {
    GameObject* canvas = GameObject::Create("LayerTestCanvas");
    // A high order puts this button in front of canvases with lower ones, a strong rival for the
    // error popup.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    GameObject* button = GameObject::Create("LayerTestButton", canvas->transform());
    const engine::DeviceInfo& device = world().device();
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->set_sizeDelta(
        {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    // Half the width and half the height: on a screen of 800 by 600 that is (400, 300), the
    // centre.
    button->transform()->set_localPosition({static_cast<float>(device.screenWidth) * 0.5f,
                                            static_cast<float>(device.screenHeight) * 0.5f, 0});
    button->AddComponent<engine::UIImage>();
    button->AddComponent<engine::UIButton>()->onClick.AddListener([this] { ++canvasTaps_; });
  }

  static SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }
  // Sums over every counter because the test opens the popup scene more than once, and a tap on
  // any copy must count.
  static int PopupTaps() {
    int taps = 0;
    for (TapCounter* counter : engine::FindObjectsOfType<TapCounter>()) taps += counter->taps;
    return taps;
  }
  // A ray of no length asks what lies at one point, and the collider it returns is the one a tap
  // there would meet first. Null means nothing is there.
  static engine::Collider2D* FrontAt(GameObject* object) {
    const engine::Vector3 at = object->transform()->position();
    return engine::Physics2D::Raycast({at.x, at.y}, {0, 0}, 0).collider;
  }
  // Whether nothing under the error popup has heard a tap.
  void ExpectNothingBelowTapped() {
    EXPECT_TRUE(QuestionController::Instance()->mayClick) << "the quiz took an answer";
    EXPECT_EQ(PopupTaps(), 0) << "the popup under it was tapped";
    EXPECT_EQ(canvasTaps_, 0) << "the interface button under it was tapped";
  }

  int canvasTaps_ = 0;
};

TEST_F(ErrorPopupLayerTest, ItIsHitFirstOverTheQuizAndPopupsAndTakesEveryTapUntilClosed) {
  // A failed ASSERT inside the helper leaves only the helper, so this wrapper is needed to stop
  // the test as well.
  ASSERT_NO_FATAL_FAILURE(OpenQuizInTheCity());
  PopupsManager::Instance()->ShowPopup(kPopupScene, true, false, false, true);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(kPopupBody) != nullptr; }, 5));
  AddCanvasButton();
  Frames(2);
  GameObject* answer = GameObject::Find("Answer1");
  ASSERT_NE(answer, nullptr);

  // Only the restart flag differs. It decides which button the popup offers and whether a tap on
  // the backdrop closes it.
  const struct {
    const char* name;
    bool restart;
  } kinds[] = {{"script error", false}, {"no connection", true}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(SimplePopupHandler::ShowSimplePopup("Error", "text", "Okay", kind.restart));
    // A popup opened after it stays under it.
    PopupsManager::Instance()->ShowPopup(kPopupScene, true, false, true, true);
    RunFor(1);
    // A Ref turns false once its object is destroyed, which lets the checks below ask whether the
    // popup has closed; a raw pointer would dangle.
    engine::Ref<SimplePopupHandler> popup(ErrorPopup());
    ASSERT_TRUE(popup);
    GameObject* button = kind.restart ? popup->RestartButton.get() : popup->OkeyButton.get();
    // The button's own collider must be in front, or the popup could not be answered.
    EXPECT_EQ(FrontAt(button), button->GetComponent<engine::BoxCollider2D>());
    engine::Collider2D* overAnswer = FrontAt(answer);
    ASSERT_NE(overAnswer, nullptr);
    // Any part of the error popup may lie over the answer, so the search goes up through the
    // parents instead of expecting one particular object.
    EXPECT_NE(overAnswer->gameObject()->GetComponentInParent<SimplePopupHandler>(), nullptr)
        << "over the quiz's answer lies " << overAnswer->gameObject()->name();

    // Aims at the answer's place on the screen, where the error popup now takes the tap.
    ASSERT_TRUE(Tap("Answer1"));
    ExpectNothingBelowTapped();
    if (kind.restart) {
      EXPECT_TRUE(popup) << "the restart-only popup closes on Restart alone";
      // The tap left this popup open and its Restart button is not used here, so it is removed by
      // hand and given a frame to go.
      engine::Destroy(popup->gameObject());
      Frames(1);
    } else {
      // Its backdrop closes it, and the tap ends there.
      EXPECT_FALSE(popup);
      // The first popup went with the backdrop tap, so a second is needed to try the OK button.
      ASSERT_TRUE(SimplePopupHandler::ShowSimplePopup("Error", "text", "Okay"));
      Frames(1);
      engine::Ref<SimplePopupHandler> again(ErrorPopup());
      ASSERT_TRUE(Tap(again->OkeyButton->name()));
      EXPECT_FALSE(again) << "OK closes it";
      ExpectNothingBelowTapped();
    }
    // Each kind must leave no error popup behind, so that the next round, or the final tap, starts
    // without one.
    EXPECT_EQ(ErrorPopup(), nullptr);
  }
  // With the error popup gone the same tap reaches the game again.
  PopupsManager::Instance()->CloseAllPopups();
  // Gives the closed popups time to go before the tap.
  RunFor(1);
  ASSERT_TRUE(Tap("Answer1"));
  // The counterpart of the earlier checks: the same tap now takes an answer, so the quiz was able
  // to react all along and it was the error popup that held the taps back.
  EXPECT_FALSE(QuestionController::Instance()->mayClick);
}

}  // namespace
