/*
 * Plays the intro film over a black cover and then lets start-up continue. InitCinematic loads the
 * clip early; PlayCinematic fades the cover in, and Play waits for the clip and shows it. The show
 * ends through EndReached, a skip or a missing clip, and all three run the ended callback and then
 * fade the cover out, after which KillMe removes the object. IsPlaying, _endHandled and
 * callbackRun_ keep these endings from overlapping.
 */
#include "game/startup/StreamCinematic.h"

#include <algorithm>
#include <memory>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"
#include "platform/VideoLibrary.h"

namespace game {
namespace {
constexpr float kCoverFadeSeconds = 1;
constexpr float kSoundFadeSeconds = 0.5f;
constexpr float kPictureFadeInSeconds = 0.25f;
constexpr float kSkipFadeSeconds = 1;
constexpr float kLastPictureHoldSeconds = 1;
constexpr float kPictureFadeOutSeconds = 1;
constexpr float kCoverOutDelaySeconds = 0.5f;
}  // namespace

StreamCinematic* StreamCinematic::Build(engine::Transform* parent) {
  using namespace engine;
  GameObject* root = GameObject::Create(kObjectName, parent);
  // Catches taps only while the intro plays, so it never covers the
  // start screen beneath it.
  auto* catcher = root->AddComponent<BoxCollider2D>();
  catcher->size = {20, 40};
  catcher->set_enabled(false);
  auto* cinematic = root->AddComponent<StreamCinematic>();
  GameObject* video = GameObject::Create("VideoPlayer", root->transform());
  cinematic->cinematicVideoPlayer = video->AddComponent<platform::VideoPlayer>();
  video->SetActive(false);
  GameObject* black = GameObject::Create("Black", root->transform());
  black->transform()->set_localPosition({0, 0, 1});
  auto* cover = black->AddComponent<SpriteRenderer>();
  // Starts fully transparent and inactive, so nothing is dark until PlayCinematic activates it and
  // SetCover raises its alpha.
  cover->set_color({0, 0, 0, 0});
  cinematic->Black = cover;
  black->SetActive(false);
  return cinematic;
}

void StreamCinematic::Awake() { Handle(messages::kClicked, &StreamCinematic::Skip); }

void StreamCinematic::InitCinematic() {
  if (!cinematicVideoPlayer) return;
  cinematicVideoPlayer->gameObject()->SetActive(true);
  StartCoroutine(Prepare());
}

// Loads the clip and readies the player in the background. preparation_ tells Play how far this
// got, above all that NoClip means waiting longer is pointless.
engine::Routine StreamCinematic::Prepare() {
  preparation_ = Preparation::Loading;
  auto load = platform::VideoLibrary::Current().LoadAsync(kClipName);
  co_await load;
  auto clip = load->clip();
  if (!clip || !cinematicVideoPlayer) {
    engine::Debug::LogWarning(std::string(kMissingClipLog) + kClipName);
    preparation_ = Preparation::NoClip;
    co_return;
  }
  engine::Ref<platform::VideoPlayer> player = cinematicVideoPlayer;
  player->set_clip(clip);
  player->Prepare();
  // Also true once the player is destroyed, so the wait cannot hang on an object that no longer
  // exists.
  auto prepared = [player] { return !player || player->isPrepared(); };
  co_await engine::WaitUntil(prepared);
  preparation_ = Preparation::Ready;
}

void StreamCinematic::PlayCinematic(std::function<void()> ended) {
  endedCallback = std::move(ended);
  IsPlaying = true;
  if (auto* catcher = GetComponent<engine::BoxCollider2D>()) catcher->set_enabled(true);
  if (Black) Black->gameObject()->SetActive(true);
  engine::Ref<StreamCinematic> self(this);
  // The film starts only behind a full cover: one second of fade here, then half a second of sound
  // fade in Play, so the picture appears after 1.5 seconds at the earliest.
  engine::Tweens::Value(0, 1, kCoverFadeSeconds, [self](float v) {
    if (self) self->SetCover(v);
  }).OnComplete([self] {
    // A skip during the cover's fade has already ended the show.
    if (!self || !self->IsPlaying) return;
    if (self->cinematicVideoPlayer) {
      // The handle is kept so that a skip or a missing clip can remove this listener again.
      self->endHandler_ =
          self->cinematicVideoPlayer->AddLoopPointReached([owner = self](platform::VideoPlayer*) {
            if (owner) owner->EndReached();
          });
    }
    self->StartCoroutine(self->Play());
  });
}

engine::Routine StreamCinematic::Play() {
  if (auto* audio = AudioHandler::Instance()) audio->FadeOutVolume(kSoundFadeSeconds);
  co_await Yielders::Get(kSoundFadeSeconds);
  engine::Ref<StreamCinematic> self(this);
  // The wait ends when the show was skipped, the player is gone or ready, no clip was found, or
  // preparation never began. The last case matters when InitCinematic was not called, as nothing
  // would ever become ready.
  auto settled = [self] {
    if (!self || !self->IsPlaying) return true;
    const auto& player = self->cinematicVideoPlayer;
    return !player || player->isPrepared() || self->preparation_ == Preparation::NoClip ||
           self->preparation_ == Preparation::NotStarted;
  };
  co_await engine::WaitUntil(settled);
  if (!IsPlaying) co_return;
  if (!cinematicVideoPlayer || !cinematicVideoPlayer->isPrepared()) {
    // Without a clip there is nothing to show: end as a finished clip ends,
    // so start-up goes on.
    engine::Debug::LogWarning(std::string(kMissingClipLog) + kClipName);
    IsPlaying = false;
    _endHandled = true;
    if (cinematicVideoPlayer) cinematicVideoPlayer->RemoveLoopPointReached(endHandler_);
    RunEndedCallback();
    FadeCoverOut();
    co_return;
  }
  cinematicVideoPlayer->Play();
  engine::Ref<platform::VideoPlayer> player = cinematicVideoPlayer;
  engine::Tweens::Value(0, 1, kPictureFadeInSeconds, [player](float v) {
    if (player) player->set_targetCameraAlpha(v);
  });
}

// The first tap is only counted; the second fades sound and picture together for a second, then
// stops the player and ends the show. Further taps find IsPlaying false and do nothing.
void StreamCinematic::Skip() {
  ++taps;
  if (taps <= 1 || !IsPlaying) return;
  if (cinematicVideoPlayer) cinematicVideoPlayer->RemoveLoopPointReached(endHandler_);
  IsPlaying = false;
  engine::Ref<StreamCinematic> self(this);
  engine::Tweens::Value(1, 0, kSkipFadeSeconds, [self](float v) {
    if (!self || !self->cinematicVideoPlayer) return;
    self->cinematicVideoPlayer->SetDirectAudioVolume(0, v);
    self->cinematicVideoPlayer->set_targetCameraAlpha(v);
  }).OnComplete([self] {
    if (!self) return;
    if (self->cinematicVideoPlayer) self->cinematicVideoPlayer->Stop();
    self->RunEndedCallback();
    self->FadeCoverOut();
  });
}

// Holds the last picture for a second and fades it for another, so start-up goes on 2 seconds
// after the clip's end. The cover then waits 0.5 seconds and fades for 1, and the object goes
// after 3.5 seconds in all.
void StreamCinematic::EndReached() {
  if (_endHandled) return;
  IsPlaying = false;
  _endHandled = true;
  engine::Ref<StreamCinematic> self(this);
  engine::Tweens::Value(1, 0, kPictureFadeOutSeconds,
                        [self](float v) {
                          if (self && self->cinematicVideoPlayer)
                            self->cinematicVideoPlayer->set_targetCameraAlpha(v);
                        })
      .SetDelay(kLastPictureHoldSeconds)
      .OnComplete([self] {
        if (!self) return;
        self->RunEndedCallback();
        self->FadeCoverOut();
      });
}

void StreamCinematic::RunEndedCallback() {
  // Start-up goes on exactly once, however the show ended.
  if (callbackRun_) return;
  callbackRun_ = true;
  if (endedCallback) endedCallback();
}

// Called after the ended callback, so the next step begins while the screen is still black.
void StreamCinematic::FadeCoverOut() {
  engine::Ref<StreamCinematic> self(this);
  engine::Tweens::Value(1, 0, kCoverFadeSeconds,
                        [self](float v) {
                          if (self) self->SetCover(v);
                        })
      .SetDelay(kCoverOutDelaySeconds)
      .OnComplete([self] {
        if (self) self->KillMe();
      });
}

// Maps 0 to transparent and 1 to solid black; 0.5 gives black at half alpha.
void StreamCinematic::SetCover(float value) {
  if (Black) Black->set_color(engine::Color::Lerp({0, 0, 0, 0}, {0, 0, 0, 1}, value));
}

// Brings back the sound that Play faded out, then removes the player, the cover and this object
// itself.
void StreamCinematic::KillMe() {
  if (auto* audio = AudioHandler::Instance()) audio->FadeInVolume(kSoundFadeSeconds);
  if (cinematicVideoPlayer) engine::Destroy(cinematicVideoPlayer.get());
  if (Black) engine::Destroy(Black->gameObject());
  engine::Destroy(gameObject());
}

}  // namespace game
