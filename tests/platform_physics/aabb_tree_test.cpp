// The bounding-volume tree's own contracts: the pair walk against a loop over every
// two leaves, and the version that tells when a kept query answer still holds.

#include "platform/physics/aabb_tree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

// Random boxes and a plain query helper for comparing the tree with brute force. The seed is
// fixed, so a failure repeats with the same boxes and edits.
class TreeTest : public ::testing::Test {
 protected:
  std::mt19937 rng{20261225u};
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  Aabb RandomBox() {
    Vec3 c{U(-40, 40), U(-4, 4), U(-40, 40)};
    Vec3 h{U(0.1f, 3), U(0.1f, 3), U(0.1f, 3)};
    return {c - h, c + h};
  }
  // Returning true keeps the query going to its end. Payloads are kept in visiting order, which
  // the version test relies on.
  static std::vector<int> Query(const AabbTree& t, const Aabb& box, TreeFilter f) {
    std::vector<int> out;
    t.Query(box, f, [&](int payload) {
      out.push_back(payload);
      return true;
    });
    return out;
  }
};

TEST_F(TreeTest, PairWalkFindsEveryTouchingPairOnceAsALoopOverAllPairsDoes) {
  // Layers 0..5; layer 5 pairs with nothing, 1 and 2 ignore each other, 3 ignores itself.
  auto pairs = [](int a, int b) {
    if (a == 5 || b == 5) return false;
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) return false;
    return !(a == 3 && b == 3);
  };
  // One mask per layer, with bit b set when the layer pairs with b. Layer 1 gets bits 0, 1, 3 and
  // 4 (0b11011); layer 5 gets none.
  std::uint32_t touching[6] = {};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      if (pairs(a, b)) touching[a] |= 1u << b;
  // Each argument may hold several layers, and one allowed pair among them is enough. The step la
  // &= la - 1 clears the lowest set bit, so 0b0110 tries layer 1, then layer 2.
  auto touch = [&](std::uint32_t la, std::uint32_t lb) {
    for (; la != 0; la &= la - 1)
      if ((touching[std::countr_zero(la)] & lb) != 0) return true;
    return false;
  };
  for (float grow : {0.f, 0.5f}) {
    AabbTree tree;
    std::vector<int> leaves, layer;
    std::vector<Aabb> boxes;
    for (int i = 0; i < 600; ++i) {
      boxes.push_back(RandomBox());
      layer.push_back(I(0, 5));
      leaves.push_back(tree.Insert(boxes.back(), i, TreeFilter::Leaf(layer.back(), I(0, 1) == 0)));
    }
    for (int round = 0; round < 4; ++round) {
      // Churn: moves within and beyond the margin, a rebuild, layer changes, removals.
      for (int k = 0; k < 150; ++k) {
        int i = I(0, 599);
        // A removed leaf is marked -1 and stays out of later edits and of the expected pairs; its
        // index is not reused.
        if (leaves[static_cast<std::size_t>(i)] < 0) continue;
        auto at = static_cast<std::size_t>(i);
        switch (I(0, 3)) {
          case 0: {
            Vec3 d{U(-0.5f, 0.5f), 0, U(-0.5f, 0.5f)};
            tree.Move(leaves[at], {boxes[at].min + d, boxes[at].max + d}, 0.2f);
            // With a margin the tree may store a looser box than the one passed. Overlaps are
            // judged on stored boxes, so the brute-force copy has to be read back.
            boxes[at] = tree.box(leaves[at]);
            break;
          }
          case 1:
            boxes[at] = RandomBox();
            tree.Set(leaves[at], boxes[at]);
            break;
          case 2:
            layer[at] = I(0, 5);
            tree.SetFilter(leaves[at], TreeFilter::Leaf(layer[at], false));
            break;
          default:
            tree.Remove(leaves[at]);
            leaves[at] = -1;
            break;
        }
      }
      // Rebuilding once midway tests pairs both on a tree shaped by edits and on a fresh one, with
      // another round of edits after it.
      if (round == 2) tree.Rebuild();
      std::set<std::pair<int, int>> expected, found;
      const Vec3 g{grow, grow, grow};
      for (int a = 0; a < 600; ++a)
        for (int b = a + 1; b < 600; ++b) {
          auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
          if (leaves[ia] < 0 || leaves[ib] < 0 || !pairs(layer[ia], layer[ib])) continue;
          // Growing just one box of the two is enough: at 0.5, boxes up to 0.5 apart on an axis
          // still count as touching on it.
          if (Aabb{boxes[ia].min - g, boxes[ia].max + g}.Overlaps(boxes[ib]))
            expected.insert({a, b});
        }
      int calls = 0;
      tree.SelfPairs(grow, touch, [&](int a, int b) {
        ++calls;
        // The walk may name a pair in either order, so it is sorted to match a < b. The set would
        // hide a repeated pair, which is why calls are counted apart.
        found.insert({std::min(a, b), std::max(a, b)});
      });
      EXPECT_EQ(found, expected) << "grow " << grow << " round " << round;
      EXPECT_EQ(calls, static_cast<int>(found.size())) << "each pair once";
      EXPECT_GT(expected.size(), 100u) << "dense enough to mean something";
    }
  }
}

TEST_F(TreeTest, AQueryInsideAKeptAnswersBoxIsThatAnswerFilteredWhileTheVersionHolds) {
  AabbTree tree;
  std::vector<int> leaves;
  for (int i = 0; i < 300; ++i)
    leaves.push_back(tree.Insert(RandomBox(), i, TreeFilter::Leaf(I(0, 3), I(0, 1) == 0)));
  tree.Rebuild();
  // Bits 0, 1 and 3 are set while leaves use layers 0 to 3, so the filter has something to reject.
  const TreeFilter f{0b1011u, TreeFilter::kAnyKind};
  std::size_t compared = 0;
  for (int k = 0; k < 200; ++k) {
    Aabb inner = RandomBox();
    // The outer box contains the inner one, so whatever overlaps the inner is already in the outer
    // answer. Filtering by the stored boxes must then lose nothing and keep the order.
    Aabb outer{inner.min - Vec3{1, 1, 1}, inner.max + Vec3{1, 1, 1}};
    std::vector<int> kept;
    for (int id : Query(tree, outer, f))
      if (tree.box(leaves[static_cast<std::size_t>(id)]).Overlaps(inner)) kept.push_back(id);
    EXPECT_EQ(Query(tree, inner, f), kept) << "same leaves, same order";
    compared += kept.size();
  }
  // Guards against passing on empty answers alone.
  EXPECT_GT(compared, 100u);

  // What changes an answer changes the version; what cannot, does not.
  struct Edit {
    const char* what;
    bool changes;
    std::function<void()> apply;
  };
  const int a = leaves[0];
  const Aabb boxA = tree.box(a);
  // The edits run in this order and build on each other: the same filter repeats the one just set,
  // and the removed leaf is the one just added. Reordering them changes which should alter the
  // version.
  const Edit edits[] = {
      {"a move within the loose box", false, [&] { tree.Move(a, boxA, 0.f); }},
      {"the same box set again", false, [&] { tree.Set(a, tree.box(a)); }},
      {"a move beyond the loose box", true,
       [&] {
         // Boxes are at most about 6 wide, so a shift of 9 takes this one right off its old place.
         tree.Move(a, {boxA.min + Vec3{9, 0, 0}, boxA.max + Vec3{9, 0, 0}}, 0.1f);
       }},
      {"another box", true, [&] { tree.Set(a, boxA); }},
      {"another filter", true, [&] { tree.SetFilter(a, TreeFilter::Leaf(30, true)); }},
      {"the same filter", false, [&] { tree.SetFilter(a, TreeFilter::Leaf(30, true)); }},
      {"a leaf added", true, [&] { leaves.push_back(tree.Insert(RandomBox(), 300, f)); }},
      {"a leaf removed", true, [&] { tree.Remove(leaves.back()); }},
      {"a rebuild", true, [&] { tree.Rebuild(); }},
  };
  for (const Edit& e : edits) {
    const std::uint64_t before = tree.version();
    e.apply();
    EXPECT_EQ(tree.version() != before, e.changes) << e.what;
  }
}

}  // namespace
}  // namespace gw::test
