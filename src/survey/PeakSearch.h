#pragma once

#include "survey/Sweep.h"

#include <QList>
#include <optional>

namespace zmt::survey {

// The peaks of a sweep, strongest first (of equal levels the lower channel
// first). A peak is a run of channels at one level, higher than the channels
// on either side of the run (or at the range's edge), above the -140 dBm of
// no measurement; the run's first channel stands for it.
QList<int> peakChannels(const Sweep &sweep);

// The strongest channel of the sweep, the first of the peaks.
std::optional<int> strongestChannel(const Sweep &sweep);

// The peak ranked just below the channel's place (the next weaker one), or
// just above it (the next stronger one): a channel that is no peak, or no
// longer one, is placed by its level in the sweep. Nothing when no peak is
// left that way; a channel outside the sweep goes to the strongest peak next
// and to nothing previous.
std::optional<int> nextPeak(const Sweep &sweep, int channel);
std::optional<int> previousPeak(const Sweep &sweep, int channel);

} // namespace zmt::survey
