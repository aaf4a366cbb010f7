// The camera's two projections, the sprite renderer's colour on copies, and the
// off-screen indicator's targets added and removed at run time.

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/off_screen_indicator.hpp"
#include "platform/kit/screen.hpp"
#include "platform/kit/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class CameraIndicatorTest : public WorldTest {
 protected:
  void SetUp() override {
    Screen::width = 1000;
    Screen::height = 500;  // aspect 2
    GameObject& c = scene().Create("Cam", Tag{"MainCamera"});
    cam = &c.AddComponent<Camera>();
  }
  void TearDown() override { Screen::Reset(); }
  // An overhead map camera: at height 1000 looking straight down, z up the screen.
  void Overhead(float size, Vec3 at) {
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->transform().SetPosition(at);
    cam->transform().SetEulerAngles({90, 0, 0});
  }
  Camera* cam = nullptr;
};

TEST_F(CameraIndicatorTest, OrthographicViewSpansTwiceItsSizeWhateverTheDistance) {
  Overhead(700, {0, 1000, 400});
  struct Row {
    Vec3 world;
    float vx, vy;
  };
  const Row rows[] = {
      {{0, 0, 400}, 0.5f, 0.5f},       // under the camera: the centre
      {{0, 0, 1100}, 0.5f, 1.f},       // size above the centre: the top edge
      {{0, -50, -300}, 0.5f, 0.f},     // depth does not matter
      {{1400, 0, 400}, 1.f, 0.5f},     // size × aspect to the right: the right edge
      {{-700, 0, 750}, 0.25f, 0.75f},  // halfway in both
  };
  for (const Row& r : rows) {
    const Vec3 v = cam->WorldToViewportPoint(r.world);
    EXPECT_NEAR(v.x, r.vx, 1e-4f);
    EXPECT_NEAR(v.y, r.vy, 1e-4f);
    EXPECT_GT(v.z, 0.f);
  }
  // Rays are parallel and start on the view's own plane.
  const Ray corner = cam->ViewportPointToRay({1, 1, 0});
  EXPECT_NEAR(corner.origin.x, 1400.f, 1e-2f);
  EXPECT_NEAR(corner.origin.z, 1100.f, 1e-2f);
  EXPECT_NEAR(corner.direction.y, -1.f, 1e-5f);
  // A smaller size shows less: the same point moves out of the view.
  cam->orthographicSize = 100;
  EXPECT_GT(cam->WorldToViewportPoint({0, 0, 1100}).y, 1.f);
}

TEST_F(CameraIndicatorTest, PerspectivePointAndRayAgree) {
  cam->transform().SetPosition({0, 2, 0});
  for (Vec3 vp : {Vec3{0.5f, 0.5f, 0}, Vec3{0.1f, 0.8f, 0}, Vec3{0.9f, 0.2f, 0}}) {
    const Ray r = cam->ViewportPointToRay(vp);
    const Vec3 back = cam->WorldToViewportPoint(r.GetPoint(25.f));
    EXPECT_NEAR(back.x, vp.x, 1e-4f);
    EXPECT_NEAR(back.y, vp.y, 1e-4f);
  }
  EXPECT_LT(cam->WorldToViewportPoint({0, 2, -5}).z, 0.f);  // behind
}

TEST_F(CameraIndicatorTest, SpriteColourTravelsWithCopies) {
  GameObject& item = scene().Create("Item");
  GameObject& icon = scene().Create("Icon", &item.transform());
  auto& sprite = icon.AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite{"coin"};
  item.SetActive(false);  // a template
  GameObject& copy = scene().Instantiate(item);
  copy.SetActive(true);
  auto* copied = copy.GetComponentInChildren<SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  copied->color = Color{0, 0.64f, 1, 1};
  EXPECT_EQ(copied->sprite.name, "coin");
  EXPECT_EQ(sprite.color, Color::white());  // the template keeps its own
  EXPECT_TRUE(copied->isVisible());
  copied->SetEnabled(false);
  EXPECT_FALSE(copied->isVisible());
}

TEST_F(CameraIndicatorTest, TargetsAddedAndRemovedAtRunTime) {
  OffScreenIndicator& ind = OffScreenIndicator::Of(world);
  GameObject& enemy = scene().Create("Enemy");
  enemy.transform().SetPosition({0, 2, 10});
  cam->transform().SetPosition({0, 2, 0});
  EXPECT_TRUE(ind.targets().empty());

  auto& t = enemy.AddComponent<OffScreenTarget>();
  t.targetColor = Color::red();
  ASSERT_EQ(ind.targets().size(), 1u);
  EXPECT_EQ(ind.TargetOn(enemy), &t);

  IndicatorView v = OffScreenIndicator::View(t, *cam);
  EXPECT_EQ(v.kind, IndicatorView::Kind::Box);
  EXPECT_EQ(v.color, Color::red());

  // Behind the camera: an arrow on the edge, pointing down-left when behind-left.
  enemy.transform().SetPosition({5, 2, -10});
  v = OffScreenIndicator::View(t, *cam);
  EXPECT_EQ(v.kind, IndicatorView::Kind::Arrow);
  EXPECT_TRUE(v.viewport.x == 0.f || v.viewport.x == 1.f || v.viewport.y == 0.f ||
              v.viewport.y == 1.f);
  t.needArrowIndicator = false;
  EXPECT_EQ(OffScreenIndicator::View(t, *cam).kind, IndicatorView::Kind::None);

  // An inactive object shows no marker; active again it does.
  enemy.SetActive(false);
  EXPECT_TRUE(ind.targets().empty());
  enemy.SetActive(true);
  EXPECT_EQ(ind.targets().size(), 1u);

  // Removed at run time: gone at the end of the frame, the object stays.
  scene().Destroy(t);
  Frame();
  EXPECT_TRUE(ind.targets().empty());
  EXPECT_EQ(ind.TargetOn(enemy), nullptr);
  EXPECT_EQ(enemy.GetComponent<OffScreenTarget>(), nullptr);

  // A second marker may be added later, and copies of a marked template get their own.
  enemy.AddComponent<OffScreenTarget>().targetColor = Color::green();
  enemy.SetActive(false);
  GameObject& copy = scene().Instantiate(enemy);
  copy.SetActive(true);
  ASSERT_EQ(ind.targets().size(), 1u);
  EXPECT_EQ(ind.targets()[0]->targetColor, Color::green());
  EXPECT_EQ(&ind.targets()[0]->gameObject(), &copy);
  scene().Destroy(copy);
  Frame();
  EXPECT_TRUE(ind.targets().empty());
}

}  // namespace
}  // namespace gw::test
