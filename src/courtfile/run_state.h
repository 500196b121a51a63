#pragma once

#include "firebird/sql_text.h"

#include <QDate>
#include <QString>

namespace tcern {

// The state of the current generation run, as the generators and the SIAI
// imports read it. The window shows it; the run fills it.
struct RunState {
    QString ano;      // year of the databases, four digits
    int bimIndex = 0; // 0..5, the item of "Bimestre de Refêrencia"
    QString bim;      // "01" .. "06"
    QString mes1;     // first month of the bimester, two digits
    QString mes2;     // second month
    QString tipo;     // "O" original, "R" re-generation
    bool fundFilter = false;
    QString fundo;     // fund code of the fund filter
    QString empresa;   // entity code without leading zeros; "0" = consolidated
    QString codorgao;  // TCE/RN organ code of the entity or fund
    QString nomeorgao; // its name
    QString mexer;     // year of the client row (CADCLI.MEXER)
    QString cgc;       // the municipality's CNPJ (CADCLI.CGC)
    QString siaiPath;  // the SIAI database of the run, when an annex is imported

    // Sets bim, bimIndex and the month pair from the item index.
    void setBimester(int index);

    // The bimester's first and last day in the year `ano` (the last day of
    // February by the leap-year rule of the writer's AnoBiSexto).
    QDate inicioBimestre() const;
    QDate fimBimestre() const;

    // The filter of the layouts under alias B: the entity, nothing for the
    // consolidated set, or the fund.
    SqlText filtro() const;
    // The entity filter alone, as the SIAI imports take it.
    SqlText filtroEmpresa() const;
};

} // namespace tcern
