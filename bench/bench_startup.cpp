// Start-up: a whole process that runs Corvane's start-up until its main
// window is first painted, beside processes that paint a bare QMainWindow,
// all from this same binary so that loading the libraries costs the same.
// The child writes a mark to a pipe once its window is painted, and for
// Corvane a second one once every window exists. Memory: the empty
// 16384-row record store beside a dense grid of empty rows.
#include "app/Startup.h"
#include "app/TMainForm.h"
#include "cardfile/RecordStore.h"

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::atomic<size_t> g_allocated { 0 };
const char *g_self = nullptr;

// Runs this binary in child mode; each iteration's time runs from the start
// of the process to the `marks`-th mark it writes. Each mark carries the
// processor time the child has used so far, which the machine's other work
// disturbs less than the elapsed time: the counter cpu_ms.
void runChild(benchmark::State &state, const char *mode, int marks)
{
    double cpu = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::string fd = std::to_string(fds[1]);
        char *argv[] = { const_cast<char *>(g_self), const_cast<char *>(mode), fd.data(), nullptr };
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, g_self, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the child process");
            return;
        }
        close(fds[1]);
        double used = 0;
        int got = 0;
        while (got < marks && read(fds[0], &used, sizeof used) == sizeof used)
            ++got;
        const auto end = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got < marks || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        cpu += used;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

void BM_BareMainWindowFirstPaint(benchmark::State &state)
{
    runChild(state, "--child-bare", 1);
}
BENCHMARK(BM_BareMainWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of the goal: the bare window with one menu and a status bar
// text, so that it pays the one-time scan of the installed fonts, as any
// window showing text does.
void BM_BareMainWindowWithTextFirstPaint(benchmark::State &state)
{
    runChild(state, "--child-bare-text", 1);
}
BENCHMARK(BM_BareMainWindowWithTextFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CorvaneFirstPaint(benchmark::State &state)
{
    runChild(state, "--child-corvane", 1);
}
BENCHMARK(BM_CorvaneFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

// Until the windows that only a command opens exist as well.
void BM_CorvaneEveryWindow(benchmark::State &state)
{
    runChild(state, "--child-corvane", 2);
}
BENCHMARK(BM_CorvaneEveryWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EmptyStore(benchmark::State &state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = g_allocated.load();
        auto *store = new RecordStore;
        bytes = g_allocated.load() - before;
        benchmark::DoNotOptimize(store);
        delete store;
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EmptyStore);

// Floor: a dense grid with one empty cell per row.
void BM_DenseEmptyRows(benchmark::State &state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = g_allocated.load();
        auto *rows = new std::vector<QByteArray>(RecordStore::RowCount);
        bytes = g_allocated.load() - before;
        benchmark::DoNotOptimize(rows);
        delete rows;
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_DenseEmptyRows);

// Child mode: start up, tell the parent once the window is painted (and,
// for Corvane, once every window exists), then leave.
enum class Child { Bare, BareWithText, Corvane };

// One mark: the processor time used so far, user and system.
void tell(int fd)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double used = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (write(fd, &used, sizeof used) != sizeof used)
        std::_Exit(EXIT_FAILURE);
}

// Runs `painted` once the window's first exposure, which paints it, has
// been handled.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWindow *window, std::function<void()> painted)
        : m_window(window), m_painted(std::move(painted))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(this, m_painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWindow *m_window;
    std::function<void()> m_painted;
};

int child(int argc, char **argv, Child mode, int fd)
{
    QApplication app(argc, argv);
    QMainWindow *bare = nullptr;
    TMainForm *main = nullptr;
    if (mode == Child::Corvane) {
        main = Startup::start(app);
    } else {
        bare = new QMainWindow;
        if (mode == Child::BareWithText) {
            bare->menuBar()->addMenu(QStringLiteral("&Fichier"));
            bare->statusBar()->showMessage(QStringLiteral("Corvane"));
        }
        bare->showMaximized();
    }
    QWidget *window = main ? static_cast<QWidget *>(main) : bare;
    // Installed after the main window's own filter, so it is asked first.
    FirstPaint firstPaint(window->windowHandle(), [&] {
        tell(fd);
        QMetaObject::invokeMethod(
            &app,
            [&] {
                if (main) {
                    main->createPendingWindows();
                    tell(fd);
                }
                QApplication::quit();
            },
            Qt::QueuedConnection);
    });
    const int result = app.exec();
    delete bare;
    delete main;
    return result;
}

} // namespace

// Count every heap allocation made while a benchmark runs.
void *operator new(size_t size)
{
    g_allocated += size;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, size_t) noexcept
{
    std::free(p);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    if (argc == 3) {
        const int fd = std::atoi(argv[2]);
        int childArgc = 1;
        if (std::strcmp(argv[1], "--child-bare") == 0)
            return child(childArgc, argv, Child::Bare, fd);
        if (std::strcmp(argv[1], "--child-bare-text") == 0)
            return child(childArgc, argv, Child::BareWithText, fd);
        if (std::strcmp(argv[1], "--child-corvane") == 0)
            return child(childArgc, argv, Child::Corvane, fd);
    }
    g_self = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
