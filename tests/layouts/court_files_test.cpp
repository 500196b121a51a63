/*
 * Checks logForResultFile for the 2012 first bimester and output folder C:\out\. Each of the six
 * bimonthly result files maps to log_erro_ plus its name without extension and .dat, with DPF,
 * EMP, SUP and LIC opened maximised. Other names, and another bimester's or year's files, get no
 * target.
 */
#include "layouts/court_files.h"

#include "courtfile/run_state.h"

#include <gtest/gtest.h>

using namespace tcern;

TEST(LogViewer, FindsTheLogOfTheSixBimonthlyFilesUnderTheWritersName)
{
    struct Case {
        const char *file;
        const char *log; // empty: no viewer
        bool maximised;
    };
    const Case cases[] = {
        {"DES0112S.TXT", "C:\\out\\log_erro_DES0112S.dat", false},
        {"REC0112S.TXT", "C:\\out\\log_erro_REC0112S.dat", false},
        {"DPF0112S.TXT", "C:\\out\\log_erro_DPF0112S.dat", true},
        {"EMP0112.TXT", "C:\\out\\log_erro_EMP0112.dat", true},
        {"SUP0112.TXT", "C:\\out\\log_erro_SUP0112.dat", true},
        {"LIC0112.TXT", "C:\\out\\log_erro_LIC0112.dat", true},
        {"OBRAS.TXT", "", false},
        {"ANEXO21.TXT", "", false},
        {"DES0212S.TXT", "", false}, // another bimester's file
        {"DES0111S.TXT", "", false}, // another year's file
    };
    RunState state;
    state.ano = QStringLiteral("2012");
    state.setBimester(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const auto target = logForResultFile(QString::fromLatin1(c.file), state, QStringLiteral("C:\\out\\"));
        // An empty expected log marks a case that must yield no target at all.
        if (*c.log == 0) {
            EXPECT_FALSE(target.has_value());
            continue;
        }
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->path, QString::fromLatin1(c.log));
        EXPECT_EQ(target->maximised, c.maximised);
    }
}
