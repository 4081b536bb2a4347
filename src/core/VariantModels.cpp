#include "core/ModelTable.h"

namespace zmt::core {

// A build for a variant adds its rows here, each with a channel plan of its
// own (see the README). The shipped build offers the six rows alone.
const std::span<const TVariantModel> VariantModels{};

} // namespace zmt::core
