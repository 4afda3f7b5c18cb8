#pragma once

#include "framework/ui/DialogTemplate.h"
#include "framework/ui/DialogUnits.h"

#include <QDialog>

#include <functional>
#include <vector>

class CMessageSink;
class QButtonGroup;
class QScrollArea;

// A dialog built from a template: its controls are created as child widgets at the
// template's rectangles (dialog units converted through the dialog font), in template
// order, which is the tab order. Enter presses the default button unless the focus is on
// another push button; Esc and the close box cancel.
//
// Button 1 (IDOK) reaches OnOK, button 2 (IDCANCEL) OnCancel; other buttons reach the
// handlers mapped with MapClicked. The fields travel between the controls and the members
// in ShowFields (before the dialog is shown) and ReadFields (on OK), which each dialog
// writes out field by field in its own order (DialogFields).
class CDialog : public QDialog
{
    Q_OBJECT

public:
    CDialog(const CDialogTemplate& dialogTemplate, CMessageSink& messages, QWidget* pParent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL (or what EndDialog was given).
    virtual int DoModal();
    void EndDialog(int nResult);

    // The members shown in the controls.
    virtual void ShowFields();
    // The controls read into the members, with validation, in the dialog's order. Returns
    // false at the first field that did not parse (later ones are not read); the user has
    // then been told and the field holds the focus.
    virtual bool ReadFields();

    // The control with that identifier, or nullptr.
    QWidget* GetDlgItem(int nID) const;
    template <class T>
    T* GetDlgItemAs(int nID) const
    {
        return qobject_cast<T*>(GetDlgItem(nID));
    }

    // The control at that place of the template (also controls without identifier).
    QWidget* GetControlAt(size_t nIndex) const;

    QString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const QString& strText);
    bool IsDlgButtonChecked(int nID) const;
    // Also unchecks the checked radio button of a group (leaving none checked).
    void CheckDlgButton(int nID, bool bCheck);
    void EnableDlgItem(int nID, bool bEnable);
    // Moves the focus to a control; an edit gets its whole text selected.
    void GotoDlgCtrl(QWidget* pControl);
    // The check behind "must not be below zero" fields: when fValue is below 0, shows
    // strMessage (error icon), moves the focus to control nID and returns true.
    bool RefuseBelowZero(float fValue, int nID, const QString& strMessage);

    // Puts pNewControl in place of the template's control nID: same geometry, text, font
    // and tab position; the template's control is deleted. Returns false if nID is unknown.
    bool ReplaceDlgItem(int nID, QWidget* pNewControl);

    unsigned GetTemplateID() const { return m_template.nID; }
    const CDialogUnits& DialogUnits() const { return m_units; }
    CMessageSink& Messages() const { return m_messages; }

    void setVisible(bool bVisible) override;
    void reject() override;

protected:
    // Runs once before the dialog is shown: the fields are written into the controls.
    // Returning true puts the focus on the first tab stop; return false after having
    // placed the focus yourself.
    virtual bool OnInitDialog();
    // The edit control nID shows or reads value (DialogFields); reading returns false after
    // telling the user and focusing the field.
    void ShowField(int nID, const QByteArray& value);
    void ShowField(int nID, float value);
    void ShowField(int nID, quint32 value);
    bool ReadField(int nID, QByteArray& value);
    bool ReadField(int nID, float& value);
    bool ReadField(int nID, quint32& value);
    // Reads and validates the fields; closes with IDOK when they are valid.
    virtual void OnOK();
    virtual void OnCancel();

    template <class T>
    void MapClicked(int nID, void (T::*pfnHandler)())
    {
        T* pSelf = static_cast<T*>(this);
        m_clickMap.push_back({nID, [pSelf, pfnHandler] { (pSelf->*pfnHandler)(); }});
    }

private:
    struct Control
    {
        int nID;
        QWidget* pWidget;
    };
    struct ClickEntry
    {
        int nID;
        std::function<void()> handler;
    };

    void CreateControls();
    // Places the controls of a form template in rows (DialogLayout::Form).
    void ArrangeInForm();
    QWidget* CreateControl(const CDialogItemTemplate& item);
    void WidenClippedRadioButtons();
    void WidenClippedLabels();
    void ApplyTabOrder();
    // Gives every field the name a reader of the dialog sees beside it: the label (or radio
    // button) standing to its left on its line with no other field between, else the label
    // just above it. A label becomes the field's buddy (its text, letter and size stay as
    // they are); a radio button's text, without its '&', becomes the field's accessible name.
    // A field named by its dialog keeps its name.
    void NameFields();
    void NameField(QWidget* pField);
    void NameFormFields();
    void FocusFirstTabStop();
    // A dialog the screen cannot hold whole (a large font, a high scale) shows its controls
    // on a page that scrolls, in a dialog as large as the screen allows.
    void FitOnScreen();
    void OnControlClicked();
    void OnCommand(int nID);
    QButtonGroup* RadioGroupOf(const QWidget* pControl) const;

    const CDialogTemplate& m_template;
    CMessageSink& m_messages;
    CDialogUnits m_units;
    QScrollArea* m_pScroller = nullptr;
    std::vector<Control> m_controls; // template order
    std::vector<QButtonGroup*> m_radioGroups;
    std::vector<ClickEntry> m_clickMap;
    bool m_bInitialized = false;
};
