#include "console/widgets/MonitorPanel.h"

#include "console/TextBatch.h"
#include "console/widgets/MonitorText.h"
#include "core/EncodingRule.h"
#include "ui/DisplayPacer.h"
#include "ui/LogView.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zmt::console {

namespace {

constexpr int kCodeMonitorLines = 3;
const QColor kDefaultText = Qt::white;
const QColor kDefaultBack = QColor(0x00, 0x00, 0x80);

// Fixed pitch, for Latin-1 and hexadecimal text: shaping cannot change how
// it looks, and it was most of what laying out and painting a line cost.
QFont consoleFont()
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(13);
    return font;
}

void setColours(QPlainTextEdit *monitor, const QColor &text, const QColor &back)
{
    QPalette palette = monitor->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    monitor->setPalette(palette);
}

// A selection drawn in the inactive colours is hard to see on the console's
// dark background; the user copies from it after clicking elsewhere.
void keepSelectionVisible(QPlainTextEdit *monitor)
{
    QPalette palette = monitor->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    monitor->setPalette(palette);
}

// The line edit inside a combo box or spin box never holds the focus itself
// (the box does), so input lines and number fields are left alone.
bool takesFont(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QLineEdit *>(widget);
}

// In cursor positions, where a line break is one.
qsizetype documentLength(const QPlainTextEdit *monitor)
{
    // The document counts the separator after its last block.
    return monitor->document()->characterCount() - 1;
}

int lineCount(const QPlainTextEdit *monitor)
{
    const QTextDocument *document = monitor->document();
    const bool lastLineEmpty = document->lastBlock().length() <= 1;
    return document->blockCount() - (lastLineEmpty ? 1 : 0);
}

QLineEdit *counterField(const QString &name, const QString &hint, const QString &initial)
{
    auto *field = new QLineEdit(initial);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setToolTip(hint);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    // Filled, so a new count repaints the field and not the page beneath it.
    field->setAutoFillBackground(true);
    return field;
}

// A field set to the text it has would still be repainted.
void showCount(QLineEdit *field, qsizetype count)
{
    const QString text = QString::number(count);
    if (field->text() != text)
        field->setText(text);
}

} // namespace

MonitorPanel::MonitorPanel(ui::UserDialogs &dialogs, ui::DisplayPacer &pacer,
                           const core::EncodingRule &encoding, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_pacer(pacer), m_encoding(encoding),
      m_received(encoding.encoding()), m_lastFont(consoleFont())
{
    m_menu = new ConsoleMenu(this);
    buildMonitors();
    m_batch = std::make_unique<TextBatch>(
        [this](const QString &text) { insertAtCaret(text); },
        [this](int delayMs) {
            m_pacer.scheduleAfter(m_main, delayMs, [this] { m_batch->frame(); });
        },
        [this] { return m_pacer.frameTime(); }, [this] { return m_pacer.now(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_code);
    layout->addWidget(m_main, 1);
    layout->addWidget(buildControlRow());

    connectMenu();
    setConsoleColours(kDefaultText, kDefaultBack);
}

MonitorPanel::~MonitorPanel() = default;

void MonitorPanel::buildMonitors()
{
    m_code = new QPlainTextEdit;
    m_code->setObjectName(QStringLiteral("CodeMonitor"));
    m_code->setFont(consoleFont());
    setColours(m_code, Qt::black, Qt::lightGray);
    keepSelectionVisible(m_code);
    const int margins = 2 * (m_code->frameWidth() + int(m_code->document()->documentMargin()));
    m_code->setFixedHeight(kCodeMonitorLines * m_code->fontMetrics().lineSpacing() + margins);
    connect(m_code, &QPlainTextEdit::textChanged, this, &MonitorPanel::codeMonitorChanged);

    m_main = new QPlainTextEdit;
    ui::setUpLogView(*m_main);
    m_main->setObjectName(QStringLiteral("MainMonitor"));
    m_main->setFont(consoleFont());
    m_main->setToolTip(tr("Display the commands and receive responses. The display contents "
                          "can be copied and printed."));
    m_main->setFocusPolicy(Qt::ClickFocus);
    m_main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A log that runs for hours must not build an undo history of its own.
    m_main->setUndoRedoEnabled(false);
    // Hex streams have no word boundaries, and searching a line of many
    // thousands of characters for one on every insert stalls the window.
    m_main->setWordWrapMode(QTextOption::WrapAnywhere);
    keepSelectionVisible(m_main);
    connect(m_main, &QPlainTextEdit::textChanged, this, &MonitorPanel::mainMonitorChanged);

    for (QPlainTextEdit *monitor : {m_code, m_main}) {
        monitor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(monitor, &QWidget::customContextMenuRequested, this,
                [this, monitor](const QPoint &pos) {
                    m_menu->popup(monitor->viewport()->mapToGlobal(pos));
                });
        monitor->viewport()->installEventFilter(this);
    }
    m_main->installEventFilter(this);
}

QWidget *MonitorPanel::buildControlRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *modeBox = new QGroupBox(tr("Disp. mode"));
    modeBox->setObjectName(QStringLiteral("DisplayMode"));
    modeBox->setToolTip(tr("Switch the display mode of the monitor."));
    auto *modeLayout = new QHBoxLayout(modeBox);
    m_mode = new QButtonGroup(modeBox);
    const QString captions[] = {tr("Text"), tr("Hex")};
    for (int index = 0; index < 2; ++index) {
        auto *button = new QRadioButton(captions[index]);
        m_mode->addButton(button, index);
        modeLayout->addWidget(button);
    }
    m_mode->button(int(DisplayMode::Text))->setChecked(true);
    layout->addWidget(modeBox);

    m_lineCounter = counterField(QStringLiteral("LineCounter"),
                                 tr("The number of lines on the screen. "), QStringLiteral("0"));
    m_sizeCounter = counterField(QStringLiteral("SizeCounter"),
                                 tr("The amount of data on the screen. "), QStringLiteral("65535"));
    layout->addWidget(new QLabel(tr("Line no.")));
    layout->addWidget(m_lineCounter);
    layout->addWidget(new QLabel(tr("Data size")));
    layout->addWidget(m_sizeCounter);
    layout->addStretch(1);

    auto *codeButton = new QPushButton(tr("Disp. code"));
    codeButton->setObjectName(QStringLiteral("DispCodeButton"));
    codeButton->setToolTip(tr("Display the character's HEX code"));
    connect(codeButton, &QPushButton::clicked, this, &MonitorPanel::showCode);
    auto *clearButton = new QPushButton(tr("Clear"));
    clearButton->setObjectName(QStringLiteral("ClearButton"));
    clearButton->setToolTip(tr("Clear main monitor"));
    connect(clearButton, &QPushButton::clicked, this, &MonitorPanel::clearMainMonitor);
    layout->addWidget(codeButton);
    layout->addWidget(clearButton);
    return row;
}

void MonitorPanel::connectMenu()
{
    using enum ConsoleMenu::Item;
    const auto on = [this](ConsoleMenu::Item item, auto &&slot) {
        connect(m_menu->action(item), &QAction::triggered, this, slot);
    };
    on(SelectAll, [this] {
        flush();
        m_main->selectAll();
    });
    on(CopyToClipboard, [this] {
        flush();
        m_main->copy();
    });
    on(ClearCodeMonitor, [this] { m_code->clear(); });
    on(ClearMainMonitor, [this] { clearMainMonitor(); });
    on(TransmitLine1, [this] { emit transmitLineRequested(1); });
    on(ClearLine1, [this] { emit clearLineRequested(1); });
    on(TransmitLine2, [this] { emit transmitLineRequested(2); });
    on(ClearLine2, [this] { emit clearLineRequested(2); });
    on(SetFont, [this] { chooseFont(); });
    on(ScreenColour, [this] { chooseScreenColour(); });
    on(JumpToLast, [this] { jumpToLast(m_main); });
    addActions(m_menu->actions());
}

void MonitorPanel::MonitorWrite(const QString &text)
{
    batch(text);
}

// The mode is read as the characters arrive: switching it never converts
// what is already shown or waiting.
void MonitorPanel::echoReceived(QByteArrayView chars, bool dataMode)
{
    if (m_received.encoding() != m_encoding.encoding()) {
        batch(core::showUndecodable(m_received.finish()));
        m_received.setEncoding(m_encoding.encoding());
    }
    batch(receivedEchoText(chars, dataMode, displayMode(), m_received));
}

void MonitorPanel::echoSent(QByteArrayView line)
{
    batch(sentEchoText(line, displayMode(), m_encoding.encoding()));
}

// As if each character were written alone: the one that takes the monitor
// past its cap clears it, and the monitor fills again from empty with what
// follows, up to the next clear. Only what follows the last clear is still
// to be shown.
void MonitorPanel::batch(const QString &text)
{
    m_batch->append(text);
    const qsizetype waiting = m_batch->size();
    if (m_shownSize + waiting <= kMainMonitorCap)
        return;
    const qsizetype firstClear = kMainMonitorCap - m_shownSize;
    const qsizetype lastClear =
        firstClear + (waiting - 1 - firstClear) / (kMainMonitorCap + 1) * (kMainMonitorCap + 1);
    m_batch->discardFirst(lastClear + 1);
    m_endsWithCr = false;
    m_main->clear();
}

void MonitorPanel::flush()
{
    m_batch->flush();
}

DisplayMode MonitorPanel::displayMode() const
{
    return DisplayMode(m_mode->checkedId());
}

void MonitorPanel::setDisplayMode(DisplayMode mode)
{
    m_mode->button(int(mode))->setChecked(true);
}

void MonitorPanel::setConsoleColours(const QColor &text, const QColor &back)
{
    setColours(m_main, text, back);
}

void MonitorPanel::insertAtCaret(const QString &text)
{
    QTextCursor caret = m_main->textCursor();
    // "Select All" is how the log gets copied: traffic arriving between
    // selecting and copying must not replace it. Such text goes to the end
    // and the whole log stays selected.
    const bool wholeLogSelected = caret.hasSelection() && caret.selectionStart() == 0 &&
                                  caret.selectionEnd() == documentLength(m_main);
    QTextCursor cursor = caret;
    if (wholeLogSelected)
        cursor.movePosition(QTextCursor::End);
    // A replaced selection may take lone breaks with it.
    const bool replacing = cursor.hasSelection();
    m_inserting = true;
    // One edit, so the counters see the text and its breaks complete.
    cursor.beginEditBlock();
    QStringView rest(text);
    if (m_endsWithCr && rest.startsWith(QLatin1Char('\n')) && !cursor.hasSelection() &&
        cursor.position() == m_crPosition) {
        const QTextBlock endedByCr = cursor.block().previous();
        if (breakAfter(endedByCr) == LineBreak::Cr)
            --m_loneBreaks;
        setBreakAfter(endedByCr, LineBreak::CrLf);
        rest = rest.mid(1);
    }
    m_loneBreaks += insertReceived(cursor, rest);
    if (replacing)
        m_loneBreaks = loneBreaks(*m_main->document());
    cursor.endEditBlock();
    m_inserting = false;
    sizeChanged();
    if (!wholeLogSelected) {
        m_main->setTextCursor(cursor);
        m_main->ensureCursorVisible();
    }
    m_endsWithCr = text.endsWith(QLatin1Char('\r'));
    m_crPosition = cursor.position();
}

// The terminal's own inserts count their lone breaks as they go; after the
// user's edits and the clears they are counted afresh.
void MonitorPanel::mainMonitorChanged()
{
    if (m_inserting)
        return;
    m_loneBreaks = loneBreaks(*m_main->document());
    sizeChanged();
}

void MonitorPanel::sizeChanged()
{
    m_shownSize = dataSize();
    // Clearing changes the text again, and that change sets the counters.
    if (m_shownSize > kMainMonitorCap) {
        m_main->clear();
        return;
    }
    updateCounters();
}

void MonitorPanel::codeMonitorChanged()
{
    if (documentLength(m_code) > kCodeMonitorCap)
        m_code->clear();
}

void MonitorPanel::updateCounters()
{
    showCount(m_lineCounter, lineCount(m_main));
    showCount(m_sizeCounter, m_shownSize);
}

qsizetype MonitorPanel::dataSize() const
{
    const int breaks = m_main->document()->blockCount() - 1;
    return documentLength(m_main) + breaks - m_loneBreaks;
}

void MonitorPanel::clearMainMonitor()
{
    flush();
    m_main->clear();
    updateCounters();
}

void MonitorPanel::jumpToLast(QPlainTextEdit *monitor)
{
    if (monitor == m_main)
        flush();
    monitor->moveCursor(QTextCursor::End);
    monitor->ensureCursorVisible();
}

void MonitorPanel::showCode()
{
    flush();
    m_main->selectAll();
    const QString snapshot = receivedText(*m_main->document(), kCodeTextChars);
    m_code->clear();
    const QString code = codeText(snapshot, m_encoding.encoding());
    jumpToLast(m_main);
    m_code->insertPlainText(code);
}

// The focus is taken before the dialog opens: while it is open the focus
// lies in the dialog's own fields.
void MonitorPanel::chooseFont()
{
    const QPointer<QWidget> target = QApplication::focusWidget();
    const auto give = [this, target](const QFont &font) {
        m_lastFont = font;
        if (target && takesFont(target))
            target->setFont(font);
    };
    if (const std::optional<QFont> font = m_dialogs.pickFont(this, m_lastFont, give))
        give(*font);
}

void MonitorPanel::chooseScreenColour()
{
    const QColor current = m_main->palette().color(QPalette::Base);
    if (const std::optional<QColor> colour =
            m_dialogs.pickColour(this, current, ui::UserDialogs::ColourDialog::CustomSolid)) {
        QPalette palette = m_main->palette();
        palette.setColor(QPalette::Base, *colour);
        m_main->setPalette(palette);
    }
}

// Double-clicks return to the end instead of selecting a word. A click or key
// in the main monitor may move its insertion point, so the text that arrived
// before goes where the insertion point was.
bool MonitorPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == m_main->viewport()) {
            jumpToLast(m_main);
            return true;
        }
        if (watched == m_code->viewport()) {
            jumpToLast(m_code);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (watched == m_main || watched == m_main->viewport())
            flush();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zmt::console
