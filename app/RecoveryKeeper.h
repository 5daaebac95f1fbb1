#pragma once

#include "gsd/Recovery.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QTimer;

// Keeps the recovery file of one window's unsaved document: written a short while after the
// last change (Delay, restarted by every change, so never more often than the user types), at
// once when the session manager asks the program to save its state, and at once before a
// termination signal ends the program; removed when the document is unmodified again (saved,
// new, opened) and when the window goes (closed as the user chose).
class TRecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // The quiet time after the last change before the recovery file is written.
    static constexpr int Delay = 2000;  // milliseconds

    // `folder`: where recovery files live (empty: none are kept); `record`: the document as it
    // stands, as its recovery file holds it.
    TRecoveryKeeper(std::string folder, std::function<quorvel::RecoveryRecord()> record,
                    QObject* parent = nullptr);
    ~TRecoveryKeeper() override;

    // After every change of the document or of its modified state.
    void DocumentChanged(bool modified);
    // Writes the recovery file now when the document is modified; false when it could not be
    // written (or there is nothing to keep).
    bool WriteNow();
    // The recovery file, empty while none is kept.
    QString Path() const;

    // The unowned recovery files of the folder, newest first, claimed for the caller.
    std::vector<std::unique_ptr<quorvel::FoundRecovery>> FindUnowned() const;

    // Makes SIGTERM, SIGHUP and SIGINT end the program through the event loop: every keeper
    // writes its recovery file first (a save in progress has finished by then, as it runs
    // within one event), then the program ends with the signal's usual status. An exit() while
    // windows stand (the X server gone) writes them too. For the editor's entry point; call
    // once, after the application object exists.
    static void EndOnSignals();

private:
    static void EndNow(int signal);

    std::function<quorvel::RecoveryRecord()> record_;
    std::string folder_;
    std::unique_ptr<quorvel::OwnRecoveryFile> file_;
    QTimer* timer_;
    bool modified_ = false;
};
