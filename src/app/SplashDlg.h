#pragma once

#include <QDialog>

// The splash window (dialog 164): the splash picture in a sunken frame, no caption, centred.
class CSplashDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSplashDlg(QWidget* pParent = nullptr);

    // Centres the window on the screen.
    void OnInitDialog();
};
