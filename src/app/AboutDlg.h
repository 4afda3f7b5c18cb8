#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include <QIcon>

#include <memory>

class CLinkOpener;
class CLinkStatic;

// "O programu": the program's icon and description, the maker's rights notice, and links
// to the maker's mail address and web page and to the XML parser's home page.
class CAboutDlg : public CDialog
{
    Q_OBJECT

public:
    using enum AboutDlgIds::Control;

    // Links open through pOpener, or through the desktop when it is null. The icon shown
    // is the given one, else the program's icon resource, else the application's icon.
    explicit CAboutDlg(CMessageSink& messages, QWidget* pParent = nullptr, CLinkOpener* pOpener = nullptr,
                       const QIcon& icon = QIcon());
    ~CAboutDlg() override;

    static QString MakerWebAddress();
    static QString MakerMailAddress();
    static QString ParserHomeAddress();

private:
    std::unique_ptr<CLinkOpener> m_pDesktopOpener;
    CLinkOpener& m_opener;

public:
    CLinkStatic& m_linkWeb;
    CLinkStatic& m_linkMail;
    CLinkStatic& m_linkParser;

protected:
    bool OnInitDialog() override;

private:
    void ShowIcon(const QIcon& icon);
};
