#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

// The open-with chooser: lists the installed applications and opens the file in the one the
// user picks, with the file as that program's single argument. Shown application-modal but
// without a nested event loop, so open() returns at once; the dialog deletes itself on close.
class OpenWithChooser : public QDialog
{
    Q_OBJECT
public:
    struct Request
    {
        QString file;   // as the caller gave it
        QString target; // the resolved Linux path or address URI that the program would get
    };

    // Shows the chooser for a file (a Windows path, as ShellExecute takes it) or an address and
    // returns at once. Nothing shows for a file that does not exist; the result is the shown
    // dialog, or nullptr when nothing was shown (missing file, or a hook took the request).
    static OpenWithChooser *open(const QString &file);

    // Tests: while a hook is set, open() shows nothing and hands the request to the hook.
    using Hook = std::function<void(const Request &)>;
    static void setHook(Hook hook);

    ~OpenWithChooser() override;

private:
    OpenWithChooser(const QString &target, bool isAddress);

    // Controls.
    QListWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;

    // Helpers.
    void wireEvents();
    void fillApplications();
    void launchSelected();

    QString m_target;
    bool m_isAddress = false;
    std::vector<void *> m_applications; // GAppInfo references, one per list row
};
