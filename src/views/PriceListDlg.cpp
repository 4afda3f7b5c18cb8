#include "views/PriceListDlg.h"

#include "doc/PriceListPreview.h"
#include "res/DialogControlIds.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>
#include <unordered_map>

using namespace Qt::StringLiterals;
using namespace PriceListDlgIds;

namespace {

// The column lists with their labels, in the order of the columns' members.
struct ColumnChoice
{
    int nLabel;
    int nBox;
    int CPriceListCsv::Columns::*pColumn;
    bool bOptional;
};

constexpr ColumnChoice kColumnChoices[] = {
    {IDC_CODE_LABEL, IDC_CODE_COLUMN, &CPriceListCsv::Columns::nCode, false},
    {IDC_NAME_LABEL, IDC_NAME_COLUMN, &CPriceListCsv::Columns::nName, false},
    {IDC_PRICE_LABEL, IDC_PRICE_COLUMN, &CPriceListCsv::Columns::nPrice, false},
    {IDC_CATEGORY_LABEL, IDC_CATEGORY_COLUMN, &CPriceListCsv::Columns::nCategory, true},
};

// A section of lines under its title; nCount is how many things the title counts (more
// than the lines where a list too long to show is cut short, its last line saying so).
void AddSection(QTreeWidget* pList, const QString& strTitle, const QStringList& lines, qsizetype nCount)
{
    if (lines.isEmpty())
        return;
    auto* pSection = new QTreeWidgetItem(QStringList{strTitle.arg(nCount)});
    QFont font = pSection->font(0);
    font.setBold(true);
    pSection->setFont(0, font);
    // A line is cut short after a few hundred characters: laying out names of tens of
    // kilobytes would keep the dialog busy for seconds, and nobody reads that far.
    constexpr qsizetype kShownChars = 400;
    for (const QString& strLine : lines) {
        const QString strShown = strLine.size() > kShownChars ? strLine.left(kShownChars) + u'…' : strLine;
        pSection->addChild(new QTreeWidgetItem(QStringList{strShown}));
    }
    pList->addTopLevelItem(pSection);
    pSection->setExpanded(true);
}

// How wide a line of the list is drawn, from its characters' advances, each measured once
// per font (a line shaped whole costs a hundred times more, and the preview lists over a
// thousand). Shaping only brings characters closer (kerning, ligatures), so the sum is at
// least the drawn width; a line with characters that shaping joins or reorders (scripts
// from Hebrew on, apart from the punctuation and arrows), or with surrogates, is measured whole.
class CLineWidths
{
public:
    explicit CLineWidths(const QFont& font) : m_metrics(font) {}

    qreal Of(const QString& strLine)
    {
        qreal dWidth = 0;
        for (QChar ch : strLine) {
            const char16_t code = ch.unicode();
            if ((code >= 0x0590 && (code < 0x2000 || code > 0x21FF)) || ch.isSurrogate())
                return m_metrics.horizontalAdvance(strLine);
            auto it = m_advances.find(code);
            if (it == m_advances.end())
                it = m_advances.emplace(code, m_metrics.horizontalAdvance(ch)).first;
            dWidth += it->second;
        }
        return dWidth;
    }

private:
    QFontMetricsF m_metrics;
    std::unordered_map<char16_t, qreal> m_advances;
};

// The width of the widest line with its indentation, closed sections' lines included, so
// that opening one moves nothing.
int LinesWidth(const QTreeWidget* pList)
{
    const int nMargin = 2 * (pList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pList) + 1);
    const int nRootIndent = pList->rootIsDecorated() ? pList->indentation() : 0;
    qreal dWidest = 0;
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pSection = pList->topLevelItem(i);
        dWidest = std::max(dWidest, CLineWidths(pSection->font(0)).Of(pSection->text(0)) + nRootIndent);
        if (pSection->childCount() == 0)
            continue;
        CLineWidths widths(pSection->child(0)->font(0));
        for (int j = 0; j < pSection->childCount(); ++j)
            dWidest = std::max(dWidest, widths.Of(pSection->child(j)->text(0)) + nRootIndent + pList->indentation());
    }
    return int(std::ceil(dWidest)) + nMargin + 1; // a part of a pixel the layout may round up
}

} // namespace

CPriceListDlg::CPriceListDlg(CPriceListPreview& preview, const QString& strFile, CMessageSink& messages,
                             QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_PRICE_LIST), messages, pParent), m_preview(preview), m_strFile(strFile)
{
    setObjectName(u"priceListDialog"_s);
    if (auto* pIntro = GetDlgItemAs<QLabel>(IDC_INTRO))
        pIntro->setWordWrap(true);
    if (auto* pVerdict = GetDlgItemAs<QLabel>(IDC_VERDICT)) {
        pVerdict->setObjectName(u"verdict"_s);
        pVerdict->setWordWrap(true);
    }
    m_pList = new QTreeWidget;
    m_pList->setObjectName(u"priceListLines"_s);
    m_pList->setAccessibleName(u"Řádky ceníku"_s);
    m_pList->setHeaderHidden(true);
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    m_pList->setUniformRowHeights(true);
    // Long names scroll sideways instead of being cut off. The column is as wide as the
    // widest line, each line measured once for each new preview (a column that sized
    // itself would lay out its lines again on every change of the view's geometry).
    m_pList->header()->setStretchLastSection(false);
    // Room for a long line of the file and some sixteen lines, whatever the file holds.
    const QFontMetrics metrics = m_pList->fontMetrics();
    m_pList->setMinimumSize(80 * metrics.averageCharWidth(), 16 * metrics.lineSpacing());
    ReplaceDlgItem(IDC_LINES, m_pList);
    MakeColumnBoxes();
    if (!preview.CanChooseColumns())
        HideColumnChoice();
    ShowPreview();
}

QPushButton* CPriceListDlg::ApplyButton() const
{
    return GetDlgItemAs<QPushButton>(1);
}

QComboBox* CPriceListDlg::ColumnBox(int nID) const
{
    return GetDlgItemAs<QComboBox>(nID);
}

void CPriceListDlg::MakeColumnBoxes()
{
    const QStringList labels = m_preview.ColumnLabels();
    for (const ColumnChoice& choice : kColumnChoices) {
        auto* pBox = new QComboBox;
        if (choice.bOptional)
            pBox->addItem(u"(žádná)"_s, -1);
        for (int c = 0; c < labels.size(); ++c)
            pBox->addItem(labels[c], c);
        pBox->setCurrentIndex(pBox->findData(m_preview.Columns().*choice.pColumn));
        ReplaceDlgItem(choice.nBox, pBox);
        if (auto* pLabel = GetDlgItemAs<QLabel>(choice.nLabel))
            pLabel->setBuddy(pBox);
        connect(pBox, &QComboBox::currentIndexChanged, this, &CPriceListDlg::OnColumnsChosen);
    }
}

// A header that names the columns leaves nothing to choose: the form closes their rows.
void CPriceListDlg::HideColumnChoice()
{
    for (int nID : {IDC_COLUMNS_NOTE, IDC_CODE_LABEL, IDC_CODE_COLUMN, IDC_NAME_LABEL, IDC_NAME_COLUMN,
                    IDC_PRICE_LABEL, IDC_PRICE_COLUMN, IDC_CATEGORY_LABEL, IDC_CATEGORY_COLUMN}) {
        if (QWidget* pControl = GetDlgItem(nID))
            pControl->hide();
    }
}

void CPriceListDlg::OnColumnsChosen()
{
    CPriceListCsv::Columns columns;
    for (const ColumnChoice& choice : kColumnChoices) {
        if (const QComboBox* pBox = ColumnBox(choice.nBox))
            columns.*choice.pColumn = pBox->currentData().toInt();
    }
    m_preview.ChooseColumns(columns);
    ShowPreview();
}

void CPriceListDlg::ShowPreview()
{
    // The sections are opened as they are filled; the column is measured once at the end.
    const QSignalBlocker filling(m_pList);
    m_pList->clear();
    // How the file reads (the decimal mark among it) depends on the columns chosen.
    if (const std::optional<CPriceListCsv>& csv = m_preview.Csv())
        SetDlgItemText(IDC_INTRO, LoadResourceString(IDS_PRICES_INTRO).arg(m_strFile, csv->Description()));
    QString strVerdict;
    if (const std::optional<CPriceListImport>& plan = m_preview.Plan()) {
        // Problems beyond the listed ones are counted in the section's title and one line.
        QStringList problems;
        for (const CPriceListCsv::Problem& problem : plan->Problems())
            problems.append(CPriceListImport::ProblemLine(problem));
        if (const QString strUnlisted = plan->UnlistedLine(); !strUnlisted.isEmpty())
            problems.append(strUnlisted);
        const QStringList titles = LoadResourceString(IDS_PRICES_SECTIONS).split(u'\n');
        const QStringList changes = plan->Changes().Lines();
        AddSection(m_pList, titles.value(0), problems, plan->ProblemCount());
        AddSection(m_pList, titles.value(1), changes, changes.size());
        AddSection(m_pList, titles.value(2), plan->KeptLines(), plan->KeptLines().size());
        if (!plan->KeptLines().isEmpty())
            m_pList->topLevelItem(m_pList->topLevelItemCount() - 1)->setExpanded(false);
        if (plan->ProblemCount() == 0 && !plan->BoundProblem().isEmpty())
            strVerdict = plan->BoundProblem();
        else
            strVerdict = LoadResourceString(plan->ProblemCount() > 0     ? IDS_PRICES_REFUSED
                                            : plan->Changes().IsEmpty() ? IDS_PRICES_NOTHING
                                                                        : IDS_PRICES_READY);
    } else {
        strVerdict = m_preview.ColumnsProblem();
    }
    SetDlgItemText(IDC_VERDICT, strVerdict);
    EnableDlgItem(1, m_preview.CanApply());
    m_pList->header()->resizeSection(0, LinesWidth(m_pList));
}

bool CPriceListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Enter and Esc write nothing: the focus starts on "Zrušit".
    if (QWidget* pCancel = GetDlgItem(2))
        pCancel->setFocus();
    return false;
}

void CPriceListDlg::OnOK()
{
    if (m_preview.CanApply())
        CDialog::OnOK();
}
