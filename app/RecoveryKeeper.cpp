#include "app/RecoveryKeeper.h"

#include "platform/FileNames.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

// The keepers of this process, for the end by a signal or by exit(). Never destroyed: the exit
// handler below may run after the static objects made later than it are gone.
std::vector<TRecoveryKeeper*>& Keepers()
{
    static auto* keepers = new std::vector<TRecoveryKeeper*>;
    return *keepers;
}

// The self-pipe: the handler only writes the signal's number into it; the event loop reads it.
int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

}  // namespace

TRecoveryKeeper::TRecoveryKeeper(std::string folder,
                                 std::function<quorvel::RecoveryRecord()> record, QObject* parent)
    : QObject(parent),
      record_(std::move(record)),
      folder_(std::move(folder)),
      timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(Delay);
    connect(timer_, &QTimer::timeout, this, [this] { WriteNow(); });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::saveStateRequest, this,
                [this](QSessionManager&) { WriteNow(); });
    }
    Keepers().push_back(this);
}

TRecoveryKeeper::~TRecoveryKeeper() { std::erase(Keepers(), this); }

void TRecoveryKeeper::DocumentChanged(bool modified)
{
    modified_ = modified;
    if (modified) {
        timer_->start();
        return;
    }
    timer_->stop();
    if (file_) {
        file_->Remove();
    }
}

bool TRecoveryKeeper::WriteNow()
{
    timer_->stop();
    if (!modified_ || folder_.empty()) {
        return false;
    }
    if (!file_) {
        file_ = std::make_unique<quorvel::OwnRecoveryFile>(folder_);
    }
    // A recovery file that cannot be written costs nothing but the recovery: the document and its
    // file are untouched, so nothing is said.
    std::string error;
    return file_->Write(record_(), error);
}

QString TRecoveryKeeper::Path() const
{
    return file_ && file_->Exists() ? FileNameFromBytes(file_->Path()) : QString();
}

std::vector<std::unique_ptr<quorvel::FoundRecovery>> TRecoveryKeeper::FindUnowned() const
{
    return quorvel::FindUnownedRecoveries(folder_);
}

void TRecoveryKeeper::EndOnSignals()
{
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char number = 0;
        if (::read(signalPipe[0], &number, 1) == 1) {
            EndNow(number);
        }
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signal, &action, nullptr);
    }
    // A program that ends by exit() while its windows still stand (Qt's X11 plugin does so when
    // the X server goes away) keeps their documents too; a normal end has destroyed every
    // window, and with it its keeper, by then.
    std::atexit([] {
        for (TRecoveryKeeper* keeper : Keepers()) {
            keeper->WriteNow();
        }
    });
}

void TRecoveryKeeper::EndNow(int signal)
{
    for (TRecoveryKeeper* keeper : Keepers()) {
        keeper->WriteNow();
    }
    // The signal's own end, as without a handler: the parent sees the process killed by it. The
    // lock of the recovery file goes with the process; the file stays for the next start.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    ::_exit(128 + signal);
}
