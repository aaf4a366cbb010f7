#pragma once

// Forward declarations of the engine layer's main types.

namespace gw {
class Object;
class GameObject;
class Transform;
class Component;
class Behaviour;
class Scene;
class World;
class Collider;
class Rigidbody;
class Sequence;
template <class T>
class Ref;
}  // namespace gw
