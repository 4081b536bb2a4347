/*
 * Puts the two groups on one page and takes a generated text from the dialog through the
 * calculator to line1Generated().
 */
#include "tools/widgets/ToolsPanel.h"

#include "tools/ToolsModel.h"
#include "tools/widgets/IssueRateGroup.h"
#include "tools/widgets/SendTimeGroup.h"
#include "tools/widgets/TxDataDialog.h"
#include "ui/UserDialogs.h"

#include <QVBoxLayout>

namespace zmt::tools {

// The dialog is created once and kept as a child, which is how the user's choices last from one
// press to the next.
ToolsPanel::ToolsPanel(ToolsModel &model, const core::EncodingRule &encoding,
                       ui::UserDialogs &dialogs, ui::DisplayPacer &pacer, QWidget *parent)
    : QWidget(parent), m_model(model), m_dialogs(dialogs),
      m_issueRate(new IssueRateGroup(model.issueRate(), model.errorRate(), pacer, this)),
      m_sendTime(new SendTimeGroup(model.calculator(), pacer, this)),
      m_txDataDialog(new TxDataDialog(encoding, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_issueRate);
    layout->addWidget(m_sendTime);
    layout->addStretch(1);
    connect(m_sendTime, &SendTimeGroup::generateRequested, this, &ToolsPanel::generateTxData);
}

void ToolsPanel::generateTxData()
{
    if (m_dialogs.runModal(*m_txDataDialog) != QDialog::Accepted)
        return;
    QString refusal;
    // The text is made only now, after OK, from what the dialog's fields hold.
    const std::optional<QString> txData = m_txDataDialog->generate(&refusal);
    if (!txData) {
        m_dialogs.warn(refusal);
        return;
    }
    // takeTxData() runs before the signal goes out, so the calculator has already taken the new
    // text when a listener receives the line.
    emit line1Generated(m_model.calculator().takeTxData(*txData));
}

} // namespace zmt::tools
