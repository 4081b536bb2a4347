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

// A model that a build for one variant (a LAN variant, say: its name holds
// "LAN") adds to the six. It is offered after them, for its destination only,
// and counts as row 6, 7 ... in the order of the table.
struct TVariantModel
{
    const char *Destination;
    TModel Model;
};

// The variant rows of this build (VariantModels.cpp); the shipped build has none.
extern const std::span<const TVariantModel> VariantModels;

} // namespace zmt::core
