#pragma once

// A court-file generator on a private copy of the town fixture, called the
// way the run calls it, with a fixed clock:
//
//   class RevenueFile : public tcern::test::GeneratorTest {};
//   TEST_F(RevenueFile, Chamber)
//   {
//       entity("2", "2001", "CAMARA MUNICIPAL DE VILA NOVA");
//       bimester(2);
//       GeneratorContext ctx = context();
//       TXTRECBBAAS(ctx);
//       expectLines(fileLines("REC0312S.TXT"), {...});
//       expectLines(logLines("REC0312S.TXT"), {...});
//   }

#include "config/paths.h"
#include "courtfile/court_writer.h"
#include "courtfile/generator_context.h"
#include "courtfile/run_state.h"
#include "firebird/firebird.h"
#include "packets/data_packet.h"
#include "support/court_lines.h"
#include "support/fixture_install.h"
#include "support/log_lines.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace tcern::test {

// The members are public: a test's lambdas reach them through a reference
// to the fixture.
class GeneratorTest : public ::testing::Test {
public:
    // The fixture year's original files (tipo "O"); a test picks the entity
    // or fund and the bimester before generating.
    GeneratorTest();

    // What the run fills in for an entity ("0": the consolidated set) ...
    void entity(const QString &empresa, const QString &codorgao, const QString &nomeorgao);
    // ... for the consolidated set, under the city hall's organ ...
    void consolidated();
    // ... and for a fund of the city hall.
    void fund(const QString &fundo, const QString &codorgao, const QString &nomeorgao);
    // Bimester by the item of the window's list, 0..5.
    void bimester(int index) { st.setBimester(index); }

    // The context the run hands to a generator.
    GeneratorContext context();

    // A statement on the current year's database.
    void sql(const QString &statement);

    // The lines of a written file ("REC0312S.TXT"), and of its error log
    // (none when the file has no log).
    QStringList fileLines(const QString &name) const;
    QStringList logLines(const QString &name) const;

    FixtureInstall install;
    fb::Database db;
    ScriptedPort port;
    TempDir out;
    CourtWriter writer{port};
    PathResolver paths{install.iniPath()};
    // The court's revenue code table, loaded as the run loads it.
    DataPacket courtTable;
    RunState st;
};

} // namespace tcern::test
