#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The program's help: the bundled Czech pages in a window of their own, no network. At the
// left a search field and the pages (while something is typed, only the pages that hold
// every typed word); at the right the page, its links followed inside the window. Enter in
// the search field finds the next place of the words in the page shown; Esc closes.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* pParent = nullptr);

    // Shows a page by name ("vyplnovani"); an empty or unknown name shows the contents.
    void ShowPage(const QString& strPage);
    // The name of the page shown.
    QString CurrentPage() const;
    // The names of the pages the list offers now.
    QStringList ListedPages() const;
    // Lists only the pages holding every word of strText (case and accents ignored).
    void Search(const QString& strText);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // A link of the page reached with Tab, told to assistive technology.
    void TellFocusedLink();
    void FindInPage();
    void OnPageChosen();

    QLineEdit* m_pSearch;
    QListWidget* m_pPages;
    QTextBrowser* m_pBrowser;
    QStringList m_names;
    QStringList m_titles;
    QStringList m_plainTexts; // folded for the search
};
