/*
 * Sets SIGXFSZ to SIG_IGN, which programs started later through exec inherit as well.
 */
#include "unixsignals/FileSizeLimit.h"

#include <csignal>

namespace zmt::unixsignals {

void failWritesPastFileSizeLimit()
{
    struct sigaction action
    {
    };
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace zmt::unixsignals
