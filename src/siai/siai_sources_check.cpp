/*
 * Checks, before a SIAI annex is imported, that the fiscal-report XML it reads has been generated
 * in the year's data folder for the chosen bimester and in units of R$ 1. Each public function
 * builds a Checker on the folder that code "D" resolves to and runs one check on it. A check loads
 * the XML into the Checker's single packet and reads fields from its first row. On the first
 * failed condition it shows a warning through the user port and returns false; true means every
 * condition held.
 */
#include "siai/siai_sources_check.h"

#include "base/error.h"
#include "base/user_port.h"
#include "config/local_path.h"
#include "config/paths.h"
#include "courtfile/generator_context.h"
#include "packets/data_packet.h"

namespace tcern {

namespace {

// Builds the opening of most warnings: needs("05", "06") gives "Para efetuar a importação para o
// Anexo 05 do Siai é necessário efetuar a Geração do Anexo 06 do RREO (Port.462)". The `of`
// argument lets a caller say "da" instead of "do".
QString needs(const char *annex, const char *report, const char *of = "do")
{
    return QStringLiteral("Para efetuar a importação para o Anexo ") + QLatin1String(annex)
           + QStringLiteral(" do Siai é necessário efetuar a Geração do Anexo ") + QLatin1String(report)
           + QLatin1Char(' ') + QLatin1String(of) + QStringLiteral(" RREO (Port.462)");
}

QString forBimester(const QString &head)
{
    return head + QStringLiteral(" para o Bimestre de Referência!!!");
}

QString inUnits(const QString &head)
{
    return head + QStringLiteral(" para o Bimestre de Referência em Unidade (R$ 1)!!!");
}

// Holds the folder, the chosen bimester both 1-based and as the index it was built from, and one
// packet that each load replaces.
class Checker {
public:
    // bimIndex counts from zero, so index 0 is compared with bimester 1 in the files.
    Checker(const QString &folder, int bimIndex, UserPort &port)
        : folder_(folder), bimestre_(bimIndex + 1), bimIndex_(bimIndex), port_(port)
    {
    }

    // Loads the file onto its first row; false when it is missing.
    bool load(const char *file)
    {
        const QString path = folder_ + QLatin1Char('\\') + QLatin1String(file);
        if (!localFileExists(path))
            return false;
        // Closing before loading drops whatever an earlier load left in the shared packet.
        packet_.close();
        packet_.load(path);
        packet_.open();
        packet_.first();
        return true;
    }

    qint64 field(const char *name) const { return packet_.field(QLatin1String(name)).asInteger(); }
    QString text(const char *name) const { return packet_.field(QLatin1String(name)).asString(); }
    // Only a unit field of exactly 1000 counts as thousands; any other value passes as units.
    bool inThousands(const char *name = "unidade") const { return field(name) == 1000; }

    // Always returns false, so a check can end with "return fail(...)".
    bool fail(const QString &message)
    {
        port_.showMessage(message, QStringLiteral("Atenção"), MessageIcon::Warning);
        return false;
    }

    // The usual check: the file is there, its bimester field is the chosen
    // one, and its values are in units.
    bool bimesterAndUnit(const char *file, const char *bimField, const char *unitField, const QString &head)
    {
        // A missing file and a wrong bimester give the same warning.
        if (!load(file) || field(bimField) != bimestre_)
            return fail(forBimester(head));
        if (inThousands(unitField))
            return fail(inUnits(head));
        return true;
    }

    bool anexo06()
    {
        const QString head = needs("06", "07");
        if (!load("RREO_ANX07_462.XML"))
            return fail(forBimester(head));
        // A bimester field that raises Error when read is taken as a file from an older module.
        // The user is told to regenerate it, yet the check does not fail here and goes on to the
        // unit test.
        bool older = false;
        qint64 bimestre = 0;
        try {
            bimestre = field("bimestre");
        } catch (const Error &) {
            older = true;
        }
        if (older)
            port_.showMessage(
                QStringLiteral("Efetue a atualização do Módulo RREO e gere o Anexo VII novamente!!!"),
                QStringLiteral("Atenção"), MessageIcon::Warning);
        else if (bimestre != bimestre_)
            return fail(forBimester(head));
        if (inThousands())
            return fail(inUnits(head));
        return true;
    }

    // The file holds 1 or 2 in "bim"; the check accepts 1 only, whatever
    // the chosen bimester.
    bool anexo12()
    {
        const QString head = needs("12", "16");
        if (!load("RREO_ANX16.XML") || (field("bim") != 1 && bimIndex_ != 6))
            return fail(forBimester(head));
        if (inThousands())
            return fail(inUnits(head));
        return true;
    }

    // Called in the third and sixth bimesters only.
    bool anexo16()
    {
        // Each condition has its own warning ending: a missing file, a generation that is not
        // half-yearly ("S"), the wrong half-year, or values in thousands.
        const QString head = QStringLiteral("Para efetuar a importação para o Anexo 16 do Siai é "
                                            "necessário efetuar a Geração do Anexo 02 do ");
        if (!load("P632AX02BMA.XML"))
            return fail(head + QStringLiteral("RGF (Port.462) para o Bimestre de Referência!!!"));
        if (text("tipogeracao") != QLatin1String("S"))
            return fail(head + QStringLiteral("RREO (Port.462) com o tipo Semestral!!!"));
        // The third bimester (index 2) needs the first half-year; any other index needs the
        // second.
        if (field("semestre") != (bimIndex_ == 2 ? 1 : 2))
            return fail(head + QStringLiteral("RREO (Port.462) para o Semestre de Referência!!!"));
        if (inThousands())
            return fail(inUnits(head + QStringLiteral("RREO (Port.462)")));
        return true;
    }

    bool anexo07()
    {
        // Only the missing-file warning says "da"; the bimester and unit warnings say "do".
        if (!load("RREO_ANX09_462.XML"))
            return fail(forBimester(needs("07", "09", "da")));
        const QString head = needs("07", "09");
        if (field("bim") != bimestre_)
            return fail(forBimester(head));
        if (inThousands())
            return fail(inUnits(head));
        return true;
    }

private:
    QString folder_;
    int bimestre_;
    int bimIndex_;
    UserPort &port_;
    DataPacket packet_;
};

} // namespace

namespace {

// Code "D" resolves to the year's ARQ folder under the data path.
Checker checker(const SourceCheckContext &ctx)
{
    return Checker(ctx.paths.Retorna_Caminho(QStringLiteral("D")), ctx.bimIndex, ctx.port);
}

} // namespace

bool fonteAnexo05(const SourceCheckContext &ctx)
{
    return checker(ctx).bimesterAndUnit("RREO_ANX6.XML", "bimestre", "unidade", needs("05", "06"));
}

bool fonteAnexo06(const SourceCheckContext &ctx)
{
    return checker(ctx).anexo06();
}

bool fonteAnexo07(const SourceCheckContext &ctx)
{
    return checker(ctx).anexo07();
}

bool fonteAnexo11(const SourceCheckContext &ctx)
{
    return checker(ctx).bimesterAndUnit("ANX10_577.XML", "BIM", "UNIDADE", needs("11", "10"));
}

bool fonteAnexo12(const SourceCheckContext &ctx)
{
    return checker(ctx).anexo12();
}

bool fonteAnexo16(const SourceCheckContext &ctx)
{
    return checker(ctx).anexo16();
}

} // namespace tcern
