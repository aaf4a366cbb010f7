#pragma once

// A mixer asset with named groups (where sources send their sound) and exposed float
// parameters (for example a group's attenuation in decibels). Held by shared_ptr:
// mixers are assets shared by every source and component that names them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class AudioMixer;

// One group of a mixer. volumeParameter names the exposed parameter that holds this
// group's attenuation in decibels (empty: none).
struct AudioMixerGroup {
  std::string name;
  std::string volumeParameter;
  std::weak_ptr<AudioMixer> audioMixer;
  std::weak_ptr<AudioMixerGroup> parent;  // empty for the master group
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with its master group "Master".
  static std::shared_ptr<AudioMixer> Create(std::string_view name);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }

  // Declares a parameter that SetFloat/GetFloat may use, with its default value.
  void ExposeParameter(std::string_view parameter, float defaultValue);
  [[nodiscard]] bool HasParameter(std::string_view parameter) const noexcept;
  // False (and no change) for a parameter that is not exposed.
  bool SetFloat(std::string_view parameter, float value);
  // False for a parameter that is not exposed; value is then left unchanged.
  bool GetFloat(std::string_view parameter, float& value) const;
  // Back to the default value; false for a parameter that is not exposed.
  bool ClearFloat(std::string_view parameter);

  [[nodiscard]] std::shared_ptr<AudioMixerGroup> master() const noexcept { return groups_.front(); }
  // A new group under parent (the master when null).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view name,
                                            std::string_view volumeParameter = {},
                                            const std::shared_ptr<AudioMixerGroup>& parent = {});
  // Groups whose name contains the text ("" gives all).
  [[nodiscard]] std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
      std::string_view text) const;

  // Linear gain of a group: the product, from it up to the master, of 10^(dB / 20)
  // for each group's volume parameter (1 for groups without one).
  [[nodiscard]] float GroupGain(const AudioMixerGroup& group) const;

 private:
  explicit AudioMixer(std::string_view name) : name_(name) {}
  struct Parameter {
    std::string name;
    float value;
    float defaultValue;
  };
  Parameter* Find(std::string_view parameter) noexcept;
  const Parameter* Find(std::string_view parameter) const noexcept;

  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace gw
