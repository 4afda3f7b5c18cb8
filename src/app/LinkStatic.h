#pragma once

#include <QColor>
#include <QLabel>

class CDialog;
class CLinkOpener;
class CMessageSink;

// A static text that looks and acts as a hyperlink: underlined, in the link colour (the
// highlight colour while the pointer is over it, the visited colour once opened), with a
// hand cursor and a tooltip naming its target, sized to its text, and opened on a click
// (or Space / Enter when it has the focus). Its colours keep a contrast of at least 4.5 : 1
// on the dialog's background in every palette; assistive technology sees a link whose one
// action opens it.
class CLinkStatic : public QLabel
{
    Q_OBJECT

public:
    CLinkStatic(CMessageSink& messages, CLinkOpener& opener, QWidget* pParent = nullptr);
    ~CLinkStatic() override;

    // Takes the place of the dialog's static text nID and becomes a link.
    bool SubclassDlgItem(int nID, CDialog* pDialog);
    bool IsAttached() const { return m_bAttached; }
    // SubclassDlgItem unless already attached: for a dialog shown more than once.
    void AttachOnce(int nID, CDialog* pDialog);

    void SetTarget(const QString& strTarget);
    const QString& GetTarget() const { return m_strTarget; }
    void SetOpened(bool bOpened);
    bool IsOpened() const { return m_bOpened; }
    bool IsPointerInside() const { return m_bPointerInside; }

    // Resizes the control to its text, keeping the edge (or the centre) its alignment
    // anchors.
    void FitToText();
    // The colour the text is drawn in now.
    QColor TextColor() const;

    void OnLinkClicked();
    void ShowOpenError(int nResult);
    // The failure message's text for a result code.
    static QString OpenErrorText(int nResult);

    QColor m_clrLink{0, 0, 238};
    QColor m_clrVisited{85, 26, 139};
    QColor m_clrHover;
    bool m_bPointerInside = false;
    bool m_bOpened = false;
    bool m_bUnderlined = true;
    bool m_bFitToText = true;
    QString m_strTarget;

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void Attach();
    void SetPointerInside(bool bInside);
    void ApplyTextColor();

    CMessageSink& m_messages;
    CLinkOpener& m_opener;
    bool m_bAttached = false;
    bool m_bPressed = false;
    bool m_bApplyingColour = false;
};
