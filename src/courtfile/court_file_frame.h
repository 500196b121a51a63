#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/court_writer.h"

#include <QString>

namespace tcern {

struct GeneratorContext;

// What sets one court file's frame apart from another's.
struct FrameLayout {
    CourtFileName name;
    QString headerName;    // after the "0" of the header: "DESPESA", "ANEXO29"
    int headerFiller = 10; // blanks between the organ's name and the sequence
    HeaderStamp stamp = HeaderStamp::TimeThenDate;
    int trailerFiller = 149; // blanks between the "9" and the sequence
    // Whether the header and the trailer step the file's progress bar (the
    // annual annexes step it for their detail lines only).
    bool framingSteps = true;
};

// The frame every court file shares, opened by its generator:
//
//   CourtFileFrame file(ctx, layout); // error count, counter, bar, CRIAR_ARQ
//   file.expectRecords(rows.size());
//   file.header();
//   for (...) { file.log(...); file.record(fields); file.step(); }
//   file.close();                     // trailer, FECHA_ARQ
//
// A frame left without close() (a generator that failed) abandons its
// file, so no half-written file takes the final name.
class CourtFileFrame {
public:
    CourtFileFrame(GeneratorContext &ctx, FrameLayout layout);
    ~CourtFileFrame();
    CourtFileFrame(const CourtFileFrame &) = delete;
    CourtFileFrame &operator=(const CourtFileFrame &) = delete;

    // The file bar's maximum: the detail steps plus the header's and the
    // trailer's when they step it.
    void expectRecords(int steps);

    void header();
    // One record: `fields` followed by the 10-digit counter, which then
    // advances.
    void record(const QString &fields);
    // One step of the file bar.
    void step();

    // Logs an error for the record about to be written (the current
    // counter).
    void log(const QString &reg, const QString &tabela, const QString &campo, int erro);

    // The trailer, then the file takes its final name.
    void close();

    int seq() const { return writer_.seq(); }

private:
    GeneratorContext &ctx_;
    CourtWriter &writer_;
    FrameLayout layout_;
    bool closed_ = false;
};

} // namespace tcern
