/*
 * Runs a quiz from opening to result: it reads the launch parameters, posts for the questions,
 * deals the cards, times and scores the answers, and leaves the outcome as results in
 * ParameterPassing. Show or ShowCityDiploma calls Initialize, whose request ends in
 * setUpQuestions; StartGame, AfterCountdown and loadNextQuestion follow, and answered leads back
 * through slowLoadNextQuestion until QuizEnded reports the end. Delayed work keeps a copy of run_,
 * which changes at opening and closing, or questionRun_, which changes per opened question, and
 * stops when the copy is stale. Jobs, souvenir jobs, events and city diplomas share this path and
 * differ by flags.
 */
#include "game/quiz/QuestionController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/city/CityEvent.h"
#include "game/city/CityMusic.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/JobsManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionImageFingerScript.h"
#include "game/quiz/QuestionImageZoomScript.h"
#include "game/quiz/QuestionSouvenirImage.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/diploma/CityDiplomaHeaderBar.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/SetSortingOrder.h"
#include "game/ui/SlowDestroy.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

// Keys of the launch bundle. Several, such as job_id, user_job_id and souvenir_id, are written
// back as results under the same name, so a change here alters both directions.
constexpr const char* kHelpKey = "help";
constexpr const char* kJobIdKey = "job_id";
constexpr const char* kUserJobIdKey = "user_job_id";
constexpr const char* kSouvenirIdKey = "souvenir_id";
constexpr const char* kSouvenirImageKey = "souvenir_image_url";
constexpr const char* kSouvenirItemImageKey = "souvenir_item_image_url";
constexpr const char* kSalaryPerItemKey = "salary_per_item";
constexpr const char* kMinSuccessSalaryKey = "min_success_salary";
constexpr const char* kJobLevelKey = "job_level";
constexpr const char* kCityDiplomaKey = "city_diploma";
constexpr const char* kCityDiplomaRequirementKey = "city_diploma_requirement";
constexpr const char* kCityDiplomaNumberKey = "city_diploma_number";
constexpr const char* kQuizMatchKey = "quiz_match";
constexpr const char* kQuizMatchIdKey = "quiz_match_id";
constexpr const char* kMenuTicketsKey = "MENU_TICKETS";
constexpr const char* kNoJobLog = "The quiz opened without a job id; it closes";
constexpr const char* kSouvenirLoadingLog = "Loading ";
constexpr const char* kReplyLog = "City diploma questions: ";
constexpr float kContentZ = -20;
constexpr float kBarWidth = 6;
constexpr float kBackdropInSeconds = 0.5f;
constexpr float kBackdropOutSeconds = 1;
constexpr float kBackdropFirstSeconds = 0.1f;
constexpr float kHeaderInSeconds = 0.5f;
constexpr float kHeaderEndSeconds = 0.25f;
const engine::Vector3 kTimerOnCard{-5.94f, 1.19f, -0.5f};
const engine::Vector3 kBoostersOnCard{6, 0, -0.5f};
// Far outside the visible frame: the timer and the boosters stand here while no card carries them.
const engine::Vector3 kParked{100, 100, 100};
const engine::Vector3 kCashTextEvent{0, 0.142f, -0.33f};
const engine::Vector3 kCashTextJob{0.4f, 0.142f, -0.33f};
const engine::Vector3 kGreatJobAt{0, 1.5f, 0};
const engine::Vector3 kReportFlagAt{4.9f, 4.549f, -0.8f};
// The popup's positions (the timer and boosters beside the card, the flag
// by the header, the dart's start below) are laid out for a 16:9 landscape
// view at orthographic size 5; a narrower view shows that frame shrunk.
constexpr float kFrameWidth = 10.0f * 16 / 9;
constexpr float kFrameHeight = 10;
// The buttons are 5.6 wide, so centres at -3 and 3 leave a gap of 0.4 between the two columns.
constexpr float kAnswerX = 3;
// The tint has alpha 0 because the flag is faded in after it has been coloured.
const engine::Color kReportFlagTint{17 / 255.0f, 65 / 255.0f, 91 / 255.0f, 0};
constexpr float kReportFlagFadeSeconds = 0.2f;
constexpr double kReportsRefreshSeconds = 1;
// Has to stay later than the refresh delay: Hide raises run_ and cancels pending invokes, so a
// refresh due after it would not run.
constexpr double kReportsHideSeconds = 1.05;

// No value means the key is absent, which differs from an empty text. Initialize relies on that,
// as some keys choose the kind of quiz by their presence alone.
std::optional<std::string> Get(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return std::nullopt;
  return it->second;
}

std::optional<int64_t> Whole(const std::optional<std::string>& text) {
  return text ? ParseWhole(*text) : std::nullopt;
}

// A missing number counts as 0, and one out of range stops at the limit: 3000000000 becomes
// 2147483647 instead of wrapping to a negative salary.
int32_t Int32(const std::optional<int64_t>& v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v.value_or(0), INT32_MIN, INT32_MAX));
}

// A decimal number sent as a JSON number or as its text.
std::optional<float> Decimal(const Json& value) {
  if (!value.is_number() && !value.is_string()) return std::nullopt;
  const auto d = JsonReader::ToDouble(value);
  // The test is made on the float, since a value such as 1e39 is finite as a double but too large
  // for the float the callers store.
  if (!d || !std::isfinite(static_cast<float>(*d))) return std::nullopt;
  return static_cast<float>(*d);
}

// Stricter than Decimal: a JSON number written as 5.0 is not an integer and gives no value, while
// 5 does.
std::optional<int32_t> WholeValue(const Json& value) {
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_string()) return ParseWhole<int32_t>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::string FactorsJson(const std::vector<float>& factors) {
  Json list = Json::array();
  for (float f : factors) list.push_back(f);
  return list.dump();
}

// Lets callers switch parts that may be missing without testing the reference themselves.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

CityDiplomaHeaderBar* StreakBar(const engine::Ref<engine::GameObject>& header) {
  return header ? header->GetComponent<CityDiplomaHeaderBar>() : nullptr;
}

// Where the streak bar's second cross stands; the header's place without it.
engine::Vector3 CrossPosition(const CityDiplomaHeaderBar* bar,
                              const engine::Ref<engine::GameObject>& header) {
  if (bar && bar->FailCrosses.size() > 1 && bar->FailCrosses[1])
    return bar->FailCrosses[1]->transform()->position();
  return header ? header->transform()->position() : engine::Vector3{0, 0, 0};
}

// Awake and Hide switch the colliders under the content off, and both openings switch them on
// again.
void CollidersUnder(engine::GameObject* root, bool on) {
  if (!root) return;
  for (auto* c : root->GetComponentsInChildren<engine::Collider2D>(true)) c->set_enabled(on);
}

engine::GameObject* Node(const std::string& name, engine::Transform* parent,
                         engine::Vector3 at = {0, 0, 0}) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  return o;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
  return Node(name, parent, at)->AddComponent<engine::TextLabel>();
}

std::shared_ptr<engine::Sprite> NamedSprite(const char* name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// An effect that plays its particles and goes after a while.
engine::GameObject* Effect(const char* name, float seconds) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->AddComponent<engine::ParticleSystem>();
  o->AddComponent<SlowDestroy>()->Time = seconds;
  return o;
}

// An animator whose trigger plays a state that calls `message` at `at`
// seconds, as the award clips call their payout.
std::shared_ptr<engine::AnimatorController> PayoutClip(const char* name, const char* trigger,
                                                       const char* message, double at) {
  auto clip = std::make_shared<engine::AnimatorController>();
  clip->name = name;
  clip->AddState("Idle", 1, true);
  // The state lasts one second longer than the moment of the event, so the message goes out before
  // the exit to Idle: an event at 2 seconds gets a state of 3.
  clip->AddState("Animate", at + 1).AddEvent(at, message);
  clip->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
  clip->AddAnyStateTransition("Animate").When(engine::AnimatorCondition::Mode::If, trigger);
  clip->AddTransition("Animate", "Idle").ExitTime(1);
  return clip;
}

// One award of the header: the grey picture with its won picture and glow.
QuestionGameAward* BuildAward(const char* name, engine::Transform* parent) {
  engine::GameObject* o = Node(name, parent);
  o->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("AwardGray");
  auto* award = o->AddComponent<QuestionGameAward>();
  // The won picture and the halo start hidden and stand 0.05 to either side of the grey picture in
  // depth, so the three do not share a plane.
  engine::GameObject* won = Node("ActiveAward", o->transform(), {0, 0, -0.05f});
  won->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("AwardWon");
  won->SetActive(false);
  award->activeAward = won;
  engine::GameObject* halo = Node("Halo", o->transform(), {0, 0, 0.05f});
  halo->AddComponent<engine::ParticleSystem>();
  halo->SetActive(false);
  award->Halo = halo;
  return award;
}

template <class T>
T* BuildBooster(const char* name, engine::Transform* parent, QuestionController* quiz, bool sound) {
  // The button gets a container of its own because two switches act on it: Initialize hides the
  // container when the booster is disabled in Firebase, and sets the button itself active
  // regardless.
  engine::GameObject* container = Node(std::string(name) + "Container", parent);
  engine::GameObject* o = Node(name, container->transform());
  auto* button = o->AddComponent<T>();
  button->questionController = quiz;
  // The booster's messages go to the quiz's own object, where Awake registers the handlers for
  // them.
  button->EventReceiver = quiz->gameObject();
  button->normalSprite = NamedSprite((std::string(name) + "Normal").c_str());
  button->fadedSprite = NamedSprite((std::string(name) + "Faded").c_str());
  button->normalCircleSprite = NamedSprite("BoosterCircleNormal");
  button->fadedCircleSprite = NamedSprite("BoosterCircleFaded");
  o->AddComponent<engine::SpriteRenderer>()->sprite = button->normalSprite;
  o->AddComponent<engine::BoxCollider2D>()->size = {1.1f, 1.1f};
  auto clip = std::make_shared<engine::AnimatorController>();
  clip->name = "BoosterButton";
  clip->AddState("Down", 1, true);
  clip->AddState("Up", 1, true);
  clip->AddParameter(QuizBoosterButton::kButtonUpBool, engine::AnimatorParameterType::Bool);
  clip->AddAnyStateTransition("Up").When(engine::AnimatorCondition::Mode::If,
                                         QuizBoosterButton::kButtonUpBool);
  clip->AddAnyStateTransition("Down").When(engine::AnimatorCondition::Mode::IfNot,
                                           QuizBoosterButton::kButtonUpBool);
  o->AddComponent<engine::Animator>()->set_controller(clip);
  o->AddComponent<ButtonShine>();
  engine::GameObject* circle = Node("BoosterCircle", o->transform(), {0.4f, -0.4f, -0.05f});
  button->circleSprite = circle->AddComponent<engine::SpriteRenderer>();
  button->circleSprite->sprite = button->normalCircleSprite;
  button->BoostersText = Label("BoostersText", circle->transform(), {0, 0, -0.05f});
  button->BoostersText->text = "0";
  if (sound) {
    button->audioSource = o->AddComponent<engine::AudioSource>();
    button->audioSource->playOnAwake = false;
  }
  return button;
}

// Builds one question card with both layouts, text and picture; loadNextQuestion later shows one
// and hides the other. The timer and boosters are not part of it, since the quiz has a single set
// that moves from card to card.
engine::GameObject* BuildCard() {
  engine::GameObject* card = engine::GameObject::Create("QuestionObject");
  auto* script = card->AddComponent<QuestionObjectScript>();
  engine::Transform* t = card->transform();
  script->CounterText = Label("CounterText", t, {4.5f, 1.2f, -0.1f});
  engine::GameObject* text = Node("TextQuestion", t);
  script->TextQuestion = text;
  script->QuestionText = Label("QuestionText", text->transform(), {0, 0.2f, -0.1f});
  engine::GameObject* picture = Node("ImageQuestion", t);
  script->ImageQuestion = picture;
  script->ImageQuestionText = Label("ImageQuestionText", picture->transform(), {0, -1, -0.1f});
  engine::GameObject* holder = Node("QuestionImage", picture->transform(), {0, 0.6f, -0.1f});
  auto* loader = holder->AddComponent<AsyncImageScript>();
  loader->Image = Node("Picture", holder->transform())->AddComponent<engine::SpriteRenderer>();
  // The box the picture is fitted into; without it the picture is never placed.
  auto* frame = Node("PictureFrame", holder->transform(), {0, 0, 0.05f})
                    ->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = {4, 2};
  loader->MeasureImage = frame;
  script->QuestionImage = loader;
  // The tap area takes the size of the frame, so it stays the same whatever shape the loaded
  // picture has.
  holder->AddComponent<engine::BoxCollider2D>()->size = frame->size;
  holder->AddComponent<QuestionImageZoomScript>();
  engine::GameObject* finger = Node("QuestionImageFinger", picture->transform(), {1.6f, 0, -0.3f});
  finger->AddComponent<engine::SpriteRenderer>();
  finger->AddComponent<QuestionImageFingerScript>();
  script->QuestionImageLoading =
      Node("QuestionImageLoading", picture->transform(), {0, 0.6f, -0.2f});
  return card;
}

}  // namespace

// All or nothing: one unusable question rejects the whole list, and `why` receives the reason for
// the log. A caller therefore gets either a list it can play from start to end or no value.
std::optional<std::vector<QuestionItem>> QuestionController::ReadQuestions(const Json* list,
                                                                           std::string& why) {
  if (!list || !list->is_array()) {
    why = "no list of questions";
    return std::nullopt;
  }
  std::vector<QuestionItem> items;
  for (const Json& object : *list) {
    auto q = Question::Read(object, &why);
    if (!q) return std::nullopt;
    if (q->answers.size() < kAnswerButtons) {
      why = "a question has fewer than four alternatives";
      return std::nullopt;
    }
    // The first four alternatives are what the buttons show. A right one in fifth place would
    // leave a question nobody can answer, so it does not count.
    if (std::none_of(q->answers.begin(), q->answers.begin() + kAnswerButtons,
                     [](const Answer& a) { return a.correct; })) {
      why = "a question has no right alternative";
      return std::nullopt;
    }
    QuestionItem item;
    item.Initiate(*q);
    items.push_back(std::move(item));
  }
  // An empty list is a failure as well. Let through, it would make QuizEnded report the end on the
  // first card and write results for a quiz that was not played.
  if (items.empty()) {
    why = "no question";
    return std::nullopt;
  }
  return items;
}

// Reads the factors in the order of the table and skips entries whose key is no whole number or
// whose value is no decimal. {"1": 0.2, "x": 9, "2": 0.5} gives 0.2 and 0.5. A table that is no
// object gives an empty list.
std::vector<float> QuestionController::ReadSalaryFactors(const OrderedJson& table) {
  std::vector<float> factors;
  if (!table.is_object()) return factors;
  for (const auto& [key, value] : table.items()) {
    if (!ParseWhole<int32_t>(key)) continue;
    // The value is written out and parsed again because Decimal takes the plain Json type, not the
    // ordered one.
    if (const auto f = Decimal(Json::parse(value.dump()))) factors.push_back(*f);
  }
  return factors;
}

// Rises in tenths: 0.1, 0.2, 0.3 and so on, one entry for each of the kDefaultFactors steps.
std::vector<float> QuestionController::DefaultSalaryFactors() {
  std::vector<float> factors;
  for (int i = 1; i <= kDefaultFactors; ++i) factors.push_back(static_cast<float>(i) / 10.0f);
  return factors;
}

// Stretches or shrinks a table to n entries by taking the old entry at the same share of the way.
// Ten factors from 0.1 to 1.0 refitted to 4 questions use indexes 1, 4, 6 and 9, which gives 0.2,
// 0.5, 0.7 and 1.0. An empty table is replaced by the default one first, so the index below has
// something to point at; an n of 0 gives an empty list.
std::vector<float> QuestionController::RefitSalaryFactors(const std::vector<float>& old, int n) {
  const std::vector<float> table = old.empty() ? DefaultSalaryFactors() : old;
  const int length = static_cast<int>(table.size());
  std::vector<float> refit;
  for (int i = 1; i <= n; ++i) {
    int at = length - 1;
    // The last entry is taken directly, so the final question gets the table's last factor
    // whatever the float rounding does.
    if (i != n) {
      const float share = static_cast<float>(i) / static_cast<float>(n);
      // Early shares can fall below the first entry: with 10 factors and 20 questions the first
      // gives floor(0.5) - 1 = -1, which is raised to 0.
      at = std::max(static_cast<int>(std::floor(share * static_cast<float>(length))) - 1, 0);
      at = std::min(at, length - 1);
    }
    refit.push_back(table[static_cast<size_t>(at)]);
  }
  return refit;
}

// Creates the quiz on first use. The slot is filled by Awake rather than here, and the result is
// null if the template does not load. The object is given kObjectName because QuestionAnswer looks
// the quiz up by that name.
QuestionController* QuestionController::Instance() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  if (!slot) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    if (go) go->set_name(kObjectName);
  }
  return slot.get();
}

// Asks without creating: unlike Instance, it leaves an empty slot empty.
bool QuestionController::IsShown() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  return slot && slot->Shown;
}

// Assembles the popup as one tree and stores its parts in fields as they are made. What is shown
// and hidden hangs under the content node; the music and clap sources hang beside it on the root,
// so switching the content off does not switch them off.
engine::GameObject* QuestionController::BuildTemplate() {
  using engine::GameObject;
  GameObject* go = GameObject::Create(kObjectName);
  auto* quiz = go->AddComponent<QuestionController>();
  // Drawn over the city as a popup is, so the city under it gets no taps.
  go->AddComponent<SetSortingOrder>()->sortingOrder = PopupsManager::kCoverOrder;
  GameObject* content = Node("QuizContent", go->transform(), {0, 0, kContentZ});
  content->SetActive(false);
  engine::Transform* c = content->transform();
  quiz->content = content;
  // The backdrop keeps taps off the city below.
  GameObject* backdrop = Node("QuizBackdrop", c, {0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {40, 40};
  quiz->backgroundAlpha = backdrop->AddComponent<engine::SpriteRenderer>();
  quiz->backgroundAlpha->set_color({0, 0, 0, 0});

  // The header starts at its outer height and is brought in by MoveHeader when the first question
  // is dealt.
  GameObject* header = Node("HeaderBars", c, {0, kHeaderOutY, -0.2f});
  quiz->headerBars = header;
  quiz->QuestionsHeader = Node("QuestionsHeader", header->transform());
  quiz->CityDiplomaHeader = Node("CityDiplomaHeader", header->transform());
  CityDiplomaHeaderBar::Build(quiz->CityDiplomaHeader.get());
  quiz->nameText = Label("QuizTitle", quiz->QuestionsHeader->transform(), {0, 0.5f, 0});
  auto* bar = Node("ProgressBar", quiz->QuestionsHeader->transform(), {-3, -0.3f, 0})
                  ->AddComponent<engine::SpriteRenderer>();
  bar->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  // The width starts at 0. Progress is shown by widening size.x, which Initialize also resets,
  // while the scale stays 1.
  bar->size = {0, 0.3f};
  quiz->ProgressBar = bar;
  // The header's bar runs from the progress bar's left end over its width.
  engine::Transform* h = quiz->QuestionsHeader->transform();
  auto* layout = quiz->QuestionsHeader->AddComponent<QuestionHeaderBarSettings>();
  // These numbers repeat the progress bar's place and width: it runs from -3 to 3. Change them
  // together, or the awards and markers no longer line up with the fill.
  layout->AwardLeftStartPosition = -3;
  layout->AwardPositionMaxLength = kBarWidth;
  layout->BarMarkerMargin = kBarWidth / 10;
  GameObject* tick = Node("BarMarker", h, {-3, -0.3f, -0.05f});
  tick->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("BarMarker");
  layout->BarMarker = tick;
  GameObject* diplomas = Node("DiplomaAwardContainer", h);
  layout->DiplomaAwardContainer = diplomas;
  layout->DiplomaAwardObject = BuildAward("DiplomaAward", diplomas->transform());
  GameObject* souvenirs = Node("SouvenirAwardContainer", h);
  layout->SouvenirAwardContainer = souvenirs;
  layout->SouvenirAwardObject = BuildAward("SouvenirAward", souvenirs->transform());
  // The awards are referenced twice: the layout uses the components to place and picture them, the
  // quiz uses the objects to switch them on and off.
  quiz->diplomaAwardObject = layout->DiplomaAwardObject->gameObject();
  quiz->souvenirAwardObject = layout->SouvenirAwardObject->gameObject();
  {
    GameObject* loader =
        Node("SouvenirImageLoader", layout->SouvenirAwardObject->transform(), {0, 0, 0.01f});
    auto* image = loader->AddComponent<AsyncImageScript>();
    image->Image = loader->AddComponent<engine::SpriteRenderer>();
    quiz->SouvenirImageLoader = image;
  }
  layout->GrayDiplomaSprite = layout->DiplomaAwardObject->GetComponent<engine::SpriteRenderer>();
  layout->AnimateDiplomaSprite =
      layout->DiplomaAwardObject->activeAward->GetComponent<engine::SpriteRenderer>();
  // One grey and one won picture per level are added in the same pass, so equal indexes in the two
  // lists belong to the same level.
  for (const char* level : {"1", "2", "3"}) {
    layout->GrayDiplomaSprites.push_back(NamedSprite((std::string("DiplomaGray") + level).c_str()));
    layout->SuccessDiplomaSprites.push_back(
        NamedSprite((std::string("DiplomaWon") + level).c_str()));
  }

  GameObject* ticket = Node("TicketAward", h, {4.5f, 0, 0});
  auto* tickets = ticket->AddComponent<QuestionTicketAward>();
  // The payout event has the same delay as the ticket added in answered, so the picture pays out
  // at the moment the balance is raised.
  ticket->AddComponent<engine::Animator>()->set_controller(
      PayoutClip("TicketAward", QuestionTicketAward::kAnimateTrigger,
                 QuestionTicketAward::kPayoutMessage, kTicketDelaySeconds));
  tickets->activeTicket = Node("ActiveTicket", ticket->transform());
  tickets->activeTicket->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("Ticket");
  tickets->ParticleSystem = Node("TicketParticles", ticket->transform());
  tickets->ParticleSystem->AddComponent<engine::ParticleSystem>();
  quiz->ticketAwardObject = ticket;
  layout->SouvenirTicketAward = ticket;

  GameObject* x2 = Node("DoubleCash", h, {2.5f, 0, 0});
  x2->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("DoubleCash");
  auto* doubler = x2->AddComponent<QuestionGameDoubleCash>();
  x2->AddComponent<engine::Animator>()->set_controller(
      PayoutClip("DoubleCash", QuestionGameDoubleCash::kAnimateTrigger,
                 QuestionGameDoubleCash::kPayoutMessage, kDoubleCashSeconds));
  doubler->QuestionControllerObject = quiz;
  doubler->ParticleSystem = Node("DoubleCashParticles", x2->transform());
  doubler->ParticleSystem->AddComponent<engine::ParticleSystem>();
  quiz->doubleCashObject = x2;
  layout->x2Object = x2;

  GameObject* key = Node("ChestKey", h, {1.5f, 0, 0});
  GameObject* keyIcon = Node("ChestKeyIcon", key->transform());
  keyIcon->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("ChestKey");
  auto keyClip = std::make_shared<engine::AnimatorController>();
  keyClip->name = "ChestKey";
  keyClip->AddState("Waiting", 1, true);
  keyClip->AddState("Earned", 1, true);
  keyClip->AddParameter(QuestionHeaderBarSettings::kKeyEarnedTrigger,
                        engine::AnimatorParameterType::Trigger);
  // No transition leads back to Waiting, so an earned key keeps its look.
  keyClip->AddAnyStateTransition("Earned").When(engine::AnimatorCondition::Mode::If,
                                                QuestionHeaderBarSettings::kKeyEarnedTrigger);
  keyIcon->AddComponent<engine::Animator>()->set_controller(keyClip);
  quiz->chestKeyObject = key;
  layout->KeyObject = key;

  quiz->QuestionSouvenirImage = Node("QuestionSouvenirImage", header->transform(), {-4.5f, 0, 0});
  {
    // The class name needs its namespace here: within this class the field QuestionSouvenirImage
    // hides the type of the same name.
    auto* souvenirPicture =
        quiz->QuestionSouvenirImage->AddComponent<game::QuestionSouvenirImage>();
    engine::Transform* st = quiz->QuestionSouvenirImage->transform();
    souvenirPicture->SouvenirImage =
        Node("SouvenirImage", st)->AddComponent<engine::SpriteRenderer>();
    auto* measure =
        Node("SouvenirMeasureImage", st, {0, 0, 0.01f})->AddComponent<engine::SpriteRenderer>();
    measure->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    measure->size = {1.2f, 1.2f};
    souvenirPicture->SouvenirMeasureImage = measure;
    souvenirPicture->SouvenirName = Label("SouvenirName", st, {0, -0.9f, -0.01f});
  }
  quiz->RegularJobIcon = Node("RegularJobIcon", header->transform(), {-4.5f, 0, 0});
  layout->regularJobIconSprite = quiz->RegularJobIcon->AddComponent<engine::SpriteRenderer>();
  GameObject* cash = Node("CashContainer", header->transform(), {4.5f, 0.5f, 0});
  auto* display = cash->AddComponent<QuestionCashContainer>();
  quiz->CashContainer = Label("QuizCash", cash->transform(), kCashTextJob);
  quiz->CashContainerCoins = Node("QuizCoins", cash->transform());
  display->CoinSprite = quiz->CashContainerCoins->AddComponent<engine::SpriteRenderer>();
  display->CoinsText = quiz->CashContainer;
  display->CoinGlow = Node("CoinGlow", cash->transform(), {0, 0, 0.05f});
  display->CoinGlow->AddComponent<engine::ParticleSystem>();
  // Linked this late because the double cash is built before the coin display exists.
  doubler->CashContainer = display;

  quiz->QuestionsContainer = Node("QuestionsContainer", c, {0, 2, -0.3f});
  // Not a card but a marker: it stays inactive, and its local position is the resting place the
  // cards slide to.
  quiz->QuestionObject = Node("QuestionObject", quiz->QuestionsContainer->transform());
  quiz->QuestionObject->SetActive(false);
  GameObject* timer = Node("QuestionTimer", c, kParked);
  quiz->timerObject = timer;
  quiz->counterText = Label("QuizSeconds", timer->transform(), {0, 0, 0});
  quiz->boosterButtonParent = Node("BoosterButtons", c, kParked);
  engine::Transform* boosters = quiz->boosterButtonParent->transform();
  quiz->booster5050 = BuildBooster<Booster5050>("Booster5050", boosters, quiz, false);
  quiz->boosterFreeze = BuildBooster<BoosterFreeze>("BoosterFreeze", boosters, quiz, true);
  quiz->boosterBullseye = BuildBooster<BoosterBullseye>("BoosterBullseye", boosters, quiz, true);
  quiz->Booster5050Container = quiz->booster5050->transform()->parent()->gameObject();
  quiz->BoosterFreezeContainer = quiz->boosterFreeze->transform()->parent()->gameObject();
  quiz->BoosterBullseyeContainer = quiz->boosterBullseye->transform()->parent()->gameObject();
  quiz->Booster5050Container->transform()->set_localPosition({0, 1.2f, 0});
  quiz->BoosterBullseyeContainer->transform()->set_localPosition({0, -1.2f, 0});
  // The bolt and both hit effects bring a SlowDestroy along, so the code that spawns them does not
  // remove them. The freeze effect is kept and reused, and the dart is destroyed by the routine
  // that throws it.
  quiz->booster5050Bolt = engine::Prefab("Booster5050Bolt", [] {
    engine::GameObject* bolt = Effect("Booster5050Bolt", 1);
    bolt->AddComponent<Booster5050Bolt>();
    return bolt;
  });
  quiz->booster5050BoltHit =
      engine::Prefab("Booster5050BoltHit", [] { return Effect("Booster5050BoltHit", 1); });
  quiz->bullseyeHitEffect =
      engine::Prefab("BullseyeHitEffect", [] { return Effect("BullseyeHitEffect", 1); });
  quiz->freezeAnimation = engine::Prefab("FreezeAnimation", [] {
    engine::GameObject* freeze = engine::GameObject::Create("FreezeAnimation");
    freeze->AddComponent<engine::Animator>();
    // The smoke has to remain the first child, because BoosterFreezeTime fetches it by index 0.
    Node("FreezeSmoke", freeze->transform())->AddComponent<engine::ParticleSystem>();
    return freeze;
  });
  quiz->bullseyeDart = engine::Prefab("BullseyeDart", [] {
    engine::GameObject* dart = engine::GameObject::Create("BullseyeDart");
    // The body is a child so that it can spin by itself while the dart moves. BoosterThrowDart
    // takes it as child 0.
    Node("DartBody", dart->transform())->AddComponent<engine::SpriteRenderer>()->sprite =
        NamedSprite("BullseyeDart");
    return dart;
  });
  quiz->IntroContainer = Node("IntroContainer", c);
  quiz->IntroContainer->SetActive(false);
  quiz->MusicSource = Node("QuizMusic", go->transform())->AddComponent<engine::AudioSource>();
  quiz->clapSource = Node("QuizClap", go->transform())->AddComponent<engine::AudioSource>();

  const auto normal = NamedSprite("AnswerNormal");
  const auto correct = NamedSprite("AnswerCorrect");
  const auto incorrect = NamedSprite("AnswerIncorrect");
  const auto faded = NamedSprite("AnswerFaded");
  const auto target = NamedSprite("AnswerTarget");
  const auto correctTarget = NamedSprite("AnswerCorrectTarget");
  // Two rows under the card, between the timer and the boosters.
  for (int i = 0; i < kAnswerButtons; ++i) {
    // Even indexes go left and the first two go on top: 0 is at (-3, -0.8), 1 at (3, -0.8), 2 at
    // (-3, -2.8) and 3 at (3, -2.8).
    const engine::Vector3 at{i % 2 == 0 ? -kAnswerX : kAnswerX, i < 2 ? -0.8f : -2.8f, -0.1f};
    GameObject* b = Node("Answer" + std::to_string(i + 1), c, at);
    auto* button = b->AddComponent<QuestionAnswer>();
    button->boxCollider = b->AddComponent<engine::BoxCollider2D>();
    button->boxCollider->size = {5.6f, 1.6f};
    button->sprite = b->AddComponent<engine::SpriteRenderer>();
    button->label = b->AddComponent<engine::TextLabel>();
    button->normalSprite = normal;
    button->correctSprite = correct;
    button->incorrectSprite = incorrect;
    button->fadedSprite = faded;
    button->targetSprite = target;
    button->correctTargetSprite = correctTarget;
    button->Finger = Node("Finger", b->transform(), {0.8f, -0.4f, -0.1f});
    button->Finger->SetActive(false);
    button->number = i + 1;
    // Has to equal the node's own place, since the slides in and out are worked out from it.
    button->CorrectPos = at;
    quiz->answerObjects.emplace_back(b);
  }
  quiz->textAnswerObject1 = quiz->answerObjects[0];
  quiz->textAnswerObject2 = quiz->answerObjects[1];
  quiz->textAnswerObject3 = quiz->answerObjects[2];
  quiz->textAnswerObject4 = quiz->answerObjects[3];
  return go;
}

void QuestionController::Awake() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  // A second copy removes itself and returns before it registers handlers, so the first one keeps
  // the slot.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  // The quiz outlives a change of scene, so Instance can go on handing out the same object.
  engine::DontDestroyOnLoad(gameObject());
  CollidersUnder(content.get(), false);
  // These five messages come from the booster buttons. The last two let the bullseye lock the
  // answers and hold the clock by itself.
  Handle(Booster5050::kUseMessage, &QuestionController::UseBooster5050);
  Handle(BoosterFreeze::kUseMessage, &QuestionController::UseBoosterFreeze);
  Handle(BoosterBullseye::kUseMessage, &QuestionController::UseBoosterBullseye);
  Handle(BoosterBullseye::kClickableMessage, &QuestionController::SetAnswerButtonsClickable);
  Handle(BoosterBullseye::kQuizPauseMessage, &QuestionController::NonBoosterPauseTime);
}

void QuestionController::Start() {
  // Show can run before Start. The check keeps this fade to clear from working against the fade in
  // that Show has begun.
  if (backgroundAlpha && !Shown)
    engine::Tweens::Alpha(backgroundAlpha.get(), 0, kBackdropFirstSeconds);
  SetActive(QuestionSouvenirImage, false);
}

// k counts from 0, while the button's own number counts from 1. An index out of range or a button
// that is gone gives null, which callers test for.
QuestionAnswer* QuestionController::Button(int k) const {
  if (k < 0 || k >= static_cast<int>(answerObjects.size()) ||
      !answerObjects[static_cast<size_t>(k)])
    return nullptr;
  return answerObjects[static_cast<size_t>(k)]->GetComponent<QuestionAnswer>();
}

// Opens a job, souvenir or event quiz from the parameters already placed in ParameterPassing.
// Shown and run_ are set before Initialize because that call can close the quiz again, and because
// callbacks of an earlier quiz must be stale by the time the new state is written.
void QuestionController::Show(bool souvenirMode, bool help) {
  Shown = true;
  ++run_;
  // Help travels as a parameter too, since Initialize takes it from the bundle and clears the key.
  if (help) ParameterPassing::PutParameter(kHelpKey, "1");
  AsyncImageScript::ACTIVE_LOADS() = 0;
  SetActive(QuestionSouvenirImage, souvenirMode);
  SetActive(RegularJobIcon, !souvenirMode);
  hideTickets = engine::PlayerPrefs::GetInt(kMenuTicketsKey) == 0;
  started = false;
  HideCity();
  if (CityMusic* music = CityMusic::Instance()) music->Silence();
  if (content) content->SetActive(true);
  Initialize();
  // Initialize closes the quiz at once when there is no job id. Going on would darken the screen
  // and switch on colliders for a popup that is gone.
  if (!Shown) return;
  if (backgroundAlpha) engine::Tweens::Alpha(backgroundAlpha.get(), 1, kBackdropInSeconds);
  CollidersUnder(content.get(), true);
}

// Hands its two numbers over through the bundle, so Initialize has one source for all kinds of
// quiz. The presence of the city_diploma key is what selects the diploma there.
void QuestionController::ShowCityDiploma(int64_t requirement, int32_t number) {
  ParameterPassing::PutParameter(kCityDiplomaKey, "1");
  ParameterPassing::PutParameter(kCityDiplomaRequirementKey, std::to_string(requirement));
  ParameterPassing::PutParameter(kCityDiplomaNumberKey, std::to_string(number));
  Shown = true;
  ++run_;
  AsyncImageScript::ACTIVE_LOADS() = 0;
  started = false;
  HideCity();
  if (CityMusic* music = CityMusic::Instance()) music->Silence();
  if (content) content->SetActive(true);
  Initialize();
  if (!Shown) return;
  if (backgroundAlpha) engine::Tweens::Alpha(backgroundAlpha.get(), 1, kBackdropInSeconds);
  CollidersUnder(content.get(), true);
}

void QuestionController::FitToView() {
  engine::Camera* cam = ScreenFit::RigCamera(gameObject());
  if (!content || !cam) return;
  const float height = cam->orthographicSize * 2;
  // The smallest of three ratios, capped at 1 so a larger view does not enlarge the popup. A 4:3
  // view at size 5 is 13.33 wide against a frame of 17.78, which gives a scale of 0.75.
  const float s = std::min({1.0f, height * cam->aspect() / kFrameWidth, height / kFrameHeight});
  // A view without a usable size leaves the last scale in place instead of shrinking the popup to
  // nothing.
  if (!ScreenFit::Usable(s) || s <= 0) return;
  content->transform()->set_localScale({s, s, 1});
}

// Turns a point of the popup's frame into a world point, so that something created outside the
// content still follows its scale and depth.
engine::Vector3 QuestionController::FramePoint(engine::Vector3 p) const {
  return content ? content->transform()->TransformPoint(p) : p;
}

void QuestionController::HideCity() {
  // Over an open quiz the city is hidden already and no longer found, so
  // what the first opening hid stays listed for the close.
  std::vector<engine::GameObject*> found;
  if (engine::GameObject* menu = engine::GameObject::Find(kCityMenuObject)) found.push_back(menu);
  if (auto* board = engine::FindObjectOfType<DepartureSystemScript>())
    found.push_back(board->gameObject());
  for (engine::GameObject* o : found) {
    // An object found again is hidden again but listed once, so Hide switches it on a single time.
    if (std::none_of(hiddenOnShow_.begin(), hiddenOnShow_.end(),
                     [o](const engine::Ref<engine::GameObject>& h) { return h.get() == o; }))
      hiddenOnShow_.emplace_back(o);
    o->SetActive(false);
  }
}

// Used both when a quiz replaces another and when one closes. The reference is emptied, so a
// second call does nothing.
void QuestionController::DropCountdown() {
  if (countdown_) engine::Destroy(countdown_.get());
  countdown_ = nullptr;
}

// Brings the popup back to its opening state, reads the bundle to settle the kind of quiz and asks
// for the questions. Defaults come first because the branches below overwrite just some of them.
// PostRequest stands near the end because it may call Hide straight away, and state written after
// that would belong to a closed quiz.
void QuestionController::Initialize() {
  // Nothing of a quiz this one replaces runs on into it.
  CancelInvoke();
  DropCountdown();
  FitToView();
  JobId = 0;
  ResetCash();
  SetActive(Booster5050Container, FirebaseManager::IsBoosterEnabled(BoosterTypes::Booster5050));
  SetActive(BoosterBullseyeContainer,
            FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterBullseye));
  SetActive(BoosterFreezeContainer, FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterFreeze));
  keyEarned = x2Received = cityDiploma = shownCityDiplomaCompleted = souvenir = false;
  diplomaAwardIsActive = souvenirAwardIsActive = soundTimerIsPlaying = false;
  currentQuestionNumber = ticketsUsed = correctAnswers = quizTickets = 0;
  requiredPercent = minSalary = 0;
  UserJobId = souvenirId = 0;
  // A stand for the time before the reply. A job takes max_salary from its reply; an event does
  // not read it, so 200 remains its full amount.
  maxSalary = 200;
  maxTime = 20;
  currentTime = 20;
  remaining_ = 20;
  currentStreak = bestStreak = wrongAnswers = 0;
  cityDiplomaRequirement = kDefaultDiplomaRequirement;
  cityDiplomaNumber = 1;
  progressFill = 0;
  souvenirJob_ = false;
  questions.clear();
  question = QuestionItem{};
  salaryFactors = DefaultSalaryFactors();

  SetActive(QuestionsHeader, false);
  SetActive(CityDiplomaHeader, false);
  for (QuizBoosterButton* b : {static_cast<QuizBoosterButton*>(booster5050.get()),
                               static_cast<QuizBoosterButton*>(boosterFreeze.get()),
                               static_cast<QuizBoosterButton*>(boosterBullseye.get())})
    if (b) b->gameObject()->SetActive(true);
  SetActive(ticketAwardObject, true);
  if (QuestionsContainer) {
    for (auto* card : QuestionsContainer->GetComponentsInChildren<QuestionObjectScript>(true)) {
      // The timer and boosters are children of the card while it is in play and would be destroyed
      // with it, so the card lets go of them first.
      card->ReleaseShared();
      engine::Destroy(card->gameObject());
    }
  }
  currentQuestionObject = nullptr;

  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  ProvideHelp = Whole(Get(bundle, kHelpKey)) == 1;
  // Taken out at once, so help asked for one quiz does not carry over to the next.
  ParameterPassing::ClearParameter(kHelpKey);

  if (Get(bundle, kCityDiplomaKey)) {
    cityDiploma = true;
    cityDiplomaRequirement =
        Int32(Whole(Get(bundle, kCityDiplomaRequirementKey)).value_or(kDefaultDiplomaRequirement));
    const auto number = Get(bundle, kCityDiplomaNumberKey);
    cityDiplomaNumber = Int32(Whole(number).value_or(1));
    // The number goes into the results here because the parameter is cleared two lines on, and the
    // end of the run does not write it.
    if (number) ParameterPassing::PutResult(kCityDiplomaNumberKey, *number);
    ParameterPassing::ClearParameter(kCityDiplomaKey);
    ParameterPassing::ClearParameter(kCityDiplomaNumberKey);
    ParameterPassing::ClearParameter(kCityDiplomaRequirementKey);
    SetActive(CityDiplomaHeader, true);
    if (auto* bar = StreakBar(CityDiplomaHeader))
      bar->Setup(cityDiplomaRequirement, cityDiplomaNumber);
    FirebaseManager::LogScreen(kScreenCityDiploma);
  } else if (Get(bundle, kJobIdKey) && Get(bundle, kSalaryPerItemKey) &&
             Get(bundle, kMinSuccessSalaryKey) && Get(bundle, kJobLevelKey)) {
    // Reached when all four job keys are present. A JobId set here also tells PostRequest that the
    // double cash pref for this job has been read.
    JobId = Whole(Get(bundle, kJobIdKey)).value_or(0);
    SalaryPerItem = Int32(Whole(Get(bundle, kSalaryPerItemKey)));
    MinSuccessSalary = Int32(Whole(Get(bundle, kMinSuccessSalaryKey)));
    JobLevel = Int32(Whole(Get(bundle, kJobLevelKey)));
    SetActive(QuestionsHeader, true);
    // A job whose cash was doubled once is remembered under its id, so a later full score does not
    // double it again.
    x2Received = engine::PlayerPrefs::GetInt(kX2ReceivedPrefix + *Get(bundle, kJobIdKey)) == 1;
    FirebaseManager::LogScreen(kScreenJob);
  } else {
    // Not the end yet: PostRequest still tries the job id by itself, and closes the quiz if that
    // is missing too.
    engine::Debug::LogError(kMissingParametersLog);
    SetActive(QuestionsHeader, true);
  }

  // An event reads the four keys again on its own terms: missing ones become 0. x2Received is set
  // so that no double cash is offered, and souvenir is set so that the award in the header is the
  // event's picture.
  if (CityEvent::IsPlayingEvent()) {
    SetActive(ticketAwardObject, false);
    JobId = Whole(Get(bundle, kJobIdKey)).value_or(0);
    SalaryPerItem = Int32(Whole(Get(bundle, kSalaryPerItemKey)));
    MinSuccessSalary = Int32(Whole(Get(bundle, kMinSuccessSalaryKey)));
    JobLevel = Int32(Whole(Get(bundle, kJobLevelKey)));
    x2Received = true;
    souvenir = true;
    if (SouvenirImageLoader && !CityEvent::EventImageIconUrl().empty()) {
      engine::Ref<QuestionController> self(this);
      const int run = run_;
      SouvenirImageLoader->LoadImage(CityEvent::EventImageIconUrl(), [self, run] {
        // The icon may arrive after the quiz was closed or opened anew. The object would still
        // exist then, so the run number is what tells an old load from the current one.
        if (!self || self->run_ != run || !self->SouvenirImageLoader) return;
        if (engine::SpriteRenderer* icon = self->SouvenirImageLoader->Image.get())
          self->GiveSouvenirAward(icon->sprite, false);
      });
    }
    SetActive(CashContainerCoins, false);
    if (CashContainer) CashContainer->transform()->set_localPosition(kCashTextEvent);
  } else {
    SetActive(CashContainerCoins, true);
    if (CashContainer) CashContainer->transform()->set_localPosition(kCashTextJob);
  }
  minSalary = static_cast<float>(MinSuccessSalary);

  if (MusicSource) {
    MusicSource->set_enabled(true);
    MusicSource->Stop();
    // The delayed start holds its own reference to the source. A quiz closed within the delay
    // cancels it, as Hide drops pending invokes.
    engine::Ref<engine::AudioSource> music = MusicSource;
    Invoke(
        "PlayMusic",
        [music] {
          if (music) music->Play();
        },
        kMusicDelaySeconds);
  }

  SetActive(IntroContainer, false);
  SetActive(timerObject, false);
  // Keeps Update from counting time and the buttons from taking taps until a question is open.
  mayClick = false;
  timeIsPaused = false;
  SetActive(souvenirAwardObject, false);
  SetActive(diplomaAwardObject, false);
  if (QuestionGameAward* award = DiplomaAward()) award->Reset();
  if (QuestionGameAward* award = SouvenirAward()) award->Reset();
  SetActive(doubleCashObject, true);
  SetActive(chestKeyObject, false);
  if (ProgressBar) {
    ProgressBar->transform()->set_localScale({1, 1, 1});
    ProgressBar->size.x = 0;
  }
  // The bundle is a local copy, so the keys can be cleared afterwards. They have to go, or the
  // next opening would find the job of this one.
  PostRequest(bundle);
  ParameterPassing::ClearParameter(kUserJobIdKey);
  ParameterPassing::ClearParameter(kJobIdKey);
  ParameterPassing::ClearParameter(kQuizMatchKey);
  ParameterPassing::ClearParameter(kQuizMatchIdKey);
}

// Chooses the request for the kind of quiz: the diploma script without fields, a souvenir job with
// its id alone, or a job or event. It can close the quiz before it returns, so Show checks Shown
// afterwards.
void QuestionController::PostRequest(const Bundle& bundle) {
  engine::Ref<QuestionController> self(this);
  const int run = run_;
  if (cityDiploma) {
    WwwManager::DoPost(WwwManager::API_URL() + kCityDiplomaScript, std::nullopt,
                       [self, run](const std::optional<std::string>& reply) {
                         // A reply for a quiz that was closed or replaced is dropped, or it would
                         // deal its questions into the wrong run.
                         if (!self || self->run_ != run || !self->Shown) return;
                         if (reply) engine::Debug::Log(kReplyLog + *reply);
                         self->setUpQuestions(reply, true);
                       });
    return;
  }
  // The two flags differ: an event sets souvenir as well, to get the picture award, but
  // souvenirJob_ is set here alone and selects the souvenir results at the end.
  if (Get(bundle, kSouvenirIdKey)) {
    souvenir = true;
    souvenirJob_ = true;
    if (nameText) nameText->text.clear();
    souvenirId = Whole(Get(bundle, kSouvenirIdKey)).value_or(0);
    JobId = Whole(Get(bundle, kJobIdKey)).value_or(0);
    engine::Debug::Log(kSouvenirLoadingLog + Get(bundle, kSouvenirImageKey).value_or(""));
    // Two pictures are fetched. This one goes to the souvenir beside the header, the item picture
    // below becomes the award to be won. An absent or empty address skips the download and leaves
    // the quiz playable.
    if (const auto url = Get(bundle, kSouvenirImageKey); url && !url->empty())
      TrekvaleManager::DownloadImage(
          this, *url, [self, run, url = *url](const std::shared_ptr<engine::Sprite>& sprite) {
            if (!self || self->run_ != run || !sprite || !self->QuestionSouvenirImage) return;
            engine::Debug::Log(url + " " + sprite->name);
            if (auto* picture =
                    self->QuestionSouvenirImage->GetComponent<game::QuestionSouvenirImage>())
              picture->SetSouvenirImage(sprite);
          });
    if (const auto url = Get(bundle, kSouvenirItemImageKey); url && !url->empty())
      TrekvaleManager::DownloadImage(this, *url,
                                     [self, run](const std::shared_ptr<engine::Sprite>& sprite) {
                                       if (!self || self->run_ != run || !sprite) return;
                                       if (self->SouvenirImageLoader)
                                         self->SouvenirImageLoader->SetSprite(sprite);
                                       self->GiveSouvenirAward(sprite, true);
                                     });
    // Without a job id there are no questions to ask for. The results are cleared too, so nothing
    // left from before is read as the outcome.
    if (JobId == 0) {
      ParameterPassing::ClearParameter(kSouvenirIdKey);
      ParameterPassing::ClearParameter(kSouvenirItemImageKey);
      ParameterPassing::ClearParameter(kJobIdKey);
      ParameterPassing::ClearResults();
      engine::Debug::LogWarning(kNoJobLog);
      Hide();
      return;
    }
    AskJobQuestions(FormFields{{"i", std::to_string(JobId)}}, false);
    return;
  }
  // Without a job id there is nothing to ask for; the quiz closes at once.
  if (!CityEvent::IsPlayingEvent()) souvenir = false;
  if (nameText) nameText->text.clear();
  // A bundle without the salary keys names its job only here.
  const bool named = JobId != 0;
  JobId = Whole(Get(bundle, kJobIdKey)).value_or(0);
  UserJobId = Whole(Get(bundle, kUserJobIdKey)).value_or(0);
  if (!CityEvent::IsPlayingEvent())
    if (QuestionHeaderBarSettings* header = Header()) header->SetDiploma(JobLevel, true);
  if (JobId == 0) {
    ParameterPassing::ClearParameter(kUserJobIdKey);
    ParameterPassing::ClearParameter(kJobIdKey);
    ParameterPassing::ClearResults();
    engine::Debug::LogWarning(kNoJobLog);
    Hide();
    return;
  }
  // With the full set of keys Initialize has looked the pref up already. Here the id has just
  // become known, so it is looked up now; an x2Received that is already true is kept.
  if (!named)
    x2Received =
        x2Received || engine::PlayerPrefs::GetInt(kX2ReceivedPrefix + std::to_string(JobId)) == 1;
  // The id goes out as field i. A job adds the number of questions from the remote config, or the
  // default without one; an event sends no number.
  FormFields fields{{"i", std::to_string(JobId)}};
  if (!CityEvent::IsPlayingEvent())
    fields.Set("q_count",
               FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobQuestionCount)
                   .value_or(kDefaultQuestionCount));
  AskJobQuestions(std::move(fields), false);
}

// A trial run of the checks setUpQuestions makes for the job block and the questions; the items
// read are thrown away. It must stay as strict as that method, or a reply could pass here and
// still close the quiz without the second request.
bool QuestionController::UsableJobQuestions(const std::optional<std::string>& reply) {
  const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
  if (!root) return false;
  const Json* job = JsonReader::Find(*root, "job");
  std::string why;
  return job && job->is_object() && ReadQuestions(JsonReader::Find(*root, "questions"), why);
}

// The job's energy is spent by now: a reply without questions is asked once
// more, and given up on it is told and the totals are read again.
void QuestionController::AskJobQuestions(FormFields fields, bool retried) {
  // The id is set once and stays in the fields, so the second request goes out under the same id
  // as the first.
  if (!fields.Has(WwwManager::kRequestIdField))
    fields.Set(WwwManager::kRequestIdField, WwwManager::NewRequestId());
  engine::Ref<QuestionController> self(this);
  const int run = run_;
  WwwManager::DoPost(
      WwwManager::API_URL() + kQuestionsScript, fields,
      [self, run, fields, retried](const std::optional<std::string>& reply) {
        if (!self || self->run_ != run || !self->Shown) return;
        if (!UsableJobQuestions(reply)) {
          if (!retried) {
            engine::Debug::LogWarning(std::string("The reply of ") + kQuestionsScript +
                                      " cannot be used; asked once more");
            // Passing true limits this to two requests. The first keeps the error popup quiet; the
            // second lets it show.
            self->AskJobQuestions(fields, true);
            return;
          }
          WwwManager::ReportUnusableReply(kQuestionsScript, "no job and questions in the reply");
          CurrencyManager::Refresh(true);
        }
        // Also called with a reply that failed twice: setUpQuestions finds the same fault, logs it
        // and closes the quiz, so there is one place where that happens.
        self->setUpQuestions(reply);
      },
      {.skipErrorPopup = !retried});
}

void QuestionController::CloseWithoutResult(const std::string& why) {
  engine::Debug::LogWarning(why);
  ParameterPassing::ClearParameter(kUserJobIdKey);
  ParameterPassing::ClearParameter(kJobIdKey);
  ParameterPassing::ClearParameter(kSouvenirIdKey);
  // Results go as well as parameters, since some may have been written already, such as the
  // diploma number in Initialize.
  ParameterPassing::ClearResults();
  // An event game that never began ends here, or the next job's end would
  // write the event's result in place of its own.
  CityEvent::IsPlayingEvent() = false;
  CityEvent::IsPlayingRewardId() = 0;
  CityEvent::CurrentEventId() = 0;
  Hide();
}

// Gives the table one factor per question, so the count of right answers can index it.
void QuestionController::fixSalaryFactors() {
  salaryFactors = RefitSalaryFactors(salaryFactors, static_cast<int>(questions.size()));
  engine::Debug::Log(kSalaryFactorsLog + FactorsJson(salaryFactors));
}

// Turns the reply into a playable quiz or closes it. The diploma branch needs questions and
// nothing else; the job branch also settles the salary figures, and in that order: factors,
// questions, refit, salaries, then the header, which is drawn from them.
void QuestionController::setUpQuestions(const std::optional<std::string>& jsonString,
                                        bool isCityDiploma) {
  if (!jsonString) {
    CloseWithoutResult(kNoQuestionsLog);
    return;
  }
  const auto root = JsonReader::ParseObject(*jsonString);
  if (!root) {
    CloseWithoutResult(std::string(kFailedReplyLog) + "not a JSON object");
    return;
  }
  std::string why;
  engine::Ref<QuestionController> self(this);
  const int run = run_;
  // Both branches start the game through this short delay. Closing the quiz cancels the invoke,
  // and the run check covers a quiz opened in the meantime.
  auto startLater = [this, self, run] {
    Invoke(
        "StartGame",
        [self, run] {
          if (self && self->run_ == run) self->StartGame();
        },
        kStartDelaySeconds);
  };
  if (isCityDiploma) {
    auto items = ReadQuestions(JsonReader::Array(*root, "data"), why);
    if (!items) {
      // A run that closes at once would say nothing of what failed.
      WwwManager::ReportUnusableReply(kCityDiplomaScript, why);
      CloseWithoutResult(kFailedReplyLog + why);
      return;
    }
    questions = std::move(*items);
    startLater();
    return;
  }

  const Json* job = JsonReader::Find(*root, "job");
  if (!job || !job->is_object()) {
    CloseWithoutResult(std::string(kFailedReplyLog) + "no job block");
    return;
  }
  auto items = ReadQuestions(JsonReader::Find(*root, "questions"), why);
  if (!items) {
    CloseWithoutResult(kFailedReplyLog + why);
    return;
  }

  salaryFactors = DefaultSalaryFactors();
  const Json* table = JsonReader::Find(*root, "question_job_salary");
  // Souvenir jobs keep the default factors even if the reply sends a table, and so do events,
  // which count as souvenir here.
  if (!souvenir && table && !table->is_null()) {
    salaryFactors.clear();
    // The keys only decide whether an entry is taken; the reply's order of
    // them is the order of the factors.
    const auto ordered = JsonReader::ParseOrderedObject(*jsonString);
    const auto it = ordered ? ordered->find("question_job_salary") : OrderedJson::const_iterator{};
    // A table without usable entries leaves the list empty. The refit below then starts from the
    // default factors, because the question count is not 0 at this point.
    if (ordered && it != ordered->end()) salaryFactors = ReadSalaryFactors(*it);
  }

  if (nameText) nameText->text = JsonReader::String(*job, "name");
  questions = std::move(*items);
  if (questions.size() != salaryFactors.size()) fixSalaryFactors();
  SetActive(QuestionObject, false);

  // In float, as the reply's decimal is read; an event keeps the launch
  // keys' salary.
  float perItem = static_cast<float>(SalaryPerItem);
  if (!CityEvent::IsPlayingEvent()) {
    auto decimal = [job](const char* key) {
      const Json* v = JsonReader::Find(*job, key);
      const auto f = v ? Decimal(*v) : std::nullopt;
      // A missing or unreadable salary is logged and counts as 0, so the quiz can still be played.
      if (!f) engine::Debug::LogWarning(std::string(kMissingJobKeyLog) + key);
      return f.value_or(0);
    };
    perItem = decimal("salary_per_item_float");
    minSalary = decimal("min_success_salary_float");
    const Json* max = JsonReader::Find(*job, "max_salary");
    const auto m = max ? WholeValue(*max) : std::nullopt;
    if (!m) engine::Debug::LogWarning(std::string(kMissingJobKeyLog) + "max_salary");
    maxSalary = m.value_or(0);
  }
  // The share of the full salary at which the award is won: a minimum of 60 out of 200 gives 0.3.
  // A full salary of 0 gives 0 and avoids the division.
  requiredPercent = maxSalary != 0 ? minSalary / static_cast<float>(maxSalary) : 0;
  // In double: the float nearest INT32_MAX lies beyond it.
  SalaryPerItem = static_cast<int32_t>(
      std::trunc(std::clamp(static_cast<double>(perItem), static_cast<double>(INT32_MIN),
                            static_cast<double>(INT32_MAX))));
  // Comes after the refit, because the header receives the factors as they will be paid.
  if (QuestionHeaderBarSettings* header = Header())
    header->SetHeaderSettings(requiredPercent, false, souvenir, true, &salaryFactors);
  startLater();
}

// Runs the countdown, whose end calls AfterCountdown. The double cash marker goes first, so a job
// that was doubled before does not promise it again.
void QuestionController::StartGame() {
  if (!Shown) return;
  if (x2Received) SetActive(doubleCashObject, false);
  SetActive(IntroContainer, false);
  engine::Ref<QuestionController> self(this);
  const int run = run_;
  CountdownScript* countdown = CountdownScript::Start(
      kCountdownSeconds, transform(),
      [self, run] {
        if (self && self->run_ == run && self->Shown) self->AfterCountdown();
      },
      false);
  // Without a countdown nothing would call back and the quiz would stand still, so it begins at
  // once.
  if (!countdown) {
    engine::Debug::LogWarning(kNoCountdownLog);
    AfterCountdown();
    return;
  }
  // Kept so that closing or replacing the quiz can remove a countdown still running.
  countdown_ = countdown->gameObject();
  const int layer = engine::LayerMask::NameToLayer(kTopLayer);
  // A named layer is 0 or higher; a negative number means the project has none by that name, and
  // the fixed index is used instead.
  SetLayerRecursively(countdown->gameObject(), layer >= 0 ? layer : PopupsManager::kTopLayerIndex);
}

void QuestionController::AfterCountdown() {
  // Lets Update run at all. The clock still waits for mayClick, which the first question sets.
  started = true;
  SetActive(chestKeyObject, ChestsManager::ActiveAndClaiming());
  // A city diploma shows its streak bar instead, so it has no award to fade in.
  if (!cityDiploma)
    StartCoroutine(souvenir ? fadeInSouvenirAward(kAwardFadeSeconds)
                            : fadeInDiplomaAward(kAwardFadeSeconds));
  StartCoroutine(loadNextQuestion());
  if (boosterButtonParent)
    for (auto* b : boosterButtonParent->GetComponentsInChildren<QuizBoosterButton>(true))
      if (auto* collider = b->GetComponent<engine::Collider2D>()) collider->set_enabled(true);
}

// A layer belongs to a single object and is not inherited, so the children are walked through as
// well.
void QuestionController::SetLayerRecursively(engine::GameObject* go, int layerNumber) {
  if (!go) return;
  go->set_layer(layerNumber);
  for (engine::Transform* child : go->transform()->children())
    SetLayerRecursively(child->gameObject(), layerNumber);
}

void QuestionController::PlayClapSound() {
  if (clapSource) clapSource->Play();
}

void QuestionController::MoveHeader(float y, float seconds) {
  if (!headerBars) return;
  engine::Transform* t = headerBars->transform();
  // Starts from the present place so that only the height changes and the header keeps its x and
  // depth.
  engine::Vector3 to = t->localPosition();
  to.y = y;
  engine::Tweens::MoveLocal(t, to, seconds);
}

// The number of right answers that pays the full salary outright: the question count, but not less
// than kDefaultFactors. A shorter quiz is paid by its factors right to the end.
int32_t QuestionController::LastAnswer() const {
  return std::max<int32_t>(kDefaultFactors, static_cast<int32_t>(questions.size()));
}

// The total after k right answers, not the amount of the k-th. With a full salary of 200 and
// factors in tenths, 3 right answers use index 2 and give 0.3 * 200 = 60. None gives 0, and from
// LastAnswer on the full salary is returned without a factor.
int32_t QuestionController::CashAfter(int32_t k) const {
  if (k <= 0) return 0;
  if (k >= LastAnswer()) return maxSalary;
  if (salaryFactors.empty()) return 0;
  // A count beyond the table uses its last factor instead of reading past the end.
  const size_t at = std::min(static_cast<size_t>(k - 1), salaryFactors.size() - 1);
  const float product = salaryFactors[at] * static_cast<float>(maxSalary);
  // Ties go to the even neighbour, as the default rounding mode does. A
  // factor of 1 or more on the largest salary lands beyond the range.
  return static_cast<int32_t>(std::clamp(static_cast<double>(std::nearbyint(product)),
                                         static_cast<double>(INT32_MIN),
                                         static_cast<double>(INT32_MAX)));
}

// What the next right answer adds: going from 3 to 4 right at 60 and 80 coins makes 20. It has to
// be asked before answered raises the count, as QuestionAnswer does.
int32_t QuestionController::NextEarnings() const {
  return CashAfter(correctAnswers + 1) - CashAfter(correctAnswers);
}

void QuestionController::SetProgress(float fill) {
  progressFill = fill;
  // The field keeps the fill as given; the picture is held between 0 and 1.1. The extra tenth is
  // used for a souvenir job with no mistakes.
  if (ProgressBar) ProgressBar->size.x = kBarWidth * std::clamp(fill, 0.0f, 1.1f);
}

void QuestionController::setCash() {
  // The total is final at once, since answered compares it with the award's share right after this
  // call. Just the number on screen follows later.
  currentCash = CashAfter(correctAnswers);
  StartCoroutine(slowSetNewCashAmount());
}

void QuestionController::SetAnswerButtonsClickable(bool isClickable) {
  // A message that arrives after closing must not switch the answer colliders on again.
  if (!Shown) return;
  for (int k = 0; k < kAnswerButtons; ++k)
    if (QuestionAnswer* b = Button(k); b && b->boxCollider)
      b->boxCollider->set_enabled(isClickable);
}

// The quiz clock. It runs between the opening of a question and its answer, and handles running
// out, the warning sound, the shown seconds and the end of a freeze. The order counts: running out
// calls answered, which clears mayClick, before the warning sound is considered.
void QuestionController::Update() {
  if (!started || !mayClick) return;
  // Time is measured as the difference of real time between two steps, so a slowed game time does
  // not stretch a question.
  const double now = engine::Time::realtimeSinceStartup();
  const double elapsed = now - lastStep_;
  const double before = remaining_;
  // A pause leaves the remaining time alone, yet lastStep_ still moves on at the end of the
  // method. That way the paused seconds are not charged in one go when the clock resumes.
  if (!timeIsPaused) remaining_ -= elapsed;
  currentTime = static_cast<float>(remaining_);
  // Compares the values before and after the step, so running out is noticed once, at the step
  // that crosses the limit.
  if (before > kTimeUpEpsilon && remaining_ <= kTimeUpEpsilon) {
    remaining_ = 0;
    answered(false, true);
    AudioHandler::Instance()->PlayWrongSound();
  } else if (mayClick && remaining_ <= kClockSoundSeconds && !soundTimerIsPlaying) {
    AudioHandler::Instance()->PlayClock5Sound();
    // Marks the sound as played for this question; loadNextQuestion clears it for the next.
    soundTimerIsPlaying = true;
  }
  if (!timeIsPaused) {
    remaining_ = std::max(0.0, remaining_);
    currentTime = static_cast<float>(remaining_);
    if (counterText)
      counterText->text = std::to_string(static_cast<int>(std::ceil(remaining_ - kTimeUpEpsilon)));
  }
  // The freeze runs down just while it is the one holding the clock. With the booster shop open or
  // a dart in flight its time stands still.
  if (timeIsPaused && !buyBoostersIsOpen && !notBoosterPaused)
    freezeTime -= static_cast<float>(elapsed);
  // In the last seconds of a freeze the music climbs back from the frozen pitch to normal. The
  // flag keeps the tween from being started anew on each frame.
  if (freezeTime > 0 && freezeTime <= kFreezeEndSeconds && !hasSpedUpMusic) {
    hasSpedUpMusic = true;
    SetMusicPitch(kFrozenPitch);
    TweenMusicPitch(1, kFreezeEndSeconds);
  }
  // The freeze is used up: the clock and its sound go on, and freezeTime is filled again so that
  // this branch is not entered on the next step.
  if (freezeTime <= 0) {
    timeIsPaused = false;
    hasSpedUpMusic = false;
    freezeTime = 10;
    if (AudioHandler* audio = AudioHandler::Instance(); audio && audio->clock5Source)
      audio->clock5Source->UnPause();
    if (booster5050) booster5050->SetColor();
    SetFreezeAnimationSpeed(kFrozenAnimationSpeed);
  }
  // Silences the city music again if something has turned it up while a question is open.
  if (CityMusic* music = CityMusic::Instance();
      music && music->Source && music->Source->volume() > 0)
    music->Source->set_volume(0);
  lastStep_ = now;
}

// Has to be called when a question opens. Otherwise the first step would subtract the whole time
// since the previous question's last step, loading and slides included.
void QuestionController::StartClock() { lastStep_ = engine::Time::realtimeSinceStartup(); }

// Opens a picture question, called by the finished load or by the deadline, whichever is first.
// The time is filled up here, so waiting for the picture costs the player nothing.
void QuestionController::OpenQuestion() {
  if (currentQuestionObject && currentQuestionObject->QuestionImageLoading)
    currentQuestionObject->QuestionImageLoading->SetActive(false);
  StartClock();
  currentTime = static_cast<float>(maxTime);
  remaining_ = maxTime;
  mayClick = true;
  timeIsPaused = false;
  freezeTime = 10;
  // Also raises questionRun_, which ends booster routines left from the question before.
  ResetBoosters();
}

// Opens the question without its picture if loading takes too long, so a lost picture cannot stop
// the quiz. The wait covers the slide in plus the deadline, in real time.
engine::Routine QuestionController::PictureDeadline(engine::Ref<QuestionObjectScript> card) {
  const int run = run_;
  co_await engine::WaitForSecondsRealtime{QuestionObjectScript::kSlideSeconds +
                                          kPictureDeadlineSeconds};
  // Nothing to do if the quiz or the card has changed, or the picture was there first.
  // pictureOpened_ is tested on both sides, so the clock is not filled twice.
  if (run != run_ || !card || currentQuestionObject.get() != card.get() || mayClick ||
      pictureOpened_)
    co_return;
  pictureOpened_ = true;
  OpenQuestion();
}

// Deals the next card: it attaches the shared timer and boosters, slides the card in from the
// left, fills in the question and answers, and opens a text question at once or a picture question
// once loaded. After each wait the run is compared, since the quiz may have been closed or
// replaced meanwhile.
engine::Routine QuestionController::loadNextQuestion() {
  const int run = run_;
  co_await engine::NextFrame{};
  if (run != run_) co_return;
  soundTimerIsPlaying = false;
  // More than a question: at the end this call has written the results and begun to close the
  // quiz, so nothing may follow it here.
  if (QuizEnded()) co_return;
  if (currentQuestionNumber == 0) MoveHeader(kHeaderInY, kHeaderInSeconds);

  ticketsUsed = 0;
  engine::GameObject* cardObject = engine::Instantiate(engine::Prefab("QuestionObject", &BuildCard),
                                                       QuestionsContainer->transform());
  auto* card = cardObject->GetComponent<QuestionObjectScript>();
  cardObject->SetActive(false);
  // There is one timer and one set of boosters. They are hung on the new card and noted in it, so
  // the card can release them before it is destroyed.
  timerObject->transform()->SetParent(cardObject->transform(), false);
  timerObject->transform()->set_localPosition(kTimerOnCard);
  boosterButtonParent->transform()->SetParent(cardObject->transform(), false);
  boosterButtonParent->transform()->set_localPosition(kBoostersOnCard);
  card->Timer = timerObject;
  card->Boosters = boosterButtonParent;
  // 25 units of the popup's frame, as the slide in is.
  engine::Vector3 local = QuestionObject->transform()->localPosition() -
                          engine::Vector3(QuestionObjectScript::kSlideDistance, 0, 0);
  // Cards lie slightly apart in depth: the first at -0.01, the sixth at -0.005, each later one
  // 0.001 further along, so an outgoing and an incoming card do not share a plane.
  local.z = static_cast<float>(currentQuestionNumber) / 1000.0f - 0.01f;
  cardObject->transform()->set_localPosition(local);
  cardObject->SetActive(true);
  co_await engine::NextFrame{};
  if (run != run_ || !card) co_return;

  // Both references point into the question list and are used across waits. A new opening clears
  // that list, so the run check after a wait must come before the next use of them.
  const QuestionItem& item = questions[static_cast<size_t>(currentQuestionNumber)];
  const Question& q = item.question;
  card->IsImageQuestion = q.imageUrl.has_value();
  SetActive(card->ImageQuestion, card->IsImageQuestion);
  SetActive(card->TextQuestion, !card->IsImageQuestion);
  currentQuestionObject = card;
  if (card->CounterText) {
    // A diploma run may go through its list repeatedly, so it shows no count; a job shows text
    // such as 1/10.
    card->CounterText->gameObject()->SetActive(!cityDiploma);
    card->CounterText->text = cityDiploma ? std::string()
                                          : std::to_string(currentQuestionNumber + 1) + "/" +
                                                std::to_string(questions.size());
  }
  // The first card waits while the header slides in; later cards follow after a frame.
  if (currentQuestionNumber == 0)
    co_await Yielders::Get(kFirstQuestionWait);
  else
    co_await engine::NextFrame{};
  if (run != run_ || !card) co_return;

  engine::Transform* ct = card->transform();
  // Moves by the same distance the card was set back, which ends it at the marker's place.
  engine::Tweens::MoveLocal(
      ct, ct->localPosition() + engine::Vector3(QuestionObjectScript::kSlideDistance, 0, 0),
      QuestionObjectScript::kSlideSeconds)
      .SetEase(engine::Ease::OutSine);
  if (engine::GameObject* flag = ReportQuestion::Show(q, FramePoint(kReportFlagAt), true)) {
    if (headerBars) {
      // In front of the header, which lies deep with the quiz's content.
      flag->transform()->SetParent(headerBars->transform());
      engine::Vector3 local = flag->transform()->localPosition();
      local.z = kReportFlagAt.z;
      flag->transform()->set_localPosition(local);
      // Its size is the frame's too, or it covers the boosters by it.
      flag->transform()->set_localScale({1, 1, 1});
    }
    for (auto* label : flag->GetComponentsInChildren<engine::TextLabel>(true))
      label->set_color(kReportFlagTint);
    if (auto* alpha = flag->GetComponent<AlphaScript>())
      alpha->Animate(0, 1, kReportFlagFadeSeconds);
  }
  // A copy, so the tracking in answered still has this question after the list is reshuffled.
  question = item;
  if (!hasSpedUpMusic) TweenMusicPitch(1, 1);
  hasSpedUpMusic = false;

  pictureOpened_ = false;
  SetActive(timerObject, true);
  if (card->IsImageQuestion) {
    if (card->ImageQuestionText) card->ImageQuestionText->text = q.question;
    SetActive(card->QuestionImageLoading, true);
    engine::Ref<QuestionController> self(this);
    engine::Ref<QuestionObjectScript> cardRef(card);
    if (card->QuestionImage)
      card->QuestionImage->LoadImage(*q.imageUrl, [self, cardRef, run] {
        // The load may finish for a card that has been replaced or that the deadline has opened
        // already; in both cases the running clock must be left alone.
        if (!self || self->run_ != run || !cardRef ||
            self->currentQuestionObject.get() != cardRef.get() || self->pictureOpened_)
          return;
        self->pictureOpened_ = true;
        self->OpenQuestion();
      });
    StartCoroutine(PictureDeadline(cardRef));
  } else {
    if (card->QuestionImage && card->QuestionImage->Image)
      card->QuestionImage->Image->sprite = nullptr;
    if (card->QuestionText) card->QuestionText->text = q.question;
    // Text needs no loading, so the question counts as opened and takes taps from here.
    pictureOpened_ = true;
    mayClick = true;
    currentTime = static_cast<float>(maxTime);
    remaining_ = maxTime;
    timeIsPaused = false;
    ResetBoosters();
  }

  if (content) content->SetActive(true);
  // Four answers exist for certain, because ReadQuestions refuses a question with fewer.
  for (int k = 0; k < kAnswerButtons; ++k)
    if (QuestionAnswer* b = Button(k)) {
      if (b->boxCollider) b->boxCollider->set_enabled(true);
      b->SetAnswer(q.answers[static_cast<size_t>(k)]);
    }
  // The helping finger appears until the minimum salary has been earned. It points to the first
  // right alternative and stops there, as a reply may mark several.
  if (ProvideHelp && minSalary > static_cast<float>(currentCash)) {
    for (int k = 0; k < kAnswerButtons; ++k)
      if (QuestionAnswer* b = Button(k); b && b->answer.correct) {
        b->ShowFinger();
        break;
      }
  }
  // Set after the answers are laid out, so the first step of the clock does not include the work
  // above.
  if (!timeIsPaused) StartClock();
}

// Scores one answer, from a tap or, with autoAnswer, from the clock running out. It locks the
// input, tracks the choice, updates the streak or the cash and its awards, and starts the change
// to the next card.
void QuestionController::answered(bool correct, bool autoAnswer) {
  if (!autoAnswer) {
    soundTimerIsPlaying = false;
    AudioHandler::Instance()->StopClock5Sound();
  }
  // The lock for the question: the first answer clears mayClick and a second one, such as a late
  // tap, ends here without being scored.
  if (!mayClick) return;
  mayClick = false;
  // Ends a freeze in progress: its time is refilled and the music returns to normal pitch over two
  // seconds.
  freezeTime = 10;
  if (MusicPitch() < 1) TweenMusicPitch(1, 2);
  SetFreezeAnimationSpeed(kFrozenAnimationSpeed);
  notBoosterPaused = false;
  boxColliders.clear();
  if (boosterButtonParent)
    for (auto* c : boosterButtonParent->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
      c->set_enabled(false);
      boxColliders.emplace_back(c);
    }
  SetAnswerButtonsClickable(false);

  // What is tracked: 1 for a right answer, the index of the tapped alternative for a wrong one,
  // and 0 if time ran out with no button tapped.
  std::string chosen = correct ? "1" : "0";
  if (!correct)
    for (int k = 0; k < kAnswerButtons; ++k)
      if (QuestionAnswer* b = Button(k); b && b->isClicked)
        chosen = std::to_string(b->answer.index);
  // The booster flags still belong to this question, as ResetBoosters clears them when the next
  // one opens. A diploma run reports job 0.
  Kelm::TrackMultiParametricEvent(kQuestionEvent,
                                  {{"q_id", std::to_string(question.question.id)},
                                   {"j_id", std::to_string(cityDiploma ? 0 : JobId)},
                                   {"answer", chosen},
                                   {"5050_used", used5050_ ? "1" : "0"},
                                   {"freeze_used", usedFreeze_ ? "1" : "0"},
                                   {"bullseye_used", usedBullseye_ ? "1" : "0"}},
                                  false);

  if (correct) {
    AudioHandler::Instance()->PlayCorrectSound();
    ++correctAnswers;
  } else {
    AudioHandler::Instance()->PlayWrongSound();
    // After a mistake the right alternatives are shown in their colour, beside the wrong one that
    // was tapped.
    for (int k = 0; k < kAnswerButtons; ++k)
      if (QuestionAnswer* b = Button(k)) b->colorIfCorrect();
  }

  if (cityDiploma) {
    CityDiplomaHeaderBar* bar = StreakBar(CityDiplomaHeader);
    if (bar && correct) bar->Correct();
    if (bar && !correct) bar->Wrong();
    if (correct) {
      ++currentStreak;
      bestStreak = std::max(bestStreak, currentStreak);
      // Praise is given once, when the streak first reaches the requirement. The run goes on after
      // that, as bestStreak can still grow.
      if (!shownCityDiplomaCompleted && currentStreak >= cityDiplomaRequirement) {
        shownCityDiplomaCompleted = true;
        TextInfoScript::Show(TrekvaleManager::GetTranslatedTerm(kGreatJobTerm), kGreatJobAt);
      }
    } else {
      currentStreak = 0;
      ++wrongAnswers;
      const int triesLeft = kCityDiplomaTries - wrongAnswers;
      const engine::Vector3 at = CrossPosition(bar, CityDiplomaHeader);
      // With two or more tries left the number replaces [0] in the text; the last try has a text
      // of its own. With none left nothing is shown, because the run ends with this card.
      if (triesLeft > 1) {
        std::string text = TrekvaleManager::GetTranslatedTerm(kOhNoTerm);
        if (const auto p = text.find("[0]"); p != std::string::npos)
          text.replace(p, 3, std::to_string(triesLeft));
        TextInfoScript::Show(text, at);
      } else if (triesLeft == 1) {
        TextInfoScript::Show(TrekvaleManager::GetTranslatedTerm(kOhNoLastTerm), at);
      }
    }
  } else if (correct) {
    // Comes first, since the fill below is worked out from the new currentCash.
    setCash();
    // A full score is recognised by the count and set to exactly 1, so the later comparisons with
    // 1 do not hang on a division. Otherwise 60 of 200 coins give 0.3.
    const bool full = correctAnswers == LastAnswer();
    const float fill =
        full
            ? 1.0f
            : (maxSalary > 0 ? static_cast<float>(currentCash) / static_cast<float>(maxSalary) : 0);
    QuestionHeaderBarSettings* header = Header();
    if (ChestsManager::ActiveAndClaiming() && header && correctAnswers >= header->KeyAnswers &&
        !keyEarned) {
      // Noted so that the key is awarded once per quiz, although the condition stays true for the
      // answers that follow.
      keyEarned = true;
      ParameterPassing::PutResult("key_received", "1");
      header->AnimateKey();
    }
    const bool event = CityEvent::IsPlayingEvent();
    // A reference, so setting it below changes the member flag of the award in use and the award
    // is not given twice.
    bool& awardActive = souvenir ? souvenirAwardIsActive : diplomaAwardIsActive;
    if (fill >= requiredPercent && !awardActive) {
      awardActive = true;
      SetActive(souvenir ? souvenirAwardObject : diplomaAwardObject, true);
      if (QuestionGameAward* award = souvenir ? SouvenirAward() : DiplomaAward())
        award->SetAwardObjectActive(true, 0);
      AudioHandler::Instance()->PlayDiplomaSound(1, 0.3f);
    }
    if (souvenir) {
      if (fill != 1.0f || event) {
        SetProgress(fill);
      } else {
        AudioHandler::Instance()->PlayAllCorrectSound();
        // Goes a tenth past the full bar, to 6.6 units, for a souvenir job with the full score. An
        // event with the same score is shown as a plain full bar.
        SetProgress(1.1f);
        if (QuestionTicketAward* award = TicketAward()) {
          award->StartAnimation();
          // A hidden marker plays no clip to report its payout.
          if (!award->gameObject()->activeInHierarchy()) award->StartCountingUpTickets();
        }
        engine::Ref<QuestionController> self(this);
        const int run = run_;
        // The ticket is added after the same delay as the payout in the award's clip, so the
        // balance and the picture change together.
        Invoke(
            "AddTicket",
            [self, run] {
              if (self && self->run_ == run) CurrencyManager::AddTickets(1);
            },
            kTicketDelaySeconds);
      }
    } else if (fill != 1.0f || x2Received || event || maxSalary <= 0) {
      // No doubling here: the score is not full, the job was doubled before, it is an event, or
      // there is no salary to double.
      SetProgress(fill);
    } else {
      // Written before the animation starts, so the job counts as doubled even if the quiz is
      // closed while the clip plays.
      engine::PlayerPrefs::SetInt(kX2ReceivedPrefix + std::to_string(JobId), 1);
      x2Received = true;
      AudioHandler::Instance()->PlayAllCorrectSound();
      SetProgress(1);
      if (QuestionGameDoubleCash* x2 = DoubleCashAward()) {
        x2->StartAnimation();
        // A hidden marker plays no clip to report its payout.
        if (!x2->gameObject()->activeInHierarchy()) x2->StartCountingUpCash();
      }
    }
  }
  // Raised before the routine below starts, because that compares it with the question count to
  // see whether this was the last card.
  ++currentQuestionNumber;
  StartCoroutine(slowLoadNextQuestion());
}

// Waits for the awards to finish, sends the card and the answers out and calls for the next card.
// The header leaves with the last card.
engine::Routine QuestionController::slowLoadNextQuestion() {
  const int run = run_;
  while (AwardsRunning()) {
    co_await Yielders::Get(kAwardPollSeconds);
    if (run != run_) co_return;
  }
  co_await Yielders::Get(kAfterAwardsSeconds);
  if (run != run_) co_return;
  // A diploma run ends by mistakes rather than by questions, since its list starts over.
  const bool last = cityDiploma ? wrongAnswers >= kCityDiplomaTries
                                : currentQuestionNumber >= static_cast<int>(questions.size());
  if (last) MoveHeader(kHeaderOutY, kHeaderInSeconds);
  if (currentQuestionObject) currentQuestionObject->Disappear();
  for (int k = 0; k < kAnswerButtons; ++k)
    if (QuestionAnswer* b = Button(k)) b->Disappear();
  co_await Yielders::Get(kCardOutSeconds);
  if (run != run_) co_return;
  if (last) {
    // No further card will carry the timer and the boosters, so they are moved out of sight.
    if (timerObject) timerObject->transform()->set_position(kParked);
    if (boosterButtonParent) boosterButtonParent->transform()->set_position(kParked);
  }
  // Also called after the last card: its QuizEnded check is what writes the results and closes.
  StartCoroutine(loadNextQuestion());
}

// Tells whether the quiz is over, and if so also writes the results and calls Finish. It therefore
// has to be called once per card. A diploma run with tries left starts its list over here.
bool QuestionController::QuizEnded() {
  const int count = static_cast<int>(questions.size());
  if (cityDiploma) {
    // A streak as long as the list also ends the run.
    if (wrongAnswers >= kCityDiplomaTries || currentStreak >= count) {
      ParameterPassing::PutResult("answer_streak", std::to_string(bestStreak));
      ParameterPassing::PutResult("city_diploma_results", "1");
      Finish();
      return true;
    }
    if (currentQuestionNumber >= count) {
      std::vector<std::pair<int, QuestionItem>> keyed;
      // Shuffles by giving each question a random key from 0 to 99 and sorting by it. Questions
      // with equal keys keep their order, as the sort is stable.
      std::uniform_int_distribution<int> key(0, 99);
      for (auto& q : questions) keyed.emplace_back(key(engine::World::Current().random()), q);
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t i = 0; i < keyed.size(); ++i) questions[i] = std::move(keyed[i].second);
      currentQuestionNumber = 0;
    }
    return false;
  }
  if (currentQuestionNumber < count) return false;
  MoveHeader(kHeaderOutY, kHeaderEndSeconds);
  if (QuestionGameAward* award = DiplomaAward()) award->Reset();
  if (QuestionGameAward* award = SouvenirAward()) award->Reset();
  SetActive(diplomaAwardObject, false);
  SetActive(souvenirAwardObject, false);
  if (CityEvent::IsPlayingEvent()) {
    // The event's ids go into the results before they are set to 0. The reset is needed, or the
    // next job would be taken for an event.
    ParameterPassing::PutResult("earned", std::to_string(currentCash));
    ParameterPassing::PutResult("event_reward_id", std::to_string(CityEvent::IsPlayingRewardId()));
    ParameterPassing::PutResult("event_id", std::to_string(CityEvent::CurrentEventId()));
    CityEvent::IsPlayingEvent() = false;
    CityEvent::IsPlayingRewardId() = 0;
    CityEvent::CurrentEventId() = 0;
  } else if (souvenirJob_) {
    ParameterPassing::PutResult("earned_cash", std::to_string(currentCash));
    ParameterPassing::PutResult("correct_answers", std::to_string(correctAnswers));
    ParameterPassing::PutResult(kSouvenirIdKey, std::to_string(souvenirId));
  } else {
    ParameterPassing::PutResult("earned_cash", std::to_string(currentCash));
    ParameterPassing::PutResult("post_job", "1");
    // The diploma counts as received when the cash reaches the minimum, equality included: 60
    // coins pass a minimum of 60.
    ParameterPassing::PutResult("received_diploma",
                                minSalary <= static_cast<float>(currentCash) ? "1" : "0");
    ParameterPassing::PutResult("correct_answers", std::to_string(correctAnswers));
    if (UserJobId > 0) ParameterPassing::PutResult(kUserJobIdKey, std::to_string(UserJobId));
    ParameterPassing::PutResult(kJobIdKey, std::to_string(JobId));
  }
  Finish();
  return true;
}

// Closes the quiz after the results are written. If questions were reported, the popup for them
// comes first and the refresh and the closing follow its callback; otherwise both happen at once.
void QuestionController::Finish() {
  if (ReportQuestion::Instance())
    if (auto* flag = ReportQuestion::Instance()->GetComponent<ReportQuestion>()) flag->Hide();
  if (!ReportQuestion::QuestionsToReport().empty()) {
    engine::Ref<QuestionController> self(this);
    const int run = run_;
    ReportQuestionsPopup::ShowPopup([self, run] {
      // The quiz is still open behind the popup. If it was closed or replaced by then, the steps
      // below must not touch the new one.
      if (!self || self->run_ != run) return;
      self->Invoke(
          "RefreshAfterReports",
          [self, run] {
            if (self && self->run_ == run) self->Refresh();
          },
          kReportsRefreshSeconds);
      self->Invoke(
          "HideAfterReports",
          [self, run] {
            if (self && self->run_ == run) self->Hide();
          },
          kReportsHideSeconds);
    });
    return;
  }
  if (souvenirJob_) {
    // A souvenir job takes just the first two steps of Refresh and leaves energy, currency and the
    // job list alone.
    if (hooks().refreshResults) hooks().refreshResults();
    if (auto* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  } else {
    Refresh();
  }
  Hide();
}

// Tells the city that results are waiting and reads the totals again. The hook and the two
// instances are optional and skipped when missing.
void QuestionController::Refresh() {
  if (hooks().refreshResults) hooks().refreshResults();
  if (auto* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  EnergyProgressCircle::WaitForPopups() = true;
  CurrencyManager::Refresh(true);
  if (auto* jobs = JobsManager::Instance()) jobs->RemoveAndRefresh();
}

// Closes the quiz from any state, including from within Initialize. Shown and run_ change first,
// so callbacks and routines still waiting stop at their next check; then the city comes back, the
// music stops and the awards and the card are cleared for the next opening.
void QuestionController::Hide() {
  // cityDiploma still describes the run being closed, as it is reset by the next Initialize.
  if (auto* bar = StreakBar(CityDiplomaHeader); bar && cityDiploma) bar->Reset();
  started = false;
  Shown = false;
  mayClick = false;
  ++run_;
  CancelInvoke();
  DropCountdown();
  for (auto& o : hiddenOnShow_)
    if (o) o->SetActive(true);
  // Emptied after use, so a second call does not switch on things the city has hidden since.
  hiddenOnShow_.clear();
  if (CityMusic* music = CityMusic::Instance()) music->TuneUp();
  if (MusicSource) {
    MusicSource->Stop();
    MusicSource->set_enabled(false);
  }
  CollidersUnder(content.get(), false);
  if (backgroundAlpha) engine::Tweens::Alpha(backgroundAlpha.get(), 0, kBackdropOutSeconds);
  hasOpenedBuyBoosters = false;
  SetActive(freezeAnimationObj, false);
  SetMusicPitch(1);
  SetActive(chestKeyObject, false);
  if (QuestionGameAward* award = DiplomaAward()) award->Reset();
  if (QuestionGameAward* award = SouvenirAward()) award->Reset();
  SetActive(diplomaAwardObject, false);
  SetActive(souvenirAwardObject, false);
  SetActive(QuestionSouvenirImage, false);
  // A quiz closed before its end leaves no flag for the next one.
  ReportQuestion::Destroy();
  if (currentQuestionObject) {
    // The timer and boosters hang on this card and are needed by the next quiz, so they are
    // released before it is destroyed.
    currentQuestionObject->ReleaseShared();
    engine::Destroy(currentQuestionObject->gameObject());
    currentQuestionObject = nullptr;
  }
  if (content) content->SetActive(false);
}

QuestionHeaderBarSettings* QuestionController::Header() const {
  return QuestionsHeader ? QuestionsHeader->GetComponent<QuestionHeaderBarSettings>() : nullptr;
}

QuestionGameAward* QuestionController::DiplomaAward() const {
  return diplomaAwardObject ? diplomaAwardObject->GetComponent<QuestionGameAward>() : nullptr;
}

QuestionGameAward* QuestionController::SouvenirAward() const {
  return souvenirAwardObject ? souvenirAwardObject->GetComponent<QuestionGameAward>() : nullptr;
}

QuestionGameDoubleCash* QuestionController::DoubleCashAward() const {
  return doubleCashObject ? doubleCashObject->GetComponent<QuestionGameDoubleCash>() : nullptr;
}

QuestionTicketAward* QuestionController::TicketAward() const {
  return ticketAwardObject ? ticketAwardObject->GetComponent<QuestionTicketAward>() : nullptr;
}

// Tells slowLoadNextQuestion whether to hold the card. A missing award counts as finished, or the
// quiz would wait for it without end. An event pays no ticket, so its ticket clip is not waited
// for.
bool QuestionController::AwardsRunning() const {
  auto running = [](const QuestionGameAward* a) { return a && !a->animationDone; };
  if (souvenir) {
    const QuestionTicketAward* tickets = TicketAward();
    return running(SouvenirAward()) ||
           (!CityEvent::IsPlayingEvent() && tickets && !tickets->animationDone);
  }
  const QuestionGameDoubleCash* x2 = DoubleCashAward();
  return running(DiplomaAward()) || (x2 && !x2->animationDone);
}

void QuestionController::ResetCash() {
  currentCash = 0;
  if (CashContainer) CashContainer->text = "0";
}

engine::Routine QuestionController::slowSetNewCashAmount() {
  // The total is read after the delay, so the display counts to the newest amount.
  co_await Yielders::Get(kCashCountDelay);
  if (CashContainer)
    TextMeshProAnimator::Init(CashContainer->gameObject(), currentCash, kCashCountSeconds);
}

engine::Routine QuestionController::fadeInSouvenirAward(float duration) {
  co_await FadeInAward(souvenirAwardObject, duration);
}

engine::Routine QuestionController::fadeInDiplomaAward(float duration) {
  co_await FadeInAward(diplomaAwardObject, duration);
}

// Raises the alpha frame by frame from 0 to kAwardFadeAlpha, not to full. The reference is tested
// after each frame because the award may be destroyed while it fades.
engine::Routine QuestionController::FadeInAward(engine::Ref<engine::GameObject> award,
                                                float duration) {
  if (!award) co_return;
  award->SetActive(true);
  engine::Ref<engine::SpriteRenderer> sprite = award->GetComponent<engine::SpriteRenderer>();
  if (!sprite) co_return;
  sprite->set_color({1, 1, 1, 0});
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    if (!sprite) co_return;
    elapsed += static_cast<float>(engine::Time::deltaTime());
    // The cap keeps a long last frame from pushing the alpha beyond its goal.
    sprite->set_color({1, 1, 1, kAwardFadeAlpha * std::min(elapsed / duration, 1.0f)});
  }
}

void QuestionController::ResetBoosters() {
  // Marks a new question for the booster routines: a freeze, a dart or a removal that kept the old
  // number stops when it compares.
  ++questionRun_;
  used5050_ = usedFreeze_ = usedBullseye_ = false;
  for (QuizBoosterButton* b : {static_cast<QuizBoosterButton*>(booster5050.get()),
                               static_cast<QuizBoosterButton*>(boosterFreeze.get()),
                               static_cast<QuizBoosterButton*>(boosterBullseye.get())})
    if (b) b->Reset();
  SetFreezeAnimationSpeed(1);
}

void QuestionController::TweenMusicPitch(float to, float seconds) {
  engine::Ref<QuestionController> self(this);
  // Holds a reference rather than a plain pointer, since the quiz may be gone while the tween
  // still runs.
  engine::Tweens::Value(MusicPitch(), to, seconds, [self](float v) {
    if (self) self->SetMusicPitch(v);
  }).SetEase(engine::Ease::InCubic);
}

// Puts one picture on both the grey award and its won form. enableRenderer can switch the grey
// renderer on but does not switch it off.
void QuestionController::GiveSouvenirAward(const std::shared_ptr<engine::Sprite>& picture,
                                           bool enableRenderer) {
  QuestionGameAward* award = SouvenirAward();
  if (!award || !picture) return;
  if (auto* grey = award->GetComponent<engine::SpriteRenderer>()) {
    grey->sprite = picture;
    if (enableRenderer) grey->set_enabled(true);
  }
  if (auto* won =
          award->activeAward ? award->activeAward->GetComponent<engine::SpriteRenderer>() : nullptr)
    won->sprite = picture;
}

// Without a source the pitch counts as normal, so answered sees nothing to restore.
float QuestionController::MusicPitch() const { return MusicSource ? MusicSource->pitch() : 1; }

void QuestionController::SetMusicPitch(float pitch) {
  if (MusicSource) MusicSource->set_pitch(pitch);
}

void QuestionController::NonBoosterPauseTime(bool shouldPause) {
  // Records who holds the clock: Update does not run the freeze down while this is set, and a
  // freeze that ends does not release it.
  notBoosterPaused = shouldPause;
  timeIsPaused = shouldPause;
}

void QuestionController::SetFreezeAnimationSpeed(float speed) {
  if (!freezeAnimationObj) return;
  // Animator and smoke get the same speed, so the two halves of the freeze effect stay in step.
  if (auto* animator = freezeAnimationObj->GetComponent<engine::Animator>())
    animator->speed = speed;
  if (smokeParticles) smokeParticles->main.simulationSpeed = speed;
}

void QuestionController::UseBooster5050() {
  used5050_ = true;
  StartCoroutine(BoosterRemoveTwo());
}

// Removes up to two wrong alternatives, one per frame, and sends a bolt to each. It stops if the
// question has changed, so a late step does not strike an answer of the next one.
engine::Routine QuestionController::BoosterRemoveTwo() {
  const int question = questionRun_;
  co_await engine::NextFrame{};
  for (int n = 0; n < 2; ++n) {
    if (n > 0) co_await engine::NextFrame{};
    if (question != questionRun_) co_return;
    // Among the wrong alternatives still shown; a reply may mark several
    // right, so fewer than two may be left.
    std::vector<int> left;
    for (int k = 0; k < kAnswerButtons; ++k)
      if (QuestionAnswer* b = Button(k); b && !b->answer.correct && !b->hasBeenRemoved)
        left.push_back(k);
    if (left.empty()) co_return;
    // Picks evenly among the candidates. With the right answer at 1 the list is 0, 2, 3; if 2
    // goes, the second round picks from 0 and 3.
    lookingIndex = left[std::uniform_int_distribution<size_t>(
        0, left.size() - 1)(engine::World::Current().random())];
    QuestionAnswer* removed = Button(lookingIndex);
    // Sets hasBeenRemoved at once, which is what keeps the second round from choosing the same
    // button.
    removed->markAsRemoved();
    if (boosterButtonParent) {
      engine::GameObject* bolt =
          engine::Instantiate(booster5050Bolt, boosterButtonParent->transform());
      if (bolt) {
        bolt->transform()->set_localPosition({0, 0, -0.1f});
        if (auto* tune = bolt->GetComponent<Booster5050Bolt>()) tune->SetValues(lookingIndex);
      }
    }
    StartCoroutine(ParticlesDelay(engine::Ref<engine::Transform>(removed->transform())));
  }
}

engine::Routine QuestionController::ParticlesDelay(engine::Ref<engine::Transform> at) {
  co_await Yielders::Get(0.2f);
  if (!at) co_return;
  engine::GameObject* hit = engine::Instantiate(booster5050BoltHit);
  // Placed after the wait, at the button's position by then. The button may be gone, hence the
  // check above.
  if (hit) hit->transform()->set_position(at->position());
}

void QuestionController::UseBoosterFreeze() {
  usedFreeze_ = true;
  // Stops the clock at once, and the warning sound with it. Update lets both go on when the freeze
  // has run down.
  timeIsPaused = true;
  if (AudioHandler* audio = AudioHandler::Instance(); audio && audio->clock5Source)
    audio->clock5Source->Pause();
  StartCoroutine(BoosterFreezeTime());
}

engine::Routine QuestionController::BoosterFreezeTime() {
  const int question = questionRun_;
  // The effect is made on the first freeze and kept: Hide merely switches it off, and later
  // freezes switch it on again.
  if (!freezeAnimationObj) {
    freezeAnimationObj = engine::Instantiate(freezeAnimation, transform());
    if (freezeAnimationObj && freezeAnimationObj->transform()->childCount() > 0)
      smokeParticles = freezeAnimationObj->transform()
                           ->GetChild(0)
                           ->gameObject()
                           ->GetComponent<engine::ParticleSystem>();
  } else {
    freezeAnimationObj->SetActive(true);
  }
  // Set to normal first, so the slowing starts from full pitch even if an earlier tween left it
  // elsewhere.
  SetMusicPitch(1);
  TweenMusicPitch(kFrozenPitch, kFreezeSlowDownSeconds);
  co_await Yielders::Get(kFreezeSeconds);
  // A freeze holds its own question only, and lets go only of its own
  // hold: the shop or a dart may hold the clock as well.
  if (question == questionRun_ && !buyBoostersIsOpen && !notBoosterPaused) timeIsPaused = false;
}

void QuestionController::UseBoosterBullseye() {
  usedBullseye_ = true;
  StartCoroutine(BoosterThrowDart());
}

// Throws a dart at a right alternative and lets that button tap itself. The button is marked
// first, then the dart flies, sticks for a while and drops out of view. The dart is destroyed on
// the paths that end early as well, so none stays on screen.
engine::Routine QuestionController::BoosterThrowDart() {
  const int run = run_;
  const int question = questionRun_;
  auto& random = engine::World::Current().random();
  for (int k = 0; k < kAnswerButtons; ++k) {
    // A reply may mark several alternatives right; a dart that comes late
    // must not answer the next question.
    if (run != run_ || question != questionRun_) co_return;
    QuestionAnswer* right = Button(k);
    if (!right || !right->answer.correct) continue;
    lookingIndexDart = k;
    engine::Vector3 target = right->transform()->localPosition();
    target.z = -2.5f;
    // The button taps itself 0.4 seconds from now: 0.2 seconds of waiting and 0.2 of flight bring
    // the dart there at about the same moment.
    right->StartBullseye();
    engine::Ref<QuestionAnswer> rightRef(right);
    co_await Yielders::Get(0.2f);
    if (run != run_ || !rightRef) co_return;

    QuestionAnswer* first = Button(0);
    // The dart shares the answer buttons' parent, so its local position and the target's can be
    // compared directly.
    engine::Transform* parent = first ? first->transform()->parent() : transform();
    engine::Ref<engine::GameObject> dart(engine::Instantiate(bullseyeDart, parent));
    if (!dart) co_return;
    engine::Transform* d = dart->transform();
    // Starts at a random point below the answers, -8 to 8 across and -10 to -8 down.
    d->set_localPosition({std::uniform_real_distribution<float>(-8, 8)(random),
                          std::uniform_real_distribution<float>(-10, -8)(random), 0});
    engine::Transform* body = d->childCount() > 0 ? d->GetChild(0) : nullptr;
    if (body) body->set_localEulerAngles({0, 0, 0});
    const engine::Vector3 from = d->localPosition();
    // The direction to the target in degrees, less 90 because the dart points up when unturned. A
    // target straight above gives 90 - 90 = 0.
    const float angle =
        std::atan2(target.y - from.y, target.x - from.x) * 180.0f / std::numbers::pi_v<float> -
        90.0f;
    d->set_localEulerAngles({0, 0, angle});
    engine::Tweens::MoveLocal(d, target, 0.2f);
    engine::Tweens::Scale(d, {0.6f, 0.6f, 1}, 0.2f);
    // Begins as the flight ends and swings out elastically by 5 degrees, like a dart quivering in
    // the board.
    engine::Tweens::RotateLocal(d, {0, 0, angle + 5}, 0.7f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::OutElastic);
    co_await Yielders::Get(0.2f);
    if (run != run_ || !dart || !rightRef) {
      if (dart) engine::Destroy(dart.get());
      co_return;
    }
    if (engine::GameObject* hit = engine::Instantiate(bullseyeHitEffect, rightRef->transform()))
      hit->transform()->set_position(d->position());
    co_await Yielders::Get(1.6f);
    // Only the run is compared here, not the question: the next question may be open by now, and
    // the dart still has to fall and be removed.
    if (run != run_ || !dart) {
      if (dart) engine::Destroy(dart.get());
      co_return;
    }
    engine::Vector3 down = d->localPosition();
    down.y -= 7.5f;
    // Drops 7.5 units while the body turns; the wait after it is longer than the fall, so the dart
    // is out of the way when destroyed.
    engine::Tweens::MoveLocal(d, down, 0.8f).SetEase(engine::Ease::InSine);
    if (d->childCount() > 0)
      engine::Tweens::RotateLocal(d->GetChild(0), {0, 0, 180}, 0.8f)
          .SetEase(engine::Ease::InOutSine);
    co_await Yielders::Get(3);
    if (dart) engine::Destroy(dart.get());
    if (run != run_) co_return;
  }
}

// One set of hooks for the whole program, made on the first call. Refresh and Finish test a hook
// before calling it, so it may stay unset.
QuestionController::Hooks& QuestionController::hooks() {
  static Hooks h;
  return h;
}

}  // namespace game
