#pragma once
// The console chooser `CONSOLE`: enclosures, division and free labels, wood
// numbers, drawstop style and organ volume. Every widget keeps its field of
// organ().console in step at every change, so a build reads only the record.

#include "generation/values.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace talverne {

class ConsoleChooser : public QWidget {
    Q_OBJECT
public:
    ConsoleChooser();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_pictures();
    void build_woods();
    void build_enclosures();
    void build_label_rows();
    void build_volume();
    void build_button_styles();
    QLineEdit* add_text(const QString& name, int index, const QString& text, QRect place, QWidget* parent);
    void load();
    void switch_to_english();

    void enclosure_toggled(int index, bool checked);
    void volume_changed(int value);
    void style_clicked(int index);
    void picture_hovered(int index);
    void picture_clicked(int index);
    void random_woods();
    void move_to_design_place();
    void paint_wood_slots();

    maybe_int hovered_wood_;
    int next_wood_slot_ = 0;

    QGroupBox* frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    std::array<QLineEdit*, 5> Bois{};
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* buttonlabel = nullptr;
    QScrollBar* organvolume_knob = nullptr;
    QPushButton* Cde_boiserie = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace talverne
