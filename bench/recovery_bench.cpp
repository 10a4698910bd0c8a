// The 30-second recovery write of one modified 8 MB document, in its two halves: what
// the UI thread does (the text out of the edit engine, its hash) and what the writer
// thread does (the recovery file composed and written through the safe-write routine).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/recovery.h"
#include "core/safe_write.h"
#include "bench/source_text.h"
#include "codeedit/document.h"

using codeedit::Document;

namespace {

const Document &EightMegabytes() {
    static Document doc;
    if (doc.Length() == 0) {
        const std::string &f = bench::FileText();
        doc.BeginLoad();
        for (std::size_t at = 0; at < f.size(); at += 64 * 1024)
            doc.AppendLoad(std::string_view(f).substr(at, 64 * 1024));
        doc.EndLoad();
    }
    return doc;
}

} // namespace

static void BM_RecoverySnapshotOnUiThread(benchmark::State &state) {
    const Document &doc = EightMegabytes();
    std::uint64_t hash = 0;
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text;
        doc.StreamOutCrLf([&](const char *data, std::size_t n) {
            text.append(data, n);
            return true;
        });
        hash ^= vantor::RecoveryTextHash(text);
        size = text.size();
    }
    benchmark::DoNotOptimize(hash);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RecoverySnapshotOnUiThread)->Unit(benchmark::kMillisecond);

static void BM_RecoveryFileWrittenOffTheUiThread(benchmark::State &state) {
    std::string text;
    EightMegabytes().StreamOutCrLf([&](const char *data, std::size_t n) {
        text.append(data, n);
        return true;
    });
    char folder[] = "/tmp/recoverybenchXXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/tab0001.vrec";
    for (auto _ : state) {
        vantor::RecoveredDocument doc{"C:\\Work\\big.asm", "big.asm", text};
        if (!vantor::SafeWriteFile(path, vantor::ComposeRecoveryFile(doc)).ok())
            state.SkipWithError("write failed");
    }
    unlink(path.c_str());
    rmdir(folder);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RecoveryFileWrittenOffTheUiThread)->Unit(benchmark::kMillisecond);
