#pragma once
// The community scene on the loopback backend: opens it with a scripted
// start data reply, taps what a player can tap, and waits for replies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/ui/GeneralInputTextField.h"

namespace community_test {

// A job object as the backend sends one.
inline std::string JobJson(const std::string& id, const std::string& name,
                           const std::string& questions, const std::string& approved) {
  return R"({"job_id": )" + id + R"(, "job_name": )" + name + R"(, "number_of_questions": )" +
         questions + R"(, "approved_questions": )" + approved + "}";
}

inline std::string StartBody(const std::string& minimum = "10",
                             const std::string& unfinished = "[]",
                             const std::string& declined = "[]") {
  return R"({"success": true, "code": 0, "data": {"community_settings": {"minimum_questions": )" +
         minimum + R"(}, "unfinished_jobs": )" + unfinished + R"(, "declined_jobs": )" + declined +
         "}}";
}

class CommunityFixture : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }

  // Loads the scene with the start data answered by `startBody`; waits for
  // the reply. Without a body the backend's own script answers.
  game::CommunityController* Open(const std::optional<std::string>& startBody = StartBody()) {
    if (startBody) Answer(game::CommunityController::kStartViewScript, *startBody);
    engine::SceneManager::LoadScene(game::CommunityController::kSceneName);
    Frames(2);
    engine::GameObject* root = engine::GameObject::Find(game::CommunityController::kSceneName);
    hub = root ? root->GetComponent<game::CommunityController>() : nullptr;
    Settle(game::CommunityController::kStartViewScript, 1);
    return hub;
  }

  // Waits until `script` has been posted `times` times and every reply is in.
  bool Settle(const std::string& script, int times) {
    return RunUntil(
        [&] { return TimesPosted(script) >= times && game::WwwManager::PendingCalls().empty(); });
  }

  // A tap as the dispatcher makes it: only an object in view whose 2D
  // collider is on takes it.
  static bool Click(engine::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* collider = o->GetComponent<engine::Collider2D>();
    if (!collider || !collider->enabled()) return false;
    o->SendMessage("Clicked");
    return true;
  }
  static bool Click(const std::string& name) { return Click(engine::GameObject::Find(name)); }
  static bool Shows(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
  static bool Shows(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

  game::CommunityCreatingController* Writer() const { return hub->ContentCreating.get(); }
  game::GeneralInputTextField* QuestionField() const {
    return Writer()->Question->InputField.get();
  }
  game::GeneralInputTextField* AnswerField(int i) const {
    return Writer()->Answers[static_cast<size_t>(i)]->InputField.get();
  }
  std::string Counter() const { return Writer()->CounterText->text; }

  // Taps the field, types into it and leaves it.
  bool Type(game::GeneralInputTextField* field, const std::string& text) {
    if (!Click(field->gameObject())) return false;
    Frames(1);
    world().input().TypeText(text);
    Frames(1);
    field->SetSelected(false);
    return true;
  }
  // Types a question and its four answers; `fields` of them (question first).
  void Fill(const std::string& tag, int fields = 5) {
    if (fields > 0) {
      EXPECT_TRUE(Type(QuestionField(), "Q " + tag));
    }
    for (int i = 0; i + 1 < fields && i < 4; ++i) {
      EXPECT_TRUE(Type(AnswerField(i), "A" + std::to_string(i) + " " + tag));
    }
  }
  // Taps a navigation button and waits for its store, when it makes one.
  bool Press(game::CommunityNextQuestionButton* button) {
    const int before = TimesPosted(game::CommunityCreatingController::kSaveScript);
    if (!Click(button->gameObject())) return false;
    Frames(1);
    if (TimesPosted(game::CommunityCreatingController::kSaveScript) > before ||
        !game::WwwManager::PendingCalls().empty())
      return Settle(game::CommunityCreatingController::kSaveScript, before + 1);
    return true;
  }
  static float Alpha(game::CommunityNextQuestionButton* b) {
    return b->GetComponent<engine::SpriteRenderer>()->color().a;
  }
  static bool Tappable(const engine::Component* c) {
    return c->gameObject()->GetComponent<engine::Collider2D>()->enabled();
  }

  // Names a job through the create views; true once the writer is open.
  bool NameJob(const std::string& name, const std::optional<std::string>& reply) {
    if (reply) Answer(game::CommunityCreateJob::kScript, *reply);
    if (!Shows("CreateJobView") && (!Click("CreateButton") || !Click("CreateJobButton")))
      return false;
    auto* namer =
        engine::GameObject::Find("CreateNewJobButton")->GetComponent<game::CommunityCreateJob>();
    namer->JobNameField->ResetField();
    if (!Type(namer->JobNameField.get(), name)) return false;
    const int before = TimesPosted(game::CommunityCreateJob::kScript);
    Click("CreateNewJobButton");
    if (TimesPosted(game::CommunityCreateJob::kScript) == before &&
        game::WwwManager::PendingCalls().empty())
      return false;
    Settle(game::CommunityCreateJob::kScript, before + 1);
    return Shows("ContentCreating");
  }

  // A job row's resume button, as the list views make one.
  game::CommunityResumeJobButton* ResumeButton(int32_t jobId, int32_t questions,
                                               const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create("ContinueButton", hub->transform());
    o->AddComponent<engine::BoxCollider2D>();
    auto* button = o->AddComponent<game::CommunityResumeJobButton>();
    button->CreatingController = Writer();
    button->SetButton(jobId, questions, name);
    return button;
  }
  bool Resume(const std::optional<std::string>& body, int32_t questions = 6,
              const std::string& name = "Rivers", int32_t jobId = 21) {
    if (body) Answer(game::CommunityResumeJobButton::kScript, *body);
    auto* button = ResumeButton(jobId, questions, name);
    const int before = TimesPosted(game::CommunityResumeJobButton::kScript);
    if (!Click(button->gameObject())) return false;
    Settle(game::CommunityResumeJobButton::kScript, before + 1);
    return Shows("ContentCreating");
  }

  game::CommunityController* hub = nullptr;
};

}  // namespace community_test
