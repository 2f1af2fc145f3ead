#pragma once
// A sound player. Playback time moves with real (unscaled) time times the
// pitch, so pausing the game does not pause sounds and a raised pitch ends
// a clip sooner; a source that does not loop stops at the end of its clip.
//
// Audible rule: a source is audible when it is playing (not paused) on an
// active object with the component enabled, is not muted, its volume is
// above 0, the listener volume is above 0, and its output mixer group (if
// any) and every group above it have a level above -80 dB.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  // Plays each time the source is enabled.
  bool playOnAwake = true;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  float volume() const { return volume_; }
  void set_volume(float v);
  // Playback speed and tone: 1 is the clip as recorded. Kept in [0, 3];
  // sources play forwards only.
  float pitch() const { return pitch_; }
  void set_pitch(float p);

  // Starts the clip from the beginning, restarting it when already playing.
  // Does nothing without a clip or on a disabled source.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  double time() const { return time_; }
  void set_time(double seconds);

  bool isAudible() const;
  // Every audible source of the loaded scenes.
  static std::vector<AudioSource*> AudibleSources();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1;
  float pitch_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  long startFrame_ = -1;  // playback does not advance in the frame it started
};

}  // namespace engine
