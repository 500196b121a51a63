#pragma once

#include <QString>

namespace tcern {

// The program's four-part version, e.g. "1.0.0.0".
QString GetBuildInfo();

} // namespace tcern
