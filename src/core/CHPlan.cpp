#include "core/CHPlan.h"

namespace zmt::core {

namespace {

constexpr int kEuropeModel = 3;

} // namespace

QStringList CHPlan::FillModelList(const QString &destination)
{
    m_offeredModels.clear();
    if (destination == u"Europe")
        m_offeredModels.append(kEuropeModel);

    QStringList names;
    for (int row : std::as_const(m_offeredModels))
        names.append(QString::fromLatin1(ModelTable[std::size_t(row)].Name));
    return names;
}

bool CHPlan::offerRow(int row)
{
    if (row < 0 || std::size_t(row) >= ModelTable.size())
        return false;
    m_offeredModels = {row};
    return true;
}

QString CHPlan::ChannelFrequency(int selectorIndex, int channel) const
{
    const TModel *model = offeredModel(selectorIndex);
    if (!model || channel < 0 || std::size_t(channel) >= model->Hint.size())
        return {};
    return QString::fromLatin1(model->Hint[std::size_t(channel)]);
}

bool CHPlan::SelectModel(int selectorIndex)
{
    const TModel *model = offeredModel(selectorIndex);
    if (!model)
        return false;
    m_currentModel = {.Name = QString::fromLatin1(model->Name),
                      .Row = m_offeredModels[selectorIndex],
                      .MinCh = model->MinCh,
                      .MaxCh = model->MaxCh,
                      .UnitKind = model->UnitKind,
                      .GWidth = model->GWidth,
                      .Rate = model->Rate,
                      .linkKind = QLatin1String(model->Name).contains(QLatin1String("LAN"))
                                      ? LinkKind::TcpIp
                                      : LinkKind::Normal};
    return true;
}

const TModel *CHPlan::offeredModel(int selectorIndex) const
{
    if (selectorIndex < 0 || selectorIndex >= m_offeredModels.size())
        return nullptr;
    return &ModelTable[std::size_t(m_offeredModels[selectorIndex])];
}

} // namespace zmt::core
