#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the application loop for one turn after every test: it serves what a test
// left queued (a quit posted by "Quitter", deferred deletions), and starting the
// loop clears the quit state, so a later test's modal showing is not ended at once.
class event_loop_turn : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new event_loop_turn);
    return RUN_ALL_TESTS();
}
