/*
 * Follows top-level windows through X events and sends synthetic mouse and key input. pump() reads
 * the events and hands them to handle(), which keeps each followed window's title, mapped state
 * and drawing times in m_windows. The wait calls and ping() call pump() in a loop and test that
 * state until their condition or deadline is met, so the state stands still between such calls.
 * The constructor stops early when the server or an extension is missing, so error() has to be
 * checked before anything else is used.
 */
#include "bench/xwatch.h"

#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <thread>

XWatch::XWatch()
{
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // destructor disconnects in either case.
    if (xcb_connection_has_error(m_connection)) {
        m_error = "cannot reach the X server";
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    // The extension data belongs to the connection and must not be freed.
    const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        m_error = "the X server lacks DAMAGE or XTEST";
        return;
    }
    // Extension event numbers are given out by the server, so handle() needs this base to
    // recognise a damage event.
    m_damageEvent = damage->first_event;
    // DAMAGE answers nothing before its version is asked.
    std::free(xcb_damage_query_version_reply(m_connection,
                                             xcb_damage_query_version(m_connection,
                                                                      XCB_DAMAGE_MAJOR_VERSION,
                                                                      XCB_DAMAGE_MINOR_VERSION),
                                             nullptr));
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8String = atom("UTF8_STRING");
    m_protocols = atom("WM_PROTOCOLS");
    m_ping = atom("_NET_WM_PING");

    // Programs answer a ping on the root, to those who watch its structure.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // From here on the root reports new children. Windows that already exist are not listed, so
    // only those created later are followed.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

XWatch::~XWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t XWatch::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// A vanished window gives no reply, and a missing property or one of another type gives a value of
// length zero; both come back as an empty string.
std::string XWatch::read(xcb_window_t id, xcb_atom_t property, xcb_atom_t type)
{
    // Up to 64 KiB: a window's places are a few hundred bytes.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, id, property, type, 0, 16384), nullptr);
    if (!reply)
        return std::string();
    const std::string text(static_cast<const char *>(xcb_get_property_value(reply)),
                           std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// The UTF-8 name goes first; WM_NAME is asked only when that is empty.
std::string XWatch::title(xcb_window_t id)
{
    for (const auto &[property, type] :
         {std::pair{m_netWmName, m_utf8String},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        std::string text = read(id, property, type);
        if (!text.empty())
            return text;
    }
    return std::string();
}

std::string XWatch::text(xcb_window_t id, const char *property)
{
    return read(id, atom(property), XCB_ATOM_STRING);
}

// Selects the window's own events, so it stays followed when a window manager moves it from the
// root into a frame. A second call for the same window does nothing, which keeps it to one damage
// object.
void XWatch::follow(xcb_window_t id)
{
    if (m_windows.count(id))
        return;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &mask);
    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
    // This level reports only the change from no damage to some, so handle() must subtract the
    // damage after each report or no more would come.
    xcb_damage_create(m_connection, damage, id, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    m_damages[damage] = id;
    Window &entry = m_windows[id];
    // A window mapped before the watch took hold counts as mapped now.
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, id), nullptr);
    if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        entry.Mapped = true;
        entry.MappedAt = Clock::now();
        entry.Title = title(id);
    }
    std::free(attributes);
}

void XWatch::handle(xcb_generic_event_t *event)
{
    const auto now = Clock::now();
    // Ping answers arrive through SendEvent with the top bit set; without the mask they would
    // match no type below.
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
        const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
        if (created->parent == m_root)
            follow(created->window);
    } else if (type == XCB_MAP_NOTIFY) {
        const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
        auto found = m_windows.find(map->window);
        // The same map can be reported twice, through the root and through the window itself. Only
        // the window's own report counts, or the second would reset the times and Drawn again.
        if (found != m_windows.end() && map->event == map->window) {
            found->second.Mapped = true;
            found->second.MappedAt = now;
            // A window shown again has to be drawn again before waitDrawn accepts it.
            found->second.Drawn = false;
            found->second.Title = title(map->window);
            if (std::getenv("XWATCH_LOG"))
                std::fprintf(
                        stderr,
                        "%.1f map %x %s\n",
                        std::chrono::duration<double, std::milli>(now.time_since_epoch()).count(),
                        map->window,
                        found->second.Title.c_str());
        }
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto *unmap = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
        auto found = m_windows.find(unmap->window);
        if (found != m_windows.end() && unmap->event == unmap->window)
            found->second.Mapped = false;
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto *destroyed = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
        // From now on window() returns null for it, which waitUnmapped takes as closed.
        m_windows.erase(destroyed->window);
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
        auto found = m_windows.find(property->window);
        if (found != m_windows.end()
            && (property->atom == m_netWmName || property->atom == XCB_ATOM_WM_NAME))
            found->second.Title = title(property->window);
    } else if (type == XCB_CLIENT_MESSAGE) {
        // Answers to a ping come back on the root.
        const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
        // Programs return the ping with the window field set to the root; the stamp in the second
        // value tells ping() which question was answered.
        if (message->type == m_protocols && message->data.data32[0] == m_ping
            && message->window == m_root)
            m_pingAnswered = message->data.data32[1];
    } else if (m_damageEvent && type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
        const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
        // Take the damage away so that the next drawing is reported too.
        xcb_damage_subtract(m_connection, damage->damage, XCB_NONE, XCB_NONE);
        auto owner = m_damages.find(damage->damage);
        if (std::getenv("XWATCH_LOG"))
            std::fprintf(stderr,
                         "%.1f damage %x %dx%d+%d+%d\n",
                         std::chrono::duration<double, std::milli>(now.time_since_epoch()).count(),
                         owner == m_damages.end() ? 0 : owner->second,
                         damage->area.width,
                         damage->area.height,
                         damage->area.x,
                         damage->area.y);
        if (owner != m_damages.end()) {
            auto found = m_windows.find(owner->second);
            // Looked up separately because m_damages keeps its entry after the window has been
            // erased.
            if (found != m_windows.end()) {
                found->second.LastDamage = now;
                // Only the first drawing after a map sets DrawnAt; later ones move LastDamage
                // alone.
                if (found->second.Mapped && !found->second.Drawn) {
                    found->second.Drawn = true;
                    found->second.DrawnAt = now;
                }
            }
        }
    }
}

// Handles everything queued, sleeps at most once for up to 20 ms, handles what came and returns,
// often well before the given time. Callers therefore loop and test their own condition.
void XWatch::pump(Clock::time_point until)
{
    pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    bool waited = false;
    while (true) {
        xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
        if (event) {
            handle(event);
            std::free(event);
            continue;
        }
        // handle() queues damage subtractions that wait for no reply; they must reach the server
        // before the sleep, or further drawing would go unreported.
        xcb_flush(m_connection);
        if (waited || xcb_connection_has_error(m_connection))
            return;
        const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return;
        poll(&fd, 1, int(std::min<long long>(left.count(), 20)));
        waited = true;
    }
}

// Windows mapped before "after" do not count, so one already on the screen must be mapped anew.
// Returns 0 at the deadline.
xcb_window_t XWatch::waitDrawn(const std::function<bool(const std::string &)> &wanted,
                               Clock::time_point after,
                               Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        for (const auto &[id, entry] : m_windows) {
            if (entry.Mapped && entry.Drawn && entry.MappedAt >= after && wanted(entry.Title))
                return id;
        }
        pump(deadline);
    }
    return 0;
}

bool XWatch::waitUnmapped(xcb_window_t id, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        const Window *entry = window(id);
        if (!entry || !entry->Mapped)
            return true;
        pump(deadline);
    }
    return false;
}

// Quiet is counted from the later of "since" and the last drawing in any followed window: with 150
// ms of quiet and a drawing 100 ms after "since", it returns at 250 ms at the earliest. At the
// deadline it returns without a sign.
void XWatch::waitQuiet(Clock::duration quiet, Clock::time_point since, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        Clock::time_point last = since;
        for (const auto &[id, entry] : m_windows)
            last = std::max(last, entry.LastDamage);
        if (Clock::now() - last >= quiet)
            return;
        pump(std::min(deadline, last + quiet));
    }
}

XWatch::Clock::time_point XWatch::ping(xcb_window_t window, Clock::time_point deadline)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_protocols;
    message.data.data32[0] = m_ping;
    // The stamp stands where the server time would: every question has its own.
    message.data.data32[1] = ++m_pingSent;
    message.data.data32[2] = window;
    // With an empty event mask the message goes to the client that created the window.
    xcb_send_event(m_connection,
                   0,
                   window,
                   XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
    // A late answer to an earlier ping does not end the wait: after ping 2 timed out, its answer
    // sets 2 while 3 is expected.
    while (m_pingAnswered != m_pingSent && Clock::now() < deadline)
        pump(deadline);
    // A ping without an answer yields the deadline itself.
    return std::min(Clock::now(), deadline);
}

// The pointer leads into m_windows, and a later pump() may erase the entry, so ask again after
// each wait. Null for an unknown window.
const XWatch::Window *XWatch::window(xcb_window_t id) const
{
    auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : &found->second;
}

bool XWatch::place(xcb_window_t id, int &x, int &y, int &width, int &height)
{
    xcb_get_geometry_reply_t *geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
    // The window may sit inside a frame, where its geometry is relative to that parent, so the
    // position is translated to the root. When either reply is missing, the outputs stay
    // untouched.
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, id, m_root, 0, 0), nullptr);
    const bool ok = geometry && origin;
    if (ok) {
        x = origin->dst_x;
        y = origin->dst_y;
        width = geometry->width;
        height = geometry->height;
    }
    std::free(geometry);
    std::free(origin);
    return ok;
}

void XWatch::moveTo(int x, int y)
{
    // Detail 0 makes the motion absolute, in root coordinates.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, x, y, 0);
    xcb_flush(m_connection);
}

// Presses and releases button 1 wherever the pointer stands, so moveTo() has to come first; the
// zero coordinates are not used for buttons.
void XWatch::click()
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
}

// Finds a keycode that carries the keysym and sends its press and release without modifiers.
// Nothing is sent when the mapping cannot be read or lacks the keysym.
void XWatch::pressKey(uint32_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
    if (!mapping)
        return;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    uint8_t code = 0;
    // The table holds perCode keysyms for each keycode in turn: with first 8 and perCode 7, index
    // 30 gives 8 + 30 / 7 = 12. Keycodes start at 8, so 0 can mean not found.
    for (int i = 0; i < count * perCode && !code; ++i) {
        if (syms[i] == keysym)
            code = uint8_t(first + i / perCode);
    }
    std::free(mapping);
    if (!code)
        return;
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
}
