// transitiontimer ROUNDS COMMAND [ARGS...]
//
// Times what a user waits for in the program's windows, under a running X server and
// window manager. Each round starts COMMAND afresh and drives it with synthetic clicks and
// keys (XTest), each timed from the input event until the window it brings up is mapped
// and first drawn into (XDamage); a closing is timed until the main window is back and
// drawn. Every transition is done twice a round: the first of the run, and again.
// Prints one line per figure: "NAME first|again DRAWN ANSWERED CPU [LAST]", the milliseconds
// until the window was first drawn into and until the program then answered a
// _NET_WM_PING, the CPU milliseconds the program spent until then, and (not for the start)
// the milliseconds until the window was last drawn into before it stayed still; or
// "NAME first|again failed WHY" for a transition that did not happen, after which the round
// goes on with the next one in a fresh start of the program.
//
// The places to click are read off the windows on the screen: the program runs with
// placesprobe preloaded, which writes every named widget's centre onto its window.
#include "bench/xwatch.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = XWatch::Clock;
using namespace std::chrono_literals;

const std::string MainTitle = "ヌカポル";
const std::string HelpTitle = "ヌカポルのヘルプ";
const std::string PreviewTitle = "印刷イメージ";

constexpr uint32_t EscapeKey = 0xff1b; // keysyms
constexpr uint32_t EndKey = 0xff57;

struct Point
{
    int X = 0;
    int Y = 0;
};

// A window's places as its probe wrote them: widget name to centre.
using Places = std::map<std::string, Point>;

Places parsePlaces(const std::string &text)
{
    Places places;
    std::istringstream lines(text);
    std::string name;
    Point at;
    while (lines >> name >> at.X >> at.Y)
        places.emplace(name, at); // the first of a name wins
    return places;
}

// The CPU time all threads of the process have had, in milliseconds: a figure that a busy
// machine disturbs far less than the wall time.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    std::error_code error; // the program may have ended: then it counts nothing
    for (std::filesystem::directory_iterator task(tasks, error), end; !error && task != end;
         task.increment(error)) {
        std::ifstream schedstat(task->path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds)
            total += nanoseconds / 1e6;
    }
    return total;
}

double millisecondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

class Driver
{
public:
    explicit Driver(XWatch &watch)
        : m_watch(watch)
    {}

    // One fresh start of the command and every transition, each done the given number of
    // times (or only the one named). False when a transition failed.
    bool run(char **command, const std::string &only, int repeats);

private:
    struct Step
    {
        const char *Name;
        const char *Button;
        std::string Title; // of the window the button opens; empty for a dialog
    };
    void step(const Step &step, const char *pass);
    void fail(const std::string &name, const char *pass, const std::string &why)
    {
        m_failed = true;
        std::printf("%s %s failed %s\n", name.c_str(), pass, why.c_str());
        std::fflush(stdout);
    }
    // The centre of the named widget on the window, as its probe last wrote it, waiting a
    // little for a window that is still being shown; empty, with the reason, if it has none.
    std::optional<Point> placeOf(xcb_window_t window, const std::string &name, std::string &why);
    // Puts the pointer on a place in the window and lets the window's hover drawing pass.
    bool pointAt(xcb_window_t window, Point at)
    {
        int x = 0, y = 0, width = 0, height = 0;
        if (!m_watch.place(window, x, y, width, height))
            return false;
        m_watch.moveTo(x + at.X, y + at.Y);
        settle();
        return true;
    }
    // Clicks the named widget of the main window; the reason when it cannot.
    bool clickOn(const std::string &name, std::string &why)
    {
        const std::optional<Point> at = placeOf(m_form, name, why);
        if (!at)
            return false;
        if (!pointAt(m_form, *at)) {
            why = "the main window is gone";
            return false;
        }
        m_watch.click();
        settle();
        return true;
    }
    void pressKey(uint32_t keysym)
    {
        m_watch.pressKey(keysym);
        settle();
    }
    // Waits until nothing has been drawn for a while, counted from now.
    void settle() { m_watch.waitQuiet(150ms, Clock::now(), Clock::now() + 5s); }
    // Clicks, and times until a window whose title passes the test is drawn; prints the
    // figures, or gives the reason why not.
    xcb_window_t timed(const std::string &name,
                       const char *pass,
                       xcb_window_t clicked,
                       Point at,
                       const std::function<bool(const std::string &)> &wanted,
                       const std::string &what,
                       std::string &why);
    void openAndClose(const Step &step, const char *pass);
    void dialog(const Step &step, const char *pass);
    // Starts the program, waits for its main window and makes a sheet; prints the start's
    // figures when asked. False, with the reason, when it could not.
    bool launch(char **command, bool report, std::string &why);
    // Both scroll bars to their ends, then a new sheet: the largest grid.
    bool largestGrid(std::string &why);
    void stop();
    void failed(const std::string &name, const char *pass, const std::string &why)
    {
        fail(name, pass, why);
        m_lost = true;
    }

    XWatch &m_watch;
    xcb_window_t m_form = 0;
    pid_t m_child = 0;
    bool m_lost = true;  // the program is not in a known state: start it again
    bool m_grid = false; // the largest grid is set
    bool m_failed = false;
};

std::optional<Point> Driver::placeOf(xcb_window_t window, const std::string &name, std::string &why)
{
    const auto deadline = Clock::now() + 2s;
    Places places;
    for (;;) {
        places = parsePlaces(m_watch.text(window, "_NUKAPORU_PLACES"));
        if (places.count(name) || Clock::now() > deadline)
            break;
        m_watch.pump(Clock::now() + 50ms);
    }
    const auto found = places.find(name);
    if (found != places.end())
        return found->second;
    why = places.empty() ? "the window carries no places (placesprobe not loaded?)"
                         : "no widget " + name + " on the window";
    return std::nullopt;
}

xcb_window_t Driver::timed(const std::string &name,
                           const char *pass,
                           xcb_window_t clicked,
                           Point at,
                           const std::function<bool(const std::string &)> &wanted,
                           const std::string &what,
                           std::string &why)
{
    if (!pointAt(clicked, at)) {
        why = "the window to click is gone";
        return 0;
    }
    const double cpuBefore = cpuMilliseconds(m_child);
    const auto start = Clock::now();
    m_watch.click();
    const xcb_window_t shown = m_watch.waitDrawn(wanted, start, start + 10s);
    if (!shown) {
        why = "no " + what + " was drawn within 10 s of the click";
        return 0;
    }
    const auto drawn = m_watch.window(shown)->DrawnAt;
    const auto answered = m_watch.ping(shown, Clock::now() + 10s);
    const double cpu = cpuMilliseconds(m_child) - cpuBefore;
    settle();
    // A window that changes its size once it knows its frame is drawn again then.
    const XWatch::Window *entry = m_watch.window(shown);
    const double settled = entry ? millisecondsSince(start, entry->LastDamage) : 0;
    std::printf("%s %s %.2f %.2f %.2f %.2f\n",
                name.c_str(),
                pass,
                millisecondsSince(start, drawn),
                millisecondsSince(start, answered),
                cpu,
                settled);
    std::fflush(stdout);
    return shown;
}

void Driver::openAndClose(const Step &step, const char *pass)
{
    const std::string open = std::string(step.Name) + "-open";
    const std::string close = std::string(step.Name) + "-close";
    std::string why;
    xcb_window_t opened = 0;
    if (const std::optional<Point> at = placeOf(m_form, step.Button, why)) {
        opened = timed(
                open,
                pass,
                m_form,
                *at,
                [&](const std::string &t) { return t.rfind(step.Title, 0) == 0; },
                "window 「" + step.Title + "」",
                why);
    }
    if (!opened) {
        fail(open, pass, why);
        failed(close, pass, "nothing was opened");
        return;
    }
    // The help window closes by its もどる, the preview by a click anywhere in it.
    std::optional<Point> back;
    if (step.Title == HelpTitle) {
        back = placeOf(opened, "Command1", why);
    } else {
        int x = 0, y = 0, width = 0, height = 0;
        if (m_watch.place(opened, x, y, width, height))
            back = Point{width / 2, height / 2};
        else
            why = "the window is gone";
    }
    xcb_window_t form = 0;
    if (back)
        form = timed(
                close,
                pass,
                opened,
                *back,
                [](const std::string &t) { return t == MainTitle; },
                "main window",
                why);
    if (!form) {
        failed(close, pass, why);
        return;
    }
    m_form = form;
}

void Driver::dialog(const Step &step, const char *pass)
{
    std::string why;
    xcb_window_t shown = 0;
    if (const std::optional<Point> at = placeOf(m_form, step.Button, why)) {
        shown = timed(
                step.Name,
                pass,
                m_form,
                *at,
                [](const std::string &t) { return !t.empty() && t != MainTitle; },
                "dialog",
                why);
    }
    if (!shown) {
        failed(step.Name, pass, why);
        return;
    }
    m_watch.pressKey(EscapeKey);
    const bool closed = m_watch.waitUnmapped(shown, Clock::now() + 5s);
    settle();
    if (!closed)
        m_lost = true; // the next transition starts afresh
}

void Driver::step(const Step &step, const char *pass)
{
    if (step.Title.empty())
        dialog(step, pass);
    else
        openAndClose(step, pass);
}

bool Driver::launch(char **command, bool report, std::string &why)
{
    stop();
    m_grid = false;
    const auto start = Clock::now();
    const pid_t child = m_child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    m_form = m_watch.waitDrawn(
            [](const std::string &t) { return t == MainTitle; }, start, start + 30s);
    if (!m_form) {
        why = "the main window was not shown within 30 s";
        return false;
    }
    const auto drawn = m_watch.window(m_form)->DrawnAt;
    const auto answered = m_watch.ping(m_form, Clock::now() + 10s);
    if (report) {
        std::printf("start first %.2f %.2f %.2f\n",
                    millisecondsSince(start, drawn),
                    millisecondsSince(start, answered),
                    cpuMilliseconds(child));
        std::fflush(stdout);
    }
    settle();
    // A sheet needs a kind before it can be made: the list's first kind, then 問題作成.
    if (!clickOn("List1#0", why) || !clickOn("Command2", why)) {
        why = "could not make a sheet: " + why;
        return false;
    }
    m_lost = false;
    return true;
}

bool Driver::largestGrid(std::string &why)
{
    for (const char *bar : {"HScroll1", "HScroll2"}) {
        if (!clickOn(bar, why))
            return false;
        pressKey(EndKey);
    }
    if (!clickOn("Command2", why))
        return false;
    m_grid = true;
    return true;
}

void Driver::stop()
{
    if (m_child <= 0)
        return;
    kill(m_child, SIGTERM);
    int status = 0;
    waitpid(m_child, &status, 0);
    m_child = 0;
    m_form = 0;
}

bool Driver::run(char **command, const std::string &only, int repeats)
{
    m_failed = false;
    std::string why;
    const bool started = launch(command, true, why);
    if (!started)
        fail("start", "first", why);
    const std::vector<Step> steps{
            {"help", "Command10", HelpTitle},
            {"preview", "Command7", PreviewTitle},
            {"printer", "Command8", {}},
            {"font", "Command1", {}},
            {"colour", "Command12", {}},
    };
    const Step grid{"preview-grid", "Command7", PreviewTitle};
    std::vector<std::pair<const Step *, const char *>> order;
    for (int pass = 0; pass < repeats; ++pass) {
        for (const Step &entry : steps)
            order.emplace_back(&entry, pass == 0 ? "first" : "again");
    }
    for (int pass = 0; pass < repeats; ++pass)
        order.emplace_back(&grid, pass == 0 ? "first" : "again");

    for (const auto &[entry, pass] : order) {
        if (!only.empty() && only != entry->Name)
            continue;
        const bool opens = !entry->Title.empty();
        const std::string name = opens ? std::string(entry->Name) + "-open" : entry->Name;
        // After a failure, each transition still gets its own try in a fresh program.
        if (!started || (m_lost && !launch(command, false, why))) {
            failed(name, pass, why);
            if (opens)
                fail(std::string(entry->Name) + "-close", pass, "nothing was opened");
            continue;
        }
        if (entry == &grid && !m_grid && !largestGrid(why)) {
            failed(name, pass, "could not set the largest grid: " + why);
            fail(std::string(entry->Name) + "-close", pass, "nothing was opened");
            continue;
        }
        step(*entry, pass);
    }
    stop();
    return !m_failed;
}
} // namespace

int main(int argc, char *argv[])
{
    // --only NAME [--repeat N]: one transition, done N times a round (to profile it).
    std::string only;
    int repeats = 2;
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--only") == 0)
            only = argv[first + 1];
        else if (std::strcmp(argv[first], "--repeat") == 0)
            repeats = std::max(1, std::atoi(argv[first + 1]));
        first += 2;
    }
    if (argc - first < 2) {
        std::fprintf(
                stderr,
                "usage: transitiontimer [--only NAME] [--repeat N] ROUNDS COMMAND [ARGS...]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[first]);
    // The program is started with the places probe preloaded, which is built beside us.
    const std::filesystem::path probe
            = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libplacesprobe.so";
    if (!std::filesystem::exists(probe)) {
        std::fprintf(stderr, "transitiontimer: %s is missing\n", probe.c_str());
        return 2;
    }
    const char *preload = std::getenv("LD_PRELOAD");
    setenv("LD_PRELOAD",
           (preload && *preload ? std::string(preload) + ":" : std::string()).append(probe).c_str(),
           1);
    XWatch watch;
    if (!watch.error().empty()) {
        std::fprintf(stderr, "transitiontimer: %s\n", watch.error().c_str());
        return 2;
    }
    Driver driver(watch);
    int failed = 0;
    for (int round = 0; round < rounds; ++round)
        failed += driver.run(argv + first + 1, only, repeats) ? 0 : 1;
    return failed ? 1 : 0;
}
