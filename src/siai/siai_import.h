#pragma once

// What the SIAI annex imports share: the period keys, the entity fragment,
// the replacement question, the please-wait window, ArredondaValor, and
// one annex import as a unit of work on the SIAI database.
//
// An import runs in one transaction on the SIAI database: the delete of
// the period and every row written commit together when the import ends
// well, and any error rolls the annex back, so a failure never leaves a
// period with its old rows gone and its new rows half written. Annexes
// imported before the failing one stay.

#include "firebird/sql_text.h"
#include "siai/siai_context.h"
#include "siai/siai_link.h"

#include <QString>

namespace tcern {

class UserPort;
struct RunState;
class DataPacket;

// The year of the SIAI keys: the client row's MEXER, read by the run (the
// configuration's year when the run has not read it).
QString siaiYear(const RunState &state);

// BimReferencia: year + bimester code ("201203").
QString BimReferencia(const RunState &state);
// Annex 03's month key: month + year ("052012").
QString anoMes(const QString &month, const QString &year);
// Annex 03's forecast key: "PA0" + bimester digit ("PA03").
QString anoMesPrevisao(const RunState &state);

// The entity fragment of the imports under alias B, and under another
// alias ("E", "BB", "EE"). Empty for the consolidated set; the fund option
// does not change it.
SqlText filtroSiai(const RunState &state, const QString &alias = QStringLiteral("B"));

// "Existem valores informados no Anexo " + nn + " do Siai para o Bimestre "
// + bimester code + "!!!" + "\r" + "Deseja substituir?"
QString perguntaSubstituir(const QString &annex, const QString &bim);

// Rounds through fixed-point text: 18 significant digits, then `casas`
// decimals, halves away from zero.
double ArredondaValor(int casas, double valor);

// The please-wait window TfrmAguardeVista while an import works, with the
// caption "Importando Anx." + annex number.
class AguardeVista {
public:
    AguardeVista(UserPort &port, const QString &annex);
    ~AguardeVista();
    AguardeVista(const AguardeVista &) = delete;
    AguardeVista &operator=(const AguardeVista &) = delete;
    void free(); // earlier than the end of the scope

private:
    UserPort &port_;
    bool shown_ = true;
};

// One annex import on the SIAI database: opens the link and a transaction;
// commit() makes the annex's work final; leaving the scope without it
// rolls everything back and closes the link.
//
//   SiaiAnnexSession s(ctx, "05", "TABANEXO05MOVIMENTO");
//   if (s.periodHasRows() && !s.askReplace()) return;     // skipped
//   s.deletePeriod();
//   DataPacket target; s.queryPeriod(target);
//   DataPacket campos; s.link().query(campos, "select * from tabanexo05campos ORDER BY CAMPO ASC");
//   AguardeVista wait(ctx.port, "05");
//   ... append rows, s.writeBack(target) after each ...
//   s.commit();
class SiaiAnnexSession {
public:
    SiaiAnnexSession(SiaiContext &ctx, QString annex, QString table);
    // On another SIAI file than the run's.
    SiaiAnnexSession(SiaiContext &ctx, QString annex, QString table, const QString &siaiPath);
    ~SiaiAnnexSession();
    SiaiAnnexSession(const SiaiAnnexSession &) = delete;
    SiaiAnnexSession &operator=(const SiaiAnnexSession &) = delete;

    SiaiLink &link() { return link_; }
    const QString &annex() const { return annex_; }
    const QString &table() const { return table_; }
    QString bimReferencia() const;

    // "SELECT * FROM " + table + " WHERE BimReferencia = ?" has a row.
    bool periodHasRows();
    // The replacement question (or the annex's own text); true for Yes.
    bool askReplace();
    bool askReplace(const QString &question);
    // "DELETE FROM " + table + " WHERE BimReferencia = ?"
    void deletePeriod();
    // The period's rows of the target table.
    void queryPeriod(DataPacket &target);

    // Writes the target's pending rows. A row the database refuses ends the
    // import with a message naming the annex, the row's field (the column
    // `fieldColumn`) and the database's text.
    void writeBack(DataPacket &target, const WritebackOptions &options = {},
                   const QString &fieldColumn = QStringLiteral("Campo"));
    void writeBack(DataPacket &target, const QString &table, const WritebackOptions &options,
                   const QString &fieldColumn);

    // The annex's work is final.
    void commit();

private:
    SiaiContext &ctx_;
    QString annex_;
    QString table_;
    SiaiLink link_;
    bool committed_ = false;
};

// The message for a row the SIAI database refused.
QString mensagemLinhaRecusada(const QString &annex, const QString &field, const QString &text);

} // namespace tcern
