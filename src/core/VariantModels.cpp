#include "core/ModelTable.h"

namespace zmt::core {

// The shipped build offers the six rows alone. A build for a variant names a
// file of its own in ZMT_VARIANT_MODELS that defines its rows here (see the
// README).
const std::span<const TVariantModel> VariantModels{};

} // namespace zmt::core
