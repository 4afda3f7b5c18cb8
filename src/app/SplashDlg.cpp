/*
 * Builds a frameless window around one picture label, then sizes it to its contents and centres
 * it. The constructor calls OnInitDialog last, because the size depends on the layout and the
 * picture being in place.
 */
#include "app/SplashDlg.h"

#include "res/ToolBarResource.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CSplashDlg::CSplashDlg(QWidget* pParent)
    : QDialog(pParent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"splash"_s);
    auto* pLayout = new QVBoxLayout(this);
    // One pixel stays free on each side for the border drawn by the style sheet.
    pLayout->setContentsMargins(1, 1, 1, 1);
    auto* pPicture = new QLabel(this);
    pPicture->setPixmap(QPixmap(SplashPicturePath()));
    pPicture->setAlignment(Qt::AlignCenter);
    pPicture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pPicture->setLineWidth(1);
    pLayout->addWidget(pPicture);
    setStyleSheet(u"CSplashDlg { border: 1px solid palette(dark); }"_s);
    OnInitDialog();
}

void CSplashDlg::OnInitDialog()
{
    adjustSize();
    if (const QScreen* pScreen = screen()) {
        QRect frame = rect();
        frame.moveCenter(pScreen->availableGeometry().center());
        move(frame.topLeft());
    }
}
