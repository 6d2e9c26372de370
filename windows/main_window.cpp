#include "windows/main_window.h"

#include "generation/organ_description.h"
#include "windows/control_array.h"
#include "windows/section_viewer.h"
#include "windows/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>

namespace talverne {

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("TALVERNE pour orgue virtuel Vespiral"));
    build_layout();
    build_menus();
    connect_choices();
    connect_division_boxes();

    hooks().show_section_lists = [this](int index) { show_section_lists(index); };
    hooks().set_output_text = [this](const QString& text) { outputtext_->setText(text); };
    on_division_box_caption([this](int d, const QString& caption) {
        // A caption only: no handler of the box runs.
        division_box(d)->setText(caption);
    });
}

MainWindow::~MainWindow()
{
    hooks().show_section_lists = nullptr;
    hooks().set_output_text = nullptr;
    on_division_box_caption(nullptr);
}

QRadioButton* MainWindow::option(const QString& group, int index) const
{
    return array_member<QRadioButton>(this, group, index);
}

void MainWindow::show_section_lists(int index) { viewer_->show_section_lists(index); }

void MainWindow::end_program()
{
    ended_ = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // exit() ends a running event loop; the queued quit ends the main loop when
    // this runs before it has started (during the start-up's wait).
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    end_program();
}

// Coming back to the window shows the buffers as they now stand.
void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && viewer_)
        viewer_->sync_shown();
}

}  // namespace talverne
