/*
 * Regroups climbable objects under one container and hands their children to the objects' former
 * parents. Awake works in two passes: the first notes the links and moves the objects, the second
 * moves the noted children. MoveToParent later uses those same lists to put the children back,
 * leaving the objects in the container.
 */
#include "hero/detach_colliders.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

namespace {
GameObject* ParentOf(GameObject& g) {
  Transform* p = g.transform().parent();
  return p ? &p->gameObject() : nullptr;
}
}  // namespace

void DetachColliders::Awake() {
  if (colliderContainer && colliderContainer->transform().childCount() > 0) return;
  GameObject* container = colliderContainer.get();
  if (!container) container = scene().Find(kContainerName);
  if (!container) {
    container = &scene().Create(kContainerName);
    container->transform().SetPosition(Vec3{0, 0, 0});
    container->isStatic = true;
  }
  colliderContainer = container;
  if (container->transform().childCount() > 0) {
    world().log().Write("Los edificios ya están en el container");
    return;
  }
  edificios.clear();
  firstParent.clear();
  for (GameObject* g : scene().FindGameObjectsWithTag(kClimbTag)) {
    // A container that carries the climb tag itself would otherwise be made its own child.
    if (g == container) continue;
    edificios.emplace_back(g);
    firstParent.emplace_back(ParentOf(*g));
  }
  std::vector<GameObject*> moved;
  for (const Ref<GameObject>& e : edificios) {
    GameObject& object = *e;
    for (int i = 0; i < object.transform().childCount(); ++i) {
      GameObject& child = object.transform().GetChild(i).gameObject();
      // Children are only listed here, since detaching them inside the loop would shift the
      // indices: with child 0 gone, the old child 1 becomes 0 and i = 1 skips it.
      edificiosChilds.emplace_back(&child);
      childParents.emplace_back(ParentOf(object));
      parentEdificioChild.emplace_back(&object);
      moved.push_back(&child);
    }
    object.transform().SetParent(&container->transform());
  }
  // The children stay in the city: under the former parent of their object.
  for (std::size_t i = 0; i < moved.size(); ++i) {
    GameObject* parent = childParents[i].get();
    // An object that had no parent leaves its children at the scene root.
    moved[i]->transform().SetParent(parent ? &parent->transform() : nullptr);
  }
  contador = container->transform().childCount();
}

void DetachColliders::MoveToParent() {
  GameObject* container = colliderContainer.get();
  if (!container) {
    world().log().Write("No existe ningún container");
    return;
  }
  if (container->transform().childCount() == 0) {
    world().log().Write("El container está vacío");
    return;
  }
  for (std::size_t i = 0; i < edificiosChilds.size(); ++i) {
    GameObject* child = edificiosChilds[i].get();
    GameObject* object = i < parentEdificioChild.size() ? parentEdificioChild[i].get() : nullptr;
    // Links whose child or object is gone are passed over.
    if (child && object) child->transform().SetParent(&object->transform());
  }
}

}  // namespace gw
