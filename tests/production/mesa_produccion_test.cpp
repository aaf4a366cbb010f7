// Stations and overlays: the price colours, the hero's layer, and walking from one
// station into the next.
#include "production/production_scene.hpp"

namespace gw::test {
namespace {

using MesaProduccionTest = ProductionTest;

TEST_F(MesaProduccionTest, ALockedTableShowsItsPriceWhiteWhenAffordableElseRed) {
  MesaProduccion& station = Station(4, 0);
  Frame();
  EXPECT_EQ(station.overlayGraphics.ProductionText->text, "Purchase: 50");
  EXPECT_EQ(station.overlayGraphics.ProductionText->color, Color::red());
  EXPECT_EQ(station.overlayGraphics.nameText->color, Color::red());
  EXPECT_EQ(station.overlayGraphics.icon->sprite.name, "icon0");
  player().Orbes = 50;
  Seconds(1.1);
  EXPECT_EQ(station.overlayGraphics.ProductionText->color, Color::white());
  EXPECT_EQ(station.overlayGraphics.nameText->color, Color::red()) << "the name stays red";
  // Bought while standing at it: the overlay switches to the fill count at once.
  Open(station);
  housing->Purchase();
  EXPECT_EQ(station.overlayGraphics.ProductionText->text, "0/40");
  EXPECT_EQ(station.overlayGraphics.icon->sprite.name, "icon4");
  EXPECT_EQ(station.overlayGraphics.icon->transform().localScale, (Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(menu->menu->OrbesText->text, "0");
}

TEST_F(MesaProduccionTest, APlayerColliderOffLayerEightWakesTheOverlaysButOpensNoPanel) {
  GameObject& base = scene().Create("Base");
  base.SetActive(false);
  auto& volume = base.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3{40, 4, 40};
  MesaProduccion& station = Station(1, 0, &base.transform());
  base.AddComponent<ActivadorMesas>();
  base.SetActive(true);
  GameObject& visitor = scene().Create("Visitor", Tag{"Player"}, Layer{0});
  visitor.transform().SetPosition(Vec3{0, 0, -50});
  visitor.AddComponent<SphereCollider>();
  visitor.AddComponent<Rigidbody>().isKinematic = true;
  Frames(2);
  // Leaving the base stops the refresh; coming back (any layer) starts it again.
  visitor.transform().SetPosition(Vec3{0, 0, -15});
  Frames(2);
  visitor.transform().SetPosition(Vec3{0, 0, -50});
  Frames(2);
  EXPECT_FALSE(station.isPlayerNear);
  visitor.transform().SetPosition(Vec3{0, 0, 0});
  Frames(3);
  EXPECT_TRUE(station.isPlayerNear);
  EXPECT_FALSE(housing->curMesa);
  EXPECT_FALSE(Shown(v().generalPanel.panel));
}

TEST_F(MesaProduccionTest, LeavingAStationClosesThePanelOnlyWhenItIsTheOpenOne) {
  HeroBody();
  MesaProduccion& first = Station(0, 0);
  MesaProduccion& second = Station(1, 1.5f);  // the boxes overlap between 0.5 and 1
  Frame();
  MoveHero(Vec3{0, 0, 0});
  EXPECT_EQ(housing->curMesa.get(), &first);
  MoveHero(Vec3{0.75f, 0, 0});  // into the second while still in the first
  EXPECT_EQ(housing->curMesa.get(), &second);
  MoveHero(Vec3{1.6f, 0, 0});  // out of the first
  EXPECT_EQ(housing->curMesa.get(), &second);
  EXPECT_TRUE(Shown(v().generalPanel.panel));
  EXPECT_EQ(Text_(v().generalPanel.nameText), "Planning Table");
  MoveHero(Vec3{10, 0, 0});
  EXPECT_FALSE(housing->curMesa);
  EXPECT_FALSE(Shown(v().generalPanel.panel));
}

}  // namespace
}  // namespace gw::test
