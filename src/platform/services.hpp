#pragma once

// Outside services (ads, game services, review, ...) registered on a world by type.
// A subsystem asks for the service it needs and treats a missing one as absent.
//
// Get is asked every frame by many behaviours, so it is an index into a table by a
// number given to each type on its first use, not a hash lookup; the map by type owns
// the services (and keeps their order of destruction).

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gw {

class Services {
 public:
  // Installs (or replaces) the service of type T; the world owns it.
  template <class T>
  T& Set(std::unique_ptr<T> service) {
    T& ref = *service;
    const std::size_t slot = SlotOf<std::remove_cv_t<T>>();
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    // Set first, so that a replaced service that asks for its type while it is
    // destroyed sees the new one, as the map's assignment below gives.
    slots_[slot] = &ref;
    entries_[std::type_index(typeid(T))] =
        std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); });
    return ref;
  }
  // The service of type T, or null when none is installed.
  template <class T>
  [[nodiscard]] T* Get() const noexcept {
    const std::size_t slot = SlotOf<std::remove_cv_t<T>>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }
  template <class T>
  void Remove() {
    const std::size_t slot = SlotOf<std::remove_cv_t<T>>();
    if (slot < slots_.size()) slots_[slot] = nullptr;
    entries_.erase(std::type_index(typeid(T)));
  }

 private:
  // The table index of a type, the same in every world of the program.
  template <class T>
  static std::size_t SlotOf() noexcept {
    static const std::size_t slot = nextSlot_.fetch_add(1, std::memory_order_relaxed);
    return slot;
  }
  static inline std::atomic<std::size_t> nextSlot_{0};

  // Declared before the owners, so the table outlives them while they are destroyed.
  std::vector<void*> slots_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

}  // namespace gw
