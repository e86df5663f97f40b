/*
 * Plays the source side of an XDND drag and drop on its own X connection, so a test can drop text
 * on a window of the program under test. The constructor opens the display and creates a 1 x 1
 * window that is never mapped here; it owns XdndSelection and is named as the source in every
 * message. Drop reads the target's XdndAware version and sends Enter and Position. It waits for
 * Status, then sends Drop and waits for Finished, answering the target's selection request with
 * the data along the way. Between reads it calls the caller's pump so the target's event loop can
 * run, and each wait gives up after kStepLimit.
 */
#include "xdnd_source.h"

#include <algorithm>
#include <chrono>

// Last: Xlib defines macros (None, Status) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;
// Each of Drop's two waits, for Status and then for Finished, ends after this long even if the
// target never answers.
constexpr auto kStepLimit = std::chrono::seconds(10);

Atom Intern(Display* display, const char* name) {
    // False: the server creates the atom if it does not exist yet.
    return XInternAtom(display, name, False);
}

void SendClientMessage(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    // Format 32: the five data words are longs, which is how XDND messages carry them.
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the event goes to the client that created the target window. XFlush
    // sends it at once, because Drop then waits for a reply.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Hands the dropped data to the window that asked for it.
void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request, const std::string& data) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property;
    // The data is stored on the requestor's property in the requested type, 8 bits per unit,
    // before SelectionNotify tells the requestor to read it.
    XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void MovePointerOffWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    int left = 0;
    int top = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child);
    const int screenWidth = WidthOfScreen(attributes.screen);
    const int screenHeight = HeightOfScreen(attributes.screen);
    // The corner farthest from the window.
    const int x = left > screenWidth - (left + attributes.width) ? 0 : screenWidth - 1;
    const int y = top > screenHeight - (top + attributes.height) ? 0 : screenHeight - 1;
    XWarpPointer(display, 0, attributes.root, 0, 0, 0, 0, x, y);
    // XSync waits until the server has moved the pointer, so the drag starts only after the move.
    XSync(display, False);
}

}  // namespace

XdndSource::XdndSource() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    // Border width and colours are 0. The window serves only as the source id in messages and as
    // the owner of the selection.
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

XdndSource::~XdndSource() {
    // Without a display no window was created, so there is nothing to destroy or close.
    if (display_ == nullptr) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

bool XdndSource::Drop(unsigned long target, int rootX, int rootY, const std::string& data,
                      const std::function<void()>& pump) {
    failure_.clear();
    Display* display = display_;
    const Atom aware = Intern(display, "XdndAware");
    const Atom selection = Intern(display, "XdndSelection");
    const Atom enter = Intern(display, "XdndEnter");
    const Atom position = Intern(display, "XdndPosition");
    const Atom status = Intern(display, "XdndStatus");
    const Atom drop = Intern(display, "XdndDrop");
    const Atom finished = Intern(display, "XdndFinished");
    const Atom copy = Intern(display, "XdndActionCopy");
    const Atom uriList = Intern(display, "text/uri-list");
    const Atom plainText = Intern(display, "text/plain");

    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    // Reads one atom of XdndAware; when the window has no such property, count comes back as 0.
    if (XGetWindowProperty(display, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &value) !=
            Success ||
        count == 0) {
        if (value) XFree(value);
        failure_ = "the window does not take drops (no XdndAware)";
        return false;
    }
    // The version used is the target's own, capped at 5.
    const long version = std::min(5L, static_cast<long>(*reinterpret_cast<Atom*>(value)));
    XFree(value);

    // A real source holds a pointer grab during the drag, so the target sees
    // no pointer crossing until the drop is over; a crossing would move
    // FLTK's drop receiver to the widget under the pointer. This source has
    // no grab: the pointer goes where the target is not, so windows of other
    // programs coming and going under it cannot cross the target.
    MovePointerOffWindow(display, target);

    // Owning XdndSelection makes the target's conversion request come to window_, where runUntil
    // answers it.
    XSetSelectionOwner(display, selection, window_, CurrentTime);
    const long source = static_cast<long>(window_);
    // Enter carries the source window, the version in the top byte of word 1, and the two offered
    // types in words 2 and 3. Bit 0 of word 1 stays clear, so these slots are the whole list of
    // types.
    SendClientMessage(display, target, enter, source, version << 24, static_cast<long>(uriList),
                      static_cast<long>(plainText), 0);
    // The root point is packed with x in the high 16 bits and y in the low 16 bits. For example,
    // (300, 200) gives 300 << 16 | 200 = 19661000. Word 4 asks for a copy.
    SendClientMessage(display, target, position, source, 0, (static_cast<long>(rootX) << 16) | (rootY & 0xFFFF),
                      CurrentTime, static_cast<long>(copy));

    // Runs the target's loop and answers the source's events until `done`
    // says the step is over.
    bool accepted = false;
    bool gotStatus = false;
    bool gotFinished = false;
    // `done` is taken by reference, so the flags the loop sets are what end it.
    const auto runUntil = [&](const bool& done) {
        for (const auto start = Clock::now(); !done && Clock::now() - start < kStepLimit;) {
            pump();
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == ClientMessage && event.xclient.message_type == status) {
                    gotStatus = true;
                    // Bit 0 of XdndStatus word 1 says whether the target will take the drop; the
                    // last status received decides.
                    accepted = (event.xclient.data.l[1] & 1) != 0;
                } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
                    gotFinished = true;
                } else if (event.type == SelectionRequest) {
                    // The target fetches the data by converting the selection; the reply stores it
                    // on the target's property.
                    AnswerSelectionRequest(display, event.xselectionrequest, data);
                }
            }
        }
    };
    runUntil(gotStatus);
    if (!gotStatus || !accepted) {
        failure_ = gotStatus ? "the window refused the drop" : "the window did not answer the drag";
        return false;
    }
    // Word 2 carries the timestamp of the drop.
    SendClientMessage(display, target, drop, source, 0, CurrentTime, 0, 0);
    runUntil(gotFinished);
    if (!gotFinished) failure_ = "the window did not finish the drop";
    // Success needs both an accepted status and a finished message.
    return gotFinished;
}
