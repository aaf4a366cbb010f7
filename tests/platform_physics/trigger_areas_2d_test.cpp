// 2D trigger areas: enter and exit events as shapes move, turn with their parent and
// become active, as the lock's rings and sensors use them.
#include <string>
#include <vector>

#include "platform/physics/physics_2d.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Drives the 2D trigger detection through whole world frames and checks the text lines that the
// shapes' behaviours write. The fixture gives each circle it builds a behaviour that appends to
// one shared vector, so the log keeps the order of delivery across both sides of a pair. The log
// is not cleared between steps, so each expected size includes the earlier events. The last test
// uses no events and asks the overlap function directly.
class AreaLog : public Behaviour {
 public:
  explicit AreaLog(std::vector<std::string>* log = nullptr) : log_(log) {}
  AreaLog(const AreaLog&) = default;
  void OnTriggerEnter2D(Collider2D& other) override {
    log_->push_back("enter " + gameObject().name + " " + other.gameObject().name);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    log_->push_back("exit " + gameObject().name + " " + other.gameObject().name);
  }

 private:
  // Borrowed from the fixture and shared by copies. The handlers dereference it unchecked, so it
  // must be set before an event arrives.
  std::vector<std::string>* log_;
};

class TriggerAreas2DTest : public WorldTest {
 protected:
  GameObject& Circle(std::string_view name, Vec2 at, float radius, bool trigger,
                     Transform* parent = nullptr) {
    GameObject& g = scene().Create(name, parent);
    // Local, so for a circle with a parent the position is relative to that parent.
    g.transform().localPosition = Vec3{at.x, at.y, 0};
    auto& c = g.AddComponent<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    g.AddComponent<AreaLog>(&log);
    return g;
  }
  void Step() { Frame(world.time().fixedDeltaTime); }
  std::vector<std::string> log;
};

TEST_F(TriggerAreas2DTest, EnterOnceWhileOverlappingExitWhenApart) {
  Circle("Sensor", {0, 0}, 1, true);
  GameObject& icon = Circle("Icon", {5, 0}, 1, false);
  Step();
  EXPECT_TRUE(log.empty());
  icon.transform().localPosition = Vec3{2, 0, 0};  // edges touch
  Step();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Sensor Icon", "enter Icon Sensor"}));
  icon.transform().localPosition = Vec3{2.1f, 0, 0};
  Step();
  // At 2.1 the distance exceeds the radii's sum of 2: two enters plus two exits make four.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "exit Sensor Icon");
  // Two solid shapes never report.
  Circle("Other", {2.1f, 0.5f}, 1, false);
  // Other lies 0.5 from Icon but about 2.16 from Sensor, so the only overlapping pair is the solid
  // one.
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerAreas2DTest, AShapeThatBecomesActiveWhileOverlappingEntersAndOneThatLeavesIsSilent) {
  GameObject& panel = scene().Create("Panel");
  panel.SetActive(false);
  Circle("Sensor", {0, 0}, 1, true, &panel.transform());
  Circle("Icon", {0.5f, 0}, 0.5f, false, &panel.transform());
  Step();
  EXPECT_TRUE(log.empty());
  panel.SetActive(true);
  Step();
  EXPECT_EQ(log.size(), 2u);
  panel.SetActive(false);
  Step();
  EXPECT_EQ(log.size(), 2u) << "no exit for shapes that left";
  panel.SetActive(true);
  Step();
  EXPECT_EQ(log.size(), 4u) << "activated again: a fresh enter";
}

TEST_F(TriggerAreas2DTest, ChildrenTurnedWithTheirParentEnterTheSensorTheyReach) {
  Circle("Sensor", {0, 10}, 1, true);
  GameObject& ring = scene().Create("Ring");
  Circle("Icon", {10, 0}, 1, false, &ring.transform());
  Step();
  EXPECT_TRUE(log.empty());
  ring.transform().localRotation = Euler(0, 0, 90);  // (10, 0) turns to (0, 10)
  Step();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "enter Sensor Icon");
}

TEST_F(TriggerAreas2DTest, BoxesAndCirclesOverlapByTheirShapes) {
  GameObject& box = scene().Create("Box");
  auto& b = box.AddComponent<BoxCollider2D>();
  b.size = {2, 2};
  b.isTrigger = true;
  GameObject& other = scene().Create("Circle");
  auto& c = other.AddComponent<CircleCollider2D>();
  c.radius = 0.5f;
  struct Case {
    Vec2 at;
    bool overlap;
  };
  // The box reaches 1 from its centre and the circle adds 0.5, so 1.5 touches and 1.51 misses.
  // Near the corner, (1.3, 1.3) is 0.42 away and overlaps, while (1.4, 1.4) is 0.57 away and does
  // not, although the bounding boxes still cross.
  const Case cases[] = {{{1.5f, 0}, true},
                        {{1.51f, 0}, false},
                        {{1.3f, 1.3f}, true},
                        {{1.4f, 1.4f}, false},
                        {{0, -1.5f}, true}};
  for (const Case& k : cases) {
    other.transform().SetPosition(Vec3{k.at.x, k.at.y, 0});
    EXPECT_EQ(Physics2D::Overlap(b, c), k.overlap) << k.at.x << "," << k.at.y;
  }
  GameObject& box2 = scene().Create("Box2");
  box2.transform().SetPosition(Vec3{2, 2, 0});
  box2.transform().localScale = Vec3{2, 2, 1};
  auto& b2 = box2.AddComponent<BoxCollider2D>();
  EXPECT_TRUE(Physics2D::Overlap(b, b2)) << "scaled to 2 x 2, touching at the corner";
}

}  // namespace
}  // namespace gw::test
