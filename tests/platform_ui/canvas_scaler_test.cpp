#include "platform/ui/canvas_scaler.hpp"

#include "support/world_fixture.hpp"

namespace gw {
namespace {

class CanvasScalerTest : public test::WorldTest {};

TEST_F(CanvasScalerTest, ReferenceResolutionDefaultsAndComesFromAnEnabledScaler) {
  GameObject& plain = scene().Create("Plain");
  EXPECT_EQ(CanvasScaler::ReferenceOf(plain), (Vec2{1920, 1080}));

  GameObject& portrait = scene().Create("Portrait");
  auto& scaler = portrait.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  EXPECT_EQ(CanvasScaler::ReferenceOf(portrait), (Vec2{1080, 1920}));
  scaler.referenceResolution = {0, 1920};
  EXPECT_EQ(CanvasScaler::ReferenceOf(portrait), (Vec2{1920, 1080})) << "an empty size is unusable";
  scaler.referenceResolution = {1080, 1920};
  scaler.SetEnabled(false);
  EXPECT_EQ(CanvasScaler::ReferenceOf(portrait), (Vec2{1920, 1080}));
}

// Drawing and input share the mapping: a canvas point drawn at a pixel is the point a
// touch on that pixel reaches, at every window shape, and the reference fits whole.
TEST(CanvasMappingTest, FitsTheReferenceCentredAndRoundTrips) {
  struct Case {
    Vec2 reference, centre, window;
    float scale;
  };
  const Case cases[] = {
      {{1920, 1080}, {0, 0}, {1920, 1080}, 1.f},
      {{1920, 1080}, {0, 0}, {1280, 720}, 2.f / 3.f},
      {{1920, 1080}, {100, -50}, {640, 720}, 1.f / 3.f},  // tall window: width decides
      {{1080, 1920}, {0, 0}, {1280, 720}, 0.375f},        // wide window: height decides
      {{1920, 1080}, {0, 0}, {0, 0}, 1.f / 1920.f},       // a collapsed window stays invertible
  };
  for (const Case& c : cases) {
    const CanvasMapping m = FitCanvas(c.reference, c.centre, c.window);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.window.x << "x" << c.window.y;
    const Vec2 mid = glm::max(c.window, Vec2{1, 1}) * 0.5f;
    EXPECT_NEAR(glm::distance(CanvasToPixel(m, c.centre), mid), 0.f, 1e-3f);
    // Canvas y is up, pixel y is down.
    const Vec2 above = CanvasToPixel(m, c.centre + Vec2{0, 10});
    EXPECT_LT(above.y, mid.y);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{13.5f, 700}, Vec2{1279, 1}}) {
      const Vec2 back = CanvasToPixel(m, PixelToCanvas(m, p));
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
  }
}

}  // namespace
}  // namespace gw
