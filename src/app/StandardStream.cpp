/*
 * Converts the text to bytes first, so the length given to fwrite counts bytes, not characters.
 */
#include "app/StandardStream.h"

void WriteToStream(std::FILE* pStream, const QString& strText)
{
    const QByteArray bytes = strText.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), pStream);
    std::fflush(pStream);
}

void ReportLine(const QString& strLine)
{
    WriteToStream(stderr, strLine + u'\n');
}
