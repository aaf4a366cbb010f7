#pragma once

// A dynamic bounding-volume tree of axis-aligned boxes (the physics world's spatial
// index). Leaves carry an int payload; inserting picks the sibling that grows the tree's
// surface least, and rotations keep it balanced, so a ray or box query visits about
// log(n) nodes when the boxes are spread out. Leaves may hold a loose ("fat") box so
// that small moves need no re-insertion.
//
// Each node also carries a filter: a leaf the layer bit and kind (solid or trigger) of
// its collider, an inner node the union of its children's. A query passes the layers
// and kinds it wants and skips whole branches that hold none of them, so a leaf is
// rejected or accepted without reading anything outside the tree.
//
// Memory layout: the nodes a query reads (box, children, filter) sit in one flat array
// of 40-byte records; the links only edits need (parent, height) in a second one. A
// top-down rebuild lays the nodes out depth first, so a query walks memory forwards.
// Leaves are named by stable handles that survive the rebuild's renumbering.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/collider_shape.hpp"

namespace gw {

// Which leaves a query wants: a set of layers and a set of kinds.
struct TreeFilter {
  static constexpr std::uint32_t kSolid = 1u << 0;
  static constexpr std::uint32_t kTrigger = 1u << 1;
  static constexpr std::uint32_t kAnyKind = kSolid | kTrigger;
  std::uint32_t layers = ~0u;
  std::uint32_t kinds = kAnyKind;
  [[nodiscard]] bool Passes(std::uint32_t nodeLayers, std::uint32_t nodeKinds) const noexcept {
    return (layers & nodeLayers) != 0 && (kinds & nodeKinds) != 0;
  }
  // The filter of one collider's leaf.
  [[nodiscard]] static TreeFilter Leaf(int layer, bool trigger) noexcept {
    return {1u << (static_cast<unsigned>(layer) & 31u), trigger ? kTrigger : kSolid};
  }
};

class AabbTree {
 public:
  static constexpr int kNull = -1;

  // Adds a leaf and returns its handle.
  int Insert(const Aabb& box, int payload, TreeFilter filter);
  void Remove(int leaf);
  // Keeps the leaf's box if it still contains `tight`, else re-inserts it with `tight`
  // grown by margin. Returns whether the leaf was re-inserted.
  bool Move(int leaf, const Aabb& tight, float margin);
  // Sets the leaf's box exactly (re-inserts when it changed).
  void Set(int leaf, const Aabb& box);
  // Sets the leaf's layer and kind (the branches above it learn the change).
  void SetFilter(int leaf, TreeFilter filter);

  // Rebuilds the inner nodes top-down (median split on the widest axis), keeping every
  // leaf handle: a tree filled one box at a time (a level loading) becomes as shallow
  // and tight as one built from all boxes at once, laid out depth first.
  void Rebuild();
  // Leaves inserted, removed or moved since the last Rebuild (or since creation).
  [[nodiscard]] int changesSinceRebuild() const noexcept { return changes_; }
  // Goes up whenever a leaf is added, removed, given another box or filter, or the
  // tree is rebuilt: a query's answer (and its order) holds while it stays the same.
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

  [[nodiscard]] const Aabb& box(int leaf) const noexcept { return nodes_[node(leaf)].box; }
  [[nodiscard]] int payload(int leaf) const noexcept { return nodes_[node(leaf)].child2; }
  [[nodiscard]] int leafCount() const noexcept { return leaves_; }
  [[nodiscard]] int height() const noexcept {
    return root_ == kNull ? 0 : links_[static_cast<std::size_t>(root_)].height;
  }

  // Calls fn(payload) for every leaf that passes the filter and whose box overlaps
  // `box`; fn returns false to stop.
  template <class Fn>
  void Query(const Aabb& box, TreeFilter filter, Fn&& fn) const {
    if (root_ == kNull) return;
    Stack<int> stack;
    stack.Push(root_);
    while (!stack.Empty()) {
      const Node& n = nodes_[static_cast<std::size_t>(stack.Pop())];
      if (!filter.Passes(n.layers, n.kinds) || !n.box.Overlaps(box)) continue;
      if (n.IsLeaf()) {
        if (!fn(n.child2)) return;
      } else {
        stack.Push(n.child1);
        stack.Push(n.child2);
      }
    }
  }

  // Calls fn(payloadA, payloadB) once for every two leaves whose boxes overlap when
  // one of them is grown by `grow` on every side, and whose filters `touch` accepts.
  // touch(layersA, layersB) is asked of whole branches too and must hold for two
  // branches whenever it holds for a leaf of each (a test on unions of layers), so
  // that branches that cannot pair are skipped: one walk instead of a query per leaf.
  template <class Touch, class Fn>
  void SelfPairs(float grow, Touch&& touch, Fn&& fn) const {
    if (root_ == kNull) return;
    const Vec3 g{grow, grow, grow};
    // An entry with a == b stands for the pairs inside one branch.
    Stack<NodePair> stack;
    stack.Push({root_, root_});
    while (!stack.Empty()) {
      const auto [ia, ib] = stack.Pop();
      const Node& a = nodes_[static_cast<std::size_t>(ia)];
      if (ia == ib) {
        if (a.IsLeaf() || !touch(a.layers, a.layers)) continue;
        stack.Push({a.child1, a.child2});
        stack.Push({a.child2, a.child2});
        stack.Push({a.child1, a.child1});
        continue;
      }
      const Node& b = nodes_[static_cast<std::size_t>(ib)];
      if (!touch(a.layers, b.layers) || !Aabb{a.box.min - g, a.box.max + g}.Overlaps(b.box))
        continue;
      if (a.IsLeaf() && b.IsLeaf()) {
        fn(a.child2, b.child2);
      } else if (b.IsLeaf() || (!a.IsLeaf() && a.box.SurfaceArea() >= b.box.SurfaceArea())) {
        // Open the larger branch: its children are the likelier to miss the other.
        stack.Push({a.child1, ib});
        stack.Push({a.child2, ib});
      } else {
        stack.Push({ia, b.child1});
        stack.Push({ia, b.child2});
      }
    }
  }

  // Walks the leaves that pass the filter and whose box (grown by `grow` on every
  // side) the ray crosses within maxDistance, nearer branches first. fn(payload)
  // returns the new limit: the same value to go on, a smaller one to cut the search, a
  // negative one to stop. touch(payload) is called as soon as a leaf's box is found on
  // the ray, before fn, so the caller can start loading what fn will read.
  template <class Touch, class Fn>
  void RayCast(Vec3 origin, Vec3 dir, float maxDistance, float grow, TreeFilter filter,
               Touch&& touch, Fn&& fn) const {
    if (root_ == kNull) return;
    // A zero direction component becomes a tiny one: the slab test then needs no
    // special case (its reciprocal is huge but finite, so no inf × 0). Per axis, the
    // side of a box the ray meets first follows from the sign of its direction.
    Vec3 inv, nearGrow, farGrow;
    bool negative[3];
    for (int i = 0; i < 3; ++i) {
      float d = dir[i];
      if (std::fabs(d) < 1e-20f) d = d < 0.f ? -1e-20f : 1e-20f;
      inv[i] = 1.f / d;
      negative[i] = inv[i] < 0.f;
      nearGrow[i] = negative[i] ? grow : -grow;
      farGrow[i] = negative[i] ? -grow : grow;
    }
    auto enter = [&](const Node& n, float& t) __attribute__((always_inline)) {
      if (!filter.Passes(n.layers, n.kinds)) return false;
      const Aabb& b = n.box;
      float t0 = 0.f, t1 = maxDistance;
      for (int i = 0; i < 3; ++i) {
        float near = (negative[i] ? b.max[i] : b.min[i]) + nearGrow[i];
        float far = (negative[i] ? b.min[i] : b.max[i]) + farGrow[i];
        t0 = std::max(t0, (near - origin[i]) * inv[i]);
        t1 = std::min(t1, (far - origin[i]) * inv[i]);
      }
      t = t0;
      if (t0 > t1) return false;
      // The ray goes on into this branch: start loading its children now, so that the
      // memory waits of several branches overlap instead of following one another.
      if (n.IsLeaf()) {
        touch(n.child2);
      } else {
        __builtin_prefetch(&nodes_[static_cast<std::size_t>(n.child1)]);
        __builtin_prefetch(&nodes_[static_cast<std::size_t>(n.child2)]);
      }
      return true;
    };
    Stack<RayEntry> stack;
    float t = 0;
    if (!enter(nodes_[static_cast<std::size_t>(root_)], t)) return;
    stack.Push({root_, t});
    while (!stack.Empty()) {
      const auto [id, tNode] = stack.Pop();
      if (tNode > maxDistance) continue;
      const Node& n = nodes_[static_cast<std::size_t>(id)];
      if (n.IsLeaf()) {
        float limit = fn(n.child2);
        if (limit < 0.f) return;
        maxDistance = limit;
        continue;
      }
      float t1 = 0, t2 = 0;
      bool h1 = enter(nodes_[static_cast<std::size_t>(n.child1)], t1);
      bool h2 = enter(nodes_[static_cast<std::size_t>(n.child2)], t2);
      if (h1 && h2) {
        // Push the farther child first so the nearer one is searched first.
        if (t1 <= t2) {
          stack.Push({n.child2, t2});
          stack.Push({n.child1, t1});
        } else {
          stack.Push({n.child1, t1});
          stack.Push({n.child2, t2});
        }
      } else if (h1) {
        stack.Push({n.child1, t1});
      } else if (h2) {
        stack.Push({n.child2, t2});
      }
    }
  }

 private:
  // What a query reads. A leaf has no first child; its second child field holds the
  // payload.
  struct Node {
    Aabb box;
    int child1 = kNull;
    int child2 = kNull;
    std::uint32_t layers = 0;
    std::uint32_t kinds = 0;
    [[nodiscard]] bool IsLeaf() const noexcept { return child1 == kNull; }
  };
  // What only edits read.
  struct Links {
    int parent = kNull;  // next free node while on the free list
    int height = 0;      // 0 for leaves, -1 while free
    int handle = kNull;  // leaves: their handle
  };

  // A traversal stack on the C++ stack. A balanced tree of a million leaves needs
  // fewer than 64 entries; a deeper one moves to the heap (out of line, so that the
  // push the walks inline stays a store and an increment).
  template <class Entry>
  class Stack {
   public:
    Stack() = default;
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    ~Stack() {
      if (data_ != inline_) delete[] data_;
    }
    void Push(Entry e) {
      if (size_ == capacity_) [[unlikely]]
        Grow();
      data_[size_++] = e;
    }
    Entry Pop() noexcept { return data_[--size_]; }
    [[nodiscard]] bool Empty() const noexcept { return size_ == 0; }

   private:
    static constexpr int kInline = 64;
    [[gnu::noinline, gnu::cold]] void Grow() {
      auto* bigger = new Entry[static_cast<std::size_t>(capacity_) * 2];
      std::copy(data_, data_ + size_, bigger);
      if (data_ != inline_) delete[] data_;
      data_ = bigger;
      capacity_ *= 2;
    }
    Entry inline_[kInline];
    Entry* data_ = inline_;
    int size_ = 0;
    int capacity_ = kInline;
  };
  struct NodePair {
    int a, b;
  };
  // A ray's pending branch: the node and the distance at which the ray enters it.
  struct RayEntry {
    int id;
    float t;
  };

  [[nodiscard]] int node(int leaf) const noexcept {
    return handles_[static_cast<std::size_t>(leaf)];
  }
  Node& N(int id) noexcept { return nodes_[static_cast<std::size_t>(id)]; }
  Links& L(int id) noexcept { return links_[static_cast<std::size_t>(id)]; }
  int AllocateNode();
  void FreeNode(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  // Box, height and filter of an inner node from its children.
  void Refit(int id);
  int Balance(int a);
  int BuildRange(int* first, int* last, int parent, std::vector<Node>& nodes,
                 std::vector<Links>& links);

  std::vector<Node> nodes_;
  std::vector<Links> links_;
  std::vector<int> handles_;  // leaf handle -> node
  std::vector<int> freeHandles_;
  int root_ = kNull;
  int freeList_ = kNull;
  int leaves_ = 0;
  int changes_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace gw
