/*
 * Writes court files one at a time. CRIAR_ARQ removes old output, adds a Writing line to the
 * result list and opens a temporary file. writeRecord appends Windows-1252 lines to that file.
 * FECHA_ARQ closes it, renames it to its final name and fills in the list line. abandon drops it
 * instead. Log_erro appends to the log named after the current file, and its error count decides
 * the final state. pending_ marks the span between CRIAR_ARQ and FECHA_ARQ or abandon.
 */
#include "courtfile/court_writer.h"

#include "base/error.h"
#include "base/user_port.h"
#include "base/windows1252.h"
#include "config/local_path.h"
#include "courtfile/court_file_name.h"
#include "courtfile/formatters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcern {

namespace {

const QString kTempSuffix = QStringLiteral(".tmp");

// Size column: whole kilobytes, halves to the even neighbour.
QString sizeText(qint64 bytes)
{
    qint64 kb = bytes / 1024;
    const qint64 rest = bytes % 1024;
    // Rounding examples: 1536 bytes gives 1 kb with rest 512; 1 is odd, so the result is 2 Kb.
    // 2560 bytes stays 2 Kb. 1600 bytes (rest 576) gives 2 Kb.
    if (rest > 512 || (rest == 512 && kb % 2 != 0))
        ++kb;
    return QString::number(kb) + QStringLiteral(" Kb");
}

void removeExisting(const QString &path)
{
    QFile file(path);
    // A file that does not exist is no error. Only one that exists and cannot be removed throws.
    if (file.exists() && !file.remove())
        throw Error(QStringLiteral("Não foi possível excluir o arquivo ") + path + QStringLiteral(": ")
                    + file.errorString());
}

} // namespace

QString headerRecord(const QString &name, const HeaderFields &fields, int fillerWidth, const QDateTime &stamp,
                     int seq, HeaderStamp order)
{
    const QString time = stamp.time().toString(QStringLiteral("HH:mm:ss"));
    const QString date = stamp.date().toString(QStringLiteral("dd/MM/yyyy"));
    // "0" and the name are padded to 11. TamString never cuts, so a longer name widens the header.
    QString line = TamString(QLatin1Char('0') + name, 11);
    line += fields.ano;
    line += fields.bim;
    line += fields.tipo;
    if (order == HeaderStamp::TimeThenDate)
        line += time + date;
    else
        line += date + time;
    line += fields.codorgao;
    // Only the organ name is cut. Year, bimester, type and organ code keep the width the caller
    // gives them.
    line += TamString(fields.nomeorgao.left(100), 100);
    line += Vazio(fillerWidth);
    // Sequence 1 becomes "0000000001".
    line += TamValor(QString::number(seq), 10);
    return line;
}

QString descricaoErro(int erro)
{
    // Kind 7 never uses this text: Log_erro writes its own message for it.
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
    case 7:
        return QStringLiteral("Receita não encontrada na Tabela do TCE/RN");
    default:
        return QString();
    }
}

CourtWriter::CourtWriter(UserPort &port) : port_(port) { }

CourtWriter::~CourtWriter()
{
    abandon();
}

void CourtWriter::setOutputFolder(const QString &folder)
{
    folder_ = folder;
    // Names are appended to the folder text as they are.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('\\')) && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('\\');
}

void CourtWriter::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

QDateTime CourtWriter::now() const
{
    // A replaced clock fixes both the header stamp and the "Data" column.
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

QString CourtWriter::resolve(const QString &fileName) const
{
    return localPath(folder_ + fileName);
}

QString CourtWriter::filePath() const
{
    // Between clear() and the assignment in CRIAR_ARQ, the path is derived from arq_ instead.
    return finalPath_.isEmpty() ? resolve(arq_) : finalPath_;
}

QString CourtWriter::logPath() const
{
    // The log name follows arq_, so it always belongs to the current file.
    return resolve(logNameOf(arq_));
}

QString CourtWriter::seqText() const
{
    return TamValor(QString::number(seq_), 10);
}

bool CourtWriter::isOpen() const
{
    return pending_;
}

void CourtWriter::CRIAR_ARQ(const QString &arqu)
{
    // Removes an earlier unfinished temporary file before its state is overwritten.
    abandon();

    error_ = 0;
    arq_ = arqu + QStringLiteral(".TXT");
    descErro_ = arqu;
    finalPath_.clear();

    // Both removals run before the list line is added, so a failure here throws without leaving a
    // Writing line.
    removeExisting(logPath());
    removeExisting(resolve(arq_));

    ResultLine line;
    line.fileName = arq_;
    line.state = FileState::Writing;
    // The row is kept so that FECHA_ARQ updates this same line.
    row_ = results_.append(line);
    port_.processEvents();

    // Resolved again: the old file, found whatever its letter case, is gone.
    finalPath_ = resolve(arq_);
    tempPath_ = finalPath_ + kTempSuffix;
    const QFileInfo target(finalPath_);
    // Checking the folder gives a clearer message than the open failure that would follow.
    if (!target.dir().exists())
        throw Error(QStringLiteral("A pasta ") + target.dir().path()
                    + QStringLiteral(" não existe; o arquivo ") + finalPath_
                    + QStringLiteral(" não pode ser criado."));
    auto file = std::make_unique<QFile>(tempPath_);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível criar o arquivo ") + tempPath_ + QStringLiteral(": ")
                    + file->errorString());
    file_ = std::move(file);
    // pending_ is set only after the open succeeds. A throw above leaves abandon with nothing to
    // remove.
    pending_ = true;
}

void CourtWriter::writeRecord(const QString &line)
{
    if (!file_)
        throw Error(QStringLiteral("Nenhum arquivo aberto para gravar o registro."));
    QString record = line;
    // Each CR or LF is replaced by exactly one blank rather than removed, so the record keeps its
    // width.
    record.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray bytes = toWindows1252(record);
    bytes.append("\r\n", 2);
    // The flush after every record means a write failure surfaces on the record that caused it.
    if (file_->write(bytes) != bytes.size() || !file_->flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo ") + tempPath_ + QStringLiteral(": ")
                    + file_->errorString());
    port_.processEvents();
}

void CourtWriter::FECHA_ARQ()
{
    if (!pending_)
        throw Error(QStringLiteral("Nenhum arquivo aberto para fechar."));
    if (file_) {
        file_->close();
        // Closing flushes the buffered data, so an error may first appear here. Its reason is read
        // before reset destroys the QFile.
        const bool failed = file_->error() != QFileDevice::NoError;
        const QString reason = file_->errorString();
        file_.reset();
        if (failed)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo ") + tempPath_
                        + QStringLiteral(": ") + reason);
    }
    // QFile::rename fails when the target exists, so the final name is cleared first.
    removeExisting(finalPath_);
    QFile temp(tempPath_);
    if (!temp.rename(finalPath_))
        throw Error(QStringLiteral("Não foi possível renomear o arquivo ") + tempPath_
                    + QStringLiteral(" para ") + finalPath_ + QStringLiteral(": ") + temp.errorString());
    // Cleared only after the rename. On an earlier throw, abandon can still remove the temporary
    // file.
    pending_ = false;

    ResultLine line;
    line.fileName = arq_;
    // QuantasLin counts the lines after the first, so adding 1 gives the total. A header, 40
    // details and a trailer give 41 + 1 = 42.
    line.lines = QuantasLin(finalPath_) + 1;
    line.date = now().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QFileInfo info(finalPath_);
    line.size = info.exists() ? sizeText(info.size()) : QStringLiteral("1 Kb");
    // Any error logged for this file since CRIAR_ARQ turns its state into WithErrors.
    line.state = error_ != 0 ? FileState::WithErrors : FileState::Success;
    results_.update(row_, line);
}

void CourtWriter::abandon() noexcept
{
    if (!pending_)
        return;
    try {
        if (file_) {
            file_->close();
            file_.reset();
        }
        QFile::remove(tempPath_);
    } catch (...) {
        // Cleanup after a failure must not raise a second one.
    }
    // Cleared even if the removal failed, so a second abandon does nothing.
    pending_ = false;
}

int CourtWriter::Log_erro(const QString &arquiv, const QString &reg, int seq, const QString &tabela,
                          const QString &campo, int erro)
{
    Q_UNUSED(arquiv);
    QString text = QStringLiteral("Registro:") + reg + QStringLiteral(" Sequência:") + QString::number(seq);
    // Kind 7 writes the field and table texts in place of the kind number and its description.
    if (erro == 7)
        text +=
            QStringLiteral(" Erro: ") + campo + QStringLiteral(" Nº ") + tabela + QStringLiteral(" Inválido");
    else
        text += QStringLiteral(" Erro:") + QString::number(erro) + QStringLiteral(" Descrição do Erro: ")
                + descricaoErro(erro) + QStringLiteral("(Campo:") + campo + QLatin1Char(')');
    QByteArray bytes = toWindows1252(text);
    bytes.append("\r\n", 2);

    const QString path = logPath();
    // The log is opened in append mode and closed on every call. A file without errors therefore
    // gets no log, since CRIAR_ARQ already removed the old one.
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(bytes) != bytes.size()
        || !log.flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de log ") + path + QStringLiteral(": ")
                    + log.errorString());
    log.close();

    ++error_;
    // error2_ stays 1 for the rest of the run; only setError2 changes it back.
    error2_ = 1;
    return error_;
}

QString CourtWriter::header(const QString &name, const HeaderFields &fields, int fillerWidth,
                            HeaderStamp order) const
{
    // The header carries the counter as it stands, so setSeq(1) has to come before it.
    return headerRecord(name, fields, fillerWidth, now(), seq_, order);
}

} // namespace tcern
