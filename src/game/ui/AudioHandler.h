#pragma once
// The game's one persistent sound hub: a source per named sound, the
// player's music and effects volumes in dB, and fades of the whole mix or
// of the music over every mixer the loaded scenes use. Plays and stops run
// as routines on the hub, so they survive scene changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AudioHandler : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Sounds/AudioHandler";
  // Both the stored volume keys and the mixer parameters they feed.
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr const char* kMasterVolume = "MasterVolume";

  using SourceRef = engine::Ref<engine::AudioSource>;
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  // The live hub, created from the template when there is none.
  static AudioHandler* Instance();
  // Builds the template's objects (registered under kTemplatePath).
  static engine::GameObject* BuildTemplate();
  static ClipPtr GetRandomClip(const std::vector<ClipPtr>& clips);

  // Makes sure the hub exists; nothing else.
  void Init() {}

  // Stored levels in dB; a stored value above 0 reads as 0 and is written
  // back. The setters store, apply to every mixer and save.
  float MusicVolume() const;
  void set_MusicVolume(float dB);
  float EffectsVolume() const;
  void set_EffectsVolume(float dB);

  void FadeInVolume(float time = 1.5f);
  void FadeOutVolume(float time = 2);
  void FadeOutMusicVolume(float time = 2);
  void FadeInMusicVolume(float time = 1.5f);

  void PlayCorrectSound(float volume = 1, float delay = 0);
  void PlayWrongSound(float volume = 1, float delay = 0);
  void PlayAllCorrectSound(float volume = 1, float delay = 0);
  void PlayDiplomaSound(float volume = 1, float delay = 0);
  void PlayGrabSound(float volume = 1, float delay = 0);
  void PlayQZTicketSound(float volume = 1, float delay = 0);
  void PlayClock15Sound(float volume = 1, float delay = 0);
  void PlayClock5Sound(float volume = 1, float delay = 0);
  void PlayJobSuccessSound(float volume = 1, float delay = 0);
  void PlayJobFailedSound(float volume = 1, float delay = 0);
  void PlayJobSalarySound(float volume = 1, float delay = 0);
  void PlayToplistSound(float volume = 1, float delay = 0);
  void PlayCityCompletedSound(float volume = 1, float delay = 0);
  void PlayEnergyDrinkSound(float volume = 1, float delay = 0);
  void PlayDownRightMenuOpen(float volume = 1, float delay = 0);
  void PlayDownRightMenuClose(float volume = 1, float delay = 0);
  void PlayShineSound(float volume = 1, float delay = 0);
  void PlayFanfareSound(float volume = 1, float delay = 0);
  void PlayQuestionSlideInSingleSound(float volume = 1, float delay = 0);
  void PlayQuestionSlideInImageSound(float volume = 1, float delay = 0);
  void PlayQuestionSlideDownSound(float volume = 1, float delay = 0);
  void PlayTalkStartSound(float volume = 1, float delay = 0);
  void PlayTalkNextBubbleSound(float volume = 1, float delay = 0);
  void PlayLockShakeSound(float volume = 1, float delay = 0);
  void PlayLockUnlockSound(float volume = 1, float delay = 0);
  void PlayPassportNotificationSound(float volume = 1, float delay = 0);
  void PlayBagOpenSound(float volume = 1, float delay = 0);
  void PlayBagCloseSound(float volume = 1, float delay = 0);
  void PlayBagPageSound(float volume = 1, float delay = 0);
  void PlayBagNewItemSound(float volume = 1, float delay = 0);
  void PlayTouristCenterEnterSound(float volume = 1, float delay = 0);
  void PlayTouristCenterLeaveSound(float volume = 1, float delay = 0);
  void PlayTouristCenterBuySound(float volume = 1, float delay = 0);
  void PlaySightUnlockSound(float volume = 1, float delay = 0);
  void PlayNewClaimSound(float volume = 1, float delay = 0);
  void PlayBuySound(float volume = 1, float delay = 0);
  void PlayChestGuitarClaim(float volume = 1, float delay = 0);

  void PlayMainThemeSound(float volume = 0.6f, float delay = 0);
  void PlaySleepingSound(float volume = 0.82f, float delay = 0);
  // These five do nothing while their source is already playing.
  void PlayCountingSound(float volume = 1, float delay = 0);
  void PlayCoinsCountingSound(float volume = 1, float delay = 0);
  void PlayCoinsFallingSound(float volume = 1, float delay = 0);
  void PlayTicketsCountingSound(float volume = 1, float delay = 0);
  void PlayTicketsFallingSound(float volume = 1, float delay = 0);
  // Picks a random swoosh clip at the call.
  void PlaySvooshSound(float volume = 1, float delay = 0);
  void PlayTalkWordsSound(int wordsSoundIndex, float volume = 1, float delay = 0);
  void PlayBarSound(int barSoundIndex, float volume = 1, float delay = 0);
  void PlayGlobeRotateSound(int globeSoundIndex, float volume = 1, float delay = 0);
  void PlayPrimaryButtonDown(float volume = 0.4f);
  // Waits for the press sound to end when it is playing.
  void PlayPrimaryButtonUp(float volume = 0.4f);
  // Immediate: audible within the call.
  void PlaySecondaryButton(float volume = 0.5f);
  void PlaySmallButton(float volume = 0.5f);

  void StopCountingSound(float delay = 0, float time = 0);
  void StopCoinsCountingSound(float delay = 0, float time = 0);
  void StopTicketsCountingSound(float delay = 0, float time = 0);
  void StopShineSound(float delay = 0, float time = 0);
  void StopMainThemeSound(float delay = 0);
  void StopClock15Sound(float delay = 0);
  void StopClock5Sound(float delay = 0);
  // Any source: waits delay, fades it to silence over time, stops it and
  // puts its volume back.
  void StopSound(const SourceRef& audioSource, float delay = 0, float time = 1);

  void Awake() override;
  void Start() override;

  // Named sources.
  SourceRef correctSource, wrongSource, allCorrectSource, diplomaSource, grabSource,
      qzTicketUsedSource, clock15Source, clock5Source, jobSuccessSource, jobFailedSource, jobSalary,
      jobToplistUpdatedSource, cityCompletedSource, energyDrink, downRightMenuOpen,
      downRightMenuClose, shine, fanfare, questionSlideInSingle, questionSlideInImage,
      questionSlideDown, talkStart, talkNextBubble, lockShake, lockUnlock, passportNotification,
      bagOpen, bagClose, bagPage, bagNewItem, touristCenterEnter, touristCenterLeave,
      touristCenterBuy, sightUnlock, newClaim, buySound, chestGuitarClaim;
  SourceRef mainTheme, sleepingSource, counting, coinsCounting, coinsFalling, ticketsCounting,
      ticketsFalling, primaryButtonDown, primaryButtonUp, secondaryButtonDown;
  std::vector<SourceRef> talkWords;
  std::vector<SourceRef> barSound;
  std::vector<SourceRef> globeRotateSound;
  SourceRef svooshPlayer;
  std::vector<ClipPtr> svooshClips;
  // The city scene plays, fades and stops it itself.
  SourceRef cityNightNoise;

  std::shared_ptr<engine::AudioMixerGroup> EffectsMixer;
  std::shared_ptr<engine::AudioMixerGroup> MusicMixer;
  std::shared_ptr<engine::AudioMixer> audioMixer;
  // The hub's own mixer first, then every other mixer found at the last
  // refresh.
  std::vector<std::shared_ptr<engine::AudioMixer>> mixers;
  // The music level a music fade-in returns to.
  float originalMusicVolume = 0;

 private:
  enum class Ease { Linear, InSine, OutSine };

  void RefreshMixers();
  void SetOnMixers(const char* parameter, float dB);
  void PlayLater(const SourceRef& source, float volume, float delay);
  void PlayUnlessPlaying(const SourceRef& source, float volume, float delay);
  void PlayIndexed(const std::vector<SourceRef>& list, int index, const char* what, float volume,
                   float delay);
  engine::Routine Stopping(SourceRef source, float delay, float time);
  engine::Routine Fade(float from, float to, float time, Ease ease, std::function<void(float)> step,
                       std::function<void()> done);
};

}  // namespace game
