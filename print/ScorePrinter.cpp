#include "ScorePrinter.h"

#include <QFont>
#include <QMetaObject>
#include <QPageSize>
#include <QtGlobal>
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

// The print thread is given this long beyond the end's bound to come back
// from the print system before it is left behind.
constexpr std::chrono::milliseconds kEndGrace{500};

// The printer of the run, completed when the program ends by exit(). Qt's
// connection to the X server calls exit(1) when the display goes away, and
// main() never gets to destroy it.
std::atomic<ScorePrinter*> runPrinter{nullptr};

void CompleteAtExit() {
    if (ScorePrinter* printer = runPrinter.load()) {
        printer->Complete();
    }
}

}  // namespace

// What the GUI thread and the print thread share; the print thread keeps it
// alive if it has to be left behind.
struct ScorePrinter::Shared {
    std::unique_ptr<PrintDestination> destination;
    QFont font;
    ScorePrinter* owner = nullptr;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QStringList> pending;
    bool ending = false;
    PrintDeadline endDeadline;
    bool finished = false;
    bool abandoned = false;
    QString endProblem;
    std::atomic<bool> jobOpen{false};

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
    bool Next(QStringList& lines, PrintDeadline& deadline) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !pending.empty() || ending; });
        deadline = Clock::now() + kAnswerTime;
        if (ending) {
            deadline = std::min(deadline, endDeadline);
        }
        if (pending.empty()) {
            return false;
        }
        lines = std::move(pending.front());
        pending.pop_front();
        return true;
    }

    void Run() {
        std::unique_ptr<PrintDocument> document;
        QStringList lines;
        PrintDeadline deadline;
        while (Next(lines, deadline)) {
            QPageSize page;
            QString problem = destination->Check(deadline, page);
            if (problem.isEmpty()) {
                if (!document) {
                    document = std::make_unique<PrintDocument>(page, font);
                }
                for (const QString& line : lines) {
                    if (!document->AddLine(line)) {
                        problem = QStringLiteral("the printout cannot be laid out");
                    }
                }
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
            problem = pdf.isEmpty() ? QStringLiteral("the printout cannot be laid out")
                                    : destination->Deliver(pdf, deadline);
        }
        const std::lock_guard<std::mutex> lock(mutex);
        endProblem = problem;
        finished = true;
        changed.notify_all();
    }
};

ScorePrinter::ScorePrinter() : ScorePrinter(std::make_unique<CupsDestination>()) {}

ScorePrinter::ScorePrinter(const QString& pdfPath)
    : ScorePrinter(std::make_unique<PdfFileDestination>(pdfPath)) {}

ScorePrinter::ScorePrinter(std::unique_ptr<PrintDestination> destination)
    : shared_(std::make_shared<Shared>()) {
    shared_->destination = std::move(destination);
    shared_->font = QFont();
    shared_->owner = this;
    thread_ = std::thread([shared = shared_] { shared->Run(); });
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
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->ending = true;
    shared_->endDeadline = Clock::now() + kEndTime;
    shared_->changed.notify_all();
    if (!shared_->changed.wait_until(lock, shared_->endDeadline + kEndGrace,
                                     [this] { return shared_->finished; })) {
        // Held beyond every bound (a name lookup, a layout that will not end):
        // the thread is left to the end of the process, and from now on
        // touches nothing of this object.
        shared_->abandoned = true;
        lock.unlock();
        thread_.detach();
        NoteThreadLeftBehind();
        qWarning("ScorePrinter: the print system did not take the job within %llds; it is lost",
                 static_cast<long long>(kEndTime.count()));
        return false;
    }
    const QString problem = shared_->endProblem;
    lock.unlock();
    thread_.join();
    if (!problem.isEmpty()) {
        qWarning("ScorePrinter: the printout was not printed: %s", qPrintable(problem));
    }
    handedOver_ = problem.isEmpty();
    return handedOver_;
}
