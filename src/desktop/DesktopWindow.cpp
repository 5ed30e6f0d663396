/*
 * Opens an SDL window with an OpenGL context and carries each frame from the game's drawing to the
 * screen. BeginFrame picks the framebuffer: the window's own when the host's screen matches the
 * drawable, otherwise a target that ResizeTarget sizes to the host. FinishFrame scales a pending
 * target into the window; Present calls it before swapping, and a caller that wants to read the
 * finished picture can call it earlier. scaledPending_ links these steps, so BeginFrame has to
 * come first in a frame.
 */
#include "desktop/DesktopWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <string>

#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedLocalNotifications.h"
#include "platform/Screen.h"

namespace desktop {
namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The reset clears what an earlier attempt asked for. With samples 4 this requests
// one multisample buffer of 4 samples; with 0 it requests none.
void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

// SDL has no current driver name before video starts, hence the null check: building a std::string
// from null is undefined.
bool DesktopWindow::IsDisplayDriver(const char* driver) {
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy";
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options) {
    // SDL picks its driver while the video subsystem starts, so the hint has to come first.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::Log::Error(std::string("DesktopWindow: no video (") + SDL_GetError() + "); is there a display?");
        return nullptr;
    }
    // Without a display SDL falls back to a driver that draws nowhere: a window asked for on
    // screen must not open there, or the game would run unseen for ever.
    if (!options.offscreen && !IsDisplayDriver(SDL_GetCurrentVideoDriver())) {
        platform::Log::Error(std::string("DesktopWindow: no display answers (SDL chose the ") + SDL_GetCurrentVideoDriver() +
                             " video driver)");
        // No DesktopWindow exists yet whose destructor could do this, so the reference taken above
        // is given back by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->offscreen_ = options.offscreen;
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Multisampling is for the visible window; the off-screen framebuffer draws without it.
    const int samples = options.offscreen ? 0 : platform::QualitySettings::AntiAliasing();
    // Falls back to no multisampling: with 4 samples asked for, a failure at 4 is logged and 0 is
    // tried; with 0 asked for, the break at the end of the body stops a second identical try. The
    // window is made anew each time because its pixel format is fixed at creation.
    for (int attempt : {samples, 0}) {
        SetContextAttributes(attempt);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, options.width), std::max(1, options.height), flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        platform::Log::Error(std::string("DesktopWindow: no OpenGL 3.3 context with ") + std::to_string(attempt) +
                             " samples (" + SDL_GetError() + ")");
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        if (attempt == 0) break;
    }
    if (!w->context_) return nullptr;  // the destructor gives the video subsystem back
    platform::Log::Info(std::string("DesktopWindow: ") + SDL_GetCurrentVideoDriver() + " video, OpenGL " +
                        reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// Teardown runs in reverse order of creation: the GL objects need the context, and the context
// needs the window. It also runs for a window that Open gave up on, where the null checks skip
// what was not made.
DesktopWindow::~DesktopWindow() {
    if (context_) {
        if (fbo_) {
            glDeleteFramebuffers(1, &fbo_);
            glDeleteRenderbuffers(1, &colorBuffer_);
            glDeleteRenderbuffers(1, &depthBuffer_);
        }
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DesktopWindow::WindowWidth() const { return Size(false).first; }
int DesktopWindow::WindowHeight() const { return Size(false).second; }
int DesktopWindow::DrawableWidth() const { return Size(true).first; }
int DesktopWindow::DrawableHeight() const { return Size(true).second; }

// The two sizes differ on a high-density display: at a scale of 2, a window of 540 x 960 points
// has a drawable of 1080 x 1920 pixels.
std::pair<int, int> DesktopWindow::Size(bool drawable) const {
    int w = 0;
    int h = 0;
    if (drawable) {
        SDL_GL_GetDrawableSize(window_, &w, &h);
    } else {
        SDL_GetWindowSize(window_, &w, &h);
    }
    return {w, h};
}

bool DesktopWindow::HandleEvent(const SDL_Event& event, platform::Host& host) {
    if (event.type == SDL_QUIT) return false;
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return true;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!host.ApplicationPaused()) {
                host.SetApplicationPaused(true);
                // No system tray here to show them: the notices the pause scheduled go to the log.
                platform::OutsideServices::DefaultNotifications().LogPending();
            }
            return true;
        case SDL_WINDOWEVENT_RESTORED:
            if (host.ApplicationPaused()) host.SetApplicationPaused(false);
            return true;
        default:
            return true;
    }
}

void DesktopWindow::SyncScreen(platform::Host& host) {
    // Off screen the framebuffer is made at the host's size, so the host's screen holds as set.
    if (offscreen_) return;
    const ScreenSizeSync::Action action =
        sizeSync_.Sync({host.ScreenWidth(), host.ScreenHeight()}, {DrawableWidth(), DrawableHeight()});
    if (action.setHost) host.SetScreenSize(action.host.width, action.host.height, host.FullScreen());
}

bool DesktopWindow::ResizeTarget(int width, int height) {
    // A size that failed is remembered too, so asking for it again each frame neither allocates
    // nor logs again.
    if (fbo_ && width == targetWidth_ && height == targetHeight_) return targetComplete_;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    // Faults left from earlier calls are not this allocation's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // A size beyond what the driver can allocate leaves the buffers without storage.
    const bool stored = glGetError() == GL_NO_ERROR;
    targetComplete_ = stored && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!targetComplete_) {
        platform::Log::Error("DesktopWindow: the off-screen framebuffer of " + std::to_string(width) + " x " +
                             std::to_string(height) + " is not complete");
    }
    targetWidth_ = width;
    targetHeight_ = height;
    return targetComplete_;
}

bool DesktopWindow::BeginFrame(const platform::Host& host) {
    scaledPending_ = false;
    // A host screen of 720 x 1280 in a 1080 x 1920 drawable takes the target path; equal sizes
    // draw straight into the window and skip the extra copy.
    const bool scaled = !offscreen_ && (host.ScreenWidth() != DrawableWidth() || host.ScreenHeight() != DrawableHeight());
    if (offscreen_ || scaled) {
        const bool ready = ResizeTarget(host.ScreenWidth(), host.ScreenHeight());
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // Left false when the target is incomplete, so FinishFrame does not copy from it.
        scaledPending_ = scaled && ready;
        return ready;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return true;
}

void DesktopWindow::FinishFrame() {
    if (!scaledPending_) return;
    scaledPending_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor box left enabled by the drawing would clip the blit. Only colour is copied, since
    // OpenGL refuses linear filtering for depth.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, DrawableWidth(), DrawableHeight(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
}

void DesktopWindow::Present() {
    const int vsync = platform::QualitySettings::VSyncCount();
    // vsync_ starts at -1, so a first setting of 0 or more is applied too. The value is stored
    // even when SDL refuses it, which keeps the message from repeating every frame.
    if (vsync != vsync_) {
        vsync_ = vsync;
        if (!offscreen_ && SDL_GL_SetSwapInterval(vsync) != 0) {
            platform::Log::Info(std::string("DesktopWindow: vertical sync cannot be switched here (") + SDL_GetError() + ")");
        }
    }
    FinishFrame();
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
