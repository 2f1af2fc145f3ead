/*
 * Plays out the result of a sight visit: it saves the score, reveals picture, title, verdict and
 * coins in timed steps, then hands back to the city. Start takes the passed parameters and sends
 * the save, Saved vets the reply and starts the reveal coroutine, and a tap after that runs
 * TappedToContinue, which flies the coins and starts close. Two flags decide what a backdrop tap
 * means: shouldFastForward during the reveal, waitingForTap after it. The time scale and the
 * city's drag flag and click block exist outside the popup, so close, or the cinematic it starts,
 * has to give them back.
 */
#include "game/activities/PostSouvenirPopupScript.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/CityDragController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/travel/TimelineController.h"
#include "game/ui/AnimatedSkewText.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

constexpr const char* kSouvenirIdKey = "souvenir_id";
constexpr const char* kEarnedCashKey = "earned_cash";
constexpr const char* kCorrectAnswersKey = "correct_answers";
constexpr double kFastScale = 5;
constexpr double kFirstFastScale = 3;
// The reveal polls for the picture at this interval, so a loaded picture is noticed at most about
// this much later.
constexpr float kPictureCheckSeconds = 0.05f;
constexpr float kSoundDelay = 1.2f;
constexpr engine::Vector3 kClickBlockAt{0, 0, -4.6f};
constexpr float kGrowSeconds = 0.75f;
constexpr engine::Vector3 kPictureScale{0.6f, 0.6f, 1};
constexpr engine::Vector3 kTitleStartScale{0.01f, 0.01f, 1};
// Five full turns of 360 degrees, so the picture ends at the angle it started from.
constexpr float kSpinDegrees = 1800;
constexpr float kShakeDegrees = 3;
// One swing, not a whole cycle: the one-second shake fits about 33 of them.
constexpr float kShakeSeconds = 0.03f;
constexpr float kWinPulse = 1.05f;
constexpr float kFailPulse = 0.95f;
// One leg of the pulse; its two yoyo legs, out and back, take 0.2 seconds.
constexpr float kPulseSeconds = 0.1f;
constexpr float kTapPulseSeconds = 0.02f;
constexpr engine::Vector3 kEarningsLow{0, -10, -0.1f};
constexpr engine::Vector3 kEarningsUp{0, -2.7f, -0.1f};
constexpr float kCountSeconds = 0.75f;
constexpr double kParticlesAwaySpeed = 6;
constexpr float kTitleSkewFrom = 0.5f;
constexpr float kTitleSkewTo = 3.5f;
constexpr engine::Vector3 kTitleUp{0, 2.7f, -0.1f};
constexpr engine::Vector3 kTitleGone{0, 10, -0.1f};
constexpr float kCoinTargetDepth = -9;
constexpr float kCoinStagger = 0.03f;

// t is not clamped: 0 gives a, 1 gives b, and 0.5 between y -10 and -2.7 gives -6.35.
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return a + (b - a) * t;
}

// A remote picture fitted into a box of that size; without the box the
// loader never places the picture.
AsyncImageScript* FittedImage(const std::string& name, engine::GameObject* parent,
                              engine::Vector3 at, engine::Vector2 box) {
  engine::GameObject* go = scene::Child(name, parent, at);
  auto* image = go->AddComponent<AsyncImageScript>();
  image->Image = scene::Child("Picture", go)->AddComponent<engine::SpriteRenderer>();
  // The sliced draw mode is what lets the size be set freely; the loader then measures this
  // renderer to fit the picture.
  auto* frame = scene::Child("Frame", go, {0, 0, 0.01f})->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = box;
  image->MeasureImage = frame;
  return image;
}

// The collect button's look: idle, and a press its activation plays.
std::shared_ptr<const engine::AnimatorController> CollectController() {
  using Mode = engine::AnimatorCondition::Mode;
  // The trigger leads to the press from whatever state is current, and the way back to idle
  // carries no condition, so one trigger plays one press and needs no reset by the caller.
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "CollectButton";
  c->AddState("Idle", 1, true);
  c->AddState("Pressed", 0.2, false);
  c->AddParameter(PostSouvenirCollectButtonScript::kFakeClickTrigger,
                  engine::AnimatorParameterType::Trigger);
  c->AddAnyStateTransition("Pressed").When(Mode::If,
                                           PostSouvenirCollectButtonScript::kFakeClickTrigger);
  c->AddTransition("Pressed", "Idle");
  return c;
}

// Gives nothing when there is no bundle, no such key, or a value that does not convert; Start then
// keeps what the field already holds.
std::optional<int64_t> Parameter(const char* key) {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return JsonReader::ToLong(Json(it->second));
}

// One of the four whole numbers the reveal needs; none when missing or not
// a whole number.
std::optional<int64_t> Whole(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

// May give null, for one when the city's place manager does not exist, so callers test the result
// before use.
PinPointScript* SightPlace(int64_t order) {
  if (!PinPointManager::Instance()) return nullptr;
  return PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, order);
}

void SetPopupClosing(engine::GameObject* go, bool disabled) {
  if (auto* popup = go->GetComponent<Popup>()) popup->DisableClosing = disabled;
}

}  // namespace

// Runs once the scene is switched on, so whoever opens the popup must have passed the parameters
// before calling BuildScene. Closing is barred here and allowed again only at the end of the
// reveal; until then the popup leaves either through a failed save or by itself.
void PostSouvenirPopupScript::Start() {
  engine::PlayerPrefs::SetInt(kSightPlayedPref, 1);
  SouvenirId = Parameter(kSouvenirIdKey).value_or(SouvenirId);
  EarnedCash = Parameter(kEarnedCashKey).value_or(EarnedCash);
  CorrectAnswers = Parameter(kCorrectAnswersKey).value_or(CorrectAnswers);
  // Cleared once read, so that a later popup cannot pick up this visit's sight, cash or answers.
  for (const char* key : {kSouvenirIdKey, kEarnedCashKey, kCorrectAnswersKey})
    ParameterPassing::ClearParameter(key);
  CurrencyState::Current().pendingPopup = false;
  SetPopupClosing(gameObject(), true);
  // Sight ids start at 1. A zero or negative id means there is nothing to save, so no request goes
  // out and the popup goes.
  if (SouvenirId < 1) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Ref<PostSouvenirPopupScript> self = this;
  // The reply may come after the popup is gone: the sights are refreshed either way, but the popup
  // is touched only while its reference still holds.
  Souvenir::SaveSouvenirResults(SouvenirId, EarnedCash, CorrectAnswers, [self](const Json* reply) {
    if (SightsManager* sights = SightsManager::Instance()) sights->RefreshSights();
    if (self) self->Saved(reply);
  });
}

// The gate between the save and the reveal. A null reply closes the popup without a log entry; a
// reply that came but cannot be used is logged and reported first. In both cases no coins are
// counted here, as that happens in the reveal.
void PostSouvenirPopupScript::Saved(const Json* reply) {
  // The reveal reads four whole numbers; a reply without them is a failed
  // save, so that the popup never stays up unable to close.
  const Json* data = reply ? JsonReader::Find(*reply, "data") : nullptr;
  // The checks below rely on short-circuiting: once usable is false, as with null data, the
  // pointer is not dereferenced.
  bool usable = data && data->is_object();
  for (const char* key : {"coins_gained", "souvenir_id", "order_number", "success"})
    usable = usable && Whole(*data, key).has_value();
  if (!usable) {
    if (reply) {
      engine::Debug::LogWarning(std::string(kUnusableSaveLog) + reply->dump());
      WwwManager::ReportUnusableReply(Souvenir::kSaveScript,
                                      "its data lacks a whole coins, sight, order or success");
    }
    engine::Destroy(gameObject());
    return;
  }
  // The reveal takes its own copy, because data points into the reply, which is only borrowed from
  // the caller, while the coroutine runs on for many seconds.
  StartCoroutine(reveal(*data));
}

// The waiting flag is tested first, so a tap at the end continues instead of speeding up. A tap
// during the reveal works once, as it clears its own flag; taps before the first second or after
// that one do nothing.
void PostSouvenirPopupScript::Clicked() {
  if (waitingForTap) {
    TappedToContinue();
    return;
  }
  if (!shouldFastForward) return;
  shouldFastForward = false;
  engine::Time::set_timeScale(kFastScale);
}

// Runs as one timed script, and its order matters: bookkeeping, picture load, verdict side effects
// on the city, then the animation. After a wait the popup may have been destroyed, which is why
// self is tested before members are used again.
engine::Routine PostSouvenirPopupScript::reveal(Json data) {
  engine::Ref<PostSouvenirPopupScript> self(this);
  co_await engine::WaitForSeconds{1};
  shouldFastForward = true;
  // Dereferenced without a test because Saved let through only replies with these four numbers.
  // Another field read this way must join the check there.
  coinsGained = *Whole(data, "coins_gained");
  orderNumber = *Whole(data, "order_number");
  souvenirCompleted = *Whole(data, "success") == 1;
  // Only a success on a sight not completed before counts. It decides the timeline reset, the drag
  // lock and the click block; a repeated success gets none of them.
  const bool firstCompletion = souvenirCompleted && !SouvenirPopupScript::AlreadyCompleted();
  const int64_t sightId = *Whole(data, "souvenir_id");
  UserDataManager::IncreasePiggy(coinsGained);
  // A first completion changes the timeline: it is read again.
  if (firstCompletion) TimelineController::Model().reset();
  CurrencyManager::LogCoinsReceived(coinsGained, "sight");
  if (!SouvenirPopupScript::AlreadyCompleted())
    if (PinPointScript* next = SightPlace(orderNumber + 1)) next->Hide(false);
  // The check mark is stored under the name of the place's parent object, so renaming that object
  // would lose marks already saved.
  if (PinPointScript* own = SightPlace(orderNumber))
    if (own->transform()->parent())
      engine::PlayerPrefs::SetInt(
          kCheckMarkPrefPrefix + own->transform()->parent()->gameObject()->name(), 1);

  // Shared with the load callback, which may outlast this coroutine. It starts as true when there
  // is no image to load, so the wait below is skipped.
  auto pictureIn = std::make_shared<bool>(!SouvenirImage);
  if (SouvenirImage) {
    const engine::Ref<AsyncImageScript> image = SouvenirImage;
    const engine::Ref<engine::SpriteRenderer> gold = goldRenderer;
    SouvenirImage->LoadImage(JsonReader::String(data, "sight_image_url"), [pictureIn, image, gold] {
      *pictureIn = true;
      // The gold overlay takes the sprite just loaded, so it has the same shape as the picture it
      // covers.
      if (gold && image && image->Image) gold->sprite = image->Image->sprite;
    });
  }
  while (!*pictureIn) {
    co_await Yielders::Get(kPictureCheckSeconds);
    if (!self) co_return;
  }

  AudioHandler* audio = AudioHandler::Instance();
  if (souvenirCompleted) {
    Kelm::TrackParametricEvent("sight_success", "sight_id", sightId);
    // A drag still under way is undone: the dragged object returns to where it was and the press
    // is forgotten, so the city does not go on moving behind the popup.
    if (CityDragController* drag = CityDragController::Instance()) {
      if (drag->DragObject)
        drag->DragObject->transform()->set_localPosition(drag->dragObjectOriginal);
      drag->mouseDown = false;
      // The cinematic shows the next sight; the city holds still until it ends.
      if (firstCompletion) drag->canDrag = false;
    }
    // Matches the drag lock above. close removes this block when no cinematic takes over.
    if (firstCompletion) {
      if (engine::GameObject* block =
              engine::Instantiate(engine::Resources::Load(kClickBlockResource)))
        block->transform()->set_position(kClickBlockAt);
    }
    if (audio) audio->PlayJobSuccessSound(1, kSoundDelay);
  } else {
    Kelm::TrackParametricEvent("sight_fail", "sight_id", sightId);
    if (audio) audio->PlayJobFailedSound(1, kSoundDelay);
  }

  if (SouvenirTitle) SouvenirTitle->text = JsonReader::String(data, "local_name");
  // Shrunk only now that the picture is in, since the loader measured its box at full size. It
  // also has to be zero before the holder turns opaque further down, or the picture would flash up
  // at full size.
  if (SouvenirImageContainer) SouvenirImageContainer->transform()->set_localScale({0, 0, 0});
  co_await engine::WaitForSeconds{1};
  if (!self) co_return;
  if (Content) Content->SetActive(true);
  co_await engine::WaitForSeconds{0.05f};
  if (!self) co_return;

  // The picture spins in five turns as it grows, the title with it.
  if (SouvenirTitleSkew) SouvenirTitleSkew->set_enabled(true);
  const engine::Ref<engine::GameObject> holder = SouvenirImageContainer;
  if (holder)
    if (auto* fade = holder->GetComponent<AlphaScript>()) fade->alpha = 1;
  const engine::Ref<engine::GameObject> title = SouvenirTitleContainer;
  // One tween drives both, so they grow in step: halfway in value the picture is at 0.3 and the
  // title at about 0.5. The references are tested on each call, as the tween may outlast the
  // objects.
  OrvexTween::Value(0, 1, kGrowSeconds, OrvexTweenEase::EaseOut, [holder, title](float v) {
    if (holder) holder->transform()->set_localScale(Lerp({0, 0, 1}, kPictureScale, v));
    if (title) title->transform()->set_localScale(Lerp(kTitleStartScale, {1, 1, 1}, v));
  });
  if (holder) {
    const float from = holder->transform()->localEulerAngles().z;
    imageTweens_.push_back(
        engine::Tweens::Value(from, from + kSpinDegrees, kGrowSeconds, [holder](float z) {
          if (holder) holder->transform()->set_localEulerAngles({0, 0, z});
        }).SetEase(engine::Ease::InSine));
  }
  // On a failure the confetti and sparkles stop, and what is already in the air fades at normal
  // speed.
  if (!souvenirCompleted) StopParticles(1);
  co_await engine::WaitForSeconds{0.8f};
  if (!self) co_return;

  // A shake, back and forth, until the verdict.
  engine::Vector3 restScale = kPictureScale;
  if (holder) {
    // Safe to read as the resting scale because the 0.8 second wait is longer than the 0.75 second
    // growth.
    restScale = holder->transform()->localScale();
    imageTweens_.push_back(
        engine::Tweens::RotateLocal(holder->transform(), {0, 0, kShakeDegrees}, kShakeSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo));
    imageTweens_.push_back(
        engine::Tweens::Scale(holder->transform(),
                              {restScale.x * 1.02f, restScale.y * 1.02f, restScale.z},
                              kShakeSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo));
  }
  co_await engine::WaitForSeconds{1};
  if (!self) co_return;

  // The shake loops without end, so it has to be killed. That can leave the picture in mid-swing,
  // hence the scale and angle are put back before the pulse starts from them.
  for (engine::Tweener& t : imageTweens_) t.Kill();
  imageTweens_.clear();
  if (holder) {
    engine::Tweens::Kill(holder.get());
    holder->transform()->set_localScale(restScale);
    holder->transform()->set_localEulerAngles({0, 0, 0});
    // From a rest of 0.6, a success swells to 0.63 and a failure dips to 0.57; the second yoyo leg
    // returns to 0.6.
    const float pulse = souvenirCompleted ? kWinPulse : kFailPulse;
    engine::Tweens::Scale(holder->transform(),
                          {restScale.x * pulse, restScale.y * pulse, restScale.z}, kPulseSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  if (GlowSystem) GlowSystem->SetActive(souvenirCompleted);
  if (goldRenderer) goldRenderer->gameObject()->SetActive(souvenirCompleted);
  const engine::Ref<engine::GameObject> earnings = EarningsContainer;
  OrvexTween::Value(0, 1, kGrowSeconds, OrvexTweenEase::EaseOut, [earnings](float v) {
    if (earnings) earnings->transform()->set_localPosition(Lerp(kEarningsLow, kEarningsUp, v));
  });
  co_await engine::WaitForSeconds{1};
  if (!self) co_return;

  // The count to the coins gained takes 0.75 seconds, so it finishes within the one-second wait
  // before taps are accepted.
  if (JobEarnings)
    TextMeshProAnimator::Init(JobEarnings->gameObject(), coinsGained, kCountSeconds, "", false);
  // Fast-forwarding ends before the time scale is reset; the other way round is harmless here, but
  // the flag must be off by the time the popup waits for its last tap.
  shouldFastForward = false;
  engine::Time::set_timeScale(1);
  co_await engine::WaitForSeconds{1};
  if (!self) co_return;
  SetPopupClosing(gameObject(), false);
  if (TapToContinue) TapToContinue->SetActive(true);
  if (CollectButton) CollectButton->ActivateButton();
  // Set last: from here a tap on the backdrop or the collect button ends the popup.
  waitingForTap = true;
}

// Stopping ends new particles only; the simulation speed decides how quickly the living ones run
// out, six times as fast when the popup is leaving.
void PostSouvenirPopupScript::StopParticles(double simulationSpeed) {
  for (const auto& particles : ParticleSystems) {
    if (!particles) continue;
    particles->Stop();
    particles->main.simulationSpeed = simulationSpeed;
  }
}

// Reached from both the backdrop and the collect button. The ended flag lets only the first tap
// through, so the coins fly once and close starts once; waitingForTap itself stays set.
void PostSouvenirPopupScript::TappedToContinue() {
  if (ended || !waitingForTap) return;
  ended = true;
  const engine::Ref<engine::GameObject> holder = SouvenirImageContainer;
  if (holder) {
    const engine::Vector3 scale = holder->transform()->localScale();
    engine::Tweens::Scale(holder->transform(),
                          {scale.x * kFailPulse, scale.y * kFailPulse, scale.z}, kTapPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo);
    if (auto* fade = holder->GetComponent<AlphaScript>()) fade->Animate(1, 0, 1);
  }
  if (TapToContinue) TapToContinue->SetActive(false);
  StopParticles(kParticlesAwaySpeed);
  if (EarningsContainer)
    if (auto* fade = EarningsContainer->GetComponent<AlphaScript>()) fade->Animate(1, 0, 0.5f);
  if (JobEarnings)
    TextMeshProAnimator::Init(JobEarnings->gameObject(), 0, kCountSeconds, "", false);
  const engine::Ref<AnimatedSkewText> skew = SouvenirTitleSkew;
  const engine::Ref<engine::GameObject> title = SouvenirTitleContainer;
  // The title bends more as it leaves: at half the value its curve scale is 2 and its height 6.35.
  OrvexTween::Value(0, 1, 1, OrvexTweenEase::EaseOut, [skew, title](float v) {
    if (skew) skew->CurveScale = kTitleSkewFrom + (kTitleSkewTo - kTitleSkewFrom) * v;
    if (title) title->transform()->set_localPosition(Lerp(kTitleUp, kTitleGone, v));
  });
  FlyCoins();
  StartCoroutine(close());
}

// Sends copies of the template coin to the HUD's coin icon, or to the view's upper right corner
// when there is no icon. The salary sound belongs to the icon and plays even if the template is
// missing.
void PostSouvenirPopupScript::FlyCoins() {
  engine::Vector3 target{0, 0, 0};
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    if (engine::Camera* camera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera))
      target = camera->ViewportToWorldPoint({1, 1, kCoinTargetDepth});
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Coins && hud->Coins->Icon) {
    target = hud->Coins->Icon->transform()->position();
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayJobSalarySound(1, 0);
  }
  if (!SingleCoin) return;
  engine::Transform* from = SingleCoin->transform();
  auto* look = SingleCoin->GetComponent<engine::SpriteRenderer>();
  for (int i = 0; i < kFlyingCoins; ++i) {
    // Built by hand from the template's place and look, since the template itself is inactive and
    // stays so.
    engine::GameObject* coin =
        engine::GameObject::Create(SingleCoin->name() + "(Clone)", from->parent());
    coin->transform()->set_localPosition(from->localPosition());
    coin->transform()->set_localScale(from->localScale());
    auto* sprite = coin->AddComponent<engine::SpriteRenderer>();
    if (look) {
      sprite->sprite = look->sprite;
      sprite->sortingOrder = look->sortingOrder;
      sprite->set_color(look->color());
    }
    // Must follow the colour copy, which would otherwise bring back the template's alpha and spoil
    // the fade-in.
    sprite->set_alpha(0);
    engine::Tweens::Alpha(sprite, 1, 0.5f);
    // Coin 0 leaves at once and coin 10 after 0.3 seconds, which strings them out in a line.
    const float delay = static_cast<float>(i) * kCoinStagger;
    engine::Tweens::MoveX(coin->transform(), target.x, 1)
        .SetEase(engine::Ease::InSine)
        .SetDelay(delay);
    const engine::Ref<engine::GameObject> ref(coin);
    // Same length, ease and delay as the horizontal move, so the path is straight and both end
    // together; this one alone destroys the coin.
    engine::Tweens::MoveY(coin->transform(), target.y, 1)
        .SetEase(engine::Ease::InSine)
        .SetDelay(delay)
        .OnComplete([ref] {
          if (ref) engine::Destroy(ref.get());
        });
  }
}

// The last step, started once by TappedToContinue. The waits give the fades and coins time to run
// before the balance is refreshed and the popup destroyed.
engine::Routine PostSouvenirPopupScript::close() {
  // The reveal reset this already, but the fast-forward button is still there afterwards and may
  // have raised it again.
  engine::Time::set_timeScale(1);
  co_await engine::WaitForSeconds{1};
  CurrencyManager::Refresh(true);
  co_await engine::WaitForSeconds{0.6f};
  engine::PlayerPrefs::SetInt(kMenuBackpackPref, 1);
  bool cinematic = false;
  // The cinematic needs a first success, the sight's place and its script. If one is lacking, or
  // the sight counts as completed by now, the branch below frees the city instead.
  if (souvenirCompleted && !SouvenirPopupScript::AlreadyCompleted())
    if (PinPointScript* own = SightPlace(orderNumber))
      if (auto* sight = own->gameObject()->GetComponentInChildren<SightPinPointScript>(true)) {
        sight->StartHalo(SightPlace(orderNumber + 1), orderNumber == kLastOrder);
        cinematic = true;
      }
  // Without the cinematic nothing would lift the city's block.
  if (!cinematic) {
    if (engine::GameObject* block = engine::GameObject::Find(SightPinPointScript::kClickBlock))
      engine::Destroy(block);
    if (CityDragController* drag = CityDragController::Instance()) drag->canDrag = true;
  }
  engine::Destroy(gameObject());
}

void PostSouvenirCollectButtonScript::Awake() {
  Handle(messages::kClicked, &PostSouvenirCollectButtonScript::Clicked);
}

// Dims the button and turns off its collider when the content appears. Once activated it is left
// alone, so being disabled and enabled again does not lock it.
void PostSouvenirCollectButtonScript::OnEnable() {
  if (active) return;
  if (auto* collider = GetComponent<engine::CircleCollider2D>()) collider->set_enabled(false);
  if (auto* fade = GetComponent<AlphaScript>()) fade->Animate(1, kDimAlpha, kFadeSeconds);
}

// Called at the end of the reveal. The animator is off until now, so it is enabled before the
// trigger is set.
void PostSouvenirCollectButtonScript::ActivateButton() {
  active = true;
  if (auto* fade = GetComponent<AlphaScript>()) fade->Animate(kDimAlpha, 1, kFadeSeconds);
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->set_enabled(true);
    animator->SetTrigger(kFakeClickTrigger);
  }
  if (auto* collider = GetComponent<engine::CircleCollider2D>()) collider->set_enabled(true);
}

void PostSouvenirCollectButtonScript::Clicked() {
  if (active && popup) popup->TappedToContinue();
}

void PostSouvenirFastForward::Awake() {
  Handle(messages::kClicked, &PostSouvenirFastForward::Clicked);
}

// The first use ever runs at triple speed and records itself; later popups go to five times at
// once, as a backdrop tap does. The button then removes itself, so it works once per popup.
void PostSouvenirFastForward::Clicked() {
  if (engine::PlayerPrefs::GetInt(PostSouvenirPopupScript::kFastForwardPref, 0) == 1) {
    engine::Time::set_timeScale(kFastScale);
  } else {
    engine::Time::set_timeScale(kFirstFastScale);
    engine::PlayerPrefs::SetInt(PostSouvenirPopupScript::kFastForwardPref, 1);
  }
  engine::Destroy(gameObject());
}

void PostSouvenirPopupScript::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  // Inactive while it is put together and switched on in the last statement, so that Start and the
  // collect button's OnEnable find their references set.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<PostSouvenirPopupScript>();
  // The whole popup takes taps: one speeds the reveal, one continues.
  GameObject* backdrop = scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 4});
  engine::Ref<PostSouvenirPopupScript> self = popup;
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  // The picture loads before the content shows, into a box of its full
  // size: its holder stays out of the content, unseen until it grows.
  GameObject* holder = scene::Child("SouvenirImageContainer", root, {0, 0.3f, -0.1f});
  holder->AddComponent<AlphaScript>()->alpha = 0;
  popup->SouvenirImageContainer = holder;
  // The box is 3 by 2 at full scale; at the resting scale of 0.6 the picture shows within 1.8 by
  // 1.2.
  popup->SouvenirImage = FittedImage("SouvenirImage", holder, {0, 0, 0}, {3, 2});
  // Hidden until the verdict, which shows it on a success only.
  GameObject* gold = scene::Child("GoldImage", holder, {0, 0, -0.01f}, false);
  popup->goldRenderer = gold->AddComponent<engine::SpriteRenderer>();
  popup->goldRenderer->set_color({1, 0.85f, 0.3f, 1});

  GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  popup->Content = content;
  GameObject* title = scene::Child("SouvenirTitleContainer", content, kTitleUp);
  title->transform()->set_localScale(kTitleStartScale);
  popup->SouvenirTitleContainer = title;
  popup->SouvenirTitle = scene::Label("SouvenirTitle", title->transform());
  auto* skew = popup->SouvenirTitle->gameObject()->AddComponent<AnimatedSkewText>();
  skew->AnimationType = AnimatedSkewTextTypes::ScaleCurve;
  skew->CurveScale = kTitleSkewFrom;
  skew->set_enabled(false);
  popup->SouvenirTitleSkew = skew;
  popup->GlowSystem = scene::Child("GlowSystem", content, {0, 0.3f, 0}, false);
  for (const char* name : {"Confetti", "Sparkles"}) {
    GameObject* go = scene::Child(name, content, {0, 0.3f, -0.2f});
    popup->ParticleSystems.emplace_back(go->AddComponent<engine::ParticleSystem>());
  }
  GameObject* earnings = scene::Child("EarningsContainer", content, kEarningsLow);
  earnings->AddComponent<AlphaScript>();
  popup->EarningsContainer = earnings;
  popup->JobEarnings = scene::Label("JobEarnings", earnings->transform(), {0, 0, 0}, "0");
  GameObject* coin = scene::Child("SingleCoin", earnings, {0, 0, -0.01f}, false);
  scene::Sprite(coin, "Coin");
  popup->SingleCoin = coin;
  popup->TapToContinue = scene::Child("TapToContinue", content, {0, -1.6f, 0}, false);
  scene::Label("Text", popup->TapToContinue->transform(), {0, 0, 0}, "Tap to continue");
  GameObject* collect = scene::Child("SouvenirCollectButton", content, {0, -1.2f, -0.1f});
  collect->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  scene::Sprite(collect, "CollectButton");
  scene::Label("Text", collect->transform(), {0, 0, -0.01f}, "Collect");
  collect->AddComponent<AlphaScript>();
  auto* look = collect->AddComponent<engine::Animator>();
  look->set_controller(CollectController());
  look->set_enabled(false);
  auto* button = collect->AddComponent<PostSouvenirCollectButtonScript>();
  button->popup = popup;
  popup->CollectButton = button;
  GameObject* fast =
      scene::Button("FastForward", root->transform(), {2.2f, -1.8f, 0}, {0.8f, 0.8f});
  fast->AddComponent<engine::SpriteRenderer>();
  fast->AddComponent<PostSouvenirFastForward>();
  root->SetActive(true);
}

}  // namespace game
