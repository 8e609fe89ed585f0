#pragma once
// The About window: product, version and operating system over a faded flag, the program's
// path, a link to the home page and a comment mail link. Its texts are set each time it loads.

#include "shell/SystemInfo.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QPushButton;

class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);

    // ---- The instrument's procedures and handlers (its own names) ----

    void Form_Load();
    void cmdClose_Click();
    void cmdTAVRINOnline_Click();
    void lblEMail_Click();

    // ---- The instrument's controls, named as on its drawings ----

    QLabel *lblAppInfo = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblPath = nullptr;
    QLabel *lblComments = nullptr;
    QLabel *lblEMail = nullptr;
    QPushButton *cmdTAVRINOnline = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OSVersionInfo m_osVersionInfo;
    QPixmap m_background; // the flag at window size in device pixels, made on first paint
};

// Replaces the system query the About window uses (GetOSVersionInfo) (tests); returns the
// handler it replaces. An empty handler restores the real query (platform/Seam.h).
using OSVersionHandler = std::function<bool(OSVersionInfo &)>;
OSVersionHandler setOSVersionHandler(OSVersionHandler handler);

// Creates the About window when it does not exist and shows it, not modal.
void ShowAbout();
// The About window while it exists, else nullptr.
About *AboutWindow();
