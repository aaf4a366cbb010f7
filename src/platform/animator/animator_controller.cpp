/*
 * Edits a controller's parameter and layer vectors and finds states by linear search on their
 * names.
 */
#include "platform/animator/animator_controller.hpp"

namespace gw {

int AnimatorLayer::FindState(std::string_view stateName) const noexcept {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Adding a known name changes its type in place and keeps its default values. The returned
// reference lasts only until a later addition reallocates the vector.
AnimatorParameter& AnimatorController::AddParameter(std::string_view parameterName,
                                                    AnimatorParameterType type) {
  for (auto& p : parameters)
    if (p.name == parameterName) {
      p.type = type;
      return p;
    }
  parameters.push_back({std::string(parameterName), type});
  return parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string_view layerName, float defaultWeight) {
  layers.push_back({});
  layers.back().name = layerName;
  layers.back().defaultWeight = defaultWeight;
  return layers.back();
}

}  // namespace gw
