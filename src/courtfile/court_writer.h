#pragma once

#include "courtfile/result_list.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QFile;

namespace tcern {

class UserPort;

// The run values the header record of every court file carries.
struct HeaderFields {
    QString ano;       // four digits
    QString bim;       // "01" to "06"
    QString tipo;      // "O" or "R"
    QString codorgao;  // written as stored, not padded
    QString nomeorgao; // cut to 100 and padded to 100
};

// Order of the generation stamp in the header: most files write the time
// before the date; ANEXO31 and ANEXO35 write the date first.
enum class HeaderStamp { TimeThenDate, DateThenTime };

// The header record: "0" + name padded to 11, year, bimester, type, time
// hh:mm:ss and date dd/mm/yyyy (or date then time), organ code, organ name
// (100), `fillerWidth` blanks and the 10-digit sequence number.
QString headerRecord(const QString &name, const HeaderFields &fields, int fillerWidth, const QDateTime &stamp,
                     int seq, HeaderStamp order = HeaderStamp::TimeThenDate);

// The description of an error kind of the error log; empty for an unknown
// kind.
QString descricaoErro(int erro);

// Writes the court files of a run, one at a time, with their error logs,
// and keeps the list of generated files.
//
// A file is written under a temporary name (the final name + ".tmp") in the
// output folder and takes its final name only in FECHA_ARQ, so a file whose
// generator failed never looks like a finished one. A generator that fails
// leaves through abandon() (the destructor does the same), which removes the
// temporary file; its line in the list keeps the state Writing.
//
// Records are written in Windows-1252 and end with CR LF. A CR or LF inside
// a record (database texts may hold line breaks) is written as a blank, so a
// record always stays one line of its layout's width.
//
// Every file-system failure throws tcern::Error naming the path.
class CourtWriter {
public:
    using Clock = std::function<QDateTime()>;

    explicit CourtWriter(UserPort &port);
    ~CourtWriter();
    CourtWriter(const CourtWriter &) = delete;
    CourtWriter &operator=(const CourtWriter &) = delete;

    UserPort &port() const { return port_; }
    ResultList &results() { return results_; }
    const ResultList &results() const { return results_; }

    // The output folder as the window gives it, ending with a backslash
    // (one is added when missing). File names are appended to it and the
    // result resolved to a local path.
    void setOutputFolder(const QString &folder);
    const QString &outputFolder() const { return folder_; }

    // Time and date of the header and of the "Data" column; the machine's
    // clock unless replaced.
    void setClock(Clock clock);
    QDateTime now() const;

    // Name of the current file with ".TXT", and without it (names the log).
    const QString &arq() const { return arq_; }
    const QString &descErro() const { return descErro_; }
    // Local paths of the current file (final name) and of its error log.
    QString filePath() const;
    QString logPath() const;

    // Errors logged for the current file, and 1 once any error was logged
    // in the run (the run sets it to 0 at its start).
    int error() const { return error_; }
    void setError(int error) { error_ = error; }
    int error2() const { return error2_; }
    void setError2(int error2) { error2_ = error2; }

    // Record counter: set to 1 before the header and advanced after every
    // record by the generator.
    int seq() const { return seq_; }
    void setSeq(int seq) { seq_ = seq; }
    void stepSeq() { ++seq_; }
    // The counter as the 10 digits that end most records.
    QString seqText() const;

    // True from CRIAR_ARQ until FECHA_ARQ or abandon.
    bool isOpen() const;

    // Starts the court file `arqu` + ".TXT": deletes its old error log and
    // an old file of that name, adds its line to the list (state Writing)
    // and creates the file. A file still open is abandoned first.
    void CRIAR_ARQ(const QString &arqu);

    // Writes one record and its CR LF, flushes it and lets pending events
    // run.
    void writeRecord(const QString &line);

    // Finishes the current file: gives it its final name (replacing a file
    // of that name) and fills its line: lines, date, size and state.
    void FECHA_ARQ();

    // Drops the current file after a failure: closes and removes the
    // temporary file; the list line keeps the state Writing. Does nothing
    // when no file is open. Never throws.
    void abandon() noexcept;

    // Appends one line to the error log of the current file ("log_erro_" +
    // descErro() + ".dat", beside it) and counts the error. `arquiv` is not
    // used: the log follows the current file. The result has no meaning.
    int Log_erro(const QString &arquiv, const QString &reg, int seq, const QString &tabela,
                 const QString &campo, int erro);

    // The header record of the current file, stamped with now() and the
    // current counter.
    QString header(const QString &name, const HeaderFields &fields, int fillerWidth,
                   HeaderStamp order = HeaderStamp::TimeThenDate) const;

private:
    QString resolve(const QString &fileName) const;

    UserPort &port_;
    ResultList results_;
    Clock clock_;
    QString folder_;
    QString arq_;
    QString descErro_;
    int error_ = 0;
    int error2_ = 0;
    int seq_ = 1;

    std::unique_ptr<QFile> file_;
    QString finalPath_;
    QString tempPath_;
    bool pending_ = false; // a temporary file exists that has not been finished
    int row_ = -1;
};

} // namespace tcern
