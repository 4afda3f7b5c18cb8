#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Windows code page 1250 (Central European), the single-byte form in which the program
// keeps every name in memory and in its files. Names become Unicode only where they are
// shown or typed.
//
// The five byte values that the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98)
// map to the C1 control characters of the same number, so every byte string survives a
// round trip through Unicode unchanged.
class CCodePage1250
{
public:
    static QChar ToUnicode(char ch);
    static QString ToUnicode(QByteArrayView bytes);

    // The byte for a character, or nothing when the code page cannot hold it.
    static std::optional<char> FromUnicode(QChar ch);

    // The whole text, or nothing when some character cannot be held; *pFirstUnmappable
    // (when given) then receives the first such character.
    static std::optional<QByteArray> FromUnicode(QStringView str, QChar* pFirstUnmappable = nullptr);

    // The whole text with every character the code page cannot hold replaced by '?'.
    // Only for text that arrives already converted from elsewhere (wide strings in files).
    static QByteArray FromUnicodeLossy(const QString& str);
};
