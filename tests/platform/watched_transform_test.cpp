// Watched transforms: the scene lists an object when its watched transform starts to
// move (itself or through a parent), once until its world values are read again, and
// never an unwatched one.

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class WatchedTransforms : public WorldTest {
 protected:
  std::vector<std::string> Moved() {
    std::vector<Ref<GameObject>> refs;
    scene().TakeMoved(refs);
    std::vector<std::string> names;
    for (const auto& r : refs) names.push_back(r ? r->name : "(gone)");
    return names;
  }
  using V = std::vector<std::string>;
};

TEST_F(WatchedTransforms, AMoveAfterAReadingListsTheObjectOnce) {
  GameObject& parent = scene().Create("Parent");
  GameObject& child = scene().Create("Child", &parent.transform());
  GameObject& other = scene().Create("Other");
  child.transform().Watch();
  EXPECT_EQ(Moved(), V{});

  child.transform().localPosition = Vec3{1, 0, 0};
  child.transform().localPosition = Vec3{2, 0, 0};  // not read in between: listed once
  other.transform().localPosition = Vec3{1, 0, 0};  // not watched
  EXPECT_EQ(Moved(), V{"Child"});
  EXPECT_EQ(Moved(), V{});

  (void)child.transform().position();
  parent.transform().SetPosition({0, 5, 0});  // carries the child
  EXPECT_EQ(Moved(), V{"Child"});

  (void)child.transform().position();
  child.transform().localPosition = Vec3{2, 0, 0};  // the same value: no move
  EXPECT_EQ(Moved(), V{});

  child.transform().Unwatch();
  (void)child.transform().position();
  child.transform().localPosition = Vec3{3, 0, 0};
  EXPECT_EQ(Moved(), V{});

  child.transform().Watch();
  child.transform().localPosition = Vec3{4, 0, 0};
  scene().Destroy(child);
  Frame();
  EXPECT_EQ(Moved(), V{"(gone)"});
}

}  // namespace
}  // namespace gw::test
