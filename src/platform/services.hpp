#pragma once

// Outside services (ads, game services, review, ...) registered on a world by type.
// A subsystem asks for the service it needs and treats a missing one as absent.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace gw {

class Services {
 public:
  // Installs (or replaces) the service of type T; the world owns it.
  template <class T>
  T& Set(std::unique_ptr<T> service) {
    T& ref = *service;
    entries_[std::type_index(typeid(T))] =
        std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); });
    return ref;
  }
  // The service of type T, or null when none is installed.
  template <class T>
  [[nodiscard]] T* Get() const noexcept {
    auto it = entries_.find(std::type_index(typeid(T)));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void Remove() {
    entries_.erase(std::type_index(typeid(T)));
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

}  // namespace gw
