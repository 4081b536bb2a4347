/*
 * Builds the pop-up menu with its submenus, shortcuts and check marks, and keeps every entry in a
 * member for others to connect to. Apart from holding the "Normal" mark in place, it carries out
 * nothing itself. The constructor creates all entries, so installShortcuts() can be called at any
 * time after it to make most of the keys work on a page.
 */
#include "airmonitor/widgets/ChartMenu.h"

#include <QActionGroup>

namespace zmt::airmonitor {

ChartMenu::ChartMenu(QWidget *parent) : QMenu(parent)
{
    // A QMenu does not show its actions' tooltips by default; without this the hints on the zoom
    // entries would stay hidden.
    setToolTipsVisible(true);
    m_option = entry(this, QStringLiteral("Option"), QKeySequence(QStringLiteral("Ctrl+O")));
    m_saveImage = entry(this, QStringLiteral("Save graph as image file"),
                        QKeySequence(QStringLiteral("Ctrl+G")));
    m_imageViewer =
        entry(this, QStringLiteral("Image Viewer "), QKeySequence(QStringLiteral("Ctrl+I")));
    m_copy =
        entry(this, QStringLiteral("Copy to clipboard"), QKeySequence(QStringLiteral("Ctrl+C")));
    addSeparator();
    m_saveData =
        entry(this, QStringLiteral("Save graph data "), QKeySequence(QStringLiteral("Ctrl+S")));
    m_readData =
        entry(this, QStringLiteral("Read graph data "), QKeySequence(QStringLiteral("Ctrl+L")));
    m_print = entry(this, QStringLiteral("Print graph"), QKeySequence(QStringLiteral("Ctrl+P")));
    addSeparator();
    m_zoomOut = entry(this, QStringLiteral("Zoom out"), QKeySequence(Qt::Key_F10));
    m_zoomOut->setToolTip(
        QStringLiteral("Zoom out: Hold down left mouse button and drag to the right."));
    m_zoomIn = entry(this, QStringLiteral("Zoom in"), QKeySequence(Qt::Key_F11));
    m_zoomIn->setToolTip(
        QStringLiteral("Zoom in: Hold down left mouse button and drag to the left."));
    m_zoomRestore = entry(this, QStringLiteral("Zoom restore"), QKeySequence(Qt::Key_F12));
    addSeparator();

    QMenu *appearance = addMenu(QStringLiteral("Graph appearance"));
    m_threeD = entry(appearance, QStringLiteral("3D"), QKeySequence(Qt::Key_F3));
    m_normal = entry(appearance, QStringLiteral("Normal"), QKeySequence(Qt::Key_F4));
    // The two keep their marks whatever is chosen.
    m_normal->setCheckable(true);
    m_normal->setChecked(true);
    // Choosing the marked entry clears its mark, and this sets it again. That emits toggled a
    // second time, but the entry is then checked already, so the inner setChecked() changes
    // nothing and the chain ends.
    connect(m_normal, &QAction::toggled, m_normal, [this] { m_normal->setChecked(true); });

    QMenu *barStyle = addMenu(QStringLiteral("Bar style"));
    // An action group is exclusive by default: marking "Point" clears "LED", and choosing the
    // marked style again does not clear it.
    auto *styles = new QActionGroup(this);
    m_led = entry(barStyle, QStringLiteral("LED"), QKeySequence(Qt::Key_F5));
    m_point = entry(barStyle, QStringLiteral("Point"), QKeySequence(Qt::Key_F6));
    for (QAction *style : {m_led, m_point}) {
        style->setCheckable(true);
        styles->addAction(style);
    }
    m_led->setChecked(true);

    m_centreLine = entry(this, QStringLiteral("Display center line"), QKeySequence(Qt::Key_F7));
    m_analyseLine = entry(this, QStringLiteral("Display analyse line"), QKeySequence(Qt::Key_F8));
    // Both lines start as shown. The marks are set before anyone can connect to these entries, so
    // a chart does not learn of them from here and must start in the same state.
    for (QAction *toggle : {m_centreLine, m_analyseLine}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
}

QAction *ChartMenu::entry(QMenu *menu, const QString &text, const QKeySequence &shortcut)
{
    // The menu passed in owns the action, so entries of a submenu live as long as that submenu.
    QAction *action = menu->addAction(text);
    action->setShortcut(shortcut);
    return action;
}

void ChartMenu::installShortcuts(QWidget *page)
{
    // Adding the actions to the page is what lets their keys work while the menu is closed. A new
    // entry with a shortcut has to be listed here too, unless the main menu already has its key:
    // two active actions with one key make it ambiguous, and Qt then triggers neither.
    for (QAction *action :
         {m_saveImage, m_copy, m_saveData, m_readData, m_print, m_zoomOut, m_zoomIn, m_zoomRestore,
          m_threeD, m_normal, m_led, m_point, m_centreLine, m_analyseLine}) {
        // The default context covers the whole window, so keys such as F5 would also act with the
        // focus outside the page.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        page->addAction(action);
    }
}

} // namespace zmt::airmonitor
