/*
 * Checks RunState: setBimester turns an index of 0 to 5 into the bimester number, its two months
 * and its first and last day. filtro builds a parameterised SQL clause for the chosen entity or
 * fund.
 */
#include "courtfile/run_state.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tcern;

TEST(RunState, BimesterMonthsAndDateRanges)
{
    struct Case {
        const char *ano;
        int index;
        const char *bim, *mes1, *mes2, *first, *last;
    };
    const Case cases[] = {
        {"2012", 0, "01", "01", "02", "2012-01-01", "2012-02-29"},
        {"2011", 0, "01", "01", "02", "2011-01-01", "2011-02-28"},
        {"1900", 0, "01", "01", "02", "1900-01-01", "1900-02-28"},
        {"2012", 1, "02", "03", "04", "2012-03-01", "2012-04-30"},
        {"2012", 3, "04", "07", "08", "2012-07-01", "2012-08-31"},
        {"2012", 5, "06", "11", "12", "2012-11-01", "2012-12-31"},
    };
    for (const Case &c : cases) {
        RunState st;
        st.ano = QLatin1String(c.ano);
        // Index 1 gives bimester 02 with months 03 and 04; February ends on the 29th only in leap
        // years, so 2012 differs from 2011 and 1900.
        st.setBimester(c.index);
        SCOPED_TRACE(std::string(c.ano) + " " + c.bim);
        EXPECT_EQ(st.bim, QLatin1String(c.bim));
        EXPECT_EQ(st.mes1, QLatin1String(c.mes1));
        EXPECT_EQ(st.mes2, QLatin1String(c.mes2));
        EXPECT_EQ(st.inicioBimestre(), QDate::fromString(QLatin1String(c.first), Qt::ISODate));
        EXPECT_EQ(st.fimBimestre(), QDate::fromString(QLatin1String(c.last), Qt::ISODate));
    }
}

TEST(RunState, FilterClauseForEntityConsolidatedAndFund)
{
    RunState st;
    st.empresa = QStringLiteral("0");
    // Entity 0 is the consolidated set and yields no clause.
    EXPECT_TRUE(st.filtro().isEmpty());

    st.empresa = QStringLiteral("1");
    EXPECT_EQ(st.filtro().text(), QStringLiteral(" AND B.EMPRESA = ? "));
    EXPECT_EQ(st.filtro().values(), QList<QVariant>({QStringLiteral("1")}));
    EXPECT_EQ(st.filtro().withAlias(QStringLiteral("Y")).text(), QStringLiteral(" AND Y.EMPRESA = ? "));

    st.fundFilter = true;
    st.fundo = QStringLiteral("2");
    // With the fund filter on, filtro switches to the fund clause while filtroEmpresa still gives
    // the entity clause.
    EXPECT_EQ(st.filtro().text(), QStringLiteral(" and B.FUNDO = ? "));
    EXPECT_EQ(st.filtro().values(), QList<QVariant>({QStringLiteral("2")}));
    EXPECT_EQ(st.filtroEmpresa().text(), QStringLiteral(" AND B.EMPRESA = ? "));
}
