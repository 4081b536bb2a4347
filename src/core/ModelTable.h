#pragma once

#include <QtGlobal>
#include <array>
#include <span>

namespace zmt::core {

enum class TModelType : quint8 { TxRx = 0, Tx = 1, Rx = 2 };

// One module model the terminal knows.
struct TModel
{
    const char *Name;
    qint32 MinCh;
    qint32 MaxCh;
    TModelType UnitKind;
    // The model's channel plan: frequency strings in MHz, indexed by channel.
    std::span<const char *const> Hint;
    qint32 GWidth;
    qint32 Rate;
};

extern const std::array<const char *, 47> ChannelPlan429;
extern const std::array<const char *, 117> ChannelPlan434;

extern const std::array<TModel, 6> ModelTable;

} // namespace zmt::core
