#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include <QString>

#include <optional>
#include <vector>

class CFillShorthand;
class CMekaro1Doc;
class QLineEdit;
class QListWidget;
class QTimer;
class QListWidgetItem;
struct CFillTarget;

// "Vyplňovačka": the user types codes one after another; each confirmation adds to the
// figure of that code's item at once. A confirmation works in one of three modes:
//   single (no radio checked)         adds 1 (count) or 1.0 (quantity), clears the code
//   repeat (radio "vícekrát")         adds the repeat count to a standard/prosthetics count
//   others (radio "počet u ostatních") adds the quantity to an others item
// Repeat and others serve one confirmation and fall back to single. Typing a count into
// the repeat or quantity edit chooses its mode by itself. The dialog ends only through
// Cancel.
//
// The code edit also takes "code*N" (FillCount or FillQuantity N times at once) and a
// name: text that is no number lists the codes whose names hold the typed words, and
// Enter (or a click) puts the chosen code into the edit. Under the buttons the dialog
// shows what the typed code finds, the last confirmations and the statement's total.
// After every confirmation the focus is back in the code edit. "Vrátit poslední" (Alt+V,
// or Ctrl+Z while the code edit is empty) undoes the newest confirmation of this dialog
// through the statement's undo stack.
//
// Every change goes through the document's FillOne, FillCount and FillQuantity; the
// dialog only reads the tables.
class CFillDlg : public CDialog
{
    Q_OBJECT

public:
    using enum FillDlgIds::Control;

    // How many confirmations the journal shows.
    static constexpr int kJournalLines = 5;
    // How long typing pauses before the code line is said (ms).
    static constexpr int kTypingPauseMs = 700;

    explicit CFillDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CFillDlg() override;

    CMekaro1Doc* m_pDoc = nullptr; // set before the dialog runs
    quint32 m_nCode = 0;
    float m_fQuantity = 0.0f;
    quint32 m_nRepeat = 0;

    // The list of codes found by name (hidden while there is nothing to choose).
    QListWidget* GetMatchList() const { return m_pMatches; }

protected:
    bool OnInitDialog() override;
    void ShowFields() override;
    bool ReadFields() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    enum class FillKind { One, Count, Quantity };
    struct JournalEntry
    {
        quint32 nCode;
        QString strName;
        QString strAdded; // "+1", "+3", "+2.5"
        int nStep;        // the undo stack's index once the confirmation's step was pushed
    };

    QLineEdit* CodeEdit() const;
    void OnRepeatMode();
    void OnOthersMode();
    void OnConfirmCode();
    void ConfirmShorthand(const CFillShorthand& shorthand);
    void ResetMode(int nRadioID, int nEditToZero, int nEditToEnable);
    void ResetCheckedMode();
    // Runs one fill through the document and notes it in the journal when it changed a
    // figure. Returns the document's answer (1 found, 0 not).
    int Fill(FillKind kind, quint32 nCode, quint32 nCount, float fQuantity);

    void OnCodeTextChanged(const QString& strText);
    void OnRepeatEdited(const QString& strText);
    void OnQuantityEdited(const QString& strText);
    void ShowCodeInfo(const QString& strText, bool bError = false);
    void UpdateCodeInfo(const QString& strText);
    void UpdateMatches(const QString& strText);
    void HideMatches();
    void PickMatch(QListWidgetItem* pItem);
    bool OnCodeEditKey(int nKey);
    void ShowJournalAndTotal();
    // A journal entry as its line shows it, the name whole.
    static QString JournalLine(const JournalEntry& entry);
    // Tells assistive technology of the newest confirmation and the total, when there is one
    // after nJournalBefore entries.
    void TellConfirmation(size_t nJournalBefore);
    void OnUndoLast();
    bool IsUndoKeyOnEmptyCode(QEvent* pEvent) const;
    // What the code line (or the list of codes found) says once typing pauses, told to
    // assistive technology then: not after every key, which a screen reader would speak
    // between the echoed digits ("9" is no code, "901" is).
    void TellWhatTypingFound();

    QListWidget* m_pMatches = nullptr; // owned by the dialog
    QTimer* m_pTypingPause = nullptr; // owned by the dialog
    std::vector<JournalEntry> m_journal; // oldest first
};
