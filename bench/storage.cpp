/*
 * Times a save-sized atomic write and a save-sized read through engine::Storage. Each benchmark
 * works in its own temporary folder, named with the process id so that parallel runs do not
 * collide, and removes it after the loop.
 */
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// About the size of the largest save file.
constexpr size_t SAVE_BYTES = 20 * 1024;

void BM_WriteFileAtomic(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-storage-" + std::to_string(::getpid()));
    const std::filesystem::path file = folder / "save.store";
    const std::string bytes(SAVE_BYTES, 'x');
    for (auto _ : state) {
        // Leaving the loop after SkipWithError still reaches remove_all, so a failed run cleans up
        // too.
        if (!engine::Storage::WriteFileAtomic(file, bytes)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    // Lets the report show throughput: 100 iterations count as 100 * 20480 = 2048000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SAVE_BYTES));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteFileAtomic)->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-storage-read-" + std::to_string(::getpid()));
    const std::filesystem::path file = folder / "save.store";
    engine::Storage::WriteFileAtomic(file, std::string(SAVE_BYTES, 'x'));
    std::string bytes;
    for (auto _ : state) {
        engine::Storage::ReadFile(file, bytes);
        // Keeps the optimizer from treating the buffer as unused.
        benchmark::DoNotOptimize(bytes.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);

} // namespace
