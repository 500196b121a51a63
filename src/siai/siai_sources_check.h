#pragma once

#include <QSet>
#include <QString>

namespace tcern {

class UserPort;

// Before anything is written, the fiscal-report files that the ticked SIAI
// annexes read must be there, for the chosen bimester and in units (not
// thousands). Shows the first failure and returns false.
bool checkSiaiSourceFiles(const QString &dataFolder, const QSet<QString> &boxes, int bimIndex,
                          UserPort &port);

} // namespace tcern
