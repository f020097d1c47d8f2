// A 400 x 300 picture line of a mask description (720 000 characters of
// pixel data): reading it and writing it, beside Qt's plain hex decoding and
// encoding of the same number of characters, and a plain table decoding loop.
// Goal: at most 3 times the floor.
#include "cardfile/ElementMasque.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// At six hex digits to a pixel, kWidth times kHeight times 6 gives the number of characters that
// pixelData produces.
const int kWidth = 400;
const int kHeight = 300;

// Random uppercase hex digits from a fixed-seed linear congruential generator, so every call
// returns the same bytes and each benchmark works on identical data.
QByteArray pixelData()
{
    QByteArray data;
    data.reserve(kWidth * kHeight * 6);
    static const char digits[] = "0123456789ABCDEF";
    quint32 seed = 12345;
    for (int i = 0; i < kWidth * kHeight * 6; ++i) {
        seed = seed * 1103515245u + 12345u;
        data.append(digits[(seed >> 16) & 0xF]);
    }
    return data;
}

const QByteArray &pictureLine()
{
    // The pixel data is appended to the element's header fields so that parse sees one complete
    // picture line. It is built once and shared by the read and write benchmarks.
    static const QByteArray line = QByteArray("TImage 012C003C190") + "12C" + pixelData();
    return line;
}

void BM_HexDecodeFloor(benchmark::State &state)
{
    const QByteArray data = pixelData();
    for (auto _ : state) {
        QByteArray bytes = QByteArray::fromHex(data);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_HexDecodeFloor)->Unit(benchmark::kMicrosecond);

// A tighter floor than Qt's: a plain table loop, two digits to a byte.
void BM_HexDecodeTableFloor(benchmark::State &state)
{
    const QByteArray data = pixelData();
    // Maps '0'-'9' to 0-9 and 'A'-'F' to 10-15, and every other byte to -1; pixelData emits only
    // these digits. For example, "3F" gives (3 << 4) | 15 = 0x3F.
    signed char table[256];
    for (int c = 0; c < 256; ++c)
        table[c] = c >= '0' && c <= '9' ? char(c - '0')
            : c >= 'A' && c <= 'F'      ? char(c - 'A' + 10)
                                        : -1;
    for (auto _ : state) {
        // One byte for every two digits: 720 000 characters decode to 360 000 bytes.
        QByteArray bytes(data.size() / 2, Qt::Uninitialized);
        const auto *in = reinterpret_cast<const uchar *>(data.constData());
        char *out = bytes.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = char((table[in[2 * i]] << 4) | table[in[2 * i + 1]]);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_HexDecodeTableFloor)->Unit(benchmark::kMicrosecond);

void BM_MaskLineRead(benchmark::State &state)
{
    const QByteArray &line = pictureLine();
    QString error;
    for (auto _ : state) {
        // A fresh element on each pass, so the allocation of its pixels is timed along with the
        // parsing.
        ElementMasque element;
        ElementMasque::parse(line, element, &error);
        benchmark::DoNotOptimize(element.Pixels.pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_MaskLineRead)->Unit(benchmark::kMicrosecond);

void BM_HexEncodeFloor(benchmark::State &state)
{
    // Starts from decoded bytes and counts twice their size, so the throughput is reported in
    // characters, like the write benchmark.
    const QByteArray bytes = QByteArray::fromHex(pixelData());
    for (auto _ : state) {
        QByteArray text = bytes.toHex();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size() * 2);
}
BENCHMARK(BM_HexEncodeFloor)->Unit(benchmark::kMicrosecond);

void BM_MaskLineWrite(benchmark::State &state)
{
    ElementMasque element;
    QString error;
    // Parsed once outside the loop, so only write is timed.
    ElementMasque::parse(pictureLine(), element, &error);
    for (auto _ : state) {
        QByteArray line;
        element.write(&line, &error);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(state.iterations() * pictureLine().size());
}
BENCHMARK(BM_MaskLineWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
