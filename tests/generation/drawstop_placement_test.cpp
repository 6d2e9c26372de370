/*
 * Checks how occupied layout cells become drawstop columns and rows. The tests fill layout_cells
 * in the organ's records, let count_grid_layout store the number of used lines in the counters,
 * and let place_from_grid store one item's column and row there. Empty columns and rows are
 * squeezed out, so a position depends on which other cells are used. Items that can't be placed
 * leave the counters alone and add a message to the fixture's log.
 */
#include "generation/drawstop_placement.h"
#include "generation/organ_description.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace talverne {
namespace {

class DrawstopPlacement : public testing::OrganFixture {};

// Fills both halves of a cell: the marker that count_grid_layout reads and the label that
// place_from_grid reads.
void place_item(int cell)
{
    organ().layout_cells[cell] = {QString::number(cell), QStringLiteral("Man1./bourdon")};
}

// A reserved cell has a non-empty marker and label too, so it takes up its column and row like an
// item.
void reserve(int cell) { organ().layout_cells[cell] = {QStringLiteral("R."), QStringLiteral("Reserved")}; }

struct item_place {
    int cell;
    int col;
    int row;
};

struct placement_case {
    const char* what;
    std::vector<int> placed;    // cells holding an item
    std::vector<int> reserved;  // cells marked "R."
    std::array<int, 4> counts;  // grid_cols, grid_rows, grid_extra_rows, grid_extra_cols
    std::vector<item_place> items;  // an item's cell need not be used (freed cells)
};

// Cells 0 to 79 run down columns of ten, so cell 47 is column 4, row 7, counted from 0. Cells 80
// to 119 run along rows of ten, with rows numbered from 100. For cells 5, 47 and 93, the two used
// columns and rows put 47 at column 2, row 2, while 93 is alone on top at column 1, row 100.
TEST_F(DrawstopPlacement, CountsAndPlacesByUsedLinesOnly)
{
    // Cells 81, 90 and 91 show the squeezing on top: two used rows and two used columns, so 81
    // lands at column 2, row 100 and 90 at column 1, row 101. The freed cells have no used line to
    // count, which gives 29 row 0 and 93 column 0.
    const placement_case cases[] = {
        {"nothing placed", {}, {}, {0, 0, 0, 0}, {}},
        {"cell 0 alone", {0}, {}, {1, 1, 0, 0}, {{0, 1, 1}}},
        {"one item per frame", {5, 47, 93}, {}, {2, 2, 1, 1}, {{5, 1, 1}, {47, 2, 2}, {93, 1, 100}}},
        {"empty column between", {3, 25}, {}, {2, 2, 0, 0}, {{3, 1, 1}, {25, 2, 2}}},
        {"ends of one column", {0, 9}, {}, {1, 2, 0, 0}, {{0, 1, 1}, {9, 1, 2}}},
        {"ends of one column and 19", {0, 9, 19}, {}, {2, 2, 0, 0}, {{0, 1, 1}, {9, 1, 2}, {19, 2, 2}}},
        {"lone 29", {29}, {}, {1, 1, 0, 0}, {{29, 1, 1}}},
        {"left and right frames meet", {39, 40}, {}, {2, 2, 0, 0}, {{39, 1, 2}, {40, 2, 1}}},
        {"top cell plays no part in grid rows", {11, 80}, {}, {1, 1, 1, 1}, {{11, 1, 1}, {80, 1, 100}}},
        {"top 81 90 91", {81, 90, 91}, {}, {0, 0, 2, 2}, {{81, 2, 100}, {90, 1, 101}, {91, 2, 101}}},
        {"top 85 90 95", {85, 90, 95}, {}, {0, 0, 2, 2}, {{85, 2, 100}, {90, 1, 101}, {95, 2, 101}}},
        {"top 99 100", {99, 100}, {}, {0, 0, 2, 2}, {{99, 2, 100}, {100, 1, 101}}},
        {"lone 89", {89}, {}, {0, 0, 1, 1}, {{89, 1, 100}}},
        {"lone 119", {119}, {}, {0, 0, 1, 1}, {{119, 1, 100}}},
        {"reserved cell counts", {20}, {10}, {2, 1, 0, 0}, {{20, 2, 1}}},
        {"freed cells", {}, {}, {0, 0, 0, 0}, {{29, 1, 0}, {93, 0, 100}}},
    };
    for (const auto& c : cases) {
        reset_organ();
        for (int cell : c.placed)
            place_item(cell);
        for (int cell : c.reserved)
            reserve(cell);
        count_grid_layout();
        // A reference, not a copy, because place_from_grid changes placed_col and placed_row after
        // this point and the checks below must see the new values.
        const auto& k = organ().counters;
        EXPECT_EQ(k.grid_cols, c.counts[0]) << c.what;
        EXPECT_EQ(k.grid_rows, c.counts[1]) << c.what;
        EXPECT_EQ(k.grid_extra_rows, c.counts[2]) << c.what;
        EXPECT_EQ(k.grid_extra_cols, c.counts[3]) << c.what;
        for (const auto& item : c.items) {
            place_from_grid(QString::number(item.cell), QStringLiteral("bourdon"));
            EXPECT_EQ(k.placed_col, item.col) << c.what << ", cell " << item.cell;
            EXPECT_EQ(k.placed_row, item.row) << c.what << ", cell " << item.cell;
        }
    }
    // Checked once for all the cases: even an item whose cell is unused is placed without a
    // message.
    EXPECT_TRUE(log->messages.empty());
}

TEST_F(DrawstopPlacement, CountsReadMarkersWhilePlacementReadsLabels)
{
    // A cell that took an empty placement label: counted, but no line for placement.
    organ().layout_cells[0] = {QStringLiteral("0"), QString()};
    // Cell 12 is in the second column and third row. The count sees cell 0 as well and finds two
    // of both, but placement ignores cell 0's empty label and puts 12 at column 1, row 1.
    place_item(12);
    count_grid_layout();
    EXPECT_EQ(organ().counters.grid_cols, 2);
    EXPECT_EQ(organ().counters.grid_rows, 2);
    place_from_grid(QStringLiteral("12"), QStringLiteral("flute"));
    EXPECT_EQ(organ().counters.placed_col, 1);
    EXPECT_EQ(organ().counters.placed_row, 1);
}

TEST_F(DrawstopPlacement, UnplacedItemIsReportedAndKeepsThePreviousPlacement)
{
    // With nothing placed before, the counters stay unset rather than becoming 0.
    place_from_grid(QString(), QStringLiteral("montre 8"));
    EXPECT_FALSE(organ().counters.placed_col.has_value());
    EXPECT_FALSE(organ().counters.placed_row.has_value());

    place_item(47);
    // Placement works from the cells themselves: count_grid_layout has not been called here.
    place_from_grid(QStringLiteral("47"), QStringLiteral("bourdon"));
    place_from_grid(QString(), QStringLiteral("Swell to Great 8'"));
    EXPECT_EQ(organ().counters.placed_col, 1);
    EXPECT_EQ(organ().counters.placed_row, 1);

    // Two messages for three calls: the successful placement of cell 47 adds none.
    ASSERT_EQ(log->messages.size(), 2u);
    EXPECT_EQ(log->messages[0].text, QString::fromUtf8("montre 8 n'a pas été placé sur la grille"));
    EXPECT_EQ(log->messages[1].text, QString::fromUtf8("Swell to Great 8' n'a pas été placé sur la grille"));
    for (const auto& m : log->messages) {
        EXPECT_EQ(m.title, "TALVERNE");
        EXPECT_EQ(m.icon, message_icon::none);
    }
}

TEST_F(DrawstopPlacement, CellTextOutsideTheGridIsTakenAsNotPlaced)
{
    // Values set beforehand, so that a write by either failing call would show.
    organ().counters.placed_col = 3;
    organ().counters.placed_row = 4;
    // 120 is one past the last cell, 119, and "x" is not a number; both are reported just like an
    // empty cell text.
    place_from_grid(QStringLiteral("120"), QStringLiteral("prestant"));
    place_from_grid(QStringLiteral("x"), QStringLiteral("nasard"));
    EXPECT_EQ(organ().counters.placed_col, 3);
    EXPECT_EQ(organ().counters.placed_row, 4);
    EXPECT_EQ(log->texts(), QStringList({QString::fromUtf8("prestant n'a pas été placé sur la grille"),
                                         QString::fromUtf8("nasard n'a pas été placé sur la grille")}));
}

}  // namespace
}  // namespace talverne
