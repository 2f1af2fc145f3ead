/*
 * Builds a tree of groups under one master and answers whether sound passes up through it. The
 * mixer owns its groups and they point back with raw pointers, so the handles given out hold the
 * mixer itself. Bound levels are looked up by parameter name at each call, so SetFloat takes
 * effect at once on every group bound to that name.
 */
#include "engine/AudioMixer.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixerGroup::audioMixer() const {
  return mixer_ ? mixer_->shared_from_this() : nullptr;
}

float AudioMixerGroup::Level() const {
  float dB = volume;
  // GetFloat leaves dB alone for an unknown name, so the fixed volume remains the fallback.
  if (!parameter_.empty() && mixer_) mixer_->GetFloat(parameter_, &dB);
  return dB;
}

bool AudioMixerGroup::Passes() const {
  // The negated comparison also makes a NaN level count as silence.
  for (const AudioMixerGroup* g = this; g; g = g->parent_)
    if (!(g->Level() > AudioMixer::kSilence)) return false;
  return true;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name,
                                               const std::string& masterVolumeParameter) {
  std::shared_ptr<AudioMixer> m(new AudioMixer());
  m->name_ = std::move(name);
  auto master = std::make_unique<AudioMixerGroup>();
  master->name_ = "Master";
  master->mixer_ = m.get();
  master->parameter_ = masterVolumeParameter;
  m->groups_.push_back(std::move(master));
  if (!masterVolumeParameter.empty()) m->ExposeParameter(masterVolumeParameter);
  return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* g) {
  // Shares the mixer's own reference count while pointing at the group; the mixer must therefore
  // already be held by a shared_ptr.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() { return Share(groups_.front().get()); }

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (auto& g : groups_) out.push_back(Share(g.get()));
  return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      const std::string& volumeParameter,
                                                      AudioMixerGroup* parent) {
  auto g = std::make_unique<AudioMixerGroup>();
  g->name_ = std::move(groupName);
  g->mixer_ = this;
  g->parent_ = groups_.front().get();
  // A parent from another mixer matches nothing here and leaves the master in place.
  for (auto& own : groups_)
    if (own.get() == parent) g->parent_ = parent;
  g->parameter_ = volumeParameter;
  // A name already exposed keeps its value, since ExposeParameter would overwrite it with 0 dB.
  if (!volumeParameter.empty() && !GetFloat(volumeParameter, nullptr))
    ExposeParameter(volumeParameter);
  groups_.push_back(std::move(g));
  return Share(groups_.back().get());
}

void AudioMixer::ExposeParameter(const std::string& name, float dB) {
  for (auto& p : parameters_)
    if (p.name == name) {
      p.value = dB;
      return;
    }
  parameters_.push_back({name, dB});
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
  for (auto& p : parameters_)
    if (p.name == name) {
      p.value = dB;
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(const std::string& name, float* dB) const {
  for (const auto& p : parameters_)
    if (p.name == name) {
      if (dB) *dB = p.value;
      return true;
    }
  return false;
}

}  // namespace engine
