#include "windows/start_up_texts.h"

#include "generation/organ_description.h"
#include "windows/console_chooser.h"
#include "windows/control_array.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QGroupBox>
#include <QWidget>

namespace talverne {

namespace {

const std::array<QString, 4> english_division_labels = {QStringLiteral("PEDALS"), QStringLiteral("GREAT"),
                                                        QStringLiteral("POSITIV"), QStringLiteral("SWELL")};

}  // namespace

void apply_english_start_up_texts(MainWindow& main)
{
    main.apply_english_texts();

    ConsoleChooser& console = console_chooser();
    for (int i = 0; i < 4; ++i) {
        // The label box's own change handler keeps the record in step; the
        // record is set too so it holds the text even before that handler exists.
        if (QWidget* label = array_member<QWidget>(&console, QStringLiteral("CSL_Label"), 4 + i))
            label->setProperty("text", english_division_labels[i]);
        organ().console.division_labels[i].label_text = english_division_labels[i];
    }
    if (auto* frame = console.findChild<QGroupBox*>(QStringLiteral("frame1")))
        frame->setTitle(QStringLiteral("Enclosures"));
}

}  // namespace talverne
