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
// the milliseconds until the window was last drawn into before it stayed still. The places of
// the buttons come from the program's own windows, built here on the offscreen platform.
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/sheetprinter.h"
#include "bench/xwatch.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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

// Where to click, in window coordinates, and the windows' client sizes.
struct Places
{
    std::map<std::string, QPoint> Main;
    QSize MainSize;
    QPoint HelpBack;
};

Places learnPlaces()
{
    Places places;
    SheetPrinter printer;
    ScriptedDialogs dialogs;
    MainWindow form(dialogs, printer);
    for (const char *name :
         {"Command1", "Command2", "Command7", "Command8", "Command10", "Command12"})
        places.Main[name] = form.findChild<QWidget *>(QLatin1String(name))->geometry().center();
    for (const char *name : {"HScroll1", "HScroll2"})
        places.Main[name] = form.findChild<QScrollBar *>(QLatin1String(name))->geometry().center();
    // The list's first kind: a sheet needs a kind before it can be made.
    form.Load();
    auto *list = form.findChild<QListWidget *>(QStringLiteral("List1"));
    places.Main["List1"]
            = list->viewport()->mapTo(&form, list->visualItemRect(list->item(0)).center());
    places.MainSize = form.size();
    HelpWindow help(nullptr);
    places.HelpBack = help.findChild<QWidget *>(QStringLiteral("Command1"))->geometry().center();
    return places;
}

// The CPU time all threads of the process have had, in milliseconds: a figure that a busy
// machine disturbs far less than the wall time.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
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
    Driver(XWatch &watch, const Places &places)
        : m_watch(watch)
        , m_places(places)
    {}

    // One fresh start of the command and every transition, each done the given number of
    // times (or only the one named).
    bool run(char **command, const std::string &only, int repeats);

private:
    struct Step
    {
        const char *Name;
        const char *Button;
        std::string Title; // of the window the button opens; empty for a dialog
    };
    bool step(const Step &step, const char *pass);
    // Puts the pointer on a place in the window and lets the window's hover drawing pass.
    bool pointAt(xcb_window_t window, QPoint at)
    {
        int x = 0, y = 0, width = 0, height = 0;
        if (!m_watch.place(window, x, y, width, height))
            return false;
        m_watch.moveTo(x + at.x(), y + at.y());
        settle();
        return true;
    }
    bool clickIn(xcb_window_t window, QPoint at)
    {
        if (!pointAt(window, at))
            return false;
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
    // Clicks, and times until a window whose title passes the test is drawn.
    xcb_window_t timed(const char *name,
                       const char *pass,
                       xcb_window_t clicked,
                       QPoint at,
                       const std::function<bool(const std::string &)> &wanted);
    bool
    openAndClose(const char *name, const char *button, const std::string &title, const char *pass);
    bool dialog(const char *name, const char *button, const char *pass);

    XWatch &m_watch;
    const Places &m_places;
    xcb_window_t m_form = 0;
    pid_t m_child = 0;
};

xcb_window_t Driver::timed(const char *name,
                           const char *pass,
                           xcb_window_t clicked,
                           QPoint at,
                           const std::function<bool(const std::string &)> &wanted)
{
    if (!pointAt(clicked, at))
        return 0;
    const double cpuBefore = cpuMilliseconds(m_child);
    const auto start = Clock::now();
    m_watch.click();
    const xcb_window_t shown = m_watch.waitDrawn(wanted, start, start + 10s);
    if (!shown) {
        std::fprintf(stderr, "transitiontimer: %s brought up no window\n", name);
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
                name,
                pass,
                millisecondsSince(start, drawn),
                millisecondsSince(start, answered),
                cpu,
                settled);
    std::fflush(stdout);
    return shown;
}

bool Driver::openAndClose(const char *name,
                          const char *button,
                          const std::string &title,
                          const char *pass)
{
    const xcb_window_t opened = timed((std::string(name) + "-open").c_str(),
                                      pass,
                                      m_form,
                                      m_places.Main.at(button),
                                      [&](const std::string &t) { return t.rfind(title, 0) == 0; });
    if (!opened)
        return false;
    int x = 0, y = 0, width = 0, height = 0;
    m_watch.place(opened, x, y, width, height);
    // The help window closes by its もどる, the preview by a click anywhere in it.
    const QPoint back = title == HelpTitle ? m_places.HelpBack : QPoint(width / 2, height / 2);
    const xcb_window_t form = timed(
            (std::string(name) + "-close").c_str(), pass, opened, back, [](const std::string &t) {
                return t == MainTitle;
            });
    if (form)
        m_form = form;
    return form != 0;
}

bool Driver::dialog(const char *name, const char *button, const char *pass)
{
    const xcb_window_t shown
            = timed(name, pass, m_form, m_places.Main.at(button), [](const std::string &t) {
                  return !t.empty() && t != MainTitle;
              });
    if (!shown)
        return false;
    m_watch.pressKey(EscapeKey);
    const bool closed = m_watch.waitUnmapped(shown, Clock::now() + 5s);
    settle();
    return closed;
}

bool Driver::step(const Step &step, const char *pass)
{
    return step.Title.empty() ? dialog(step.Name, step.Button, pass)
                              : openAndClose(step.Name, step.Button, step.Title, pass);
}

bool Driver::run(char **command, const std::string &only, int repeats)
{
    const auto start = Clock::now();
    const pid_t child = m_child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    bool ok = false;
    m_form = m_watch.waitDrawn(
            [](const std::string &t) { return t == MainTitle; }, start, start + 30s);
    if (m_form) {
        const auto drawn = m_watch.window(m_form)->DrawnAt;
        const auto answered = m_watch.ping(m_form, Clock::now() + 10s);
        std::printf("start first %.2f %.2f %.2f\n",
                    millisecondsSince(start, drawn),
                    millisecondsSince(start, answered),
                    cpuMilliseconds(child));
        settle();
        int x = 0, y = 0, width = 0, height = 0;
        m_watch.place(m_form, x, y, width, height);
        if (QSize(width, height) != m_places.MainSize) {
            std::fprintf(stderr,
                         "transitiontimer: the main window is %d × %d here, %d × %d offscreen\n",
                         width,
                         height,
                         m_places.MainSize.width(),
                         m_places.MainSize.height());
        } else {
            ok = clickIn(m_form, m_places.Main.at("List1"))
                 && clickIn(m_form, m_places.Main.at("Command2"));
            const std::vector<Step> steps{
                    {"help", "Command10", HelpTitle},
                    {"preview", "Command7", PreviewTitle},
                    {"printer", "Command8", {}},
                    {"font", "Command1", {}},
                    {"colour", "Command12", {}},
            };
            for (int pass = 0; pass < repeats; ++pass) {
                for (const Step &entry : steps) {
                    if (only.empty() || only == entry.Name)
                        ok = ok && step(entry, pass == 0 ? "first" : "again");
                }
            }
            // The largest grid: both bars to their ends, then a new sheet.
            const Step grid{"preview-grid", "Command7", PreviewTitle};
            if (only.empty() || only == grid.Name) {
                for (const char *bar : {"HScroll1", "HScroll2"}) {
                    ok = ok && clickIn(m_form, m_places.Main.at(bar));
                    pressKey(EndKey);
                }
                ok = ok && clickIn(m_form, m_places.Main.at("Command2"));
                for (int pass = 0; pass < repeats; ++pass)
                    ok = ok && step(grid, pass == 0 ? "first" : "again");
            }
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return ok;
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
    Places places;
    {
        // The offscreen platform keeps the measured server free of our own windows.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        places = learnPlaces();
    }
    qunsetenv("QT_QPA_PLATFORM");
    XWatch watch;
    if (!watch.error().empty()) {
        std::fprintf(stderr, "transitiontimer: %s\n", watch.error().c_str());
        return 2;
    }
    Driver driver(watch, places);
    for (int round = 0; round < rounds; ++round) {
        if (!driver.run(argv + first + 1, only, repeats)) {
            std::fprintf(stderr, "transitiontimer: round %d did not finish\n", round + 1);
            return 1;
        }
    }
    return 0;
}
