/*
 * Turns SDL events into taps, drags, held buttons and key presses on a game session, and draws the
 * session's scene after its frames. Attach registers AfterFrame as a frame listener, so running a
 * frame leads to event handling and then to Draw; it must come before any other use, since it sets
 * session_ and console_. Console commands mostly take the same road: the WindowLink functions push
 * made-up SDL events, pump them through Handle and return the line Say left in lastClick_. What a
 * mouse or finger holds stays in pointers_ from press to release, and pumping_ keeps frames run
 * from inside an event handler from pumping again.
 */
#include "window/window_play.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "console/console.hpp"
#include "console/window_link.hpp"
#include "platform/kit/screen.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "police/global_wanted.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"
#include "view/canvas_painter.hpp"

namespace gw::app {
namespace {

// Fractions are cut toward zero: {12.9, 7.2} gives "12,7".
std::string PixelText(Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// The keys that hold a virtual button (while the scene has it and a finger could
// reach its control).
struct ButtonKey {
  SDL_Keycode key;
  const char* button;
};
constexpr ButtonKey kButtonKeys[] = {
    {SDLK_SPACE, "Jump"},  {SDLK_LSHIFT, "Balanceo"}, {SDLK_f, "Hook"},
    {SDLK_q, "Special"},   {SDLK_LCTRL, "RT"},        {SDLK_UP, "CarFwd"},
    {SDLK_DOWN, "CarBwd"}, {SDLK_LEFT, "CarLeft"},    {SDLK_RIGHT, "CarRight"},
};
// W A S D: the movement joystick's directions, or the car's buttons while driving.
constexpr SDL_Keycode kMoveKeys[4] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d};
// Index i goes with kMoveKeys[i] and move_[i]: 0 is W and CarFwd, 3 is D and CarRight.
// ApplyMoveKeys relies on this order, so the arrays change together.
constexpr const char* kCarButtons[4] = {"CarFwd", "CarLeft", "CarBwd", "CarRight"};

// The game's keys (`key NAME`) by the window's key.
std::string GameKeyName(SDL_Keycode key) {
  // An empty result means that the window's key is no game key; Key tests for it before pressing
  // or releasing anything.
  if (key == SDLK_ESCAPE) return "Escape";
  if (key == SDLK_e) return "E";
  // SDL numbers keypad 1 to 9 in a row, so keypad 3 gives 3 - 1 + 1 = "Keypad3". Its 0 comes after
  // the 9 and needs its own line.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(key - SDLK_KP_1 + 1);
  if (key == SDLK_KP_0) return "Keypad0";
  return {};
}

// The panes's and the map's texts are this many pixels a letter wide.
float LetterWidth(Vec2 pixels) {
  // At 1080 pixels of height 13.5 rounds to 14; at 480 the quotient 6 is raised to 8, the least
  // width used.
  return std::max(8.f, std::round(pixels.y / 80.f));
}

}  // namespace

std::unique_ptr<WindowPlay> WindowPlay::Open(std::string& why) {
  std::unique_ptr<WindowPlay> play(new WindowPlay());
  // Fingers are fingers: SDL is not to copy them into mouse events too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Nor the mouse into fingers: one press would otherwise arrive twice, once as kMouse and once
  // under a finger's id.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On failure play is destroyed on the way out, and its destructor also resets the active
  // WindowLink.
  if (!play->window_.Open(Screen::width, Screen::height, why)) return nullptr;
  return play;
}

WindowPlay::~WindowPlay() {
  // The link's functions capture this window, so they are dropped before it goes; a console
  // command would otherwise call into a dead object.
  ActiveWindow() = WindowLink{};
}

// Session and console are kept as plain pointers and used by later frames and commands, so both
// must outlive that use.
void WindowPlay::Attach(GameSession& session, Console& console) {
  session_ = &session;
  console_ = &console;
  session.AddFrameListener([this] { AfterFrame(); });
  WindowLink& link = ActiveWindow();
  // The options are built at the call, so the picture has the map, pane and pressed control as
  // they stand now.
  link.screenshot = [this](const std::string& path, std::string& why) {
    return window_.Screenshot(session_->world().scene(), Options(), path, why);
  };
  // A negative finger number means the mouse. A phase other than "down" or "move" counts as a
  // release.
  link.pointer = [this](int finger, const std::string& phase, Vec2 pixel) {
    SDL_Event e{};
    if (finger < 0) {
      // SDL gives mouse places in window points, while the command speaks of pixels. Handle turns
      // the points back into pixels, so the two conversions must stay a pair.
      const Vec2 p = window_.PixelsToPoints(pixel);
      if (phase == "move") {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
        e.motion.state = SDL_BUTTON_LMASK;
      } else {
        e.type = phase == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
      }
    } else {
      e.type = phase == "down" ? SDL_FINGERDOWN : phase == "move" ? SDL_FINGERMOTION : SDL_FINGERUP;
      const Vec2 size = window_.pixelSize();
      e.tfinger.fingerId = finger;
      // Finger places are fractions of the window: pixel 640 of 1280 is sent as 0.5, and Handle
      // multiplies it by the width again.
      e.tfinger.x = pixel.x / size.x;
      e.tfinger.y = pixel.y / size.y;
      e.tfinger.pressure = 1;
    }
    // Emptied first, so that the answer is what this event made Say report, or empty if nothing
    // was said.
    lastClick_.clear();
    SDL_PushEvent(&e);
    PumpEvents();
    return lastClick_;
  };
  link.key = [this](const std::string& name, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) throw CommandFailed("the window has no key named " + name);
    // Zeroed, so key.repeat is 0 and Handle does not take the event for an auto-repeat and drop
    // it.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    lastClick_.clear();
    SDL_PushEvent(&e);
    PumpEvents();
    return lastClick_;
  };
  // The text arrives in paneInput_ only while the pane is open; otherwise Handle ignores it.
  link.type = [this](const std::string& text) {
    // SDL carries typed text in pieces of a few bytes, cut between characters.
    lastClick_.clear();
    for (std::size_t at = 0; at < text.size();) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      // One byte is left for the closing zero, which the zeroed event supplies because copy()
      // writes none.
      std::size_t n = std::min(text.size() - at, sizeof(e.text.text) - 1);
      // Steps back while the next piece would begin with a UTF-8 continuation byte. With 30 plain
      // letters and then a two-byte character, n goes from 31 to 30 and the whole character opens
      // the next piece.
      while (n > 1 && at + n < text.size() &&
             (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
        --n;
      text.copy(e.text.text, n, at);
      at += n;
      SDL_PushEvent(&e);
    }
    PumpEvents();
    return lastClick_;
  };
  link.close = [this] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    PumpEvents();
  };
  link.state = [this] {
    const Vec2 size = window_.pixelSize();
    std::vector<std::string> lines{
        "size " + std::to_string(static_cast<int>(size.x)) + "x" +
            std::to_string(static_cast<int>(size.y)),
        std::string("map: ") + (mapShown_ ? "shown" : "hidden"),
        std::string("console pane: ") + (paneOpen_ ? "open" : "closed"),
        std::string("trigger volumes: ") + (triggersShown_ ? "shown" : "hidden"),
    };
    for (const auto& [id, held] : pointers_) {
      std::string who = id == kMouse ? "mouse" : "finger " + std::to_string(id);
      std::string what = "nothing";
      if (held.kind == Held::Kind::CameraPad)
        what = "the camera pad (" + held.name + ")";
      else if (held.object)
        what = ShownName(*held.object) + (held.name.empty() ? "" : " (" + held.name + ")");
      lines.push_back(who + " holds " + what);
    }
    // In the order of move_, which is also that of kMoveKeys.
    const char* keys[4] = {"W", "A", "S", "D"};
    std::string held;
    for (int i = 0; i < 4; ++i)
      if (move_[i]) held += std::string(held.empty() ? "" : " ") + keys[i];
    lines.push_back("movement keys: " + (held.empty() ? std::string("none") : held));
    return lines;
  };
  link.click = [this](Vec2 pixel) {
    // Sent as a real mouse's press and release, through the window's event queue.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(pixel.x);
      e.button.y = static_cast<Sint32>(pixel.y);
      // Not SDL_TOUCH_MOUSEID, which Handle would ignore.
      e.button.which = 0;
      SDL_PushEvent(&e);
    }
    lastClick_.clear();
    PumpEvents();
    // One frame is run so that the game can act on the click before the command answers.
    session_->RunFrames(1);
    return lastClick_.empty() ? "click at " + PixelText(pixel) + ": no click arrived" : lastClick_;
  };
  link.size = [this] { return window_.pixelSize(); };
  link.resize = [this](int w, int h) {
    window_.Resize(w, h);
    // Drawn at once, so the new size shows without waiting for a game frame.
    Draw();
  };
  link.where = [this](const std::string& name) {
    GameObject& object = InterfaceView(*session_).Resolve(name);
    // The same mapping as HitControl uses, so the place told here agrees with hit testing. Sizes
    // are canvas units times the scale: 200 wide at scale 1.5 is 300 pixels.
    const CanvasMapping m = CanvasMappingOf(object, window_.pixelSize());
    const Rect r = ScreenRect(object);
    const Vec2 centre = CanvasToPixel(m, r.center());
    return name + " at " + PixelText(centre) + " size " +
           std::to_string(static_cast<int>(r.width * m.scale)) + "x" +
           std::to_string(static_cast<int>(r.height * m.scale));
  };
  link.markers = [this] {
    std::vector<std::string> lines;
    // mapArea_ is set when the map is opened with its key, so markers have a place only while the
    // map shows.
    if (!mapShown_) return lines;
    const Vec2 pixels = window_.pixelSize();
    for (const view::MapMarker& m : view::MapMarkers(session_->world().scene())) {
      char place[64];
      std::snprintf(place, sizeof place, " (x %.2f, z %.2f)", m.position.x, m.position.z);
      lines.push_back(std::string(view::RoleName(m.role)) + " " + ShownName(*m.object) + " at " +
                      PixelText(view::MapPixel(mapArea_, pixels, m.position)) + place);
    }
    if (GlobalWanted* w = GlobalWanted::instance)
      for (const Vec3 p : {w->carSpawn, w->heliSpawn})
        lines.push_back("police spawn point at " + PixelText(view::MapPixel(mapArea_, pixels, p)));
    return lines;
  };
  link.measure = [this](int frames) {
    // Game frames and their drawing, timed apart; the drawing waits for OpenGL to end.
    using Clock = std::chrono::steady_clock;
    WindowLink::Timing t;
    // Unpaced: the frames are timed as fast as they can be drawn.
    window_.SetPaced(false);
    // A quit ends the run early, so t.frames can be lower than the number asked for.
    for (int i = 0; i < frames && !session_->quitRequested(); ++i) {
      const Clock::time_point start = Clock::now();
      const bool was = live_;
      // AfterFrame skips frames beyond 60 a second unless live_ is set.
      live_ = true;  // every frame drawn, none skipped
      // Keeps AfterFrame from handling window events inside the timed frame.
      pumping_ = true;
      session_->RunFrames(1);
      pumping_ = false;
      live_ = was;
      const Clock::time_point drawn = Clock::now();
      // OpenGL may still be working when the draw calls return; this wait brings that work into
      // the measured time.
      window_.Finish();
      const Clock::time_point end = Clock::now();
      t.frames += 1;
      // Draw runs inside RunFrames, so its time is moved from the game's share to the drawing's.
      // If RunFrames takes 10 ms, 4 of them in Draw, and Finish takes 3, drawing gets 7 ms and the
      // game 6.
      t.drawSeconds += std::chrono::duration<double>(end - drawn).count() + lastDrawSeconds_;
      t.gameSeconds += std::chrono::duration<double>(drawn - start).count() - lastDrawSeconds_;
      t.collectSeconds += window_.collectSeconds();
    }
    window_.SetPaced(true);
    // Counts from the last drawn frame, not sums over the run.
    t.drawCalls = window_.drawCalls();
    t.shapes = window_.shapes();
    return t;
  };
}

// Outside live play the line is only kept in lastClick_, where the link's functions pick it up as
// their answer.
void WindowPlay::Say(const std::string& line) {
  lastClick_ = line;
  if (live_) session_->out() << "[window] " << line << '\n' << std::flush;
}

view::PaintOptions WindowPlay::Options() {
  // A canvas is drawn at the highest layer of the registered panels on it.
  canvasLayers_.clear();
  for (const GameSession::Panel& p : session_->panels()) {
    if (!p.object) continue;
    // Climbs to the root of the panel's hierarchy, since the painter asks for a layer by canvas
    // object and not by panel.
    const Transform* top = &p.object->transform();
    while (top->parent()) top = top->parent();
    canvasLayers_.emplace_back(&top->gameObject(), p.options.layer);
  }
  view::PaintOptions o;
  // Reads canvasLayers_ through this, so the options are for use before the next call of Options,
  // which refills that list. A canvas with no panel gets kLayerPlay, and a panel below that layer
  // does not lower it.
  o.canvasLayer = [this](const GameObject& canvas) {
    int layer = kLayerPlay;
    for (const auto& [object, l] : canvasLayers_)
      if (object == &canvas) layer = std::max(layer, l);
    return layer;
  };
  // There is room for one pressed control; with several held, the last in the order of pointers_
  // is shown.
  for (const auto& [id, held] : pointers_)
    if (held.object && held.kind != Held::Kind::CameraPad) o.pressed = held.object.get();
  // Points at the member, not at a copy, so the area must stay unchanged while the frame is
  // painted.
  if (mapShown_) o.map = &mapArea_;
  o.showTriggers = triggersShown_;
  o.overlay = [this](view::CanvasPainter& painter) {
    const Vec2 pixels = window_.pixelSize();
    // Marks first, then the pane, so that an open pane covers the map's marks and caption.
    if (mapShown_) DrawMapMarks(painter, pixels);
    if (paneOpen_) DrawPane(painter, pixels);
  };
  return o;
}

void WindowPlay::Draw() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  window_.Present(session_->world().scene(), Options());
  // Covers Present as seen from the CPU; link.measure adds the wait for OpenGL on top.
  lastDrawSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

void WindowPlay::AfterFrame() {
  // A script runs frames much faster than real time: drawing each of them would only
  // slow it down, so the window shows at most 60 of them a second.
  const Uint64 now = SDL_GetPerformanceCounter();
  // lastDraw_ is 0 until the first draw, so the first frame is never skipped. A skipped frame
  // leaves its events in SDL's queue for a later one.
  if (!live_ && lastDraw_ != 0 && now - lastDraw_ < SDL_GetPerformanceFrequency() / 60) return;
  lastDraw_ = now;
  // A command typed in the pane runs frames from inside the event loop: those frames
  // are drawn, their events wait for the loop.
  if (!pumping_) PumpEvents();
  // Asked after pumping, because an event just handled may have been the quit.
  if (!session_->quitRequested()) Draw();
}

void WindowPlay::PumpEvents() {
  // Handling an event can run whole frames, as a pane command does; the flag tells AfterFrame to
  // draw those without polling again.
  pumping_ = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  pumping_ = false;
}

void WindowPlay::Handle(const SDL_Event& e) {
  const Vec2 pixels = window_.pixelSize();
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window is the game's quit: it saves.
      session_->Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes out of touches are ignored here and below, because the finger
      // events already carry the touch.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(kMouse, window_.PointsToPixels(
                                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      else
        PointerUp(kMouse, window_.PointsToPixels(
                              {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      // Motion matters only between a press and its release, so a mouse that holds nothing is
      // ignored.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointers_.contains(kMouse)) break;
      PointerMoved(kMouse, window_.PointsToPixels(
                               {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger's place is a fraction of the window.
      const Vec2 at{e.tfinger.x * pixels.x, e.tfinger.y * pixels.y};
      const long id = static_cast<long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) PointerDown(id, at);
      if (e.type == SDL_FINGERMOTION) PointerMoved(id, at);
      if (e.type == SDL_FINGERUP) PointerUp(id, at);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key held down counts as one press. In the pane, too, a held backspace removes only one
      // character.
      if (e.key.repeat) break;
      Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      // The backquote that opened the pane is not part of the line.
      if (paneOpen_ && std::string_view(e.text.text) != "`") paneInput_ += e.text.text;
      break;
    case SDL_WINDOWEVENT:
      // A resize changes nothing to keep: every frame asks the window its size, and
      // drawing and input share one mapping.
      break;
    default:
      break;
  }
}

// The result points into controls, so the caller keeps that list alive while using it. The point
// is written only on a hit and is in the canvas units of the control found.
const ControlView* WindowPlay::HitControl(const std::vector<ControlView>& controls, Vec2 pixel,
                                          Vec2& point) const {
  // The control drawn highest under the pointer: the highest panel layer, and within
  // one the later in panel and hierarchy order (drawn above the earlier).
  const ControlView* hit = nullptr;
  for (const ControlView& c : controls) {
    // A finger meets only what is drawn and takes touches: an inactive or invisible
    // control (a group at alpha 0) or one that lets raycasts through is not under it.
    if (!c.object->activeInHierarchy() || CanvasGroup::Combined(*c.object).alpha <= 0.f ||
        ui::Reach(*c.object) == ui::PointerResult::Blocked)
      continue;
    // Worked out per control, because the mapping belongs to the canvas the control is on.
    const Vec2 p = PixelToCanvas(CanvasMappingOf(*c.object, window_.pixelSize()), pixel);
    if (!ScreenRect(*c.object).Contains(p)) continue;
    const int layer = c.panel ? c.panel->options.layer : kLayerPlay;
    // With >= an equal layer replaces the earlier hit: of two overlapping controls on one layer,
    // the later in the list wins.
    if (!hit || layer >= (hit->panel ? hit->panel->options.layer : kLayerPlay)) {
      hit = &c;
      point = p;
    }
  }
  return hit;
}

// Does the click and returns what came of it; saying it is left to the caller. The reasons against
// a click are tried from general to particular: background, nothing there, the view's refusal, the
// control's own result.
std::string WindowPlay::ClickAt(Vec2 pixel) {
  const std::string where = "click at " + PixelText(pixel) + ": ";
  const InterfaceView view(*session_);
  if (session_->inBackground()) return where + "the game is in the background";
  const std::vector<ControlView> controls = view.Controls();
  Vec2 point{0, 0};
  const ControlView* hit = HitControl(controls, pixel, point);
  if (!hit) {
    const std::string demand = view.ScreenDemand();
    return where + (demand.empty() ? "no control there" : demand);
  }
  const std::string name = ShownName(*hit->object);
  if (const std::string refusal = view.Refusal(*hit->object, name); !refusal.empty())
    return where + refusal;
  const ui::PointerResult r = ui::Click(*hit->object, point);
  if (r != ui::PointerResult::Handled) return where + name + " is " + std::string(ui::ToString(r));
  return where + "tapped " + name;
}

// "camera" comes before "swingcamera" when both can be reached. A joystick without a control is
// passed over, and an empty result means that there is no pad.
std::string WindowPlay::PadJoystick() const {
  const InterfaceView view(*session_);
  for (const char* name : {"camera", "swingcamera"})
    if (const GameSession::Joystick* j = session_->FindJoystick(name))
      if (j->control && view.Refusal(*j->control, name).empty()) return name;
  return {};
}

void WindowPlay::PointerDown(long id, Vec2 pixel) {
  if (mapShown_ || session_->inBackground()) return;
  const InterfaceView view(*session_);
  const std::vector<ControlView> controls = view.Controls();
  Vec2 point{0, 0};
  const ControlView* hit = HitControl(controls, pixel, point);
  Held held;
  held.start = pixel;
  if (hit) {
    held.object = hit->object;
    held.name = hit->command;
    const std::string refusal = view.Refusal(*hit->object, ShownName(*hit->object));
    if (!refusal.empty()) {
      // Taps say why on release, as `tap` does; a held control says it now.
      held.kind = Held::Kind::Tap;
      if (hit->kind == ControlKind::Drag || hit->kind == ControlKind::Click) {
        Say("press at " + PixelText(pixel) + ": " + refusal);
        held.kind = Held::Kind::Refused;
        // With no object the control is not drawn pressed, and the release stays silent because
        // the reason was given at the press.
        held.object = nullptr;
      }
    } else if (hit->kind == ControlKind::Drag || hit->kind == ControlKind::Click) {
      // Joysticks and held buttons follow the finger from its first touch.
      held.kind = Held::Kind::Direct;
      ui::PointerDown(*hit->object, point);
      Say("press at " + PixelText(pixel) + ": holding " + hit->command);
    } else if (hit->kind == ControlKind::Slide) {
      held.kind = Held::Kind::Slide;
    } else {
      held.kind = Held::Kind::Tap;
    }
  } else if (pixel.x > window_.pixelSize().x * 0.5f) {
    // A press on the right half that meets no control becomes a camera stick centred on the place
    // pressed, held.start.
    if (std::string pad = PadJoystick(); !pad.empty()) {
      held.kind = Held::Kind::CameraPad;
      held.name = pad;
    }
  }
  pointers_[id] = held;
  // The slider jumps to the pressed place at once instead of waiting for the first movement.
  if (held.kind == Held::Kind::Slide) PointerMoved(id, pixel);
}

// Only direct holds, sliders and the camera pad follow movement. A tap is judged at its release,
// wherever the pointer went between.
void WindowPlay::PointerMoved(long id, Vec2 pixel) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Held& held = it->second;
  switch (held.kind) {
    case Held::Kind::Direct:
      if (held.object)
        ui::Drag(*held.object,
                 PixelToCanvas(CanvasMappingOf(*held.object, window_.pixelSize()), pixel));
      break;
    case Held::Kind::Slide:
      if (held.object) {
        const Rect r = ScreenRect(*held.object);
        const Vec2 p = PixelToCanvas(CanvasMappingOf(*held.object, window_.pixelSize()), pixel);
        // The place along the width becomes a value: with a range of 0 to 10, x 100 and width 200,
        // a pointer at 150 gives 0.25 and so 2.5. Beyond the ends it stays at the least or
        // greatest value, and a zero width is not divided by.
        if (const auto* s = held.object->GetComponent<Slider>(); s && r.width > 0)
          (void)ui::Slide(*held.object,
                          s->minValue() + std::clamp((p.x - r.x) / r.width, 0.f, 1.f) *
                                              (s->maxValue() - s->minValue()));
      }
      break;
    case Held::Kind::CameraPad:
      // A tenth of the window's height of travel is the stick's full throw.
      if (const GameSession::Joystick* j = session_->FindJoystick(held.name); j && j->drag) {
        // At 720 pixels of height the full throw is 72, so 36 pixels to the right give 0.5. The
        // floor of 1 avoids dividing by zero in a window without height.
        const float throwPixels = std::max(window_.pixelSize().y * 0.1f, 1.f);
        // Y is turned round because pixels count downward and the stick upward. Each axis is
        // limited by itself, so a diagonal can reach (1, 1).
        const Vec2 v =
            glm::clamp(Vec2{pixel.x - held.start.x, held.start.y - pixel.y} / throwPixels,
                       Vec2{-1, -1}, Vec2{1, 1});
        j->drag(v);
      }
      break;
    default:
      break;
  }
}

void WindowPlay::PointerUp(long id, Vec2 pixel) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    // A release with no press seen (the press fell before the window had focus).
    Say(ClickAt(pixel));
    return;
  }
  // Copied, because erasing ends the entry. It goes before the release is acted on, so a frame
  // drawn from here on no longer shows the control pressed.
  const Held held = it->second;
  pointers_.erase(it);
  switch (held.kind) {
    case Held::Kind::Direct:
      if (held.object) {
        // Sent even when the pointer has left the control, so that what was pressed is let go.
        ui::PointerUp(*held.object,
                      PixelToCanvas(CanvasMappingOf(*held.object, window_.pixelSize()), pixel));
        Say("release at " + PixelText(pixel) + ": let go of " + held.name);
      }
      break;
    case Held::Kind::CameraPad:
      if (const GameSession::Joystick* j = session_->FindJoystick(held.name); j && j->lift)
        j->lift();
      Say("release at " + PixelText(pixel) + ": let go of " + held.name);
      break;
    case Held::Kind::Slide:
      Say("release at " + PixelText(pixel) + ": slid " + held.name);
      break;
    case Held::Kind::Refused:
      break;
    case Held::Kind::Tap: {
      // A tap is a press and a release on the same control, as on a phone.
      Vec2 point{0, 0};
      // Asked for afresh, since the interface may have changed between press and release.
      const std::vector<ControlView> controls = InterfaceView(*session_).Controls();
      const ControlView* under = HitControl(controls, pixel, point);
      if (held.object && (!under || under->object != held.object.get()))
        Say("release at " + PixelText(pixel) + ": moved off " + held.name);
      else
        Say(ClickAt(pixel));
      break;
    }
    case Held::Kind::Nothing:
      // Nothing under the press: the line says what is (or is not) there.
      Say(ClickAt(pixel));
      break;
  }
}

// The first taker ends a press: the open pane, the window's own keys, movement, virtual buttons,
// then game keys. A key whose button the scene lacks falls through to the game keys.
void WindowPlay::Key(SDL_Keycode key, bool down) {
  if (paneOpen_) {
    if (down) PaneKey(key);
    return;
  }
  if (!down) {
    // Keys let go of what they hold whatever has changed since.
    for (int i = 0; i < 4; ++i)
      if (key == kMoveKeys[i]) {
        move_[i] = false;
        ApplyMoveKeys();
      }
    for (const ButtonKey& b : kButtonKeys)
      if (b.key == key) session_->world().input().ReleaseButton(b.button);
    if (const std::string k = GameKeyName(key); !k.empty()) session_->world().input().ReleaseKey(k);
    return;
  }
  switch (key) {
    case SDLK_BACKQUOTE:
      paneOpen_ = true;
      // The pane's letters come as SDL text events, which follow the keyboard layout; PaneKey sees
      // only the editing keys.
      SDL_StartTextInput();
      return;
    case SDLK_m:
      mapShown_ = !mapShown_;
      // Taken once at opening, so the drawing, the markers and the places reported share one area
      // while the map is shown.
      if (mapShown_) mapArea_ = view::CityArea(session_->world().scene());
      Say(mapShown_ ? "map shown" : "map hidden");
      return;
    case SDLK_F12:
      Say(NumberedScreenshot());
      return;
    case SDLK_t:
      triggersShown_ = !triggersShown_;
      Say(triggersShown_ ? "trigger volumes shown" : "trigger volumes hidden");
      return;
    default:
      break;
  }
  for (int i = 0; i < 4; ++i)
    if (key == kMoveKeys[i]) {
      move_[i] = true;
      // Works from all four flags, not just this key, so combinations and opposite keys come out
      // right.
      ApplyMoveKeys();
      return;
    }
  for (const ButtonKey& b : kButtonKeys)
    if (b.key == key && session_->buttons().contains(b.button)) {
      HoldButton(b.button, true);
      return;
    }
  if (const std::string k = GameKeyName(key); !k.empty() && session_->keys().contains(k)) {
    if (session_->inBackground()) return;
    session_->world().input().PressKey(k);
    Say("key " + k);
  }
}

void WindowPlay::HoldButton(const std::string& name, bool down) {
  Input& input = session_->world().input();
  // Letting go skips the checks below, so a button whose control has since become unreachable is
  // still released.
  if (!down) {
    input.ReleaseButton(name);
    return;
  }
  const InterfaceView view(*session_);
  if (session_->inBackground()) return;
  auto it = session_->buttons().find(name);
  if (it == session_->buttons().end()) return;
  // A button without a control on the screen has nothing to refuse it and is pressed directly.
  if (it->second.control)
    if (const std::string why = view.Refusal(*it->second.control, name); !why.empty()) {
      Say("key for " + name + ": " + why);
      return;
    }
  input.PressButton(name);
  Say("holding " + name);
}

void WindowPlay::ApplyMoveKeys() {
  // D minus A across and W minus S upward: W with D gives (1, 1), and opposite keys cancel to 0.
  const Vec2 v{(move_[3] ? 1.f : 0.f) - (move_[1] ? 1.f : 0.f),
               (move_[0] ? 1.f : 0.f) - (move_[2] ? 1.f : 0.f)};
  // Driving: the keys are the car's buttons (the movement joystick is hidden then).
  for (const std::string& b : carHeld_) HoldButton(b, false);
  // The car's buttons are all released and then pressed anew from move_, so the list never keeps a
  // key that was let go.
  carHeld_.clear();
  const InterfaceView view(*session_);
  const GameSession::Joystick* stick = session_->FindJoystick("move");
  const bool stickReachable =
      stick && (!stick->control || view.Refusal(*stick->control, "move").empty());
  // A stick already held stays on the stick's path even when it can no longer be reached, so that
  // releasing the last key still lifts it.
  if (!stickReachable && !stickHeld_) {
    for (int i = 0; i < 4; ++i)
      if (move_[i] && session_->buttons().contains(kCarButtons[i])) {
        HoldButton(kCarButtons[i], true);
        carHeld_.emplace_back(kCarButtons[i]);
      }
    return;
  }
  if (!stick) return;
  // Lifted only if these keys had moved it, so a stick they never touched is left alone.
  if (v == Vec2{0, 0}) {
    if (stickHeld_ && stick->lift) stick->lift();
    stickHeld_ = false;
    return;
  }
  // Two keys give (1, 1), of length 1.41, shortened to about (0.71, 0.71), so a diagonal pushes no
  // harder than one key.
  if (stick->drag) stick->drag(glm::length(v) > 1.f ? glm::normalize(v) : v);
  stickHeld_ = true;
}

void WindowPlay::PaneKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKQUOTE:
    case SDLK_ESCAPE:
      // paneInput_ is not cleared, so an unfinished line is there again when the pane reopens.
      paneOpen_ = false;
      SDL_StopTextInput();
      break;
    case SDLK_BACKSPACE:
      // Drops the last whole character (UTF-8 continuation bytes with it).
      while (!paneInput_.empty() && (static_cast<unsigned char>(paneInput_.back()) & 0xC0) == 0x80)
        paneInput_.pop_back();
      // Removes the character's first byte, or the whole of a plain letter. For a two-byte
      // character the loop took the second byte and this takes the first.
      if (!paneInput_.empty()) paneInput_.pop_back();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      RunPaneLine();
      break;
    default:
      break;
  }
}

void WindowPlay::RunPaneLine() {
  const std::string line = paneInput_;
  // Emptied before the command runs, because the frames it may run draw the pane and would show
  // the line as still being typed.
  paneInput_.clear();
  std::ostringstream text;
  // The output is gathered in text first, as it goes to two places: the session's stream and the
  // pane's lines.
  Output out(text);
  console_->Execute(line, out);
  // The terminal's transcript shows the pane's commands as it shows its own.
  session_->out() << "> " << line << '\n' << text.str() << std::flush;
  paneLines_.push_back("> " + line);
  std::istringstream lines(text.str());
  for (std::string l; std::getline(lines, l);) paneLines_.push_back(l);
  // The pane keeps what it can show and a little more.
  constexpr std::size_t kKept = 200;
  // The oldest go first: of 230 lines, the first 30 are dropped.
  if (paneLines_.size() > kKept)
    paneLines_.erase(paneLines_.begin(), paneLines_.end() - static_cast<long>(kKept));
}

void WindowPlay::DrawPane(view::CanvasPainter& painter, Vec2 pixels) const {
  const float letter = LetterWidth(pixels), line = letter * 2.5f;
  const float height = std::round(pixels.y * 0.45f);
  painter.AddRect({0, 0}, {pixels.x, height}, {0.f, 0.f, 0.f, 0.78f});
  const Color text{0.90f, 0.90f, 0.90f}, input{1.f, 0.85f, 0.35f};
  float y = height - line;
  painter.AddLine("> " + paneInput_ + "_", {letter, y}, letter, input);
  // From the newest line upward, starting above the prompt, until the next would pass the top.
  // With the prompt at 301.5 and lines of 22.5, 13 fit.
  for (auto it = paneLines_.rbegin(); it != paneLines_.rend() && y - line >= 0; ++it) {
    y -= line;
    painter.AddLine(*it, {letter, y}, letter,
                    it->starts_with("error:") ? Color{1, 0.45f, 0.4f} : text);
  }
}

void WindowPlay::DrawMapMarks(view::CanvasPainter& painter, Vec2 pixels) {
  view::AddMapMarkers(painter, session_->world().scene(), mapArea_, pixels);
  if (GlobalWanted* w = GlobalWanted::instance)
    for (const Vec3 p : {w->carSpawn, w->heliSpawn}) {
      // A police spawn point: a white ring round a dark-blue square, "P" beside it.
      const Vec2 at = view::MapPixel(mapArea_, pixels, p);
      // The larger square must come first: the 12-pixel one over it leaves a white edge 3 pixels
      // wide.
      painter.AddRect(at - Vec2{9, 9}, {18, 18}, Color::white());
      painter.AddRect(at - Vec2{6, 6}, {12, 12}, view::RoleColor(view::ShapeRole::Police));
      painter.AddLine("P", at + Vec2{11, -10}, 8, Color::white());
    }
  const float letter = LetterWidth(pixels);
  // A dark strip behind the caption, so that its white letters stay readable over the map.
  painter.AddRect({0, 0}, {pixels.x, letter * 3.f}, {0, 0, 0, 0.6f});
  painter.AddLine(
      "Map: hero yellow, pedestrians light blue, police dark blue, enemies orange, cars red, "
      "P police spawn points (M closes)",
      {letter, letter * 0.25f}, letter, Color::white());
}

std::string WindowPlay::NumberedScreenshot() {
  // screenshot-001.png, -002, ...: the first number not taken in the data folder.
  const std::filesystem::path dir = session_->dataDir();
  std::filesystem::path file;
  for (int n = 1; n < 100000; ++n) {
    char name[32];
    // Three digits at least: 7 gives "007", 1000 stays "1000".
    std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
    file = dir / name;
    std::error_code ec;
    // The form with an error code does not throw. A folder that cannot be read counts as a free
    // name, and the write that follows reports the trouble.
    if (!std::filesystem::exists(file, ec)) break;
  }
  std::string why;
  if (!window_.Screenshot(session_->world().scene(), Options(), file.string(), why))
    return "screenshot failed: " + why;
  return "screenshot " + file.string();
}

void WindowPlay::PlayLive() {
  // From here on AfterFrame draws every frame and Say prints its lines.
  live_ = true;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!session_->quitRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The ticks are divided as doubles and narrowed only at the end, since a float would lose
    // digits of large counts.
    const float dt = static_cast<float>(static_cast<double>(now - last) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
    // Input is handled before the frame so that the frame can act on it; AfterFrame pumps once
    // more before drawing.
    PumpEvents();
    // The frame's listeners draw it; vsync (or the window's 60 Hz cap) paces the loop.
    session_->RunRealFrame(dt);
  }
}

}  // namespace gw::app
