#pragma once

#include <QByteArray>
#include <QString>

namespace tcern {

// Court files, logs and INI files are Windows-1252 bytes. Qt has no codec
// for it without ICU, so the table is our own.

// A character outside Windows-1252 becomes '?'.
QByteArray toWindows1252(QStringView text);

// The five bytes Windows-1252 leaves undefined map to the C1 controls of the
// same value, as Windows itself does, so every byte survives a round trip.
QString fromWindows1252(QByteArrayView bytes);

} // namespace tcern
