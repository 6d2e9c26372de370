#pragma once
// What a section list shows: the lines of its buffer, read in place when a row
// is painted, never copied. All rows have one size; the delegate gives that
// size the width of the widest line, so the list scrolls sideways as far as a
// list of every line measured one by one would.

#include "generation/organ_description.h"

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>
#include <array>

namespace talverne {

class SectionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    SectionListModel(buffer_id id, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const section_buffer& buffer() const { return organ().buffer(id_); }
    // The buffer's lines as they now stand, from the first row.
    void reset();
    // Line `row` was rewritten in place.
    void line_changed(int row);
    // True when the rows are the buffer's lines (a clear behind the list's back
    // leaves them stale).
    bool in_step() const { return rows_ == buffer().count(); }

private:
    buffer_id id_;
    int rows_ = 0;  // the buffer's count at the last reset
};

// One row size for every row, measured once per layout. Summed character
// advances pick the few widest lines; only those are measured as a row is.
class SectionLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SectionLineDelegate(SectionListModel* model);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int widest_row_width(const QStyleOptionViewItem& option) const;
    void take_advances(const QFont& font) const;

    SectionListModel* model_;
    mutable int width_ = -1;  // -1: to be measured
    mutable QFont advances_font_;
    mutable bool has_advances_ = false;
    mutable std::array<float, 256> advances_{};
};

}  // namespace talverne
