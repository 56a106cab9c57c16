// windowtimer TITLE COMMAND [ARGS...]
//
// Starts COMMAND and waits until the X server maps a top-level window captioned TITLE.
// Prints the milliseconds from the start to the map, and the process's peak resident
// memory (VmHWM, KiB) at that moment; then ends the process. Gives up after 30 seconds.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Tries _NET_WM_NAME as UTF-8, then the older WM_NAME as STRING; the first non-empty one wins.
// Empty when neither can be read, as when the window is already gone.
std::string windowTitle(xcb_connection_t *connection, xcb_window_t window)
{
    const char *utf8Name = "_NET_WM_NAME";
    const char *utf8Type = "UTF8_STRING";
    auto atomOf = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return atom;
    };
    for (const auto &[property, type] :
         {std::pair{atomOf(utf8Name), atomOf(utf8Type)},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        // The length counts 4-byte units, so 1024 reads up to 4096 bytes.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, window, property, type, 0, 1024),
                nullptr);
        if (!reply)
            continue;
        const std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                                std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!title.empty())
            return title;
    }
    return std::string();
}

// Takes the number after "VmHWM:" in the process's status file; strtol skips the blanks and stops
// at the unit. -1 when there is no such line, as after the process has ended.
long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: windowtimer TITLE COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "windowtimer: cannot reach the X server\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected and flushed before the fork, so that even a very early map by the child is
    // reported.
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        // Reached only when execvp fails; _exit leaves the stdio buffers copied from the parent
        // unwritten.
        _exit(127);
    }

    const auto deadline = start + std::chrono::seconds(30);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        // Empty xcb's own queue before sleeping: waiting for a reply in windowTitle may have moved
        // events there, where poll on the socket cannot see them. The 50 ms limit lets the loop
        // check its deadline.
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            poll(&fd, 1, 50);
            continue;
        }
        // The top bit only marks events sent by another client, so it is masked off.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (windowTitle(connection, map->window) == wanted) {
                const auto shown = std::chrono::steady_clock::now();
                // Read while the child still runs; after the kill the figure would be gone.
                const long peak = peakResidentKiB(child);
                std::printf("%.2f %ld\n",
                            std::chrono::duration<double, std::milli>(shown - start).count(),
                            peak);
                std::free(event);
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
                xcb_disconnect(connection);
                return 0;
            }
        }
        std::free(event);
    }
    std::fprintf(stderr, "windowtimer: no window \"%s\" within 30 s\n", wanted.c_str());
    // SIGKILL cannot be caught, so the waitpid below is not held up by a program that ignores
    // SIGTERM.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return 1;
}
