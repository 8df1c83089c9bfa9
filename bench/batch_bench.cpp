// Batch work against the engine alone: 10,000 pieces through kvel-razv batch's code (file read,
// CSV, numbers, results sheet written) versus BuildFlatPattern called in a loop; and an order of
// 200 random pieces with all three files (DXF, SVG, PDF on A4) written to a temporary folder.
// Not a test.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch_command.h"
#include "number_text.h"
#include "pattern_engine.h"

namespace {

constexpr int kRows = 10000;

// An order's usual mix, automatic divisions: inside, outside, offset, a large round section.
struct BenchPiece {
  const char* row;  // S,H,Dv,L1,L2,offset_x,offset_y
  precise::PieceInput input;
};

std::vector<BenchPiece> Mix() {
  auto piece = [](double S, double H, double Dv, double L1, double L2, double ox, double oy) {
    precise::PieceInput p;
    p.S = S, p.H = H, p.Dv = Dv, p.L1 = L1, p.L2 = L2, p.offset_x = ox, p.offset_y = oy;
    return p;
  };
  return {{"0.5,300,500,160,200,0,0", piece(0.5, 300, 500, 160, 200, 0, 0)},
          {"1,250,400,600,300,0,0", piece(1, 250, 400, 600, 300, 0, 0)},
          {"1,300,350,400,300,60,-45", piece(1, 300, 350, 400, 300, 60, -45)},
          {"2,900,2000,1200,900,0,0", piece(2, 900, 2000, 1200, 900, 0, 0)}};
}

void EngineLoop(benchmark::State& state) {
  const std::vector<BenchPiece> mix = Mix();
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      const precise::FlatPattern pattern = precise::BuildFlatPattern(mix[i % mix.size()].input);
      benchmark::DoNotOptimize(pattern.width());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BatchCommand(benchmark::State& state) {
  const std::vector<BenchPiece> mix = Mix();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvel-batch-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream file(folder / "order.csv", std::ios::binary);
    file << "name,S,H,Dv,L1,L2,offset_x,offset_y\r\n";
    for (int i = 0; i < kRows; ++i)
      file << "piece-" << i << "," << mix[i % mix.size()].row << "\r\n";
  }
  const std::vector<std::string> args = {(folder / "order.csv").string(), "--out", folder.string()};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  std::filesystem::remove_all(folder);
}

// A shop's order: sides 150–1200 mm, the usual duct diameters, heights 150–800 mm, the usual
// thicknesses, the round section offset up to 100 mm along L1; the same order on every run.
void WriteRandomOrder(const std::filesystem::path& file, int rows) {
  std::mt19937 random(20);
  std::uniform_int_distribution<int> side(150, 1200);
  std::uniform_int_distribution<int> height(150, 800);
  std::uniform_int_distribution<int> offset(-100, 100);
  const char* const diameters[] = {"200", "300", "400", "500", "800", "1000"};
  const char* const thicknesses[] = {"0.5", "1", "1.5", "2"};
  std::uniform_int_distribution<int> diameter(0, 5);
  std::uniform_int_distribution<int> thickness(0, 3);
  std::ofstream out(file, std::ios::binary);
  out << "name,S,H,Dv,L1,L2,offset_x,offset_y\r\n";
  for (int i = 0; i < rows; ++i) {
    out << "piece-" << i << "," << thicknesses[thickness(random)] << "," << height(random) << ","
        << diameters[diameter(random)] << "," << side(random) << "," << side(random) << ","
        << offset(random) << ",0\r\n";
  }
}

constexpr int kOrderRows = 200;

void BatchWithAllFiles(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvel-batch-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  WriteRandomOrder(folder / "order.csv", kOrderRows);
  const std::vector<std::string> args = {(folder / "order.csv").string(),
                                         "--out",
                                         (folder / "out").string(),
                                         "--dxf",
                                         "--svg",
                                         "--pdf"};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kOrderRows);
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "out")) {
    bytes += entry.file_size();
  }
  state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove_all(folder);
}

// The order's files of one kind: the shop tables against the DXF files they go with.
void BatchOrderFiles(benchmark::State& state, std::vector<std::string> file_options) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvel-batch-order-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  WriteRandomOrder(folder / "order.csv", kOrderRows);
  std::vector<std::string> args = {(folder / "order.csv").string(), "--out",
                                   (folder / "out").string()};
  args.insert(args.end(), file_options.begin(), file_options.end());
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kOrderRows);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK_CAPTURE(BatchOrderFiles, Dxf, std::vector<std::string>{"--dxf"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BatchOrderFiles, ShopTables,
                  std::vector<std::string>{"--bend-table", "--marking-table"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BatchOrderFiles, NoFiles, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BatchWithAllFiles)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK(EngineLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BatchCommand)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
  // A pattern at automatic divisions allocates a few hundred kilobytes and frees them again. With
  // glibc's defaults a bare loop hands that memory back to the kernel at every piece and faults it
  // in again, which doubles its cost (half of it system time), while the batch's long-lived tables
  // happen to keep the heap from shrinking. Keeping freed memory makes both sides measure the work.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
