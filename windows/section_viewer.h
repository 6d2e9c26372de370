#pragma once
// The section viewer and line editor of the main window: the sixteen section
// buffers as lists that read `organ().buffers` in place, the "Sections" menu's
// groups, and the one-line edit box `EditText` that rewrites the clicked line at
// every key release.

#include "generation/organ_description.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QLineEdit;
class QListView;
class QWidget;

namespace talverne {

class SectionListModel;

// The line last clicked: which buffer, which line, and its text at the click.
struct line_editor_state {
    buffer_id edited_list = Organ_list;
    int edited_index = 0;
    QString edited_line;
};

// One entry of the "Sections" menu.
struct section_menu_entry {
    QString caption;
    QKeySequence shortcut;
    std::optional<buffer_id> first_column;   // left 450
    std::optional<buffer_id> second_column;  // left 745
    bool keep_place = false;                  // shown where it stands, neither moved nor resized
};
const std::vector<section_menu_entry>& section_menu_entries();

class SectionViewer : public QObject {
    Q_OBJECT
public:
    explicit SectionViewer(QWidget* area);

    void show_section_lists(int index);

    // A click on line `row` of a shown buffer.
    void select_line(buffer_id list, int row);
    // A key release in the edit box: the target line takes the box's whole text.
    void edit_key_released();

    QListView* list(buffer_id id) const { return lists_[id]; }
    QLineEdit* edit_box() const { return edit_; }
    const std::optional<line_editor_state>& state() const { return state_; }

    // Brings every shown list whose buffer was emptied behind it (a division's
    // "Valider") back in step, keeping its scroll place.
    void sync_shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QListView*, buffer_count> lists_{};
    std::array<SectionListModel*, buffer_count> models_{};
    QLineEdit* edit_ = nullptr;
    std::optional<line_editor_state> state_;
};

}  // namespace talverne
