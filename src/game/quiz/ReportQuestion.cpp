/*
 * Makes and removes the report flag, and stores or sends what a tap on it reports. Show replaces
 * the current flag and gives the new one its question and mode. A tap then reaches Clicked, which
 * either appends the question to the list that the reports popup later empties, or posts it to the
 * server. The current flag and the list live in the world's state, which the static methods share.
 */
#include "game/quiz/ReportQuestion.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

struct ReportQuestionState {
  engine::Ref<engine::GameObject> instance;
  std::vector<Question> questionsToReport;
};

ReportQuestionState& S() { return engine::World::Current().State<ReportQuestionState>(); }

}  // namespace

engine::Ref<engine::GameObject>& ReportQuestion::Instance() { return S().instance; }

std::vector<Question>& ReportQuestion::QuestionsToReport() { return S().questionsToReport; }

engine::GameObject* ReportQuestion::BuildTemplate() {
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->transform()->set_localPosition({0, 0, -0.8f});
  go->AddComponent<engine::SpriteRenderer>();
  go->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  go->AddComponent<AlphaScript>();
  go->AddComponent<ReportQuestion>();
  engine::GameObject* label = engine::GameObject::Create("ReportQuestionText", go->transform());
  label->transform()->set_localPosition({0, -0.5f, -0.01f});
  label->AddComponent<engine::TextLabel>()->text = kLabelText;
  return go;
}

engine::GameObject* ReportQuestion::Show(const Question& question, engine::Vector3 position,
                                         bool saveReportForLater) {
  engine::Ref<engine::GameObject>& current = Instance();
  // Hide destroys only after a delay, so the old flag fades out while the new one is already the
  // current one.
  if (current)
    if (auto* flag = current->GetComponent<ReportQuestion>()) flag->Hide();
  current = nullptr;
  engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  if (!go) return nullptr;
  go->set_name(kObjectName);
  engine::Vector3 at = go->transform()->position();
  at.x = position.x;
  at.y = position.y;
  go->transform()->set_position(at);
  current = go;
  // Filled in after Instantiate, so Awake cannot rely on the question or the mode; it only
  // registers the tap handler.
  if (auto* flag = go->GetComponent<ReportQuestion>()) {
    flag->SaveForLater = saveReportForLater;
    flag->QuestionObject = question;
  }
  return go;
}

void ReportQuestion::Destroy() {
  engine::Ref<engine::GameObject>& current = Instance();
  if (current) engine::Destroy(current.get());
  current = nullptr;
}

void ReportQuestion::Awake() { Handle(messages::kClicked, &ReportQuestion::Clicked); }

void ReportQuestion::Clicked() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(kTapVolume);
  // Checked after the sound, so a repeated tap is still heard but cannot store or post the
  // question twice.
  if (clicked) return;
  clicked = true;
  if (SaveForLater) {
    QuestionsToReport().push_back(QuestionObject);
    engine::Destroy(gameObject());
    return;
  }
  // The flag may be hidden and destroyed before the reply comes, so the callback holds a Ref and
  // tests it before each use.
  engine::Ref<ReportQuestion> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kScript, FormFields{{"q", std::to_string(QuestionObject.id)}},
      [self](const std::optional<Json>& reply) {
        if (reply && JsonReader::Bool(*reply, "success")) {
          if (self) engine::Destroy(self->gameObject());
          return;
        }
        engine::Debug::LogWarning(std::string(kNotReportedLog) +
                                  (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
        // None came with its popup already; a reply that took no report is
        // told here. The flag takes another tap.
        if (reply) WwwManager::ReportUnusableReply(kScript, "the report was not taken");
        if (self) self->clicked = false;
      });
}

void ReportQuestion::Hide() {
  // Gives up the slot only if this flag still holds it; hiding an older flag must not drop a newer
  // one.
  if (Instance().get() == gameObject()) Instance() = nullptr;
  if (auto* alpha = GetComponent<AlphaScript>()) alpha->Animate(1, 0, kHideSeconds);
  // The 0.3 second delay outlasts the 0.1 second fade, so the flag is not cut off while still
  // visible.
  engine::Destroy(gameObject(), kHideDestroySeconds);
}

}  // namespace game
