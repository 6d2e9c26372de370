#include "windows/message_box_title.h"
#include "windows/qt_services.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace talverne {

namespace {

// Holds `box` at least `width` wide, within its screen. QMessageBox sizes
// itself anew at every showing and layout change (it fixes its size to its
// layout's least size, widened for the title by a mere 50 pixels), so a minimum
// width set on the box would be lost; an empty item across its layout is part
// of the least size that it sizes itself to. (A new icon, detailed text or
// check box would lay the box out anew without it; none is set after this.)
void hold_width(QMessageBox& box, int width)
{
    QLayout* layout = box.layout();
    if (!layout)
        return;
    if (const QScreen* screen = box.screen())
        width = qMin(width, screen->availableGeometry().width());
    const QMargins margins = layout->contentsMargins();
    auto* spacer = new QSpacerItem(qMax(0, width - margins.left() - margins.right()), 0, QSizePolicy::Minimum,
                                   QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(spacer);
}

class qt_message_box : public message_box_service {
public:
    void show(const QString& text, const QString& title, message_icon icon) override
    {
        QMessageBox box(icon == message_icon::exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        hold_width(box, message_box_least_width(title));
        box.exec();
    }
};

}  // namespace

std::unique_ptr<message_box_service> make_qt_message_box() { return std::make_unique<qt_message_box>(); }

}  // namespace talverne
