#pragma once

#include <QWidget>

namespace zmt::core {
class EncodingRule;
}
namespace zmt::ui {
class DisplayPacer;
class UserDialogs;
} // namespace zmt::ui

namespace zmt::tools {

class IssueRateGroup;
class SendTimeGroup;
class ToolsModel;
class TxDataDialog;

// The page of the console's "Tools" sub-tab: the "Command issue rate" and
// the "Data send time calculation" groups.
//
// "Generate Tx data" runs the transmission data dialog; on OK the data size
// follows the new line and line1Generated() carries the line ("@DT" and the
// dialog's result) for input line 1. A cancelled dialog changes nothing, and
// so does a character code the text encoding reads no character from, after
// a warning.
class ToolsPanel : public QWidget
{
    Q_OBJECT
public:
    ToolsPanel(ToolsModel &model, const core::EncodingRule &encoding, ui::UserDialogs &dialogs,
               ui::DisplayPacer &pacer, QWidget *parent = nullptr);

    IssueRateGroup *issueRate() const { return m_issueRate; }
    SendTimeGroup *sendTime() const { return m_sendTime; }
    TxDataDialog *txDataDialog() const { return m_txDataDialog; }

signals:
    void line1Generated(const QString &line);

private:
    void generateTxData();

    ToolsModel &m_model;
    ui::UserDialogs &m_dialogs;
    IssueRateGroup *m_issueRate;
    SendTimeGroup *m_sendTime;
    TxDataDialog *m_txDataDialog;
};

} // namespace zmt::tools
