#pragma once

// A sound asset: a name and a length in seconds. A plain shared value: copies refer to
// the same clip and compare equal; a default AudioClip is "no clip".

#include <memory>
#include <string>
#include <string_view>

namespace gw {

class AudioClip {
 public:
  AudioClip() noexcept = default;
  // A clip; a negative or NaN length is taken as 0.
  AudioClip(std::string_view name, float lengthSeconds);

  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] float length() const noexcept { return data_ ? data_->length : 0.f; }
  explicit operator bool() const noexcept { return data_ != nullptr; }
  [[nodiscard]] bool operator==(const AudioClip& o) const noexcept { return data_ == o.data_; }

 private:
  struct Data {
    std::string name;
    float length;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace gw
