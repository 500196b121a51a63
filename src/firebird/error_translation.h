#pragma once

#include "base/user_port.h"

#include <QString>

#include <functional>

namespace tcern {

// Turns an error text of the database into the suite's messages: one
// message per matching keyword, in a fixed order; a blocked-database error
// is checked against CADCLI on a temporary connection built from the
// configuration file at iniPath. requestEnd is called when the error is a
// deadlock, after its message (the application must end). Always returns
// true, so that the caller goes on with its default handling.
bool Traduz_Erro_Banco(const QString &message, UserPort &port, const QString &iniPath,
                       const std::function<void()> &requestEnd = {});

} // namespace tcern
