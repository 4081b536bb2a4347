/*
 * Creates the three tools as its children and wires them by signals, so that none of them needs to
 * know another.
 */
#include "tools/ToolsModel.h"

#include <algorithm>
#include <limits>

namespace zmt::tools {
namespace {

int intervalFor(const SendTime &result)
{
    return int(std::min<qint64>(result.totalMs, std::numeric_limits<int>::max()));
}

} // namespace

ToolsModel::ToolsModel(engine::FeatureLink &link, std::unique_ptr<engine::Ticker> IssueTimer,
                       QObject *parent)
    : QObject(parent), m_issueRate(new CommandIssueRate(link, std::move(IssueTimer), this)),
      m_calculator(new SendTimeCalculator(link, this)), m_errorRate(new ErrorRateReadout(this))
{
    // The calculator's constructor emits nothing, so its first total, 2269 for the defaults, is
    // copied here.
    m_issueRate->setInterval(intervalFor(m_calculator->result()));
    connect(m_calculator, &SendTimeCalculator::calculated, this,
            [this] { m_issueRate->setInterval(intervalFor(m_calculator->result())); });
    // runStarted comes before the first transmitted, so the read-out is cleared before it receives
    // count 1.
    connect(m_issueRate, &CommandIssueRate::runStarted, m_errorRate, &ErrorRateReadout::startRun);
    connect(m_issueRate, &CommandIssueRate::transmitted, m_errorRate, &ErrorRateReadout::setSent);
}

} // namespace zmt::tools
