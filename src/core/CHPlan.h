#pragma once

#include "core/ModelTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zmt::core {

// How the module is reached: over the serial line alone ("Normal"), or with a
// LAN adapter's control connection beside it that carries the DTR control
// ("TCP/IP"). A model whose name holds "LAN" is a LAN variant.
enum class LinkKind { Normal, TcpIp };

// The values of the selected model; before any selection the Air Monitor
// works with channels 0 to 127 at full bar width.
struct TCurrentModel
{
    QString Name;
    int Row = -1;
    qint32 MinCh = 0;
    qint32 MaxCh = 127;
    TModelType UnitKind = TModelType::TxRx;
    qint32 GWidth = 100;
    qint32 Rate = 0;
    LinkKind linkKind = LinkKind::Normal;
};

// The models offered in the model selector and the one selected, for one
// running terminal. Selector indexes count the offered models.
class CHPlan
{
public:
    // `variants` are the rows a build adds to the six.
    explicit CHPlan(std::span<const TVariantModel> variants = VariantModels);

    // Offers the models for the destination named in the settings file and
    // returns their selector texts. Of the six, only "Europe" has models;
    // the variants of the destination follow them.
    QStringList FillModelList(const QString &destination);

    // Offers the one model of a table row (0 to 5), as the command-line tool
    // names a model; false for a row outside the table.
    bool offerRow(int row);

    // The stored frequency string, or an empty string when the index or the
    // channel lies outside the offered model's plan.
    QString ChannelFrequency(int selectorIndex, int channel) const;

    // Returns false and keeps the current model for an index that offers none.
    bool SelectModel(int selectorIndex);

    const QList<int> &OfferedModels() const { return m_offeredModels; }
    const TCurrentModel &CurrentModel() const { return m_currentModel; }
    // One of the models offered is a LAN variant.
    bool offersLanModel() const;

private:
    const TModel *offeredModel(int selectorIndex) const;
    const TModel &row(int number) const;

    std::span<const TVariantModel> m_variants;
    QList<int> m_offeredModels;
    TCurrentModel m_currentModel;
};

} // namespace zmt::core
