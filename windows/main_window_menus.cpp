// The menus of the main window; their captions never change with the language.
#include "windows/main_window.h"

#include "generation/build_driver.h"
#include "windows/control_array.h"
#include "windows/layout_grid.h"
#include "windows/section_viewer.h"
#include "windows/window_registry.h"

#include <QMenu>
#include <QMenuBar>

namespace talverne {

namespace {

// The name goes on both the menu and the action that stands for it in the bar, so a search by name
// works for either object type.
QMenu* add_menu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

// The default key sequence is empty, which leaves the entry without a shortcut. The menu owns the
// action; the pointer is returned so that the caller can connect it.
QAction* add_entry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}

}  // namespace

// Each connection names the window as its context object, so Qt drops it when the window is
// destroyed and no handler runs on a dead `this`. F9, F8 and F6 are set here, while the shortcuts
// of the "Sections" entries come from their table.
void MainWindow::build_menus()
{
    QMenuBar* bar = menuBar();

    QMenu* files = add_menu(bar, "MNU_1", QStringLiteral("Fichiers"));
    connect(add_entry(files, "open_pipe_list", QStringLiteral("Ouvrir une liste 'pipes'"), Qt::Key_F9),
            &QAction::triggered, this, [this] { open_pipe_list(); });
    connect(add_entry(files, "MNU_create_ODf", QStringLiteral("Creer fichier ODF")), &QAction::triggered, this,
            [] { build_odf(); });
    connect(add_entry(files, "MNU_QUIT", QStringLiteral("Quitter")), &QAction::triggered, this,
            [this] { end_program(); });

    QMenu* console = add_menu(bar, "mnu2", QStringLiteral("Console"));
    connect(add_entry(console, "mnu_console", QStringLiteral("Choisir console"), Qt::Key_F8), &QAction::triggered,
            this, [] { show_console_window(); });
    connect(add_entry(console, "MNU_Grid", QStringLiteral("Grille"), Qt::Key_F6), &QAction::triggered, this,
            [] { layout_grid().show_modeless(); });

    QMenu* sections = add_menu(bar, "mnu_sections", QStringLiteral("Sections"));
    const auto& entries = section_menu_entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Entries share one object name and differ by their "index" property, so code that looks
        // for a particular entry needs both.
        QAction* a = add_entry(sections, "mnu_liste", entries[i].caption, entries[i].shortcut);
        a->setProperty("index", i);
        // `i` is captured by value, so each action keeps its own number: the third entry passes 2.
        // A reference would outlive the loop variable. The position in the table is thus the group
        // shown, and reordering the entries changes which group each one opens.
        connect(a, &QAction::triggered, this, [this, i] { show_section_lists(i); });
    }
}

}  // namespace talverne
