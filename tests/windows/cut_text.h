#pragma once
// Checks that what a window shows the user is not cut: every label's and
// button's text fits the part of it that its parent shows.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace talverne::testing {

// `skip` leaves out items whose text is data (stop names, for instance).
inline void expect_no_cut_text(const QWidget& window, const std::function<bool(const QWidget*)>& skip = {})
{
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        if ((!label && !qobject_cast<const QAbstractButton*>(w)) || (skip && skip(w)))
            continue;
        const std::string where = w->objectName().toStdString() + " of " + window.objectName().toStdString();
        // An item may run past its parent's edge as long as its text does not.
        const QRect seen = w->geometry().intersected(w->parentWidget()->rect());
        EXPECT_EQ(seen.height(), w->height()) << where;
        if (label && label->wordWrap())
            EXPECT_LE(label->heightForWidth(seen.width()), seen.height()) << where;
        else if (const auto* button = qobject_cast<const QPushButton*>(w))
            // A push button's size hint has a floor of its own; its text needs a margin.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 6, seen.width()) << where;
        else
            EXPECT_LE(w->sizeHint().width(), seen.width()) << where;
    }
}

}  // namespace talverne::testing
