#include "ScorePrinter.h"

#include <QFont>
#include <QMetaObject>
#include <QPageSize>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "CupsDestination.h"
#include "PrintDestination.h"
#include "PrintDocument.h"
#include "ThreadsLeftBehind.h"

namespace {

using Clock = std::chrono::steady_clock;

// The print thread is given this long beyond a call's bound to come back
// from the print server before it is left behind.
constexpr std::chrono::milliseconds kEndGrace{500};

// The printer of the run, completed when the program ends by exit(). Qt's
// connection to the X server calls exit(1) when the display goes away, and
// main() never gets to destroy it.
std::atomic<ScorePrinter*> runPrinter{nullptr};

void CompleteAtExit() {
    ScorePrinter* printer = runPrinter.load();
    if (printer == nullptr) {
        return;
    }
    printer->Complete();
    if (AnyThreadLeftBehind()) {
        // The rest of exit() would tear down the libraries that a thread left
        // in a call to its server could wake into. The exit() that ends a run
        // while its printer lives is Qt's, on a lost display, with status 1.
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

// What the GUI thread and the print thread share. The print thread keeps it,
// and whatever of Qt's it holds, to the end of the process if it has to be
// left behind.
struct ScorePrinter::Shared {
    std::unique_ptr<PrintDestination> destination;
    QFont font;
    ScorePrinter* owner = nullptr;
    Clock::duration endTime{};

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QStringList> pending;
    bool ending = false;
    Clock::time_point endStart;
    // What is left of endTime for the print server.
    Clock::duration serverTimeLeft{};
    // While the thread waits for the print server: until when, and which
    // call it is.
    bool askingServer = false;
    PrintDeadline serverDeadline;
    unsigned serverCalls = 0;
    bool finished = false;
    bool abandoned = false;
    QString endProblem;
    std::atomic<bool> jobOpen{false};
    std::unique_ptr<PrintDocument> document;

    void Refuse(const QString& reason) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (abandoned || ending) {
            qWarning("ScorePrinter: lines dropped: %s", qPrintable(reason));
            return;
        }
        ScorePrinter* target = owner;
        QMetaObject::invokeMethod(
            target, [target, reason] { emit target->LinesRefused(reason); }, Qt::QueuedConnection);
    }

    // The next lines to check, or none when the run has ended and all are done.
    bool Next(QStringList& lines) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !pending.empty() || ending; });
        if (pending.empty()) {
            return false;
        }
        lines = std::move(pending.front());
        pending.pop_front();
        return true;
    }

    // Runs call(deadline), a call to the print server: a press gives it
    // kAnswerTime, the end of the run what is left of endTime. The answer goes
    // into problem. False if the thread was left behind meanwhile: it must
    // then stop at once.
    template <class Call>
    bool AskServer(const Call& call, QString& problem) {
        PrintDeadline deadline;
        Clock::time_point start;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            start = Clock::now();
            deadline = start + kAnswerTime;
            if (ending) {
                deadline = std::min(deadline, start + serverTimeLeft);
            }
            askingServer = true;
            serverDeadline = deadline;
            ++serverCalls;
            changed.notify_all();
        }
        problem = call(deadline);
        const std::lock_guard<std::mutex> lock(mutex);
        askingServer = false;
        if (ending) {
            const Clock::duration spent = Clock::now() - std::max(start, endStart);
            serverTimeLeft = std::max(serverTimeLeft - spent, Clock::duration::zero());
        }
        changed.notify_all();
        return !abandoned;
    }

    // Adds lines to the printout, which is laid out on page if it is the first.
    QString LayOut(const QStringList& lines, const QPageSize& page) {
        if (!document) {
            document = std::make_unique<PrintDocument>(page, font);
        }
        for (const QString& line : lines) {
            if (!document->AddLine(line)) {
                return QStringLiteral("the printout cannot be laid out");
            }
        }
        return {};
    }

    // False if the thread was left behind.
    bool Run() {
        QStringList lines;
        while (Next(lines)) {
            QPageSize page;
            QString problem;
            if (!AskServer(
                    [&](PrintDeadline deadline) { return destination->Check(deadline, page); },
                    problem)) {
                return false;
            }
            if (problem.isEmpty()) {
                problem = LayOut(lines, page);
            }
            if (problem.isEmpty()) {
                if (!jobOpen) {
                    // Once more, now that laying out has made the parts of Qt that it
                    // needs: exit() runs the last registered first, before those go.
                    std::atexit(CompleteAtExit);
                }
                jobOpen = true;
            } else {
                Refuse(problem);
            }
        }
        QString problem;
        if (document) {
            const QByteArray pdf = document->Finish();
            document.reset();
            if (pdf.isEmpty()) {
                problem = QStringLiteral("the printout cannot be laid out");
            } else if (!AskServer(
                           [&](PrintDeadline deadline) {
                               return destination->Deliver(pdf, deadline);
                           },
                           problem)) {
                return false;
            }
        }
        const std::lock_guard<std::mutex> lock(mutex);
        endProblem = problem;
        finished = true;
        changed.notify_all();
        return true;
    }
};

ScorePrinter::ScorePrinter() : ScorePrinter(std::make_unique<CupsDestination>(), kEndTime) {}

ScorePrinter::ScorePrinter(const QString& pdfPath) : ScorePrinter(pdfPath, kEndTime) {}

ScorePrinter::ScorePrinter(const QString& pdfPath, std::chrono::milliseconds endTime)
    : ScorePrinter(std::make_unique<PdfFileDestination>(pdfPath), endTime) {}

ScorePrinter::ScorePrinter(std::unique_ptr<PrintDestination> destination,
                           std::chrono::milliseconds endTime)
    : shared_(std::make_shared<Shared>()) {
    shared_->destination = std::move(destination);
    shared_->font = QFont();
    shared_->owner = this;
    shared_->endTime = endTime;
    thread_ = std::thread([shared = shared_]() mutable {
        if (!shared->Run()) {
            // Left behind: what it holds (a printout, a font, the CUPS library)
            // is never let go, since Qt may be gone by now.
            static_cast<void>(new std::shared_ptr<Shared>(std::move(shared)));
        }
    });
    ScorePrinter* none = nullptr;
    runPrinter.compare_exchange_strong(none, this);
    static const bool atExit = std::atexit(CompleteAtExit) == 0;
    Q_UNUSED(atExit);
}

ScorePrinter::~ScorePrinter() {
    Complete();
    ScorePrinter* self = this;
    runPrinter.compare_exchange_strong(self, nullptr);
}

void ScorePrinter::PrintLines(const QStringList& lines) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->ending) {
        qWarning("ScorePrinter: lines after the end of the run are dropped");
        return;
    }
    shared_->pending.push_back(lines);
    shared_->changed.notify_all();
}

bool ScorePrinter::IsJobOpen() const {
    return shared_->jobOpen;
}

bool ScorePrinter::Complete() {
    if (completed_) {
        return handedOver_;
    }
    completed_ = true;
    Shared& shared = *shared_;
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.ending = true;
    shared.endStart = Clock::now();
    shared.serverTimeLeft = shared.endTime;
    shared.changed.notify_all();
    while (!shared.finished) {
        if (!shared.askingServer) {
            // Laying out has no bound: the thread comes back from it, and is
            // never left inside Qt.
            shared.changed.wait(lock, [&] { return shared.finished || shared.askingServer; });
            continue;
        }
        const unsigned call = shared.serverCalls;
        if (!shared.changed.wait_until(lock, shared.serverDeadline + kEndGrace, [&] {
                return shared.finished || !shared.askingServer || shared.serverCalls != call;
            })) {
            // Held beyond every bound (a name lookup): the thread is left to
            // the end of the process, and from now on touches nothing of this
            // object, nor of Qt's.
            shared.abandoned = true;
            lock.unlock();
            thread_.detach();
            NoteThreadLeftBehind();
            qWarning("ScorePrinter: the print server did not take the job within %llds; it is lost",
                     static_cast<long long>(kEndTime.count()));
            return false;
        }
    }
    const QString problem = shared.endProblem;
    lock.unlock();
    thread_.join();
    if (!problem.isEmpty()) {
        qWarning("ScorePrinter: the printout was not printed: %s", qPrintable(problem));
    }
    handedOver_ = problem.isEmpty();
    return handedOver_;
}
