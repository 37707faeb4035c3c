/*
 * Runs an SDL window with an OpenGL ES 2.0 context as the engine's view, on a display or
 * offscreen. pollEvents drains SDL's queue: window events change the size, focus and closing
 * state, the left mouse button and fingers become touches, and other input goes to the input map
 * unless a window shortcut uses it up. Positions pass from window points through drawable pixels
 * to design units. The context can be thrown away and rebuilt in the same window, after which the
 * renderer makes its GL objects anew. Frames can also be read back and stored as PNG files.
 */
#include "engine/platform/SdlWindowView.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/RasterizerThreads.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Whether a window at `place` would show at least partly on a display.
bool onSomeDisplay(const SDL_Rect& place) {
    // Such a value is a marker rather than a coordinate, so comparing it with the display bounds
    // would mean nothing.
    if (SDL_WINDOWPOS_ISUNDEFINED(place.x) || SDL_WINDOWPOS_ISCENTERED(place.x)) return true;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_HasIntersection(&place, &bounds))
            return true;
    }
    return false;
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either.
void setContextAttributes() {
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

SdlWindowView::SdlWindowView(const Options& options) : SdlWindowView(options, false) {}

// The order matters: the driver hint before video starts, the attributes before the window, the
// window before the context. A step that fails ends the constructor early, with the reason logged.
SdlWindowView::SdlWindowView(const Options& options, bool offscreen)
    : _offscreen(offscreen), _options(options) {
    if (offscreen) {
        // Without a display SDL would try Wayland and X first; the variable must not win.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG_ERROR("render", "no video: %s", SDL_GetError());
        return;
    }
    // If video was already running, the call above only counted one more user and the earlier
    // driver stays, whatever the hint says. The view then carries on with that driver.
    if (offscreen && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        ENGINE_LOG_WARN("render", "video already runs on \"%s\", not offscreen",
                        SDL_GetCurrentVideoDriver());
    }
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = options.x, y = options.y;
    if (!onSomeDisplay({x, y, options.width, options.height})) {
        // A place remembered on a display that is gone: let the system choose.
        x = SDL_WINDOWPOS_UNDEFINED;
        y = SDL_WINDOWPOS_UNDEFINED;
    }
    // Holds the geometry outside fullscreen. Later moves and resizes update it only while the
    // window is not fullscreen, so it still has the size to go back to.
    _windowed = {x, y, options.width, options.height, options.fullscreen};
    _window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!_window) {
        ENGINE_LOG_ERROR("render", "cannot open a window: %s", SDL_GetError());
        return;
    }
    if (!createContext()) return;
    // Presenting waits for the display; the application paces the frames itself.
    SDL_GL_SetSwapInterval(0);
    updateFrameSize();
}

SdlWindowView::~SdlWindowView() {
    // Torn down in the reverse order of creation: the context before its window, and the window
    // before the video subsystem.
    if (_context) {
        gl::unload();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Serves both the first start and a rebuild. On failure _context is left null, which turns
// presenting and reading back into no-ops.
bool SdlWindowView::createContext() {
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        ENGINE_LOG_ERROR("render", "no OpenGL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    if (!gl::load()) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
        return false;
    }
    // Comes after the context is created, because only driver threads that already exist can be
    // found and placed.
    RasterizerThreads::spread();
    return true;
}

void SdlWindowView::makeCurrent() {
    if (_context) SDL_GL_MakeCurrent(_window, _context);
}

void SdlWindowView::swapBuffers() {
    if (!_context) return;
    // Read before the swap: afterwards the contents of the back buffer are undefined.
    if (_keepFrames) _lastFrame = readPixels();
    SDL_GL_SwapWindow(_window);
    // Presenting an offscreen surface does nothing, and GL then keeps queueing the work of
    // every frame, with its memory (gigabytes within a few levels), until a frame is read
    // back: each frame is finished here instead.
    if (_offscreen) gl::Finish();
}

void SdlWindowView::updateFrameSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    // An empty drawable keeps the last usable frame size instead of setting it to zero.
    if (width > 0 && height > 0)
        setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// Window coordinates and drawable pixels differ on high-density displays. A window 400 points wide
// with 800 pixels across gives 0.5; where a size is unknown or zero the factor is 1, so that
// dividing by it stays defined.
Vec2 SdlWindowView::pointsPerPixel() const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    Size frame = getFrameSize();
    return {windowW > 0 && frame.width > 0 ? static_cast<float>(windowW) / frame.width : 1,
            windowH > 0 && frame.height > 0 ? static_cast<float>(windowH) / frame.height : 1};
}

Vec2 SdlWindowView::windowToDesign(float x, float y) const {
    Vec2 points = pointsPerPixel();
    // With 0.5 points per pixel, x = 100 in the window is pixel 200.
    return screenToDesign({x / points.x, y / points.y});
}

Vec2 SdlWindowView::designToWindow(Vec2 design) const {
    Vec2 points = pointsPerPixel();
    Vec2 pixel = designToScreen(design);
    return {pixel.x * points.x, pixel.y * points.y};
}

SdlWindowView::Placement SdlWindowView::getPlacement() const {
    Placement placement = _windowed;
    // _windowed.fullscreen keeps the value the window was opened with, so the present state is
    // asked of the window itself.
    if (_window) placement.fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    return placement;
}

void SdlWindowView::toggleFullscreen() {
    if (!_window) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for the desktop mode used
    // here.
    bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ENGINE_LOG_WARN("render", "cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    // Not every system gives the window its size back by itself.
    if (fullscreen && _windowed.width > 0 && _windowed.height > 0)
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
    updateFrameSize();
}

// Resizes in quarters of the base size, so the window lands on a multiple of both quarter sides
// whatever size it had before. In fullscreen it does nothing.
void SdlWindowView::stepSize(int quarters) {
    if (!_window || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN)) return;
    const int stepW = std::max(1, _options.baseWidth / 4);
    const int stepH = std::max(1, _options.baseHeight / 4);
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    // From a size between steps, the next step in the asked direction.
    int steps = quarters > 0 ? height / stepH + quarters : (height + stepH - 1) / stepH + quarters;
    // With a quarter height of 320 and a window 1000 high, growing by one gives 3 + 1 = 4 steps
    // (1280) and shrinking by one gives 4 - 1 = 3 steps (960). The lower limit of two steps is
    // half the base size.
    steps = std::max(steps, 2);
    SDL_Rect usable{};
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        // With quarters of 180 x 320 and a usable area of 1920 x 1040, the width allows 10 steps
        // and the height 3, so 3 is the limit. On a display too small for two steps, two are still
        // used.
        steps = std::min(steps, std::max(2, std::min(usable.w / stepW, usable.h / stepH)));
    }
    SDL_SetWindowSize(_window, steps * stepW, steps * stepH);
    updateFrameSize();
}

// Returns true when the key belongs to the window, and the caller then keeps it from the game.
// That covers repeats and releases as well, so the game does not see half of a shortcut.
bool SdlWindowView::handleWindowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    const bool fullscreen = sym == SDLK_F11 || (enter && (mod & KMOD_ALT));
    // Plus needs Shift on most layouts: Ctrl+= grows too.
    const bool grow =
        (mod & KMOD_CTRL) && (sym == SDLK_PLUS || sym == SDLK_EQUALS || sym == SDLK_KP_PLUS);
    const bool shrink = (mod & KMOD_CTRL) && (sym == SDLK_MINUS || sym == SDLK_KP_MINUS);
    // The release of a key used here is ours too, whatever was let go of first.
    if (key.type == SDL_KEYUP && sym == _heldWindowKey) {
        _heldWindowKey = SDLK_UNKNOWN;
        return true;
    }
    if (!fullscreen && !grow && !shrink) return false;
    // Remembered for the release: if Ctrl is let go before minus, the release of minus no longer
    // carries the Ctrl modifier and could not be recognised as part of the shortcut.
    if (key.type == SDL_KEYDOWN) _heldWindowKey = sym;
    if (key.type == SDL_KEYDOWN && !key.repeat) {
        if (fullscreen) toggleFullscreen();
        if (grow) stepSize(1);
        if (shrink) stepSize(-1);
    }
    return true;
}

// Minimizing can bring both a minimize and a focus event. _away lets only the first one report the
// loss, until focus is gained again.
void SdlWindowView::leave() {
    if (_away) return;
    _away = true;
    if (onFocusLost) onFocusLost();
}

// Sends one pointer or finger as a list of one. Anything that is neither a press nor a motion ends
// the touch; the callers pass only button, motion and finger events.
void SdlWindowView::touch(int id, Vec2 point, Uint32 type) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<int> ids{id};
    std::vector<Vec2> points{point};
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            dispatcher->handleTouchesBegin(ids, points);
            break;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            dispatcher->handleTouchesMove(ids, points);
            break;
        default:
            dispatcher->handleTouchesEnd(ids, points);
            break;
    }
}

void SdlWindowView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // A rebuild takes long: presses that came meanwhile are one request, and one frame gets
    // at most one rebuild.
    std::uint64_t frame = Director::getInstance()->getTotalFrames();
    // The rebuild waits until the queue is drained, so it does not happen in the middle of
    // handling an event. A request made in the same frame as the last rebuild stays pending until
    // a later poll sees a new frame number.
    if (_contextRebuildRequested && frame != _contextRebuiltAtFrame) {
        _contextRebuildRequested = false;
        _contextRebuiltAtFrame = frame;
        recreateContext();
    }
}

// With a handler set, the first request only calls it and leaves the view open; without one, the
// first request already closes.
void SdlWindowView::requestClose() {
    // The game may want to say goodbye first; a second request closes at once.
    if (onCloseRequested && !_closeRequested) {
        _closeRequested = true;
        onCloseRequested();
    } else {
        _open = false;
    }
}

void SdlWindowView::handleEvent(const SDL_Event& event) {
    // The mark is taken and cleared before each event is handled, so it lasts for exactly one: a
    // quit counts as the same request only when it comes directly after the close event.
    const bool afterClose = _justClosed;
    _justClosed = false;
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window sends both; the player asked once.
            if (!afterClose) requestClose();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == SDL_GetWindowID(_window)) handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKeyEvent(event);
            break;
        default:
            // The wheel, typed text and controller events come this way.
            _inputMap.handle(event);
            break;
    }
}

void SdlWindowView::handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            requestClose();
            // Set after the clearing in handleEvent, so it is still there for the next event.
            _justClosed = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            if (!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN))
                SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN)) {
                _windowed.x = window.data1;
                _windowed.y = window.data2;
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // The focus loss is reported before the hiding, and not again if it already was.
            leave();
            if (onHidden) onHidden();
            break;
        // Some window managers map a window again without a restore or show event; it is
        // exposed all the same.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Exposure can be reported repeatedly while the window stays visible, so this callback
            // may run many times without a hiding in between.
            if (onShown) onShown();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            leave();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A gain is passed on only when _away is set, so each reported gain uses up one
            // leave().
            if (_away) {
                _away = false;
                if (onFocusGained) onFocusGained();
            }
            break;
        default:
            break;
    }
}

void SdlWindowView::handleMouseButton(const SDL_Event& event) {
    // Touch screens also send mouse events; the finger events already count.
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    if (event.button.button != SDL_BUTTON_LEFT) {
        _inputMap.handle(event);
        return;
    }
    // Only the left button gets here, so moving with just another button held counts as hovering.
    _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
    touch(Touch::kPointerId,
          windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
          event.type);
}

void SdlWindowView::handleMouseMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 point =
        windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    // Held, the pointer drags a touch; free, it only hovers.
    if (_mouseDown) {
        touch(Touch::kPointerId, point, event.type);
    } else {
        Director::getInstance()->getEventDispatcher()->handleMouseMove(point);
    }
}

void SdlWindowView::handleFinger(const SDL_Event& event) {
    // SDL's finger ids are mapped to small numbers, counted up for each new touch. A motion or
    // release whose press was not seen has no entry and is dropped.
    auto found = _fingers.find(event.tfinger.fingerId);
    if (found == _fingers.end()) {
        if (event.type != SDL_FINGERDOWN) return;
        found = _fingers.emplace(event.tfinger.fingerId, _nextFingerId++).first;
    }
    // Fingers come in fractions of the window.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // windowToDesign expects window points, so the fraction is scaled first: 0.5 across a window
    // 400 wide is 200.
    Vec2 point = windowToDesign(event.tfinger.x * static_cast<float>(windowW),
                                event.tfinger.y * static_cast<float>(windowH));
    // Copied out before the erase below, which makes `found` invalid.
    int id = found->second;
    if (event.type == SDL_FINGERUP) _fingers.erase(found);
    touch(id, point, event.type);
}

// Window shortcuts come first, then F5 and F3, and the rest reaches the game. Both F keys are used
// up on press, repeat and release alike, but act only on the first press.
void SdlWindowView::handleKeyEvent(const SDL_Event& event) {
    bool pressed = event.type == SDL_KEYDOWN;
    if (handleWindowKey(event.key)) return;
    if (event.key.keysym.sym == SDLK_F5) {
        if (pressed && !event.key.repeat) requestContextRebuild();
        return;
    }
    if (event.key.keysym.sym == SDLK_F3) {
        Director* director = Director::getInstance();
        if (pressed && !event.key.repeat) director->setDisplayStats(!director->isDisplayStats());
        return;
    }
    _inputMap.handle(event);
}

// Reads the current frame as RGBA, four bytes a pixel, at the view's frame size. Without a context
// the result is empty.
std::vector<std::uint8_t> SdlWindowView::readPixels() const {
    if (!_context) return {};
    auto width = static_cast<int>(getFrameSize().width);
    auto height = static_cast<int>(getFrameSize().height);
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    // An alignment of 1 rules out padding between rows, so each takes exactly `row` bytes, as the
    // copying below assumes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures are stored top row first.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With three rows, 0, 1 and 2 are taken from 2, 1 and 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + row * y, bottomUp.data() + row * (height - 1 - y), row);
    }
    return topDown;
}

bool SdlWindowView::writePNG(const std::vector<std::uint8_t>& rgba, const std::string& path) const {
    auto width = static_cast<int>(getFrameSize().width);
    auto height = static_cast<int>(getFrameSize().height);
    // The pixels must match the present frame size: a picture read before a resize is refused
    // rather than encoded with the wrong row length.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    // The window shows the frame opaque. Translucent drawing leaves its alpha in the buffer,
    // and a picture that kept it would be blended over the viewer's background instead.
    std::vector<std::uint8_t> opaque = rgba;
    for (std::size_t alpha = 3; alpha < opaque.size(); alpha += 4)
        opaque[alpha] = 255;
    // stb's own file writer ignores failed writes: encode into memory, then write and check
    // every step (a full disk often shows only at the close).
    std::vector<unsigned char> png;
    // stb may hand over the file in several pieces, so each is added at the end. The lambda
    // captures nothing, because stb takes a plain function pointer; the vector comes in through
    // `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        auto* into = static_cast<std::vector<unsigned char>*>(context);
        into->insert(into->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4)) {
        ENGINE_LOG_ERROR("render", "cannot encode the frame as a PNG");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ENGINE_LOG_ERROR("render", "cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved at once, since the close below may overwrite errno.
    int writeError = errno;
    // The file is closed even after a failed write, but a close error is recorded only if the
    // write succeeded, so the first failure is the one logged.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written)
        ENGINE_LOG_ERROR("render", "cannot write %s: %s", path.c_str(), std::strerror(writeError));
    return written;
}

// Replaces the context while keeping the window. The objects of the old context are gone with it,
// so the renderer is told only once the new one is current and its functions are loaded. If that
// fails, _context stays null and later calls return at once.
void SdlWindowView::recreateContext() {
    if (!_context) return;
    gl::unload();
    SDL_GL_DeleteContext(_context);
    _context = nullptr;
    setContextAttributes();
    if (!createContext()) return;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->recreateContext();
}

}  // namespace engine
