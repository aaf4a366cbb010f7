/*
 * The hero's trigger contacts set the shared current station and open or close the panel, while a
 * repeating sequence keeps the overlay in step with the table's record. Both go through
 * HousingSystem::instance and leave panel and record alone while it is null. SetGraphics draws the
 * icon and the unlock price, and the sequence it starts redraws amounts and colours. A purchase
 * therefore reaches the production text by itself, but the icon only through another SetGraphics.
 */
#include "production/mesa_produccion.hpp"

#include "core/player_records.hpp"
#include "menu/inventario_audio.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world.hpp"
#include "production/housing_system.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {
bool IsHero(Collider& other) {
  const GameObject& g = other.gameObject();
  return g.CompareTag("Player") && g.layer() == MesaProduccion::kPlayerLayer;
}
}  // namespace

void MesaProduccion::Start() {
  normalSize = Vec3{0.2f, 0.2f, 0.2f};
  augmentedSize = Vec3{0.8f, 0.8f, 0.8f};
  SetGraphics();
}

void MesaProduccion::OnTriggerEnter(Collider& other) {
  if (!isActiveAndEnabled() || !IsHero(other)) return;
  if (InventarioAudio* a = InventarioAudio::instance) a->PlaySound(a->mesaShowPanel, true);
  OpenPanel(true);
}

void MesaProduccion::OnTriggerExit(Collider& other) {
  if (!isActiveAndEnabled() || !IsHero(other)) return;
  HousingSystem* h = HousingSystem::instance;
  // With touching volumes the next station's enter can come before this exit; curMesa then names
  // that station and its panel must stay.
  if (h && h->curMesa.get() != this) return;  // another station is open now
  OpenPanel(false);
}

void MesaProduccion::OpenPanel(bool value) {
  HousingSystem* h = HousingSystem::instance;
  if (!h) return;
  // Set before ShowPanel, since the panel works on the table of curMesa.
  h->curMesa = value ? this : nullptr;
  h->ShowPanel(value);
}

void MesaProduccion::SetGraphics() {
  StopAllSequences();
  SetTMP();
  HousingSystem* h = HousingSystem::instance;
  const Mesa* m = h ? h->Table(ID) : nullptr;
  if (m) {
    const auto& icons = h->sharedVariables.icon;
    SpriteRenderer* icon = overlayGraphics.icon.get();
    if (m->unlocked) {
      if (icon) {
        // Only the upper bound needs a test: Table(ID) was not null, so ID is not negative. Past
        // the list the old sprite stays.
        if (ID < static_cast<int>(icons.size())) icon->sprite = icons[ID];
        icon->transform().localScale = ID > 1 ? augmentedSize : normalSize;
      }
    } else {
      if (icon && !icons.empty()) icon->sprite = icons[0];
      if (Text* t = overlayGraphics.ProductionText.get())
        t->SetText(std::string(Translate::Text(Translate::_unlock)) + ": " +
                   std::to_string(m->orbCostUnlock));
    }
  }
  if (gameObject().activeInHierarchy()) StartSequence(UpdateOverlay(ID, 1.f));
}

void MesaProduccion::SetTMP() {
  HousingSystem* h = HousingSystem::instance;
  Text* name = overlayGraphics.nameText.get();
  if (!h || !name) return;
  const Mesa* m = h->Table(ID);
  name->SetText(h->nameTable(ID));
  name->color = m && m->unlocked ? Color::white() : Color::red();
}

// The overlay's refresh, once per `time` seconds of real time until the hero leaves
// the base.
Sequence MesaProduccion::UpdateOverlay(int id, float time) {
  for (;;) {
    // Ending here is final for this run: setting isPlayerNear again does not revive it,
    // SetGraphics has to be called.
    if (!isPlayerNear) co_return;
    HousingSystem* h = HousingSystem::instance;
    Text* text = overlayGraphics.ProductionText.get();
    if (h && h->Table(id)) {
      const Mesa& m = *h->Table(id);
      if (m.unlocked) {
        // Runs before the amounts are read; m refers to the record itself, so the text shows what
        // Produced left there.
        h->Produced(id);
        if (text) {
          const std::string culture = world().app().cultureName;
          text->SetText(FormatNumber(m.curProduction, "#,##0", culture) + "/" +
                        FormatNumber(m.maxProduction, "#,###", culture));
          // A full table is yellow: 50 of 50 already counts, 49 of 50 is still white.
          text->color = m.curProduction < m.maxProduction ? Color::white() : Color::yellow();
        }
      } else if (text) {
        text->color = h->canUnlock(id) ? Color::white() : Color::red();
      }
    }
    SetTMP();
    co_await WaitForSecondsRealtime{time};
  }
}

}  // namespace gw
