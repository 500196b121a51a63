#pragma once

// A workbench started on a copy of the town fixture, with the court's code
// tables in place and a scripted user port.

#include "config/ini_file.h"
#include "run/generation_run.h"
#include "run/workbench.h"
#include "support/court_lines.h"
#include "support/fixture_install.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <QDir>

#include <memory>

namespace tcern::test {

// Records what the run asked of the window.
struct RecordingWindow : RunWindow {
    QStringList calls;
    void focusFund() override { calls << QStringLiteral("focusFund"); }
    void focusFolder() override { calls << QStringLiteral("focusFolder"); }
    void lockControls(bool locked) override
    {
        calls << (locked ? QStringLiteral("lock") : QStringLiteral("unlock"));
    }
};

class RunFixture {
public:
    // start: run the workbench's start-up (a window test leaves it to the
    // window).
    explicit RunFixture(bool start = true)
    {
        wb = std::make_unique<Workbench>(install.iniPath(), port);
        if (start)
            started = wb->FormShow();
        port.messages.clear();
    }

    // Options of a run on the consolidated set into the fixture's output
    // folder.
    RunOptions options() const
    {
        RunOptions o;
        o.entityLine = QStringLiteral("0000 - CONSOLIDADO");
        o.outputFolder = out.path() + QLatin1Char('/');
        return o;
    }

    void sql(const QString &statement) { wb->Conexao().executeImmediate(statement); }

    // The generator tests' clock (fixedStamp) on the workbench's writer.
    void fixClock()
    {
        wb->writer().setClock([] { return fixedStamp(); });
    }

    // The SIAI file of the town, as the "Import.Siai" button records it.
    void recordSiaiPath(const QString &path) const
    {
        IniFile ini(install.iniPath());
        ini.writeString(QStringLiteral("SIAI2012 08.123.456/0001-50"), QStringLiteral("Caminho"), path);
        ini.save();
    }

    bool outputEmpty() const { return QDir(out.path()).isEmpty(); }

    FixtureInstall install;
    ScriptedPort port;
    std::unique_ptr<Workbench> wb;
    RecordingWindow window;
    TempDir out;
    bool started = false;
};

} // namespace tcern::test
