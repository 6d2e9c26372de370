#pragma once
// Qt's option buttons and check boxes take a click only on their indicator and
// caption; the design's take it anywhere in their rectangle, such as the blank
// right part of a wide stop-list option or of a division box. The windows create
// every option button and check box through this one override.

#include <QCheckBox>
#include <QPoint>
#include <QRadioButton>

namespace talverne {

template <class Button>
class ClickAnywhere : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using OptionButton = ClickAnywhere<QRadioButton>;
using CheckBox = ClickAnywhere<QCheckBox>;

}  // namespace talverne
