#pragma once

#include <QString>

namespace tcern::db {

// The court's code tables of our own making, for the demo installation and
// the tests: CODRE_TCE_RN.XML (CODRE, NOMRE, MOV) and TCERN_REC2009.XML
// (CODRE), written into `folder` (the TABDEF folder, '/'-separated). They
// hold every court revenue code the town fixture uses, with the headings
// above them marked as not taking postings (MOV "0").
void writeCourtCodeTables(const QString &folder);

} // namespace tcern::db
