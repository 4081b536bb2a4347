/*
 * Lays out a row for each input line, with its field, clear button and send button, and below them
 * the binary switch and the count of received frames. The texts live in the InputLines model:
 * Enter and the send button both go through transmit(), and the size counters follow the model's
 * signal. Frame totals are read from DataFrameCounter and repainted through the pacer. Model,
 * counter and pacer are held by reference and must outlive the panel's use of them.
 */
#include "console/widgets/InputLinesPanel.h"

#include "console/DataFrameCounter.h"
#include "console/InputLines.h"
#include "console/widgets/InputLine.h"
#include "ui/DisplayPacer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zmt::console {
namespace {

// Makes a field for display that stays out of the tab order and does not take the focus from the
// input line on a click.
QLineEdit *readOnlyNumber(const QString &hint, const QString &text, int digits)
{
    auto *field = new QLineEdit(text);
    field->setReadOnly(true);
    field->setToolTip(hint);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    // Two digits more than asked for leave room for the frame and margins: a field for 5 digits is
    // as wide as seven zeros.
    const int width = field->fontMetrics().horizontalAdvance(QString(digits + 2, u'0'));
    field->setFixedWidth(width);
    return field;
}

} // namespace

InputLinesPanel::InputLinesPanel(InputLines &lines, DataFrameCounter &frames,
                                 ui::DisplayPacer &pacer, QWidget *parent)
    : QWidget(parent), m_model(lines), m_frames(frames)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    // Looked up once: each lookup searches the icon theme, a good part of
    // the window's start.
    const QIcon clearIcon = style()->standardIcon(QStyle::SP_LineEditClearButton);
    // Lines are numbered from 1 in the model, the captions and the signals, but from 0 in the grid
    // and the member arrays; row is n - 1 throughout.
    for (int n = 1; n <= InputLines::kLineCount; ++n) {
        const int row = n - 1;
        auto *line = new InputLine(lines, n);
        line->setObjectName(QStringLiteral("InputLine%1").arg(n));
        line->setToolTip(
            QStringLiteral("Data input line %1: Input and display the command to issue. ").arg(n));
        // Enter takes the same path as the send button, so it is subject to the same check in
        // transmit().
        connect(line, &InputLine::sendRequested, this, [this, n] { transmit(n); });
        m_lines[size_t(row)] = line;

        auto *clear = new QToolButton;
        clear->setIcon(clearIcon);
        clear->setToolTip(QStringLiteral(" Clear line"));
        clear->setAccessibleName(QStringLiteral("Clear line %1").arg(n));
        // Clearing a line leaves the focus where it was, so the user can go on typing.
        clear->setFocusPolicy(Qt::NoFocus);
        connect(clear, &QToolButton::clicked, this, [this, n] { clearLine(n); });
        m_clear[size_t(row)] = clear;

        auto *send = new QPushButton(QStringLiteral("Send%1").arg(n));
        send->setObjectName(QStringLiteral("Send%1").arg(n));
        send->setToolTip(QStringLiteral("Data transmitting button %1").arg(n));
        send->setCursor(Qt::PointingHandCursor);
        connect(send, &QPushButton::clicked, this, [this, n] { transmit(n); });
        m_send[size_t(row)] = send;

        grid->addWidget(line, row, 0);
        grid->addWidget(clear, row, 1);
        // The first two lines alone have a size counter. On the others columns 2 and 3 stay empty,
        // and the send button keeps its place in column 4.
        if (n <= 2) {
            auto *counter =
                readOnlyNumber(QStringLiteral("Data input line %1 counter").arg(n), {}, 5);
            counter->setObjectName(QStringLiteral("LineCounter%1").arg(n));
            m_counters[size_t(row)] = counter;
            grid->addWidget(new QLabel(QStringLiteral("Data size")), row, 2);
            grid->addWidget(counter, row, 3);
        }
        grid->addWidget(send, row, 4);
    }
    // The counters follow every change of the text, so they also agree with
    // it whenever the line takes the focus. They count the bytes on the wire
    // and stay empty while the line holds a character it cannot send.
    const auto count = [this](int n) {
        // The signal comes with the line's number, and a line above 2 has no counter to write to.
        if (n > 2)
            return;
        // A size of 0 is shown as "0", while no size leaves the field blank, so the two can be
        // told apart.
        const std::optional<qsizetype> size = m_model.wireSize(n);
        m_counters[size_t(n - 1)]->setText(size ? QString::number(*size) : QString());
    };
    connect(&lines, &InputLines::wireSizeChanged, this, count);
    // The signal reports later changes; these calls show the sizes of the text the model already
    // holds.
    count(1);
    count(2);

    m_binary = new QCheckBox(QStringLiteral("Binary data"));
    m_binary->setObjectName(QStringLiteral("BinaryInput"));
    m_binary->setToolTip(QStringLiteral("In a data mode, send the line as bytes typed in "
                                        "hexadecimal pairs, such as 41 42 0D 0A"));
    connect(m_binary, &QCheckBox::toggled, &lines, &InputLines::setBinaryInput);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_binary);
    bottom->addStretch(1);
    bottom->addWidget(buildFrameCount(pacer));
    // The input lines fill rows 0 to kLineCount - 1, so this is the next free row; it spans all
    // five columns.
    grid->addLayout(bottom, InputLines::kLineCount, 0, 1, 5);
}

// Builds the frame and byte totals with their reset button. Both fields start at 0 and are next
// written when the counter signals.
QWidget *InputLinesPanel::buildFrameCount(ui::DisplayPacer &pacer)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frameCount = readOnlyNumber(QStringLiteral("Data frames received (*DR and *DC)"),
                                  QStringLiteral("0"), 7);
    m_frameCount->setObjectName(QStringLiteral("FrameCount"));
    m_frameBytes = readOnlyNumber(QStringLiteral("Bytes of data in the frames received"),
                                  QStringLiteral("0"), 9);
    m_frameBytes->setObjectName(QStringLiteral("FrameBytes"));
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    reset->setObjectName(QStringLiteral("FrameCountReset"));
    reset->setToolTip(QStringLiteral("Count the received data frames from zero"));
    connect(reset, &QPushButton::clicked, &m_frames, &DataFrameCounter::reset);
    layout->addWidget(new QLabel(QStringLiteral("Rx frames")));
    layout->addWidget(m_frameCount);
    layout->addWidget(new QLabel(QStringLiteral("bytes")));
    layout->addWidget(m_frameBytes);
    layout->addWidget(reset);
    // A signal does not write the fields but asks the pacer to, which keeps a burst of frames from
    // costing a repaint for each. The totals are read when the update runs, not when it is asked
    // for, so it shows the latest values, and both fields change together.
    connect(&m_frames, &DataFrameCounter::counted, this, [this, &pacer] {
        pacer.schedule(m_frameCount, [this] {
            m_frameCount->setText(QString::number(m_frames.frames()));
            m_frameBytes->setText(QString::number(m_frames.bytes()));
        });
    });
    return box;
}

QString InputLinesPanel::line1Text() const
{
    return m_model.line1Text();
}

void InputLinesPanel::setLine1(const QString &text)
{
    m_model.setLine1(text);
}

// The send button's enabled state decides for Enter as well: while it is disabled, the request is
// dropped and the text stays in the line.
void InputLinesPanel::transmit(int line)
{
    if (sendButton(line)->isEnabled())
        m_model.send(line);
}

// Goes to the model and not to the field, as the model holds the text.
void InputLinesPanel::clearLine(int line)
{
    m_model.clear(line);
}

} // namespace zmt::console
