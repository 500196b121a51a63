/*
 * Returns the version text fixed at build time through the TCERN_VERSION macro.
 */
#include "base/build_info.h"

namespace tcern {

QString GetBuildInfo()
{
    return QStringLiteral(TCERN_VERSION);
}

} // namespace tcern
