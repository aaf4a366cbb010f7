#pragma once

// A dynamic bounding-volume tree of axis-aligned boxes (the physics world's spatial
// index). Leaves carry an int payload; inserting picks the sibling that grows the tree's
// surface least, and rotations keep it balanced, so a ray or box query visits about
// log(n) nodes when the boxes are spread out. Leaves may hold a loose ("fat") box so
// that small moves need no re-insertion.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/collider_shape.hpp"

namespace gw {

class AabbTree {
 public:
  static constexpr int kNull = -1;

  // Adds a leaf and returns its id.
  int Insert(const Aabb& box, int payload);
  void Remove(int leaf);
  // Keeps the leaf's box if it still contains `tight`, else re-inserts it with `tight`
  // grown by margin. Returns whether the leaf was re-inserted.
  bool Move(int leaf, const Aabb& tight, float margin);
  // Sets the leaf's box exactly (re-inserts when it changed).
  void Set(int leaf, const Aabb& box);

  // Rebuilds the inner nodes top-down (median split on the widest axis), keeping every
  // leaf id: a tree filled one box at a time (a level loading) becomes as shallow and
  // tight as one built from all boxes at once.
  void Rebuild();
  // Leaves inserted, removed or moved since the last Rebuild (or since creation).
  [[nodiscard]] int changesSinceRebuild() const noexcept { return changes_; }

  [[nodiscard]] const Aabb& box(int leaf) const noexcept { return nodes_[leaf].box; }
  [[nodiscard]] int payload(int leaf) const noexcept { return nodes_[leaf].payload; }
  [[nodiscard]] int leafCount() const noexcept { return leaves_; }
  [[nodiscard]] int height() const noexcept { return root_ == kNull ? 0 : nodes_[root_].height; }

  // Calls fn(payload) for every leaf whose box overlaps `box`; fn returns false to stop.
  template <class Fn>
  void Query(const Aabb& box, Fn&& fn) const {
    if (root_ == kNull) return;
    Stack stack;
    stack.Push(root_);
    while (!stack.Empty()) {
      int id = stack.Pop();
      const Node& n = nodes_[id];
      if (!n.box.Overlaps(box)) continue;
      if (n.IsLeaf()) {
        if (!fn(n.payload)) return;
      } else {
        stack.Push(n.child1);
        stack.Push(n.child2);
      }
    }
  }

  // Walks the leaves whose box (grown by `grow` on every side) the ray crosses within
  // maxDistance, nearer branches first. fn(payload) returns the new limit: the same
  // value to go on, a smaller one to cut the search, a negative one to stop.
  template <class Fn>
  void RayCast(Vec3 origin, Vec3 dir, float maxDistance, float grow, Fn&& fn) const {
    if (root_ == kNull) return;
    // A zero direction component becomes a tiny one: the slab test then needs no
    // special case (its reciprocal is huge but finite, so no inf × 0).
    Vec3 inv;
    for (int i = 0; i < 3; ++i) {
      float d = dir[i];
      if (std::fabs(d) < 1e-20f) d = d < 0.f ? -1e-20f : 1e-20f;
      inv[i] = 1.f / d;
    }
    auto enter = [&](int id, float& t) {
      const Aabb& b = nodes_[id].box;
      float t0 = 0.f, t1 = maxDistance;
      for (int i = 0; i < 3; ++i) {
        float a = (b.min[i] - grow - origin[i]) * inv[i];
        float c = (b.max[i] + grow - origin[i]) * inv[i];
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
      }
      t = t0;
      return t0 <= t1;
    };
    Stack stack;
    float t = 0;
    if (!enter(root_, t)) return;
    stack.Push(root_, t);
    while (!stack.Empty()) {
      float tNode = 0;
      int id = stack.Pop(&tNode);
      if (tNode > maxDistance) continue;
      const Node& n = nodes_[id];
      if (n.IsLeaf()) {
        float limit = fn(n.payload);
        if (limit < 0.f) return;
        maxDistance = limit;
        continue;
      }
      float t1 = 0, t2 = 0;
      bool h1 = enter(n.child1, t1), h2 = enter(n.child2, t2);
      if (h1 && h2) {
        // Push the farther child first so the nearer one is searched first.
        if (t1 <= t2) {
          stack.Push(n.child2, t2);
          stack.Push(n.child1, t1);
        } else {
          stack.Push(n.child1, t1);
          stack.Push(n.child2, t2);
        }
      } else if (h1) {
        stack.Push(n.child1, t1);
      } else if (h2) {
        stack.Push(n.child2, t2);
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int parent = kNull;  // next free node while on the free list
    int child1 = kNull;
    int child2 = kNull;
    int height = 0;  // 0 for leaves, -1 while free
    int payload = -1;
    [[nodiscard]] bool IsLeaf() const noexcept { return child1 == kNull; }
  };

  // A traversal stack on the C++ stack, spilling to the heap only for very deep trees.
  class Stack {
   public:
    void Push(int id, float t = 0) {
      if (size_ < kInline) {
        ids_[size_] = id;
        ts_[size_] = t;
      } else {
        spill_.push_back({id, t});
      }
      ++size_;
    }
    int Pop(float* t = nullptr) {
      --size_;
      if (size_ >= kInline) {
        auto e = spill_.back();
        spill_.pop_back();
        if (t) *t = e.second;
        return e.first;
      }
      if (t) *t = ts_[size_];
      return ids_[size_];
    }
    [[nodiscard]] bool Empty() const noexcept { return size_ == 0; }

   private:
    static constexpr int kInline = 128;
    int ids_[kInline];
    float ts_[kInline];
    int size_ = 0;
    std::vector<std::pair<int, float>> spill_;
  };

  int AllocateNode();
  void FreeNode(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);
  int BuildRange(int* first, int* last, int parent);

  std::vector<Node> nodes_;
  int root_ = kNull;
  int freeList_ = kNull;
  int leaves_ = 0;
  int changes_ = 0;
};

}  // namespace gw
