#include "doc/PriceListCsv.h"

#include "doc/CategoryInfo.h"
#include "doc/CsvExport.h"
#include "doc/InputLimits.h"
#include "doc/ItemFields.h"
#include "framework/text/CodePage1250.h"

#include <QHash>
#include <QVarLengthArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Lower case, blanks simplified, diacritics taken off: "Standardní  výkony" → "standardni vykony".
QString Folded(QStringView text)
{
    const QString strLower = text.toString().simplified().toLower();
    bool bAscii = true;
    for (QChar ch : strLower)
        bAscii = bAscii && ch.unicode() < 0x80;
    if (bAscii)
        return strLower;
    QString strFolded;
    for (QChar ch : strLower.normalized(QString::NormalizationForm_D)) {
        if (ch.category() != QChar::Mark_NonSpacing)
            strFolded += ch;
    }
    return strFolded;
}

// The run without white space at either end; a run that starts and ends with a printable
// ASCII character (most cells) is that already.
QStringView Trimmed(QStringView run)
{
    const auto printable = [](QChar ch) { return ch.unicode() > u' ' && ch.unicode() < 0x7F; };
    if (run.isEmpty() || (printable(run.front()) && printable(run.back())))
        return run;
    return run.trimmed();
}

bool IsAsciiSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// The code point of the valid UTF-8 sequence at p (complete: the whole file was checked),
// p moved past it.
inline char32_t NextOfValidUtf8(const uchar*& p)
{
    const uchar lead = *p;
    if (lead < 0x80) {
        p += 1;
        return lead;
    }
    if (lead < 0xE0) {
        const char32_t code = (char32_t(lead & 0x1F) << 6) | char32_t(p[1] & 0x3F);
        p += 2;
        return code;
    }
    if (lead < 0xF0) {
        const char32_t code = (char32_t(lead & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
        p += 3;
        return code;
    }
    const char32_t code = (char32_t(lead & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12)
                          | (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
    p += 4;
    return code;
}

// The text of one cell at a time, made from the file's bytes only when the cell is used:
// ASCII is put straight in, the rest decoded as UTF-8 (the bytes are valid UTF-8 then, and
// cut only at ASCII bytes) or as code page 1250, one character per byte. A view stays valid
// until the same buffer makes the next cell.
class CellText
{
public:
    QStringView Of(QByteArrayView bytes, CPriceListCsv::Encoding encoding)
    {
        // At most one UTF-16 unit per byte in both encodings; the buffer only grows.
        if (m_buffer.size() < size_t(bytes.size()))
            m_buffer.resize(size_t(bytes.size()));
        char16_t* const pStart = m_buffer.data();
        char16_t* pOut = pStart;
        const auto* p = reinterpret_cast<const uchar*>(bytes.data());
        const auto* const pEnd = p + bytes.size();
        if (encoding == CPriceListCsv::Encoding::Cp1250) {
            while (p < pEnd)
                *pOut++ = CCodePage1250::ToUnicode(char(*p++)).unicode();
            return QStringView(pStart, pOut - pStart);
        }
        // Valid UTF-8 (the whole file was checked), so every sequence is complete.
        while (p < pEnd) {
            const char32_t code = NextOfValidUtf8(p);
            if (code < 0x10000) {
                *pOut++ = char16_t(code);
            } else {
                *pOut++ = QChar::highSurrogate(code);
                *pOut++ = QChar::lowSurrogate(code);
            }
        }
        return QStringView(pStart, pOut - pStart);
    }

private:
    std::vector<char16_t> m_buffer;
};

// Whether a run's text is only white space.
bool IsBlankText(QByteArrayView run, CPriceListCsv::Encoding encoding)
{
    bool bOther = false;
    for (char ch : run) {
        if (uchar(ch) >= 0x80)
            bOther = true;
        else if (!IsAsciiSpace(ch))
            return false;
    }
    if (!bOther)
        return true;
    CellText buffer;
    return buffer.Of(run, encoding).trimmed().isEmpty();
}

} // namespace

// The CSV's records one by one: fields separated by sep; a field in double quotes may hold
// sep and line breaks, and "" in it stands for one quote. A record that is only empty
// fields (a blank line, ";;;") is passed over. Blanks around a field are taken off, except
// inside the quotes of a field of our own export (Blanks::KeptInQuotes), which quotes a
// name that begins or ends with a blank so that it reads back as it was.
//
// The records are read from the file's bytes: quotes, separators and line ends are ASCII in
// both encodings read. A cell is its bytes (a view into the file, or into the record's own
// copy of a cell that had quotes, unquoted); its text is made by Text only where used.
class CPriceListCsv::Records
{
public:
    enum class Blanks { Trimmed, KeptInQuotes };
    struct Cell
    {
        QByteArrayView bytes;
        bool bQuoted = false;
    };

    Records(QByteArrayView text, Encoding encoding, QChar sep, Blanks blanks = Blanks::Trimmed)
        : m_text(text), m_encoding(encoding), m_sep(char(sep.unicode())), m_blanks(blanks)
    {
        m_special.fill(false);
        for (char ch : {'"', '\n', m_sep})
            m_special[uchar(ch)] = true;
    }

    // The records from the byte at nPos on, nPos starting line nLine.
    void Restart(qsizetype nPos, int nLine)
    {
        m_nPos = nPos;
        m_nNextLine = nLine;
    }
    // Where the next record starts, and its line.
    qsizetype NextPos() const { return m_nPos; }
    int NextLine() const { return m_nNextLine; }

    bool Next()
    {
        do {
            if (m_nPos >= m_text.size())
                return false;
            ReadOne();
        } while (m_bEmpty);
        return true;
    }

    // The record's cells; valid until the next record is read.
    std::span<const Cell> Cells() const { return std::span<const Cell>(m_cells.data(), m_nCells); }
    // Cell nColumn of the record; empty past its end.
    Cell CellAt(int nColumn) const
    {
        return nColumn >= 0 && size_t(nColumn) < m_nCells ? m_cells[size_t(nColumn)] : Cell();
    }
    // A cell's text, trimmed (inside the quotes of our own export as it is), in buffer.
    QStringView Text(const Cell& cell, CellText& buffer) const
    {
        const QStringView text = buffer.Of(cell.bytes, m_encoding);
        if (!cell.bQuoted)
            return Trimmed(text);
        return m_blanks == Blanks::KeptInQuotes ? text : text.trimmed();
    }
    QStringList OwnedTexts() const
    {
        QStringList strings;
        strings.reserve(qsizetype(m_nCells));
        CellText buffer;
        for (const Cell& cell : Cells())
            strings.append(Text(cell, buffer).toString());
        return strings;
    }
    Encoding TextEncoding() const { return m_encoding; }
    int Line() const { return m_nLine; }           // the record's first line
    int LastLine() const { return m_nLastLine; }   // where a quoted line break took it
    bool QuoteUnclosed() const { return m_bUnclosed; }

private:
    void EndCell(qsizetype nRunEnd)
    {
        const QByteArrayView run = m_text.sliced(m_nRunStart, nRunEnd - m_nRunStart);
        if (m_cells.size() == m_nCells)
            m_cells.resize(2 * m_nCells + 8);
        if (m_bCellHasQuotes) {
            m_cell += run;
            m_quoted.append(m_cell);
            m_cells[m_nCells++] = {QByteArrayView(m_quoted.constLast()), true};
        } else {
            m_cells[m_nCells++] = {run, false};
        }
        m_bEmpty = m_bEmpty && !m_bCellHasQuotes && IsBlankText(run, m_encoding);
        if (m_bCellHasQuotes)
            m_cell.clear();
        m_bCellHasQuotes = false;
    }

    void ReadOne()
    {
        m_nCells = 0;
        m_quoted.clear();
        m_nLine = m_nLastLine = m_nNextLine;
        m_bUnclosed = false;
        m_bEmpty = true;
        m_bCellHasQuotes = false;
        m_cell.clear();
        bool bQuoted = false;
        m_nRunStart = m_nPos;
        const qsizetype nSize = m_text.size();
        const char* const p = m_text.data();
        const char sep = m_sep;
        while (m_nPos < nSize) {
            // Bytes that neither quote, separate nor end a line are passed over at once.
            qsizetype i = m_nPos;
            for (;;) {
                while (i < nSize && !m_special[uchar(p[i])])
                    ++i;
                if (i < nSize && bQuoted && p[i] == sep) {
                    ++i; // a separator inside quotes is part of the field
                    continue;
                }
                break;
            }
            m_nPos = i;
            if (m_nPos == nSize)
                break;
            const char ch = p[m_nPos];
            if (ch == '\n')
                ++m_nNextLine;
            if (bQuoted) {
                if (ch == '"') {
                    m_cell += m_text.sliced(m_nRunStart, m_nPos - m_nRunStart);
                    if (m_nPos + 1 < nSize && p[m_nPos + 1] == '"') {
                        m_cell += '"';
                        ++m_nPos;
                    } else {
                        bQuoted = false;
                    }
                    m_nRunStart = m_nPos + 1;
                } else if (ch == '\n') {
                    m_nLastLine = m_nNextLine;
                }
            } else if (ch == '"') {
                m_cell += m_text.sliced(m_nRunStart, m_nPos - m_nRunStart);
                m_bCellHasQuotes = true;
                bQuoted = true;
                m_nRunStart = m_nPos + 1;
            } else if (ch == sep) {
                EndCell(m_nPos);
                m_nRunStart = m_nPos + 1;
            } else if (ch == '\n') {
                EndCell(m_nPos);
                ++m_nPos;
                return;
            }
            ++m_nPos;
        }
        m_bUnclosed = bQuoted;
        EndCell(m_nPos);
    }

    QByteArrayView m_text;
    Encoding m_encoding;
    char m_sep;
    qsizetype m_nPos = 0;
    qsizetype m_nRunStart = 0;
    int m_nNextLine = 1;
    int m_nLine = 1;
    int m_nLastLine = 1;
    bool m_bUnclosed = false;
    bool m_bEmpty = true;
    bool m_bCellHasQuotes = false;
    Blanks m_blanks = Blanks::Trimmed;
    std::array<bool, 256> m_special; // the bytes that quote, separate or end a line
    QByteArray m_cell;
    std::vector<Cell> m_cells; // the first m_nCells are the record's
    size_t m_nCells = 0;
    QList<QByteArray> m_quoted; // the cells with quotes, unquoted (their bytes stay put as the list grows)
};

namespace {

int CountOutsideQuotes(QByteArrayView line, char ch)
{
    int n = 0;
    bool bQuoted = false;
    for (char c : line) {
        if (c == '"')
            bQuoted = !bQuoted;
        else if (c == ch && !bQuoted)
            ++n;
    }
    return n;
}

std::optional<qint32> ParseCode(QStringView strCell)
{
    // Plain digits, as nearly every code is, are read straight away.
    if (!strCell.isEmpty() && strCell.size() <= 9
        && std::all_of(strCell.begin(), strCell.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; })) {
        qint32 n = 0;
        for (QChar ch : strCell)
            n = 10 * n + (ch.unicode() - u'0');
        return n;
    }
    bool bOk = false;
    const qlonglong n = strCell.toLongLong(&bOk);
    if (!bOk || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

bool IsBlank(QChar ch)
{
    return ch == u' ' || ch == QChar(0x00A0) || ch == QChar(0x202F) || ch == QChar(0x2009);
}

// What a price cell's digits and marks allow, before the file's decimal mark is known.
struct PriceShape
{
    enum class Kind {
        NotNumber,
        Whole,     // digits, maybe grouped by blanks: one reading
        Decimal,   // decimals after mark, which cannot group thousands here ("12,50", "1 234,5")
        Ambiguous, // one mark before three digits: decimals or thousands ("1.234", "12,345")
        Grouped,   // thousands grouped by mark, no decimals ("1.234.567")
        Mixed,     // thousands grouped by the other mark, decimals after mark ("1,234.50")
    };
    Kind kind = Kind::NotNumber;
    QChar mark;
    bool bNegative = false;
    std::string strWhole; // the digits before the decimals
    std::string strFraction;
};

// Runs of digits of a cell, and the marks between them: room for any common price in place.
using Groups = QVarLengthArray<QStringView, 8>;

// Groups of thousands: the first of one to three digits, every other of three.
bool AreThousands(const Groups& groups, size_t nCount)
{
    if (nCount == 0 || groups[0].isEmpty() || groups[0].size() > 3)
        return false;
    for (size_t i = 1; i < nCount; ++i) {
        if (groups[i].size() != 3)
            return false;
    }
    return true;
}

void AppendDigits(std::string& str, QStringView digits)
{
    const size_t nOld = str.size();
    str.resize(nOld + size_t(digits.size()));
    for (qsizetype i = 0; i < digits.size(); ++i)
        str[nOld + size_t(i)] = char(digits[i].unicode()); // '0' to '9' only
}

std::string Joined(const Groups& groups, size_t nCount)
{
    std::string str;
    for (size_t i = 0; i < nCount; ++i)
        AppendDigits(str, groups[i]);
    return str;
}

QStringView WithoutBlanks(QStringView cell)
{
    while (!cell.isEmpty() && (IsBlank(cell.front()) || cell.front().isSpace()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && (IsBlank(cell.back()) || cell.back().isSpace()))
        cell.chop(1);
    return cell;
}

// The cell without the koruna's sign before or after the number, as a spreadsheet writes
// it in the Czech currency format ("697,40 Kč", "Kč 697,40", "697,40 CZK"), with or without
// (no-break) blanks between.
QStringView WithoutKoruna(QStringView cell)
{
    cell = WithoutBlanks(cell);
    // A cell that starts and ends with a digit (most prices) has no sign at either end.
    const auto digit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
    if (!cell.isEmpty() && digit(cell.front()) && digit(cell.back()))
        return cell;
    for (QStringView sign : {QStringView(u"Kč"), QStringView(u"CZK")}) {
        if (cell.size() > sign.size() && cell.endsWith(sign, Qt::CaseInsensitive))
            return WithoutBlanks(cell.chopped(sign.size()));
        if (cell.size() > sign.size() && cell.startsWith(sign, Qt::CaseInsensitive))
            return WithoutBlanks(cell.sliced(sign.size()));
    }
    return cell;
}

PriceShape ShapeOf(QStringView cell)
{
    PriceShape shape;
    cell = WithoutKoruna(cell);
    if (!cell.isEmpty() && (cell.front() == u'-' || cell.front() == u'+')) {
        shape.bNegative = cell.front() == u'-';
        cell = cell.sliced(1);
    }
    // Runs of digits between single marks or blanks.
    Groups groups;
    QVarLengthArray<QChar, 8> marks;
    qsizetype nStart = 0;
    for (qsizetype i = 0; i <= cell.size(); ++i) {
        if (i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9')
            continue;
        groups.push_back(cell.sliced(nStart, i - nStart));
        if (i == cell.size())
            break;
        const QChar ch = IsBlank(cell[i]) ? QChar(u' ') : cell[i];
        if (ch != u' ' && ch != u',' && ch != u'.')
            return shape;
        marks.push_back(ch);
        nStart = i + 1;
    }
    const size_t k = marks.size();
    for (size_t i = 1; i + 1 < groups.size(); ++i) {
        if (groups[i].isEmpty())
            return shape; // two marks in a row
    }
    using Kind = PriceShape::Kind;
    if (k == 0) {
        if (groups[0].isEmpty())
            return shape;
        shape.kind = Kind::Whole;
        AppendDigits(shape.strWhole, groups[0]);
        return shape;
    }
    const QChar last = marks.back();
    bool bBlanks = false, bOtherMarks = false;
    for (size_t i = 0; i + 1 < k; ++i) {
        bBlanks = bBlanks || marks[i] == u' ';
        bOtherMarks = bOtherMarks || marks[i] != u' ';
    }
    if (last == u' ' || bBlanks) {
        // Blanks group thousands; a last comma or point can only be the decimal mark.
        if (bOtherMarks)
            return shape;
        const size_t nWhole = last == u' ' ? k + 1 : k;
        if (!AreThousands(groups, nWhole))
            return shape;
        shape.strWhole = Joined(groups, nWhole);
        if (last != u' ') {
            shape.kind = Kind::Decimal;
            shape.mark = last;
            AppendDigits(shape.strFraction, groups[k]);
        } else {
            shape.kind = Kind::Whole;
        }
        return shape;
    }
    if (k == 1) {
        if (groups[0].isEmpty() && groups[1].isEmpty())
            return shape;
        shape.mark = last;
        AppendDigits(shape.strWhole, groups[0]);
        AppendDigits(shape.strFraction, groups[1]);
        const bool bCouldGroup = groups[1].size() == 3 && !groups[0].isEmpty() && groups[0].size() <= 3
                                 && groups[0].front() != u'0';
        shape.kind = bCouldGroup ? Kind::Ambiguous : Kind::Decimal;
        return shape;
    }
    bool bOneMark = true;
    for (size_t i = 0; i < k; ++i)
        bOneMark = bOneMark && marks[i] == marks[0];
    if (bOneMark) {
        if (!AreThousands(groups, k + 1))
            return shape;
        shape.kind = Kind::Grouped;
        shape.mark = last;
        shape.strWhole = Joined(groups, k + 1);
        return shape;
    }
    // Both marks: the last one, once, after thousands grouped by the other.
    for (size_t i = 0; i + 1 < k; ++i) {
        if (marks[i] == last)
            return shape;
    }
    if (!AreThousands(groups, k))
        return shape;
    shape.kind = Kind::Mixed;
    shape.mark = last;
    shape.strWhole = Joined(groups, k);
    AppendDigits(shape.strFraction, groups[k]);
    return shape;
}

// The mark a cell shows as decimal, where it can be nothing else.
std::optional<QChar> DecimalShownBy(QStringView cell)
{
    // Most cells are names or whole codes: nothing to look at.
    if (std::none_of(cell.begin(), cell.end(), [](QChar ch) { return ch == u',' || ch == u'.'; }))
        return std::nullopt;
    const PriceShape shape = ShapeOf(cell);
    if (shape.kind == PriceShape::Kind::Decimal)
        return shape.mark;
    return std::nullopt;
}

QChar MarkOf(CPriceListCsv::DecimalMark decimals)
{
    switch (decimals) {
    case CPriceListCsv::DecimalMark::Comma:
        return u',';
    case CPriceListCsv::DecimalMark::Point:
        return u'.';
    default:
        return {};
    }
}

QString MarkName(QChar mark)
{
    return mark == u',' ? u"čárku"_s : u"tečku"_s;
}

QString MarkInstrumental(QChar mark)
{
    return mark == u',' ? u"čárkou"_s : u"tečkou"_s;
}

// A sign of another currency than the koruna's before or after an otherwise numeric price
// ("12,50 €", "EUR 12,50", "$12.50"); empty when there is none.
QString OtherCurrencySign(QStringView cell)
{
    cell = WithoutBlanks(cell);
    const auto isPartOfNumber = [](QChar ch) {
        return ch.isDigit() || IsBlank(ch) || ch.isSpace() || ch == u'+' || ch == u'-' || ch == u',' || ch == u'.';
    };
    qsizetype nLead = 0;
    while (nLead < cell.size() && !isPartOfNumber(cell[nLead]))
        ++nLead;
    qsizetype nTrail = 0;
    while (nTrail < cell.size() - nLead && !isPartOfNumber(cell[cell.size() - 1 - nTrail]))
        ++nTrail;
    if (nLead == 0 && nTrail == 0)
        return {};
    const QStringView number = cell.sliced(nLead, cell.size() - nLead - nTrail);
    if (ShapeOf(number).kind == PriceShape::Kind::NotNumber)
        return {};
    return (nLead > 0 ? cell.first(nLead) : cell.last(nTrail)).toString();
}

// A price read the one way the file's decimal mark allows, or why it cannot be.
std::optional<double> ReadPrice(QStringView strCell, CPriceListCsv::DecimalMark decimals, QString* pstrWhy)
{
    const PriceShape shape = ShapeOf(strCell);
    if (shape.kind == PriceShape::Kind::NotNumber) {
        if (const QString strSign = OtherCurrencySign(strCell); !strSign.isEmpty()) {
            *pstrWhy = u"cena „%1“ je v jiné měně (%2), ceník musí být v korunách"_s.arg(strCell, strSign);
            return std::nullopt;
        }
    }
    const QChar fileMark = MarkOf(decimals);
    std::string strNumber = shape.strWhole;
    using Kind = PriceShape::Kind;
    switch (shape.kind) {
    case Kind::NotNumber:
        *pstrWhy = u"cena „%1“ není číslo"_s.arg(strCell);
        return std::nullopt;
    case Kind::Whole:
        break;
    case Kind::Ambiguous:
        if (fileMark.isNull()) {
            *pstrWhy = u"cena „%1“ může znamenat tisíce i desetinná místa a ceník neukazuje, zda má desetinnou "
                       u"čárku, nebo tečku"_s.arg(strCell);
            return std::nullopt;
        }
        if (fileMark == shape.mark)
            strNumber += '.';
        strNumber += shape.strFraction;
        break;
    case Kind::Decimal:
    case Kind::Mixed:
        if (!fileMark.isNull() && fileMark != shape.mark) {
            *pstrWhy = u"cena „%1“ má desetinnou %2, ceník ale desetinnou %3"_s.arg(strCell, MarkName(shape.mark),
                                                                                   MarkName(fileMark));
            return std::nullopt;
        }
        if (shape.kind == Kind::Mixed && fileMark.isNull()) {
            *pstrWhy = u"cena „%1“ má čárku i tečku a ceník neukazuje, která z nich je desetinná"_s.arg(strCell);
            return std::nullopt;
        }
        strNumber += '.';
        strNumber += shape.strFraction;
        break;
    case Kind::Grouped:
        if (fileMark == shape.mark) {
            *pstrWhy = u"cena „%1“ odděluje tisíce %2, ta je ale v ceníku desetinná"_s.arg(strCell,
                                                                                           MarkInstrumental(shape.mark));
            return std::nullopt;
        }
        break;
    }
    // Only digits and one point are left; too many digits for a double read as infinity.
    double d = 0.0;
    const auto [pEnd, error] = std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), d);
    if (error == std::errc::result_out_of_range)
        d = std::numeric_limits<double>::infinity();
    else if (error != std::errc() || pEnd != strNumber.data() + strNumber.size()) {
        *pstrWhy = u"cena „%1“ není číslo"_s.arg(strCell);
        return std::nullopt;
    }
    return shape.bNegative && d != 0.0 ? -d : d; // "-0" is a price of nothing, not a negative one
}

// A cell's bytes of the plainest price form: ASCII digits with at most one comma or point
// between them, nothing else. Most price cells are that, and what the rules make of them
// is read from the bytes at once.
struct PlainNumber
{
    QByteArrayView whole;
    QByteArrayView fraction;
    char mark = 0; // 0: none
    // One mark before three digits after one to three (not "0…"): decimals or thousands.
    bool CouldGroup() const { return fraction.size() == 3 && !whole.isEmpty() && whole.size() <= 3 && whole[0] != '0'; }
};

std::optional<PlainNumber> PlainNumberOf(QByteArrayView cell)
{
    PlainNumber number;
    qsizetype nMark = -1;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char ch = cell[i];
        if (ch >= '0' && ch <= '9')
            continue;
        if ((ch != ',' && ch != '.') || nMark >= 0)
            return std::nullopt;
        nMark = i;
    }
    if (nMark < 0) {
        if (cell.isEmpty())
            return std::nullopt;
        number.whole = cell;
        return number;
    }
    number.whole = cell.first(nMark);
    number.fraction = cell.sliced(nMark + 1);
    number.mark = cell[nMark];
    if (number.whole.isEmpty() && number.fraction.isEmpty())
        return std::nullopt;
    return number;
}

// DecimalShownBy for a plain number's bytes; nothing where the bytes are no plain number
// (their text decides then).
std::optional<std::optional<QChar>> PlainDecimalShown(QByteArrayView cell)
{
    const std::optional<PlainNumber> number = PlainNumberOf(cell);
    if (!number)
        return std::nullopt;
    if (number->mark == 0 || number->CouldGroup())
        return std::optional<QChar>();
    return std::optional<QChar>(QChar(char16_t(number->mark)));
}

// ReadPrice for a plain number's bytes where it reads without a problem; nothing otherwise
// (the text is read then, and its problem named).
std::optional<double> PlainPrice(QByteArrayView cell, CPriceListCsv::DecimalMark decimals)
{
    const std::optional<PlainNumber> number = PlainNumberOf(cell);
    if (!number)
        return std::nullopt;
    const char fileMark = decimals == CPriceListCsv::DecimalMark::Comma   ? ','
                          : decimals == CPriceListCsv::DecimalMark::Point ? '.'
                                                                          : 0;
    std::array<char, 32> digits;
    if (number->whole.size() + number->fraction.size() + 1 > qsizetype(digits.size()))
        return std::nullopt;
    char* pEnd = std::copy(number->whole.begin(), number->whole.end(), digits.data());
    if (number->mark != 0) {
        if (number->CouldGroup()) {
            if (fileMark == 0)
                return std::nullopt;
            if (fileMark == number->mark)
                *pEnd++ = '.';
        } else {
            if (fileMark != 0 && fileMark != number->mark)
                return std::nullopt;
            *pEnd++ = '.';
        }
        pEnd = std::copy(number->fraction.begin(), number->fraction.end(), pEnd);
    }
    // Up to 15 digits are an exact integer, and a power of ten up to 10^15 an exact double:
    // their quotient is the decimal correctly rounded, as from_chars reads it.
    if (number->whole.size() + number->fraction.size() <= 15) {
        static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        quint64 nMantissa = 0;
        size_t nDecimals = 0;
        bool bDecimals = false;
        for (const char* p = digits.data(); p < pEnd; ++p) {
            if (*p == '.') {
                bDecimals = true;
                continue;
            }
            nMantissa = 10 * nMantissa + quint64(*p - '0');
            nDecimals += bDecimals ? 1 : 0;
        }
        return double(nMantissa) / kPowers[nDecimals];
    }
    double d = 0.0;
    const auto [pParsed, error] = std::from_chars(digits.data(), pEnd, d);
    if (error != std::errc() || pParsed != pEnd)
        return std::nullopt;
    return d;
}

bool IsNumber(const QString& strCell)
{
    return ShapeOf(strCell).kind != PriceShape::Kind::NotNumber;
}

// Columns from what the first rows hold: the code is the first column of whole numbers,
// the price the last other column of numbers, the name the first column of text, the
// category a column whose every cell names one.
std::optional<CPriceListCsv::Columns> GuessColumns(const QList<QStringList>& records, int nColumns)
{
    CPriceListCsv::Columns columns;
    const auto all = [&](int nColumn, auto test) {
        for (const QStringList& record : records) {
            if (!test(record.value(nColumn)))
                return false;
        }
        return !records.isEmpty();
    };
    for (int c = 0; c < nColumns; ++c) {
        // A category may be left empty where the code is in the statement already.
        const bool bCategory = all(c, [](const QString& s) { return s.isEmpty() || CPriceListCsv::CategoryNamed(s); })
                               && !all(c, [](const QString& s) { return s.isEmpty(); });
        if (bCategory && columns.nCategory < 0)
            columns.nCategory = c;
        else if (columns.nCode < 0 && all(c, [](const QString& s) { return ParseCode(s).has_value(); }))
            columns.nCode = c;
        else if (all(c, IsNumber))
            columns.nPrice = c;
        else if (columns.nName < 0 && !bCategory)
            columns.nName = c;
    }
    if (columns.nCode < 0 || columns.nName < 0 || columns.nPrice < 0)
        return std::nullopt;
    return columns;
}

// The decimal mark a header states: the headers of the program's own exports, today's and
// every earlier form's (the spreadsheet form's columns of the insurer and identifiers follow
// the header's words, so a header that starts with an export's words is that export's).
std::optional<CPriceListCsv::DecimalMark> DecimalsStatedBy(const QStringList& header)
{
    for (int nExport = 1; nExport <= ItemFields::NewestExport(); ++nExport) {
        for (CCsvExport::Dialect dialect : {CCsvExport::Dialect::Plain, CCsvExport::Dialect::Spreadsheet}) {
            const QString strHeader = CCsvExport::Header(dialect, nExport);
            const QStringList words = strHeader.split(strHeader.contains(u';') ? u';' : u',');
            if (header.size() < words.size())
                continue;
            bool bSame = true;
            for (qsizetype i = 0; i < words.size() && bSame; ++i)
                bSame = Folded(words[i]) == Folded(header[i]);
            if (bSame)
                return CCsvExport::DecimalMark(dialect) == u',' ? CPriceListCsv::DecimalMark::Comma
                                                                : CPriceListCsv::DecimalMark::Point;
        }
    }
    return std::nullopt;
}

// Text that this reader cannot take as a CSV at all, named by what it is.
QString Utf16Problem(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return u"Ceník je v kódování UTF-16 LE (s BOM)."_s;
    if (bytes.startsWith("\xFE\xFF"))
        return u"Ceník je v kódování UTF-16 BE (s BOM)."_s;
    // Without a byte order mark: text of Latin letters has every other byte zero.
    const qsizetype nSample = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    qsizetype anZeros[2] = {0, 0};
    for (qsizetype i = 0; i < nSample; ++i) {
        if (bytes[i] == '\0')
            ++anZeros[i % 2];
    }
    if (nSample >= 4 && anZeros[1] * 4 >= nSample && anZeros[0] * 16 < nSample)
        return u"Ceník je zřejmě v kódování UTF-16 LE bez BOM (každý druhý bajt je nulový)."_s;
    if (nSample >= 4 && anZeros[0] * 4 >= nSample && anZeros[1] * 16 < nSample)
        return u"Ceník je zřejmě v kódování UTF-16 BE bez BOM (každý druhý bajt je nulový)."_s;
    return {};
}

// The bytes the records are read from: the file's own (without a byte order mark), or, for
// a file with the UTF-8 mark that is not valid UTF-8, its text as the decoder reads it
// (U+FFFD for what is no UTF-8) in valid UTF-8.
struct FileText
{
    QByteArray owned;
    QByteArrayView bytes;
    CPriceListCsv::Encoding encoding = CPriceListCsv::Encoding::Utf8;
};

// The encoding of the file's bytes: a byte order mark, else bytes that are valid UTF-8,
// else code page 1250 (*pstrEncoding names which). Nothing, with *pstrError, for a file
// over the bound, in UTF-16 or with lines ended by CR alone.
std::optional<FileText> TextOf(const QByteArray& bytes, QString* pstrEncoding, QString* pstrError)
{
    if (bytes.size() > InputLimits::kPriceListBytes) {
        *pstrError = u"Ceník je větší než povolených %1 MiB."_s.arg(InputLimits::kPriceListBytes / (1024 * 1024));
        return std::nullopt;
    }
    if (const QString strUtf16 = Utf16Problem(bytes); !strUtf16.isEmpty()) {
        *pstrError = strUtf16 + u" Uložte jej prosím jako CSV v kódování UTF-8 nebo Windows-1250."_s;
        return std::nullopt;
    }
    FileText file;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *pstrEncoding = u"UTF-8 s BOM"_s;
        file.bytes = QByteArrayView(bytes).sliced(3);
        if (!file.bytes.isValidUtf8()) {
            file.owned = QString::fromUtf8(file.bytes).toUtf8();
            file.bytes = file.owned;
        }
    } else if (QByteArrayView(bytes).isValidUtf8()) {
        *pstrEncoding = u"UTF-8"_s;
        file.bytes = bytes;
    } else {
        *pstrEncoding = u"Windows-1250"_s;
        file.bytes = bytes;
        file.encoding = CPriceListCsv::Encoding::Cp1250;
    }
    // Lines ended by CR alone would read as one long line.
    if (!file.bytes.contains('\n') && file.bytes.contains('\r')) {
        const QString strText = file.encoding == CPriceListCsv::Encoding::Utf8 ? QString::fromUtf8(file.bytes)
                                                                               : CCodePage1250::ToUnicode(file.bytes);
        if (QStringView(strText).trimmed().contains(u'\r')) {
            *pstrError = u"Ceník má konce řádků jen znakem CR (bez LF), takže by se četl jako jediný řádek. "
                         u"Uložte jej prosím s konci řádků CR LF nebo LF."_s;
            return std::nullopt;
        }
    }
    return file;
}

// ";" when the first line that is not blank has one outside quotes, else ",".
QChar SeparatorOf(QByteArrayView text, CPriceListCsv::Encoding encoding)
{
    for (qsizetype nStart = 0; nStart < text.size();) {
        qsizetype nEnd = text.indexOf('\n', nStart);
        if (nEnd < 0)
            nEnd = text.size();
        const QByteArrayView line = text.sliced(nStart, nEnd - nStart);
        if (!IsBlankText(line, encoding))
            return CountOutsideQuotes(line, ';') > 0 ? u';' : u',';
        nStart = nEnd + 1;
    }
    return u';';
}

constexpr qsizetype kSample = 20; // rows the columns are guessed from

// Whether a cell's bytes hold a comma or a point (cells without one show no decimals).
bool HasMark(QByteArrayView cell)
{
    return std::any_of(cell.begin(), cell.end(), [](char ch) { return ch == ',' || ch == '.'; });
}

} // namespace

// One pass over all records: the first ones kept to find the columns by (a header and
// kSample rows), the widest record, and in each column how many cells show a decimal
// comma and a decimal point.
struct CPriceListCsv::Survey
{
    QList<QStringList> first;
    std::vector<std::array<qsizetype, 2>> shown;
    int nColumns = 0;
    int nLastLine = 0; // 0: no record at all

    // A record that is not only empty cells, of nColumns cells, ending on nLastLine.
    void Add(int nColumns, int nLastLine);
    void AddMark(size_t nColumn, QChar mark);
};

void CPriceListCsv::Survey::Add(int nColumns, int nLastLine)
{
    this->nColumns = std::max(this->nColumns, nColumns);
    this->nLastLine = nLastLine;
}

void CPriceListCsv::Survey::AddMark(size_t nColumn, QChar mark)
{
    if (shown.size() <= nColumn)
        shown.resize(nColumn + 1);
    ++shown[nColumn][mark == u',' ? 0 : 1];
}

CPriceListCsv::Survey CPriceListCsv::SurveyOf(QByteArrayView text, Encoding encoding, QChar separator)
{
    Survey survey;
    CellText buffer;
    const auto markOf = [&](QByteArrayView bytes, const auto& text) -> std::optional<QChar> {
        if (!HasMark(bytes))
            return std::nullopt;
        const std::optional<std::optional<QChar>> plain = PlainDecimalShown(bytes);
        return plain ? *plain : DecimalShownBy(text());
    };
    Records records(text, encoding, separator);
    // A line without quotes is one record, its cells between the separators: such lines
    // are surveyed straight from their bytes once the first records are kept (the rest
    // goes through the records' reader from the first line with a quote on).
    const auto surveyLines = [&] {
        qsizetype nPos = records.NextPos();
        int nLine = records.NextLine();
        const char sep = char(separator.unicode());
        while (nPos < text.size()) {
            const char* const pLine = text.data() + nPos;
            const auto* pEnd = static_cast<const char*>(std::memchr(pLine, '\n', size_t(text.size() - nPos)));
            const QByteArrayView line(pLine, (pEnd != nullptr ? pEnd : text.data() + text.size()) - pLine);
            if (line.contains('"')) {
                records.Restart(nPos, nLine);
                return;
            }
            int nCells = 0;
            bool bEmpty = true;
            for (qsizetype nField = 0;;) {
                const auto* pSep = static_cast<const char*>(std::memchr(line.data() + nField, sep, size_t(line.size() - nField)));
                const qsizetype nFieldEnd = pSep != nullptr ? pSep - line.data() : line.size();
                const QByteArrayView cell = line.sliced(nField, nFieldEnd - nField);
                bEmpty = bEmpty && IsBlankText(cell, encoding);
                if (const std::optional<QChar> mark = markOf(cell, [&] { return Trimmed(buffer.Of(cell, encoding)); }))
                    survey.AddMark(size_t(nCells), *mark);
                ++nCells;
                if (pSep == nullptr)
                    break;
                nField = nFieldEnd + 1;
            }
            if (!bEmpty)
                survey.Add(nCells, nLine);
            nPos += line.size() + 1;
            ++nLine;
        }
        records.Restart(text.size(), nLine);
    };
    while (records.Next()) {
        const std::span<const Records::Cell> cells = records.Cells();
        if (survey.first.size() <= kSample && !records.QuoteUnclosed() && records.LastLine() == records.Line())
            survey.first.append(records.OwnedTexts());
        survey.Add(int(cells.size()), records.LastLine());
        for (size_t c = 0; c < cells.size(); ++c) {
            if (const std::optional<QChar> mark = markOf(cells[c].bytes, [&] { return records.Text(cells[c], buffer); }))
                survey.AddMark(c, *mark);
        }
        if (survey.first.size() > kSample)
            surveyLines();
    }
    return survey;
}

namespace {

// The columns a header line names by the item fields' words (ItemFields).
CPriceListCsv::Columns NamedColumns(const QStringList& header)
{
    CPriceListCsv::Columns named;
    for (int c = 0; c < int(header.size()); ++c) {
        const QString strFolded = Folded(header[c]);
        for (const CItemField& field : ItemFields::All()) {
            // An empty word list has no array behind it (begin() is null): it names nothing.
            if (field.pPriceListColumn != nullptr && named.*field.pPriceListColumn < 0
                && field.priceListWords.size() != 0
                && std::ranges::find(field.priceListWords, strFolded) != field.priceListWords.end())
                named.*field.pPriceListColumn = c;
        }
    }
    return named;
}

// Why the columns cannot be read as a price list; empty when they can.
QString ColumnsProblem(const CPriceListCsv::Columns& columns)
{
    if (columns.nCode < 0 || columns.nName < 0 || columns.nPrice < 0 || columns.nCode == columns.nName
        || columns.nCode == columns.nPrice || columns.nName == columns.nPrice)
        return u"Zvolte prosím tři různé sloupce pro kód, název a cenu."_s;
    if (columns.nCategory >= 0
        && (columns.nCategory == columns.nCode || columns.nCategory == columns.nName
            || columns.nCategory == columns.nPrice))
        return u"Zvolte prosím pro kategorii jiný sloupec než pro kód, název a cenu."_s;
    return {};
}

// The decimal mark of a column whose cells show a comma and a point so many times.
CPriceListCsv::DecimalMark DecimalsShown(const std::array<qsizetype, 2>& shown)
{
    using Mark = CPriceListCsv::DecimalMark;
    const auto [nComma, nPoint] = shown;
    return nComma > 0 && nPoint > 0 ? Mark::Both : nComma > 0 ? Mark::Comma : nPoint > 0 ? Mark::Point : Mark::Unknown;
}

} // namespace

std::optional<ItemCategory> CPriceListCsv::CategoryNamed(QStringView cell)
{
    static const QHash<QString, ItemCategory> kNames = [] {
        QHash<QString, ItemCategory> names;
        for (ItemCategory category : kAllCategories) {
            for (const QString& strName : CCategoryInfo::Of(category).PriceListNames())
                names.insert(Folded(strName), category);
        }
        return names;
    }();
    const auto it = kNames.constFind(Folded(cell));
    if (it == kNames.cend())
        return std::nullopt;
    return *it;
}

std::optional<CPriceListCsv> CPriceListCsv::Read(const QByteArray& bytes, const Columns* pColumns, QString* pstrError)
{
    CPriceListCsv csv;
    const std::optional<FileText> file = TextOf(bytes, &csv.m_strEncoding, pstrError);
    if (!file)
        return std::nullopt;
    csv.m_separator = SeparatorOf(file->bytes, file->encoding);
    Survey survey = SurveyOf(file->bytes, file->encoding, csv.m_separator);
    if (survey.nLastLine == 0) {
        *pstrError = u"Ceník neobsahuje žádný řádek."_s;
        return std::nullopt;
    }
    csv.m_nColumns = survey.nColumns;

    // A header names at least the code and the price.
    const Columns named = survey.first.isEmpty() ? Columns() : NamedColumns(survey.first.first());
    if (!survey.first.isEmpty())
        csv.m_firstLine = survey.first.first();
    csv.m_bHeader = named.nCode >= 0 && named.nPrice >= 0;
    if (csv.m_bHeader)
        survey.first.removeFirst();
    if (survey.first.size() > kSample)
        survey.first.removeLast();
    if (pColumns != nullptr) {
        csv.m_columns = *pColumns;
    } else if (csv.m_bHeader && named.nName >= 0) {
        csv.m_columns = named;
        csv.m_bColumnsNamed = true;
    } else if (const std::optional<Columns> guessed = GuessColumns(survey.first, csv.m_nColumns)) {
        csv.m_columns = *guessed;
    } else {
        *pstrError = u"V ceníku nelze rozpoznat sloupce s kódem, názvem a cenou; zvolte je prosím."_s;
        return std::nullopt;
    }
    if (const QString strProblem = ColumnsProblem(csv.m_columns); !strProblem.isEmpty()) {
        *pstrError = strProblem;
        return std::nullopt;
    }

    // The decimal mark: as the header states it, else as the price column shows it.
    if (const std::optional<DecimalMark> stated = csv.m_bHeader ? DecimalsStatedBy(csv.m_firstLine) : std::nullopt) {
        csv.m_decimals = *stated;
        csv.m_bOwnExport = true;
    }
    else if (size_t(csv.m_columns.nPrice) < survey.shown.size())
        csv.m_decimals = DecimalsShown(survey.shown[size_t(csv.m_columns.nPrice)]);

    csv.ReadRows(file->bytes, file->encoding);
    if (csv.m_entries.empty() && csv.m_nProblems == 0)
        csv.AddProblem(survey.nLastLine, u"ceník nemá žádný použitelný řádek"_s);
    return csv;
}

void CPriceListCsv::AddProblem(int nLine, const QString& strWhy)
{
    ++m_nProblems;
    if (m_problems.size() < kListedProblems)
        m_problems.append({nLine, strWhy});
}

CPriceListCsv::RowView CPriceListCsv::RowAt(qsizetype i) const
{
    const Entry& entry = m_entries[size_t(i)];
    RowView row{entry.nLine, entry.nCode, NameOf(entry), entry.fPrice, std::nullopt};
    if (entry.nCategory >= 0)
        row.category = ItemCategory(entry.nCategory);
    return row;
}

const QList<CPriceListCsv::Row>& CPriceListCsv::Rows() const
{
    if (!m_rowsMade) {
        QList<Row> rows;
        rows.reserve(RowCount());
        for (qsizetype i = 0; i < RowCount(); ++i) {
            const RowView view = RowAt(i);
            rows.append({view.nLine, view.nCode, view.name.toByteArray(), view.fPrice, view.category});
        }
        m_rowsMade = std::move(rows);
    }
    return *m_rowsMade;
}

void CPriceListCsv::ReadRows(QByteArrayView text, Encoding encoding)
{
    // The first line of each code: per category, and where the row names none.
    QHash<qint32, std::array<int, kCategoryCount + 1>> seen;
    constexpr size_t kNoCategory = kCategoryCount;
    // In our own export: where each (category, code) stands among the rows.
    QHash<std::pair<size_t, qint32>, qsizetype> ownRows;
    qsizetype nLines = 1;
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', text.end() - p))) != nullptr; ++p)
        ++nLines;
    seen.reserve(nLines);
    m_entries.reserve(size_t(nLines));
    Records records(text, encoding, m_separator,
                    m_bOwnExport ? Records::Blanks::KeptInQuotes : Records::Blanks::Trimmed);
    if (m_bHeader)
        records.Next();
    while (records.Next()) {
        const int nLine = records.Line();
        if (records.QuoteUnclosed()) {
            AddProblem(nLine, u"uvozovky otevřené na tomto řádku se do konce souboru neuzavřou"_s);
            break;
        }
        const qsizetype nNamesBefore = m_names.size();
        const std::optional<Entry> row = ReadRow(records);
        if (!row)
            continue;
        // Taken back from m_names where the row is not kept.
        const auto dropName = [&] { m_names.truncate(nNamesBefore); };
        if (NameOf(*row).contains('\n')) {
            dropName();
            AddProblem(nLine, u"název v uvozovkách obsahuje zalomení řádku (pokračuje až na řádku %1); název "
                              u"musí být na jednom řádku"_s.arg(records.LastLine()));
            continue;
        }
        // A code twice: in the same category, or where either row names none.
        std::array<int, kCategoryCount + 1>& lines = seen[row->nCode];
        const size_t nSlot = row->nCategory >= 0 ? size_t(row->nCategory) : kNoCategory;
        int nEarlier = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] > 0 && (i == nSlot || i == kNoCategory || nSlot == kNoCategory)
                && (nEarlier == 0 || lines[i] < nEarlier))
                nEarlier = lines[i];
        }
        if (nEarlier > 0 && m_bOwnExport && lines[nSlot] > 0) {
            // Our own export lists a code once per price its work was done at, the code's
            // current price on its last line: that line is the code's price. Its lines all
            // carry the code's one name; lines that disagree in it are no such lines.
            Entry& earlier = m_entries[size_t(ownRows.value({nSlot, row->nCode}))];
            const bool bSameName = NameOf(earlier) == NameOf(*row);
            dropName(); // the same bytes as the earlier row's, or a row refused
            if (!bSameName) {
                AddProblem(row->nLine, u"kód %1 je v ceníku už na řádku %2 s jiným názvem"_s.arg(row->nCode).arg(
                                           lines[nSlot]));
                continue;
            }
            const quint32 nNameStart = earlier.nNameStart;
            earlier = *row;
            earlier.nNameStart = nNameStart;
            continue;
        }
        if (nEarlier > 0) {
            dropName();
            AddProblem(row->nLine, u"kód %1 je v ceníku už na řádku %2"_s.arg(row->nCode).arg(nEarlier));
            continue;
        }
        lines[nSlot] = row->nLine;
        if (m_bOwnExport)
            ownRows.insert({nSlot, row->nCode}, qsizetype(m_entries.size()));
        m_entries.push_back(*row);
    }
    m_entries.shrink_to_fit();
}

namespace {

// Plain digits, as nearly every code is, read straight from the bytes.
std::optional<qint32> PlainDigitsCode(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 9)
        return std::nullopt;
    qint32 n = 0;
    for (char ch : bytes) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        n = 10 * n + (ch - '0');
    }
    return n;
}

} // namespace

std::optional<CPriceListCsv::Entry> CPriceListCsv::ReadRow(const Records& records)
{
    const int nLine = records.Line();
    const auto refuse = [&](const QString& strWhy) {
        AddProblem(nLine, strWhy);
        return std::nullopt;
    };
    Entry row;
    row.nLine = nLine;
    // Each used cell is made into text on its own, one after another in the same buffer;
    // a plain code is read from its bytes.
    CellText text;
    const Records::Cell codeCell = records.CellAt(m_columns.nCode);
    std::optional<qint32> code = codeCell.bQuoted ? std::nullopt : PlainDigitsCode(codeCell.bytes);
    if (!code) {
        const QStringView strCode = records.Text(codeCell, text);
        code = ParseCode(strCode);
        if (!code)
            return refuse(strCode.isEmpty() ? u"chybí kód"_s : u"kód „%1“ není celé číslo"_s.arg(strCode));
    }
    row.nCode = *code;

    const Records::Cell priceCell = records.CellAt(m_columns.nPrice);
    std::optional<double> price = PlainPrice(priceCell.bytes, m_decimals);
    if (!price || std::isinf(*price) || *price > double(std::numeric_limits<float>::max())) {
        const QStringView strPrice = records.Text(priceCell, text);
        QString strWhy;
        price = ReadPrice(strPrice, m_decimals, &strWhy);
        if (!price)
            return refuse(strWhy);
        if (*price < 0)
            return refuse(u"cena %1 je záporná"_s.arg(strPrice));
        if (std::isinf(*price) || *price > double(std::numeric_limits<float>::max()))
            return refuse(u"cena %1 je příliš velká"_s.arg(strPrice));
    }
    row.fPrice = float(*price);

    const Records::Cell nameCell = records.CellAt(m_columns.nName);
    if (!PutPlainName(nameCell.bytes, records.TextEncoding(), row) && !PutName(records.Text(nameCell, text), row))
        return std::nullopt;
    if (row.nNameBytes > InputLimits::kNameBytes) {
        m_names.truncate(row.nNameStart);
        return refuse(u"název je delší než %1 bajtů"_s.arg(InputLimits::kNameBytes));
    }

    if (m_columns.nCategory >= 0) {
        const std::optional<std::optional<ItemCategory>> category = CategoryOfCell(records, m_columns.nCategory);
        if (!category) {
            m_names.truncate(row.nNameStart); // the row is not kept
            return refuse(u"kategorie „%1“ není standard, protetika ani ostatní"_s.arg(
                records.Text(records.CellAt(m_columns.nCategory), text)));
        }
        if (*category)
            row.nCategory = qint8(**category);
    }
    return row;
}

bool CPriceListCsv::PutName(QStringView strName, Entry& row)
{
    const auto refuse = [&](const QString& strWhy) {
        AddProblem(row.nLine, strWhy);
        return false;
    };
    // The apostrophe the exports put before a name that a spreadsheet would take for a
    // formula (CCsvExport::TextField), or that begins with an apostrophe itself.
    if (strName.size() > 1 && strName[0] == u'\'' && QStringView(u"=+-@\t\r'").contains(strName[1]))
        strName = strName.sliced(1);
    // A statement's item may have no name; our own export writes it as it is.
    if (strName.isEmpty() && !m_bOwnExport)
        return refuse(u"chybí název"_s);
    // The name in the code page, put at the end of the names (one byte per character).
    const qsizetype nStart = m_names.size();
    m_names.resize(nStart + strName.size());
    char* pOut = m_names.data() + nStart;
    for (qsizetype i = 0; i < strName.size(); ++i) {
        const QChar ch = strName.at(i);
        if (ch.unicode() < 0x80) {
            *pOut++ = char(ch.unicode());
            continue;
        }
        const std::optional<char> byte = CCodePage1250::FromUnicode(ch);
        if (!byte) {
            m_names.truncate(nStart);
            // A character past the first 65,536 is two halves in the text: named whole.
            const bool bPair = ch.isHighSurrogate() && i + 1 < strName.size() && strName.at(i + 1).isLowSurrogate();
            const QString strChar = strName.mid(i, bPair ? 2 : 1).toString();
            const uint nCodePoint = bPair ? QChar::surrogateToUcs4(ch, strName.at(i + 1)) : ch.unicode();
            return refuse(u"název obsahuje znak „%1“ (U+%2), který kódování 1250 neumí"_s.arg(strChar).arg(
                u"%1"_s.arg(nCodePoint, 4, 16, QChar(u'0')).toUpper()));
        }
        *pOut++ = *byte;
    }
    row.nNameStart = quint32(nStart);
    row.nNameBytes = quint32(strName.size());
    return true;
}

bool CPriceListCsv::PutPlainName(QByteArrayView bytes, Encoding encoding, Entry& row)
{
    // A name that starts and ends with a printable ASCII character other than the
    // apostrophe is its bytes' text as it stands: nothing to trim or take off.
    const auto printable = [](char ch) { return ch > ' ' && ch < 0x7F; };
    if (bytes.isEmpty() || !printable(bytes.front()) || !printable(bytes.back()) || bytes.front() == '\'')
        return false;
    const qsizetype nStart = m_names.size();
    if (encoding == Encoding::Cp1250) {
        m_names.append(bytes); // the code page's own bytes
        row.nNameStart = quint32(nStart);
        row.nNameBytes = quint32(bytes.size());
        return true;
    }
    m_names.resize(nStart + bytes.size());
    char* pOut = m_names.data() + nStart;
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const pEnd = p + bytes.size();
    while (p < pEnd) {
        if (*p < 0x80) {
            *pOut++ = char(*p++);
            continue;
        }
        // Valid UTF-8; what the code page cannot hold is named by the text's reading.
        const char32_t code = NextOfValidUtf8(p);
        const std::optional<char> byte =
            code < 0x10000 ? CCodePage1250::FromUnicode(QChar(char16_t(code))) : std::optional<char>();
        if (!byte) {
            m_names.truncate(nStart);
            return false;
        }
        *pOut++ = *byte;
    }
    m_names.truncate(pOut - m_names.constData());
    row.nNameStart = quint32(nStart);
    row.nNameBytes = quint32(m_names.size() - nStart);
    return true;
}

std::optional<std::optional<ItemCategory>> CPriceListCsv::CategoryOfCell(const Records& records, int nColumn)
{
    const Records::Cell cell = records.CellAt(nColumn);
    // Rows use a few words over and over: each is looked up once by its bytes, the rest (a
    // file of ever new words) every time.
    constexpr size_t kMostWords = 32;
    for (const CategoryWord& word : m_categoryCells) {
        if (word.bQuoted == cell.bQuoted && QByteArrayView(word.bytes) == cell.bytes)
            return word.category;
    }
    CellText text;
    const QStringView strCell = records.Text(cell, text);
    std::optional<std::optional<ItemCategory>> category;
    if (strCell.isEmpty())
        category.emplace(std::nullopt);
    else if (const std::optional<ItemCategory> named = CategoryNamed(strCell))
        category.emplace(*named);
    if (m_categoryCells.size() < kMostWords)
        m_categoryCells.push_back({cell.bytes.toByteArray(), cell.bQuoted, category});
    return category;
}

QString CPriceListCsv::Description() const
{
    const QString strDecimals = m_decimals == DecimalMark::Comma   ? u"desetinná čárka"_s
                                : m_decimals == DecimalMark::Point ? u"desetinná tečka"_s
                                : m_decimals == DecimalMark::Both  ? u"desetinná čárka i tečka"_s
                                                                   : u"desetinná čárka ani tečka nezjištěna"_s;
    return u"kódování %1, oddělovač „%2“, %3, %4"_s.arg(m_strEncoding, m_separator, strDecimals,
                                                       m_bHeader ? u"se záhlavím"_s : u"bez záhlaví"_s);
}
