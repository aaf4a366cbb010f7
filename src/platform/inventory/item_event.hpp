#pragma once

// A list of listeners called in order when the kit raises an event (items saved,
// items loaded, inventory update, open/close, equip). Listeners added or removed
// while the event runs take effect from the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gw {

template <class... Args>
class ItemEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; the returned id removes it again.
  std::uint32_t AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(std::uint32_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() noexcept { listeners_.clear(); }
  [[nodiscard]] std::size_t listenerCount() const noexcept { return listeners_.size(); }

  // Calls every listener present when the raise began.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    std::uint32_t id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  std::uint32_t lastId_ = 0;
};

}  // namespace gw
