#pragma once

#include <functional>

namespace tcern {

class CourtWriter;
class DataPacket;
class PathResolver;
class UserPort;
struct RunState;

namespace fb {
class Database;
}

// What a court-file generator works with: the run's state, the current
// year's database, the writer, the user port, the paths and the court's
// revenue code table loaded at the start of the run.
struct GeneratorContext {
    RunState &state;
    fb::Database &Conexao;
    CourtWriter &writer;
    UserPort &port;
    const PathResolver &paths;
    DataPacket &QrAux1;
};

using Generator = std::function<void(GeneratorContext &)>;

} // namespace tcern
