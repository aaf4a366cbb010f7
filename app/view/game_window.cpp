#include "view/game_window.hpp"

#include <epoxy/gl.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "view/scene_painter.hpp"

namespace gw::view {

GameWindow::GameWindow() = default;
GameWindow::~GameWindow() {
  Close();
}

void GameWindow::Close() noexcept {
  painter_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (context_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context_ = nullptr;
  window_ = nullptr;
}

bool GameWindow::Open(int width, int height, std::string& why) {
  // SDL falls back to drivers that show nothing (offscreen, dummy) or take over the
  // console (kmsdrm) when there is no display: a window needs a display server.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  // Only the display servers named by the environment are tried (SDL_VIDEODRIVER
  // still overrides this).
  SDL_SetHint(SDL_HINT_VIDEODRIVER, set("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland") {
    why = "no display server answered (video driver \"" + std::string(driver) + "\")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ =
      SDL_CreateWindow("Grallwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    why = SDL_GetError();
    if (context_ == nullptr && window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  painter_ = std::make_unique<ScenePainter>();
  return true;
}

Vec2 GameWindow::pixelSize() const noexcept {
  int w = 1, h = 1;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GameWindow::PointsToPixels(Vec2 points) const noexcept {
  int w = 1, h = 1;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  const Vec2 px = pixelSize();
  return {points.x * px.x / static_cast<float>(w > 0 ? w : 1),
          points.y * px.y / static_cast<float>(h > 0 ? h : 1)};
}

Vec2 GameWindow::PixelsToPoints(Vec2 pixels) const noexcept {
  const Vec2 perPoint = PointsToPixels({1, 1});
  return {pixels.x / perPoint.x, pixels.y / perPoint.y};
}

void GameWindow::Present(Scene& scene, const PaintOptions& options) {
  if (!window_) return;
  painter_->Paint(scene, pixelSize(), options);
  // Without vsync, a 60 Hz cap: the game never draws faster than a phone shows.
  if (!vsync_ && paced_) {
    const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < frame)
      SDL_Delay(static_cast<Uint32>((frame - (now - lastPresent_)) * 1000 /
                                    SDL_GetPerformanceFrequency()));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
  SDL_GL_SwapWindow(window_);
}

bool GameWindow::Screenshot(Scene& scene, const PaintOptions& options, const std::string& path,
                            std::string& why) {
  if (!window_) {
    why = "no window is open";
    return false;
  }
  // The scene is drawn once more and read back before any swap, so the picture is
  // the scene as it is now, whatever the driver keeps of earlier frames.
  const Vec2 size = pixelSize();
  painter_->Paint(scene, size, options);
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // OpenGL's rows go bottom-up; a PNG's top-down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    why = "cannot write " + path + ": " + std::generic_category().message(errno);
    return false;
  }
  return true;
}

void GameWindow::Resize(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_, width, height);
  // The X server answers a resize asynchronously: its events are awaited (briefly),
  // so that the next frame is drawn at the new size.
  for (int i = 0; i < 100; ++i) {
    int w = 0, h = 0;
    SDL_PumpEvents();
    SDL_GetWindowSize(window_, &w, &h);
    if (w == width && h == height) break;
    SDL_Delay(10);
  }
}

void GameWindow::Finish() const {
  if (window_) glFinish();
}

void GameWindow::SetPaced(bool paced) {
  paced_ = paced;
  if (window_) vsync_ = SDL_GL_SetSwapInterval(paced ? 1 : 0) == 0 && paced;
}

int GameWindow::shapes() const noexcept {
  return painter_ ? painter_->shapes() : 0;
}

int GameWindow::drawCalls() const noexcept {
  return painter_ ? painter_->drawCalls() : 0;
}

double GameWindow::collectSeconds() const noexcept {
  return painter_ ? painter_->collectSeconds() : 0;
}

}  // namespace gw::view
