/*
 * Attaches db to the copied current-year database, points the writer at out with the fixed clock,
 * and loads the revenue code table from TABDEF. install is declared before db, so its copies exist
 * when db attaches. entity, consolidated and fund fill in the RunState, and context() bundles the
 * members for a generator.
 */
#include "support/generator_test.h"

#include <QFile>

namespace tcern::test {

GeneratorTest::GeneratorTest() : db(fb::Database::attach(install.databasePath(install.year())))
{
    // The output folder is given with a trailing separator, so the writer can append file names
    // directly.
    writer.setOutputFolder(out.path() + QLatin1Char('/'));
    writer.setClock([] { return fixedStamp(); });
    courtTable.load(install.tableFolder() + QStringLiteral("/CODRE_TCE_RN.XML"));
    st.ano = QString::number(install.year());
    st.tipo = QStringLiteral("O");
}

void GeneratorTest::entity(const QString &empresa, const QString &codorgao, const QString &nomeorgao)
{
    // Clearing the filter keeps a fund chosen earlier from narrowing this entity. st.fundo itself
    // is left as it was.
    st.fundFilter = false;
    st.empresa = empresa;
    st.codorgao = codorgao;
    st.nomeorgao = nomeorgao;
}

void GeneratorTest::consolidated()
{
    entity(QStringLiteral("0"), QStringLiteral("1001"), QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));
}

void GeneratorTest::fund(const QString &fundo, const QString &codorgao, const QString &nomeorgao)
{
    st.fundFilter = true;
    st.fundo = fundo;
    // Every fund of the town belongs to the city hall.
    st.empresa = QStringLiteral("1");
    st.codorgao = codorgao;
    st.nomeorgao = nomeorgao;
}

GeneratorContext GeneratorTest::context()
{
    return GeneratorContext{st, db, writer, port, paths, courtTable};
}

void GeneratorTest::sql(const QString &statement)
{
    db.executeImmediate(statement);
}

QStringList GeneratorTest::fileLines(const QString &name) const
{
    return linesOf(out.file(name));
}

QStringList GeneratorTest::logLines(const QString &name) const
{
    QString base = name;
    // "REC0312S.TXT" gives log_erro_REC0312S.dat. The suffix check ignores case, and any other
    // name is used whole.
    if (base.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        base.chop(4);
    const QString path = out.file(QStringLiteral("log_erro_") + base + QStringLiteral(".dat"));
    // A file with no findings has no log. This returns an empty list instead of the failure that
    // linesOf reports for a missing file.
    return QFile::exists(path) ? linesOf(path) : QStringList();
}

} // namespace tcern::test
