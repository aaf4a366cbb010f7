/*
 * Gives each object its number and the life token its handles share.
 */
#include "platform/object.hpp"

#include <vector>

#include "platform/ref_fixups.hpp"

namespace gw {

namespace {
int nextInstanceId = 1;
}

namespace detail {
thread_local RefFixups* activeRefFixups = nullptr;
void RecordRefCopy(std::shared_ptr<LifeToken>* slot) {
  activeRefFixups->slots.push_back(slot);
}
}  // namespace detail

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<LifeToken>()) {
  token_->target = this;
}

// Delegates to the default constructor, so the copy has its own number and token.
Object::Object(const Object& other) : Object() {
  name = other.name;
}

Object::~Object() {
  token_->target = nullptr;
}

}  // namespace gw
