#pragma once

#include <QString>

#include <cstdio>

// Standard output and error carry the same bytes on every platform: on Windows they are
// switched to binary mode, so an exported CSV keeps its CR LF exactly and no LF becomes
// CR LF. Called once before anything is written.
void UseBinaryStandardStreams();
// Text for the command line's streams, written at once: to a Windows console as UTF-16
// (so Czech letters show whatever its code page), elsewhere in the system's encoding
// (UTF-8 on Windows, whose ANSI code pages cannot hold every Czech letter).
void WriteToStream(std::FILE* pStream, const QString& strText);
// One line of a report on standard error.
void ReportLine(const QString& strLine);
