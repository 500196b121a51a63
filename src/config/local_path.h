#pragma once

#include <QString>

namespace tcern {

// The configuration file and the resolver come from a Windows suite: their
// paths use backslashes, and the suite's files are named without regard to
// letter case (ARQ2012 and arq2012 are one folder there). On other systems
// a path must be turned into the local form before it touches the file
// system: a backslash becomes a folder separator and each component that
// exists under another letter case is replaced by its name on disk;
// components that do not exist are kept as written, so the result still
// names the file to be created. On Windows the path is returned unchanged.
QString localPath(const QString &path);

// True when the path names an existing file (not a folder), found as
// localPath finds it.
bool localFileExists(const QString &path);

} // namespace tcern
