/*
 * Runs the game's sound hub: one object that outlives scene changes and holds the audio sources,
 * the mixer groups and access to the stored volumes. Instance creates it on first use, either from
 * a template or from the tables below. Plays find a source and, apart from the secondary and small
 * button sounds, start it through a coroutine that can wait first. Stops and fades are coroutines
 * too, built on one shared value stepper. Mixer levels are in decibels, while the volume of a
 * single source is linear.
 */
#include "game/ui/AudioHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

using engine::AudioSource;
using SourceRef = AudioHandler::SourceRef;

// The hub object, named as the template's last path segment.
constexpr const char* kHubName = "AudioHandler";
// Master levels in decibels at the two ends of a fade of the whole sound; 0 leaves the loudness
// unchanged.
constexpr float kFadedOutMaster = -50;
constexpr float kFadedInMaster = 0;

// Waits are cached by value, so keep odd values out of the cache.
float SafeSeconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0f; }

// Stored levels are decibels no higher than 0, which is full volume. A higher or non-finite value
// is replaced by 0 in the preferences as well, so this read can also write.
float ReadVolume(const char* key) {
  float v = engine::PlayerPrefs::GetFloat(key, 0);
  if (!std::isfinite(v) || v > 0) {
    engine::PlayerPrefs::SetFloat(key, 0);
    return 0;
  }
  return v;
}

// The source can be destroyed during the wait, so it is tested afterwards. The volume is set only
// when the sound starts, which keeps an earlier play of the same source from changing level too
// soon.
engine::Routine PlayAfterDelay(SourceRef source, float volume, float delay) {
  co_await Yielders::Get(delay);
  if (!source) co_return;
  source->set_volume(volume);
  source->Play();
}

// Looks once a frame. The first sound ending and its source being destroyed both let the second
// one play.
engine::Routine PlayWhenEnded(SourceRef first, SourceRef then, float volume) {
  while (first && first->isPlaying()) co_await engine::NextFrame{};
  if (!then) co_return;
  then->set_volume(volume);
  then->Play();
}

// The template's sources: field, object and clip name, clip length, loop,
// and whether it is music (else an effect).
struct SoundSlot {
  // A pointer to member, so that BuildTemplate can fill the hub's field straight from the row.
  SourceRef AudioHandler::*field;
  const char* name;
  // In seconds. 0 leaves the source without a clip, as for svooshPlayer, which is given one at
  // each play.
  double length;
  bool loop;
  bool music;
};

// A source field without a row here stays empty in a hub built from this table, and playing it
// then does nothing.
const SoundSlot kSounds[] = {
    {&AudioHandler::correctSource, "correctSource", 0.8, false, false},
    {&AudioHandler::wrongSource, "wrongSource", 0.7, false, false},
    {&AudioHandler::allCorrectSource, "allCorrectSource", 2.4, false, false},
    {&AudioHandler::diplomaSource, "diplomaSource", 3.0, false, false},
    {&AudioHandler::grabSource, "grabSource", 0.3, false, false},
    {&AudioHandler::qzTicketUsedSource, "qzTicketUsedSource", 0.9, false, false},
    {&AudioHandler::clock15Source, "clock15Source", 1.0, true, false},
    {&AudioHandler::clock5Source, "clock5Source", 1.0, true, false},
    {&AudioHandler::jobSuccessSource, "jobSuccessSource", 2.6, false, false},
    {&AudioHandler::jobFailedSource, "jobFailedSource", 2.2, false, false},
    {&AudioHandler::jobSalary, "jobSalary", 1.6, false, false},
    {&AudioHandler::jobToplistUpdatedSource, "jobToplistUpdatedSource", 1.4, false, false},
    {&AudioHandler::cityCompletedSource, "cityCompletedSource", 3.2, false, false},
    {&AudioHandler::energyDrink, "energyDrink", 1.1, false, false},
    {&AudioHandler::downRightMenuOpen, "downRightMenuOpen", 0.35, false, false},
    {&AudioHandler::downRightMenuClose, "downRightMenuClose", 0.35, false, false},
    {&AudioHandler::shine, "shine", 1.5, true, false},
    {&AudioHandler::fanfare, "fanfare", 2.8, false, false},
    {&AudioHandler::questionSlideInSingle, "questionSlideInSingle", 0.5, false, false},
    {&AudioHandler::questionSlideInImage, "questionSlideInImage", 0.5, false, false},
    {&AudioHandler::questionSlideDown, "questionSlideDown", 0.5, false, false},
    {&AudioHandler::talkStart, "talkStart", 0.6, false, false},
    {&AudioHandler::talkNextBubble, "talkNextBubble", 0.3, false, false},
    {&AudioHandler::lockShake, "lockShake", 0.7, false, false},
    {&AudioHandler::lockUnlock, "lockUnlock", 1.2, false, false},
    {&AudioHandler::passportNotification, "passportNotification", 0.9, false, false},
    {&AudioHandler::bagOpen, "bagOpen", 0.5, false, false},
    {&AudioHandler::bagClose, "bagClose", 0.5, false, false},
    {&AudioHandler::bagPage, "bagPage", 0.3, false, false},
    {&AudioHandler::bagNewItem, "bagNewItem", 0.8, false, false},
    {&AudioHandler::touristCenterEnter, "touristCenterEnter", 1.0, false, false},
    {&AudioHandler::touristCenterLeave, "touristCenterLeave", 1.0, false, false},
    {&AudioHandler::touristCenterBuy, "touristCenterBuy", 0.9, false, false},
    {&AudioHandler::sightUnlock, "sightUnlock", 1.8, false, false},
    {&AudioHandler::newClaim, "newClaim", 1.3, false, false},
    {&AudioHandler::buySound, "buySound", 0.9, false, false},
    {&AudioHandler::chestGuitarClaim, "chestGuitarClaim", 2.0, false, false},
    {&AudioHandler::mainTheme, "mainTheme", 96.0, true, true},
    {&AudioHandler::sleepingSource, "sleepingSource", 2.5, false, false},
    {&AudioHandler::counting, "counting", 0.5, true, false},
    {&AudioHandler::coinsCounting, "coinsCounting", 0.5, true, false},
    {&AudioHandler::coinsFalling, "coinsFalling", 1.6, false, false},
    {&AudioHandler::ticketsCounting, "ticketsCounting", 0.5, true, false},
    {&AudioHandler::ticketsFalling, "ticketsFalling", 1.6, false, false},
    {&AudioHandler::primaryButtonDown, "primaryButtonDown", 0.15, false, false},
    {&AudioHandler::primaryButtonUp, "primaryButtonUp", 0.15, false, false},
    {&AudioHandler::secondaryButtonDown, "secondaryButtonDown", 0.12, false, false},
    {&AudioHandler::svooshPlayer, "svooshPlayer", 0, false, false},
    {&AudioHandler::cityNightNoise, "cityNightNoise", 60.0, true, true},
};

// Describes a field that holds several numbered sources of equal length, none of which loop.
struct ListSpec {
  std::vector<SourceRef> AudioHandler::*field;
  const char* name;
  // Also sets the indexes that PlayIndexed accepts: a count of 6 allows 0 to 5.
  int count;
  double length;
};

const ListSpec kLists[] = {
    {&AudioHandler::talkWords, "talkWords", 6, 0.12},
    {&AudioHandler::barSound, "barSound", 5, 0.2},
    {&AudioHandler::globeRotateSound, "globeRotateSound", 6, 1.2},
};

// Lengths in seconds of the clips from which each swoosh is picked at random.
const double kSvooshLengths[] = {0.35, 0.4, 0.45};

}  // namespace

// ---- access ------------------------------------------------------------

AudioHandler* AudioHandler::Instance() {
  // A reference, so that what the new hub's Awake stores during Instantiate is seen in the checks
  // further down.
  auto& slot = engine::InstanceSlot<AudioHandler>();
  if (slot) return slot.get();
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  // A missing template is not fatal. The fallback is wrapped as a prefab too, so both cases go
  // through the same Instantiate.
  if (!prefab) {
    engine::Debug::LogWarning(std::string("No template at ") + kTemplatePath +
                              "; building the sound hub in place.");
    prefab = engine::Prefab(kHubName, &AudioHandler::BuildTemplate);
  }
  engine::GameObject* obj = engine::Instantiate(prefab);
  // Inside a scene build its Awake comes later; take the hub now.
  if (!slot && obj)
    if (auto* hub = obj->GetComponent<AudioHandler>()) {
      // When the delayed Awake does run, it finds its own hub in the slot and keeps it.
      slot = hub;
      engine::DontDestroyOnLoad(obj);
    }
  return slot.get();
}

// Gives every source a child object of its own below the root, so keeping the root across scene
// loads keeps them all.
engine::GameObject* AudioHandler::BuildTemplate() {
  using namespace engine;
  GameObject* root = GameObject::Create(kHubName);
  auto* hub = root->AddComponent<AudioHandler>();
  // The mixer parameters bear the names of the preference keys, which lets the volume setters use
  // one name for both.
  hub->audioMixer = AudioMixer::Create("AudioHandlerMixer", kMasterVolume);
  hub->MusicMixer = hub->audioMixer->AddGroup("Music", kMusicVolume);
  hub->EffectsMixer = hub->audioMixer->AddGroup("Effects", kEffectsVolume);

  auto makeSource = [&](const std::string& name, double length, bool loop, bool music) {
    GameObject* child = GameObject::Create(name, root->transform());
    auto* s = child->AddComponent<AudioSource>();
    // Otherwise the sources could sound as soon as the hub is created.
    s->playOnAwake = false;
    s->loop = loop;
    if (length > 0) s->clip = AudioClip::Create(name, length);
    s->outputAudioMixerGroup = music ? hub->MusicMixer : hub->EffectsMixer;
    return s;
  };
  for (const auto& sound : kSounds)
    hub->*sound.field = makeSource(sound.name, sound.length, sound.loop, sound.music);
  // List sources get numbered names, such as barSound0 to barSound4, in the order of their index.
  for (const auto& sound : kLists)
    for (int i = 0; i < sound.count; ++i)
      (hub->*sound.field)
          .push_back(makeSource(sound.name + std::to_string(i), sound.length, false, false));
  // Counts from 1, giving svoosh1 to svoosh3. These clips have no sources of their own and take
  // turns on svooshPlayer.
  int n = 1;
  for (double length : kSvooshLengths)
    hub->svooshClips.push_back(AudioClip::Create("svoosh" + std::to_string(n++), length));
  return root;
}

// Draws evenly with the world's random generator. Both bounds are inclusive, hence the size minus
// 1; an empty list has to leave first, because that subtraction would wrap around.
AudioHandler::ClipPtr AudioHandler::GetRandomClip(const std::vector<ClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
  return clips[pick(engine::World::Current().random())];
}

// The first hub to wake keeps the slot and a later one destroys itself. That destruction is not
// immediate, so the duplicate still runs to the last line here and can reach Start, which tests
// for it.
void AudioHandler::Awake() {
  auto& slot = engine::InstanceSlot<AudioHandler>();
  if (!slot)
    slot = this;
  else if (slot.get() != this)
    engine::Destroy(gameObject());
  engine::DontDestroyOnLoad(gameObject());
}

void AudioHandler::Start() {
  if (engine::InstanceSlot<AudioHandler>().get() != this) return;  // a second hub on its way out
  // Writing the stored levels back through the setters is what brings them to the mixers.
  set_MusicVolume(MusicVolume());
  set_EffectsVolume(EffectsVolume());
  // Gives FadeInMusicVolume a target even if no fade-out came before it.
  originalMusicVolume = MusicVolume();
}

// ---- volumes and mixers ------------------------------------------------

float AudioHandler::MusicVolume() const { return ReadVolume(kMusicVolume); }

float AudioHandler::EffectsVolume() const { return ReadVolume(kEffectsVolume); }

// The level is stored first because RefreshMixers hands the stored one to the mixers it finds.
// SetOnMixers then also reaches the hub's own mixer, which the refresh lists without setting.
// Expects a level no higher than 0, since ReadVolume resets anything above.
void AudioHandler::set_MusicVolume(float dB) {
  engine::PlayerPrefs::SetFloat(kMusicVolume, dB);
  RefreshMixers();
  SetOnMixers(kMusicVolume, dB);
  engine::PlayerPrefs::Save();
}

// Keeps the same order as the music setter, for the same reason.
void AudioHandler::set_EffectsVolume(float dB) {
  engine::PlayerPrefs::SetFloat(kEffectsVolume, dB);
  RefreshMixers();
  SetOnMixers(kEffectsVolume, dB);
  engine::PlayerPrefs::Save();
}

// Rebuilds the list from the sources that exist now, so mixers that came with a scene take on the
// stored volumes and those no longer in use drop out. The hub's own mixer goes first, and
// FadeOutVolume reads its starting level from the front.
void AudioHandler::RefreshMixers() {
  mixers.clear();
  if (audioMixer) mixers.push_back(audioMixer);
  for (AudioSource* s : engine::FindObjectsOfType<AudioSource>()) {
    if (!s->outputAudioMixerGroup) continue;
    auto mixer = s->outputAudioMixerGroup->audioMixer();
    // Sources often share a mixer, so each one is listed and set once. The hub's own is already in
    // the list and keeps its present level, even in the middle of a fade.
    if (!mixer || std::find(mixers.begin(), mixers.end(), mixer) != mixers.end()) continue;
    mixer->SetFloat(kMusicVolume, MusicVolume());
    mixer->SetFloat(kEffectsVolume, EffectsVolume());
    mixers.push_back(mixer);
  }
}

void AudioHandler::SetOnMixers(const char* parameter, float dB) {
  for (auto& m : mixers)
    if (m) m->SetFloat(parameter, dB);
}

// ---- fades -------------------------------------------------------------
// A small value step of our own: one value per frame of game time, eased.

engine::Routine AudioHandler::Fade(float from, float to, float time, Ease ease,
                                   std::function<void(float)> step, std::function<void()> done) {
  double elapsed = 0;
  for (;;) {
    // Waits before the first step, so the start value itself is never sent and a fade of 0 seconds
    // still takes a frame to reach its end.
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    double t = time > 0 ? std::min(1.0, elapsed / time) : 1.0;
    // Rounding can leave t a hair below 1; snapping it makes the last step land on the end value
    // and lets the loop finish.
    if (t > 1 - 1e-9) t = 1;
    double k = t;
    // InSine starts gently and OutSine ends gently; Linear keeps k equal to t. Halfway from 0 to
    // -50, InSine has k 0.29 and gives about -14.6, while OutSine has k 0.71 and gives about
    // -35.4.
    if (ease == Ease::InSine) k = 1 - std::cos(t * std::numbers::pi / 2);
    if (ease == Ease::OutSine) k = std::sin(t * std::numbers::pi / 2);
    step(static_cast<float>(from + (to - from) * k));
    if (t >= 1) break;
  }
  // Runs in the same frame as the final step. A fade stopped early never gets here.
  if (done) done();
}

// Starts at -50 decibels whatever the present level is. Each step also opens the listener, which
// FadeOutVolume leaves at 0; it stays shut until the first step on the next frame.
void AudioHandler::FadeInVolume(float time) {
  RefreshMixers();
  StartCoroutine(Fade(kFadedOutMaster, kFadedInMaster, SafeSeconds(time), Ease::OutSine,
                      [this](float v) {
                        engine::AudioListener::set_volume(1);
                        SetOnMixers(kMasterVolume, v);
                      },
                      {}));
}

void AudioHandler::FadeOutVolume(float time) {
  RefreshMixers();
  float from = 0;
  // Starts from the present master level so that there is no jump when it is already lowered.
  // Without a mixer or a readable parameter it starts from 0.
  if (mixers.empty() || !mixers.front()->GetFloat(kMasterVolume, &from)) from = 0;
  // -50 decibels is very quiet but not silent, so the listener is closed once the fade has ended.
  StartCoroutine(Fade(
      from, kFadedOutMaster, SafeSeconds(time), Ease::InSine,
      [this](float v) { SetOnMixers(kMasterVolume, v); },
      [] { engine::AudioListener::set_volume(0); }));
}

void AudioHandler::FadeOutMusicVolume(float time) {
  RefreshMixers();
  // The fade moves the mixer parameter and not the preference, so the stored level remains
  // available here.
  originalMusicVolume = MusicVolume();
  // Only the music parameter goes down. The listener is set fully open at the end, so other sounds
  // can still be heard.
  StartCoroutine(Fade(
      MusicVolume(), engine::AudioMixer::kSilence, SafeSeconds(time), Ease::InSine,
      [this](float v) { SetOnMixers(kMusicVolume, v); },
      [] { engine::AudioListener::set_volume(1); }));
}

void AudioHandler::FadeInMusicVolume(float time) {
  RefreshMixers();
  StartCoroutine(Fade(MusicVolume(), originalMusicVolume, SafeSeconds(time), Ease::OutSine,
                      [this](float v) {
                        engine::AudioListener::set_volume(1);
                        SetOnMixers(kMusicVolume, v);
                      },
                      {}));
}

// ---- plays -------------------------------------------------------------

void AudioHandler::PlayLater(const SourceRef& source, float volume, float delay) {
  // An empty field is skipped without a message, so the play methods that lead here need no test
  // of their own.
  if (!source) return;
  // The coroutine takes its own copy of the reference, as it can run on after the caller has
  // returned.
  StartCoroutine(PlayAfterDelay(source, volume, SafeSeconds(delay)));
}

void AudioHandler::PlayUnlessPlaying(const SourceRef& source, float volume, float delay) {
  // Tested at the time of the call, not after the delay.
  if (source && source->isPlaying()) return;
  PlayLater(source, volume, delay);
}

void AudioHandler::PlayIndexed(const std::vector<SourceRef>& list, int index, const char* what,
                               float volume, float delay) {
  // An index outside the list is logged and skipped, not wrapped: with five bar sounds, 4 is the
  // last valid one and 5 is refused.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Debug::LogError(std::string("AudioHandler: no ") + what + " sound " +
                            std::to_string(index) + " (there are " + std::to_string(list.size()) +
                            ").");
    return;
  }
  PlayLater(list[index], volume, delay);
}

// In the plays that follow, v is the linear volume of the source and d the delay in seconds. A
// negative or non-finite delay counts as none, by way of SafeSeconds.
void AudioHandler::PlayCorrectSound(float v, float d) { PlayLater(correctSource, v, d); }
void AudioHandler::PlayWrongSound(float v, float d) { PlayLater(wrongSource, v, d); }
void AudioHandler::PlayAllCorrectSound(float v, float d) { PlayLater(allCorrectSource, v, d); }
void AudioHandler::PlayDiplomaSound(float v, float d) { PlayLater(diplomaSource, v, d); }
void AudioHandler::PlayGrabSound(float v, float d) { PlayLater(grabSource, v, d); }
void AudioHandler::PlayQZTicketSound(float v, float d) { PlayLater(qzTicketUsedSource, v, d); }
// Both clock sounds loop according to the table, so they run on until their stop method is called.
void AudioHandler::PlayClock15Sound(float v, float d) { PlayLater(clock15Source, v, d); }
void AudioHandler::PlayClock5Sound(float v, float d) { PlayLater(clock5Source, v, d); }
void AudioHandler::PlayJobSuccessSound(float v, float d) { PlayLater(jobSuccessSource, v, d); }
void AudioHandler::PlayJobFailedSound(float v, float d) { PlayLater(jobFailedSource, v, d); }
void AudioHandler::PlayJobSalarySound(float v, float d) { PlayLater(jobSalary, v, d); }
void AudioHandler::PlayToplistSound(float v, float d) { PlayLater(jobToplistUpdatedSource, v, d); }
void AudioHandler::PlayCityCompletedSound(float v, float d) {
  PlayLater(cityCompletedSource, v, d);
}
void AudioHandler::PlayEnergyDrinkSound(float v, float d) { PlayLater(energyDrink, v, d); }
void AudioHandler::PlayDownRightMenuOpen(float v, float d) { PlayLater(downRightMenuOpen, v, d); }
void AudioHandler::PlayDownRightMenuClose(float v, float d) { PlayLater(downRightMenuClose, v, d); }
// Loops as well, and is ended by StopShineSound.
void AudioHandler::PlayShineSound(float v, float d) { PlayLater(shine, v, d); }
void AudioHandler::PlayFanfareSound(float v, float d) { PlayLater(fanfare, v, d); }
void AudioHandler::PlayQuestionSlideInSingleSound(float v, float d) {
  PlayLater(questionSlideInSingle, v, d);
}
void AudioHandler::PlayQuestionSlideInImageSound(float v, float d) {
  PlayLater(questionSlideInImage, v, d);
}
void AudioHandler::PlayQuestionSlideDownSound(float v, float d) {
  PlayLater(questionSlideDown, v, d);
}
void AudioHandler::PlayTalkStartSound(float v, float d) { PlayLater(talkStart, v, d); }
void AudioHandler::PlayTalkNextBubbleSound(float v, float d) { PlayLater(talkNextBubble, v, d); }
void AudioHandler::PlayLockShakeSound(float v, float d) { PlayLater(lockShake, v, d); }
void AudioHandler::PlayLockUnlockSound(float v, float d) { PlayLater(lockUnlock, v, d); }
void AudioHandler::PlayPassportNotificationSound(float v, float d) {
  PlayLater(passportNotification, v, d);
}
void AudioHandler::PlayBagOpenSound(float v, float d) { PlayLater(bagOpen, v, d); }
void AudioHandler::PlayBagCloseSound(float v, float d) { PlayLater(bagClose, v, d); }
void AudioHandler::PlayBagPageSound(float v, float d) { PlayLater(bagPage, v, d); }
void AudioHandler::PlayBagNewItemSound(float v, float d) { PlayLater(bagNewItem, v, d); }
void AudioHandler::PlayTouristCenterEnterSound(float v, float d) {
  PlayLater(touristCenterEnter, v, d);
}
void AudioHandler::PlayTouristCenterLeaveSound(float v, float d) {
  PlayLater(touristCenterLeave, v, d);
}
void AudioHandler::PlayTouristCenterBuySound(float v, float d) {
  PlayLater(touristCenterBuy, v, d);
}
void AudioHandler::PlaySightUnlockSound(float v, float d) { PlayLater(sightUnlock, v, d); }
void AudioHandler::PlayNewClaimSound(float v, float d) { PlayLater(newClaim, v, d); }
void AudioHandler::PlayBuySound(float v, float d) { PlayLater(buySound, v, d); }
void AudioHandler::PlayChestGuitarClaim(float v, float d) { PlayLater(chestGuitarClaim, v, d); }

// Has no test for a theme that is already running, unlike the counting sounds below.
void AudioHandler::PlayMainThemeSound(float v, float d) { PlayLater(mainTheme, v, d); }
void AudioHandler::PlaySleepingSound(float v, float d) { PlayLater(sleepingSource, v, d); }
// The counting and falling sounds leave a running play alone, so that repeated requests while a
// total changes do not make them stutter.
void AudioHandler::PlayCountingSound(float v, float d) { PlayUnlessPlaying(counting, v, d); }
void AudioHandler::PlayCoinsCountingSound(float v, float d) {
  PlayUnlessPlaying(coinsCounting, v, d);
}
void AudioHandler::PlayCoinsFallingSound(float v, float d) {
  PlayUnlessPlaying(coinsFalling, v, d);
}
void AudioHandler::PlayTicketsCountingSound(float v, float d) {
  PlayUnlessPlaying(ticketsCounting, v, d);
}
void AudioHandler::PlayTicketsFallingSound(float v, float d) {
  PlayUnlessPlaying(ticketsFalling, v, d);
}

void AudioHandler::PlaySvooshSound(float v, float d) {
  // Tested before the player is touched, so that an empty list is reported instead of playing
  // whatever clip was set before.
  if (svooshClips.empty()) {
    engine::Debug::LogError("AudioHandler: no swoosh clips to play.");
    return;
  }
  // All swooshes share this one player, and the clip is chosen at the call, before the delay has
  // passed.
  if (svooshPlayer) svooshPlayer->clip = GetRandomClip(svooshClips);
  PlayLater(svooshPlayer, v, d);
}

void AudioHandler::PlayTalkWordsSound(int i, float v, float d) {
  // The text names the list in the error message and has no part in choosing the sound.
  PlayIndexed(talkWords, i, "talk word", v, d);
}
void AudioHandler::PlayBarSound(int i, float v, float d) { PlayIndexed(barSound, i, "bar", v, d); }
void AudioHandler::PlayGlobeRotateSound(int i, float v, float d) {
  PlayIndexed(globeRotateSound, i, "globe rotation", v, d);
}

void AudioHandler::PlayPrimaryButtonDown(float v) { PlayLater(primaryButtonDown, v, 0); }

void AudioHandler::PlayPrimaryButtonUp(float v) {
  // After a quick tap the press sound is still running, so the release sound waits for it instead
  // of covering it. With the table's clip of 0.15 seconds, a release after 0.05 is heard about 0.1
  // seconds later.
  if (primaryButtonDown && primaryButtonDown->isPlaying()) {
    if (primaryButtonUp) StartCoroutine(PlayWhenEnded(primaryButtonDown, primaryButtonUp, v));
    return;
  }
  // The press sound has ended or does not exist, so there is nothing to wait for.
  PlayLater(primaryButtonUp, v, 0);
}

// Plays directly instead of through PlayLater, so no coroutine stands between the press and its
// sound.
void AudioHandler::PlaySecondaryButton(float v) {
  if (!secondaryButtonDown) return;
  secondaryButtonDown->set_volume(v);
  secondaryButtonDown->Play();
}

// Borrows the press source of the primary button, so the two cannot sound independently. Each play
// sets the volume anew, so a level left here does not carry over.
void AudioHandler::PlaySmallButton(float v) {
  if (!primaryButtonDown) return;
  primaryButtonDown->set_volume(v);
  primaryButtonDown->Play();
}

// ---- stops -------------------------------------------------------------

engine::Routine AudioHandler::Stopping(SourceRef source, float delay, float time) {
  co_await Yielders::Get(delay);
  if (!source) co_return;
  // Read after the delay, so it is the level in force when the stop really begins.
  const float remembered = source->volume();
  if (time > 0) {
    // The fade is a coroutine of its own beside this one. Its step tests the source, which can be
    // destroyed while the fade runs.
    engine::Coroutine fade = StartCoroutine(Fade(remembered, 0, time, Ease::Linear,
                                                 [source](float v) {
                                                   if (source) source->set_volume(v);
                                                 },
                                                 {}));
    co_await Yielders::Get(time);
    // The fade may have a last step due this frame; it must not land after
    // the volume is put back.
    StopCoroutine(fade);
  }
  if (!source) co_return;
  // Stops before putting the volume back; the other way round the sound would briefly return at
  // its old level. A source at 0.8 fades to 0, stops, and then reads 0.8 again.
  source->Stop();
  source->set_volume(remembered);
}

// Takes seconds to wait and then seconds to fade; a fade of 0 cuts the sound off at once when the
// wait is over.
void AudioHandler::StopSound(const SourceRef& audioSource, float delay, float time) {
  if (!audioSource) return;
  StartCoroutine(Stopping(audioSource, SafeSeconds(delay), SafeSeconds(time)));
}

void AudioHandler::StopCountingSound(float d, float t) { StopSound(counting, d, t); }
void AudioHandler::StopCoinsCountingSound(float d, float t) { StopSound(coinsCounting, d, t); }
void AudioHandler::StopTicketsCountingSound(float d, float t) { StopSound(ticketsCounting, d, t); }
void AudioHandler::StopShineSound(float d, float t) { StopSound(shine, d, t); }
// The theme and the clocks use a fixed fade of one second, and the caller chooses only the delay
// before it.
void AudioHandler::StopMainThemeSound(float d) { StopSound(mainTheme, d, 1); }
void AudioHandler::StopClock15Sound(float d) { StopSound(clock15Source, d, 1); }
void AudioHandler::StopClock5Sound(float d) { StopSound(clock5Source, d, 1); }

}  // namespace game
