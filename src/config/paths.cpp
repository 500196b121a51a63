/*
 * Turns a short code into a folder path built from the [VESK] section of the INI file, which is
 * read again on every call. When Servidor is set, serverPath builds workstation folders from
 * Diretorio_Servidor with backslashes, and database-side folders from Caminho_Base_Dados with the
 * configured separator, some prefixed by "server:". Otherwise localInstallationPath builds every
 * folder under Caminho_Base_Dados. Several codes also create their folder through makeFolder, so
 * resolving them touches the disk. Year-relative codes subtract from Ano, which must parse as a
 * 32-bit integer or the call throws.
 */
#include "config/paths.h"

#include "base/error.h"
#include "config/ini_file.h"
#include "config/local_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace tcern {

namespace {

const QString BS = QStringLiteral("\\");

struct Config {
    QString ano;       // Y
    QString servidor;  // SRV
    QString servidorT; // SRVT
    QString sep;       // S
    QString cbd;       // Caminho_Base_Dados
    QString ds;        // Diretorio_Servidor
    QString cbdT;      // Caminho_Base_Dados_TABDEF
    QString pl;        // suite root of cbd
    QString pw;        // suite root of ds
};

// The folder text up to and including the first "VESK_8" in any letter case,
// which the suite always writes back in upper case.
QString suiteRoot(const QString &folder)
{
    const QString root = QStringLiteral("VESK_8");
    // The text is cut after the match and not given a trailing separator: "c:\vesk_8\dados\" gives
    // "c:\VESK_8". Text without VESK_8 is returned unchanged.
    const qsizetype at = folder.indexOf(root, 0, Qt::CaseInsensitive);
    return at < 0 ? folder : folder.left(at) + root;
}

Config readConfig(const QString &iniPath)
{
    const IniFile ini(iniPath);
    const QString vesk = QStringLiteral("VESK");
    auto read = [&](const char *key, const QString &def = QString()) {
        return ini.readString(vesk, QLatin1String(key), def);
    };
    Config c;
    c.ano = read("Ano");
    c.servidor = read("Servidor");
    c.servidorT = read("ServidorTABDEF");
    c.sep =
        read("SO_Servidor", QStringLiteral("WINDOWS")) == QLatin1String("LINUX") ? QStringLiteral("/") : BS;
    c.cbd = read("Caminho_Base_Dados");
    c.ds = read("Diretorio_Servidor");
    c.cbdT = read("Caminho_Base_Dados_TABDEF");
    c.pl = suiteRoot(c.cbd);
    c.pw = suiteRoot(c.ds);
    // An empty TABDEF path falls back to the suite root, and an empty TABDEF server falls back to
    // the main server.
    if (c.cbdT.isEmpty())
        c.cbdT = c.pl;
    if (c.servidorT.isEmpty())
        c.servidorT = c.servidor;
    return c;
}

qint64 wholeNumber(const QString &text)
{
    // Only an optional sign followed by digits is accepted. An empty text, a lone "+" or "-", or
    // blanks such as " 2012" all throw.
    bool ok = !text.isEmpty();
    for (qsizetype i = 0; ok && i < text.size(); ++i) {
        const QChar ch = text.at(i);
        ok = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
             || (i == 0 && text.size() > 1 && (ch == QLatin1Char('-') || ch == QLatin1Char('+')));
    }
    const qint64 value = ok ? text.toLongLong(&ok) : 0;
    // Values are limited to the 32-bit range even though a 64-bit value is returned.
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Error(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    return value;
}

QString yearMinus(const QString &ano, qint64 k)
{
    return QString::number(wholeNumber(ano) - k);
}

// The offset of a "DA"/"BA" code: what follows the two letters, 1 when
// nothing does.
qint64 codeOffset(const QString &code)
{
    const QString rest = code.mid(2);
    // "DA" gives 1, "DA3" gives 3 and "BA-1" gives -1, so yearMinus moves one year forward. "DAX"
    // throws.
    return rest.isEmpty() ? 1 : wholeNumber(rest);
}

// 0 unless the code starts with B2A, B3A or B4A.
int earlierYearCode(const QString &code)
{
    for (int n = 2; n <= 4; ++n)
        if (code.startsWith(QStringLiteral("B%1A").arg(n)))
            return n;
    return 0;
}

// Creates the last level only: the year folder must already exist.
QString makeFolder(const QString &folder)
{
    QString local = localPath(folder);
    // Trailing slashes are dropped before the folder test and mkdir. The folder is returned as
    // configured, not in its local form.
    while (local.size() > 1 && local.endsWith(QLatin1Char('/')))
        local.chop(1);
    if (!QFileInfo(local).isDir() && !QDir().mkdir(local))
        throw Error(QStringLiteral("Não é possível criar o diretório: ") + folder);
    return folder;
}

QString withTabdef(const QString &folder, const QString &sep)
{
    // This avoids doubling a backslash, but the test only looks for a backslash: "C:\VESK_8" gives
    // "C:\VESK_8\TABDEF\".
    return folder.endsWith(BS) ? folder + QStringLiteral("TABDEF") + sep
                               : folder + sep + QStringLiteral("TABDEF") + sep;
}

QString serverPath(const Config &c, const QString &code)
{
    const QString &s = c.sep;
    const QString &y = c.ano;
    const QString arq = QStringLiteral("ARQ");
    const QString db = c.servidor + QLatin1Char(':') + c.cbd;
    const QString work = c.ds + arq + y + BS;   // year folder on the workstation
    const QString server = c.cbd + arq + y + s; // the same folder on the server

    // Exact codes are tested before the prefix codes. "BK", "BKA" and the like never start with
    // "BA", so they reach their own branches.
    if (code == u"D")
        return work;
    if (code == u"B")
        return db + arq + y + s;
    if (code.startsWith(u"DA"))
        return c.ds + arq + yearMinus(y, codeOffset(code)) + BS;
    if (code.startsWith(u"BA"))
        return db + arq + yearMinus(y, codeOffset(code)) + s;
    if (const int n = earlierYearCode(code))
        return db + arq + yearMinus(y, n) + s;
    if (code == u"TD")
        return withTabdef(c.pw, BS);
    if (code == u"TB")
        return c.servidorT + QLatin1Char(':') + withTabdef(c.cbdT, s);
    if (code == u"BK")
        return server;
    if (code == u"BKA")
        return c.cbd + arq + yearMinus(y, 1) + s;
    if (code == u"BKT")
        return server + QStringLiteral("TEMP") + s;
    if (code == u"BKAD")
        return makeFolder(work + QStringLiteral("BCK") + BS);
    if (code == u"BKAB") {
        // This creates the BCK folder on the workstation but returns the server-side path to it.
        makeFolder(work + QStringLiteral("BCK") + BS);
        return server + QStringLiteral("BCK") + s;
    }
    if (code == u"AP")
        return c.ds;
    if (code == u"TPD")
        return makeFolder(work + QStringLiteral("TEMP") + BS);
    if (code == u"TPB") {
        makeFolder(work + QStringLiteral("TEMP") + BS);
        return server + QStringLiteral("TEMP") + s;
    }
    if (code == u"DE")
        return makeFolder(work + QStringLiteral("EXPORTA") + BS);
    if (code == u"DI")
        return makeFolder(work + QStringLiteral("IMPORTA") + BS);
    if (code == u"RTM")
        return makeFolder(c.ds + QStringLiteral("RTM") + BS);
    if (code == u"EXE")
        return c.pw.endsWith(BS) ? c.pw : c.pw + BS;
    // An unknown code gives an empty path here, while the local layout sends it to the TABDEF
    // folder.
    return QString();
}

QString localInstallationPath(const Config &c, const QString &code)
{
    const QString &y = c.ano;
    const QString arq = QStringLiteral("ARQ");
    const QString year = c.cbd + arq + y + BS;

    // In the local layout the workstation and database folders coincide, so these codes all give
    // the year folder.
    if (code == u"B" || code == u"D" || code == u"BK")
        return year;
    if (code.startsWith(u"BA") || code.startsWith(u"DA"))
        return c.cbd + arq + yearMinus(y, codeOffset(code)) + BS;
    if (const int n = earlierYearCode(code))
        return c.cbd + arq + yearMinus(y, n) + BS;
    if (code == u"AP")
        return c.cbd;
    if (code == u"BKAD" || code == u"BKAB")
        return makeFolder(year + QStringLiteral("BCK") + BS);
    if (code == u"TPB" || code == u"TPD")
        return makeFolder(year + QStringLiteral("TEMP") + BS);
    if (code == u"DE")
        return makeFolder(year + QStringLiteral("EXPORTA") + BS);
    if (code == u"DI")
        return makeFolder(year + QStringLiteral("IMPORTA") + BS);
    if (code == u"RTM")
        return makeFolder(c.cbd + QStringLiteral("RTM") + BS);
    if (code == u"EXE")
        return c.pl.endsWith(BS) ? c.pl : c.pl + BS;
    // TD, TB and every code not matched above resolve to the TABDEF folder under the suite root.
    return withTabdef(c.pl, BS);
}

} // namespace

QString defaultIniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk.ini"));
}

PathResolver::PathResolver(QString iniPath) : iniPath_(std::move(iniPath)) { }

QString PathResolver::Retorna_Caminho(const QString &code) const
{
    const Config c = readConfig(iniPath_);
    // Codes match in any letter case. An empty Servidor selects the local layout.
    const QString upper = code.toUpper();
    return c.servidor.isEmpty() ? localInstallationPath(c, upper) : serverPath(c, upper);
}

QString PathResolver::currentDatabaseFile() const
{
    const QString path = Retorna_Caminho(QStringLiteral("B"));
    // With Ano 2012 this gives the "B" folder + "VESK2012.FDB", which carries the "server:" prefix
    // when a server is configured.
    return path + QStringLiteral("VESK") + readConfig(iniPath_).ano + QStringLiteral(".FDB");
}

QString PathResolver::previousDatabaseFile() const
{
    const QString path = Retorna_Caminho(QStringLiteral("BA"));
    // The previous year's file: "BA" means an offset of 1, matched by the year in the name.
    return path + QStringLiteral("VESK") + yearMinus(readConfig(iniPath_).ano, 1) + QStringLiteral(".FDB");
}

} // namespace tcern
