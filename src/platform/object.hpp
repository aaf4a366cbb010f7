#pragma once

// Every scene thing (objects and components) derives from Object: it has a name, an
// instance identifier unique within the program run, and a life token that weak
// handles (Ref) share. When the thing is destroyed its token is cleared, so every
// handle to it reads as empty from then on.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gw {

class Object;

// Shared between an Object and every handle to it; outlives the object.
struct LifeToken {
  Object* target = nullptr;  // null once the object is destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object& other);  // a copy is a new object with the same name
  Object& operator=(const Object&) = delete;

  // The engine's instance identifier: unique for the run, never reused.
  [[nodiscard]] int GetInstanceID() const noexcept { return instanceId_; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return token_; }

  std::string name;

 protected:
  // Marks the object destroyed for every handle; called by the scene when it frees it.
  void Expire() noexcept { token_->target = nullptr; }
  friend class Scene;
  friend class GameObject;

 private:
  int instanceId_;
  std::shared_ptr<LifeToken> token_;
};

namespace detail {
// While a template is being copied, handles copied inside component copies are
// recorded here so that handles into the template are redirected to the copies.
struct RefFixups;
extern thread_local RefFixups* activeRefFixups;
void RecordRefCopy(std::shared_ptr<LifeToken>* slot);
}  // namespace detail

// A weak handle to a scene object or component: explicit bool tells whether the
// target still exists; dereferencing an empty handle is a programming error.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* target) : token_(target ? AsObject(target)->lifeToken() : nullptr) {}
  Ref(T& target) : token_(AsObject(&target)->lifeToken()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token()) {
    if (detail::activeRefFixups) detail::RecordRefCopy(&token_);
  }
  Ref(const Ref& other) : token_(other.token_) {
    if (detail::activeRefFixups) detail::RecordRefCopy(&token_);
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref&) = default;
  Ref& operator=(Ref&&) noexcept = default;
  Ref& operator=(T* target) {
    token_ = target ? AsObject(target)->lifeToken() : nullptr;
    return *this;
  }
  Ref& operator=(std::nullptr_t) noexcept {
    token_.reset();
    return *this;
  }

  [[nodiscard]] T* get() const noexcept {
    return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr;
  }
  explicit operator bool() const noexcept { return token_ && token_->target; }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  [[nodiscard]] bool operator==(const Ref& o) const noexcept { return get() == o.get(); }
  [[nodiscard]] bool operator==(const T* p) const noexcept { return get() == p; }
  void reset() noexcept { token_.reset(); }
  [[nodiscard]] const std::shared_ptr<LifeToken>& token() const noexcept { return token_; }

 private:
  static const Object* AsObject(const T* t) noexcept { return t; }
  std::shared_ptr<LifeToken> token_;
};

// Removes the handles whose target is gone, keeping the order of the others, in one
// pass; returns how many were removed.
template <class T, class Alloc>
std::size_t PruneExpired(std::vector<Ref<T>, Alloc>& list) {
  return std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace gw
