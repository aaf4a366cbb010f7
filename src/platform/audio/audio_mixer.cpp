/*
 * Keeps a mixer's exposed parameters and its groups, and turns decibel values into linear gain.
 * Create puts the master group first in groups_, and AddGroup falls back on that entry as parent.
 * The mixer owns its groups, while groups point back to mixer and parent weakly, so no ownership
 * cycle forms. GroupGain joins the two halves by looking up each group's volume parameter by name.
 */
#include "platform/audio/audio_mixer.hpp"

#include <cmath>

namespace gw {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string_view name) {
  // The constructor is private, which rules out make_shared; the shared_ptr must also exist before
  // AddGroup can call weak_from_this.
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(name));
  auto master = std::make_shared<AudioMixerGroup>();
  master->name = "Master";
  master->audioMixer = mixer;
  mixer->groups_.push_back(std::move(master));
  return mixer;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) noexcept {
  for (auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const noexcept {
  for (const auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string_view parameter, float defaultValue) {
  // Exposing a name again resets both its value and its default instead of adding a second entry.
  if (Parameter* p = Find(parameter)) {
    p->defaultValue = defaultValue;
    p->value = defaultValue;
    return;
  }
  parameters_.push_back({std::string(parameter), defaultValue, defaultValue});
}

bool AudioMixer::HasParameter(std::string_view parameter) const noexcept {
  return Find(parameter) != nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  Parameter* p = Find(parameter);
  // NaN is refused like an unknown name, which keeps it out of the gain product.
  if (!p || std::isnan(value)) return false;
  p->value = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const Parameter* p = Find(parameter);
  if (!p) return false;
  value = p->value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  Parameter* p = Find(parameter);
  if (!p) return false;
  p->value = p->defaultValue;
  return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(
    std::string_view name, std::string_view volumeParameter,
    const std::shared_ptr<AudioMixerGroup>& parent) {
  auto g = std::make_shared<AudioMixerGroup>();
  g->name = name;
  g->volumeParameter = volumeParameter;
  g->audioMixer = weak_from_this();
  g->parent = parent ? parent : groups_.front();
  groups_.push_back(g);
  return g;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view text) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& g : groups_)
    if (g->name.find(text) != std::string::npos) out.push_back(g);
  return out;
}

// A group at −20 dB under a master at −20 dB gives 0.1 × 0.1 = 0.01. A volume parameter that is
// not exposed leaves the gain as it is.
float AudioMixer::GroupGain(const AudioMixerGroup& group) const {
  float gain = 1.f;
  int guard = 0;  // a parent chain is a tree; the guard only stops a malformed loop
  std::shared_ptr<AudioMixerGroup> hold;
  for (const AudioMixerGroup* g = &group; g && guard < 64; ++guard) {
    float db = 0.f;
    if (!g->volumeParameter.empty() && GetFloat(g->volumeParameter, db))
      gain *= std::pow(10.f, db / 20.f);
    // hold keeps the parent alive while g points at it, since the link itself is weak.
    hold = g->parent.lock();
    g = hold.get();
  }
  return gain;
}

}  // namespace gw
