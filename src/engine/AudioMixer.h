#pragma once
// Audio mixers in decibels: 0 dB is full level and -80 dB is silence. A
// mixer has a master group and further groups below it; a group's level is
// either fixed or bound to one of the mixer's exposed parameters, which
// game code sets by name. A group whose level, or any of whose ancestors'
// levels, is at or below -80 dB silences what plays through it. Like an
// asset, a mixer stays alive while anything holds it or one of its groups.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixer> audioMixer() const;
  // The group above, null for the master group.
  AudioMixerGroup* parent() const { return parent_; }
  // The exposed parameter that sets this group's level, or empty.
  const std::string& volumeParameter() const { return parameter_; }
  // The level when no parameter is bound, in dB.
  float volume = 0;
  // The group's own level in dB.
  float Level() const;
  // True when neither this group nor any above it is at or below -80 dB.
  bool Passes() const;

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixer* mixer_ = nullptr;
  AudioMixerGroup* parent_ = nullptr;
  std::string parameter_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kSilence = -80;

  // A mixer with its master group; a non-empty parameter name binds the
  // master level to a new exposed parameter of that name.
  static std::shared_ptr<AudioMixer> Create(std::string name,
                                            const std::string& masterVolumeParameter = "");

  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> masterGroup();
  // A group below parent (the master group when null or not of this
  // mixer). A non-empty parameter name is exposed, at 0 dB unless it
  // already is.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName,
                                            const std::string& volumeParameter = "",
                                            AudioMixerGroup* parent = nullptr);
  std::vector<std::shared_ptr<AudioMixerGroup>> groups();

  void ExposeParameter(const std::string& name, float dB = 0);
  // False, changing nothing, for a name that is not exposed.
  bool SetFloat(const std::string& name, float dB);
  bool GetFloat(const std::string& name, float* dB) const;

 private:
  AudioMixer() = default;
  // A handle on one of our groups that keeps the whole mixer alive.
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* g);

  struct Parameter {
    std::string name;
    float value;
  };
  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
