#include "window/window_play.hpp"

#include <ostream>

#include "console/window_link.hpp"
#include "platform/kit/screen.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

std::string PixelText(Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

}  // namespace

std::unique_ptr<WindowPlay> WindowPlay::Open(std::string& why) {
  std::unique_ptr<WindowPlay> play(new WindowPlay());
  if (!play->window_.Open(Screen::width, Screen::height, why)) return nullptr;
  return play;
}

WindowPlay::~WindowPlay() {
  ActiveWindow() = WindowLink{};
}

void WindowPlay::Attach(GameSession& session) {
  session_ = &session;
  session.AddFrameListener([this] { AfterFrame(); });
  WindowLink& link = ActiveWindow();
  link.screenshot = [this](const std::string& path, std::string& why) {
    return window_.Screenshot(session_->world().scene(), path, why);
  };
  link.click = [this](Vec2 pixel) {
    // Sent as a real mouse's press and release, through the window's event queue.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(pixel.x);
      e.button.y = static_cast<Sint32>(pixel.y);
      e.button.which = 0;
      SDL_PushEvent(&e);
    }
    lastClick_.clear();
    PumpEvents();
    session_->RunFrames(1);
    return lastClick_.empty() ? "click at " + PixelText(pixel) + ": no click arrived" : lastClick_;
  };
  link.size = [this] { return window_.pixelSize(); };
  link.where = [this](const std::string& name) {
    GameObject& object = InterfaceView(*session_).Resolve(name);
    const CanvasMapping m = MappingFor(object);
    const Rect r = ScreenRect(object);
    const Vec2 centre = CanvasToPixel(m, r.center());
    return name + " at " + PixelText(centre) + " size " +
           std::to_string(static_cast<int>(r.width * m.scale)) + "x" +
           std::to_string(static_cast<int>(r.height * m.scale));
  };
}

void WindowPlay::AfterFrame() {
  // A script runs frames much faster than real time: drawing each of them would only
  // slow it down, so the window shows at most 60 of them a second.
  const Uint64 now = SDL_GetPerformanceCounter();
  if (!live_ && lastDraw_ != 0 && now - lastDraw_ < SDL_GetPerformanceFrequency() / 60) return;
  lastDraw_ = now;
  PumpEvents();
  if (!session_->quitRequested()) window_.Present(session_->world().scene());
}

void WindowPlay::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window is the game's quit: it saves.
        session_->Quit();
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          lastClick_ = ClickAt(window_.PointsToPixels(
              {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
          if (live_) session_->out() << "[window] " << lastClick_ << '\n';
        }
        break;
      default:
        break;
    }
  }
}

CanvasMapping WindowPlay::MappingFor(GameObject& object) const {
  return CanvasMappingOf(object, window_.pixelSize());
}

std::string WindowPlay::ClickAt(Vec2 pixel) {
  const std::string where = "click at " + PixelText(pixel) + ": ";
  const InterfaceView view(*session_);
  if (session_->inBackground()) return where + "the game is in the background";
  // The control drawn highest under the pointer: the highest panel layer, and within
  // one the later in panel and hierarchy order (drawn above the earlier).
  const ControlView* hit = nullptr;
  Vec2 hitPoint{0, 0};
  const std::vector<ControlView> controls = view.Controls();
  for (const ControlView& c : controls) {
    // A finger meets only what is drawn and takes touches: an inactive or invisible
    // control (a group at alpha 0) or one that lets raycasts through is not under it.
    if (!c.object->activeInHierarchy() || CanvasGroup::Combined(*c.object).alpha <= 0.f ||
        ui::Reach(*c.object) == ui::PointerResult::Blocked)
      continue;
    const Vec2 point = PixelToCanvas(MappingFor(*c.object), pixel);
    if (!ScreenRect(*c.object).Contains(point)) continue;
    const int layer = c.panel ? c.panel->options.layer : kLayerPlay;
    if (!hit || layer >= (hit->panel ? hit->panel->options.layer : kLayerPlay)) {
      hit = &c;
      hitPoint = point;
    }
  }
  if (!hit) {
    const std::string demand = view.ScreenDemand();
    return where + (demand.empty() ? "no control there" : demand);
  }
  const std::string name = ShownName(*hit->object);
  if (const std::string refusal = view.Refusal(*hit->object, name); !refusal.empty())
    return where + refusal;
  const ui::PointerResult r = ui::Click(*hit->object, hitPoint);
  if (r != ui::PointerResult::Handled) return where + name + " is " + std::string(ui::ToString(r));
  return where + "tapped " + name;
}

void WindowPlay::PlayLive() {
  live_ = true;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!session_->quitRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
    PumpEvents();
    // The frame's listeners draw it; vsync (or the window's 60 Hz cap) paces the loop.
    session_->RunRealFrame(dt);
  }
}

}  // namespace gw::app
