#pragma once

namespace tcern {

class PathResolver;
class UserPort;
struct RunState;

namespace fb {
class Database;
}

// What a SIAI annex import works with: the run's state (its SIAI path,
// bimester, months, year and entity), the current year's database, the
// user port and the paths.
struct SiaiContext {
    RunState &state;
    fb::Database &Conexao;
    UserPort &port;
    const PathResolver &paths;
};

} // namespace tcern
