// Start-up: a whole process that runs Corvane's start-up to the event loop,
// beside a process that shows a bare QMainWindow, both from this same binary
// so that loading the libraries costs the same. Memory: the empty 16384-row
// record store beside a dense grid of empty rows.
#include "app/Startup.h"
#include "app/TMainForm.h"
#include "cardfile/RecordStore.h"

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

std::atomic<size_t> g_allocated { 0 };
const char *g_self = nullptr;

// Runs this binary in child mode and waits for it.
void runChild(benchmark::State &state, const char *mode)
{
    char *argv[] = { const_cast<char *>(g_self), const_cast<char *>(mode), nullptr };
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, g_self, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the child process");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
}

void BM_BareMainWindowProgram(benchmark::State &state)
{
    runChild(state, "--child-bare");
}
BENCHMARK(BM_BareMainWindowProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second floor: the bare window with one menu and a status bar text, so
// that it pays the one-time scan of the installed fonts, as any window
// showing text does.
void BM_BareMainWindowWithTextProgram(benchmark::State &state)
{
    runChild(state, "--child-bare-text");
}
BENCHMARK(BM_BareMainWindowWithTextProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CorvaneStartupProgram(benchmark::State &state)
{
    runChild(state, "--child-corvane");
}
BENCHMARK(BM_CorvaneStartupProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// Child mode: start up, then leave as soon as the event loop runs.
enum class Child { Bare, BareWithText, Corvane };

int child(int argc, char **argv, Child mode)
{
    QApplication app(argc, argv);
    QMainWindow *bare = nullptr;
    Windows windows;
    if (mode == Child::Corvane) {
        windows = Startup::start(app);
    } else {
        bare = new QMainWindow;
        if (mode == Child::BareWithText) {
            bare->menuBar()->addMenu(QStringLiteral("&Fichier"));
            bare->statusBar()->showMessage(QStringLiteral("Corvane"));
        }
        bare->showMaximized();
    }
    QTimer::singleShot(0, &app, &QApplication::quit);
    const int result = app.exec();
    delete bare;
    delete windows.main;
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
    if (argc == 2 && std::strcmp(argv[1], "--child-bare") == 0)
        return child(argc, argv, Child::Bare);
    if (argc == 2 && std::strcmp(argv[1], "--child-bare-text") == 0)
        return child(argc, argv, Child::BareWithText);
    if (argc == 2 && std::strcmp(argv[1], "--child-corvane") == 0)
        return child(argc, argv, Child::Corvane);
    g_self = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
