#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// Bit depths of the drawing surface.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

/// The application's life cycle: the game derives from it and the desktop entry runs it.
/// Constructing the object makes it the current application.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application constructed last (null when there is none).
    static Application* getInstance();

    /// Called once the drawing surface exists; returning false stops the run.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Called when the app goes to the background (the window is minimised or hidden).
    virtual void applicationDidEnterBackground() = 0;
    /// Called when the app comes back.
    virtual void applicationWillEnterForeground() = 0;
    /// Called before the drawing surface is created; hands its attributes to the engine.
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    struct RunOptions {
        /// Pace the frames to the wall clock (a window); otherwise step as fast as possible.
        bool realTime = true;
        /// Stop after this many frames (0: run until the director ends).
        std::uint64_t maxFrames = 0;
        /// Keep a copy of every drawn frame, so the last one can be saved afterwards.
        bool keepFrames = false;
    };
    /// Launches and runs the frame loop until the director ends, the view closes or the frame
    /// limit is reached. Returns the process exit code.
    int run(const RunOptions& options);
#ifdef __EMSCRIPTEN__
    /// The browser's run: launches, then hands the frame loop to the browser's animation
    /// frame, one paced turn a frame. Returns only when the launch fails (1); the page then
    /// runs the game until it is closed.
    int runInBrowser();
#endif

    /// Reports that the app went to the background / came back (the view calls these).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const {
        return _inBackground;
    }

    /// Called on every turn of a windowed run's loop while the frame loop is stopped (the app
    /// in the background), so that a request from outside, such as a termination signal, is
    /// still heard: nothing scheduled runs then.
    std::function<void()> whileStopped;

  private:
    // Runs the launch handler and connects the window's life cycle; false when it fails.
    bool launch(bool keepFrames);

    bool _inBackground = false;
};

}  // namespace engine
