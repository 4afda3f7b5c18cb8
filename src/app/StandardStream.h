#pragma once

#include <QString>

#include <cstdio>

// Text for the command line's streams, in the system's encoding, written at once.
void WriteToStream(std::FILE* pStream, const QString& strText);
// One line of a report on standard error.
void ReportLine(const QString& strLine);
