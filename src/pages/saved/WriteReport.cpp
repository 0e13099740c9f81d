/*
 * Passes the outcome of a list write on to the platform's reporting; a result without a path is
 * ignored.
 */
#include "WriteReport.h"

#include "platform/WriteFailure.h"

namespace saved {

void reportWrite(const WriteResult &result)
{
    if (result.path.isEmpty())
        return;
    if (result)
        platform::reportWriteSuccess(result.path);
    else
        platform::reportWriteFailure(result.path);
}

} // namespace saved
