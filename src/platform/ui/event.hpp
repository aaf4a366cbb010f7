#pragma once

// A list of listeners called in the order they were added, like the toolkit's
// interface events (a button's onClick, a slider's onValueChanged).
//
// Two kinds of listener:
//  - a plain function, AddListener(fn): belongs to this event only; a copy of the
//    event (when its object is copied from a template) does not take it along;
//  - a listener bound to a scene component, AddListener(target, fn) where fn is
//    called as fn(target, args...): kept by a weak handle, skipped once the target
//    is destroyed, and taken along by copies, pointing at the copy's own component
//    when the target lies inside the copied template (the scene's wiring of a
//    control to an operation).
// A listener may add or remove listeners (itself included) while the event runs:
// removed ones are not called again, added ones are first called by the next Invoke.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.hpp"

namespace gw {

// Identifies one listener of one event, for RemoveListener.
struct ListenerId {
  std::uint32_t value = 0;
  explicit operator bool() const noexcept { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class Event {
 public:
  Event() = default;
  // Copies the listeners bound to scene components; plain functions stay behind.
  Event(const Event& other) : nextId_(other.nextId_) {
    for (const auto& l : other.listeners_)
      if (l->bound && !l->removed) listeners_.push_back(std::make_unique<Listener>(*l));
  }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Event copy(other);
      listeners_ = std::move(copy.listeners_);
      nextId_ = copy.nextId_;
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  ListenerId AddListener(std::function<void(Args...)> fn) {
    auto l = std::make_unique<Listener>();
    l->id = ++nextId_;
    l->fn = std::move(fn);
    listeners_.push_back(std::move(l));
    return ListenerId{nextId_};
  }
  // fn(target, args...) while target exists. fn must not capture scene pointers.
  template <class T, class Fn>
  ListenerId AddListener(T& target, Fn fn) {
    static_assert(std::is_base_of_v<Object, T>, "a bound listener targets a scene thing");
    static_assert(std::is_invocable_v<Fn&, T&, Args...>, "fn must take (T&, Args...)");
    auto l = std::make_unique<Listener>();
    l->id = ++nextId_;
    l->bound = true;
    l->target = Ref<Object>(static_cast<Object&>(target));
    l->call = [fn = std::move(fn)](Object& o, Args... args) mutable {
      fn(static_cast<T&>(o), std::forward<Args>(args)...);
    };
    listeners_.push_back(std::move(l));
    return ListenerId{nextId_};
  }
  void RemoveListener(ListenerId id) noexcept {
    for (auto& l : listeners_)
      if (l->id == id.value) l->removed = true;
    Compact();
  }
  void RemoveAllListeners() noexcept {
    for (auto& l : listeners_) l->removed = true;
    Compact();
  }
  // Listeners still registered (a bound listener whose target is gone still counts
  // until removed).
  [[nodiscard]] int GetListenerCount() const noexcept {
    int n = 0;
    for (const auto& l : listeners_)
      if (!l->removed) ++n;
    return n;
  }

  void Invoke(Args... args) {
    // The depth is restored even if a listener throws (the console reports failed
    // commands that way), so removed entries are still compacted later.
    struct Depth {
      Event& e;
      explicit Depth(Event& ev) noexcept : e(ev) { ++e.depth_; }
      ~Depth() {
        --e.depth_;
        e.Compact();
      }
    } depth{*this};
    const std::size_t count = listeners_.size();  // later additions wait for the next call
    for (std::size_t i = 0; i < count; ++i) {
      // Entries are heap-held and only freed outside any Invoke, so a listener that
      // adds or removes listeners while it runs keeps its own storage.
      Listener& l = *listeners_[i];
      if (l.removed) continue;
      if (l.bound) {
        if (Object* target = l.target.get()) l.call(*target, args...);
      } else {
        l.fn(args...);
      }
    }
  }

 private:
  struct Listener {
    std::uint32_t id = 0;
    bool bound = false;
    bool removed = false;
    std::function<void(Args...)> fn;
    Ref<Object> target;
    std::function<void(Object&, Args...)> call;
  };
  void Compact() noexcept {
    if (depth_ > 0) return;
    std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->removed; });
  }

  std::vector<std::unique_ptr<Listener>> listeners_;
  std::uint32_t nextId_ = 0;
  int depth_ = 0;
};

}  // namespace gw
