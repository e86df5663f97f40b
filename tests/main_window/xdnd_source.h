// A drag source on its own connection to the X server: it drops a text on
// a window through the XDND protocol, as a file manager drops files.
#pragma once

#include <functional>
#include <string>

class XdndSource {
public:
    // Connects to the display named by $DISPLAY.
    XdndSource();
    ~XdndSource();
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // Drags `data` (offered as text/uri-list and text/plain) over `target`
    // at the screen point (rootX, rootY) and drops it there. `pump` lets
    // the target's event loop run a little; it is called between the
    // steps. Returns whether the target accepted the drop and, after
    // fetching the data, reported it finished.
    bool Drop(unsigned long target, int rootX, int rootY, const std::string& data, const std::function<void()>& pump);

    // Why the last Drop failed, for the test's message.
    const std::string& Failure() const { return failure_; }

private:
    struct _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::string failure_;
};
