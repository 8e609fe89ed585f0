#pragma once
// The tip-of-the-day window, the first window of a run. It shows one line of the tips file at
// a time, remembers which line it showed last (also across openings), and shows the main
// window when it closes while the main window is not yet visible.

#include "platform/Clock.h"
#include "shell/TipList.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TipsOfDay : public QDialog
{
    Q_OBJECT

public:
    explicit TipsOfDay(QWidget *parent = nullptr);

    // ---- The instrument's procedures, handlers and state (its own names) ----

    // The load sequence. Returns false when the tips are switched off and the window has
    // closed itself again (the main window is then shown); the caller shows the window
    // otherwise.
    bool Form_Load();
    void Form_Unload();

    bool LoadTips(const QString &path);
    void ChooseNextTip();
    void DisplayCurrentTip();

    void chkLoadTipsAtStartup_Click();
    void cmdNextTip_Click();
    void cmdOK_Click();
    void cmdBrowse_Click();

    int32_t TipPosition() const { return m_tipPosition; }
    const TipList &Tips() const { return m_tipList; }

    // ---- The instrument's controls, named as on its drawings ----

    QLabel *lblTipText = nullptr;
    std::array<QRadioButton *, 2> optTipSequence{};
    QCheckBox *chkLoadTipsAtStartup = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void done(int result) override;

private:
    void buildWindow();
    void clearTipSequence();

    TipList m_tipList;
    int32_t m_tipPosition = 0;
    platform::RandomSource m_random;
    QButtonGroup *m_sequenceGroup = nullptr;
};

// The one tips window of the program, created on first use; it lives until the program ends.
TipsOfDay *TipsOfDayWindow();
// Destroys it; the next use creates a fresh one (end of the program, tests).
void ReleaseTipsOfDayWindow();
