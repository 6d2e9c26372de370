#pragma once
// Helpers of the desktop set: the desktop's own tools (xdotool, xwininfo, xprop,
// pactl) run as processes, the waits on what they show, and the program itself
// run as a user runs it. Every wait polls against a deadline; none sleeps a
// fixed time.

#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace talverne::desktop {

// Generous: the set shares the machine with other test runs.
inline constexpr double default_wait_seconds = 20;

struct tool_output {
    bool ran = false;  // started and ended within its time-out
    int status = -1;
    QString out;
};

// Runs a desktop tool and gives what it printed. The test's own event loop is
// served meanwhile, so a tool may act on the test's windows.
tool_output run_tool(const QString& program, const QStringList& args);

// Polls `ready` every 50 ms, serving the test's events, until it holds or
// `seconds` have passed. Gives its last answer.
bool wait_until(const std::function<bool()>& ready, double seconds = default_wait_seconds);

// Fails the test (with which part is missing) unless the display, its window
// manager and the sound server are there, as scripts/desktop-session.sh makes them.
void expect_desktop_session();

// --- X windows, by their id as xdotool prints it ---------------------------
QString window_name(const QString& window);
QRect inner_geometry(const QString& window);                  // on the screen; empty when gone
std::optional<QMargins> frame_extents(const QString& window);  // _NET_FRAME_EXTENTS, when set
QRect frame_window_geometry(const QString& window);           // the window manager's frame around it
QStringList visible_windows_of(qint64 pid);                    // by _NET_WM_PID, mapped only
bool is_popup(const QString& window);                          // a menu's: not managed by the window manager

// Input through the X server, as a user gives it. Points are inner
// coordinates of `window`, or screen coordinates where no window is named.
QPoint pointer();
void move_pointer(QPoint to);  // and waits until it is there
void mouse_move(const QString& window, QPoint at);
void mouse_down(const QString& window, QPoint at, int button);
void mouse_up(int button);
void click(const QString& window, QPoint at, int button = 1);
void drag(QPoint from, QPoint to);  // the left button, in screen coordinates
void activate(const QString& window);  // through the window manager, waits until active
void key(const QString& keys);         // to the active window, e.g. "alt+F4"

// The point of `control` in the inner coordinates of its window, `offset` from
// the control's own corner (the middle of its height when offset.y() < 0).
QPoint point_in_window(const QWidget& control, QPoint offset = QPoint(6, -1));

// Whether a stream of process `pid` plays into the sound server.
bool plays_sound(qint64 pid);

// --- the program ----------------------------------------------------------
// build/talverne, started in its own folder with the demo configuration the
// build placed there (the run changes none of it). Killed at the end of the test
// if still running.
class program_process {
public:
    program_process();
    ~program_process();
    program_process(const program_process&) = delete;
    program_process& operator=(const program_process&) = delete;

    qint64 pid() const { return process_.processId(); }

    // The first visible window of the program whose name starts with `name`;
    // fails the test when none appears in time.
    QString wait_for_window(const QString& name, double seconds = default_wait_seconds);
    // The start-up's end: the main window up and the console chooser shown.
    QString wait_for_start_up();
    // An opened menu of the program.
    QString wait_for_popup();

    // Whether the program ended within `seconds`.
    bool wait_ended(double seconds);
    QProcess::ExitStatus exit_status() const { return process_.exitStatus(); }
    int exit_code() const { return process_.exitCode(); }
    QString error_output();  // what the program printed, for failure messages

private:
    QProcess process_;
    QString errors_;
};

}  // namespace talverne::desktop
