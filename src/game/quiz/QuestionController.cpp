#include "game/quiz/QuestionController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/city/CityMusic.h"
#include "game/city/EnergyProgressCircle.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/ParameterPassing.h"
#include "game/startup/ParametersManager.h"

namespace game {
namespace {

constexpr const char* kHelpKey = "help";
constexpr const char* kJobIdKey = "job_id";
constexpr const char* kUserJobIdKey = "user_job_id";
constexpr const char* kSalaryPerItemKey = "salary_per_item";
constexpr const char* kMinSuccessSalaryKey = "min_success_salary";
constexpr const char* kJobLevelKey = "job_level";
constexpr const char* kNoJobLog = "The job quiz opened without a job id; it closes";
constexpr float kContentZ = -20;

std::optional<int64_t> ParseLong(const std::optional<std::string>& text) {
  return text ? ParseWhole(*text) : std::nullopt;
}

std::optional<std::string> Get(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return std::nullopt;
  return it->second;
}

int32_t Int32(const std::optional<int64_t>& v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v.value_or(0), INT32_MIN, INT32_MAX));
}

bool Correct(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  return JsonReader::ToLong(value).value_or(0) != 0;
}

}  // namespace

std::optional<Question> Question::Read(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  const Json* alternatives = JsonReader::Array(object, "alternatives");
  if (!alternatives || !alternatives->is_array()) return std::nullopt;
  Question q;
  q.id = JsonReader::Long(object, "id");
  q.question = JsonReader::String(object, "question");
  if (std::string url = JsonReader::String(object, "image_url"); !url.empty()) q.imageUrl = url;
  for (const Json& a : *alternatives) {
    if (!a.is_object()) continue;
    Answer answer;
    answer.answer = JsonReader::String(a, "answer");
    answer.index = JsonReader::Int(a, "i");
    if (const Json* c = JsonReader::Find(a, "correct")) answer.correct = Correct(*c);
    q.answers.push_back(std::move(answer));
  }
  return q;
}

QuestionController* QuestionController::Instance() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  if (!slot) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    if (go) go->set_name(kObjectName);
  }
  return slot.get();
}

bool QuestionController::IsShown() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  return slot && slot->Shown;
}

engine::GameObject* QuestionController::BuildTemplate() {
  using engine::GameObject;
  GameObject* go = GameObject::Create(kObjectName);
  auto* quiz = go->AddComponent<QuestionController>();
  GameObject* content = GameObject::Create("QuizContent", go->transform());
  content->transform()->set_localPosition({0, 0, kContentZ});
  content->SetActive(false);
  auto label = [content](const char* name, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name, content->transform());
    o->transform()->set_localPosition(at);
    return o->AddComponent<engine::TextLabel>();
  };
  // The backdrop keeps taps off the city below.
  GameObject* backdrop = GameObject::Create("QuizBackdrop", content->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {40, 40};
  quiz->content = content;
  quiz->nameText = label("QuizTitle", {0, 3.5f, 0});
  quiz->cashText = label("QuizCash", {3, 3.5f, 0});
  quiz->questionText = label("QuestionText", {0, 2, 0});
  for (int i = 0; i < kAnswerButtons; ++i) {
    GameObject* b = GameObject::Create("Answer" + std::to_string(i + 1), content->transform());
    b->transform()->set_localPosition({i % 2 == 0 ? -1.6f : 1.6f, i < 2 ? 0.2f : -1.2f, -0.1f});
    b->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
    b->AddComponent<engine::TextLabel>();
    auto* button = b->AddComponent<QuestionAnswerButton>();
    button->controller = quiz;
    button->slot = i;
    quiz->answerObjects.emplace_back(b);
  }
  return go;
}

void QuestionController::Awake() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
}

void QuestionController::Show(bool /*souvenirMode*/, bool help) {
  Shown = true;
  if (help) ParameterPassing::PutParameter(kHelpKey, "1");
  started = false;
  hiddenOnShow_.clear();
  if (engine::GameObject* menu = engine::GameObject::Find(kCityMenuObject)) {
    menu->SetActive(false);
    hiddenOnShow_.emplace_back(menu);
  }
  if (CityMusic* music = CityMusic::Instance()) music->Silence();
  Initialize();
  if (Shown && content) content->SetActive(true);
}

void QuestionController::Initialize() {
  currentCash = 0;
  correctAnswers = 0;
  currentQuestionNumber = 0;
  requiredPercent = 0;
  minSalary = 0;
  maxSalary = 200;
  salaryPerItem = 20;
  mayClick = false;
  JobId = UserJobId = 0;
  questions.clear();
  if (cashText) cashText->text = "0";
  if (nameText) nameText->text.clear();
  if (questionText) questionText->text.clear();
  for (auto& a : answerObjects)
    if (a) a->SetActive(false);

  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  ProvideHelp = ParseLong(Get(bundle, kHelpKey)) == 1;
  ParameterPassing::ClearParameter(kHelpKey);

  const auto jobId = ParseLong(Get(bundle, kJobIdKey));
  if (Get(bundle, kJobIdKey) && Get(bundle, kSalaryPerItemKey) &&
      Get(bundle, kMinSuccessSalaryKey) && Get(bundle, kJobLevelKey)) {
    JobId = jobId.value_or(0);
    UserJobId = ParseLong(Get(bundle, kUserJobIdKey)).value_or(0);
    SalaryPerItem = Int32(ParseLong(Get(bundle, kSalaryPerItemKey)));
    MinSuccessSalary = Int32(ParseLong(Get(bundle, kMinSuccessSalaryKey)));
    JobLevel = Int32(ParseLong(Get(bundle, kJobLevelKey)));
  } else {
    engine::Debug::LogError(kMissingParametersLog);
  }
  minSalary = static_cast<float>(MinSuccessSalary);
  salaryPerItem = static_cast<float>(SalaryPerItem);

  if (!jobId || *jobId == 0) {
    engine::Debug::LogWarning(kNoJobLog);
    CloseWithoutResult();
    return;
  }
  JobId = *jobId;
  FormFields fields{{"i", std::to_string(*jobId)}};
  fields.Set("q_count",
             FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobQuestionCount)
                 .value_or(kDefaultQuestionCount));
  ParameterPassing::ClearParameter(kUserJobIdKey);
  ParameterPassing::ClearParameter(kJobIdKey);
  engine::Ref<QuestionController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kQuestionsScript, fields,
                     [self](const std::optional<std::string>& reply) {
                       if (self && self->Shown) self->setUpQuestions(reply);
                     });
}

void QuestionController::setUpQuestions(const std::optional<std::string>& jsonString) {
  const auto root = jsonString ? JsonReader::ParseObject(*jsonString) : std::nullopt;
  const Json* job = root ? JsonReader::Object(*root, "job") : nullptr;
  const Json* list = root ? JsonReader::Array(*root, "questions") : nullptr;
  questions.clear();
  if (list && list->is_array())
    for (const Json& item : *list)
      if (auto q = Question::Read(item); q && !q->answers.empty()) questions.push_back(*q);
  if (!job || !job->is_object() || questions.empty()) {
    engine::Debug::LogWarning(kNoQuestionsLog);
    CloseWithoutResult();
    return;
  }
  if (nameText) nameText->text = JsonReader::String(*job, "name");
  salaryPerItem = JsonReader::Float(*job, "salary_per_item_float");
  minSalary = JsonReader::Float(*job, "min_success_salary_float");
  maxSalary = JsonReader::Int(*job, "max_salary");
  requiredPercent = maxSalary != 0 ? minSalary / static_cast<float>(maxSalary) : 0;
  SalaryPerItem =
      std::isfinite(salaryPerItem) ? static_cast<int32_t>(std::trunc(salaryPerItem)) : 0;
  engine::Ref<QuestionController> self(this);
  Invoke(
      "StartGame",
      [self] {
        if (self) self->StartGame();
      },
      kStartDelaySeconds);
}

void QuestionController::StartGame() {
  if (!Shown) return;
  started = true;
  currentQuestionNumber = 0;
  ShowQuestion();
}

void QuestionController::ShowQuestion() {
  const Question& q = questions[static_cast<size_t>(currentQuestionNumber)];
  if (questionText) questionText->text = q.question;
  for (size_t i = 0; i < answerObjects.size(); ++i) {
    engine::GameObject* o = answerObjects[i].get();
    if (!o) continue;
    const bool has = i < q.answers.size();
    o->SetActive(has);
    if (auto* label = o->GetComponent<engine::TextLabel>(); label && has)
      label->text = q.answers[i].answer;
  }
  mayClick = true;
}

void QuestionController::AnswerClicked(int slot) {
  if (!mayClick || !started || currentQuestionNumber >= static_cast<int>(questions.size())) return;
  const Question& q = questions[static_cast<size_t>(currentQuestionNumber)];
  if (slot < 0 || slot >= static_cast<int>(q.answers.size())) return;
  mayClick = false;
  if (q.answers[static_cast<size_t>(slot)].correct) {
    ++correctAnswers;
    // Never above the job's full salary.
    currentCash = std::max(0, std::min(currentCash + SalaryPerItem, maxSalary));
    if (cashText) cashText->text = std::to_string(currentCash);
  }
  StartCoroutine(NextQuestion());
}

engine::Routine QuestionController::NextQuestion() {
  co_await Yielders::Get(kNextQuestionSeconds);
  if (!Shown) co_return;
  ++currentQuestionNumber;
  if (currentQuestionNumber >= static_cast<int>(questions.size())) {
    EndQuiz();
    co_return;
  }
  ShowQuestion();
}

void QuestionController::EndQuiz() {
  ParameterPassing::PutResult("earned_cash", std::to_string(currentCash));
  ParameterPassing::PutResult("post_job", "1");
  ParameterPassing::PutResult("received_diploma",
                              minSalary <= static_cast<float>(currentCash) ? "1" : "0");
  ParameterPassing::PutResult("correct_answers", std::to_string(correctAnswers));
  if (UserJobId > 0) ParameterPassing::PutResult(kUserJobIdKey, std::to_string(UserJobId));
  ParameterPassing::PutResult(kJobIdKey, std::to_string(JobId));
  Refresh();
  Hide();
}

void QuestionController::Refresh() {
  if (auto* dispatcher = ParametersManager::Instance()) dispatcher->Refresh();
  if (auto* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  EnergyProgressCircle::WaitForPopups() = true;
  CurrencyManager::Refresh(true);
  if (auto* jobs = JobsManager::Instance()) jobs->RemoveAndRefresh();
}

void QuestionController::CloseWithoutResult() {
  ParameterPassing::ClearParameter(kUserJobIdKey);
  ParameterPassing::ClearParameter(kJobIdKey);
  ParameterPassing::ClearParameter("souvenir_id");
  ParameterPassing::ClearResults();
  Hide();
}

void QuestionController::Hide() {
  started = false;
  Shown = false;
  mayClick = false;
  CancelInvoke("StartGame");
  for (auto& o : hiddenOnShow_)
    if (o) o->SetActive(true);
  hiddenOnShow_.clear();
  if (CityMusic* music = CityMusic::Instance()) music->TuneUp();
  if (content) content->SetActive(false);
}

void QuestionAnswerButton::Awake() { Handle("Clicked", &QuestionAnswerButton::Clicked); }

void QuestionAnswerButton::Clicked() {
  if (controller) controller->AnswerClicked(slot);
}

}  // namespace game
