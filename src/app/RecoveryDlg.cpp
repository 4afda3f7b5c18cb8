/*
 * Builds the window that lists the recovery copies and turns a button press into the caller's
 * answer. All the work is in the constructor: the list is filled once from the copies, which are
 * not kept afterwards, and each button closes the dialog with its own Answer as the result of
 * exec(). Whether at least one copy is undamaged decides which button is the default. Restoring
 * and deleting are left to the caller.
 */
#include "app/RecoveryDlg.h"

#include "framework/ui/ScreenFit.h"
#include "framework/ui/HelpPage.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CRecoveryDlg::CRecoveryDlg(const std::vector<CRecoveryCopy>& copies, QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(QStringLiteral("recoveryDialog"));
    CHelpPage::Set(*this, QStringLiteral("obnova"));
    setWindowTitle(LoadResourceString(IDS_RECOVERY_CAPTION));
    auto* pLayout = new QVBoxLayout(this);

    auto* pIntro = new QLabel(LoadResourceString(IDS_RECOVERY_INTRO), this);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);

    auto* pList = new QTreeWidget(this);
    pList->setObjectName(QStringLiteral("recoveryList"));
    pList->setRootIsDecorated(false);
    pList->setSelectionMode(QAbstractItemView::NoSelection);
    // Reached with Tab so that the keys scroll a long list; named for screen readers.
    pList->setFocusPolicy(Qt::StrongFocus);
    pList->setAccessibleName(QStringLiteral("Neuložené výkazy"));
    // One resource string holds all the headings, separated by line breaks. Their order must match
    // the texts of each row below: title, file, time.
    pList->setHeaderLabels(LoadResourceString(IDS_RECOVERY_COLUMNS).split(QLatin1Char('\n')));
    const bool bAnyReadable = std::any_of(copies.begin(), copies.end(),
                                          [](const CRecoveryCopy& copy) { return !copy.bDamaged; });
    for (const CRecoveryCopy& copy : copies) {
        // The order of the tests matters: damage hides everything else, and a copy without a path
        // counts as untitled before its source is considered. Only the last two cases show the
        // path.
        const QString strFile = copy.bDamaged ? LoadResourceString(IDS_RECOVERY_DAMAGED)
                                : copy.strPathName.isEmpty() ? LoadResourceString(IDS_RECOVERY_UNTITLED)
                                : copy.bSourceChanged ? LoadResourceString(IDS_RECOVERY_SOURCE_CHANGED)
                                                            .arg(QDir::toNativeSeparators(copy.strPathName))
                                                      : QDir::toNativeSeparators(copy.strPathName);
        const QString strTime = copy.lastChange.toString(QStringLiteral("d. M. yyyy H:mm:ss"));
        pList->addTopLevelItem(new QTreeWidgetItem(QStringList{copy.strTitle, strFile, strTime}));
    }
    pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pLayout->addWidget(pList);

    auto* pButtons = new QDialogButtonBox(this);
    m_pRestore = pButtons->addButton(LoadResourceString(IDS_RECOVERY_RESTORE), QDialogButtonBox::AcceptRole);
    m_pDiscard = pButtons->addButton(LoadResourceString(IDS_RECOVERY_DISCARD), QDialogButtonBox::DestructiveRole);
    m_pLater = pButtons->addButton(LoadResourceString(IDS_RECOVERY_LATER), QDialogButtonBox::RejectRole);
    m_pRestore->setEnabled(bAnyReadable); // damaged copies are offered for deletion only
    (bAnyReadable ? m_pRestore : m_pLater)->setDefault(true);
    (bAnyReadable ? m_pRestore : m_pLater)->setFocus();
    pLayout->addWidget(pButtons);

    // Each button's own signal is used because the box emits neither accepted nor rejected for a
    // DestructiveRole button.
    connect(m_pRestore, &QPushButton::clicked, this, [this] { done(Restore); });
    connect(m_pDiscard, &QPushButton::clicked, this, [this] { done(Discard); });
    // Esc and the close box end in reject(), so exec() then gives 0, not Later.
    // CRecoveryOffer::Run acts only on Restore and Discard, so both results keep the copies.
    connect(m_pLater, &QPushButton::clicked, this, [this] { done(Later); });
    // From the font and the screen: never off the screen at a large font or scale.
    CScreenFit::Resize(*this, 90, 17);
}
