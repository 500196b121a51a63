#pragma once

// Expected lines of a court file's error log ("log_erro_<file>.dat").

#include <QString>

namespace tcern::test {

// A finding of kind 1 to 6:
//   "Registro:<reg> Sequência:<seq> Erro:<erro> Descrição do Erro: <description>(Campo:<campo>)"
// with the description of the kind written here, so a changed description
// shows up in the tests.
QString logLine(int reg, int seq, int erro, const QString &campo);

// A finding of kind 7, a code or document refused:
//   "Registro:<reg> Sequência:<seq> Erro: <campo> Nº <tabela> Inválido"
QString logLine7(int reg, int seq, const QString &campo, const QString &tabela);

} // namespace tcern::test
