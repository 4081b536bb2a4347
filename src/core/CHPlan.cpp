/*
 * Keeps the list of offered models and a copy of the selected one's values. Models go by one
 * running number: first the rows of ModelTable, then the variants. m_offeredModels turns a
 * selector index into such a number, and row() turns the number into the model.
 */
#include "core/CHPlan.h"

#include <algorithm>

namespace zmt::core {

namespace {

constexpr int kEuropeModel = 3;

LinkKind linkKindOf(const TModel &model)
{
    // The match is case-sensitive.
    return QLatin1StringView(model.Name).contains(QLatin1StringView("LAN")) ? LinkKind::TcpIp
                                                                            : LinkKind::Normal;
}

} // namespace

// The span does not own its rows, so they must outlive the plan.
CHPlan::CHPlan(std::span<const TVariantModel> variants) : m_variants(variants) {}

// Replaces the offer but leaves the current model as it was until SelectModel() is called.
QStringList CHPlan::FillModelList(const QString &destination)
{
    m_offeredModels.clear();
    if (destination == u"Europe")
        m_offeredModels.append(kEuropeModel);
    for (std::size_t i = 0; i < m_variants.size(); ++i) {
        if (destination == QLatin1StringView(m_variants[i].Destination))
            m_offeredModels.append(int(ModelTable.size() + i));
    }

    QStringList names;
    for (int number : std::as_const(m_offeredModels))
        names.append(QString::fromLatin1(row(number).Name));
    return names;
}

bool CHPlan::offerRow(int row)
{
    if (row < 0 || std::size_t(row) >= ModelTable.size())
        return false;
    // The row is now the only offer, at selector index 0.
    m_offeredModels = {row};
    return true;
}

QString CHPlan::ChannelFrequency(int selectorIndex, int channel) const
{
    const TModel *model = offeredModel(selectorIndex);
    // The limit is the size of the frequency list, not MinCh and MaxCh.
    if (!model || channel < 0 || std::size_t(channel) >= model->Hint.size())
        return {};
    return QString::fromLatin1(model->Hint[std::size_t(channel)]);
}

bool CHPlan::SelectModel(int selectorIndex)
{
    const TModel *model = offeredModel(selectorIndex);
    if (!model)
        return false;
    // A copy, so a later change of the offer does not touch it.
    m_currentModel = {.Name = QString::fromLatin1(model->Name),
                      .Row = m_offeredModels[selectorIndex],
                      .MinCh = model->MinCh,
                      .MaxCh = model->MaxCh,
                      .UnitKind = model->UnitKind,
                      .GWidth = model->GWidth,
                      .Rate = model->Rate,
                      .linkKind = linkKindOf(*model)};
    return true;
}

bool CHPlan::offersLanModel() const
{
    return std::any_of(m_offeredModels.cbegin(), m_offeredModels.cend(),
                       [this](int number) { return linkKindOf(row(number)) == LinkKind::TcpIp; });
}

const TModel *CHPlan::offeredModel(int selectorIndex) const
{
    if (selectorIndex < 0 || selectorIndex >= m_offeredModels.size())
        return nullptr;
    return &row(m_offeredModels[selectorIndex]);
}

// The number is not checked against the variants: it must come from m_offeredModels.
const TModel &CHPlan::row(int number) const
{
    const auto index = std::size_t(number);
    return index < ModelTable.size() ? ModelTable[index]
                                     : m_variants[index - ModelTable.size()].Model;
}

} // namespace zmt::core
