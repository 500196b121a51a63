#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tcern"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TCERN_VERSION));
    QTextStream out(stdout);
    out << "tcern " << TCERN_VERSION
        << " - arquivos do TCE/RN\n"
           "usage: tcern --version\n";
    return 0;
}
