/*
 * Feeds a list view straight from a section buffer and gives it one common row size. The model
 * keeps only a row count taken at reset(), so whoever adds or clears lines must call reset()
 * afterwards, or line_changed() for a rewrite in place. Both calls emit signals that make the
 * delegate forget its width, which it measures again at the next size request.
 */
#include "windows/section_list_model.h"

#include <QFontMetricsF>
#include <algorithm>
#include <vector>

namespace talverne {

SectionListModel::SectionListModel(buffer_id id, QObject* parent) : QAbstractListModel(parent), id_(id) {}

// The list is flat, so a valid parent has no children.
int SectionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant SectionListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int row = index.row();
    // The second bound matters when the buffer was cleared since the last reset: stale rows then
    // show nothing instead of reading past its end.
    if (!index.isValid() || row >= rows_ || row >= buffer().count())
        return {};
    return buffer().read(row);
}

// As a list widget's items have them.
Qt::ItemFlags SectionListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

void SectionListModel::reset()
{
    beginResetModel();
    // Taken between the begin and end calls, so views never see the new count outside a reset.
    rows_ = buffer().count();
    endResetModel();
}

void SectionListModel::line_changed(int row)
{
    // Rows added since the last reset are unknown to the views and are skipped.
    if (row < 0 || row >= rows_)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

namespace {

// How many of the widest lines by summed advances are measured for real: the
// summed advances leave out kerning, which moves a line by a few pixels at most.
constexpr size_t measured_lines = 16;

}  // namespace

SectionLineDelegate::SectionLineDelegate(SectionListModel* model) : QStyledItemDelegate(model), model_(model)
{
    // The lambda only marks the width; measuring waits until a view asks.
    const auto stale = [this] { width_ = -1; };
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
}

QSize SectionLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), widest_row_width(option)));
    return size;
}

// Fills the table for codes 0 to 255 once per font, so summing most lines needs no font calls.
void SectionLineDelegate::take_advances(const QFont& font) const
{
    if (has_advances_ && advances_font_ == font)
        return;
    const QFontMetricsF metrics(font);
    for (int c = 0; c < 256; ++c)
        advances_[static_cast<size_t>(c)] = static_cast<float>(metrics.horizontalAdvance(QChar(c)));
    advances_font_ = font;
    has_advances_ = true;
}

int SectionLineDelegate::widest_row_width(const QStyleOptionViewItem& option) const
{
    if (width_ >= 0 && advances_font_ == option.font)
        return width_;
    take_advances(option.font);
    const QFontMetricsF metrics(option.font);
    const line_run lines = model_->buffer().run();
    // The smaller count keeps both the model's indexes and the buffer's lines in range when they
    // are out of step.
    const int rows = static_cast<int>(std::min<qsizetype>(model_->rowCount(), lines.count()));
    std::vector<std::pair<float, int>> sums(static_cast<size_t>(rows));
    float widest = 0;
    for (int row = 0; row < rows; ++row) {
        float sum = 0;
        for (const QChar c : lines.line(row))
            sum += c.unicode() < 256 ? advances_[c.unicode()] : static_cast<float>(metrics.horizontalAdvance(c));
        sums[static_cast<size_t>(row)] = {sum, row};
        widest = std::max(widest, sum);
    }
    // Lines under 90% of the largest sum are left out: with a widest sum of 200, those from 180 up
    // stay.
    const auto first_short = std::partition(sums.begin(), sums.end(),
                                            [widest](const auto& s) { return s.first >= widest * 0.9f; });
    auto last = first_short;
    if (static_cast<size_t>(last - sums.begin()) > measured_lines) {
        last = sums.begin() + measured_lines;
        // Moves the 16 largest sums to the front in no particular order, cheaper than a full sort.
        std::nth_element(sums.begin(), last, first_short, [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    int width = 0;
    // The base class is named on purpose: this class's own sizeHint would call back into this
    // function.
    for (auto s = sums.begin(); s != last; ++s)
        width = std::max(width, QStyledItemDelegate::sizeHint(option, model_->index(s->second)).width());
    // An empty list stores 0, which counts as measured.
    width_ = width;
    return width_;
}

}  // namespace talverne
