#pragma once

#include "console/EchoFormat.h"
#include "console/widgets/ConsoleMenu.h"
#include "core/StreamDecoder.h"
#include "engine/Seams.h"

#include <QByteArrayView>
#include <QFont>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

namespace zmt::core {
class EncodingRule;
}
namespace zmt::ui {
class DisplayPacer;
class UserDialogs;
} // namespace zmt::ui
namespace zmt::console {

class TextBatch;

// The console's monitor: the main monitor that echoes the traffic and carries
// the terminal's messages, the code monitor above it, the display-mode
// selector, the line and size counters and the console's context menu.
//
// Text reaches the main monitor in batches (see TextBatch) at the frames of
// the window's pacer, and not while the monitor is hidden: call flush()
// before reading it back or before the window closes. Text that would take
// the monitor past its cap clears it as it arrives, so no more than the cap
// ever waits.
//
// "Data size" counts the characters of the monitor's text as it was received
// and written, a CR LF as two (see MonitorText.h), and the size cap applies
// to that count; "Line no." counts the lines of text, an empty last line not
// counted.
//
// Text shows as the terminal's text encoding reads the bytes; a character cut
// between two reads shows once it is whole.
//
// The menu's actions are added to the panel with window-wide shortcuts, so
// the shortcuts work anywhere in the window while the panel is visible and
// nowhere while another tab hides it. Do not add the actions to the window
// itself: the shortcuts would then fire behind the other tabs too.
class MonitorPanel : public QWidget, public engine::MonitorSink
{
    Q_OBJECT

public:
    static constexpr qsizetype kMainMonitorCap = 300000;
    static constexpr qsizetype kCodeMonitorCap = 5000;

    MonitorPanel(ui::UserDialogs &dialogs, ui::DisplayPacer &pacer,
                 const core::EncodingRule &encoding, QWidget *parent = nullptr);
    ~MonitorPanel() override;

    // Inserts at the main monitor's insertion point, replacing a selection;
    // the insertion point ends up behind the text, scrolled into view.
    void MonitorWrite(const QString &text);
    void echoReceived(QByteArrayView chars, bool dataMode) override;
    // `line` as it goes on the wire, CR LF included.
    void echoSent(QByteArrayView line) override;
    // The engine's messages: MonitorWrite.
    void write(const QString &text) override { MonitorWrite(text); }
    // Writes whatever text still waits for the next batch.
    void flush();

    DisplayMode displayMode() const;
    void setDisplayMode(DisplayMode mode);

    // The main monitor's text and background; the code monitor keeps its own.
    void setConsoleColours(const QColor &text, const QColor &back);

    ConsoleMenu *contextMenu() const { return m_menu; }
    QAction *menuAction(ConsoleMenu::Item item) const { return m_menu->action(item); }

    QPlainTextEdit *mainMonitor() const { return m_main; }
    QPlainTextEdit *codeMonitor() const { return m_code; }

signals:
    // The input lines' items of the menu; `line` is 1 or 2.
    void transmitLineRequested(int line);
    void clearLineRequested(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMonitors();
    QWidget *buildControlRow();
    void connectMenu();
    void batch(const QString &text);
    void insertAtCaret(const QString &text);
    void mainMonitorChanged();
    void sizeChanged();
    void codeMonitorChanged();
    void updateCounters();
    qsizetype dataSize() const;
    void clearMainMonitor();
    void jumpToLast(QPlainTextEdit *monitor);
    void showCode();
    void chooseFont();
    void chooseScreenColour();

    ui::UserDialogs &m_dialogs;
    ui::DisplayPacer &m_pacer;
    const core::EncodingRule &m_encoding;
    // The received stream, in the encoding it was last read in.
    core::StreamDecoder m_received;
    QPlainTextEdit *m_code = nullptr;
    QPlainTextEdit *m_main = nullptr;
    QButtonGroup *m_mode = nullptr;
    QLineEdit *m_lineCounter = nullptr;
    QLineEdit *m_sizeCounter = nullptr;
    ConsoleMenu *m_menu = nullptr;
    std::unique_ptr<TextBatch> m_batch;
    // "Data size" of the text shown, as of its last change.
    qsizetype m_shownSize = 0;
    QFont m_lastFont;
    // A CR at the end of one batch and its LF at the start of the next are
    // one line break, not two.
    bool m_endsWithCr = false;
    int m_crPosition = -1;
    // The lone CRs and LFs shown, counted as they are inserted; counted
    // afresh after the user's own edits.
    int m_loneBreaks = 0;
    bool m_inserting = false;
};

} // namespace zmt::console
