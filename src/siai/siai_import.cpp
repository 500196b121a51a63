/*
 * Implements the helpers shared by the SIAI annex imports and the session that wraps one import.
 * The key helpers build their keys from the RunState. AguardeVista shows the wait window from
 * construction until free() or destruction. SiaiAnnexSession opens a SiaiLink and a transaction in
 * its constructor and runs period queries, deletes and write-backs through it. Its destructor
 * rolls everything back unless commit() ran.
 */
#include "siai/siai_import.h"

#include "base/user_port.h"
#include "courtfile/run_state.h"
#include "packets/data_packet.h"
#include "packets/data_packet_values.h"

#include <cmath>

namespace tcern {

QString siaiYear(const RunState &state)
{
    // A MEXER of only spaces counts as unread, so the configuration's year is used.
    return state.mexer.trimmed().isEmpty() ? state.ano : state.mexer.trimmed();
}

QString BimReferencia(const RunState &state)
{
    return siaiYear(state) + state.bim;
}

QString anoMes(const QString &month, const QString &year)
{
    return month + year;
}

QString anoMesPrevisao(const RunState &state)
{
    // Only the bimester code's last character is used: bim "03" gives "PA03".
    return QStringLiteral("PA0") + state.bim.right(1);
}

SqlText filtroSiai(const RunState &state, const QString &alias)
{
    const SqlText filtro = state.filtroEmpresa();
    // For alias B the run's entity fragment is returned as built; any other alias goes through
    // withAlias.
    return alias == QLatin1String("B") ? filtro : filtro.withAlias(alias);
}

QString perguntaSubstituir(const QString &annex, const QString &bim)
{
    return QStringLiteral("Existem valores informados no Anexo ") + annex
           + QStringLiteral(" do Siai para o Bimestre ") + bim + QStringLiteral("!!!") + QLatin1Char('\r')
           + QStringLiteral("Deseja substituir?");
}

double ArredondaValor(int casas, double valor)
{
    // Non-finite values and decimal counts outside 0..15 come back unrounded, as do values the
    // parsing or scaling step rejects.
    if (!std::isfinite(valor) || casas < 0 || casas > 15)
        return valor;
    // Eighteen significant digits first, as the text the value is read from.
    const QString text = QString::number(valor, 'e', 17);
    const auto decimal = packet::parseDecimal(text);
    if (!decimal)
        return valor;
    const auto scaled = packet::toScaled(*decimal, casas);
    if (!scaled)
        return valor;
    // The scaled integer is divided back by 10^casas: casas 2 with a scaled value of 1235 gives
    // 12.35.
    return double(*scaled) / std::pow(10.0, casas);
}

AguardeVista::AguardeVista(UserPort &port, const QString &annex) : port_(port)
{
    port_.beginWait(QStringLiteral("Importando Anx.") + annex);
    port_.processEvents();
}

AguardeVista::~AguardeVista()
{
    free();
}

void AguardeVista::free()
{
    // shown_ keeps the destructor's call after an explicit free() from ending the wait a second
    // time.
    if (!shown_)
        return;
    shown_ = false;
    port_.endWait();
}

QString mensagemLinhaRecusada(const QString &annex, const QString &field, const QString &text)
{
    return QStringLiteral("O banco do Siai recusou o campo ") + field + QStringLiteral(" do Anexo ") + annex
           + QStringLiteral(". Nada foi gravado neste anexo.") + QLatin1Char('\r') + text;
}

SiaiAnnexSession::SiaiAnnexSession(SiaiContext &ctx, QString annex, QString table)
    : SiaiAnnexSession(ctx, std::move(annex), std::move(table), ctx.state.siaiPath)
{
}

SiaiAnnexSession::SiaiAnnexSession(SiaiContext &ctx, QString annex, QString table, const QString &siaiPath)
    : ctx_(ctx), annex_(std::move(annex)), table_(std::move(table))
{
    // If connecting throws, no transaction is begun, and the member link's own destructor closes
    // whatever was opened.
    link_.ConectarSiai(siaiPath);
    link_.beginTransaction();
}

SiaiAnnexSession::~SiaiAnnexSession()
{
    // Errors are swallowed because a destructor may run while another exception unwinds. After
    // commit() the rollback is skipped, and the link is already closed.
    try {
        if (!committed_)
            link_.rollback();
        link_.close();
    } catch (...) {
    }
}

QString SiaiAnnexSession::bimReferencia() const
{
    return BimReferencia(ctx_.state);
}

bool SiaiAnnexSession::periodHasRows()
{
    return link_.hasRows(QStringLiteral("SELECT * FROM ") + table_
                             + QStringLiteral(" WHERE BimReferencia = ?"),
                         {bimReferencia()});
}

bool SiaiAnnexSession::askReplace()
{
    return askReplace(perguntaSubstituir(annex_, ctx_.state.bim));
}

bool SiaiAnnexSession::askReplace(const QString &question)
{
    return ctx_.port.ask(question, QStringLiteral("Atenção"), MessageIcon::Question, false);
}

void SiaiAnnexSession::deletePeriod()
{
    link_.execute(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE BimReferencia = ?"),
                  {bimReferencia()});
}

void SiaiAnnexSession::queryPeriod(DataPacket &target)
{
    link_.query(target,
                QStringLiteral("SELECT * FROM ") + table_ + QStringLiteral(" WHERE BimReferencia = ?"),
                {bimReferencia()});
}

void SiaiAnnexSession::writeBack(DataPacket &target, const WritebackOptions &options,
                                 const QString &fieldColumn)
{
    writeBack(target, table_, options, fieldColumn);
}

void SiaiAnnexSession::writeBack(DataPacket &target, const QString &table, const WritebackOptions &options,
                                 const QString &fieldColumn)
{
    try {
        link_.writeBack(target, table, options);
    } catch (const WritebackRefused &refused) {
        const RowChange &row = refused.change();
        // When the refused change has no current values, the original ones name the field.
        const QList<QVariant> &values = row.current.isEmpty() ? row.original : row.current;
        const int column = target.columnIndex(fieldColumn);
        const QString field =
            column >= 0 && column < values.size() ? values.at(column).toString() : QString();
        // The refusal becomes an Error, leaving the session uncommitted so its destructor rolls
        // the whole annex back.
        throw Error(mensagemLinhaRecusada(annex_, field, refused.message()));
    }
}

void SiaiAnnexSession::commit()
{
    link_.commit();
    // committed_ is set only after a successful commit. If commit throws, the destructor's
    // rollback does nothing, because the link cleared its transaction flag first.
    committed_ = true;
    link_.close();
}

} // namespace tcern
