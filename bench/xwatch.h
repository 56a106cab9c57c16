#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

// Watches the X server from outside a program under test: which top-level windows exist,
// when each was last mapped and when it was first drawn into after that (by XDamage),
// and sends synthetic input through XTest. Works with and without a reparenting window
// manager: every window created on the root is followed on its own, wherever the window
// manager puts it later. With XWATCH_LOG set, every map and drawing is logged on stderr.
class XWatch
{
public:
    using Clock = std::chrono::steady_clock;

    struct Window
    {
        std::string Title;
        bool Mapped = false;
        Clock::time_point MappedAt;
        bool Drawn = false; // drawn into since it was last mapped
        Clock::time_point DrawnAt;
        Clock::time_point LastDamage;
    };

    XWatch();
    ~XWatch();
    XWatch(const XWatch &) = delete;
    XWatch &operator=(const XWatch &) = delete;

    // Empty when the server and its DAMAGE and XTEST extensions were reached.
    const std::string &error() const { return m_error; }

    // Reads what the server reported, waiting at most until the deadline for the first.
    void pump(Clock::time_point until);

    // Pumps until a window whose title passes the test is mapped and drawn after the given
    // moment; returns it, or 0 at the deadline.
    xcb_window_t waitDrawn(const std::function<bool(const std::string &)> &title,
                           Clock::time_point after,
                           Clock::time_point deadline);
    // Pumps until the window is no longer mapped; false at the deadline.
    bool waitUnmapped(xcb_window_t window, Clock::time_point deadline);
    // Pumps until no window has been drawn into for the given quiet time, counted from the
    // given moment at the earliest (or until the deadline).
    void waitQuiet(Clock::duration quiet, Clock::time_point since, Clock::time_point deadline);

    // Asks the window's program for a _NET_WM_PING answer and pumps until it comes: the
    // moment its event loop took the question. Returns the moment, or the deadline.
    Clock::time_point ping(xcb_window_t window, Clock::time_point deadline);

    const Window *window(xcb_window_t id) const;
    // A text property of the window (type STRING), empty when it has none.
    std::string text(xcb_window_t id, const char *property);
    // The window's top-left corner and size on the root.
    bool place(xcb_window_t id, int &x, int &y, int &width, int &height);

    // Synthetic input: the pointer to a root position, a left click where it is, a key
    // press and release.
    void moveTo(int x, int y);
    void click();
    void pressKey(uint32_t keysym);

private:
    void follow(xcb_window_t id);
    void handle(xcb_generic_event_t *event);
    std::string title(xcb_window_t id);
    std::string read(xcb_window_t id, xcb_atom_t property, xcb_atom_t type);
    xcb_atom_t atom(const char *name);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    std::string m_error;
    std::map<xcb_window_t, Window> m_windows;
    std::map<xcb_damage_damage_t, xcb_window_t> m_damages;
    xcb_atom_t m_netWmName = 0;
    xcb_atom_t m_utf8String = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    uint32_t m_pingSent = 0;     // the stamp of the last question
    uint32_t m_pingAnswered = 0; // the stamp of the last answer
};
