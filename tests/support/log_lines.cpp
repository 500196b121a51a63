/*
 * Builds the expected lines of an error log. description holds the fixed texts of kinds 1 to 6,
 * and start builds the shared "Registro:… Sequência:…" prefix used by both logLine and logLine7.
 */
#include "support/log_lines.h"

#include <gtest/gtest.h>

namespace tcern::test {

namespace {

QString description(int erro)
{
    switch (erro) {
    case 1:
        return QStringLiteral("Campo Vazio");
    case 2:
        return QStringLiteral("Tabela Vazia");
    case 3:
        return QStringLiteral("Registro não Encontrado");
    case 4:
        return QStringLiteral("Informação do Registro Inválida");
    case 5:
        return QStringLiteral("Código da Receita não pode Receber Movimento");
    case 6:
        return QStringLiteral("Receita Realizada no Exercício inferior a do Bimestre");
    default:
        // Any other kind records a non-fatal test failure and gives an empty description, so the
        // line still builds but will not match.
        ADD_FAILURE() << "no log line of kind " << erro << " here (kind 7: logLine7)";
        return QString();
    }
}

QString start(int reg, int seq)
{
    return QStringLiteral("Registro:") + QString::number(reg) + QStringLiteral(" Sequência:")
           + QString::number(seq);
}

} // namespace

QString logLine(int reg, int seq, int erro, const QString &campo)
{
    // No space comes before "(Campo:". For example, logLine(1, 2, 1, "ANO") gives "Registro:1
    // Sequência:2 Erro:1 Descrição do Erro: Campo Vazio(Campo:ANO)".
    return start(reg, seq) + QStringLiteral(" Erro:") + QString::number(erro)
           + QStringLiteral(" Descrição do Erro: ") + description(erro) + QStringLiteral("(Campo:") + campo
           + QLatin1Char(')');
}

QString logLine7(int reg, int seq, const QString &campo, const QString &tabela)
{
    // Unlike logLine, a space follows "Erro:" and no kind number is written.
    return start(reg, seq) + QStringLiteral(" Erro: ") + campo + QStringLiteral(" Nº ") + tabela
           + QStringLiteral(" Inválido");
}

} // namespace tcern::test
