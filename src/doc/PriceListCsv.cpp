#include "doc/PriceListCsv.h"

#include "doc/InputLimits.h"
#include "framework/text/CodePage1250.h"

#include <QMap>
#include <QStringDecoder>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The words a header cell may use for each column, without diacritics and in lower case.
struct ColumnWords
{
    int CPriceListCsv::Columns::*pColumn;
    std::initializer_list<QStringView> words;
};

const ColumnWords kColumnWords[] = {
    {&CPriceListCsv::Columns::nCode, {u"kod", u"code", u"kod vykonu", u"cislo"}},
    {&CPriceListCsv::Columns::nName, {u"nazev", u"name", u"popis", u"text", u"nazev vykonu"}},
    {&CPriceListCsv::Columns::nPrice, {u"cena", u"price", u"cena kc", u"kc", u"cena v kc"}},
    {&CPriceListCsv::Columns::nCategory, {u"kategorie", u"category", u"skupina", u"tabulka"}},
};

// The words a category cell may use, folded as above.
struct CategoryWords
{
    ItemCategory category;
    std::initializer_list<QStringView> words;
};

const CategoryWords kCategoryWords[] = {
    {ItemCategory::Standard, {u"standard", u"standart", u"s", u"st", u"standardni"}},
    {ItemCategory::Prosthetics, {u"protetika", u"protetik", u"pr", u"proteticke"}},
    {ItemCategory::Others, {u"ostatni", u"ostatni kody", u"ost", u"ot", u"others"}},
};

QString Folded(const QString& strText)
{
    QString strFolded;
    for (QChar ch : strText.trimmed().toLower().normalized(QString::NormalizationForm_D)) {
        if (ch.category() != QChar::Mark_NonSpacing)
            strFolded += ch;
    }
    return strFolded;
}

// One line's fields: separated by sep, a field in double quotes may hold sep, and "" in
// it stands for one quote.
QStringList SplitLine(QStringView line, QChar sep)
{
    QStringList cells;
    QString strCell;
    bool bQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (bQuoted) {
            if (ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                strCell += u'"';
                ++i;
            } else if (ch == u'"') {
                bQuoted = false;
            } else {
                strCell += ch;
            }
        } else if (ch == u'"') {
            bQuoted = true;
        } else if (ch == sep) {
            cells.append(strCell.trimmed());
            strCell.clear();
        } else {
            strCell += ch;
        }
    }
    cells.append(strCell.trimmed());
    return cells;
}

int CountOutsideQuotes(QStringView line, QChar ch)
{
    int n = 0;
    bool bQuoted = false;
    for (QChar c : line) {
        if (c == u'"')
            bQuoted = !bQuoted;
        else if (c == ch && !bQuoted)
            ++n;
    }
    return n;
}

std::optional<qint32> ParseCode(const QString& strCell)
{
    bool bOk = false;
    const qlonglong n = strCell.toLongLong(&bOk);
    if (!bOk || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

// A price as spreadsheets write it: "1200", "12,50", "12.50", "1 234,50", "1.234,50".
std::optional<double> ParseNumber(QString strCell, bool* pbDecimalComma)
{
    strCell.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    if (strCell.contains(u',')) {
        if (strCell.contains(u'.'))
            strCell.remove(u'.'); // "1.234,50": the points group thousands
        strCell.replace(u',', u'.');
        if (pbDecimalComma != nullptr)
            *pbDecimalComma = true;
    }
    bool bOk = false;
    const double d = strCell.toDouble(&bOk);
    if (!bOk)
        return std::nullopt;
    return d;
}

bool IsNumber(const QString& strCell)
{
    return ParseNumber(strCell, nullptr).has_value();
}

// Columns from what the first rows hold: the code is the first column of whole numbers,
// the price the last other column of numbers, the name the first column of text, the
// category a column whose every cell names one.
std::optional<CPriceListCsv::Columns> GuessColumns(const QList<QStringList>& records, int nColumns)
{
    CPriceListCsv::Columns columns;
    const qsizetype nSample = std::min<qsizetype>(records.size(), 20);
    const auto all = [&](int nColumn, auto test) {
        for (qsizetype i = 0; i < nSample; ++i) {
            if (!test(records[i].value(nColumn)))
                return false;
        }
        return nSample > 0;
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

} // namespace

std::optional<ItemCategory> CPriceListCsv::CategoryNamed(const QString& strCell)
{
    const QString strFolded = Folded(strCell);
    for (const CategoryWords& entry : kCategoryWords) {
        for (QStringView word : entry.words) {
            if (strFolded == word)
                return entry.category;
        }
    }
    return std::nullopt;
}

std::optional<CPriceListCsv> CPriceListCsv::Read(const QByteArray& bytes, const Columns* pColumns, QString* pstrError)
{
    CPriceListCsv csv;
    if (bytes.size() > InputLimits::kPriceListBytes) {
        *pstrError = u"Ceník je větší než povolených %1 MiB."_s.arg(InputLimits::kPriceListBytes / (1024 * 1024));
        return std::nullopt;
    }
    // The encoding: a byte order mark, else bytes that are valid UTF-8, else code page 1250.
    QString strText;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        csv.m_strEncoding = u"UTF-8 s BOM"_s;
        strText = QString::fromUtf8(bytes.mid(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        strText = utf8.decode(bytes);
        if (utf8.hasError()) {
            csv.m_strEncoding = u"Windows-1250"_s;
            strText = CCodePage1250::ToUnicode(bytes);
        } else {
            csv.m_strEncoding = u"UTF-8"_s;
        }
    }

    QList<QStringList> records;
    QList<int> lines;
    const QList<QStringView> textLines = QStringView(strText).split(u'\n');
    for (qsizetype i = 0; i < textLines.size(); ++i) {
        QStringView line = textLines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (records.isEmpty())
            csv.m_separator = CountOutsideQuotes(line, u';') > 0 ? u';' : u',';
        records.append(SplitLine(line, csv.m_separator));
        lines.append(int(i + 1));
        csv.m_nColumns = std::max(csv.m_nColumns, int(records.last().size()));
    }
    if (records.isEmpty()) {
        *pstrError = u"Ceník neobsahuje žádný řádek."_s;
        return std::nullopt;
    }

    // A header names at least the code and the price.
    Columns named;
    for (int c = 0; c < int(records.first().size()); ++c) {
        const QString strFolded = Folded(records.first()[c]);
        for (const ColumnWords& entry : kColumnWords) {
            if (named.*entry.pColumn < 0 && std::find(entry.words.begin(), entry.words.end(), strFolded) != entry.words.end())
                named.*entry.pColumn = c;
        }
    }
    csv.m_bHeader = named.nCode >= 0 && named.nPrice >= 0;
    csv.m_firstLine = records.first();
    const QList<QStringList> data = csv.m_bHeader ? records.mid(1) : records;
    if (pColumns != nullptr) {
        csv.m_columns = *pColumns;
    } else if (csv.m_bHeader && named.nName >= 0) {
        csv.m_columns = named;
        csv.m_bColumnsNamed = true;
    } else if (const std::optional<Columns> guessed = GuessColumns(data, csv.m_nColumns)) {
        csv.m_columns = *guessed;
    } else {
        *pstrError = u"V ceníku nelze rozpoznat sloupce s kódem, názvem a cenou; zvolte je prosím."_s;
        return std::nullopt;
    }
    const Columns& columns = csv.m_columns;
    if (columns.nCode < 0 || columns.nName < 0 || columns.nPrice < 0 || columns.nCode == columns.nName
        || columns.nCode == columns.nPrice || columns.nName == columns.nPrice) {
        *pstrError = u"Zvolte prosím tři různé sloupce pro kód, název a cenu."_s;
        return std::nullopt;
    }
    if (columns.nCategory >= 0
        && (columns.nCategory == columns.nCode || columns.nCategory == columns.nName
            || columns.nCategory == columns.nPrice)) {
        *pstrError = u"Zvolte prosím pro kategorii jiný sloupec než pro kód, název a cenu."_s;
        return std::nullopt;
    }
    csv.ReadRows(records, lines, csv.m_bHeader ? 1 : 0);
    if (csv.m_rows.isEmpty() && csv.m_problems.isEmpty())
        csv.m_problems.append({lines.last(), u"ceník nemá žádný použitelný řádek"_s});
    return csv;
}

void CPriceListCsv::ReadRows(const QList<QStringList>& records, const QList<int>& lines, int nFirst)
{
    QMap<std::pair<int, qint32>, int> seen; // (category or -1, code) -> line
    for (qsizetype i = nFirst; i < records.size(); ++i) {
        std::optional<Row> row = ReadRow(records[i], lines[i]);
        if (!row)
            continue;
        // A code twice: in the same category, or where either row names none.
        const int nCategory = row->category ? int(*row->category) : -1;
        int nEarlier = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.key().second == row->nCode && (it.key().first == nCategory || it.key().first < 0 || nCategory < 0))
                nEarlier = it.value();
        }
        if (nEarlier > 0) {
            m_problems.append({row->nLine, u"kód %1 je v ceníku už na řádku %2"_s.arg(row->nCode).arg(nEarlier)});
            continue;
        }
        seen.insert({nCategory, row->nCode}, row->nLine);
        m_rows.append(*row);
    }
}

std::optional<CPriceListCsv::Row> CPriceListCsv::ReadRow(const QStringList& cells, int nLine)
{
    const auto refuse = [&](const QString& strWhy) {
        m_problems.append({nLine, strWhy});
        return std::nullopt;
    };
    Row row;
    row.nLine = nLine;
    const QString strCode = cells.value(m_columns.nCode);
    const std::optional<qint32> code = ParseCode(strCode);
    if (!code)
        return refuse(strCode.isEmpty() ? u"chybí kód"_s : u"kód „%1“ není celé číslo"_s.arg(strCode));
    row.nCode = *code;

    const QString strPrice = cells.value(m_columns.nPrice);
    const std::optional<double> price = ParseNumber(strPrice, &m_bDecimalComma);
    if (!price || std::isnan(*price))
        return refuse(u"cena „%1“ není číslo"_s.arg(strPrice));
    if (*price < 0)
        return refuse(u"cena %1 je záporná"_s.arg(strPrice));
    if (std::isinf(*price) || *price > double(std::numeric_limits<float>::max()))
        return refuse(u"cena %1 je příliš velká"_s.arg(strPrice));
    row.fPrice = float(*price);

    const QString strName = cells.value(m_columns.nName);
    if (strName.isEmpty())
        return refuse(u"chybí název"_s);
    QChar unmappable;
    const std::optional<QByteArray> name = CCodePage1250::FromUnicode(strName, &unmappable);
    if (!name)
        return refuse(u"název obsahuje znak „%1“ (U+%2), který kódování 1250 neumí"_s.arg(unmappable).arg(
            unmappable.unicode(), 4, 16, QChar(u'0')));
    if (name->size() > InputLimits::kNameBytes)
        return refuse(u"název je delší než %1 bajtů"_s.arg(InputLimits::kNameBytes));
    row.strName = *name;

    if (m_columns.nCategory >= 0) {
        const QString strCategory = cells.value(m_columns.nCategory);
        if (!strCategory.isEmpty()) {
            row.category = CategoryNamed(strCategory);
            if (!row.category)
                return refuse(u"kategorie „%1“ není standard, protetika ani ostatní"_s.arg(strCategory));
        }
    }
    return row;
}

QString CPriceListCsv::Description() const
{
    return u"kódování %1, oddělovač „%2“, %3, %4"_s.arg(
        m_strEncoding, m_separator, m_bDecimalComma ? u"desetinná čárka"_s : u"desetinná tečka"_s,
        m_bHeader ? u"se záhlavím"_s : u"bez záhlaví"_s);
}
