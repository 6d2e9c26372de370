#include "platform/event_loop_turns.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace talverne {

namespace {

unsigned long long& turn_of_this_thread()
{
    thread_local unsigned long long turn = 1;
    return turn;
}

// Events that only the event loop delivers, each from a turn of its own: one
// pass of the loop can serve several of them (a press and a release, two
// timers), and each is a handler's run.
class loop_event_watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (event->spontaneous() || t == QEvent::Timer || t == QEvent::MetaCall)
            ++turn_of_this_thread();
        return QObject::eventFilter(watched, event);
    }
};

void watch_dispatcher(QAbstractEventDispatcher* dispatcher)
{
    thread_local QPointer<QAbstractEventDispatcher> watched;
    if (watched == dispatcher)
        return;
    // A dispatcher seen for the first time (or one made anew) starts a turn of
    // its own. Every processEvents() emits one of these two signals before it
    // delivers anything, whichever dispatcher serves the thread.
    watched = dispatcher;
    unsigned long long* turn = &turn_of_this_thread();
    ++*turn;
    const auto next_turn = [turn] { ++*turn; };
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, next_turn);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, next_turn);
}

void watch_application_events()
{
    QCoreApplication* app = QCoreApplication::instance();
    static QPointer<loop_event_watch> watch;  // a child of the application, gone with it
    if (!app || app->thread() != QThread::currentThread() || watch)
        return;
    watch = new loop_event_watch(app);
    app->installEventFilter(watch);
    ++turn_of_this_thread();
}

}  // namespace

unsigned long long event_loop_turn()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return 0;
    watch_dispatcher(dispatcher);
    watch_application_events();
    return turn_of_this_thread();
}

}  // namespace talverne
