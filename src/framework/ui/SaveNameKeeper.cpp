#include "framework/ui/SaveNameKeeper.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

CSaveNameKeeper::CSaveNameKeeper(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog)
{
    m_pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    m_pTypes = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (m_pName == nullptr || m_pTypes == nullptr)
        return;
    // The combo box tells of the new index before it tells the dialog that the user chose
    // it (currentIndexChanged, then activated), so the name is still the one typed here.
    connect(m_pTypes, &QComboBox::currentIndexChanged, this, &CSaveNameKeeper::OnTypeChosen);
}

QStringList CSaveNameKeeper::SuffixesOf(const QString& strFilter)
{
    static const QRegularExpression kPattern(QStringLiteral("\\*\\.([^\\s;)]+)"));
    QStringList suffixes;
    for (const QRegularExpressionMatch& match : kPattern.globalMatch(strFilter))
        suffixes.append(match.captured(1));
    return suffixes;
}

QString CSaveNameKeeper::WithSuffixFor(const QString& strTyped, const QStringList& suffixes, const QString& strSuffix)
{
    for (const QString& strKnown : suffixes) {
        const QString strDotted = QLatin1Char('.') + strKnown;
        if (strTyped.size() > strDotted.size() && strTyped.endsWith(strDotted, Qt::CaseInsensitive))
            return strTyped.chopped(strDotted.size()) + QLatin1Char('.') + strSuffix;
    }
    return strTyped;
}

void CSaveNameKeeper::OnTypeChosen(int nIndex)
{
    const QString strTyped = m_pName->text();
    QStringList known;
    for (const QString& strFilter : m_dialog.nameFilters())
        known += SuffixesOf(strFilter);
    const QStringList chosen = SuffixesOf(m_pTypes->itemText(nIndex));
    const QString strName = chosen.isEmpty() ? strTyped : WithSuffixFor(strTyped, known, chosen.constFirst());
    if (!chosen.isEmpty())
        m_dialog.setDefaultSuffix(chosen.constFirst());
    // After the dialog has handled the choice (and put its own idea of the name in place).
    QTimer::singleShot(0, m_pName, [pName = m_pName, strName] {
        if (pName->text() != strName)
            pName->setText(strName);
    });
}
