/*
 * Opens an SDL window with an OpenGL context, turns SDL's events into calls on the input module,
 * and owns the renderer. open has to succeed before a frame can be drawn and shown with present.
 * The state sits in Impl, where refreshSize keeps the sizes by which pointer and finger positions
 * are scaled. A static pointer names the current window, which lets the settings listener reach
 * it. The destructor also cleans up after an open that failed halfway, because each resource is
 * recorded as soon as it exists.
 */
#include "platform/render/game_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/sdl_gamepads.h"

namespace dig {
namespace {

// Returns None for a key without a mapping, which pumpEvents then drops. The ranges rely on
// KeyCode numbering its letters, digits and function keys consecutively, as SDL does: SDLK_c is
// SDLK_a + 2 and becomes KeyCode::A + 2.
KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3; here right becomes 1 and the middle 2. Side
// buttons come out as 2 as well.
int buttonOf(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2;
}

}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool videoInit = false;
    bool focused = true;
    bool minimized = false;
    bool background() const { return !focused || minimized; }
    // In the background the sound holds and no key stays held down.
    void toBackground(bool wasBackground) {
        // The caller passes the state from before it changed the flags, so only a real change
        // acts. Losing focus and then being minimised pauses once, and the sound resumes when both
        // have been undone.
        if (wasBackground == background()) return;
        Audio::pauseAll(background());
        if (background()) Input::releaseAll();
    }
    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    WindowOptions options;

    void refreshSize() {
        // The drawable is measured in pixels and the window in points, which differ on a
        // high-density display, so both are read. The window must exist.
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        SDL_GetWindowSize(window, &winW, &winH);
        Screen::setSize(drawW, drawH);
    }
    // Window points (top-left origin) to screen pixels (bottom-left origin).
    Vec2 toScreen(float x, float y) const {
        // A 1280x720 window with a 2560x1440 drawable has scale 2, so the point (100, 50) becomes
        // (200, 1440 - 100) = (200, 1340). A window size of zero uses scale 1 instead of dividing
        // by it.
        float sx = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
        float sy = winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.0f;
        return {x * sx, static_cast<float>(drawH) - y * sy};
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    if (current() == this) current() = nullptr;
    if (impl_->videoInit) SdlGamepads::stop();
    // The renderer goes first, while the context its GL objects belong to still exists; the
    // context then goes before its window.
    impl_->renderer.reset();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out closes SDL itself (its desktop-bus connection with it).
    if (impl_->videoInit && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool GameWindow::displayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset, and one of the two is enough. No
    // connection is tried, so open can still fail after a true result.
    if ((!x || !*x) && (!w || !*w)) {
        why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
#endif
    why.clear();
    return true;
}

bool GameWindow::open(const WindowOptions& o, std::string& error) {
    Impl& m = *impl_;
    m.options = o;
    // Touches arrive as touches; the mouse events SDL would make from them are marked and
    // dropped by the input module, so one finger is never seen twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the video system does not start: ") + SDL_GetError();
        return false;
    }
    m.videoInit = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Makes a window and a context for one GL version. SDL reads the attributes when it creates
    // the window, so they are set first. A window whose context failed is destroyed, so that the
    // next attempt starts with a new one.
    auto tryContext = [&](int profile, int major, int minor) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width, o.height, flags);
        if (!m.window) return false;
        m.context = SDL_GL_CreateContext(m.window);
        if (m.context) return true;
        SDL_DestroyWindow(m.window);
        m.window = nullptr;
        return false;
    };
    // DIGSITE_GL=es asks for the phone's GLES 3.0 first (the shaders are checked that way).
    const char* want = std::getenv("DIGSITE_GL");
    bool esFirst = want && std::string(want) == "es";
    bool ok = esFirst ? (tryContext(SDL_GL_CONTEXT_PROFILE_ES, 3, 0) ||
                         tryContext(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3))
                      : (tryContext(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3) ||
                         tryContext(SDL_GL_CONTEXT_PROFILE_ES, 3, 0));
    if (!ok) {
        error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m.window, m.context);
    // Interval -1 asks for adaptive vsync, which shows a late frame at once; where that is
    // refused, ordinary vsync is used.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    m.refreshSize();
    m.renderer = createGlRenderer(error);
    if (!m.renderer) return false;
    Input::setDeviceDefaultTouch(o.touch);
    Input::setTouchSupported(o.touch);
    std::string padWhy;
    // A game without gamepad support still opens; the reason only goes to the debug log.
    if (!SdlGamepads::start(padWhy)) Log::debug("gamepads: " + padWhy);
    // Set last, so that the settings listener finds this window only once it is fully open.
    current() = this;
    return true;
}

GameWindow*& GameWindow::current() {
    static GameWindow* w = nullptr;
    return w;
}

void GameWindow::setFullscreen(bool on) {
    Impl& m = *impl_;
    if (!m.window) return;
    // Desktop fullscreen keeps the display's mode and fits the window to it, so the sizes have to
    // be read again afterwards.
    SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m.refreshSize();
}

void GameWindow::setSize(int width, int height) {
    Impl& m = *impl_;
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen makes this
    // return without a change.
    if (!m.window || (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_SetWindowSize(m.window, width, height);
    SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    m.refreshSize();
}

void GameWindow::followSettings() {
    // One listener is registered for the life of the process, however often this is called. It
    // looks up current() at each change and does nothing while there is no window, so it holds no
    // pointer that could go stale.
    static bool added = false;
    if (added) return;
    added = true;
    PlayerSettings::addListener([](const std::string& key) {
        GameWindow* w = current();
        if (!w) return;
        if (key == "video.fullscreen") w->setFullscreen(PlayerSettings::toggle(key));
        int width = 0, height = 0;
        if (key == "video.resolution" &&
            WindowSettings::parseResolution(PlayerSettings::text(key), width, height))
            w->setSize(width, height);
    });
}

// A quit event only clears the result; the loop still drains the queue, so events behind it are
// handled too.
bool GameWindow::pumpEvents() {
    Impl& m = *impl_;
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Window events pass even in a scripted run so that resizes are followed; the second check
        // below stops the focus changes.
        if (m.options.scripted && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    m.refreshSize();
                if (m.options.scripted) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    bool was = m.background();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.focused = false;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m.focused = true;
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m.minimized = true;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) m.minimized = false;
                    m.toBackground(was);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system repeats a key that is held; dropping the repeats leaves one press and
                // one release.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F3)
                    FrameStats::setVisible(!FrameStats::visible());
                KeyCode k = keyOf(e.key.keysym.sym);
                if (k != KeyCode::None) Input::feedKey(k, down);
                break;
            }
            case SDL_MOUSEMOTION:
                Input::feedPointerPosition(
                    m.toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                    e.motion.which == SDL_TOUCH_MOUSEID ? PointerSource::FromTouch
                                                        : PointerSource::Mouse);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                PointerSource src = e.button.which == SDL_TOUCH_MOUSEID ? PointerSource::FromTouch
                                                                        : PointerSource::Mouse;
                // The position goes first, so that the press or release counts at the place where
                // it happened and not at the last motion.
                Input::feedPointerPosition(
                    m.toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    src);
                Input::feedPointerButton(buttonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                         src);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, from its top-left.
                Vec2 p{e.tfinger.x * static_cast<float>(m.drawW),
                       (1.0f - e.tfinger.y) * static_cast<float>(m.drawH)};
                TouchPhase ph = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                             : TouchPhase::Ended;
                // SDL's finger ids are 64 bits wide; the mask keeps the low 31, which always fit a
                // non-negative int.
                Input::feedTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), ph, p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                SdlGamepads::handleEvent(&e);
                break;
            default:
                break;
        }
    }
    return open;
}

void GameWindow::present() {
    SDL_GL_SwapWindow(impl_->window);
}
Renderer& GameWindow::renderer() {
    // Valid only after open has returned true; before that there is no renderer to refer to.
    return *impl_->renderer;
}
int GameWindow::drawableWidth() const {
    return impl_->drawW;
}
int GameWindow::drawableHeight() const {
    return impl_->drawH;
}
bool GameWindow::focused() const {
    return !impl_->background();
}

}  // namespace dig
