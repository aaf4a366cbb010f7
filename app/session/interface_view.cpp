// The controls of the registered panels: finding them, reaching them, listing them.
#include "session/interface_view.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "console/name_match.hpp"
#include "console/number_text.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "session/scene_builders.hpp"

namespace gw::app {
namespace {

// ShownName strips this suffix, and FindByPath compares stripped names, so a path part is written
// without it: "Shop" finds an object called "Shop(Clone)".
constexpr std::string_view kCloneSuffix = "(Clone)";

// Active itself and through all its parents, and not faded out: an active object whose combined
// canvas group alpha is 0 counts as hidden.
bool Visible(const GameObject& g) {
  return g.activeInHierarchy() && CanvasGroup::Combined(g).alpha > 0.f;
}

// Decided by the interfaces the components implement, not by their type names, so a new component
// joins in by deriving from one of these handlers. An EventTrigger is asked which events it
// handles. Whether a component is enabled is not looked at here.
bool TakesTouches(const GameObject& g) {
  for (const auto& c : g.components()) {
    if (auto* t = dynamic_cast<const EventTrigger*>(c.get()))
      if (t->Handles(EventTriggerType::PointerClick) || t->Handles(EventTriggerType::PointerDown))
        return true;
    if (dynamic_cast<const PointerClickHandler*>(c.get()) ||
        dynamic_cast<const PointerDownHandler*>(c.get()) ||
        dynamic_cast<const DragHandler*>(c.get()))
      return true;
  }
  return false;
}

// A text that is no raycast target does not count even if it has links. Asking for link 0 is
// enough to know that there is at least one.
bool HasLinks(const GameObject& g) {
  const Text* t = g.GetComponent<Text>();
  return t && t->raycastTarget && LinkCenter(*t, 0).has_value();
}

// Link indexes are consecutive from 0, so the first index without a centre is the count: with
// links 0, 1 and 2 the loop stops at 3, and callers print the range as 0..2.
int LinkCount(const Text& t) {
  int n = 0;
  while (LinkCenter(t, n)) ++n;
  return n;
}

// Each listed control or text takes one printed line, so a line break inside a label becomes a
// space.
std::string OneLine(std::string s) {
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  return s;
}

// The texts of a control's own labels: visible texts below it, not below another
// control.
void LabelTexts(const GameObject& g, bool top, std::vector<std::string>& out);

}  // namespace

std::string ShownName(const GameObject& object) {
  return ShownName(std::string_view(object.name));
}

// Repeated suffixes go one by one: "Row(Clone)(Clone)" becomes "Row". The strict size comparison
// keeps a name that is nothing but the suffix, so stripping never leaves an empty name.
std::string ShownName(std::string_view n) {
  while (n.size() > kCloneSuffix.size() && n.ends_with(kCloneSuffix))
    n.remove_suffix(kCloneSuffix.size());
  return std::string(n);
}

// Gives at most one parent level, in the PARENT/NAME form that FindByPath accepts and that Resolve
// asks for when a name is ambiguous.
std::string ShownPath(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  return parent ? ShownName(parent->gameObject()) + "/" + ShownName(object) : ShownName(object);
}

// Matches from the end of the path upwards, so the path need not start at a root: "Menu/Play"
// finds each Play whose direct parent is shown as Menu, however deep Menu is. Levels between two
// parts cannot be left out. Active matches come before inactive ones, each group in scene order.
std::vector<GameObject*> FindByPath(Scene& scene, std::string_view path) {
  std::vector<std::string_view> parts;
  // Runs at least once, so even an empty path yields one part and parts.back() is valid below.
  for (std::size_t at = 0;;) {
    const std::size_t slash = path.find('/', at);
    parts.push_back(path.substr(at, slash == std::string_view::npos ? slash : slash - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  std::vector<GameObject*> active, inactive;
  for (GameObject* g : scene.objects()) {
    if (!g || ShownName(*g) != parts.back()) continue;
    const Transform* t = &g->transform();
    bool match = true;
    // The last part was compared above, so this starts at the one before it: three parts compare
    // indexes 1 and 0, a single part compares nothing and matches. When the parents run out, t is
    // null and match turns false, which ends the loop before t is used again.
    for (std::size_t i = parts.size() - 1; i-- > 0 && match;) {
      t = t->parent();
      match = t && ShownName(t->gameObject()) == parts[i];
    }
    if (match) (g->activeInHierarchy() ? active : inactive).push_back(g);
  }
  active.insert(active.end(), inactive.begin(), inactive.end());
  return active;
}

namespace {

// What kind of control an object is, if any.
bool Classify(const GameSession& s, GameObject& g, ControlView& out) {
  // The order of the checks decides the kind. Joysticks and virtual buttons come first because
  // their command is the registered name, which may differ from the object's name: a Button
  // registered with AddButton becomes Click, not Tap.
  for (const auto& [name, j] : s.joysticks())
    if (j.control.get() == &g) {
      out = ControlView{&g, ControlKind::Drag, name, nullptr};
      return true;
    }
  for (const auto& [name, b] : s.buttons())
    if (b.control.get() == &g) {
      out = ControlView{&g, ControlKind::Click, name, nullptr};
      return true;
    }
  if (g.GetComponent<Button>() || g.GetComponent<Toggle>()) {
    out = ControlView{&g, ControlKind::Tap, ShownName(g), nullptr};
    return true;
  }
  if (g.GetComponent<Slider>()) {
    out = ControlView{&g, ControlKind::Slide, ShownName(g), nullptr};
    return true;
  }
  // Asked before the general touch check, so a text with links that also handles touches is
  // reached by link index rather than by a plain tap.
  if (HasLinks(g)) {
    out = ControlView{&g, ControlKind::Link, ShownName(g), nullptr};
    return true;
  }
  if (TakesTouches(g)) {
    out = ControlView{&g, ControlKind::Tap, ShownName(g), nullptr};
    return true;
  }
  return false;
}

// Looks at components only, not at the session's joysticks and buttons. The component tests match
// those in Classify; a new kind added there belongs here too, or its labels would be taken for
// those of the control around it.
bool IsControl(const GameObject& g) {
  return g.GetComponent<Button>() || g.GetComponent<Toggle>() || g.GetComponent<Slider>() ||
         HasLinks(g) || TakesTouches(g);
}

// top marks the control the walk began at, which would otherwise stop the walk at once. Any other
// control ends its branch, since its texts belong to its own line.
void LabelTexts(const GameObject& g, bool top, std::vector<std::string>& out) {
  if (!Visible(g) || (!top && IsControl(g))) return;
  // Line adds the own text of a Link control itself, so collecting it here as well would print it
  // twice.
  if (!top || !HasLinks(g))
    for (Text* t : g.GetComponents<Text>())
      if (t->isActiveAndEnabled() && !t->text.empty()) out.push_back(OneLine(t->GetParsedText()));
  for (GameObject* child : g.transform().children()) LabelTexts(*child, false, out);
}

bool IsPanelObject(const GameSession& s, const GameObject& g) {
  for (const auto& p : s.panels())
    if (p.object.get() == &g) return true;
  return false;
}

}  // namespace

// Collects controls whether or not they can be seen or reached; callers filter with Refusal or by
// visibility.
std::vector<ControlView> InterfaceView::Controls() const {
  std::vector<ControlView> out;
  for (const GameSession::Panel& p : session_->panels()) {
    if (!p.object) continue;
    // Depth first, stopping at other registered panels (they list their own).
    std::vector<GameObject*> stack{p.object.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (g != p.object.get() && IsPanelObject(*session_, *g)) continue;
      ControlView c;
      if (Classify(*session_, *g, c)) {
        // Points into the session's panel vector, so a view must not be kept across a change to
        // the registered panels.
        c.panel = &p;
        out.push_back(std::move(c));
      }
      const auto& children = g->transform().children();
      // The stack hands out the last pushed first, so children go on in reverse: for A, B the
      // pushes are B, A and A is visited first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

std::vector<std::string> InterfaceView::ControlNames() const {
  std::vector<std::string> names;
  for (const ControlView& c : Controls()) names.push_back(ShownName(*c.object));
  return names;
}

// Walks up from the object itself, so with nested panels the nearest one wins. Null means that no
// registered panel holds the object; callers then treat it as lying on kLayerPlay.
const GameSession::Panel* InterfaceView::PanelOf(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& p : session_->panels())
      if (p.object.get() == &t->gameObject()) return &p;
  return nullptr;
}

const GameSession::Panel* InterfaceView::CoveringPanel(const GameObject& object) const {
  const GameSession::Panel* own = PanelOf(object);
  const int layer = own ? own->options.layer : kLayerPlay;
  const GameSession::Panel* top = nullptr;
  for (const auto& p : session_->panels()) {
    // Only a strictly higher layer covers, so panels sharing a layer never cover each other's
    // controls.
    if (!p.options.covers || p.options.layer <= layer || !p.object || !IsShown(*p.object)) continue;
    // The >= lets the later registered win a tie, in keeping with the drawing order: of two
    // covering panels on layer 30, the second is named.
    if (!top || p.options.layer >= top->options.layer) top = &p;
  }
  return top;
}

std::string InterfaceView::ScreenDemand() const {
  const GameSession::Panel* screen = session_->ScreenPanel();
  if (!screen || !screen->options.busy) return {};
  return screen->options.busy();
}

// Returns the first reason that applies, or an empty text when the control can be used. The order
// matters for the message: what the screen demands comes before hidden or covered, because the
// player has to deal with it first.
std::string InterfaceView::Refusal(GameObject& object, std::string_view name) const {
  const std::string shown(name);
  if (const GameSession::Panel* screen = session_->ScreenPanel(); screen && screen->options.busy) {
    const GameSession::Panel* own = PanelOf(object);
    const int layer = own ? own->options.layer : kLayerPlay;
    // Controls on the screen's own layer or above pass, or the demanded one could not be tapped
    // either: with the screen on layer 40, its own button gives 40 < 40 and passes, while a
    // control on layer 0 gets the demand.
    if (layer < screen->options.layer)
      if (std::string demand = screen->options.busy(); !demand.empty()) return demand;
  }
  if (!Visible(object)) return shown + " is hidden";
  if (const GameSession::Panel* cover = CoveringPanel(object))
    return shown + " is covered by " + cover->name;
  // Looked up by the object's shown name, not by the name argument, which may be a registered
  // command name and serves only for the messages.
  if (const GameSession::ControlInfo* info = session_->FindControlInfo(ShownName(object));
      info && info->refusal)
    if (std::string why = info->refusal(); !why.empty()) return why;
  switch (ui::Reach(object)) {
    case ui::PointerResult::Hidden:
      return shown + " is hidden";
    case ui::PointerResult::Blocked:
      return shown + " does not take touches now";
    default:
      break;
  }
  for (const auto& c : object.components())
    if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && !s->IsInteractable())
      return shown + " is not interactable";
  return {};
}

std::string InterfaceView::NotFound(std::string_view what, std::string_view name,
                                    const std::vector<std::string>& candidates) const {
  // A near miss is most likely a typo: the suggestion helps more than the screen.
  if (!ClosestNames(name, candidates).empty()) return UnknownName(what, name, candidates);
  if (std::string demand = ScreenDemand(); !demand.empty()) return demand;
  return UnknownName(what, name, candidates);
}

// Refusal does not check for the background, so passing RequireReach does not imply this
// condition.
void InterfaceView::RequireForeground() const {
  if (session_->inBackground())
    throw CommandFailed("the game is in the background: foreground first");
}

// Never returns a null object: it throws CommandFailed when nothing matches or when several
// equally good objects do. The result may still be inactive, which RequireReach then reports as
// hidden.
GameObject& InterfaceView::Resolve(std::string_view path) const {
  std::vector<GameObject*> found = FindByPath(session_->world().scene(), path);
  if (found.empty()) {
    // A path is answered with the paths of the controls, a name with their names.
    std::vector<std::string> names;
    for (const ControlView& c : Controls())
      names.push_back(path.find('/') == std::string_view::npos ? ShownName(*c.object)
                                                               : ShownPath(*c.object));
    throw CommandFailed(NotFound("nothing named", path, names));
  }
  // Controls first: a label that shares its button's name is not what was meant.
  std::stable_partition(found.begin(), found.end(), [](GameObject* g) { return IsControl(*g); });
  // Only active objects of the same sort as the first, control or not, count as rivals. An active
  // button Play, its label Play and an inactive button Play give one path, so the active button is
  // returned. Inactive duplicates alone give none, and the first of them is taken.
  std::vector<std::string> paths;
  for (GameObject* g : found)
    if (g->activeInHierarchy() && IsControl(*g) == IsControl(*found[0]))
      paths.push_back(ShownPath(*g));
  if (paths.size() > 1)
    throw CommandFailed(std::string(path) + " names " + std::to_string(paths.size()) +
                        " objects: " + JoinNames(paths) + " (say PARENT/NAME)");
  return *found[0];
}

void InterfaceView::RequireReach(GameObject& object, std::string_view name) const {
  if (std::string why = Refusal(object, name); !why.empty()) throw CommandFailed(why);
}

// Builds the name, labels, value, described state and notes in that order: a toggle Sound with the
// label Music that is on reads "[Sound] Music on".
std::string InterfaceView::Line(const ControlView& c) const {
  GameObject& g = *c.object;
  std::vector<std::string> texts;
  if (const Text* t = g.GetComponent<Text>(); t && c.kind == ControlKind::Link)
    texts.push_back(OneLine(t->GetParsedText()));
  LabelTexts(g, true, texts);
  std::string line = "[" + ShownName(g) + "]";
  for (const std::string& t : texts) line += " " + t;
  if (const Toggle* t = g.GetComponent<Toggle>()) line += t->isOn() ? " on" : " off";
  if (const Slider* s = g.GetComponent<Slider>()) line += " " + Decimals(s->value());
  if (const GameSession::ControlInfo* info = session_->FindControlInfo(ShownName(g));
      info && info->state)
    if (std::string state = info->state(); !state.empty()) line += " " + state;
  // The registered command is spelled out because the bracketed object name may not be what the
  // console command takes.
  if (c.kind == ControlKind::Click) line += " (click " + c.command + ")";
  if (c.kind == ControlKind::Drag) line += " (drag " + c.command + ")";
  if (c.kind == ControlKind::Link)
    if (const Text* t = g.GetComponent<Text>()) {
      const int n = LinkCount(*t);
      line += " (links 0.." + std::to_string(n - 1) + ")";
    }
  // The cover is the nearer obstacle, so a covered control gets no note about being interactable.
  if (const GameSession::Panel* cover = CoveringPanel(g)) {
    line += " (covered by " + cover->name + ")";
  } else {
    for (const auto& comp : g.components())
      if (auto* s = dynamic_cast<const Selectable*>(comp.get()); s && !s->IsInteractable()) {
        // A slider the game moves (a loading bar, a charge) is a display, not a control.
        if (!dynamic_cast<const Slider*>(s)) line += " (not interactable)";
        break;
      }
  }
  return line;
}

// Gathers the controls once for all panels, then walks each shown panel and looks its objects up
// in that list, so controls and plain texts come out mixed in the order of the hierarchy.
std::vector<std::string> InterfaceView::PanelLines() const {
  std::vector<std::string> lines;
  const std::vector<ControlView> controls = Controls();
  for (const GameSession::Panel& p : session_->panels()) {
    if (!p.object || !IsShown(*p.object)) continue;
    lines.push_back(p.name + ":");
    // Hierarchy order: plain texts as they read, controls as "[Name] label state".
    struct Item {
      GameObject* g;
      bool underControl;
    };
    std::vector<Item> stack{{p.object.get(), false}};
    while (!stack.empty()) {
      // A copy, not a reference, because pop_back destroys the item on the next line.
      auto [g, underControl] = stack.back();
      stack.pop_back();
      // The children are not pushed either, so everything below a hidden object is left out with
      // it.
      if (!Visible(*g)) continue;
      if (g != p.object.get() && IsPanelObject(*session_, *g)) continue;
      auto c = std::find_if(controls.begin(), controls.end(),
                            [g](const ControlView& v) { return v.object == g; });
      // Passed on to the children: below a Tap, Click or Link control plain texts are not listed
      // again, since Line has already put them beside the control's name.
      bool labelled = underControl;
      if (c != controls.end()) {
        lines.push_back("  " + Line(*c));
        labelled = c->kind == ControlKind::Tap || c->kind == ControlKind::Click ||
                   c->kind == ControlKind::Link;
      } else if (!underControl) {
        for (Text* t : g->GetComponents<Text>())
          if (t->isActiveAndEnabled() && !t->text.empty())
            lines.push_back("  " + OneLine(t->GetParsedText()));
      }
      const auto& children = g->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back({*it, labelled});
    }
  }
  return lines;
}

// Lists what the player could do right now, so it is empty in the background and leaves out each
// control that Refusal objects to. This runs the registered busy and refusal functions.
std::vector<std::string> InterfaceView::ControlLines() const {
  std::vector<std::string> lines;
  if (session_->inBackground()) return lines;
  std::vector<std::pair<std::string, std::string>> rows;
  for (const ControlView& c : Controls()) {
    if (!Refusal(*c.object, c.command).empty()) continue;
    std::string line;
    switch (c.kind) {
      case ControlKind::Tap:
        line = "tap " + c.command;
        break;
      case ControlKind::Slide: {
        const Slider* s = c.object->GetComponent<Slider>();
        // Inside the switch, continue moves on to the next control, so no row is added.
        if (!s || !s->IsInteractable()) continue;
        line =
            "slide " + c.command + " " + Decimals(s->minValue()) + ".." + Decimals(s->maxValue());
        break;
      }
      case ControlKind::Link: {
        const Text* t = c.object->GetComponent<Text>();
        line = "link " + c.command + " 0.." + std::to_string(t ? LinkCount(*t) - 1 : 0);
        break;
      }
      case ControlKind::Click:
        line = "click " + c.command;
        break;
      case ControlKind::Drag:
        line = "drag " + c.command + " X Y";
        break;
    }
    std::vector<std::string> texts;
    if (c.kind != ControlKind::Link) LabelTexts(*c.object, true, texts);
    rows.emplace_back(std::move(line), JoinNames(texts, " "));
  }
  // Buttons without a control of their own, and the keys, are always at hand.
  for (const auto& [name, b] : session_->buttons())
    if (!b.control) rows.emplace_back("click " + name, b.help);
  for (const auto& [name, help] : session_->keys()) rows.emplace_back("key " + name, help);
  // Two columns: the command, then what the control says or does.
  std::size_t width = 0;
  // The widest command sets the column: with "key Escape" (10) and "tap Play" (8) the second gets
  // 10 + 2 - 8 = 4 spaces, and both descriptions start at column 12. As width is the maximum, the
  // subtraction cannot wrap below zero.
  for (const auto& [command, about] : rows) width = std::max(width, command.size());
  for (const auto& [command, about] : rows)
    lines.push_back(about.empty() ? command
                                  : command + std::string(width + 2 - command.size(), ' ') + about);
  return lines;
}

}  // namespace gw::app
