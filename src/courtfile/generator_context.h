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

// What the check of a file's or an annex's sources reads before the run
// fixes its state: the paths, the user port for the message that stops the
// run, and the chosen bimester (0..5).
struct SourceCheckContext {
    const PathResolver &paths;
    UserPort &port;
    int bimIndex;
};

// True when the sources are fit; otherwise the user has seen why.
using SourceCheck = bool (*)(const SourceCheckContext &);

} // namespace tcern
