/*
 * Keeps boxes in a binary tree whose inner nodes hold the union of their children's boxes and
 * filter masks. Callers hold stable handles, which a table maps to node indices, so nodes can be
 * renumbered by a rebuild. Changes to a leaf's box take the leaf out and insert it again, and both
 * walks rebalance and refit up to the root. The version goes up with every effective change, while
 * the change count skips margin moves and filter updates and returns to 0 on a rebuild.
 */
#include "platform/physics/aabb_tree.hpp"

#include <algorithm>

namespace gw {

// Reuses a freed slot first; otherwise the arrays grow, which can invalidate references to nodes
// held by the caller.
int AabbTree::AllocateNode() {
  if (freeList_ == kNull) {
    nodes_.emplace_back();
    links_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  int id = freeList_;
  // Free slots form a list threaded through their parent links.
  freeList_ = L(id).parent;
  N(id) = Node{};
  L(id) = Links{};
  return id;
}

void AabbTree::FreeNode(int id) {
  L(id).parent = freeList_;
  L(id).height = -1;
  N(id).layers = 0;
  N(id).kinds = 0;
  freeList_ = id;
}

int AabbTree::Insert(const Aabb& box, int payload, TreeFilter filter) {
  int id = AllocateNode();
  int handle;
  if (!freeHandles_.empty()) {
    handle = freeHandles_.back();
    freeHandles_.pop_back();
  } else {
    handle = static_cast<int>(handles_.size());
    handles_.push_back(kNull);
  }
  handles_[static_cast<std::size_t>(handle)] = id;
  Node& n = N(id);
  n.box = box;
  n.child1 = kNull;
  // A leaf has no children, so its second child field carries the payload.
  n.child2 = payload;
  n.layers = filter.layers;
  n.kinds = filter.kinds;
  L(id).height = 0;
  L(id).handle = handle;
  InsertLeaf(id);
  ++leaves_;
  ++changes_;
  ++version_;
  return handle;
}

void AabbTree::Remove(int leaf) {
  int id = node(leaf);
  RemoveLeaf(id);
  FreeNode(id);
  handles_[static_cast<std::size_t>(leaf)] = kNull;
  freeHandles_.push_back(leaf);
  --leaves_;
  ++changes_;
  ++version_;
}

bool AabbTree::Move(int leaf, const Aabb& tight, float margin) {
  int id = node(leaf);
  // The stored box is wider than the tight one by the margin, so small moves cost nothing. With
  // margin 0.1, a tight span of 0 to 1 is stored as -0.1 to 1.1, and a shift to 0.05 to 1.05
  // returns false.
  if (N(id).box.Contains(tight)) return false;
  RemoveLeaf(id);
  Vec3 m{margin, margin, margin};
  N(id).box = Aabb{tight.min - m, tight.max + m};
  InsertLeaf(id);
  ++version_;
  return true;
}

// Stores the box exactly, without a margin, and skips the reinsertion when it is unchanged.
void AabbTree::Set(int leaf, const Aabb& box) {
  int id = node(leaf);
  const Aabb& cur = N(id).box;
  if (cur.min == box.min && cur.max == box.max) return;
  RemoveLeaf(id);
  N(id).box = box;
  InsertLeaf(id);
  ++changes_;
  ++version_;
}

void AabbTree::SetFilter(int leaf, TreeFilter filter) {
  int id = node(leaf);
  Node& n = N(id);
  if (n.layers == filter.layers && n.kinds == filter.kinds) return;
  n.layers = filter.layers;
  n.kinds = filter.kinds;
  ++version_;
  // Ancestors hold unions: recompute upwards until one comes out unchanged.
  for (int p = L(id).parent; p != kNull; p = L(p).parent) {
    Node& up = N(p);
    std::uint32_t layers = N(up.child1).layers | N(up.child2).layers;
    std::uint32_t kinds = N(up.child1).kinds | N(up.child2).kinds;
    if (layers == up.layers && kinds == up.kinds) break;
    up.layers = layers;
    up.kinds = kinds;
  }
}

// Needs both children to be up to date, so callers work from the bottom upwards.
void AabbTree::Refit(int id) {
  Node& n = N(id);
  const Node& a = N(n.child1);
  const Node& b = N(n.child2);
  n.box = Aabb::Union(a.box, b.box);
  n.layers = a.layers | b.layers;
  n.kinds = a.kinds | b.kinds;
  L(id).height = 1 + std::max(L(n.child1).height, L(n.child2).height);
}

// Descends from the root towards the sibling whose union with the new leaf costs the
// least added surface area, then walks back up refitting and rebalancing.
void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNull) {
    root_ = leaf;
    L(leaf).parent = kNull;
    return;
  }
  const Aabb leafBox = N(leaf).box;
  int index = root_;
  while (!N(index).IsLeaf()) {
    const Node& n = N(index);
    float area = n.box.SurfaceArea();
    float combined = Aabb::Union(n.box, leafBox).SurfaceArea();
    float cost = 2.f * combined;
    // The growth of this node is paid by whichever child is chosen. Say its area goes from 10 to
    // 14: pairing here costs 28 and the inherited growth is 8. A leaf child with a union of 12
    // costs 20, and an inner child growing from 6 to 9 costs 11, so the descent takes the inner
    // child.
    float inherit = 2.f * (combined - area);
    auto childCost = [&](int c) {
      const Node& cn = N(c);
      float u = Aabb::Union(leafBox, cn.box).SurfaceArea();
      return cn.IsLeaf() ? u + inherit : (u - cn.box.SurfaceArea()) + inherit;
    };
    float cost1 = childCost(n.child1), cost2 = childCost(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 <= cost2 ? n.child1 : n.child2;
  }
  int sibling = index;
  int oldParent = L(sibling).parent;
  // The new inner node takes the sibling's place, with the sibling and the leaf as its children.
  int newParent = AllocateNode();
  L(newParent).parent = oldParent;
  N(newParent).child1 = sibling;
  N(newParent).child2 = leaf;
  Refit(newParent);
  L(sibling).parent = newParent;
  L(leaf).parent = newParent;
  if (oldParent == kNull) {
    root_ = newParent;
  } else if (N(oldParent).child1 == sibling) {
    N(oldParent).child1 = newParent;
  } else {
    N(oldParent).child2 = newParent;
  }
  for (index = L(leaf).parent; index != kNull; index = L(index).parent) {
    // Balancing may put another node at this place, so the walk must continue from the one
    // returned.
    index = Balance(index);
    Refit(index);
  }
}

// Unlinks the leaf and frees its parent, whose place the sibling takes. The leaf's own node stays
// allocated, so it can be inserted again under the same index.
void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  int parent = L(leaf).parent;
  int grand = L(parent).parent;
  int sibling = N(parent).child1 == leaf ? N(parent).child2 : N(parent).child1;
  if (grand == kNull) {
    root_ = sibling;
    L(sibling).parent = kNull;
    FreeNode(parent);
    return;
  }
  if (N(grand).child1 == parent) {
    N(grand).child1 = sibling;
  } else {
    N(grand).child2 = sibling;
  }
  L(sibling).parent = grand;
  FreeNode(parent);
  for (int index = grand; index != kNull; index = L(index).parent) {
    index = Balance(index);
    Refit(index);
  }
}

// One AVL-style rotation at node a when its children's heights differ by more than
// one; returns the node now at a's place.
int AabbTree::Balance(int iA) {
  if (N(iA).IsLeaf() || L(iA).height < 2) return iA;
  int iB = N(iA).child1, iC = N(iA).child2;
  // Positive when the second child is taller: heights 0 and 2 give 2, which lifts the second
  // child.
  int balance = L(iC).height - L(iB).height;
  auto rotate = [&](int iUp, bool upIsChild2) {
    // iUp (a child of A) moves to A's place; A takes the shorter grandchild.
    int iF = N(iUp).child1, iG = N(iUp).child2;
    int aParent = L(iA).parent;
    N(iUp).child1 = iA;
    L(iUp).parent = aParent;
    L(iA).parent = iUp;
    if (aParent != kNull) {
      if (N(aParent).child1 == iA) {
        N(aParent).child1 = iUp;
      } else {
        N(aParent).child2 = iUp;
      }
    } else {
      root_ = iUp;
    }
    // The taller grandchild stays with the lifted node. If the grandchildren have heights 1 and 0
    // and the other child has 0, the lowered node ends at height 1 and the lifted one at 2, where
    // the subtree had 3.
    int keep = iF, give = iG;
    if (L(iF).height <= L(iG).height) {
      keep = iG;
      give = iF;
    }
    N(iUp).child2 = keep;
    if (upIsChild2) {
      N(iA).child2 = give;
    } else {
      N(iA).child1 = give;
    }
    L(give).parent = iA;
    // The lowered node is now a child of the lifted one, so it must be refitted first.
    Refit(iA);
    Refit(iUp);
    return iUp;
  };
  if (balance > 1) return rotate(iC, true);
  if (balance < -1) return rotate(iB, false);
  return iA;
}

// Builds the whole tree afresh by median splits and packs the nodes without gaps. Handles stay
// valid, but node indices do not.
void AabbTree::Rebuild() {
  changes_ = 0;
  ++version_;
  if (root_ == kNull || N(root_).IsLeaf()) return;
  std::vector<int> leaves;
  leaves.reserve(static_cast<std::size_t>(leaves_));
  std::vector<int> stack{root_};
  while (!stack.empty()) {
    int id = stack.back();
    stack.pop_back();
    if (N(id).IsLeaf()) {
      leaves.push_back(id);
    } else {
      stack.push_back(N(id).child1);
      stack.push_back(N(id).child2);
    }
  }
  // Leaves in handle order, so the rebuilt tree does not depend on the old shape.
  std::sort(leaves.begin(), leaves.end(),
            [this](int a, int b) { return L(a).handle < L(b).handle; });
  std::vector<Node> nodes;
  std::vector<Links> links;
  // A tree over n leaves has 2n - 1 nodes, so this is enough to avoid regrowth.
  nodes.reserve(2 * leaves.size());
  links.reserve(2 * leaves.size());
  root_ = BuildRange(leaves.data(), leaves.data() + leaves.size(), kNull, nodes, links);
  // Swapped only now because the build reads the leaves from the old arrays.
  nodes_.swap(nodes);
  links_.swap(links);
  freeList_ = kNull;
}

// Appends the subtree over the old leaf nodes [first, last) to the new arrays in depth
// first order (a node, then its first subtree, then its second) and returns its root.
int AabbTree::BuildRange(int* first, int* last, int parent, std::vector<Node>& nodes,
                         std::vector<Links>& links) {
  int id = static_cast<int>(nodes.size());
  auto at = static_cast<std::size_t>(id);
  if (last - first == 1) {
    nodes.push_back(N(*first));
    links.push_back(Links{parent, 0, L(*first).handle});
    // Points the leaf's unchanged handle at its new index.
    handles_[static_cast<std::size_t>(links[at].handle)] = id;
    return id;
  }
  nodes.emplace_back();
  links.push_back(Links{parent, 0, kNull});
  Aabb centres{N(*first).box.center(), N(*first).box.center()};
  for (int* p = first + 1; p != last; ++p) {
    Vec3 c = N(*p).box.center();
    centres.min = glm::min(centres.min, c);
    centres.max = glm::max(centres.max, c);
  }
  Vec3 span = centres.max - centres.min;
  // Splits along the axis where the centres spread most; a span of (4, 9, 2) gives axis 1. Ties
  // prefer x, then y.
  int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
  // Five leaves split into two and three, so neither side is ever empty.
  int* mid = first + (last - first) / 2;
  std::nth_element(first, mid, last, [this, axis](int a, int b) {
    // Minimum plus maximum is twice the centre, which orders the same without halving. Equal
    // centres fall back to the handle, which keeps the split repeatable.
    float ca = N(a).box.min[axis] + N(a).box.max[axis];
    float cb = N(b).box.min[axis] + N(b).box.max[axis];
    return ca != cb ? ca < cb : L(a).handle < L(b).handle;
  });
  int c1 = BuildRange(first, mid, id, nodes, links);
  int c2 = BuildRange(mid, last, id, nodes, links);
  // References are taken only after both subtrees are built, since their appends could move the
  // array.
  Node& n = nodes[at];
  const Node& a = nodes[static_cast<std::size_t>(c1)];
  const Node& b = nodes[static_cast<std::size_t>(c2)];
  n.child1 = c1;
  n.child2 = c2;
  n.box = Aabb::Union(a.box, b.box);
  n.layers = a.layers | b.layers;
  n.kinds = a.kinds | b.kinds;
  links[at].height = 1 + std::max(links[static_cast<std::size_t>(c1)].height,
                                  links[static_cast<std::size_t>(c2)].height);
  return id;
}

}  // namespace gw
