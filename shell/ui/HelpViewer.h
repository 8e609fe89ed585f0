#pragma once
// The program's help: HTML pages compiled into the program, shown in a window of their own
// with Contents, Back and Forward. One viewer serves the whole program; it opens beside the
// main window and closes on Escape.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    void showPage(const QUrl &url);
    QUrl currentUrl() const;
    // Puts the window beside the owner's window, wholly on that window's screen.
    void placeBeside(const QWidget *owner);

    QTextBrowser *browser = nullptr;
    QToolButton *cmdContents = nullptr;
    QToolButton *cmdBack = nullptr;
    QToolButton *cmdForward = nullptr;
};

void ShowHelpContents(QWidget *owner);
// Opens the topic of a control (9000 to 9019); other numbers open the contents.
void ShowHelpTopic(int topic, QWidget *owner);
// The viewer while it exists, else nullptr.
HelpViewer *HelpViewerWindow();
