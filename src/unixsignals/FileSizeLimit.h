#pragma once

namespace zmt::unixsignals {

// A write past the file-size limit (ulimit -f) ends the program with SIGXFSZ
// unless the signal is ignored; ignored, the write fails with EFBIG, so the
// program can say what happened and leave its files whole. For the rest of
// the process.
void failWritesPastFileSizeLimit();

} // namespace zmt::unixsignals
