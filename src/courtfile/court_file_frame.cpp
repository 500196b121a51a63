/*
 * Puts every court file into the same frame around CourtWriter. The constructor resets the error
 * count and the counter and creates the file. header and record write lines and advance the shared
 * counter. close writes the trailer and gives the file its final name. The destructor abandons a
 * file that close never finished.
 */
#include "courtfile/court_file_frame.h"

#include "base/user_port.h"
#include "courtfile/formatters.h"
#include "courtfile/generator_context.h"
#include "courtfile/run_state.h"

namespace tcern {

CourtFileFrame::CourtFileFrame(GeneratorContext &ctx, FrameLayout layout)
    : ctx_(ctx), writer_(ctx.writer), layout_(std::move(layout))
{
    writer_.setError(0);
    // The header takes sequence 1, so the first detail record carries 2.
    writer_.setSeq(1);
    ctx_.port.setProgress(ProgressBar::File, 0);
    writer_.CRIAR_ARQ(layout_.name.base(ctx_.state));
}

CourtFileFrame::~CourtFileFrame()
{
    if (!closed_)
        writer_.abandon();
}

void CourtFileFrame::expectRecords(int steps)
{
    // For example, 40 detail steps with framingSteps give a maximum of 42.
    ctx_.port.setProgressMaximum(ProgressBar::File, steps + (layout_.framingSteps ? 2 : 0));
}

void CourtFileFrame::header()
{
    const RunState &st = ctx_.state;
    writer_.writeRecord(writer_.header(layout_.headerName,
                                       HeaderFields{st.ano, st.bim, st.tipo, st.codorgao, st.nomeorgao},
                                       layout_.headerFiller, layout_.stamp));
    if (layout_.framingSteps)
        step();
    // headerRecord already ends with the counter, so the header skips record() and only advances
    // the counter here.
    writer_.stepSeq();
}

void CourtFileFrame::record(const QString &fields)
{
    writer_.writeRecord(fields + writer_.seqText());
    writer_.stepSeq();
}

void CourtFileFrame::step()
{
    ctx_.port.stepProgress(ProgressBar::File);
    ctx_.port.processEvents();
}

void CourtFileFrame::log(const QString &reg, const QString &tabela, const QString &campo, int erro)
{
    // The sequence logged is the one the next record() will write, so call log before that record.
    writer_.Log_erro(writer_.arq(), reg, writer_.seq(), tabela, campo, erro);
}

void CourtFileFrame::close()
{
    // The trailer is "9", then trailerFiller blanks, then the counter, written like any other
    // record.
    record(QStringLiteral("9") + Vazio(layout_.trailerFiller));
    if (layout_.framingSteps)
        step();
    writer_.FECHA_ARQ();
    // Set only after FECHA_ARQ returns, so a failed rename still leaves the destructor to remove
    // the temporary file.
    closed_ = true;
}

} // namespace tcern
