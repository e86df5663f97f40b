// Starts the built tr4scope on the sample level on an X server, works
// it through the window system (dismisses the notice, picks the first
// moveable, leaves by File > "Exit"), and checks that the 3D panel on
// screen shows an object and that no file was written outside the level.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <cstring>
#include <thread>
#include <vector>

#include "gui_test.h"
#include "ui/form.h"

// Last: Xlib defines macros (None, Status) that clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct TopWindow {
    Window id;
    std::string name;
};

std::vector<TopWindow> ViewableTopWindows(Display* display) {
    std::vector<TopWindow> found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        char* name = nullptr;
        std::string text;
        if (XFetchName(display, children[i], &name) && name) {
            text = name;
            XFree(name);
        }
        found.push_back({children[i], text});
    }
    if (children) XFree(children);
    return found;
}

void SendKey(Display* display, Window window, KeySym key) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, key);
        event.xkey.same_screen = True;
        event.xkey.time = CurrentTime;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

void SendClick(Display* display, Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        event.xbutton.time = CurrentTime;
        XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XFlush(display);
}

void SendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// A child process, stopped if the test ends before it does.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        environment_.assign(extraEnvironment.begin(), extraEnvironment.end());
        std::vector<char*> envp;
        for (std::string& entry : environment_) envp.push_back(entry.data());
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const bool replaced =
                std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& e) {
                    const size_t equals = e.find('=');
                    return std::strncmp(*entry, e.c_str(), equals + 1) == 0;
                });
            if (!replaced) envp.push_back(*entry);
        }
        envp.push_back(nullptr);
        started_ = posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    ~ChildProcess() {
        if (started_ && !exited_) {
            kill(pid_, SIGTERM);
            if (WaitForExit(5s) < 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    // The exit status once the process has ended within the time, else -1.
    int WaitForExit(std::chrono::milliseconds limit) {
        for (auto waited = 0ms; waited <= limit; waited += 50ms) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

private:
    std::vector<std::string> environment_;
    pid_t pid_ = 0;
    bool started_ = false;
    bool exited_ = false;
};

// An X server of the test's own, so that no window of another test running
// at the same time can be mistaken for the viewer's. Empty name if it could
// not be started.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                                    "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                           std::vector<std::string>{});
        close(fds[1]);
        std::string number;
        char c = 0;
        while (server_->Started() && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

class EndToEndTest : public GuiTest {};

TEST_F(EndToEndTest, SampleLevelShowsItsFirstMoveableOnScreen) {
    PrivateXServer server;
    if (server.Name().empty()) GTEST_SKIP() << "Xvfb could not be started";
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);
    // A home of its own: the toolkit's option files would appear there (and
    // in /etc/fltk when run as root), which the viewer turns off.
    char homeTemplate[] = "/tmp/tr4scope-home-XXXXXX";
    ASSERT_NE(mkdtemp(homeTemplate), nullptr);
    const std::filesystem::path home = homeTemplate;
    ChildProcess viewer({TR4SCOPE_PROGRAM, SAMPLE_LEVEL}, {"DISPLAY=" + server.Name(), "HOME=" + home.string()});
    ASSERT_TRUE(viewer.Started());

    // Wait for the main window, closing every other box that comes up
    // (the colour-depth notice) as the user would with Escape.
    Window main = 0;
    bool noticeClosed = false;
    for (auto waited = 0ms; waited < 20s; waited += 100ms) {
        bool others = false;
        for (const TopWindow& window : ViewableTopWindows(display)) {
            if (window.name == "PROTOTIPO") {
                main = window.id;
            } else {
                others = true;
                SendKey(display, window.id, XK_Escape);
                noticeClosed = true;
            }
        }
        if (main != 0 && noticeClosed && !others) break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(main, 0u) << "the main window did not appear";
    ASSERT_TRUE(noticeClosed) << "no notice was shown for the opened level";

    // Click "Moveable:0", the first entry of the moveable list.
    const int top = ui::Form::MenuBarHeight;
    SendClick(display, main, 24 + 8 + 20, top + 48 + 24 + 2 + 13 / 2);
    std::this_thread::sleep_for(1500ms);

    int panelX = 0, panelY = 0;
    Window child = 0;
    XTranslateCoordinates(display, main, DefaultRootWindow(display), 296, top + 112, &panelX, &panelY, &child);
    XImage* image = XGetImage(display, DefaultRootWindow(display), panelX, panelY, 321, 385, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int white = 0;
    int other = 0;
    for (int y = 0; y < 385; ++y) {
        for (int x = 0; x < 321; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF) {
                ++white;
            } else {
                ++other;
            }
        }
    }
    XDestroyImage(image);
    EXPECT_GT(white, 321 * 385 / 10) << "no white background in the panel";
    EXPECT_GT(other, 200) << "the panel shows no object";

    // File > "Exit" through the menu bar, as the user would.
    SendClick(display, main, 15, top / 2);
    Window menu = 0;
    for (auto waited = 0ms; waited < 5s && menu == 0; waited += 50ms) {
        for (const TopWindow& window : ViewableTopWindows(display))
            if (window.id != main) menu = window.id;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(menu, 0u) << "the File menu did not open";
    // The menu may be mapped before it takes its final size (on a busy
    // machine, a moment later): click once it has kept one size a while.
    XWindowAttributes menuSize{};
    ASSERT_TRUE(XGetWindowAttributes(display, menu, &menuSize));
    for (auto waited = 0ms; waited < 3s; waited += 150ms) {
        std::this_thread::sleep_for(150ms);
        XWindowAttributes now{};
        ASSERT_TRUE(XGetWindowAttributes(display, menu, &now));
        const bool settled = now.width == menuSize.width && now.height == menuSize.height && now.x == menuSize.x &&
                             now.y == menuSize.y && now.map_state == IsViewable;
        menuSize = now;
        if (settled) break;
    }
    SendClick(display, menu, menuSize.width / 2, menuSize.height - 6);  // "Exit", the last entry
    const int exitCode = viewer.WaitForExit(10s);
    if (exitCode < 0) SendClose(display, main);
    EXPECT_EQ(exitCode, 0) << "File > Exit did not end the viewer";
    XCloseDisplay(display);
    EXPECT_FALSE(std::filesystem::exists(home / ".fltk")) << "the toolkit wrote its option files";
    std::filesystem::remove_all(home);
}

}  // namespace
