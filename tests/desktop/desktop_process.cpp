/*
 * Drives a real X desktop from a test by running command-line tools and parsing the text they
 * print. The tools go through run_tool, and a run that fails or times out leaves empty output,
 * which the parsers turn into -1, an empty value or false, so a poll can simply ask again. Window
 * positions are read anew for each mouse action, since windows may move between calls.
 * program_process adds the program under test, finding its windows by process id and polling with
 * wait_until while the test's own events are served.
 */
#include "desktop/desktop_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace talverne::desktop {

namespace {

constexpr int poll_ms = 50;

void serve_events_for(int ms)
{
    // A local loop rather than a sleep, so the test's own windows keep handling events between
    // polls.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The number after `label` in a tool's output ("Width: 1066"), or -1.
int number_after(const QString& text, const QString& label)
{
    // The label is matched literally, the space after it is optional and the first match counts:
    // in "x:640 y:400" the label "y:" gives 400.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The id of `window`'s parent, or empty when that is the root window.
QString parent_of(const QString& window)
{
    const tool_output tree = run_tool(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), window});
    // The second group matches only when the parent is the root window, which ends the climb in
    // frame_window_geometry.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-fA-F]+)( \\(the root window\\))?")).match(tree.out);
    if (!m.hasMatch() || !m.captured(2).isEmpty())
        return {};
    return m.captured(1);
}

QString xdotool() { return QStringLiteral("xdotool"); }

}  // namespace

tool_output run_tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    tool_output result;
    if (!p.waitForStarted(int(default_wait_seconds * 1000)))
        return result;
    const QDeadlineTimer deadline(int(default_wait_seconds * 1000));
    // Waiting in slices of 10 ms lets the test answer X events in between. A tool that needs a
    // reply from one of the test's windows would otherwise hang until the deadline.
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!p.waitForFinished(10))
            QCoreApplication::processEvents();
    }
    if (p.state() != QProcess::NotRunning) {
        // The wait after the kill lets the process end before p is destroyed. The result keeps its
        // defaults: ran false, status -1, no output.
        p.kill();
        p.waitForFinished();
        return result;
    }
    result.ran = p.exitStatus() == QProcess::NormalExit;
    result.status = p.exitCode();
    result.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return result;
}

bool wait_until(const std::function<bool()>& ready, double seconds)
{
    const QDeadlineTimer deadline(int(seconds * 1000));
    for (;;) {
        // Asked before the deadline is looked at, so the condition is tested at least once, even
        // with 0 seconds, and once more after the last pause.
        if (ready())
            return true;
        if (deadline.hasExpired())
            return false;
        serve_events_for(poll_ms);
    }
}

// FAIL() returns from this function only; a test that must stop here has to check
// HasFatalFailure() after the call. The display comes first because xprop needs one.
void expect_desktop_session()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        FAIL() << "no X display (DISPLAY is unset): run the set through scripts/desktop-session.sh";
    const tool_output wm =
        run_tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!wm.ran || wm.status != 0)
        FAIL() << "the X display " << qPrintable(qEnvironmentVariable("DISPLAY")) << " does not answer (xprop)";
    // xprop can succeed without finding the property, so the printed window id decides, not the
    // exit status.
    if (!wm.out.contains(QStringLiteral("window id")))
        FAIL() << "no window manager runs on the display " << qPrintable(qEnvironmentVariable("DISPLAY"));
    const tool_output sinks =
        run_tool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!sinks.ran || sinks.status != 0 || sinks.out.trimmed().isEmpty())
        FAIL() << "no sound server with a sink (pactl list short sinks): run the set through "
                  "scripts/desktop-session.sh";
}

QString window_name(const QString& window)
{
    return run_tool(xdotool(), {QStringLiteral("getwindowname"), window}).out.trimmed();
}

QRect inner_geometry(const QString& window)
{
    const tool_output info = run_tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!info.ran || info.status != 0)
        return {};
    return QRect(number_after(info.out, QStringLiteral("Absolute upper-left X:")),
                 number_after(info.out, QStringLiteral("Absolute upper-left Y:")),
                 number_after(info.out, QStringLiteral("Width:")), number_after(info.out, QStringLiteral("Height:")));
}

// QMargins takes left, top, right, bottom, so the two middle numbers change places: "= 1, 2, 30,
// 4" becomes QMargins(1, 30, 2, 4).
std::optional<QMargins> frame_extents(const QString& window)
{
    const tool_output prop =
        run_tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(prop.out);
    if (!m.hasMatch())
        return std::nullopt;
    // The property lists left, right, top, bottom.
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

// A reparenting window manager puts the window inside its frame, perhaps several levels deep, so
// this climbs to the last window below the root. Without such a frame the result is the window's
// own geometry.
QRect frame_window_geometry(const QString& window)
{
    QString top = window;
    for (QString up = parent_of(top); !up.isEmpty(); up = parent_of(top))
        top = up;
    return inner_geometry(top);
}

QStringList visible_windows_of(qint64 pid)
{
    const tool_output found =
        run_tool(xdotool(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(pid)});
    // No match prints nothing, and skipping empty parts then gives an empty list instead of one
    // empty id.
    return found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool is_popup(const QString& window)
{
    return run_tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
        .out.contains(QStringLiteral("Override Redirect State: yes"));
}

QPoint pointer()
{
    const tool_output where = run_tool(xdotool(), {QStringLiteral("getmouselocation")});
    return QPoint(number_after(where.out, QStringLiteral("x:")), number_after(where.out, QStringLiteral("y:")));
}

// xdotool's own --sync waits for a move away from where the pointer was, which
// never comes when it is there already; so the wait is for the new place.
void move_pointer(QPoint to)
{
    run_tool(xdotool(), {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
    wait_until([&] { return pointer() == to; });
}

// With the window's inner corner at (100, 50), the point (6, 10) lands at (106, 60) on the screen.
void mouse_move(const QString& window, QPoint at) { move_pointer(inner_geometry(window).topLeft() + at); }

void mouse_down(const QString& window, QPoint at, int button)
{
    mouse_move(window, at);
    run_tool(xdotool(), {QStringLiteral("mousedown"), QString::number(button)});
}

void mouse_up(int button) { run_tool(xdotool(), {QStringLiteral("mouseup"), QString::number(button)}); }

void click(const QString& window, QPoint at, int button)
{
    mouse_move(window, at);
    run_tool(xdotool(), {QStringLiteral("click"), QString::number(button)});
}

void drag(QPoint from, QPoint to)
{
    move_pointer(from);
    run_tool(xdotool(), {QStringLiteral("mousedown"), QStringLiteral("1")});
    // Through a midway point: a window manager starts a move only once the
    // pointer has left the press's place.
    move_pointer((from + to) / 2);
    move_pointer(to);
    run_tool(xdotool(), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

void activate(const QString& window)
{
    run_tool(xdotool(), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

// Modifiers held at that moment are released for the keystroke, so they cannot change its meaning.
void key(const QString& keys) { run_tool(xdotool(), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}); }

QPoint point_in_window(const QWidget& control, QPoint offset)
{
    // For a control 24 pixels high the default offset (6, -1) becomes (6, 12), before it is mapped
    // to the window.
    if (offset.y() < 0)
        offset.setY(control.height() / 2);
    return control.mapTo(control.window(), offset);
}

bool plays_sound(qint64 pid)
{
    const tool_output inputs = run_tool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    // The closing quote belongs to the match: without it process 123 would also match 1234.
    return inputs.out.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid));
}

// --- the program ----------------------------------------------------------

program_process::program_process()
{
    const QString program = QStringLiteral(TALVERNE_PROGRAM);
    process_.setProgram(program);
    process_.setWorkingDirectory(QFileInfo(program).absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overrides any platform set in the test's environment; the X tools can find the program's
    // windows only when it runs as an X client.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(env);
    process_.start();
    // ADD_FAILURE() because FAIL() contains a return statement that a constructor cannot hold; the
    // object exists even when the start failed.
    if (!process_.waitForStarted(int(default_wait_seconds * 1000)))
        ADD_FAILURE() << "the program did not start: " << qPrintable(program);
}

program_process::~program_process()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString program_process::wait_for_window(const QString& name, double seconds)
{
    QString found;
    wait_until(
        [&] {
            for (const QString& w : visible_windows_of(pid())) {
                if (window_name(w).startsWith(name)) {
                    found = w;
                    return true;
                }
            }
            // A program that has ended will show no window, so the wait stops at once; found is
            // still empty and the failure below is reported with the program's output.
            return process_.state() == QProcess::NotRunning;
        },
        seconds);
    if (found.isEmpty())
        ADD_FAILURE() << "no window \"" << qPrintable(name) << "\" of the program appeared within " << seconds
                      << " s; its output: " << qPrintable(error_output());
    return found;
}

QString program_process::wait_for_popup()
{
    QString found;
    wait_until([&] {
        for (const QString& w : visible_windows_of(pid())) {
            if (is_popup(w)) {
                found = w;
                return true;
            }
        }
        return false;
    });
    if (found.isEmpty())
        ADD_FAILURE() << "no menu of the program opened within " << default_wait_seconds << " s";
    return found;
}

QString program_process::wait_for_start_up()
{
    const QString main = wait_for_window(QStringLiteral("TALVERNE pour orgue virtuel Vespiral"));
    // Without a main window the chooser is not waited for, which spares a second time-out and a
    // second failure message.
    if (!main.isEmpty())
        wait_for_window(QStringLiteral("CHOIX DE LA CONSOLE"));
    return main;
}

bool program_process::wait_ended(double seconds)
{
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(int(seconds * 1000));
}

QString program_process::error_output()
{
    // Reading drains the process's buffer, so the text is gathered in errors_ and a later call
    // still gives all of it.
    errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return errors_;
}

}  // namespace talverne::desktop
