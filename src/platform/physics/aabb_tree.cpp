#include "platform/physics/aabb_tree.hpp"

#include <algorithm>
#include <cassert>

namespace gw {

int AabbTree::AllocateNode() {
  if (freeList_ == kNull) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  int id = freeList_;
  freeList_ = nodes_[id].parent;
  nodes_[id] = Node{};
  return id;
}

void AabbTree::FreeNode(int id) {
  nodes_[id].parent = freeList_;
  nodes_[id].height = -1;
  freeList_ = id;
}

int AabbTree::Insert(const Aabb& box, int payload) {
  int leaf = AllocateNode();
  nodes_[leaf].box = box;
  nodes_[leaf].payload = payload;
  nodes_[leaf].height = 0;
  InsertLeaf(leaf);
  ++leaves_;
  ++changes_;
  return leaf;
}

void AabbTree::Remove(int leaf) {
  RemoveLeaf(leaf);
  FreeNode(leaf);
  --leaves_;
  ++changes_;
}

bool AabbTree::Move(int leaf, const Aabb& tight, float margin) {
  if (nodes_[leaf].box.Contains(tight)) return false;
  RemoveLeaf(leaf);
  Vec3 m{margin, margin, margin};
  nodes_[leaf].box = Aabb{tight.min - m, tight.max + m};
  InsertLeaf(leaf);
  return true;
}

void AabbTree::Set(int leaf, const Aabb& box) {
  const Aabb& cur = nodes_[leaf].box;
  if (cur.min == box.min && cur.max == box.max) return;
  RemoveLeaf(leaf);
  nodes_[leaf].box = box;
  InsertLeaf(leaf);
  ++changes_;
}

// Descends from the root towards the sibling whose union with the new leaf costs the
// least added surface area, then walks back up refitting and rebalancing.
void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNull) {
    root_ = leaf;
    nodes_[leaf].parent = kNull;
    return;
  }
  const Aabb leafBox = nodes_[leaf].box;
  int index = root_;
  while (!nodes_[index].IsLeaf()) {
    const Node& n = nodes_[index];
    float area = n.box.SurfaceArea();
    float combined = Aabb::Union(n.box, leafBox).SurfaceArea();
    float cost = 2.f * combined;
    float inherit = 2.f * (combined - area);
    auto childCost = [&](int c) {
      const Node& cn = nodes_[c];
      float u = Aabb::Union(leafBox, cn.box).SurfaceArea();
      return cn.IsLeaf() ? u + inherit : (u - cn.box.SurfaceArea()) + inherit;
    };
    float cost1 = childCost(n.child1), cost2 = childCost(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 <= cost2 ? n.child1 : n.child2;
  }
  int sibling = index;
  int oldParent = nodes_[sibling].parent;
  int newParent = AllocateNode();
  nodes_[newParent].parent = oldParent;
  nodes_[newParent].box = Aabb::Union(leafBox, nodes_[sibling].box);
  nodes_[newParent].height = nodes_[sibling].height + 1;
  nodes_[newParent].child1 = sibling;
  nodes_[newParent].child2 = leaf;
  nodes_[sibling].parent = newParent;
  nodes_[leaf].parent = newParent;
  if (oldParent == kNull) {
    root_ = newParent;
  } else if (nodes_[oldParent].child1 == sibling) {
    nodes_[oldParent].child1 = newParent;
  } else {
    nodes_[oldParent].child2 = newParent;
  }
  for (index = nodes_[leaf].parent; index != kNull; index = nodes_[index].parent) {
    index = Balance(index);
    Node& n = nodes_[index];
    n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
    n.box = Aabb::Union(nodes_[n.child1].box, nodes_[n.child2].box);
  }
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  int parent = nodes_[leaf].parent;
  int grand = nodes_[parent].parent;
  int sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
  if (grand == kNull) {
    root_ = sibling;
    nodes_[sibling].parent = kNull;
    FreeNode(parent);
    return;
  }
  if (nodes_[grand].child1 == parent) {
    nodes_[grand].child1 = sibling;
  } else {
    nodes_[grand].child2 = sibling;
  }
  nodes_[sibling].parent = grand;
  FreeNode(parent);
  for (int index = grand; index != kNull; index = nodes_[index].parent) {
    index = Balance(index);
    Node& n = nodes_[index];
    n.box = Aabb::Union(nodes_[n.child1].box, nodes_[n.child2].box);
    n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
  }
}

// One AVL-style rotation at node a when its children's heights differ by more than
// one; returns the node now at a's place.
int AabbTree::Balance(int iA) {
  Node& A = nodes_[iA];
  if (A.IsLeaf() || A.height < 2) return iA;
  int iB = A.child1, iC = A.child2;
  int balance = nodes_[iC].height - nodes_[iB].height;
  auto rotate = [&](int iUp, int iDown, bool upIsChild2) {
    // iUp (a child of A) moves to A's place; A takes the shorter grandchild.
    Node& U = nodes_[iUp];
    int iF = U.child1, iG = U.child2;
    U.child1 = iA;
    U.parent = A.parent;
    A.parent = iUp;
    if (U.parent != kNull) {
      if (nodes_[U.parent].child1 == iA) {
        nodes_[U.parent].child1 = iUp;
      } else {
        nodes_[U.parent].child2 = iUp;
      }
    } else {
      root_ = iUp;
    }
    int keep = iF, give = iG;
    if (nodes_[iF].height <= nodes_[iG].height) {
      keep = iG;
      give = iF;
    }
    U.child2 = keep;
    if (upIsChild2) {
      A.child2 = give;
    } else {
      A.child1 = give;
    }
    nodes_[give].parent = iA;
    A.box = Aabb::Union(nodes_[iDown].box, nodes_[give].box);
    A.height = 1 + std::max(nodes_[iDown].height, nodes_[give].height);
    U.box = Aabb::Union(A.box, nodes_[keep].box);
    U.height = 1 + std::max(A.height, nodes_[keep].height);
    return iUp;
  };
  if (balance > 1) return rotate(iC, iB, true);
  if (balance < -1) return rotate(iB, iC, false);
  return iA;
}

void AabbTree::Rebuild() {
  changes_ = 0;
  if (root_ == kNull || nodes_[root_].IsLeaf()) return;
  std::vector<int> leaves;
  leaves.reserve(static_cast<std::size_t>(leaves_));
  std::vector<int> stack{root_};
  while (!stack.empty()) {
    int id = stack.back();
    stack.pop_back();
    if (nodes_[id].IsLeaf()) {
      leaves.push_back(id);
    } else {
      stack.push_back(nodes_[id].child1);
      stack.push_back(nodes_[id].child2);
      FreeNode(id);
    }
  }
  // Leaf ids in a fixed order, so the rebuilt tree does not depend on the old shape.
  std::sort(leaves.begin(), leaves.end());
  root_ = BuildRange(leaves.data(), leaves.data() + leaves.size(), kNull);
}

int AabbTree::BuildRange(int* first, int* last, int parent) {
  if (last - first == 1) {
    nodes_[*first].parent = parent;
    return *first;
  }
  Aabb centres{nodes_[*first].box.center(), nodes_[*first].box.center()};
  for (int* p = first + 1; p != last; ++p) {
    Vec3 c = nodes_[*p].box.center();
    centres.min = glm::min(centres.min, c);
    centres.max = glm::max(centres.max, c);
  }
  Vec3 span = centres.max - centres.min;
  int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
  int* mid = first + (last - first) / 2;
  std::nth_element(first, mid, last, [this, axis](int a, int b) {
    float ca = nodes_[a].box.min[axis] + nodes_[a].box.max[axis];
    float cb = nodes_[b].box.min[axis] + nodes_[b].box.max[axis];
    return ca != cb ? ca < cb : a < b;
  });
  int node = AllocateNode();
  int c1 = BuildRange(first, mid, node);
  int c2 = BuildRange(mid, last, node);
  Node& n = nodes_[node];
  n.parent = parent;
  n.child1 = c1;
  n.child2 = c2;
  n.box = Aabb::Union(nodes_[c1].box, nodes_[c2].box);
  n.height = 1 + std::max(nodes_[c1].height, nodes_[c2].height);
  return node;
}

}  // namespace gw
