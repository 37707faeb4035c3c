#include "engine/platform/SdlWindowView.h"

#include <stb_image_write.h>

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

SdlWindowView::SdlWindowView(const Options& options, bool offscreen) : _offscreen(offscreen) {
    if (offscreen) {
        // Without a display SDL would try Wayland and X first; the variable must not win.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG_ERROR("render", "no video: %s", SDL_GetError());
        return;
    }
    if (offscreen && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        ENGINE_LOG_WARN("render", "video already runs on \"%s\", not offscreen",
                        SDL_GetCurrentVideoDriver());
    }
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, options.width, options.height, flags);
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
    if (_context) {
        gl::unload();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
    RasterizerThreads::spread();
    return true;
}

void SdlWindowView::makeCurrent() {
    if (_context) SDL_GL_MakeCurrent(_window, _context);
}

void SdlWindowView::swapBuffers() {
    if (!_context) return;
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
    if (width > 0 && height > 0)
        setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

Vec2 SdlWindowView::windowToDesign(float x, float y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    Size frame = getFrameSize();
    float sx = windowW > 0 ? frame.width / static_cast<float>(windowW) : 1;
    float sy = windowH > 0 ? frame.height / static_cast<float>(windowH) : 1;
    return screenToDesign({x * sx, y * sy});
}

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
}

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
    switch (event.type) {
        case SDL_QUIT:
            requestClose();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(_window)) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    requestClose();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (onHidden) onHidden();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (onShown) onShown();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events; the finger events already count.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button != SDL_BUTTON_LEFT) {
                _inputMap.handle(event);
                break;
            }
            _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            touch(Touch::kPointerId,
                  windowToDesign(static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)),
                  event.type);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 point = windowToDesign(static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y));
            // Held, the pointer drags a touch; free, it only hovers.
            if (_mouseDown) {
                touch(Touch::kPointerId, point, event.type);
            } else {
                Director::getInstance()->getEventDispatcher()->handleMouseMove(point);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto found = _fingers.find(event.tfinger.fingerId);
            if (found == _fingers.end()) {
                if (event.type != SDL_FINGERDOWN) break;
                found = _fingers.emplace(event.tfinger.fingerId, _nextFingerId++).first;
            }
            Size frame = getFrameSize();
            Vec2 point =
                screenToDesign({event.tfinger.x * frame.width, event.tfinger.y * frame.height});
            int id = found->second;
            if (event.type == SDL_FINGERUP) _fingers.erase(found);
            touch(id, point, event.type);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = event.type == SDL_KEYDOWN;
            if (event.key.keysym.sym == SDLK_F5) {
                if (pressed && !event.key.repeat) recreateContext();
                break;
            }
            if (event.key.keysym.sym == SDLK_F3) {
                Director* director = Director::getInstance();
                if (pressed && !event.key.repeat)
                    director->setDisplayStats(!director->isDisplayStats());
                break;
            }
            _inputMap.handle(event);
            break;
        }
        default:
            _inputMap.handle(event);
            break;
    }
}

std::vector<std::uint8_t> SdlWindowView::readPixels() const {
    if (!_context) return {};
    auto width = static_cast<int>(getFrameSize().width);
    auto height = static_cast<int>(getFrameSize().height);
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures are stored top row first.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + row * y, bottomUp.data() + row * (height - 1 - y), row);
    }
    return topDown;
}

bool SdlWindowView::writePNG(const std::vector<std::uint8_t>& rgba, const std::string& path) const {
    auto width = static_cast<int>(getFrameSize().width);
    auto height = static_cast<int>(getFrameSize().height);
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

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
